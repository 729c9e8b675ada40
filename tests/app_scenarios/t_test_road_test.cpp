// The t-tests' road in the running program: two columns typed into a new notebook's worksheet,
// Statistics/Paired t-test (or t-test), the columns picked by clicking their headers, Finish,
// and the result with its t and P shown over the worksheet.
#include "graph_wizard_scenario.h"

#include "engines/ttester/ttester_api.h"
#include "graph/t_test_picker.h"
#include "worksheet/analysis_ids.h"

#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A t-test engine of the test's: what it was asked, and its answers to starting and ending.
struct EngineCall {
    HWND sheet;
    HWND owner;
    int independent;
    int first;
    int second;
    DWORD help;
};
std::vector<EngineCall> engineCalls;
BOOL startAnswer = TRUE;
BOOL endAnswer = TRUE;

BOOL RecordingStart(HINSTANCE) {
    return startAnswer;
}
BOOL RecordingEnd(HINSTANCE) {
    return endAnswer;
}
BOOL RecordingRun(HINSTANCE, HWND sheet, HWND owner, int independent, int first, int second, DWORD help) {
    engineCalls.push_back({sheet, owner, independent, first, second, help});
    return TRUE;
}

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
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_STATISTICS_PAIRED_TTEST));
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
    StartWithColumns({{"1", "2", "3"}, {"a", "b", "c"}});
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_STATISTICS_TTEST));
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

TEST_F(TTestRoad, TheEngineIsStartedAskedAndEndedAndItsFailuresAreTold) {
    Start();
    TypeTreatments();
    win::ModuleRegistration engine({ttester::kModuleName,
                                    "",
                                    {engines::Export<ttester::Ordinal::Initialise>(&RecordingStart),
                                     engines::Export<ttester::Ordinal::Terminate>(&RecordingEnd),
                                     engines::Export<ttester::Ordinal::RunTest>(&RecordingRun)}});
    struct Case {
        UINT command;
        BOOL starts;
        BOOL ends;
        const char* box; // the failure told, or null
        int independent; // the kind of test asked for; -1: the engine is not asked
    } const cases[] = {
        {ID_STATISTICS_TTEST, TRUE, TRUE, nullptr, ttester::kIndependentTest},
        {ID_STATISTICS_PAIRED_TTEST, TRUE, TRUE, nullptr, ttester::kPairedTest},
        {ID_STATISTICS_PAIRED_TTEST, FALSE, TRUE, "Cant init ttest", -1},
        {ID_STATISTICS_TTEST, TRUE, FALSE, "Cant shutdown ttest", ttester::kIndependentTest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.starts << c.ends);
        engineCalls.clear();
        startAnswer = c.starts;
        endAnswer = c.ends;
        // One cell selected, which the wizard does not take as a pick when it opens.
        ChooseCell(3, 7);
        ASSERT_TRUE(testing::runCommand(main_, c.command));
        testing::pump();
        ASSERT_NE(Wizard(), nullptr);
        ClickHeader(1);
        ClickHeader(0);
        if (c.box)
            ui.expectMessageBox(c.box, IDOK);
        Press(IDOK);
        ExpectNothingLeft();
        if (c.box) {
            EXPECT_EQ(ui.questions().back().caption, "Cant init ttest");
        }
        if (c.independent < 0) {
            EXPECT_TRUE(engineCalls.empty());
            continue;
        }
        ASSERT_EQ(engineCalls.size(), 1u);
        const EngineCall& call = engineCalls.front();
        EXPECT_EQ(call.sheet, grid_);
        EXPECT_EQ(call.owner, grid_);
        EXPECT_EQ(call.independent, c.independent);
        // Picked in the order clicked: the second column first.
        EXPECT_EQ(call.first, 1);
        EXPECT_EQ(call.second, 0);
        EXPECT_EQ(call.help, 1427u);
    }
}

} // namespace
