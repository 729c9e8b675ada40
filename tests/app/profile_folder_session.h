#pragma once
// A test session whose profile and working directory are a folder of the test's own, the
// profile holding the text the test gives; both are given back and the folder removed at the
// end.

#include "platform/classlib/testing/session.h"
#include "util/profile_file.h"
#include "util/working_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testing {

class ProfileFolderSession : public Session {
protected:
    void UseProfileFolder(const std::string& profile) {
        folder_ = (std::filesystem::temp_directory_path() / "profile-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        std::ofstream(folder_ + "/CVD32.INI") << profile;
        ASSERT_EQ(SetProfileFile((folder_ + "/CVD32.INI").c_str()), 1);
        ASSERT_EQ(SetWorkingDirectory(folder_.c_str()), 1);
    }
    void TearDown() override {
        SetProfileFile(nullptr);
        SetWorkingDirectory(nullptr);
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
        Session::TearDown();
    }

    std::string folder_;
};

} // namespace testing
