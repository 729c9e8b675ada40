// The Zizarudiva Vodiri's pages in the running program: each page's controls inside the widened
// window and clear of each other; the fit's page with what the fit found, More Iterations and
// the fit's constraints; the results page's three result columns chosen in its combo or by
// selecting worksheet columns, and written, only there, by Finish; the graph page's list of the
// graphs that draw from the worksheet, of which the chosen one takes the curve.
#include "regression_wizard_scenario.h"

#include "types/cell_value.h"

#include "platform/win/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

constexpr int kGroupBox = IDC_WIZARD_GROUP;

struct Placed {
    int id;
    RECT rect;
};

// The visible controls of the wizard, in its client coordinates.
std::vector<Placed> VisibleControls(HWND wizard) {
    std::vector<Placed> controls;
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(wizard, &corners[0]);
        ::ScreenToClient(wizard, &corners[1]);
        controls.push_back({::GetDlgCtrlID(child), {corners[0].x, corners[0].y, corners[1].x, corners[1].y}});
    }
    return controls;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class RegressionWizardPages : public RegressionWizardRoad {
protected:
    // Every visible control lies in the window, and none covers another; the group box holds
    // the controls it overlaps.
    static void ExpectTidyPage(const char* page) {
        HWND wizard = RegressionWizard()->GetSafeHwnd();
        RECT client;
        ::GetClientRect(wizard, &client);
        const std::vector<Placed> controls = VisibleControls(wizard);
        EXPECT_GE(controls.size(), 7u) << page << ": the five command buttons, the title and the page";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Placed& a = controls[i];
            EXPECT_TRUE(Inside(a.rect, client)) << page << ": control " << a.id << " leaves the window";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Placed& b = controls[j];
                if (!Overlap(a.rect, b.rect))
                    continue;
                if (a.id == kGroupBox || b.id == kGroupBox) {
                    EXPECT_TRUE(
                        Inside(a.id == kGroupBox ? b.rect : a.rect, a.id == kGroupBox ? a.rect : b.rect))
                        << page << ": control " << (a.id == kGroupBox ? b.id : a.id)
                        << " crosses the group box";
                    continue;
                }
                ADD_FAILURE() << page << ": controls " << a.id << " and " << b.id << " overlap";
            }
        }
        // The command buttons stand on one row, Finish last.
        RECT help;
        RECT finish;
        ::GetWindowRect(Item(IDC_WIZARD_HELP), &help);
        ::GetWindowRect(Item(IDOK), &finish);
        EXPECT_EQ(help.top, finish.top) << page;
        EXPECT_LT(help.right, finish.left) << page;
    }
};

} // namespace

// Each page of the road, from the library to the graphs, lays its controls out in the widened
// window without one covering another.
TEST_F(RegressionWizardPages, EveryPageKeepsItsControlsInTheWindowAndApart) {
    StartWithLine();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    RECT window;
    ::GetWindowRect(RegressionWizard()->GetSafeHwnd(), &window);
    RECT units = {0, 0, 290, 0};
    ::MapDialogRect(RegressionWizard()->GetSafeHwnd(), &units);
    EXPECT_GE(window.right - window.left, units.right * 317 / 266) << "widened from the step dialog";
    ExpectTidyPage("equation choice");
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kFitLibraryStep);
    ExpectTidyPage("library");
    Click(IDCANCEL);

    FitTheLine();
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    ExpectTidyPage("columns");
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    ExpectTidyPage("fit");
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ExpectTidyPage("results");
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    ExpectTidyPage("graph");
    Click(IDCANCEL);
    ExpectWorksheetUntouched();
}
