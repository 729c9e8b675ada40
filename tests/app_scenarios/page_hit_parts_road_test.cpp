// Clicks on a graph's parts in the running program: on a graph made from worksheet columns, the
// right button on the X axis's line brings up the axis's menu and on the frame's empty inside
// the graph's; a double-click on the axis line selects the axis with its line part and asks
// for the axis line's page, and one inside the frame opens the graph's dialog. Ticks repeated
// on the frame's far side and grid lines, set on the Axis page and found in the window's
// picture, are selected by a click, framed where they are, open the axis's page on a
// double-click, and hide with the right button's menu in one undo step. A click on the axis's
// title selects the title, whose menu hides it alone in one undo step.
#include "graph_wizard_scenario.h"

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "platform/win/host.h"

#include <QImage>
#include <QWidget>

#include "engines/grafprop/grafprop_api.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "engines/pagewin/window/page_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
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
        pageView_ = view;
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
    // The grey beside the page, where a click selects nothing.
    static constexpr QPointF kOffThePage{2, 2};

    // The page window as it shows now.
    QImage Shot() const {
        ::InvalidateRect(pageWindow_, nullptr, FALSE);
        ::UpdateWindow(pageWindow_);
        testing::pump();
        return win::WindowWidget(pageWindow_)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The pixels where two shots of the window differ.
    static std::vector<QPoint> Changed(const QImage& before, const QImage& after) {
        std::vector<QPoint> pixels;
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    pixels.emplace_back(x, y);
        return pixels;
    }
    // The part of the selected object the last click hit.
    int SelectedPart() const {
        std::array<std::int32_t, 4> record{-1, -1, -1, -1};
        get_(Selected(), pagewin::kHitPart, reinterpret_cast<LPARAM>(record.data()));
        return record[2];
    }
    void Click(QPointF at) {
        ::SendMessage(pageWindow_, WM_LBUTTONDOWN, MK_LBUTTON, Point(at));
        ::SendMessage(pageWindow_, WM_LBUTTONUP, 0, Point(at));
        testing::pump();
    }
    // The right button's menu at the point with the command chosen from it.
    void ChooseFromMenu(QPointF at, UINT command) {
        ui.expectMenuChoice(command);
        ::SendMessage(pageWindow_, WM_RBUTTONDOWN, MK_RBUTTON, Point(at));
        ::SendMessage(pageWindow_, WM_RBUTTONUP, 0, Point(at));
        testing::pump();
        ui.verifyAllUsed();
    }
    // The X axis's page opened by a double-click on its line, the boxes checked, and OK.
    void CheckOnAxisPage(const std::vector<int>& boxes) {
        ui.expectDialog(grafprop::kSheetGraphPage, [&boxes](HWND sheet) {
            for (const int box : boxes) {
                const HWND page = SheetPageWith(sheet, box);
                ASSERT_NE(page, nullptr) << box;
                ::SendDlgItemMessage(page, box, BM_SETCHECK, BST_CHECKED, 0);
                ::SendMessage(page, WM_COMMAND, MAKEWPARAM(box, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(page, box)));
            }
            ::SendMessage(sheet, WM_COMMAND, IDOK, 0);
        });
        DoubleClick(OnAxisLine());
        ui.verifyAllUsed();
    }

    pagewin::GetAttributeFn* get_ = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    HWND pageWindow_ = nullptr;
    OPageClientItemView* pageView_ = nullptr;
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

TEST_F(PageHitPartsRoad, FarSideTicksAndGridLinesAreSelectedOpenedAndHiddenByClicks) {
    MakeGraph();
    const QImage plain = Shot();
    CheckOnAxisPage({grafprop::kSheetTicksOppositeMajor, grafprop::kSheetAxisShowGrid});
    Click(kOffThePage); // nothing selected
    ASSERT_EQ(Selected(), 0u);
    const QImage shown = Shot();
    // Above the frame the ticks repeated there; inside it, clear of its edges, the grid lines.
    std::vector<QPoint> ticks;
    std::vector<QPoint> grid;
    for (const QPoint pixel : Changed(plain, shown)) {
        if (pixel.y() < frame_.top() - 1 && pixel.x() > frame_.left() + 4 && pixel.x() < frame_.right() - 4)
            ticks.push_back(pixel);
        else if (frame_.adjusted(4, 4, -4, -4).contains(QPointF(pixel)))
            grid.push_back(pixel);
    }
    ASSERT_FALSE(ticks.empty()) << "ticks are drawn on the far side";
    ASSERT_FALSE(grid.empty()) << "grid lines are drawn";
    // The tip of a tick, the drawn pixel farthest from the frame, and the grid pixel nearest
    // the frame's bottom right corner, which the rising points and the legend leave empty.
    const QPoint tip = *std::min_element(ticks.begin(), ticks.end(),
                                         [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
    const QPoint line = *std::min_element(grid.begin(), grid.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() + a.y() > b.x() + b.y();
    });
    struct Case {
        const char* what;
        QPointF at;
        int part;
        std::vector<QPoint> pixels; // what hiding the part takes away
    };
    const Case cases[] = {
        {"far-side major tick", QPointF(tip) + QPointF(0.5, -1), 0x40C, ticks},
        {"major grid line", QPointF(line) + QPointF(0.5, 0.5), 0x411, grid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.at);
        // Undo brings the page back as new objects: the X axis is the current graph's first.
        const auto graph = static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow_, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
        const auto xAxis = static_cast<pagewin::Handle>(get_(graph, pagewin::kGraphAxis, 0));
        EXPECT_EQ(Selected(), xAxis);
        EXPECT_EQ(SelectedPart(), c.part);
        // The selection's handles stand around the part: their pixels all lie about the band
        // the part covers (grid lines reach the frame's edges beyond the pixels taken).
        QRect band;
        for (const QPoint pixel : c.pixels)
            band |= QRect(pixel, QSize(1, 1));
        const QImage selected = Shot();
        int handles = 0;
        for (int y = 0; y < selected.height(); ++y)
            for (int x = 0; x < selected.width(); ++x)
                if (selected.pixel(x, y) == qRgb(0, 90, 200)) {
                    ++handles;
                    EXPECT_TRUE(band.adjusted(-12, -12, 12, 12).contains(x, y)) << x << "," << y;
                }
        EXPECT_GT(handles, 0) << "the selection is shown";

        // A double-click opens the axis's page on its major ticks.
        ui.expectDialog(grafprop::kSheetGraphPage,
                        [](HWND sheet) { ::SendMessage(sheet, WM_COMMAND, IDCANCEL, 0); });
        DoubleClick(c.at);
        EXPECT_EQ(ui.pending(), 0u) << "the axis's page opened";
        EXPECT_EQ(get_(xAxis, pagewin::kAxisPart, 0), static_cast<LPARAM>(pagewin::AxisPart::Major));

        // Hide takes the part away and Undo brings it back.
        ChooseFromMenu(c.at, ID_CONTEXT_HIDE);
        const QImage hidden = Shot();
        for (const QPoint pixel : c.pixels)
            ASSERT_EQ(hidden.pixel(pixel), plain.pixel(pixel))
                << "hidden at " << pixel.x() << "," << pixel.y();
        const testing::CommandState undo = testing::commandState(pageView_, ID_EDIT_UNDO);
        EXPECT_TRUE(undo.enabled);
        ASSERT_TRUE(testing::runCommand(pageView_, ID_EDIT_UNDO));
        EXPECT_TRUE(Changed(shown, Shot()).empty()) << "undone, the graph is as it was";
    }
}

TEST_F(PageHitPartsRoad, AClickOnTheAxisTitleSelectsTheTitleWhichHidesAloneInOneUndoStep) {
    MakeGraph();
    // The wizard titles the X axis; the title is what it adds below the frame, under the labels.
    const QImage titled = Shot();
    ASSERT_EQ(pagewin::SetInteger(xAxis_, pagewin::kAxisShow, pagewin::kAxisShowsTitle | pagewin::kFlagClear),
              pagewin::kResultOk);
    const QImage bare = Shot();
    ASSERT_EQ(pagewin::SetInteger(xAxis_, pagewin::kAxisShow, pagewin::kAxisShowsTitle | pagewin::kFlagSet),
              pagewin::kResultOk);
    ASSERT_TRUE(Changed(titled, Shot()).empty());
    std::vector<QPoint> title;
    for (const QPoint pixel : Changed(bare, titled))
        if (pixel.y() > frame_.bottom() + 4)
            title.push_back(pixel);
    ASSERT_FALSE(title.empty()) << "the title is drawn";
    QRect band;
    for (const QPoint pixel : title)
        band |= QRect(pixel, QSize(1, 1));
    const QPointF onTitle = QRectF(band).center();
    Click(onTitle);
    EXPECT_EQ(Selected(), xAxis_);
    EXPECT_EQ(SelectedPart(), pagewin::kHitAxisTitle);
    const std::vector<UINT> textMenu{ID_CONTEXT_AXIS_TEXT, ID_CONTEXT_GRAPH_PROPERTIES, 0, ID_CONTEXT_HIDE};
    EXPECT_EQ(RightClick(onTitle), textMenu);

    // Hide takes the title away and leaves the axis line and labels; one Undo brings it back.
    ChooseFromMenu(onTitle, ID_CONTEXT_HIDE);
    EXPECT_TRUE(Changed(bare, Shot()).empty()) << "only the title went";
    EXPECT_EQ(testing::commandState(pageView_, ID_EDIT_UNDO).text, "Hide\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(pageView_, ID_EDIT_UNDO));
    EXPECT_TRUE(Changed(titled, Shot()).empty()) << "undone, the title is back";
}
