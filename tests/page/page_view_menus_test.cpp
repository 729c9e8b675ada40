// The page view's tables: which right-button menu a selection gets and what it holds, the
// status line a page's status flags give after an update, and the undo label of each drawing
// tool.
#include "page/cvd_page_client_item_view.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the page view's lookup functions over tables of cases, without creating a window or a page.
// A selection's type, part, content and clearable flag are turned into a menu kind, and that
// number is then what the menu's entries are looked up by; each half has its own test. The other
// tests go from status bits to a message id, from a tool to an undo label, and from a hit part to
// a property page. Ids and kinds of 0, or an empty list, mean there is nothing to show. The kinds
// are cast to int because the functions take plain integers.
constexpr int kGraph = static_cast<int>(pagewin::Kind::Graph);
constexpr int kPlot = static_cast<int>(pagewin::Kind::Plot);
constexpr int kAxis = static_cast<int>(pagewin::Kind::Axis);
constexpr int kText = static_cast<int>(pagewin::Kind::Text);
constexpr int kLine = static_cast<int>(pagewin::Kind::Line);
constexpr int kSymbol = static_cast<int>(pagewin::Kind::Symbol);
constexpr int kFill = static_cast<int>(pagewin::Kind::Fill);
constexpr int kPlotData = static_cast<int>(pagewin::Kind::PlotData);
constexpr int kLineSet = static_cast<int>(pagewin::Kind::LineSet);
constexpr int kEmbedded = static_cast<int>(pagewin::Kind::Embedded);
constexpr int kGroup = static_cast<int>(pagewin::Kind::Group);

// Reduces a menu to its command ids, so that a whole menu can be compared with a plain list.
// Separators stay in as 0, and a kind without a menu gives an empty list. Labels are dropped here
// and need checks of their own.
std::vector<UINT> CommandsOf(int kind) {
    std::vector<UINT> commands;
    for (const ContextMenuEntry& entry : ContextMenuEntries(kind))
        commands.push_back(entry.command);
    return commands;
}

} // namespace

