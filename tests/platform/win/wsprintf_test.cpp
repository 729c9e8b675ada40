// wsprintfA: the subset of conversions it knows, and the cut at 1024 bytes.
#include "platform/win/wsprintf.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Formats into a buffer with guard bytes after the 1024 the function may write.
std::string Format(const char* format, ...) {
    // The 16 extra bytes hold 0x7F, so a write past WSPRINTF_MAX changes one of them and the loop
    // below names its offset.
    std::vector<char> buffer(WSPRINTF_MAX + 16, '\x7F');
    va_list args;
    va_start(args, format);
    const int written = wvsprintfA(buffer.data(), format, args);
    va_end(args);
    for (std::size_t i = WSPRINTF_MAX; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '\x7F') << "byte " << i << " written";
    // The return value must count the bytes before the terminating zero, and the string below is
    // built from that count.
    EXPECT_EQ(static_cast<std::size_t>(written), std::strlen(buffer.data()));
    return std::string(buffer.data(), static_cast<std::size_t>(written));
}

struct Case {
    std::string got;
    const char* expected;
};

TEST(Wsprintf, Conversions) {
    // Format runs while this array is built, so a broken guard byte is reported before any text is
    // compared. The h forms keep the low 16 bits: 70000 - 65536 = 4464, and 0x12345 becomes 2345.
    // An unknown conversion prints its letter alone, and a lone % at the end prints nothing. A
    // string precision counts bytes but does not split a character: %.4s of "café" would end
    // inside the two-byte é, so only "caf" comes out.
    const Case cases[] = {
        {Format("%d|%i|%u", -42, 17, 4000000000u), "-42|17|4000000000"},
        {Format("%x|%X|%#x|%#X|%#x", 0xBEEFu, 0xBEEFu, 255u, 255u, 0u), "beef|BEEF|0xff|0XFF|0"},
        {Format("%08x.%s", 0x1A2Bu, "t"), "00001a2b.t"},
        {Format("%ld|%lu|%lx", -5, 7u, 0xFFFFFFFFu), "-5|7|ffffffff"},
        {Format("%hd|%hu|%hx", 70000, 70000u, 0x12345u), "4464|4464|2345"},
        {Format("[%5d][%-5d][%05d][%-05d]", -42, -42, -42, 42), "[  -42][-42  ][-0042][42   ]"},
        {Format("[%.4d][%6.3d][%.0d]", 7, -7, 0), "[0007][  -007][0]"},
        {Format("[%6s][%-6s][%.2s][%5.1s]", "abc", "abc", "abcdef", "xyz"), "[   abc][abc   ][ab][    x]"},
        {Format("%c%c%c", 'a', 'B', '!'), "aB!"},
        {Format("100%% of %s", "it"), "100% of it"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {Format("%f %y %q ends with %", 1), "f y q ends with "},
        {Format("<<No Resource 0x%x,0x%x>>", 0u, 0x72u), "<<No Resource 0x0,0x72>>"},
        {Format("%s %u", "Missing", 32767u), "Missing 32767"},
        {Format("caf\xC3\xA9 %.4s|", "caf\xC3\xA9"), "caf\xC3\xA9 caf|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(Format(nullptr), "");
    // A null buffer yields 0 even though the format is valid.
    EXPECT_EQ(wsprintfA(nullptr, "%d", 1), 0);

    char buffer[32];
    EXPECT_EQ(wsprintfA(buffer, "%s-%d", "run", 3), 5);
    EXPECT_STREQ(buffer, "run-3");
}

TEST(Wsprintf, OutputIsCutAt1023BytesOnACharacterBoundary) {
    const std::string a1100(1100, 'a');
    struct Cut {
        std::string got;
        std::size_t length;
    };
    const std::string e = "\xC3\xA9"; // two bytes
    std::string accents;
    // 600 characters of two bytes make 1200 bytes, enough to pass the limit.
    for (int i = 0; i < 600; ++i)
        accents += e;
    const Cut cuts[] = {
        {Format("%s", a1100.c_str()), 1023},
        {Format("x%s", accents.c_str()), 1023},        // 1 + 511 * 2
        {Format("%s", accents.c_str()), 1022},         // 1023 would split a character
        {Format("%2000d", 5), 1023},                   // a width past the limit
        {Format("%s%s", a1100.c_str(), "tail"), 1023}, // arguments past the cut are not read
        {Format("%.99999999999999999999s|", "ab"), 3}, // a precision that overflows is capped
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(c.got.size(), c.length);
    // After the leading x, 511 whole characters fill the remaining 1022 bytes, so the last byte is
    // the second half of an é.
    EXPECT_EQ(cuts[1].got.back(), '\xA9');
    EXPECT_EQ(cuts[2].got.substr(cuts[2].got.size() - 2), e);
    EXPECT_EQ(cuts[3].got, std::string(1023, ' ')) << "the first 1023 bytes of 1999 blanks and a 5";
}

TEST(Wsprintf, FormatWindowsTextTakesItsOwnLimit) {
    // FormatWindowsText takes a va_list, so this variadic lambda makes one from plain arguments;
    // format must stay the last named parameter for va_start.
    auto formatted = [](std::size_t limit, const char* format, ...) {
        va_list args;
        va_start(args, format);
        std::string text = win::FormatWindowsText(format, args, limit);
        va_end(args);
        return text;
    };
    EXPECT_EQ(formatted(5, "%s=%d", "value", 12), "value");
    // The limit counts bytes: d, é and j take 1 + 2 + 1 = 4, which leaves no room for the à.
    EXPECT_EQ(formatted(4, "%s", "d\xC3\xA9j\xC3\xA0"), "d\xC3\xA9j");
    EXPECT_EQ(formatted(0, "%s", "x"), "");
}

} // namespace
