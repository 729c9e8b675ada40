/*
 * Converts between calendar dates and day numbers, and between times of day and fractions of a
 * day. DateToDayNumber picks the Julian or Gregorian arithmetic by the date, DayNumberToDate by
 * comparing the number with kFirstGregorianDay. SplitDateTime builds on the splitting functions
 * and settles the one case where the time changes the date. Nothing is kept between calls, and
 * days are not checked: excess days run on into the next month.
 */
#include "util/day_number.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMonthStart[2][12] = {
    {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336},
};

// Larger day numbers are taken as this one, which keeps every intermediate in range.
constexpr long long kLargestDayNumber = 366963560; // 1 January 1 000 000

long long DayNumberPart(double value) {
    // The negated comparison catches not-a-number too; the clamp below must come before the cast,
    // which is undefined for values a long long cannot hold.
    if (!(value > 0)) {
        return 0;
    }
    if (value >= static_cast<double>(kLargestDayNumber)) {
        return kLargestDayNumber;
    }
    return static_cast<long long>(value);
}

bool LeapShifted(long long shiftedYear) {
    return std::llabs(shiftedYear) % 4 == 0;
}

long long FloorDiv(long long a, long long b) {
    // Plain division rounds toward zero; this steps down for mixed signs, so -1461 / 4 gives -366,
    // not -365.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The fraction of |value| (exact: a double's fractional part is itself a double).
double FractionOfDay(double value) {
    const double a = std::fabs(value);
    const double fraction = a - std::floor(a);
    return std::isfinite(fraction) ? fraction : 0.0;
}

} // namespace

BOOL IsLeapYearJulian(int year) {
    return std::abs(year) % 4 == 0;
}

long JulianDayNumber(int month, int day, int year) {
    if (month < 1) {
        month = 1;
    } else if (month > 12) {
        month = 12;
    }
    // Years counted with -4713 as 0: year 1 gives 4713, and negative years get one more because
    // there is no year 0, so -1 gives 4712.
    long long y = static_cast<long long>(year) + 4712;
    if (year < 0) {
        ++y;
    }
    const bool leap = LeapShifted(y);
    // floor(365.25 y) in integers.
    const long long days = FloorDiv(1461 * y, 4);
    // In a common year floor(365.25 y) is one short of the days already gone, which the day of the
    // year, counted from 1, makes up; a leap year is not short, hence the 1 taken off.
    return static_cast<long>(days - (leap ? 1 : 0) + kMonthStart[leap ? 1 : 0][month - 1] - 1 + day);
}

long GregorianDayNumber(int month, int day, int year) {
    long long m = 0, y = 0;
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February are months 10 and 11 of the year before.
    if (month < 3) {
        m = month + 9;
        y = static_cast<long long>(year) - 1;
    } else {
        m = month - 3;
        y = year;
    }
    // 14 September 1752: m = 6 gives 184, 52 years give 18993, 17 centuries 620912; with the day
    // and the constant that is 2361222.
    return static_cast<long>((153 * m + 2) / 5 + (y % 100) * 1461 / 4 + (y / 100) * 146097 / 4 + day +
                             1721119);
}

int DateToDayNumber(int month, int day, int year, double* dayNumber) {
    // 3 September 1752 becomes 2361222 here, the number of 14 September, and so comes back from
    // DayNumberToDate as the latter.
    const bool julian = year < 1752 || (year == 1752 && (month < 9 || (month == 9 && day < 14)));
    const long n = julian ? JulianDayNumber(month, day, year) : GregorianDayNumber(month, day, year);
    if (dayNumber != nullptr) {
        *dayNumber = static_cast<double>(n);
    }
    return 1;
}

