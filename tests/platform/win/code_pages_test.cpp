// Windows code pages through iconv, and the OEM conversions of the system.
#include "platform/win/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePages, DecodeToUtf8) {
    EXPECT_EQ(win::CodePageToUtf8("Caf\xE9 \x80", 1252), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(win::CodePageToUtf8("\xCF\xF0\xE8", 1251), "\xD0\x9F\xD1\x80\xD0\xB8");
    // The byte C4 is a box-drawing line here, while in code page 936 below it is the first half of
    // a two-byte character.
    EXPECT_EQ(win::CodePageToUtf8("\x82\xC4", 437), "\xC3\xA9\xE2\x94\x80");
    EXPECT_EQ(win::CodePageToUtf8("\xC4\xE3\xBA\xC3", 936), "\xE4\xBD\xA0\xE5\xA5\xBD"); // double-byte
    EXPECT_EQ(win::CodePageToUtf8("a\xC4", 936), "a\xEF\xBF\xBD") << "a cut double-byte character";
    EXPECT_EQ(win::CodePageToUtf8("\xE9", 99999), "\xC3\xA9") << "an unknown code page reads as Windows-1252";
    EXPECT_TRUE(win::CodePageKnown(1250));
    EXPECT_FALSE(win::CodePageKnown(99999));
}

TEST(CodePages, EncodeFromUtf8WithQuestionMarks) {
    EXPECT_EQ(win::Utf8ToCodePage("Caf\xC3\xA9 \xE2\x82\xAC", 1252), "Caf\xE9 \x80");
    // Code page 437 has the é but neither of the next two characters. Each becomes one question
    // mark, though it takes three bytes in UTF-8.
    EXPECT_EQ(win::Utf8ToCodePage("\xC3\xA9\xE2\x82\xAC\xE4\xBD\xA0x", 437), "\x82??x");
    EXPECT_EQ(win::Utf8ToCodePage("\xD0\x9F!", 1251), "\xCF!");
}

TEST(CodePages, OemConversionsKeepTheLengthAndMayWorkInPlace) {
    char text[] = "\x82\x8E\xC4z";
    // The count of 4 leaves out the array's terminator, which stays in place and ends the string
    // read below. C4 has no counterpart in the Windows page and becomes one question mark, so the
    // length holds.
    OemToCharBuff(text, text, 4);
    EXPECT_EQ(std::string(text), "\xE9\xC4?z");
    char out[4];
    CharToOemBuff("\xE9\xC4\x80z", out, 4);
    // Four bytes went in and four came out with no terminator, so the length is given here.
    EXPECT_EQ(std::string(out, 4), "\x82\x8E?z");
}

} // namespace
