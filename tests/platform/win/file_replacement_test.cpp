// The crash-safe replacement of a file shared by the settings files and compound files.
#include "platform/win/file_text.h"

#include "services_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

using FileReplacementTest = ServicesTest;

TEST_F(FileReplacementTest, NothingChangesUntilTheCommit) {
    WriteFile("data.bin", "old");
    {
        // The inner block ends the object's life without a commit, and the checks after it see
        // what its destructor leaves behind.
        win::FileReplacement replacement(PathOf("data.bin"));
        ASSERT_EQ(replacement.Begin(), 0);
        ASSERT_EQ(replacement.Write("new contents"), 0);
        ASSERT_EQ(replacement.Sync(), 0);
        // Even after the data is written and synced the old name shows the old contents; only
        // Commit() puts the new file in its place.
        EXPECT_EQ(ReadFile("data.bin"), "old");
        const std::string during = Listing();
        // rfind with position 0 tests whether the listing begins with the text. The names in it
        // each end in a semicolon, so ";data.bin;" finds the original as an entry of its own after
        // the temporary one.
        EXPECT_EQ(during.rfind(".data.bin.", 0), 0u) << "the temporary file sits beside it: " << during;
        EXPECT_NE(during.find(";data.bin;"), std::string::npos) << during;
    }
    EXPECT_EQ(ReadFile("data.bin"), "old");
    EXPECT_EQ(Listing(), "data.bin;") << "an abandoned replacement leaves no temporary file";
}

TEST_F(FileReplacementTest, CommitReplacesAndCanKeepTheNewFileOpen) {
    WriteFile("data.bin", "old");
    win::FileReplacement replacement(PathOf("data.bin"));
    ASSERT_EQ(replacement.Begin(), 0);
    ASSERT_EQ(replacement.Write("new"), 0);
    // The mode is set before the commit, so the file has its permissions already when it appears
    // under the final name.
    ASSERT_EQ(replacement.SetMode(0640), 0);
    ASSERT_EQ(replacement.Commit(true), 0);
    EXPECT_EQ(ReadFile("data.bin"), "new");
    EXPECT_EQ(Listing(), "data.bin;");
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("data.bin").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The descriptor now belongs to the caller and reads the new file.
    char buffer[8] = {};
    // pread takes its own offset, so it reads from the start wherever the writing left the
    // descriptor. The buffer was zeroed, so the three bytes end in a null.
    EXPECT_EQ(::pread(replacement.Descriptor(), buffer, sizeof buffer, 0), 3);
    EXPECT_STREQ(buffer, "new");
    EXPECT_EQ(::close(replacement.Descriptor()), 0);
}

TEST_F(FileReplacementTest, AFailedRenameReportsAndCleansUp) {
    std::filesystem::create_directory(PathOf("taken"));
    WriteFile("taken/inside", "kept");
    {
        win::FileReplacement replacement(PathOf("taken"));
        ASSERT_EQ(replacement.Begin(), 0);
        ASSERT_EQ(replacement.Write("file"), 0);
        // The folder holds a file so that the rename is bound to fail, and this happens after
        // Begin() and Write() have succeeded.
        EXPECT_NE(replacement.Commit(), 0) << "a file cannot be renamed over a folder that holds files";
    }
    EXPECT_EQ(Listing(), "taken;") << "the temporary file is gone";
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken")));
    EXPECT_EQ(ReadFile("taken/inside"), "kept");
}

TEST_F(FileReplacementTest, AFolderThatCannotBeWrittenRefusesTheStart) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes anywhere";
    std::filesystem::create_directory(PathOf("locked"));
    // Without the write permission no new entry can be made in the folder, so the temporary file
    // fails at Begin(). The result is the errno value itself, with 0 for success.
    std::filesystem::permissions(PathOf("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    win::FileReplacement replacement(PathOf("locked/data.bin"));
    EXPECT_EQ(replacement.Begin(), EACCES);
    // The check above is an EXPECT, so this line runs even when it fails and the folder is not
    // left locked.
    std::filesystem::permissions(PathOf("locked"), std::filesystem::perms::owner_all);
}

} // namespace
