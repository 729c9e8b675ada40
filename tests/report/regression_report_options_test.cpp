// The regression report's options in the profile: the defaults where nothing is kept, what the
// Report Options dialog kept read back, and a level outside 0 to 1 (or no number) ignored.
#include "report/regression_report_options.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

namespace {

// The section is emptied before and after each test, so defaults are read from a profile with
// nothing in it and kept values do not reach another test.
class RegressionReportOptionsTest : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // A null entry name removes the whole section, not a single value.
        app_.WriteProfileString("Regression Report", nullptr, nullptr);
    }
    void TearDown() override {
        // Done before the session is torn down, while its profile can still be written.
        app_.WriteProfileString("Regression Report", nullptr, nullptr);
        Session::TearDown();
    }
    CWinApp app_;
};

TEST_F(RegressionReportOptionsTest, KeptOptionsComeBackAndBadLevelsAreIgnored) {
    const ORegressionReportOptions defaults = LoadRegressionReportOptions();
    EXPECT_TRUE(defaults.normality);
    EXPECT_TRUE(defaults.constantVariance);
    EXPECT_FALSE(defaults.durbinWatson);
    EXPECT_FALSE(defaults.press);
    EXPECT_DOUBLE_EQ(defaults.passLevel, 0.05);

    ORegressionReportOptions chosen;
    // Some fields are changed and constantVariance and power are left at their defaults, so
    // mixed-up entries would show when read back.
    chosen.normality = false;
    chosen.durbinWatson = chosen.press = chosen.intervals = true;
    chosen.powerAlpha = 0.01;
    chosen.passLevel = 0.1;
    SaveRegressionReportOptions(chosen);
    // Levels are kept as decimal text, which is why reading has to cope with words and stray
    // characters.
    EXPECT_STREQ(app_.GetProfileString("Regression Report", "PowerAlpha", "").GetString(), "0.01");
    const ORegressionReportOptions read = LoadRegressionReportOptions();
    EXPECT_FALSE(read.normality);
    EXPECT_TRUE(read.constantVariance);
    EXPECT_TRUE(read.durbinWatson);
    EXPECT_TRUE(read.press);
    EXPECT_FALSE(read.power);
    EXPECT_TRUE(read.intervals);
    EXPECT_DOUBLE_EQ(read.powerAlpha, 0.01);
    EXPECT_DOUBLE_EQ(read.passLevel, 0.1);

    for (const char* bad : {"1.5", "0", "-0.05", "five", "0.05x"}) {
        app_.WriteProfileString("Regression Report", "PassLevel", bad);
        // The fallback is the default of 0.05, not the 0.1 saved earlier. Zero itself is refused,
        // as are 1.5 and the negative number.
        EXPECT_DOUBLE_EQ(LoadRegressionReportOptions().passLevel, 0.05) << bad;
    }
}

} // namespace
