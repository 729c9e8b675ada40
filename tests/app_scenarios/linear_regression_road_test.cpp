// Statistics/Linear Regression in the running program: disabled while the worksheet feeds no
// graph; over a scatter made from worksheet columns it opens the regression lines dialog of
// the graph's plot, the line it turns on is the page's undo step "Linear Regression".
#include "graph_wizard_scenario.h"

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/cvd_notebook_doc.h"

#include <gtest/gtest.h>

namespace {

using namespace graph_wizard_testing;

class LinearRegressionRoad : public GraphWizardScenario {};

} // namespace

TEST_F(LinearRegressionRoad, TheCommandTurnsOnTheRegressionLineOfTheGraphThatTheWorksheetFeeds) {
    StartWithColumns({{"1", "2", "3", "4"}, {"2.1", "3.9", "6.2", "7.8"}});
    EXPECT_FALSE(testing::commandState(main_, kLinearRegressionCommand).enabled) << "no graph yet";

    ScatterOfFirstTwoColumns();
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    auto* view = dynamic_cast<OPageClientItemView*>(page->GetView());
    ASSERT_NE(view, nullptr);
    const HWND pageWindow = view->GetPageWindow();
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto graph =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kGetPageAttribute,
                                                   pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    ASSERT_NE(plot, 0u);
    auto regressionShown = [&] {
        const LPARAM choice = get(plot, pagewin::kPlotLineSet, 0);
        auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        set(plot, pagewin::kPlotLineSet, static_cast<LPARAM>(pagewin::LineSetKind::Regression));
        const auto flags = static_cast<DWORD>(get(plot, pagewin::kLineSetFlags, 0));
        set(plot, pagewin::kPlotLineSet, choice);
        return (flags & pagewin::kLineSetShown) != 0;
    };
    ASSERT_FALSE(regressionShown());

    ASSERT_TRUE(testing::commandState(main_, kLinearRegressionCommand).enabled);
    ui.expectDialog(grafprop::kRegressionDialog, [](HWND dialog) {
        ::SendMessage(::GetDlgItem(dialog, grafprop::kRegressionShowCheck), BM_SETCHECK, BST_CHECKED, 0);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(main_, kLinearRegressionCommand));
    testing::pump();
    EXPECT_TRUE(regressionShown());
    EXPECT_EQ(testing::commandState(main_, ID_EDIT_UNDO).text, "Linear Regression\tCtrl+Z");
}
