// The graph factory on a real page: graphs and plots of column sets by graph type, as the
// regression results ask for them.

#include "graph_job_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_factory.h"
#include "platform/win/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace graph_test {
namespace {

using testing::HasSubstr;

// The tests build a factory, let it make a graph and pass that through Hand, which puts it on the
// page. Only then do Graphs and Draw have it to work on.
class GraphFactory : public GraphJobPage {
protected:
    // A factory of the type and format over the fixture's worksheet with the column sets.
    std::unique_ptr<CGraphFactory> Factory(int type, int format,
                                           const std::vector<std::vector<DWORD>>& sets) {
        auto factory = std::make_unique<CGraphFactory>();
        factory->SetTarget(block.get());
        // One SetColumns call per inner list, so each list is a column set of its own. The first
        // and last rows are all 0, which stands for whole columns, and both row lists must be as
        // long as the column list.
        for (const auto& columns : sets)
            factory->SetColumns(columns, std::vector<DWORD>(columns.size(), 0),
                                std::vector<DWORD>(columns.size(), 0));
        factory->SetDataFormat(format);
        factory->SetGraphType(type);
        return factory;
    }
    // The column of the dimension in data set `set` of the plot.
    static LPARAM ColumnOf(pagewin::Handle plot, LPARAM set, LPARAM dimension) {
        // Reading takes two selections in order: the set index on the plot decides which data
        // handle comes back, and the dimension on that handle decides which column is read.
        // Dimensions count from 1 and columns from 0. Both selections stay as they are after the
        // call.
        auto* setAttribute = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        EXPECT_EQ(setAttribute(plot, pagewin::kPlotDataSetIndex, set), pagewin::kResultOk);
        const auto data = static_cast<pagewin::Handle>(Get(plot, pagewin::kPlotDataSet));
        setAttribute(data, pagewin::kDataDimension, dimension);
        return Get(data, pagewin::kDataColumn);
    }
};

TEST_F(GraphFactory, AFitWithOneVariableDrawsItsDataAsXAndY) {
    Columns({{2.0, 5.0, 7.5}, {3.0, 5.0, 7.0}});
    auto factory = Factory(201, 3, {{0, 1}});
    const pagewin::Handle graph = Hand(factory->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    ASSERT_EQ(Plots(graph).size(), 1u);
    const pagewin::Handle plot = Plots(graph)[0];
    EXPECT_EQ(Text(plot, pagewin::kPlotName), "Plot 1");
    EXPECT_EQ(ColumnOf(plot, 0, 1), 0);
    EXPECT_EQ(ColumnOf(plot, 0, 2), 1);
    EXPECT_EQ(Get(plot, pagewin::kPlotLineVariant), static_cast<LPARAM>(pagewin::LineVariant::Straight));
    // PixelOf assumes both axes run from 0 to 10, so they have to be fixed before the page is
    // drawn.
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    // At 50 dots per inch the 5 inch wide graph has 25 pixels per X unit, so a radius of 4 allows
    // about 0.16 units of error across.
    for (const auto& [x, y] : {std::pair{2.0, 3.0}, {5.0, 5.0}, {7.5, 7.0}})
        EXPECT_TRUE(DarkNear(image, PixelOf(graph, x, y), 4)) << x << "," << y;
    // The line ends at (7.5, 7), well away from (8, 2). This check keeps a picture that is dark
    // all over from passing.
    EXPECT_FALSE(DarkNear(image, PixelOf(graph, 8, 2), 4));
}

// Format 3 needs an X and a Y column, so the set {2} gives no plot. It uses up no number either:
// {2, 3} becomes "Plot 2", not "Plot 3".
TEST_F(GraphFactory, FurtherSetsBecomePlotsAndASetTooShortIsSkipped) {
    Columns({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}, {7.0, 8.0}});
    auto factory = Factory(201, 3, {{0, 1}, {2}, {2, 3}});
    const pagewin::Handle graph = Hand(factory->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    const auto plots = Plots(graph);
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(Text(plots[1], pagewin::kPlotName), "Plot 2");
    EXPECT_EQ(ColumnOf(plots[1], 0, 1), 2);
    EXPECT_EQ(ColumnOf(plots[1], 0, 2), 3);
}

// The result is a null pointer, and the page check after the loop shows that no half-made graph
// was left behind by one of the types.
TEST_F(GraphFactory, TypesWithoutANewGraphMakeNone) {
    Columns({{1.0, 2.0}, {3.0, 4.0}});
    for (const int type : {1, 2000, 1000, 2401}) {
        auto factory = Factory(type, 3, {{0, 1}});
        EXPECT_EQ(factory->CreateGraphOnPage(*pageObject), nullptr) << type;
    }
    EXPECT_TRUE(Graphs().empty());
}

// The first graph must be on the page before the second is made, or there would be nothing to
// cascade from. Both factories are temporaries that end with their statement, so the graphs have
// to outlive them.
TEST_F(GraphFactory, ASecondGraphIsCascadedAQuarterInchRightAndUp) {
    Columns({{1.0, 2.0}, {3.0, 4.0}});
    const pagewin::Handle first = Hand(Factory(201, 3, {{0, 1}})->CreateGraphOnPage(*pageObject));
    const pagewin::Handle second = Hand(Factory(201, 3, {{0, 1}})->CreateGraphOnPage(*pageObject));
    ASSERT_TRUE(first && second);
    const pagewin::Rectangle a = RectangleOf(first);
    const pagewin::Rectangle b = RectangleOf(second);
    EXPECT_EQ(a.left, -2500);
    EXPECT_EQ(a.top, 2000);
    EXPECT_EQ(b.left - a.left, 250);
    EXPECT_EQ(b.top - a.top, 250);
    EXPECT_EQ(b.right - b.left, a.right - a.left);
}

// The first two columns form a 2 by 2 grid, as a mesh from triplets needs, and the third holds its
// heights.
TEST_F(GraphFactory, AFitWithTwoVariablesMakesA3DMeshOnASquare) {
    Columns({{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, 6.0, 7.0, 8.0}});
    const pagewin::Handle graph = Hand(Factory(1001, 27, {{0, 1, 2}})->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(Get(graph, pagewin::kGraphType), static_cast<LPARAM>(pagewin::GraphType::ThreeD));
    EXPECT_EQ(Get(graph, pagewin::kGraph3D), 1);
    const pagewin::Rectangle square = RectangleOf(graph);
    EXPECT_EQ(square.right - square.left, square.top - square.bottom);
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::Mesh));
    // Dimensions 1 to 3 must map to columns 0 to 2 in the order given.
    for (LPARAM dimension = 1; dimension <= 3; ++dimension)
        EXPECT_EQ(ColumnOf(plot, 0, dimension), dimension - 1);
    EXPECT_TRUE(InkInside(Draw(kDotsPerInch), graph));
}

// The gap is in the heights, the grid itself being complete. The message is expected before the
// call because the box opens while the graph is being made.
TEST_F(GraphFactory, MissingValuesInA3DFitAreToldAndNothingIsKept) {
    Columns({{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, MissingCell{}, 7.0, 8.0}});
    ui.expectMessageBox(HasSubstr("contains missing values"), IDOK);
    EXPECT_EQ(Factory(1001, 27, {{0, 1, 2}})->CreateGraphOnPage(*pageObject), nullptr);
    EXPECT_TRUE(Graphs().empty());
}

// The new plot shares column 0 as X with the first one and takes column 2 as Y.
TEST_F(GraphFactory, PlotsAddedToTheCurrentGraph) {
    Columns(
        {{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, 6.0, 7.0, 8.0}, {5.0, MissingCell{}, 7.0, 8.0}});
    const pagewin::Handle graph = Hand(Factory(201, 3, {{0, 1}})->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    auto add = Factory(201, 3, {{0, 2}});
    // Adding needs both targets set beforehand: the page by its window handle and the graph by its
    // own handle.
    add->SetPage(window->hwnd());
    add->SetGraph(graph);
    // Zero means success here; a refusal returns an error code, as the next test shows.
    EXPECT_EQ(add->AddPlotsToCurrentGraph(), 0u);
    ASSERT_EQ(Plots(graph).size(), 2u);
    EXPECT_EQ(ColumnOf(Plots(graph)[1], 0, 2), 2);
}

TEST_F(GraphFactory, A3DPlotOfMissingValuesIsRefusedAndTakenOut) {
    Columns(
        {{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, 6.0, 7.0, 8.0}, {5.0, MissingCell{}, 7.0, 8.0}});
    const pagewin::Handle graph = Hand(Factory(1001, 27, {{0, 1, 2}})->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    ui.expectMessageBox(HasSubstr("contains missing values"), IDOK);
    auto add = Factory(1001, 27, {{0, 1, 3}});
    add->SetPage(window->hwnd());
    add->SetGraph(graph);
    EXPECT_EQ(add->AddPlotsToCurrentGraph(), pagewin::kErrorBadValue);
    // The one plot left is the mesh the graph began with, so the refused plot was taken out again
    // and the graph itself survived.
    EXPECT_EQ(Plots(graph).size(), 1u);
}

TEST_F(GraphFactory, CategoryGraphsTakeTextColumnsOutOrAreRefused) {
    // Pairs of X and Y: the second of each pair is read as a label in orientation 2 (405).
    Columns({{1.0, 2.0}, {"a", "b"}, {3.0, 4.0}, {5.0, 6.0}});
    ui.expectMessageBox("These columns contain text and have been removed from the dataset: 2,.", IDOK);
    auto factory = Factory(405, 3, {{0, 1, 2, 3}});
    const pagewin::Handle graph = Hand(factory->CreateGraphOnPage(*pageObject));
    ASSERT_NE(graph, 0u);
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotVariant), 5);
    EXPECT_EQ(Get(plot, pagewin::kPlotSymbolScale), 0x42);
    // With column 1 removed, the later columns move up: X stays column 0 and the next dimension
    // reads column 2. The message counts columns from 1, so it calls the removed one 2.
    EXPECT_EQ(ColumnOf(plot, 0, 1), 0);
    EXPECT_EQ(ColumnOf(plot, 0, 2), 2);
    // The alternative form draws error values from columns: no check, a paired graph.
    auto paired = Factory(405, 3, {{0, 1}});
    // Column 1 still holds text, yet no message is expected here, because this form skips the
    // check.
    paired->SetAlternativeForm(TRUE);
    const pagewin::Handle pairs = Hand(paired->CreateGraphOnPage(*pageObject));
    ASSERT_NE(pairs, 0u);
    EXPECT_EQ(Get(Plots(pairs).at(0), pagewin::kPlotVariant), 2);
    // Nothing but text: refused, and no third graph.
    ui.expectMessageBox(HasSubstr("contain text, and cannot be used"), IDOK);
    // This is the very set the alternative form has just accepted. Column 0 holds numbers, but
    // without that form the text in column 1 leads to refusal.
    EXPECT_EQ(Factory(405, 3, {{0, 1}})->CreateGraphOnPage(*pageObject), nullptr);
    EXPECT_EQ(Graphs().size(), 2u);
}

// Only columns from the cursor to the end count. Format 3 needs two, so {0, 1} is enough from
// cursor 0 but not from cursor 1, where one is left. Format 27 needs three, and format 9 is
// content with one.
TEST_F(GraphFactory, HasEnoughColumnsCountsFromTheCursor) {
    struct Case {
        std::vector<DWORD> columns;
        int format;
        int cursor;
        BOOL enough;
    };
    const Case cases[] = {
        {{0, 1}, 3, 0, TRUE},   {{0, 1}, 3, 1, FALSE}, {{0}, 3, 0, FALSE},       {{0, 1, 2}, 27, 0, TRUE},
        {{0, 1}, 27, 0, FALSE}, {{0}, 9, 0, TRUE},     {{0, 1, 2}, 31, 0, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGraphFactory::HasEnoughColumns(c.columns, c.format, c.cursor), c.enough)
            << c.format << " from " << c.cursor;
}

} // namespace
} // namespace graph_test
