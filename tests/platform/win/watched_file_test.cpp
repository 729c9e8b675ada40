// The cached copy of a file that the profile and registry caches keep in step with the disk.
#include "platform/win/file_text.h"

#include "services_fixture.h"

#include <filesystem>

namespace {

using WatchedFileTest = ServicesTest;

TEST_F(WatchedFileTest, ReadsOnlyWhatChanged) {
    win::WatchedFile file;
    const std::string path = PathOf("settings.txt");
    EXPECT_FALSE(file.Refresh(path)) << "a missing file reads as the empty copy";
    EXPECT_TRUE(file.Readable());
    EXPECT_FALSE(file.Stamp().exists);

    WriteFile("settings.txt", "one");
    EXPECT_TRUE(file.Refresh(path));
    EXPECT_EQ(file.Bytes(), "one");
    EXPECT_FALSE(file.Refresh(path)) << "nothing changed";

    // Other bytes of the same size, written at once.
    WriteFile("settings.txt", "two");
    EXPECT_TRUE(file.Refresh(path));
    EXPECT_EQ(file.Bytes(), "two");

    // Rewritten with the same bytes: a new stamp but no change to report.
    WriteFile("settings.txt", "two");
    EXPECT_FALSE(file.Refresh(path));
}

TEST_F(WatchedFileTest, UnreadableFilesAndOwnWrites) {
    win::WatchedFile file;
    const std::string path = PathOf("registry.txt");
    std::filesystem::create_directory(path);
    EXPECT_TRUE(file.Refresh(path)) << "becoming unreadable is a change";
    EXPECT_FALSE(file.Readable());
    EXPECT_EQ(file.Bytes(), "");
    std::filesystem::remove(path);
    EXPECT_TRUE(file.Refresh(path)) << "readable again, though still empty";
    EXPECT_TRUE(file.Readable());

    // What the owner wrote itself is the copy: no read, no change reported.
    WriteFile("registry.txt", "ours");
    file.Wrote(path, "ours");
    EXPECT_FALSE(file.Refresh(path));
    EXPECT_EQ(file.Bytes(), "ours");

    // Forgetting makes the next refresh read the file again.
    WriteFile("registry.txt", "them");
    file.Forget();
    EXPECT_TRUE(file.Refresh(path));
    EXPECT_EQ(file.Bytes(), "them");
}

} // namespace
