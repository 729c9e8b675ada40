// The t-tests' road in the running program: two columns typed into a new notebook's worksheet,
// Statistics/Paired t-test (or t-test), the columns picked by clicking their headers, Finish,
// and the result with its t and P shown over the worksheet.
#include "graph_wizard_scenario.h"

#include "engines/ttester/ttester_api.h"
#include "graph/t_test_picker.h"
#include "worksheet/analysis_ids.h"

#include <gtest/gtest.h>

namespace {

using namespace graph_wizard_testing;

class TTestRoad : public GraphWizardScenario {
protected:
    void TypeTreatments() {
        // The differences 1, 1, 2, 1, 2: mean 1.4, standard deviation 0.547723, so
        // t = 1.4 / (0.547723 / sqrt(5)) = 5.71548 with 4 degrees of freedom, two-tailed P =
        // 0.004636 (the regularised incomplete beta I(4 / (4 + t^2); 2, 1/2)).
        TypeColumn(0, {"5", "7", "8", "6", "9"});
        TypeColumn(1, {"4", "6", "6", "5", "7"});
    }
};

TEST_F(TTestRoad, APairedTTestOfTwoTypedColumnsShowsItsTAndP) {
    Start();
    TypeTreatments();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_PAIRED_TTEST));
    testing::pump();
    ASSERT_NE(Wizard(), nullptr);
    auto* picker = dynamic_cast<OTTestPicker*>(GetActivePicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsPaired());
    char caption[64] = {};
    ::GetWindowText(Wizard()->GetSafeHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "t-test Column Picker");
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    ClickHeader(0);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    ClickHeader(1);
    EXPECT_EQ(Picks(), (std::vector<std::string>{"Treatment 1: Column 1", "Treatment 2: Column 2"}));
    ASSERT_TRUE(::IsWindowEnabled(Control(IDOK)));
    ui.expectMessageBox(
        testing::AllOf(testing::HasSubstr("Paired t-test"),
                       testing::HasSubstr("Differences: mean = 1.4, standard deviation = 0.547723"),
                       testing::HasSubstr("t = 5.71548, degrees of freedom = 4, P = 0.004636")),
        IDOK);
    Press(IDOK);
    ExpectNothingLeft();
    ASSERT_NE(ttester::LastResult(), nullptr);
    EXPECT_NEAR(ttester::LastResult()->p, 0.00463583941790441, 1e-10);
}

TEST_F(TTestRoad, TheIndependentTestOfAColumnAgainstTextIsRefusedAndEndsTheJob) {
    Start();
    TypeColumn(0, {"1", "2", "3"});
    TypeColumn(1, {"a", "b", "c"});
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_TTEST));
    testing::pump();
    ASSERT_NE(Wizard(), nullptr);
    // A second command while the wizard is open changes nothing.
    OColumnPicker* open = GetActivePicker();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_PAIRED_TTEST));
    testing::pump();
    EXPECT_EQ(GetActivePicker(), open);
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_EQ(Picks(), (std::vector<std::string>{"Group 1: Column 1", "Group 2: Column 2"}));
    ui.expectMessageBox("The t-test needs at least two numbers in each column.", IDOK);
    Press(IDOK);
    ExpectNothingLeft();
}

} // namespace
