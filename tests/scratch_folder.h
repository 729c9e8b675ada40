#pragma once
// A folder of the test's own under the system's temporary folder, removed with the object; it
// is the path of that folder.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testing {

class ScratchFolder : public std::filesystem::path {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvida-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            std::filesystem::path::operator=(pattern);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!empty())
            std::filesystem::remove_all(*this, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

} // namespace testing
