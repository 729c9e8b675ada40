/*
 * Formats in a local buffer and copies out just the sign, digits and terminator, so destination
 * bytes after them stay untouched.
 */
#include "util/decimal_text.h"

#include <charconv>
#include <cstring>

namespace {

// Room for a sign, ten digits and the terminator.
constexpr int kDigitsBuffer = 12;

template <typename Number>
char* WriteDecimal(Number value, char* destination) {
    char digits[kDigitsBuffer] = {};
    // One byte is kept back for the terminator; the longest text, "-2147483648", takes the other
    // 11.
    const std::to_chars_result written = std::to_chars(digits, digits + kDigitsBuffer - 1, value);
    *written.ptr = '\0';
    std::memcpy(destination, digits, static_cast<std::size_t>(written.ptr - digits) + 1);
    return destination;
}

} // namespace

char* IntToDecimalText(int value, char* destination, int) {
    return WriteDecimal(value, destination);
}

char* UIntToDecimalText(unsigned int value, char* destination, int) {
    return WriteDecimal(value, destination);
}
