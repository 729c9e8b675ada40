// Date axis units through ordinals 170-173 as the program asks for them: the range widened to
// whole steps, the major and minor steps, and the unit codes of the label formats (the unit
// each major tick names, and the larger unit of the labels' second row); and the calendar
// days the ticks of each step fall on.

#include "engines/pagewin/model/date_units.h"
#include "engines/pagewin/pagewin_api.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using pagewin::Ordinal;

TEST(DateUnits, TheProgramsSequenceGivesUnitsForTheSpan) {
    auto range = pagewin::Entry<Ordinal::DateRange>();
    auto steps = pagewin::Entry<Ordinal::DateSteps>();
    auto majorUnit = pagewin::Entry<Ordinal::DateMajorUnit>();
    auto minorUnit = pagewin::Entry<Ordinal::DateMinorUnit>();
    ASSERT_TRUE(range && steps && majorUnit && minorUnit);
    struct Case {
        double smallest, largest;
        int major, minor;
    };
    const double hour = 1.0 / 24;
    const Case cases[] = {
        {40000, 43650, 1, 0},                   // ten years: years, no second row
        {40000, 40400, 4, 1},                   // a year and a month: months, under them the year
        {40000, 40030, 12, 4},                  // a month: days of the month, the month
        {40000, 40005, 5, 4},                   // five days: named days, the month
        {40000, 40000 + 5 * hour, 13, 5},       // five hours: hours, the day
        {40000, 40000 + 3 * hour / 60, 15, 14}, // three minutes: seconds, the minute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.smallest << " .. " << c.largest);
        double low = 0, high = 0, major = 0, minor = 0, spare = 0;
        ASSERT_EQ(range(&low, &high, c.smallest, c.largest), 1);
        EXPECT_LE(low, c.smallest);
        EXPECT_GE(high, c.largest);
        ASSERT_EQ(steps(low, high, &major, &minor), 1);
        EXPECT_LT(minor, major);
        EXPECT_LE((high - low) / major, 8.0 + 1e-9);
        EXPECT_EQ(majorUnit(major, minor, &spare), c.major);
        EXPECT_EQ(minorUnit(major, minor, &spare), c.minor);
    }
    // Bad spans change nothing.
    double low = 7, high = 9, major = 1, minor = 2;
    EXPECT_EQ(range(&low, &high, std::nan(""), 5), 0);
    EXPECT_EQ(steps(5, 5, &major, &minor), 0);
    EXPECT_EQ(steps(5, INFINITY, &major, &minor), 0);
    EXPECT_EQ(range(nullptr, &high, 1, 2), 0);
    EXPECT_EQ(low, 7);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(majorUnit(0, 0, nullptr), 0);
}

// A tick's date and time as text.
std::string Moment(double day) {
    return QDateTime(QDate::fromJulianDay(static_cast<qint64>(std::floor(day))), QTime(0, 0))
        .addMSecs(std::llround((day - std::floor(day)) * 86400000.0))
        .toString("yyyy-MM-dd HH:mm")
        .toStdString();
}

TEST(DateUnits, CalendarTicksFallOnWholeMonthsYearsMondaysAndHours) {
    const double jan15 = static_cast<double>(QDate(2023, 1, 15).toJulianDay());
    const double month = 365.25 / 12;
    struct Case {
        double from, to, step;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {jan15, jan15 + 330, 3 * month, {"2023-04-01 00:00", "2023-07-01 00:00", "2023-10-01 00:00"}},
        {jan15, jan15 + 80, month, {"2023-02-01 00:00", "2023-03-01 00:00", "2023-04-01 00:00"}},
        {jan15, jan15 + 3 * 365, 365.25, {"2024-01-01 00:00", "2025-01-01 00:00", "2026-01-01 00:00"}},
        // 15 January 2023 is a Sunday: weeks start on the Mondays after it.
        {jan15, jan15 + 15, 7, {"2023-01-16 00:00", "2023-01-23 00:00", "2023-01-30 00:00"}},
        {jan15 + 0.3, jan15 + 0.6, 1.0 / 8, {"2023-01-15 09:00", "2023-01-15 12:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        std::vector<std::string> ticks;
        for (const double tick : pagewin::CalendarTicks(c.from, c.to, c.step))
            ticks.push_back(Moment(tick));
        EXPECT_EQ(ticks, c.ticks);
    }
    EXPECT_TRUE(pagewin::CalendarTicks(5, 4, 1).empty());
    EXPECT_TRUE(pagewin::CalendarTicks(5, std::nan(""), 1).empty());
}
