// Add Axis in the running program: a graph drawn from worksheet columns takes a second plot
// from the page, Graph/Add Axis walks the add-axis wizard and gives the chosen plot a new Y
// axis, Undo takes it away and Redo brings it back, and the saved notebook keeps it. A graph of
// one plot cannot take an axis: the commands are disabled and a request is told so. A request
// that reaches the notebook's tree opens the add-axis wizard too. A plot given its own Y axis on the
// right fills the height while the other plot keeps the first axis, and a second axis added on
// the right stands beside it.
#include "graph_wizard_scenario.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/axis_scale.h"
#include "graph/add_axis_picker.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace graph_wizard_testing;

constexpr LPARAM kYAxisChoice = 0;

class PageAxisRoad : public ScatterPageScenario {
protected:
    static pagewin::Handle CurrentGraph(HWND pageWindow) {
        return static_cast<pagewin::Handle>(
            ::SendMessage(pageWindow, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    }
    // The titles of the current graph's axes, in the graph's order.
    static std::vector<std::string> AxisTitles(HWND pageWindow) {
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        const pagewin::Handle graph = CurrentGraph(pageWindow);
        std::vector<std::string> titles;
        for (LPARAM i = 0; const auto axis = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphAxis, i));
             ++i) {
            char title[256] = {};
            get(axis, pagewin::kAxisTitle, reinterpret_cast<LPARAM>(title));
            titles.emplace_back(title);
        }
        return titles;
    }
    // Graph/Add Axis from the menu: a Y axis on the right for the plot, rescaled.
    void AddYAxisOnTheRight(pagewin::Handle plot) {
        ActivatePage();
        ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_GRAPH_ADD_AXIS));
        ASSERT_TRUE(ChooseInList(static_cast<LPARAM>(plot)));
        Press(IDC_WIZARD_NEXT);
        Press(IDC_WIZARD_NEXT);
        ASSERT_TRUE(ChooseInList(kYAxisChoice));
        Press(IDC_WIZARD_NEXT);
        ASSERT_TRUE(ChooseInList(kAxisSideRight));
        Press(IDOK);
        testing::pump();
    }
    static std::string Text(int id) {
        char text[256] = {};
        ::GetWindowText(Control(id), text, sizeof text);
        return text;
    }
};

} // namespace

TEST_F(PageAxisRoad, AnAxisAddedFromThePageIsUndoneRedoneAndSaved) {
    StartWithColumns({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"10", "30", "50", "70"}});
    OPageClientItem* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeScatterPage(&page));
    const std::string pageName = page->GetName().GetString();
    ActivatePage();

    // One plot: neither the menu's command nor the right button's entry can add an axis, and a
    // request that comes all the same is told so and opens nothing.
    EXPECT_FALSE(testing::commandState(main_, ID_GRAPH_ADD_AXIS).enabled);
    EXPECT_FALSE(testing::commandState(main_, ID_CONTEXT_ADD_AXIS).enabled);
    ui.expectMessageBox("Sorry, this graph cannot take any additional axes.", IDOK);
    PostActiveItemMessage(OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode);
    testing::pump();
    EXPECT_EQ(ui.pending(), 0u);
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);

    // A second plot from the page, of the third column.
    ASSERT_NO_FATAL_FAILURE(AddPlotOfColumns({0, 2}));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const pagewin::Handle graph = CurrentGraph(pageWindow_);
    const auto second = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 1));
    ASSERT_NE(second, 0u);
    const std::vector<std::string> titles = AxisTitles(pageWindow_);
    ASSERT_EQ(titles.size(), 2u);

    // Add Axis from the right button's entry: the wizard over the graph's plots.
    ActivatePage();
    ASSERT_TRUE(testing::commandState(main_, ID_GRAPH_ADD_AXIS).enabled);
    ASSERT_TRUE(testing::commandState(main_, ID_CONTEXT_ADD_AXIS).enabled);
    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_CONTEXT_ADD_AXIS));
    ASSERT_NE(dynamic_cast<OAddAxisPicker*>(GetActivePicker()), nullptr);
    char caption[128] = {};
    ::GetWindowText(Wizard()->GetSafeHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Graph Wizard - Add Axis");
    EXPECT_EQ(Picks().size(), 2u);
    EXPECT_EQ(Text(IDC_WIZARD_HEADING), "Add axis to which plot?");
    EXPECT_FALSE(::IsWindowEnabled(Control(IDOK)));
    ASSERT_TRUE(ChooseInList(static_cast<LPARAM>(second)));
    Press(IDC_WIZARD_NEXT);
    Press(IDC_WIZARD_NEXT);
    ASSERT_TRUE(ChooseInList(kYAxisChoice));
    Press(IDC_WIZARD_NEXT);
    EXPECT_EQ(Picks(), (std::vector<std::string>{"Right", "Right Offset", "Left", "Left Offset"}));
    ASSERT_TRUE(ChooseInList(kAxisSideLeft));
    EXPECT_EQ(Text(IDC_WIZARD_INSTRUCTION), "The new axis is placed on the left side of the graph.");
    ASSERT_TRUE(::IsWindowEnabled(Control(IDOK)));
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);

    // The plot draws against the new Y axis; the old one stays, the first plot's.
    const std::vector<std::string> added = AxisTitles(pageWindow_);
    EXPECT_EQ(added, (std::vector<std::string>{titles[0], titles[1], "Y Axis 2"}));
    pagewin::Entry<pagewin::Ordinal::SetAttribute>()(second, pagewin::kPlotAxisDimension, 2);
    const auto axis = static_cast<pagewin::Handle>(get(second, pagewin::kPlotAxis, 0));
    char title[256] = {};
    get(axis, pagewin::kAxisTitle, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Y Axis 2");

    // Undo names the step and takes the axis away; Redo brings it back.
    ActivatePage();
    ASSERT_NO_FATAL_FAILURE(UndoStep(main_, "Add Axis\tCtrl+Z"));
    EXPECT_EQ(AxisTitles(pageWindow_), titles);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_REDO));
    EXPECT_EQ(AxisTitles(pageWindow_), added);

    // Saved and opened again, the page's graph keeps the axis.
    const std::string path = SaveAs(main_, "Axis.ONB");
    typed_ = false;
    CloseNotebook(main_, notebook_);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    OPageClientItem* reopened = OpenPage(again, pageName);
    ASSERT_NE(reopened, nullptr);
    auto* view = dynamic_cast<OPageClientItemView*>(reopened->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(AxisTitles(view->GetPageWindow()), added);

    // While no data view is current the notifier hands the request to the notebook's tree,
    // which opens the worksheet of the selected page: its view starts the add-axis wizard, not
    // the Graph Wizard.
    ONBKBrowser* tree = again->GetBrowserView();
    ASSERT_NE(tree, nullptr);
    tree->SelectEntry(again->FindEntry(pageName.c_str()));
    ::SendMessage(tree->GetSafeHwnd(), OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode);
    testing::pump();
    EXPECT_NE(dynamic_cast<OAddAxisPicker*>(GetActivePicker()), nullptr);
    if (Wizard())
        Press(IDCANCEL);
    testing::pump();
    EXPECT_EQ(GetActivePicker(), nullptr);
    CloseNotebook(main_, again);
}

