#pragma once
// A configuration folder of the test's own: while the object lives, CORVIDA_CONFIG names a new
// folder under the temporary folder, so that the profile files and the registry tree the test
// writes are new ones; at its end the earlier setting, and the registry it names, come back and
// the folder goes.

#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace testing {

class ScratchConfig {
public:
    ScratchConfig() {
        if (const char* previous = std::getenv("CORVIDA_CONFIG"))
            previous_ = previous;
        folder_ = (std::filesystem::temp_directory_path() / "corvida-config-XXXXXX").string();
        made_ = ::mkdtemp(folder_.data()) != nullptr;
        ::setenv("CORVIDA_CONFIG", folder_.c_str(), 1);
        win::ReloadRegistry();
    }
    ~ScratchConfig() {
        if (previous_.empty())
            ::unsetenv("CORVIDA_CONFIG");
        else
            ::setenv("CORVIDA_CONFIG", previous_.c_str(), 1);
        win::ReloadRegistry();
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchConfig(const ScratchConfig&) = delete;
    ScratchConfig& operator=(const ScratchConfig&) = delete;

    // The folder was made (a test cannot run without it).
    bool made() const { return made_; }
    const std::string& folder() const { return folder_; }
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string folder_;
    std::string previous_;
    bool made_ = false;
};

// A fixture whose every test has a configuration folder of its own (config_).
template <class Base>
class WithScratchConfig : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        config_.emplace();
        ASSERT_TRUE(config_->made());
    }
    void TearDown() override {
        config_.reset();
        Base::TearDown();
    }

    std::optional<ScratchConfig> config_;
};

// The default value of a key under HKEY_CLASSES_ROOT; "<absent>" when there is no key.
inline std::string ClassesRootDefault(const std::string& path) {
    char buffer[400];
    LONG size = sizeof buffer;
    return RegQueryValue(HKEY_CLASSES_ROOT, path.c_str(), buffer, &size) == ERROR_SUCCESS
               ? std::string(buffer)
               : "<absent>";
}
inline void SetClassesRootDefault(const std::string& path, const std::string& value) {
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, value.c_str(),
                          static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

} // namespace testing
