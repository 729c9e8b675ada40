/*
 * Fixes the wall clock at a local time with an offset from UTC and checks that the broken-down,
 * FILETIME and time_t readings all name the same moment. The fixed time lives outside the fixture,
 * so TearDown clears it and no later test starts with a stopped clock.
 */
#include "platform/win/wallclock.h"

#include <gtest/gtest.h>

namespace {

class WallClock : public ::testing::Test {
protected:
    void TearDown() override { win::ClearFixedWallClock(); }
};

TEST_F(WallClock, FixedClockInAZoneEastOfUtc) {
    SYSTEMTIME local;
    local.wYear = 2000;
    local.wMonth = 1;
    local.wDay = 1;
    local.wHour = 0;
    local.wMinute = 34;
    local.wSecond = 56;
    local.wMilliseconds = 789;
    // The offset is in minutes east of UTC: local 00:34 less 60 minutes is 23:34 the day before.
    win::SetFixedWallClock(local, 60);

    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2000);
    EXPECT_EQ(t.wMonth, 1);
    EXPECT_EQ(t.wDay, 1);
    // The weekday was not set above; it is worked out from the date.
    EXPECT_EQ(t.wDayOfWeek, 6); // Saturday
    EXPECT_EQ(t.wHour, 0);
    EXPECT_EQ(t.wMinute, 34);
    EXPECT_EQ(t.wMilliseconds, 789);

    GetSystemTime(&t); // an hour earlier: the last day of 1999
    EXPECT_EQ(t.wYear, 1999);
    EXPECT_EQ(t.wMonth, 12);
    EXPECT_EQ(t.wDay, 31);
    EXPECT_EQ(t.wDayOfWeek, 5);
    EXPECT_EQ(t.wHour, 23);
    EXPECT_EQ(t.wSecond, 56);

    // 1 January 2000 00:00 UTC is 125911584000000000 in 100-ns steps since 1601.
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const std::uint64_t ticks = (std::uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Midnight less one hour, plus 34:56 (2096 s), plus 789 ms, which is 7890000 steps.
    EXPECT_EQ(ticks,
              125911584000000000ull - 3600ull * 10000000ull + (34ull * 60 + 56) * 10000000ull + 7890000ull);

    EXPECT_EQ(win::WallClockTime(), 946683296); // 1999-12-31 23:34:56 UTC
    const std::tm tm = win::WallClockLocalTime(win::WallClockTime());
    // std::tm counts years from 1900 and months and days of the year from 0.
    EXPECT_EQ(tm.tm_year, 100);
    EXPECT_EQ(tm.tm_mon, 0);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(tm.tm_wday, 6);
    EXPECT_EQ(tm.tm_yday, 0);
}

TEST_F(WallClock, TheRealClockRunsAfterClearing) {
    SYSTEMTIME fixed;
    fixed.wYear = 1990;
    fixed.wMonth = 5;
    fixed.wDay = 17;
    win::SetFixedWallClock(fixed);
    EXPECT_EQ(win::WallClockNow().wYear, 1990);
    EXPECT_EQ(win::WallClockNow().wDayOfWeek, 4); // a Thursday
    win::ClearFixedWallClock();
    EXPECT_GE(win::WallClockNow().wYear, 2024);
    EXPECT_GT(win::WallClockTime(), 1700000000);
}

} // namespace
