#pragma once
// Numbers as text: fixed, scientific, engineering and automatic notation with their overflow
// rules, and the helpers around them.
//
// The decimal separator and the leading-zero switch come from WIN.INI [Intl] ("sDecimal",
// default "."; "iLzero", default 1) through the locale service, kept between calls and read
// again when the settings change. Output sizes are in bytes, terminator included; an output of
// size 0 is never written.

#include "platform/win/wintypes.h"

// Flags of the number formats.
constexpr UINT kNumberShowPlus = 0x001;      // "+" before non-negative values
constexpr UINT kNumberCapitalE = 0x100;      // exponent letter "E" (else "e")
constexpr UINT kNumberEngineering = 0x200;   // exponent a multiple of 3
constexpr UINT kNumberZeroWhenSmall = 0x400; // a value too small for the decimals shows as zero

// Result codes of the number formats.
constexpr int kNumberFormatted = 0;
constexpr int kNumberTooSmall = 1;      // shown as zero with kNumberZeroWhenSmall, else "#"
constexpr int kNumberDoesNotFit = 2;    // the output is filled with "#"
constexpr int kNumberSpecial = 3;       // a special value's text was written
constexpr int kNumberSmallExponent = 4; // formatted, with a decimal exponent below -2

// Fixed notation with decimals (0-16) places.
int FormatNumberFixedEx(double value, char* out, int outSize, int decimals, UINT flags);
// Scientific notation with digits significant digits (at least 1; at least 4 in engineering
// notation); the exponent is written without leading zeros ("1.5e+3"); zero has no exponent.
int FormatNumberScientificEx(double value, char* out, int outSize, int digits, UINT flags);
// Fixed notation with trailing zeros removed, or the trimmed scientific form where fixed
// notation does not serve.
int FormatNumberAutoEx(double value, char* out, int outSize, int digits, UINT flags);

// The Ex forms with kNumberZeroWhenSmall.
int FormatNumberFixed(double value, char* out, int outSize, int decimals);
int FormatNumberScientific(double value, char* out, int outSize, int digits);
int FormatNumberAuto(double value, char* out, int outSize, int digits);

// The scientific text with the mantissa's trailing zeros removed (a separator left last goes
// too, or becomes "0" when nothing is in front of it). Result as FormatNumberScientificEx.
int FormatScientificTrimmed(double value, char* out, int outSize, int digits, UINT flags);

// Drops the last digit of a digit text and rounds the rest half up, carrying through "9"s until
// a digit below "9" takes the carry or the text's start is passed.
void RoundOffLastDigit(char* digits);

// False when the binary exponents of a and b (0 for zero) differ by more than 1; true when a - b
// is zero; otherwise true exactly when the binary exponent of a - b lies at least 16 below that
// of a. Infinities and not-a-numbers are equal only to themselves.
BOOL NearlyEqual(double a, double b);

// Replaces x by floor(x) or floor(x) + 1, the first that is nearly equal to it, and returns 1;
// else returns 0 and leaves x.
int SnapToNearInteger(double* x);

// An optional leading "-", then decimal digits until the first non-digit (kept within the
// 32-bit range).
int ParseDecimalInt(const char* text);

// The decimal separator ("sDecimal", default ".") or list separator ("sList", default ".", a
// full stop), copied to out (cut to outSize bytes; at most 7). Returns the character when the
// separator is one byte long, else 0.
char GetDecimalSeparator(char* out, int outSize = 8);
char GetListSeparator(char* out, int outSize = 8);