TEST_F(PageAxisRoad, APlotGivenItsOwnYAxisOnTheRightFillsTheHeight) {
    // Against the same X, one column falls from 10 to 1 and one rises from 1000 to 10000.
    Start();
    std::vector<std::string> x, small, large;
    for (int i = 1; i <= 10; ++i) {
        x.push_back(std::to_string(i));
        small.push_back(std::to_string(11 - i));
        large.push_back(std::to_string(i * 1000));
    }
    TypeColumn(0, x);
    TypeColumn(1, small);
    TypeColumn(2, large);
    OPageClientItem* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeScatterPage(&page));
    // One cell chosen in the worksheet: the second plot takes no column from it.
    ChooseCell(0, 0);
    ASSERT_NO_FATAL_FAILURE(AddPlotOfColumns({0, 2}));

    // Each plot in squares of its own colour, no legend over them.
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    const pagewin::Handle graph = CurrentGraph(pageWindow_);
    const auto first = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    const auto second = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 1));
    ASSERT_NE(second, 0u);
    constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
    for (const auto& [plot, colour] : {std::pair{first, kRed}, std::pair{second, kBlue}}) {
        set(plot, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::FilledSquare));
        set(plot, pagewin::kSymbolColour, static_cast<LPARAM>(colour));
        set(plot, pagewin::kSymbolSize, 100);
    }
    set(graph, pagewin::kGraphLegend, 0);
    pagewin::Rectangle frame{};
    get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    const double pageWidth =
        page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageWidth, 0);
    const double pageHeight =
        page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHeight, 0);
    // Pictures are drawn at 96 dots per inch from the page's top-left corner.
    const auto at = [&](double fx, double fy) {
        return QPoint(int((pageWidth / 2 + frame.left + fx * (frame.right - frame.left)) * 0.096),
                      int((pageHeight / 2 - frame.bottom - fy * (frame.top - frame.bottom)) * 0.096));
    };
    const auto is = [](QRgb pixel, COLORREF colour) {
        return std::abs(qRed(pixel) - int(colour & 0xFF)) < 60 &&
               std::abs(qGreen(pixel) - int(colour >> 8 & 0xFF)) < 60 &&
               std::abs(qBlue(pixel) - int(colour >> 16 & 0xFF)) < 60;
    };
    const auto inked = [](const QImage& image, QPoint from, QPoint to) {
        for (int y = from.y(); y <= to.y(); ++y)
            for (int x = from.x(); x <= to.x(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    return true;
        return false;
    };
    // Where a value lies along an axis holding its range, as a fraction of the frame.
    const auto fractionOn = [&](pagewin::Handle axis, double value) {
        double from = 0, to = 0;
        get(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from));
        get(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to));
        return (value - from) / (to - from);
    };
    // Where a value lies along an axis whose range follows data from `low` to `high`.
    const auto fractionOver = [](double low, double high, double value) {
        pagewin::ValueRange data;
        data.Add(low);
        data.Add(high);
        return pagewin::MakeScale(pagewin::AxisType::Linear, data, true, 0, 0, 0).Fraction(value);
    };
    const auto axisOf = [&](pagewin::Handle plot, int dimension) {
        set(plot, pagewin::kPlotAxisDimension, dimension);
        return static_cast<pagewin::Handle>(get(plot, pagewin::kPlotAxis, 0));
    };
    const auto yAxisOf = [&](pagewin::Handle plot) { return axisOf(plot, 2); };
    // Where X = 3 and X = 7 lie across the frame.
    const double x3 = fractionOver(1, 10, 3);
    const double x7 = fractionOver(1, 10, 7);
    // The first plot's (3, 8) and the second's (7, 7000), on the one Y axis from 0 to about
    // 10000: nothing of the first plot high up where its own axis would put (3, 8).
    const QPoint firstPoint = at(x3, 0.8);

    // Both plots on the one Y axis, 0..10000: the first plot lies on the floor, and nothing
    // stands right of the frame.
    const QImage before = Picture(page);
    ASSERT_FALSE(before.isNull());
    EXPECT_FALSE(is(before.pixel(firstPoint), kRed));
    EXPECT_TRUE(is(before.pixel(at(x7, fractionOver(1, 10000, 7000))), kBlue));
    const QPoint beside = at(1, 0.5) + QPoint(2, 0);
    EXPECT_FALSE(inked(before, beside - QPoint(0, 40), beside + QPoint(30, 40)));

    // Add Axis: a Y axis on the right for the second plot.
    ASSERT_NO_FATAL_FAILURE(AddYAxisOnTheRight(second));
    ASSERT_EQ(AxisTitles(pageWindow_).size(), 3u);

    // The new axis is ranged from the second plot's data alone, a round range about 1000 to
    // 10000: each plot fills the height of its own axis, and the new axis stands on the right
    // with a tick mark at 6000.
    const pagewin::Handle right = yAxisOf(second);
    ASSERT_GT(fractionOn(right, 1000), 0.0);
    ASSERT_LT(fractionOn(right, 10000), 1.0);
    ASSERT_GT(fractionOn(right, 10000), 0.8);
    const QImage after = Picture(page);
    EXPECT_TRUE(is(after.pixel(at(x3, fractionOver(1, 10, 8))), kRed));
    EXPECT_TRUE(is(after.pixel(at(x7, fractionOn(right, 7000))), kBlue));
    const QPoint tick = at(1, fractionOn(right, 6000)) + QPoint(2, 0);
    EXPECT_TRUE(inked(after, tick - QPoint(0, 1), tick + QPoint(2, 1)));

    ActivatePage();
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_UNDO));
    EXPECT_TRUE(Picture(page) == before);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_REDO));
    EXPECT_TRUE(Picture(page) == after);

    // A second Y axis on the right, for the first plot, stands beside the first one (a fifth
    // of an inch out) instead of over it, its tick marks where its own range puts them. Redo
    // rebuilt the graph: its plots are read again.
    const pagewin::Handle redone = CurrentGraph(pageWindow_);
    const auto firstAgain = static_cast<pagewin::Handle>(get(redone, pagewin::kGraphPlot, 0));
    const auto secondAgain = static_cast<pagewin::Handle>(get(redone, pagewin::kGraphPlot, 1));
    const pagewin::Handle inner = yAxisOf(secondAgain);
    ASSERT_NO_FATAL_FAILURE(AddYAxisOnTheRight(firstAgain));
    const pagewin::Handle outer = yAxisOf(firstAgain);
    ASSERT_NE(outer, inner);
    EXPECT_EQ(yAxisOf(secondAgain), inner);
    const QImage twoRight = Picture(page);
    EXPECT_TRUE(is(twoRight.pixel(at(x3, fractionOn(outer, 8))), kRed));
    EXPECT_TRUE(is(twoRight.pixel(at(x7, fractionOn(inner, 7000))), kBlue));
    const int gap = int(200 * 0.096);
    // The inner axis's ticks stay at the frame; the outer one, off it, draws a line of its own
    // down the whole height.
    EXPECT_TRUE(inked(twoRight, tick - QPoint(0, 1), tick + QPoint(2, 1)));
    const auto lineAt = [&](const QImage& image, int dx) {
        for (double f = 0.05; f < 0.95; f += 0.01) {
            const QPoint p = at(1, f) + QPoint(dx, 0);
            if (!inked(image, p - QPoint(1, 0), p + QPoint(1, 0)))
                return false;
        }
        return true;
    };
    EXPECT_FALSE(lineAt(after, gap));
    EXPECT_TRUE(lineAt(twoRight, gap));
}
