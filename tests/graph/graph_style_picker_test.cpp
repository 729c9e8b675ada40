// A plot restyled from a graph-style palette: the style it draws in is read back from the plot,
// and a plot given a style with its own columns is drawn as a plot made in that style from the
// same columns.

#include "graph_job_fixture.h"

#include "graph/graph_style_picker.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph_test {
namespace {

// X, Y, a second Y and three ternary shares adding up to 1.
const std::vector<Column> kSheet = {
    {2.0, 5.0, 7.5}, {3.0, 5.0, 7.0}, {0.5, 0.5, 0.5}, {6.0, 7.0, 8.0},  {1.0, 2.0, 3.0},
    {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}, {0.2, 0.5, 0.1}, {0.3, 0.25, 0.1}, {0.5, 0.25, 0.8},
};

// A style the palettes offer, the columns it is made of, and the style of a plot of the same
// columns that is restyled to it.
struct RestyleCase {
    int style;
    int format;
    std::vector<DWORD> columns;
    int from;
};

const RestyleCase kCases[] = {
    {1, 3, {0, 1}, 201},         {2, 5, {0, 1, 3}, 202},      {3, 3, {0, 1}, 1},
    {4, 5, {0, 1, 3}, 2},        {11, 1, {1, 3}, 2},          {12, 0, {0, 3}, 2},
    {13, 3, {0, 1}, 1},          {14, 3, {0, 1}, 1},          {201, 3, {0, 1}, 1},
    {202, 5, {0, 1, 3}, 2},      {203, 3, {0, 1}, 1},         {204, 5, {0, 1, 3}, 2},
    {205, 3, {0, 1}, 401},       {207, 3, {0, 1}, 401},       {209, 3, {0, 1}, 1},
    {210, 5, {0, 1, 3}, 2},      {211, 3, {0, 1}, 1},         {212, 5, {0, 1, 3}, 2},
    {401, 3, {0, 1}, 1},         {402, 5, {0, 1, 3}, 2},      {403, 3, {0, 1}, 201},
    {404, 5, {0, 1, 3}, 202},    {407, 3, {0, 1}, 1},         {409, 3, {0, 1}, 1},
    {411, 3, {0, 1}, 1},         {412, 5, {0, 1, 3}, 2},      {413, 3, {0, 1}, 211},
    {414, 5, {0, 1, 3}, 2},      {601, 3, {0, 1}, 1},         {602, 5, {0, 1, 3}, 2},
    {605, 5, {0, 1, 3}, 2},      {801, 10, {0, 1}, 1},        {802, 6, {1, 0, 3}, 2},
    {805, 6, {1, 0, 3}, 802},    {1801, 3, {0, 1}, 1803},     {1802, 3, {0, 1}, 1801},
    {1803, 3, {0, 1}, 1801},     {2601, 51, {7, 8, 9}, 2603}, {2602, 51, {7, 8, 9}, 2601},
    {2603, 51, {7, 8, 9}, 2602},
};

// What a plot draws with, beyond its data.
constexpr UINT kDrawing[] = {
    pagewin::kPlotKind,           pagewin::kPlotVariant,      pagewin::kPlotLineVariant,
    pagewin::kPlotDisplay,        pagewin::kPlotDotPlot,      pagewin::kPlotSymbolScale,
    pagewin::kSymbolType,         pagewin::kSymbolTypeRepeat, pagewin::kLineType,
    pagewin::kLineColour,         pagewin::kFillColour,       pagewin::kPlotBarWidth,
    pagewin::kPlotBarArrangement,
};

class GraphStylePicker : public GraphJobPage {
protected:
    void SetUp() override {
        GraphJobPage::SetUp();
        Columns(kSheet);
    }
    // The first plot of a graph made in the style.
    pagewin::Handle Made(int style, int format, const std::vector<DWORD>& columns) {
        auto job = Job(style, format, columns);
        const pagewin::Handle graph = Run(*job);
        EXPECT_NE(graph, 0u) << style;
        const std::vector<pagewin::Handle> plots = graph ? Plots(graph) : std::vector<pagewin::Handle>{};
        return plots.empty() ? 0 : plots.front();
    }
};

TEST_F(GraphStylePicker, APlotRestyledWithItsColumnsDrawsAsOneMadeInThatStyle) {
    for (const RestyleCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.style);
        const pagewin::Handle made = Made(c.style, c.format, c.columns);
        ASSERT_NE(made, 0u);
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(made), c.style);

        const pagewin::Handle plot = Made(c.from, c.format, c.columns);
        ASSERT_NE(plot, 0u);
        ASSERT_EQ(OGraphStylePicker::StyleOfPlot(plot), c.from);
        OGraphStylePicker picker(c.style, plot, nullptr);
        EXPECT_EQ(picker.GetInitialStyle(), c.from);
        ASSERT_TRUE(picker.CanRestyle());
        EXPECT_TRUE(picker.Restyle());
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(plot), c.style);
        for (const UINT code : kDrawing)
            EXPECT_EQ(Get(plot, code), Get(made, code)) << std::hex << code;
        EXPECT_EQ(Get(plot, pagewin::kPlotStyle) & ~pagewin::kStyleFromColumns,
                  Get(made, pagewin::kPlotStyle) & ~pagewin::kStyleFromColumns);
        EXPECT_EQ(Get(plot, pagewin::kPlotDataSetCount), Get(made, pagewin::kPlotDataSetCount));
    }
}

TEST_F(GraphStylePicker, TheSameStyleOrOneThatNeedsOtherDataChangesNothing) {
    const pagewin::Handle plot = Made(1, 3, {0, 1});
    ASSERT_NE(plot, 0u);
    struct Case {
        int style;
        bool can; // the plot can take it with its columns
    };
    // Its own style; error bars, which need error values; a box plot, which reads its columns
    // as groups; a polar plot, a 3D plot and a pie, which need graphs of their own; a type.
    const Case cases[] = {{1, true},     {5, false},    {405, false},  {603, false}, {1601, false},
                          {1801, false}, {1000, false}, {1400, false}, {0, false},   {2401, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        OGraphStylePicker picker(c.style, plot, nullptr);
        EXPECT_EQ(picker.CanRestyle() != FALSE, c.can);
        EXPECT_FALSE(picker.Restyle());
        EXPECT_EQ(OGraphStylePicker::StyleOfPlot(plot), 1);
        EXPECT_EQ(Get(plot, pagewin::kPlotLineVariant), static_cast<LPARAM>(pagewin::LineVariant::None));
    }
}

} // namespace
} // namespace graph_test
