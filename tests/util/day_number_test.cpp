/*
 * Checks the arithmetic that links calendar dates, day numbers and times of day. Day 0 is 1
 * January -4713; dates up to 2 September 1752 follow the Julian calendar and those from 14
 * September the Gregorian one. The time of day is the fraction of the value, split and joined in
 * whole milliseconds, and one function splits date and time together so that rounding can move the
 * date.
 */
#include "util/day_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A date and its day number, checked in both directions. Years before 1 are negative and there is
// no year 0: 12/31/-1 is 1721423 and 1/1/1 is the next day, 1721424.
struct DateCase {
    int month, day, year;
    long dayNumber;
};

// Day numbers worked out independently of the code under test (the usual integer formulas for
// the Julian and Gregorian calendars).
const DateCase kDates[] = {
    {9, 14, 1752, 2361222}, // first Gregorian day
    {9, 2, 1752, 2361221},  // last Julian day before it
    {1, 1, 2000, 2451545},  {1, 1, -4713, 0},      {1, 1, 1, 1721424},     {12, 31, -1, 1721423},
    {10, 4, 1582, 2299160}, {1, 1, 1970, 2440588}, {2, 29, 2000, 2451604}, {3, 1, 2100, 2488129},
    {2, 29, 1700, 2342042}, {3, 1, 1700, 2342043}, {3, 15, -45, 1705061},  {12, 31, 1000, 2086673},
    {1, 1, 1900, 2415021},  {1, 1, 1904, 2416481}, {4, 1, 1996, 2450175},  {12, 31, 9999, 5373484},
    {1, 1, 1752, 2360976},  {2, 29, -1, 1721117},  {2, 29, -5, 1719656},
};

TEST(DayNumber, DatesOnBothSidesOfTheCalendarChange) {
    for (const DateCase& c : kDates) {
        double n = -1;
        EXPECT_EQ(DateToDayNumber(c.month, c.day, c.year, &n), 1);
        EXPECT_EQ(n, static_cast<double>(c.dayNumber)) << c.month << "/" << c.day << "/" << c.year;

        int month = 0, day = 0, year = 0;
        // The added 0.75 is six in the evening; a time of day must not shift the date.
        EXPECT_EQ(DayNumberToDate(static_cast<double>(c.dayNumber) + 0.75, &month, &day, &year), 1);
        EXPECT_EQ(month, c.month) << c.dayNumber;
        EXPECT_EQ(day, c.day) << c.dayNumber;
        EXPECT_EQ(year, c.year) << c.dayNumber;
    }
}

// The calendar jumped from 2 to 14 September 1752. Dates in the gap still convert, by the Julian
// rule, so 3 September shares 2361222 with 14 September and does not convert back to itself.
TEST(DayNumber, SkippedSeptemberDaysReadAsJulian) {
    double third = 0, thirteenth = 0;
    DateToDayNumber(9, 3, 1752, &third);
    DateToDayNumber(9, 13, 1752, &thirteenth);
    EXPECT_EQ(third, 2361222.0);
    EXPECT_EQ(thirteenth, 2361232.0);
    EXPECT_EQ(JulianDayNumber(9, 13, 1752), 2361232);
    EXPECT_EQ(GregorianDayNumber(9, 14, 1752), 2361222);
}

TEST(DayNumber, EveryDayConvertsBackAndForth) {
    // Consecutive day numbers are consecutive dates, across the change and over centuries.
    int previousYear = -4713;
    // Samples every 997 days, but goes day by day around the calendar change, where an error of
    // one day would hide between samples.
    for (long n = 0; n < 3000000; n += (n > 2360000 && n < 2362500) ? 1 : 997) {
        int month = 0, day = 0, year = 0;
        DayNumberToDate(static_cast<double>(n), &month, &day, &year);
        double back = 0;
        DateToDayNumber(month, day, year, &back);
        ASSERT_EQ(back, static_cast<double>(n)) << month << "/" << day << "/" << year;
        ASSERT_NE(year, 0);
        // Growing day numbers may never lead to an earlier year.
        ASSERT_GE(year, previousYear);
        previousYear = year;
    }
}

