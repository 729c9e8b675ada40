#pragma once
// Dates of the proleptic Gregorian calendar and the Julian day numbers the worksheet counts
// dates in (1 January 1900 is day 2 415 021).

struct CivilDate {
    long long year;
    int month; // 1-12
    int day;   // 1-31
};

// The Julian day number of the date.
long long DayNumberOf(long long year, int month, int day);
// The date of a Julian day number.
CivilDate CivilOf(long long dayNumber);
// Whether the month and day name a day of that year (29 February only in leap years).
bool IsValidCivilDate(long long year, int month, int day);
