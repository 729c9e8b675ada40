// Date axis units through ordinals 170-173 as the program asks for them: the range widened to
// whole steps, the major and minor steps, and the unit codes of the label formats.

#include "engines/pagewin/pagewin_api.h"

#include <gtest/gtest.h>

#include <cmath>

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
        {40000, 43650, 1, 1},                   // ten years: five years, years
        {40000, 40400, 3, 4},                   // a year and a month: quarters, months
        {40000, 40030, 6, 7},                   // a month: weeks, days in twos
        {40000, 40005, 12, 13},                 // five days: days, hours
        {40000, 40000 + 5 * hour, 13, 14},      // five hours
        {40000, 40000 + 3 * hour / 60, 15, 15}, // three minutes: half minutes, quarter minutes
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
