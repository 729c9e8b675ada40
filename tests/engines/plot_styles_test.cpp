// The graph object engine's reading of a plot's style from the page engine's attributes, as
// graph creation writes them for each style, and the styles a plot may change to.
#include "attribute_page_engine.h"

#include "engines/graphobj/graphobj_api.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

namespace {

using engines_test::AttributePageEngine;

// Arbitrary handles, which only need to differ: they are the keys under which the tests store
// kinds and attributes.
constexpr pagewin::Handle kPage = 7;
constexpr pagewin::Handle kGraph = 40;
constexpr pagewin::Handle kPlot = 50;

// What creation leaves on the graph and plot.
struct Written {
    // The style code that StyleOfPlot must answer. The remaining members are the attributes it has
    // to work that code out from.
    int expected;
    int graphType, kind, variant;
    int lineVariant = 0;
    int symbolRepeat = 0;
    DWORD style = 0;
    int dataSets = 1;
};

// Runs the graph object engine against an attribute engine that holds plain maps, so a test
// decides exactly what it reads for one graph and its plot.
class PlotStyles : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        engine = std::make_unique<AttributePageEngine>(kPage);
        engine->kinds[kGraph] = static_cast<int>(pagewin::Kind::Graph);
        engine->kinds[kPlot] = static_cast<int>(pagewin::Kind::Plot);
        // Both directions are needed: the plot's parent leads to the graph type, and the graph's
        // current plot lets a graph's handle be asked for a style.
        engine->numbers[{kPlot, pagewin::kParent}] = kGraph;
        engine->numbers[{kGraph, pagewin::kGraphCurrentPlot}] = kPlot;
    }
    void TearDown() override {
        // The attribute engine goes before the session it was created in.
        engine.reset();
        testing::Session::TearDown();
    }
    // Writes every attribute for each row, defaults included, so nothing stays from the row
    // before. Otherwise the regression flag of style 3 would still be set when style 6 is read.
    void Write(const Written& w) {
        engine->numbers[{kGraph, pagewin::kGraphType}] = w.graphType;
        engine->numbers[{kPlot, pagewin::kPlotKind}] = w.kind;
        engine->numbers[{kPlot, pagewin::kPlotVariant}] = w.variant;
        engine->numbers[{kPlot, pagewin::kPlotLineVariant}] = w.lineVariant;
        engine->numbers[{kPlot, pagewin::kSymbolTypeRepeat}] = w.symbolRepeat;
        engine->numbers[{kPlot, pagewin::kPlotStyle}] = static_cast<LPARAM>(w.style);
        engine->numbers[{kPlot, pagewin::kPlotDataSetCount}] = w.dataSets;
    }
    std::unique_ptr<AttributePageEngine> engine;
};

TEST_F(PlotStyles, TheStyleIsReadBackFromWhatCreationWrote) {
    // Many rows differ in a single attribute. Styles 1 and 2 differ only in the number of data
    // sets, 1 against 3, while 201 and 401 share line variant 1 and differ only in the symbol
    // repeat.
    const Written cases[] = {
        {1, 1, 1, 2},
        {2, 1, 1, 2, 0, 0, 0, 3},
        {3, 1, 1, 2, 0, 0, pagewin::kStyleRegression},
        {6, 1, 1, 5, 0, 0, 0, 2},
        {9, 1, 1, 4},
        {10, 1, 1, 6},
        {11, 1, 1, 8},
        {13, 1, 1, 2, 0, 0, pagewin::kStyleDropLinesY},
        {201, 1, 1, 2, 1, 1},
        {204, 1, 1, 2, 6, 1, 0, 2},
        {211, 1, 1, 2, 2, 1},
        {401, 1, 1, 2, 1, 0},
        {412, 1, 1, 2, 3, 0, 0, 2},
        {405, 1, 1, 5, 1, 0},
        {415, 1, 1, 4, 1, 0},
        {601, 1, 2, 2},
        {602, 1, 2, 2, 0, 0, 0, 2},
        {603, 1, 2, 5},
        {605, 1, 3, 2},
        {801, 1, 2, 3},
        {803, 1, 2, 4},
        {1000, 2, 5, 1},
        {1001, 2, 6, 1},
        {1002, 2, 6, 1, 0, 0, pagewin::kStyleRibbon},
        {1003, 2, 5, 1, 1, 1},
        {1004, 2, 11, 10},
        {1200, 4, 8, 1},
        {1400, 3, 7, 1},
        {1601, 1, 4, 5},
        {1602, 1, 4, 4},
        {1801, 5, 9, 1},
        {1802, 5, 9, 1, 1, 1},
        {1803, 5, 9, 1, 1, 0},
        {2601, 6, 12, 1, 0, 1},
        {2602, 6, 12, 1, 1, 0},
        {2603, 6, 12, 1, 1, 1},
    };
    auto styleOf = graphobj::Entry<graphobj::Ordinal::StyleOfPlot>();
    ASSERT_NE(styleOf, nullptr);
    for (const Written& w : cases) {
        Write(w);
        EXPECT_EQ(styleOf(kPlot), w.expected);
        EXPECT_EQ(styleOf(kGraph), w.expected); // through the graph's current plot
    }
    // A page or a zero handle has no plot to read, so the answer is -1.
    EXPECT_EQ(styleOf(kPage), -1);
    EXPECT_EQ(styleOf(0), -1);
    // Graph type 9 matches no style, although the plot still carries the valid attributes of the
    // last row.
    engine->numbers[{kGraph, pagewin::kGraphType}] = 9;
    EXPECT_EQ(styleOf(kPlot), -1);
}

TEST(PlotStyleChanges, StylesChangeWithinTheirGroup) {
    auto may = graphobj::Entry<graphobj::Ordinal::MayTakeStyle>();
    ASSERT_NE(may, nullptr);
    // The groups do not simply follow the hundreds: 601 may replace 403, and 1601 may replace
    // 2401. Within one hundred a change can still be refused, as 1001 on 1000 is. A current style
    // of -1, meaning none, allows no change to style 1.
    const struct {
        int code, current;
        bool allowed;
    } cases[] = {
        {201, 1, true},     {601, 403, true},   {1601, 2401, true}, {1801, 1803, true},  {2602, 2601, true},
        {1000, 1004, true}, {1003, 1001, true}, {1001, 1001, true}, {1001, 1000, false}, {1002, 1001, false},
        {1400, 1400, true}, {1200, 1200, true}, {1, 1801, false},   {1801, 1, false},    {2601, 1, false},
        {1000, 1, false},   {1400, 601, false}, {2201, 1, false},   {1, -1, false},      {3000, 1, false},
    };
    // Any nonzero answer counts as yes, so it is turned into a bool before the comparison.
    for (const auto& c : cases)
        EXPECT_EQ(may(c.code, c.current) != FALSE, c.allowed) << c.code << " on " << c.current;
}

} // namespace
