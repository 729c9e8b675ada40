#pragma once
// Calendar dates as day numbers and times of day as fractions of a day.
//
// A date is its Julian Day Number (day 0 is 1 January 4713 before the era in the Julian
// calendar); a date with a time is the day number plus the time as a fraction of the day
// (milliseconds / 86 400 000). Dates before 14 September 1752 are Julian-calendar dates, dates
// from that day on Gregorian; 3 to 13 September 1752 are read as Julian dates. There is no year
// 0: year -1 is the year before year 1.

#include "platform/win/wintypes.h"

// Day number of 14 September 1752, the first Gregorian day.
constexpr long kFirstGregorianDay = 2361222;
constexpr double kMillisecondsPerDay = 86400000.0;

// The day number of a date, in the calendar its date falls in; returns 1.
int DateToDayNumber(int month, int day, int year, double* dayNumber);

// The day number of a date in the Julian or the Gregorian calendar.
long JulianDayNumber(int month, int day, int year);
long GregorianDayNumber(int month, int day, int year);

// The absolute year is divisible by 4.
BOOL IsLeapYearJulian(int year);

// The date of a day number's integer part (negative, and not-a-number, taken as 0; day numbers
// past 1 January 1 000 000 taken as that day); Julian below 14 September 1752, else Gregorian.
// Returns 1.
int DayNumberToDate(double value, int* month, int* day, int* year);

// 0 Monday ... 6 Sunday.
int DayOfWeek(double value);

// The time of day of the value's fraction (of its absolute value), rounded to the millisecond;
// a fraction that rounds to a whole day gives 0:00:00.000. Returns 1.
int SplitTimeOfDay(double value, int* hour, int* minute, int* second, int* millisecond);

// (hour x 3 600 000 + minute x 60 000 + second x 1000 + millisecond) / 86 400 000; returns 1.
int TimeToDayFraction(int hour, int minute, int second, int millisecond, double* fraction);

// A date and time of day split from a value, with a time that rounds up to 24:00 carried into
// the next day, so that the two always agree.
struct DateTimeFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int dayOfWeek = 0; // 0 Monday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
DateTimeFields SplitDateTime(double value);
