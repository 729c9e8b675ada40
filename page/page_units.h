#pragma once
// Page lengths as the page set-up pages show them: inches, millimetres or points, written with
// the user's decimal separator and the unit's suffix ("0.500in", "12.7mm", "36.0pt"), read back
// from such text, kept to the precision the pages work in.

#include <string>

// The unit codes the page window answers (pagewin::Unit).
inline constexpr int kUnitInches = 1;
inline constexpr int kUnitMillimetres = 2;
inline constexpr int kUnitPoints = 3;

// A length from one unit into another; 0 when either code is none of the three.
double ConvertUnits(double value, int fromUnit, int toUnit);
// Inches with three decimals, millimetres and points with one, the suffix after; the decimal
// point is the user's decimal separator.
std::string FormatLength(double value, int unit);
// The unit named after the number of a length's text ('i', 'm' or 'p' after the digits and
// the decimal separator); the current unit when there is none.
int ParseUnit(const std::string& text, int currentUnit);
// The number at the start of a length's text, read with the user's decimal separator; 0 when
// there is none.
double ReadLength(const std::string& text);
// What one arrow click adds: a tenth of an inch, or one millimetre or point.
double UnitStep(int unit);
// A typed length made one the pages keep: not negative, inches rounded to one decimal, other
// units cut to whole numbers.
double LimitLength(double value, int unit);
