/*
 * Recognises and produces special doubles by their exact 64-bit patterns, since a NaN compares
 * unequal even to itself and == could not tell one from another. The tests and the makers share
 * the header's constants, and FormatSpecialValue builds on the tests.
 */
#include "util/ieee_values.h"

#include <cstring>

namespace {

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    // memcpy moves the representation without breaking the aliasing rules, as a pointer cast
    // would.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

BOOL IsPlusInfinity(double value) {
    return Bits(value) == kPlusInfinityBits;
}

BOOL IsMinusInfinity(double value) {
    return Bits(value) == kMinusInfinityBits;
}

BOOL IsIndefinite(double value) {
    return Bits(value) == kIndefiniteBits;
}

BOOL IsMissingValue(double value) {
    return Bits(value) == kMissingValueBits;
}

BOOL IsNaNValue(double value) {
    const std::uint64_t bits = Bits(value);
    // The mantissa test keeps out the infinities, whose exponent bits are all ones too; the sign
    // bit is ignored.
    return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
}

double PlusInfinity() {
    return FromBits(kPlusInfinityBits);
}

double MinusInfinity() {
    return FromBits(kMinusInfinityBits);
}

double IndefiniteValue() {
    return FromBits(kIndefiniteBits);
}

double MissingValue() {
    return FromBits(kMissingValueBits);
}

BOOL FormatSpecialValue(double value, char* out, int outSize) {
    const char* text = nullptr;
    // The indefinite value is itself a NaN, so its test must precede the general one. The missing
    // value has no branch of its own and comes out as "N.a.N.".
    if (IsPlusInfinity(value)) {
        text = "+Inf";
    } else if (IsMinusInfinity(value)) {
        text = "-Inf";
    } else if (IsIndefinite(value)) {
        text = "Indefinite";
    } else if (IsNaNValue(value)) {
        text = "N.a.N.";
    } else {
        return FALSE;
    }
    // Without a usable buffer the call still answers whether the value is special. An outSize of 5
    // turns "Indefinite" into "Inde" and the terminator.
    if (out != nullptr && outSize > 0) {
        std::size_t n = std::strlen(text);
        if (n > static_cast<std::size_t>(outSize) - 1) {
            n = static_cast<std::size_t>(outSize) - 1;
        }
        std::memcpy(out, text, n);
        out[n] = '\0';
    }
    return TRUE;
}