TEST(PageViewMenus, TheSelectionsTypeAndPartChooseItsMenu) {
    struct Case {
        const char* what;
        // Content is set only in the group rows: 1 gives menu 2, the one a line or box gets, 2
        // gives menu 4, and 3 gives none.
        int type, part, content;
        // An axis line that is not clearable gets menu 5 and a clearable one menu 6. The two menus
        // differ by one command, 32907, which stands last in menu 6.
        BOOL clearable;
        int kind;
    };
    // Range ends are listed next to the first code beyond them: part 0x909 of plot data still gets
    // menu 12 and 0x90A none, just as axis part 0x415 still gets menu 7 and 0x416 none.
    const Case cases[] = {
        {"graph", kGraph, 0, 0, FALSE, 1},
        {"plot", kPlot, 0, 0, FALSE, 0},
        {"the only X axis's line", kAxis, 0x401, 0, FALSE, 5},
        {"an axis line another axis can replace", kAxis, 0x410, 0, TRUE, 6},
        {"minor ticks of the third side", kAxis, 0x40D, 0, TRUE, 13},
        {"labels", kAxis, 0x40A, 0, FALSE, 7},
        {"an axis's title", kAxis, 0x415, 0, FALSE, 7},
        {"an axis without a known part", kAxis, 0x416, 0, FALSE, 0},
        {"text", kText, 0, 0, FALSE, 3},
        {"line", kLine, 0, 0, FALSE, 2},
        {"box", kFill, 0, 0, FALSE, 2},
        {"embedded object", kEmbedded, 0, 0, FALSE, 2},
        {"symbol", kSymbol, 0, 0, FALSE, 0},
        {"a plot's points", kPlotData, 0x901, 0, FALSE, 12},
        {"a plot's last data part", kPlotData, 0x909, 0, FALSE, 12},
        {"plot data outside its parts", kPlotData, 0x90A, 0, FALSE, 0},
        {"regression lines", kLineSet, 0xA01, 0, FALSE, 9},
        {"group of drawings", kGroup, 0, 1, FALSE, 2},
        {"group of texts", kGroup, 0, 2, FALSE, 4},
        {"group of nothing known", kGroup, 0, 3, FALSE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContextMenuKind(c.type, c.part, c.content, c.clearable), c.kind) << c.what;
}

TEST(PageViewMenus, EachKindOffersItsEntriesInOrder) {
    // Separators are 0.
    struct Case {
        int kind;
        // Compared as a whole, so a missing entry, a changed order or a misplaced separator each
        // fail the row.
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {1, {32915, 32916, 0, 32912, 0, 32883, 32884, 32907, 0, 32908, 32909, 32910}},
        {2, {32915, 0, 32883, 32884, 32907, 0, 32908, 32909}},
        {3, {32914, 32938, 0, 32883, 32884, 32907, 0, 32908, 32909}},
        {5, {32886, 32916, 0, 32910}},
        {6, {32886, 32916, 0, 32910, 32907}},
        {9, {32916, 0, 32928, 32910}},
        // Two separators in a row show as one.
        {11, {32916, 0, 32912, 32913, 0, 32907, 32910}},
        {12, {32915, 32916, 0, 32939, 32913, 0, 32928, 0, 32907, 32910, 0, 32908, 32909}},
        {13, {32931, 32886, 0, 32910}},
        {0, {}},
        {14, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandsOf(c.kind), c.commands) << "kind " << c.kind;
    // The same command may be labelled for what it does there.
    EXPECT_EQ(ContextMenuEntries(8).front().label, 61452u) << "Properties...";
    // A label is a string id apart from the command id: kind 5 opens with command 32886 but is
    // labelled 61477. The table above cannot notice a wrong label.
    EXPECT_EQ(ContextMenuEntries(5).front().label, 61477u) << "Line Properties...";
    EXPECT_EQ(ContextMenuEntries(13).front().label, 61465u);
    EXPECT_EQ(ContextMenuEntries(7).front().label, 61476u);
}

TEST(PageViewMenus, TheStatusLineTellsTheFirstProblemThePageReports) {
    struct Case {
        // Problem flags are or'ed together, and a mesh error carries its reason in the same value.
        // Rows with two problems fix the precedence: too few points (32004) wins over an interval
        // overflow (32005), which wins over a regression error (32007).
        DWORD status;
        // 0 means no message. A status of 0 gives it, and so does 0x800, a bit without a text.
        UINT text;
    };
    const Case cases[] = {
        {0, 0},
        {pagewin::kStatusRedrawCancelled | pagewin::kStatusFewPoints, 32006},
        {pagewin::kStatusMeshError | pagewin::kMeshPattern | pagewin::kStatusFewPoints, 32001},
        {pagewin::kStatusMeshError | pagewin::kMeshMissing, 32002},
        {pagewin::kStatusMeshError | pagewin::kMeshSizes, 32000},
        {pagewin::kStatusMeshError | pagewin::kMeshNotMonotonic, 32003},
        // A mesh error of no known reason says nothing of the mesh; what follows still counts.
        {pagewin::kStatusMeshError | 0x50000, 0},
        {pagewin::kStatusMeshError | 0x50000 | pagewin::kStatusRegressionError, 32007},
        {pagewin::kStatusFewPoints | pagewin::kStatusIntervalOverflow, 32004},
        {pagewin::kStatusIntervalOverflow | pagewin::kStatusRegressionError, 32005},
        {pagewin::kStatusRegressionError, 32007},
        {0x800, 0},
    };
    // The status is printed in hexadecimal so that its flags can be read off a failure.
    for (const Case& c : cases)
        EXPECT_EQ(PageStatusStringId(c.status), c.text) << std::hex << c.status;
}

TEST(PageViewMenus, EachDrawingToolNamesItsUndoStep) {
    struct Case {
        pagewin::Tool tool;
        // The arrow flag changes the label of a line only, from 31079 to 31076. Text keeps 31067
        // either way, and Select has no label with or without it.
        BOOL arrow;
        UINT label;
    };
    const Case cases[] = {
        {pagewin::Tool::Select, FALSE, 0},   {pagewin::Tool::Select, TRUE, 0},
        {pagewin::Tool::Line, FALSE, 31079}, {pagewin::Tool::Line, TRUE, 31076},
        {pagewin::Tool::Box, FALSE, 31077},  {pagewin::Tool::Ellipse, FALSE, 31078},
        {pagewin::Tool::Text, FALSE, 31067}, {pagewin::Tool::Text, TRUE, 31067},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolUndoStringId(static_cast<int>(c.tool), c.arrow), c.label)
            << static_cast<int>(c.tool) << " " << c.arrow;
    // The tool is passed as an int, so a number outside the tools can arrive; it gets the same 0
    // as Select.
    EXPECT_EQ(ToolUndoStringId(9, FALSE), 0u) << "no such tool";
}

TEST(PageViewMenus, EachPartOfAGraphHasThePageItOpens) {
    struct Case {
        const char* what;
        int type, part;
        UINT page;
        // Tells apart the axis parts that share a page: major ticks (0x407) and minor ticks
        // (0x403) both open 0x8104, with element 2 and 3. The rows for other types expect 0.
        int element;
    };
    // A page does not identify a part. Bars and pie slices both open 0x8002, and the data line and
    // a contour line both open 0x8006.
    const Case cases[] = {
        {"a graph hit whole", kGraph, 0, 0x8000, 0},
        {"a graph's legend", kGraph, pagewin::kHitGraphLegend, grafprop::kLegendPage, 0},
        {"the X axis's line, or its title", kAxis, pagewin::kHitAxisFirst, 0x8100, 1},
        {"the high side's major ticks", kAxis, 0x407, 0x8104, 2},
        {"minor ticks", kAxis, 0x403, 0x8104, 3},
        {"major tick labels of the fourth run", kAxis, 0x413, 0x8103, 2},
        {"minor tick labels", kAxis, 0x405, 0x8103, 3},
        {"an axis part with no page", kAxis, 0x420, 0, 0},
        {"symbols", kPlotData, pagewin::kHitDataSymbols, 0x8005, 0},
        {"the data line", kPlotData, pagewin::kHitDataLine, 0x8006, 0},
        {"a bar", kPlotData, pagewin::kHitDataBars, 0x8002, 0},
        {"drop lines", kPlotData, pagewin::kHitDataDropLines, 0x800E, 0},
        {"error bars", kPlotData, pagewin::kHitDataErrorBars, 0x800A, 0},
        {"a contour line", kPlotData, pagewin::kHitDataContour, 0x8006, 0},
        {"a box of a box plot", kPlotData, pagewin::kHitDataBoxes, 0x8004, 0},
        {"a pie slice", kPlotData, pagewin::kHitDataSlices, 0x8002, 0},
        {"a surface", kPlotData, pagewin::kHitDataSurface, 0x800F, 0},
        {"plot data hit whole", kPlotData, 0, 0, 0},
        {"a reference line", kLineSet, pagewin::LineSetHit(pagewin::LineSetKind::Zero), 0x8008, 0},
        {"the regression line, which has a dialog of its own", kLineSet, 0xA01, 0, 0},
        {"a text", kText, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const GraphPartPage page = GraphPageOfPart(c.type, c.part);
        EXPECT_EQ(page.page, c.page) << c.what;
        EXPECT_EQ(page.element, c.element) << c.what;
    }
}
