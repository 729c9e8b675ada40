/*
 * Converts bytes to hexadecimal text and back, accepting lower-case digits on the way in although
 * it writes upper-case ones.
 */
#include "platform/classlib/hex_text.h"

std::string ToHex(const std::vector<BYTE>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (BYTE b : bytes) {
        // High nibble first: 0x3F gives '3', then 'F'.
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<BYTE>& bytes) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    // Tested before the clear, so an odd length leaves the caller's bytes untouched, whereas a bad
    // digit leaves those decoded before it.
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>((high << 4) | low));
    }
    return true;
}
