/*
 * Moves text between Windows-1252 and UTF-8 through one table, read by index in one direction and
 * searched by value in the other. Encoding first runs its input through the decoder, which leaves
 * valid UTF-8 alone and converts the rest, so both byte forms are accepted. A separate helper fits
 * text into fixed buffers.
 */
#include "platform/win/text_encoding.h"

#include "types/utf8.h"

#include <QList>
#include <QString>

#include <cstring>

#include <iterator>

namespace win {

namespace {
// Windows-1252 0x80-0x9F; the rest of the upper half is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The test needs the unsigned value, since a signed char of 0x80 is negative and would
        // pass as ASCII. 0x80 reads entry 0, U+20AC; 0xE9 is its own code point.
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            AppendUtf8(out, kCp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    const std::string decoded = DecodeStoredText(text);
    const QString wide = QString::fromUtf8(decoded.data(), static_cast<qsizetype>(decoded.size()));
    std::string out;
    out.reserve(decoded.size());
    for (char32_t cp : wide.toUcs4()) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (std::size_t index = 0; index < std::size(kCp1252High); ++index) {
            if (kCp1252High[index] == cp) {
                mapped = static_cast<char>(0x80 + index);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

std::string DecodeStoredText(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::size_t CopyTextCut(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // One byte is held back for the terminator: a size of 5 leaves at most 4 bytes of text.
    const std::size_t n = Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

} // namespace win
