// Clicks on a graph's parts in the running program: on a graph made from worksheet columns, the
// right button on the X axis's line brings up the axis's menu and on the frame's empty inside
// the graph's; a double-click on the axis line selects the axis with its line part and asks
// for the axis line's page, and one inside the frame opens the graph's dialog.
#include "graph_wizard_scenario.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

using namespace graph_wizard_testing;

class PageHitPartsRoad : public GraphWizardScenario {
protected:
    // A graph of a rising line made from two typed columns, its page shown and drawn.
    void MakeGraph() {
        StartWithColumns({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}});
        ScatterOfFirstTwoColumns();
        OPageClientItem* page = FirstPage(notebook_);
        ASSERT_NE(page, nullptr);
        auto* view = dynamic_cast<OPageClientItemView*>(page->GetView());
        ASSERT_NE(view, nullptr);
        pageWindow_ = view->GetPageWindow();
        view->GetParentFrame()->ActivateFrame();
        ::InvalidateRect(pageWindow_, nullptr, FALSE);
        ::UpdateWindow(pageWindow_);
        testing::pump();
        graph_ = static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow_, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
        ASSERT_NE(graph_, 0u);
        xAxis_ = static_cast<pagewin::Handle>(get_(graph_, pagewin::kGraphAxis, 0));
        ASSERT_NE(xAxis_, 0u);
        pagewin::Rectangle rectangle{};
        get_(graph_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&rectangle));
        frame_ = pagewin::PageWindow::From(pageWindow_)->Mapping().ToDevice(rectangle);
    }
    static LPARAM Point(QPointF at) {
        return MAKELPARAM(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
    }
    pagewin::Handle Selected() const {
        return static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow_, pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0));
    }
    // The ids of the menu the right button brought up at the point; none when it showed none.
    std::vector<UINT> RightClick(QPointF at) {
        const std::size_t asked = ui.questions().size();
        ui.expectMenuChoice(0);
        ::SendMessage(pageWindow_, WM_RBUTTONDOWN, MK_RBUTTON, Point(at));
        ::SendMessage(pageWindow_, WM_RBUTTONUP, 0, Point(at));
        testing::pump();
        std::vector<UINT> ids;
        if (ui.questions().size() == asked) {
            ui.reset();
            return ids;
        }
        for (const ui::MenuItem& item : std::get<ui::MenuRequest>(ui.questions().back().request).items)
            ids.push_back(item.id);
        return ids;
    }
    void DoubleClick(QPointF at) {
        ::SendMessage(pageWindow_, WM_LBUTTONDOWN, MK_LBUTTON, Point(at));
        ::SendMessage(pageWindow_, WM_LBUTTONUP, 0, Point(at));
        ::SendMessage(pageWindow_, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(at));
        ::SendMessage(pageWindow_, WM_LBUTTONUP, 0, Point(at));
        testing::pump();
    }
    // On the X axis's line midway along, and inside the frame's empty top-left corner.
    QPointF OnAxisLine() const { return {frame_.center().x() + 1, frame_.bottom()}; }
    QPointF InsideFrame() const { return frame_.topLeft() + QPointF(12, 12); }

    pagewin::GetAttributeFn* get_ = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    HWND pageWindow_ = nullptr;
    pagewin::Handle graph_ = 0;
    pagewin::Handle xAxis_ = 0;
    QRectF frame_;
};

} // namespace

TEST_F(PageHitPartsRoad, TheRightButtonOnTheAxisShowsTheAxisMenu) {
    MakeGraph();
    const std::vector<UINT> axisMenu{ID_CONTEXT_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES, 0, ID_CONTEXT_HIDE};
    EXPECT_EQ(RightClick(OnAxisLine()), axisMenu);
    EXPECT_EQ(Selected(), xAxis_);
    const std::vector<UINT> graphMenu = RightClick(InsideFrame());
    ASSERT_FALSE(graphMenu.empty());
    EXPECT_EQ(graphMenu.front(), ID_CONTEXT_OBJECT_PROPERTIES);
    EXPECT_EQ(Selected(), graph_);
}

TEST_F(PageHitPartsRoad, ADoubleClickOnTheAxisLineSelectsItsLinePartAndOneInsideOpensTheGraph) {
    MakeGraph();
    ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(xAxis_, pagewin::kAxisPart,
                                                               static_cast<LPARAM>(pagewin::AxisPart::Minor)),
              pagewin::kResultOk);
    // The axis's page of the property sheet opens on the axis hit: its title edit is made.
    ui.expectDialog(grafprop::kSheetGraphPage, [](HWND sheet) {
        HWND title = nullptr;
        for (HWND page = ::GetWindow(sheet, GW_CHILD); page && !title; page = ::GetWindow(page, GW_HWNDNEXT))
            title = ::GetDlgItem(page, grafprop::kSheetAxisTitle);
        EXPECT_NE(title, nullptr);
        ::SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    DoubleClick(OnAxisLine());
    EXPECT_EQ(ui.pending(), 0u) << "the axis's page opened";
    EXPECT_EQ(Selected(), xAxis_);
    EXPECT_EQ(get_(xAxis_, pagewin::kAxisPart, 0), static_cast<LPARAM>(pagewin::AxisPart::Line))
        << "the axis line's element was chosen for its page";

    ui.expectDialog(grafprop::kSheetGraphPage,
                    [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    DoubleClick(InsideFrame());
    EXPECT_EQ(Selected(), graph_);
    EXPECT_EQ(ui.pending(), 0u) << "the graph's dialog opened";
}
