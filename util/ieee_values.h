#pragma once
// The IEEE special values that worksheets carry, and their texts.

#include "platform/win/wintypes.h"

#include <cstdint>

// Bit patterns, most significant byte first.
constexpr std::uint64_t kPlusInfinityBits = 0x7FF0000000000000ull;
constexpr std::uint64_t kMinusInfinityBits = 0xFFF0000000000000ull;
constexpr std::uint64_t kIndefiniteBits = 0xFFF8000000000000ull;
constexpr std::uint64_t kMissingValueBits = 0xFFFFFFFFFFFFFFFFull; // the worksheet's missing value

BOOL IsPlusInfinity(double value);
BOOL IsMinusInfinity(double value);
BOOL IsIndefinite(double value);
BOOL IsMissingValue(double value);
// Exponent bits all ones and mantissa not zero (so also the indefinite and missing values).
BOOL IsNaNValue(double value);

// The values with these patterns.
double PlusInfinity();
double MinusInfinity();
double IndefiniteValue();
double MissingValue();

// Writes the text of a special value, tested in this order: "+Inf", "-Inf", "Indefinite", any
// other not-a-number "N.a.N."; cut to the output's size. Returns TRUE when the value was one of
// them, FALSE (nothing written) for an ordinary number.
BOOL FormatSpecialValue(double value, char* out, int outSize);
