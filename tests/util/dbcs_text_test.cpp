// Text routines that step character by character.
#include "util/dbcs_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(DbcsText, CompareTextNoCase) {
    const struct {
        const char* first;
        const char* second;
        std::size_t count;
        int result;
    } cases[] = {
        {"Results", "RESULTS", 7, 0},
        {"Results", "RESULTZ", 7, -1},
        {"abc", "ABD", 2, 0},    // only count characters
        {"abc", "abcd", 10, -1}, // the shorter text ends first
        {"abcd", "abc", 10, 1},
        {"same", "SAME", 100, 0},                         // stops after the shared terminator
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 3, 0}, // été, case-blind beyond ASCII
        {"[", "A", 1, -1},                // lowered first: "[" (0x5B) < "a" (0x61), though "A" is 0x41
        {"\xC3\xA9", "z", 1, 1},          // é lies above z as an unsigned value
        {"x\xC3\xA9", "x\xC3\xA8", 2, 1}, // characters, not bytes: é > è
        {"", "", 5, 0},
        {nullptr, "", 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareTextNoCase(c.first, c.second, c.count), c.result)
            << (c.first ? c.first : "(null)") << " / " << c.second;
    }
}

TEST(DbcsText, FindCharNeverMatchesInsideACharacter) {
    // "ł" is C5 82 and "Ă" is C4 82: their second byte is not the character 0x82, and "Ŝ"
    // (C5 9C) holds no "\" (5C) either.
    const char text[] = "\xC5\x82"
                        "a\xC5\x9C/b\xC4\x82"
                        "a";
    EXPECT_EQ(FindCharDBCS(text, '\x82'), nullptr);
    EXPECT_EQ(FindLastCharDBCS(text, '\x82'), nullptr);
    EXPECT_EQ(FindCharDBCS(text, 'a'), text + 2);
    EXPECT_EQ(FindLastCharDBCS(text, 'a'), text + 9);
    EXPECT_EQ(FindCharDBCS(text, '/'), text + 5);
    EXPECT_EQ(FindLastCharDBCS(text, '/'), text + 5);
    EXPECT_EQ(FindCharDBCS(text, '\\'), nullptr);
    EXPECT_EQ(FindCharDBCS(text, 'z'), nullptr);
    EXPECT_EQ(FindCharDBCS("", 'a'), nullptr);
    EXPECT_EQ(FindLastCharDBCS("", 'a'), nullptr);
    EXPECT_EQ(FindCharDBCS(text, 0), nullptr);
    // A byte that is a character of its own is found by its sign-extended value.
    const char stray[] = "ab\xE9z";
    EXPECT_EQ(FindCharDBCS(stray, '\xE9'), stray + 2);
    EXPECT_EQ(FindCharDBCS(stray, 0xE9), nullptr);
}

TEST(DbcsText, FindTextStartsOnlyAtCharacterBoundaries) {
    const char text[] = "x\xC3\xA9t\xC3\xA9 - \xC3\xA9t\xC3\xA9";
    EXPECT_EQ(FindText(text, "\xC3\xA9t"), text + 1);
    EXPECT_EQ(FindText(text, " - "), text + 6);
    EXPECT_EQ(FindText(text, "\xA9t"), nullptr) << "a match may not start inside \xC3\xA9";
    EXPECT_EQ(FindText(text, "zz"), nullptr);
    EXPECT_EQ(FindText(text, ""), nullptr);
    EXPECT_EQ(FindText("", "a"), nullptr);
    EXPECT_EQ(FindText(text, text), text);
    EXPECT_EQ(FindText("ab", "abc"), nullptr);
}

TEST(DbcsText, DeleteLeadingCharsCountsCharacters) {
    char text[] = "\xC3\xA9\xE2\x82\xAC"
                  "abc";
    EXPECT_EQ(DeleteLeadingChars(text, 2), text);
    EXPECT_STREQ(text, "abc");
    EXPECT_STREQ(DeleteLeadingChars(text, 0), "abc");
    EXPECT_STREQ(DeleteLeadingChars(text, -2), "abc");
    EXPECT_STREQ(DeleteLeadingChars(text, 3), "") << "as long as the count: emptied";
    char longer[] = "abc";
    EXPECT_STREQ(DeleteLeadingChars(longer, 10), "");
}

TEST(DbcsText, InsertTextAtFrontFitsTheBuffer) {
    char buffer[8] = "BAK";
    EXPECT_EQ(InsertTextAtFront(buffer, ".", 5), 1);
    EXPECT_STREQ(buffer, ".BAK");
    EXPECT_EQ(InsertTextAtFront(buffer, ".", 5), 0) << "a full buffer takes nothing";
    EXPECT_STREQ(buffer, ".BAK");

    char cut[8] = "xy";
    EXPECT_EQ(InsertTextAtFront(cut, "abcdefgh", 8), 5) << "cut to the room left";
    EXPECT_STREQ(cut, "abcdexy");

    // A character is inserted whole or not at all.
    char utf8[6] = "ab";
    EXPECT_EQ(InsertTextAtFront(utf8, "z\xE2\x82\xAC", 6), 1);
    EXPECT_STREQ(utf8, "zab");
    EXPECT_EQ(InsertTextAtFront(utf8, "\xC3\xA9", 6), 2);
    EXPECT_STREQ(utf8, "\xC3\xA9zab");

    // A text not terminated inside the buffer is left alone, and nothing is written past it.
    char guarded[8] = {'a', 'b', 'c', 'd', 0, 0, 0, 0};
    EXPECT_EQ(InsertTextAtFront(guarded, "Q", 4), 0);
    EXPECT_EQ(std::string(guarded, 5), std::string("abcd\0", 5));
    EXPECT_EQ(InsertTextAtFront(guarded, "Q", 0), 0);

    // The inserted text may come from the buffer itself.
    char self[10] = "abc";
    EXPECT_EQ(InsertTextAtFront(self, self + 1, 10), 2);
    EXPECT_STREQ(self, "bcabc");
}

TEST(DbcsText, InsertCharsAtFrontFitsTheBuffer) {
    char buffer[6] = "42";
    EXPECT_EQ(InsertCharsAtFront(buffer, '0', 2, 6), 2);
    EXPECT_STREQ(buffer, "0042");
    EXPECT_EQ(InsertCharsAtFront(buffer, ' ', 5, 6), 1);
    EXPECT_STREQ(buffer, " 0042");
    EXPECT_EQ(InsertCharsAtFront(buffer, ' ', 1, 6), 0);
    EXPECT_STREQ(buffer, " 0042");
    EXPECT_EQ(InsertCharsAtFront(buffer, ' ', 0, 60), 0);
    EXPECT_EQ(InsertCharsAtFront(buffer, ' ', -3, 60), 0);
    EXPECT_STREQ(buffer, " 0042");
}

} // namespace
