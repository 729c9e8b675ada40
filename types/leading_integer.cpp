/*
 * Parses by moving the caller's pointer, and still steps over digits once the value has stopped
 * growing: limit 100 and "12345" give 123.
 */
#include "types/leading_integer.h"

long long ReadLeadingInteger(const char*& p, long long limit, bool& digits) {
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        if (value <= limit)
            value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}
