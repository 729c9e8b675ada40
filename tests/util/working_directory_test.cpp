// The library's working directory.
#include "util/working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// needed is the size GetWorkingDirectory asks for, terminator included; text is what it left in
// the buffer up to the terminator.
struct Copy {
    int needed;
    std::string text;
};

// The buffer has 512 bytes whatever size is passed, so a small size tests the cutting. The 'X'
// filling makes a misplaced terminator show up in the text.
Copy Get(int keepSeparator, int size = 512) {
    char buffer[512];
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    const int needed = GetWorkingDirectory(buffer, size, keepSeparator);
    return {needed, buffer};
}

TEST(WorkingDirectory, RootsKeepTheirSeparatorOtherFoldersOnlyWhenAsked) {
    const struct {
        const char* stored;
        int keep;
        int needed;
        const char* text;
    } cases[] = {
        {"/", 0, 2, "/"},
        {"/", 1, 2, "/"},
        {"C:\\", 0, 4, "C:\\"},
        {"C:\\", 1, 4, "C:\\"},
        {"C:\\DATA\\", 0, 8, "C:\\DATA"},
        {"C:\\DATA\\", 1, 9, "C:\\DATA\\"},
        {"/home/data", 0, 11, "/home/data"}, // "/" added when stored
        {"/home/data", 1, 12, "/home/data/"},
        {"/home/data/", 0, 11, "/home/data"},
        {"/a/", 0, 3, "/a"}, // three characters, yet no root
        {"/a/", 1, 4, "/a/"},
    };
    // needed counts the terminator: "C:\DATA\" has 8 characters, so it needs 9 with its separator
    // and 8 without.
    for (const auto& c : cases) {
        ASSERT_EQ(SetWorkingDirectory(c.stored), 1);
        const Copy copy = Get(c.keep);
        EXPECT_EQ(copy.needed, c.needed) << c.stored << " keep " << c.keep;
        EXPECT_EQ(copy.text, c.text) << c.stored << " keep " << c.keep;
    }
}

TEST(WorkingDirectory, NullStoresTheCurrentDirectory) {
    ASSERT_EQ(SetWorkingDirectory(nullptr), 1);
    const std::string current = std::filesystem::current_path().string();
    const Copy copy = Get(1);
    // A current directory of "/" already ends in its separator and gets no second one.
    EXPECT_EQ(copy.text, current == "/" ? current : current + "/");
    EXPECT_EQ(copy.needed, static_cast<int>(copy.text.size()) + 1);
    // A null buffer of size 0 asks for the needed size alone.
    EXPECT_EQ(GetWorkingDirectory(nullptr, 0, 1), copy.needed);
}

TEST(WorkingDirectory, ALongDirectoryIsKeptWhole) {
    std::string longer = "/srv";
    // Adds 26 characters a round to the first 4 and stops at 316, beyond the usual 260 of MAX_PATH
    // but within Get's buffer.
    while (longer.size() < 300) {
        longer += "/a-rather-long-folder-name";
    }
    ASSERT_EQ(SetWorkingDirectory(longer.c_str()), 1);
    EXPECT_EQ(Get(0).text, longer);
    EXPECT_EQ(Get(0).needed, static_cast<int>(longer.size()) + 1);
    EXPECT_EQ(Get(1).text, longer + "/");
}

TEST(WorkingDirectory, AShortBufferGetsWholeCharactersOnly) {
    // The literal is split because "e" is a hexadecimal digit and would otherwise be read as part
    // of the \xA9 escape.
    ASSERT_EQ(SetWorkingDirectory("/donn\xC3\xA9"
                                  "es"),
              1);
    // The directory needs 10 bytes without its separator; 7 bytes leave room for "/donn"
    // and half of "é", which is not copied.
    Copy copy = Get(0, 7);
    EXPECT_EQ(copy.needed, 10);
    EXPECT_EQ(copy.text, "/donn");
    // 5 bytes for "/donn", 2 for "é" and 1 for the terminator make exactly 8.
    copy = Get(0, 8);
    EXPECT_EQ(copy.text, "/donn\xC3\xA9");

    char untouched[4] = "abc";
    // With a size of 0 not even a terminator is written, though the needed size is still returned.
    EXPECT_EQ(GetWorkingDirectory(untouched, 0, 0), 10);
    EXPECT_STREQ(untouched, "abc");
}

} // namespace
