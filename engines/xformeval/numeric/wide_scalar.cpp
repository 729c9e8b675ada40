// Doubles into the wider type by way of their shortest decimal text, and its exponential.

#include "engines/xformeval/numeric/wide_scalar_api.h"

#include "engines/xformeval/numeric/vector_value.h"

#include <boost/math/constants/constants.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace xformeval {

namespace {

// 10^k is exact in the wide type up to this k (5^48 < 2^113).
constexpr int kExactPowers = 48;

// exp(r) for |r| <= ln(2)/32 by its Taylor series to this many terms (the next is below 1e-36),
// and e^x = 2^n exp(r)^16 for r = (x - n ln 2) / 16.
constexpr int kExpTerms = 18;
constexpr int kExpHalvings = 4;
// Within the range of doubles, n ln 2 carries n times the rounding of ln 2: at most 1e-31 of
// the result. Beyond it the general exp serves.
constexpr double kExpRange = 710;

} // namespace

Wide ExpOf(const Wide& x) {
    const auto approximate = static_cast<double>(x);
    if (!(std::abs(approximate) < kExpRange))
        return exp(x);
    static const Wide ln2 = boost::math::constants::ln_two<Wide>();
    static const std::array<Wide, kExpTerms> inverseFactorials = [] {
        std::array<Wide, kExpTerms> terms;
        Wide factorial(1);
        for (int k = 0; k < kExpTerms; ++k) {
            if (k > 0)
                factorial *= k;
            terms[static_cast<std::size_t>(k)] = Wide(1) / factorial;
        }
        return terms;
    }();
    const double n = std::nearbyint(approximate / std::numbers::ln2);
    const Wide r = ldexp(Wide(x - n * ln2), -kExpHalvings);
    Wide sum = inverseFactorials.back();
    for (int k = kExpTerms - 2; k >= 0; --k)
        sum = sum * r + inverseFactorials[static_cast<std::size_t>(k)];
    for (int k = 0; k < kExpHalvings; ++k)
        sum *= sum;
    return ldexp(sum, static_cast<int>(n));
}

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
