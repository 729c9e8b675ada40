#pragma once
// Scaling of device and logical lengths. Qt-free.

namespace win {

// a * b / c rounded to the nearest whole number (halves away from zero), held to the range of
// int; 0 when c is 0.
int MulDivRound(long long a, long long b, long long c);

} // namespace win