int DayNumberToDate(double value, int* month, int* day, int* year) {
    const long long n = DayNumberPart(value);
    int m = 0, d = 0, y = 0;
    if (n < kFirstGregorianDay) {
        // year' = trunc(n / 365.25); day of year = n - year' x 365.25 + 1, kept in quarter days.
        const long long shifted = (4 * n) / 1461;
        // For 2361221: shifted is 6464 and quarterDay 984; September starts at 4 x 245 = 980,
        // which leaves day 2, in year 1752.
        const long long quarterDay = 4 * n - 1461 * shifted + 4;
        const bool leap = LeapShifted(shifted);
        int month0 = 0;
        for (int i = 11; i >= 0; --i) {
            if (4LL * kMonthStart[leap ? 1 : 0][i] <= quarterDay) {
                month0 = i;
                break;
            }
        }
        m = month0 + 1;
        d = static_cast<int>((quarterDay - 4LL * kMonthStart[leap ? 1 : 0][month0]) / 4 + 1);
        y = static_cast<int>(shifted - 4712);
        if (y < 1) {
            --y;
        }
    } else {
        // 6884477 is 4 x 1721119 + 1, which undoes the constant in GregorianDayNumber and keeps
        // quarter days for the divisions by 146097 and 1461.
        const long long t = 4 * n - 6884477;
        const long long century = t / 146097;
        long long dd = (t % 146097) / 4;
        const long long yy = (4 * dd + 3) / 1461;
        dd = ((4 * dd + 3) % 1461 + 4) / 4;
        long long mm = (5 * dd - 3) / 153;
        d = static_cast<int>(((5 * dd - 3) % 153 + 5) / 5);
        long long full = 100 * century + yy;
        if (mm >= 10) {
            mm -= 9;
            ++full;
        } else {
            mm += 3;
        }
        m = static_cast<int>(mm);
        y = static_cast<int>(full);
    }
    if (month != nullptr) {
        *month = m;
    }
    if (day != nullptr) {
        *day = d;
    }
    if (year != nullptr) {
        *year = y;
    }
    return 1;
}

int DayOfWeek(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Values this large are reduced by fmod, since converting them to long long could overflow.
    if (!(std::fabs(value) < 9e15)) {
        return static_cast<int>(std::fmod(std::trunc(value), 7.0) + 7) % 7;
    }
    const long long r = static_cast<long long>(value) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int SplitTimeOfDay(double value, int* hour, int* minute, int* second, int* millisecond) {
    const double fraction = FractionOfDay(value);
    // May come to 86400000; the remainders below then give 0:00:00.000, and SplitDateTime moves
    // the date on to match.
    const auto ms = static_cast<long long>(std::round(fraction * kMillisecondsPerDay));
    if (millisecond != nullptr) {
        *millisecond = static_cast<int>(ms % 1000);
    }
    if (second != nullptr) {
        *second = static_cast<int>(ms / 1000 % 60);
    }
    if (minute != nullptr) {
        *minute = static_cast<int>(ms / 60000 % 60);
    }
    if (hour != nullptr) {
        *hour = static_cast<int>(ms / 3600000 % 24);
    }
    return 1;
}

int TimeToDayFraction(int hour, int minute, int second, int millisecond, double* fraction) {
    if (fraction != nullptr) {
        *fraction = (static_cast<double>(hour) * 3600000.0 + static_cast<double>(minute) * 60000.0 +
                     static_cast<double>(second) * 1000.0 + static_cast<double>(millisecond)) /
                    kMillisecondsPerDay;
    }
    return 1;
}

DateTimeFields SplitDateTime(double value) {
    DateTimeFields f;
    double date = value;
    // 2361221.999999998 rounds to 86400000 ms, so the date becomes 14 September 1752 while
    // SplitTimeOfDay gives 0:00.
    if (std::round(FractionOfDay(value) * kMillisecondsPerDay) >= kMillisecondsPerDay) {
        // The time rounds up to midnight: it is the start of the next day.
        date = std::floor(value) + 1.0;
    }
    DayNumberToDate(date, &f.month, &f.day, &f.year);
    f.dayOfWeek = DayOfWeek(date);
    SplitTimeOfDay(value, &f.hour, &f.minute, &f.second, &f.millisecond);
    return f;
}
