#pragma once

// Reads an integer the way atoi does: spaces and tabs, an optional sign, then decimal digits.
// `p` is left after the last digit; `digits` tells whether any digit was read (the answer is 0
// when none was). The magnitude stops growing once it exceeds `limit`, so a long run of digits
// gives a value just past the limit that the caller clamps as it needs.
long long ReadLeadingInteger(const char*& p, long long limit, bool& digits);
