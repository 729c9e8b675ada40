// The Gregorian calendar and Julian day numbers.

#include "types/civil_date.h"

long long DayNumberOf(long long year, int month, int day) {
    // a is 1 for January and February and 0 otherwise, so the counted year starts in March and a
    // leap day falls at its end; 1 January 1900 gives y = 6699 and m = 10.
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

CivilDate CivilOf(long long dayNumber) {
    const long long a = dayNumber + 32044;
    const long long b = (4 * a + 3) / 146097;
    const long long c = a - 146097 * b / 4;
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    // m counts from March = 0, so m / 10 is 1 just for January and February, which belong to the
    // next calendar year.
    return {100 * b + d - 4800 + m / 10, static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

bool IsValidCivilDate(long long year, int month, int day) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first, which keeps the table index within 0 to 11.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day != 29 || leap;
}
