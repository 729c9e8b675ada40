// Character steps and letter case over UTF-8 texts.
#include "platform/win/char_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The lengths of the characters CharNextA steps over.
std::vector<int> Steps(const char* text) {
    std::vector<int> steps;
    for (const char* p = text; *p != '\0';) {
        const char* next = CharNextA(p);
        steps.push_back(static_cast<int>(next - p));
        p = next;
    }
    return steps;
}

LPSTR Character(std::uintptr_t value) {
    return reinterpret_cast<LPSTR>(value);
}

std::uintptr_t Value(LPSTR character) {
    return reinterpret_cast<std::uintptr_t>(character);
}

TEST(CharText, NextStepsOneCharacterAndStopsAtTheTerminator) {
    const struct {
        const char* text;
        std::vector<int> steps;
    } cases[] = {
        {"abc", {1, 1, 1}},
        {"a\xC3\xA9z", {1, 2, 1}},                 // é
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", {3, 4}},  // € and an emoji
        {"\x80\xBF", {1, 1}},                      // stray continuation bytes
        {"\xC3", {1}},                             // a sequence cut by the terminator
        {"\xE2\x82z", {1, 1, 1}},                  // cut by an ASCII byte
        {"\xC0\xAF\xED\xA0\x80", {1, 1, 1, 1, 1}}, // an overlong form and a surrogate
        {"\xF4\x90\x80\x80", {1, 1, 1, 1}},        // above U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Steps(c.text), c.steps) << c.text;
    }
    const char* empty = "";
    EXPECT_EQ(CharNextA(empty), empty);
}

TEST(CharText, PrevStepsBackToTheBoundaryCharNextUses) {
    const char* texts[] = {"a\xC3\xA9z", "\xE2\x82\xAC\xF0\x9F\x98\x80!", "\x80\xBFq", "\xE2\x82z", "x\xC3"};
    for (const char* text : texts) {
        std::vector<const char*> boundaries;
        for (const char* p = text; *p != '\0'; p = CharNextA(p)) {
            boundaries.push_back(p);
        }
        const char* p = text + std::char_traits<char>::length(text);
        for (auto it = boundaries.rbegin(); it != boundaries.rend(); ++it) {
            p = CharPrev(text, p);
            EXPECT_EQ(p, *it) << text;
        }
        EXPECT_EQ(CharPrev(text, text), text);
    }
}

TEST(CharText, LowerAndUpperKeepTheLengthOfTheText) {
    char text[] = "ABC \xC3\x89T\xC3\x89 \xCE\xA3 \xC4\xB0 z\xC3\xA9";
    // ÉTÉ and Σ lower in place; İ lowers to "i", a shorter character, and keeps its case.
    EXPECT_EQ(CharLowerA(text), text);
    EXPECT_STREQ(text, "abc \xC3\xA9t\xC3\xA9 \xCF\x83 \xC4\xB0 z\xC3\xA9");
    CharUpper(text);
    EXPECT_STREQ(text, "ABC \xC3\x89T\xC3\x89 \xCE\xA3 \xC4\xB0 Z\xC3\x89");

    // Only the first bytes; a character cut by the end keeps its case, bytes that are no
    // character stay as they are.
    char buffer[] = "AB\xC3\x89\x80Q";
    EXPECT_EQ(CharLowerBuff(buffer, 3), 3u);
    EXPECT_STREQ(buffer, "ab\xC3\x89\x80Q");
    EXPECT_EQ(CharLowerBuff(buffer, 6), 6u);
    EXPECT_STREQ(buffer, "ab\xC3\xA9\x80q");
    EXPECT_EQ(CharUpperBuff(buffer, 4), 4u);
    EXPECT_STREQ(buffer, "AB\xC3\x89\x80q");
}

TEST(CharText, ACharacterValueIsChangedInItsOwnForm) {
    EXPECT_EQ(Value(CharLowerA(Character('A'))), std::uintptr_t('a'));
    EXPECT_EQ(Value(CharLowerA(Character('a'))), std::uintptr_t('a'));
    EXPECT_EQ(Value(CharLowerA(Character('1'))), std::uintptr_t('1'));
    EXPECT_EQ(Value(CharUpper(Character('q'))), std::uintptr_t('Q'));
    EXPECT_EQ(Value(CharLowerA(Character(0xC9))), std::uintptr_t(0xE9));  // É
    EXPECT_EQ(Value(CharUpper(Character(0x3C3))), std::uintptr_t(0x3A3)); // σ
}

TEST(CharText, ValuesSetStrayBytesApart) {
    EXPECT_EQ(win::CharacterValue("\xC3\xA9"), U'\u00E9');
    EXPECT_EQ(win::CharacterValue("\xF0\x9F\x98\x80"), U'\U0001F600');
    EXPECT_EQ(win::CharacterValue(""), U'\0');
    // The byte 0xE9 alone is not the character é.
    EXPECT_NE(win::CharacterValue("\xE9"), win::CharacterValue("\xC3\xA9"));
    EXPECT_EQ(win::CharacterLength("\xE9"), 1u);
    EXPECT_EQ(win::LowerCharacter(win::CharacterValue("\xE9")), win::CharacterValue("\xE9"));
    EXPECT_EQ(win::LowerCharacter(U'\U00010400'), U'\U00010428'); // Deseret: beyond 16 bits
}

} // namespace
