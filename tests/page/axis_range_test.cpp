// The axis range chosen from a data range: the step tables, the step count, the rounding to
// whole steps and the whole computation, each from a table of cases.
#include "page/axis_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Tables of cases run through four free functions that choose an axis range and its step.
// NiceStepIndex and CountAxisSteps return their result, while RoundRangeToStep and ComputeAxisStep
// change the variables passed to them, so each case is copied into locals first. Computed ends are
// compared within this tolerance, because decimal steps such as 0.2 have no exact binary form.
constexpr double kTolerance = 1e-12;

TEST(AxisRange, NiceStepIndexGroupsTheLeadingDigit) {
    // Digits 3 to 5 share one index and 6 to 9 another; 1 and 2 have their own.
    const int expected[] = {1, 2, 3, 3, 3, 4, 4, 4, 4};
    for (int m = 1; m <= 9; ++m)
        EXPECT_EQ(NiceStepIndex(m), expected[m - 1]) << "m = " << m;
}

struct CountCase {
    double minimum, maximum, step;
    int count;
};

// The quotient is cut towards 0, so 9.99 by 1 counts 9, yet one a hair below a whole number counts
// as that number. Reversed ends give a negative count. The quotient of 1e300 and 1e-300 exceeds a
// double and is held at INT_MAX.
TEST(AxisRange, CountAxisStepsTruncatesAndKeepsExactMultiples) {
    const CountCase cases[] = {
        {0, 10, 1, 10},    {0, 0.3, 0.1, 3}, // 0.3 / 0.1 falls just short of 3 in binary
        {-20, 120, 20, 7}, {3.5, 6.5, 1, 3}, {0, 9.99, 1, 9}, {5, 0, 1, -5}, {0, 1e300, 1e-300, INT_MAX},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(CountAxisSteps(c.minimum, c.maximum, c.step), c.count)
            << c.minimum << " .. " << c.maximum << " by " << c.step;
}

struct RoundCase {
    double minimum, maximum, step;
    double roundedMinimum, roundedMaximum;
};

// An end between two steps moves outwards to the next one: -5 to 105 by 10 becomes -10 to 110. An
// end at 0 stays there.
TEST(AxisRange, RoundRangeToStepMovesTheEndsOutwardsOntoSteps) {
    const RoundCase cases[] = {
        {-5, 105, 10, -10, 110},  {5, 25, 10, 0, 30},
        {-10, 100, 10, -20, 110}, // whole ends on the far side of 0 gain a full step
        {-25, -5, 10, -30, 0},    {0, 0.5, 0.2, 0, 0.6},
    };
    for (const RoundCase& c : cases) {
        double minimum = c.minimum, maximum = c.maximum, step = c.step;
        RoundRangeToStep(minimum, maximum, step);
        EXPECT_NEAR(minimum, c.roundedMinimum, kTolerance) << c.minimum << " .. " << c.maximum;
        EXPECT_NEAR(maximum, c.roundedMaximum, kTolerance) << c.minimum << " .. " << c.maximum;
        // The step is an input only, so it is compared exactly.
        EXPECT_EQ(step, c.step);
    }
}

struct StepCase {
    const char* what;
    double minimum, maximum;
    double chosenMinimum, chosenMaximum, step;
};

// An end at 0 stops a tenth of a step before the next step: 0 to 100 by 20 starts at -18 instead
// of -20. Swapping the ends of that range gives the same result.
TEST(AxisRange, ComputeAxisStepChoosesRangeAndStep) {
    const StepCase cases[] = {
        {"equal ends grow by half a unit a side", 5, 5, 3, 7, 1},
        {"0 to 100 takes the coarser step and stays near 0", 0, 100, -18, 120, 20},
        {"negative data ending at 0 stop a tenth of a step short", -100, 0, -120, 18, 20},
        {"nine steps are accepted", 0, 700, -90, 800, 100},
        {"a small range in units", 1, 6, 0, 7, 1},
        {"a range below one", 0.2, 0.6, 0.1, 0.7, 0.1},
        {"all negative data far from 0", -100, -10, -120, 0, 20},
        {"equal positive ends start at 0", 0.5, 0.5, 0, 3, 1},
        {"equal negative ends end a tenth of a step below 0", -0.5, -0.5, -3, -0.1, 1},
        {"reversed ends", 100, 0, -18, 120, 20},
    };
    for (const StepCase& c : cases) {
        double minimum = c.minimum, maximum = c.maximum, step = 0;
        EXPECT_TRUE(ComputeAxisStep(minimum, maximum, step)) << c.what;
        EXPECT_NEAR(minimum, c.chosenMinimum, kTolerance) << c.what;
        EXPECT_NEAR(maximum, c.chosenMaximum, kTolerance) << c.what;
        EXPECT_NEAR(step, c.step, kTolerance) << c.what;
    }
}

// A refused range returns false and leaves all three variables untouched; the step of 7 is there
// to show it. The span from -1e308 to 1e308 overflows to infinity. Near 1e17 neighbouring doubles
// lie 16 apart, so adding half a unit changes nothing.
TEST(AxisRange, ComputeAxisStepLeavesUnusableRangesAsTheyWere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double minimum, maximum;
    } cases[] = {
        {"not a number", nan, 1},
        {"infinite end", 0, inf},
        {"span beyond the doubles", -1e308, 1e308},
        {"ends too large to widen", 1e17, 1e17},
    };
    for (const auto& c : cases) {
        double minimum = c.minimum, maximum = c.maximum, step = 7;
        EXPECT_FALSE(ComputeAxisStep(minimum, maximum, step)) << c.what;
        // NaN is unequal even to itself, so an unchanged NaN needs its own test.
        EXPECT_TRUE(minimum == c.minimum || (std::isnan(minimum) && std::isnan(c.minimum))) << c.what;
        EXPECT_EQ(maximum, c.maximum) << c.what;
        EXPECT_EQ(step, 7) << c.what;
    }
}

} // namespace
