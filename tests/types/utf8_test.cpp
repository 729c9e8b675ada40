// UTF-8 validity, decoding with U+FFFD for invalid bytes, encoding, counting and cutting.
#include "types/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the UTF-8 helpers against fixed byte strings. A shared table gives each input its
// validity and the characters it decodes to; one test runs that table through validation, decoding
// and counting, and another encodes the valid rows back into the same bytes. The other tests hold
// their own data for UTF-16 input and for the two ways to cut a string, by a byte limit and by a
// number of characters. Where bytes are read, an invalid byte counts as one character that is one
// byte long.
struct DecodeCase {
    const char* name;
    std::string_view bytes;
    bool valid;
    // The characters the bytes decode to, one invalid byte each U+FFFD.
    std::u32string decoded;
};

const std::vector<DecodeCase>& DecodeCases() {
    using namespace std::string_view_literals;
    // The sv literals carry their length, so the row with a NUL keeps all three bytes; a view
    // built from a plain char pointer would stop at the NUL.
    static const std::vector<DecodeCase> cases = {
        {"empty", ""sv, true, U""},
        {"ascii", "Abc\x7F"sv, true, U"Abc\x7F"},
        {"nul kept", "a\0b"sv, true, std::u32string(U"a\0b", 3)},
        {"two bytes", "\xC3\xA9"sv, true, U"\u00E9"},
        {"three bytes", "\xE6\x95\xB0"sv, true, U"\u6570"},
        {"four bytes", "\xF0\x9F\x93\x88"sv, true, U"\U0001F4C8"},
        {"edges of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"sv,
         true, U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
        {"overlong two bytes", "\xC0\xAF"sv, false, U"\uFFFD\uFFFD"},
        {"overlong C1", "\xC1\xBF"sv, false, U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x9F\xBF"sv, false, U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"sv, false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80"sv, false, U"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "\xED\xBF\xBF"sv, false, U"\uFFFD\uFFFD\uFFFD"},
        {"last before surrogates", "\xED\x9F\xBF"sv, true, U"\uD7FF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"sv, false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead F5", "\xF5\x80\x80\x80"sv, false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte FF", "a\xFF"sv, false, U"a\uFFFD"},
        {"stray continuation", "\x80x"sv, false, U"\uFFFDx"},
        {"truncated at end", "x\xE6\x95"sv, false, U"x\uFFFD\uFFFD"},
        {"truncated four bytes", "\xF0\x9F\x93"sv, false, U"\uFFFD\uFFFD\uFFFD"},
        {"truncated before ascii", "\xE6\x95y"sv, false, U"\uFFFD\uFFFDy"},
        {"invalid after an ascii run", "abcdefgh12345678\xC3"sv, false, U"abcdefgh12345678\uFFFD"},
        {"valid after an ascii run", "abcdefgh\xC3\xA9ijklmnop"sv, true, U"abcdefgh\u00E9ijklmnop"},
    };
    return cases;
}

TEST(Utf8Test, ValidityDecodingAndCountingAgree) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        std::u32string decoded;
        std::size_t at = 0;
        while (at < c.bytes.size()) {
            const Utf8Char ch = DecodeUtf8(c.bytes, at);
            // A length of 0 would leave the position where it is and loop forever, so this has to
            // end the test.
            ASSERT_GT(ch.length, 0u);
            decoded += ch.codePoint;
            at += ch.length;
        }
        // Landing exactly on the size shows that no length ran past the end: "x\xE6\x95" is walked
        // in steps of 1, 1 and 1.
        EXPECT_EQ(at, c.bytes.size());
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_EQ(CountUtf8CodePoints(c.bytes), c.decoded.size());
        EXPECT_EQ(DecodeUtf8(c.bytes, c.bytes.size()).length, 0u);
    }
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesWhatIsNoCodePoint) {
    for (const DecodeCase& c : DecodeCases()) {
        // Invalid rows cannot round-trip: C0 AF decodes to two U+FFFD, which encode to six bytes.
        if (!c.valid) {
            continue;
        }
        SCOPED_TRACE(c.name);
        std::string encoded;
        for (char32_t cp : c.decoded) {
            AppendUtf8(encoded, cp);
        }
        EXPECT_EQ(encoded, c.bytes);
    }
    // Both ends of the surrogate range, the first value past U+10FFFF and the largest 32-bit
    // value.
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string out;
        AppendUtf8(out, cp);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << static_cast<unsigned>(cp);
    }
}

TEST(Utf8Test, Utf16PairsJoinAndLoneSurrogatesAreReplaced) {
    EXPECT_EQ(Utf16ToUtf8(u""), "");
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u6570\U0001F4C8"), "a\xC3\xA9\xE6\x95\xB0\xF0\x9F\x93\x88");
    // D800 is followed by a letter, DC00 has no high half before it, and DBFF ends the text. Each
    // gives one U+FFFD, and the y between them survives.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0xDBFF};
    EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone, 5)), "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD");
    const char16_t reversed[] = {0xDC00, 0xD800};
    EXPECT_EQ(Utf16ToUtf8(std::u16string_view(reversed, 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Test, PrefixEndsOnACharacterBoundary) {
    struct Case {
        std::string_view text;
        std::size_t maxBytes;
        std::size_t expected;
    };
    // The result is the last character boundary within the limit: with 5 bytes for two three-byte
    // characters, the second would end at 6, so the cut falls at 3.
    const Case cases[] = {
        {"", 0, 0},
        {"", 5, 0},
        {"abc", 0, 0},
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"a\xC3\xA9", 2, 1},
        {"a\xC3\xA9", 3, 3},
        {"\xE6\x95\xB0\xE6\x95\xB0", 5, 3},
        {"\xF0\x9F\x93\x88z", 1, 0},
        {"\xF0\x9F\x93\x88z", 3, 0},
        {"\xF0\x9F\x93\x88z", 4, 4},
        // Invalid bytes are characters of their own and are cut where they stand.
        {"\x80\x80\x80\x80\x80", 2, 2},
        {"\xC3\xA9\x80\x80", 3, 3},
        {"\xED\xA0\x80", 2, 2},
        {"\xF4\x90\x80\x80", 2, 2},
        {"a\xF0\x9F\x93\x88\x80\x80", 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8PrefixLength(c.text, c.maxBytes), c.expected) << c.maxBytes;
    }
}

TEST(Utf8Test, FirstCodePointsCountInvalidBytesAsOne) {
    const std::string_view text = "a\xC3\xA9\xF0\x9F\x93\x88\xFF\xE6\x95z";
    // Indexed by the number of characters asked for. The text has seven, ending at 1, 3, 7, 8, 9,
    // 10 and 11; asking for eight still gives 11.
    const std::size_t expected[] = {0, 1, 3, 7, 8, 9, 10, 11, 11};
    for (std::size_t count = 0; count < std::size(expected); ++count) {
        EXPECT_EQ(Utf8CodePointsLength(text, count), expected[count]) << count;
    }
    EXPECT_EQ(Utf8CodePointsLength("", 3), 0u);
}

} // namespace
