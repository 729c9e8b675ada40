// Statistics/Linear Regression in the running program: disabled while the worksheet feeds no
// graph; over a scatter made from worksheet columns it opens the regression lines dialog of
// the graph's plot, the line it turns on is drawn and is the page's undo step "Linear
// Regression": Undo gives the picture back as it was, Redo the line again.
#include "graph_wizard_scenario.h"

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/cvd_notebook_doc.h"

#include <QImage>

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
    const QImage before = Picture(page);

    ASSERT_TRUE(testing::commandState(main_, kLinearRegressionCommand).enabled);
    ui.expectDialog(grafprop::kRegressionDialog, [](HWND dialog) {
        ::SendMessage(::GetDlgItem(dialog, grafprop::kRegressionShowCheck), BM_SETCHECK, BST_CHECKED, 0);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(main_, kLinearRegressionCommand));
    testing::pump();
    EXPECT_TRUE(regressionShown());
    const QImage after = Picture(page);
    EXPECT_NE(after, before) << "the line is drawn";
    view->GetParentFrame()->ActivateFrame();
    testing::pump();
    EXPECT_EQ(testing::commandState(main_, ID_EDIT_UNDO).text, "Linear Regression\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
    testing::pump();
    EXPECT_EQ(Picture(page), before);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_REDO));
    testing::pump();
    EXPECT_EQ(Picture(page), after);

    // Each of the dialog's other choices redraws the line or draws its bands about it, and its
    // one step gives the straight line back.
    struct Choice {
        const char* name;
        int control;
        const char* order; // typed into the order, else the box checked
    };
    for (const Choice& choice : {Choice{"a parabola", grafprop::kRegressionOrderEdit, "2"},
                                 Choice{"confidence bands", grafprop::kConfidenceCheck, nullptr},
                                 Choice{"prediction bands", grafprop::kPredictionCheck, nullptr}}) {
        SCOPED_TRACE(choice.name);
        ui.expectDialog(grafprop::kRegressionDialog, [&choice](HWND dialog) {
            const HWND control = ::GetDlgItem(dialog, choice.control);
            if (choice.order)
                ::SetWindowText(control, choice.order);
            else
                ::SendMessage(control, BM_SETCHECK, BST_CHECKED, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(testing::runCommand(main_, kLinearRegressionCommand));
        testing::pump();
        EXPECT_NE(Picture(page), after);
        view->GetParentFrame()->ActivateFrame();
        testing::pump();
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
        testing::pump();
        EXPECT_EQ(Picture(page), after);
    }
}
