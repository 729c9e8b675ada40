// Doubles into the wider type by way of their shortest decimal text.

#include "engines/xformeval/wide_scalar_api.h"

#include "engines/xformeval/vector_value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace xformeval {

namespace {

// 10^k is exact in the wide type up to this k (5^48 < 2^113).
constexpr int kExactPowers = 48;

} // namespace

Wide WideOfTyped(double value) {
    if (IsMissing(value) || std::isnan(value))
        return std::numeric_limits<Wide>::quiet_NaN();
    if (std::isinf(value) || value == 0.0)
        return Wide(value);
    // The shortest decimal d.ddd...e±x has at most 17 digits: a whole number times a power of
    // ten, which one exact product or quotient rounds once. Reading the text whole is the
    // general way, and much slower.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific).ptr;
    *end = '\0';
    std::uint64_t digits = 0;
    int count = 0;
    const char* at = text + (text[0] == '-' ? 1 : 0);
    for (; *at != 'e'; ++at) {
        if (*at == '.')
            continue;
        digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        ++count;
    }
    int exponent = 0;
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), end, exponent);
    const int power = exponent - (count - 1);
    if (std::abs(power) > kExactPowers)
        return Wide(text);
    Wide scale(1);
    for (int k = 0; k < std::abs(power); ++k)
        scale *= 10;
    const Wide whole = text[0] == '-' ? -Wide(digits) : Wide(digits);
    return power < 0 ? Wide(whole / scale) : Wide(whole * scale);
}

} // namespace xformeval