// Converting a double that is out of range to an integer is undefined in C++, so the limits must
// apply first. Low values end at 1 January -4713, high ones at 1 January 1000000.
TEST(DayNumber, OutOfRangeValuesAreClamped) {
    int month = 0, day = 0, year = 0;
    DayNumberToDate(-12.5, &month, &day, &year);
    EXPECT_EQ(year, -4713);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
    // NaN makes every ordering comparison false, so a plain test for below zero would let it
    // through.
    DayNumberToDate(std::numeric_limits<double>::quiet_NaN(), &month, &day, &year);
    EXPECT_EQ(year, -4713);
    DayNumberToDate(1e300, &month, &day, &year);
    EXPECT_EQ(year, 1000000);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
}

TEST(DayNumber, LeapYearsAndWeekdays) {
    EXPECT_TRUE(IsLeapYearJulian(1700));
    // Here -4 counts as a leap year, while the date table, having no year 0, puts 29 February in
    // -1 and -5.
    EXPECT_TRUE(IsLeapYearJulian(-4));
    EXPECT_FALSE(IsLeapYearJulian(1999));
    // Weekdays run from 0 for Monday to 6 for Sunday, which matches the day number's remainder by
    // 7: 2451545 leaves 5.
    EXPECT_EQ(DayOfWeek(2451545.0), 5); // 1 January 2000, a Saturday
    EXPECT_EQ(DayOfWeek(2451545.5), 5);
    EXPECT_EQ(DayOfWeek(2451546.0), 6); // Sunday
    EXPECT_EQ(DayOfWeek(2451547.0), 0); // Monday
    EXPECT_EQ(DayOfWeek(2361222.0), 3); // 14 September 1752, a Thursday
}

TEST(TimeOfDay, SplitAndJoin) {
    int h = -1, m = -1, s = -1, ms = -1;
    SplitTimeOfDay(2451545.5, &h, &m, &s, &ms);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ms, 0);

    SplitTimeOfDay(2450175.654321, &h, &m, &s, &ms);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(m, 42);
    EXPECT_EQ(s, 13);
    EXPECT_EQ(ms, 334);

    SplitTimeOfDay(-0.25, &h, &m, &s, &ms); // the absolute value's fraction
    EXPECT_EQ(h, 6);

    // 23:59:59.9996 rounds to a whole day: the time alone shows midnight.
    SplitTimeOfDay(10.0 + 86399999.6 / 86400000.0, &h, &m, &s, &ms);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ms, 0);

    double fraction = 0;
    EXPECT_EQ(TimeToDayFraction(12, 0, 0, 0, &fraction), 1);
    EXPECT_EQ(fraction, 0.5);
    TimeToDayFraction(15, 42, 13, 334, &fraction);
    SplitTimeOfDay(fraction, &h, &m, &s, &ms);
    // The fraction has no exact binary form, so the split has to round: cutting off could lose a
    // millisecond.
    EXPECT_EQ(h * 3600000 + m * 60000 + s * 1000 + ms, 56533334);
}

TEST(TimeOfDay, DateAndTimeTogetherCarryMidnight) {
    // Unlike the time-only split, the rounded-up midnight moves the date to 2 January, and the
    // weekday with it.
    const DateTimeFields f = SplitDateTime(2451545.0 + 86399999.6 / 86400000.0);
    EXPECT_EQ(f.year, 2000);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 2);
    EXPECT_EQ(f.dayOfWeek, 6);
    EXPECT_EQ(f.hour, 0);
    EXPECT_EQ(f.millisecond, 0);

    // Two milliseconds before midnight nothing rounds up, so the date stays.
    const DateTimeFields g = SplitDateTime(2451545.0 + 86399998.0 / 86400000.0);
    EXPECT_EQ(g.day, 1);
    EXPECT_EQ(g.hour, 23);
    EXPECT_EQ(g.millisecond, 998);
}

} // namespace
