// Every session test starts with the same locale and wall clock.
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

namespace {

class SessionSettings : public testing::Session {};

TEST_F(SessionSettings, LocaleAndClockAreFixed) {
    const win::LocaleSettings locale = win::CurrentLocale();
    EXPECT_EQ(locale.decimal, ".");
    EXPECT_EQ(locale.list, ",");
    EXPECT_EQ(locale.shortDate, "M/d/yyyy");
    EXPECT_EQ(win::MonthName(6, false), "June");
    EXPECT_EQ(win::DayName(6, true), "Sun");
    char decimal[4];
    ASSERT_GT(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal), 0);
    EXPECT_STREQ(decimal, ".");

    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 1997);
    EXPECT_EQ(now.wMonth, 6);
    EXPECT_EQ(now.wDay, 15);
    EXPECT_EQ(now.wDayOfWeek, 0) << "a Sunday";
    EXPECT_EQ(now.wHour, 10);
    EXPECT_EQ(now.wMinute, 30);
    EXPECT_EQ(win::WallClockNow().wMinute, 30) << "the clock stands still";

    // A test may change both; the next test starts from the session's values again.
    win::LocaleSettings german = locale;
    german.decimal = ",";
    win::SetLocaleOverride(german);
    win::SetFixedWallClock(SYSTEMTIME{2001, 1, 0, 2, 3, 4, 5, 0});
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2001);
}

} // namespace
