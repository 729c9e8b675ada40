// The fitted curve on graphs: added to the graph of the data, and a new graph of the data and
// the curve, drawn on a real page.

#include "graph_job_fixture.h"

#include "engines/pagewin/pagewin_api.h"
#include "platform/win/dialogs.h"
#include "regression/fitted_curve_graphs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace graph_test {
namespace {

using testing::HasSubstr;

class FitResultGraphs : public GraphJobPage {
protected:
    // Data (1, 2), (3, 6), (5, 4) in columns 0 and 1; the curve y = x in columns 2 and 3.
    void SetUp() override {
        GraphJobPage::SetUp();
        Columns({{1.0, 3.0, 5.0}, {2.0, 6.0, 4.0}, {0.0, 4.0, 8.0}, {0.0, 4.0, 8.0}});
    }
    static LPARAM ColumnOf(pagewin::Handle plot, LPARAM dimension) {
        auto* setAttribute = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        EXPECT_EQ(setAttribute(plot, pagewin::kPlotDataSetIndex, 0), pagewin::kResultOk);
        const auto data = static_cast<pagewin::Handle>(Get(plot, pagewin::kPlotDataSet));
        setAttribute(data, pagewin::kDataDimension, dimension);
        return Get(data, pagewin::kDataColumn);
    }
};

TEST_F(FitResultGraphs, ANewGraphOfTheCurveAndTheData) {
    const pagewin::Handle graph = MakeFitGraph(*pageObject, window->hwnd(), block.get(), {0, 1}, {2, 3});
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(Graphs(), std::vector<pagewin::Handle>{graph});
    const auto plots = Plots(graph);
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(ColumnOf(plots[0], 1), 2);
    EXPECT_EQ(ColumnOf(plots[0], 2), 3);
    EXPECT_EQ(ColumnOf(plots[1], 1), 0);
    EXPECT_EQ(ColumnOf(plots[1], 2), 1);
    EXPECT_EQ(Get(plots[0], pagewin::kPlotLineVariant), static_cast<LPARAM>(pagewin::LineVariant::Straight));
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    // The data points, and the curve's line between its points.
    for (const auto& [x, y] : {std::pair{1.0, 2.0}, {3.0, 6.0}, {5.0, 4.0}, {2.0, 2.0}, {6.0, 6.0}})
        EXPECT_TRUE(DarkNear(image, PixelOf(graph, x, y), 4)) << x << "," << y;
    // No line joins the data points: they are a scatter plot.
    for (const auto& [x, y] : {std::pair{7.0, 2.0}, {2.0, 4.0}, {4.0, 5.0}})
        EXPECT_FALSE(DarkNear(image, PixelOf(graph, x, y), 2)) << x << "," << y;
}

TEST_F(FitResultGraphs, TheCurveAddedToTheGraphOfTheData) {
    const pagewin::Handle graph = Run(*Job(201, 3, {0, 1}));
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(AddFittedCurveToGraph(window->hwnd(), graph, block.get(), {2, 3}), 0u);
    EXPECT_EQ(Graphs().size(), 1u);
    const auto plots = Plots(graph);
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(ColumnOf(plots[1], 1), 2);
    EXPECT_EQ(ColumnOf(plots[1], 2), 3);
}

TEST_F(FitResultGraphs, ASurfaceOfTwoVariablesAndOneThatCannotBeDrawn) {
    Columns(
        {{1.0, 1.0, 2.0, 2.0}, {1.0, 2.0, 1.0, 2.0}, {5.0, 6.0, 7.0, 8.0}, {5.0, MissingCell{}, 7.0, 8.0}});
    const pagewin::Handle graph = MakeFitGraph(*pageObject, window->hwnd(), block.get(), {}, {0, 1, 2});
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(Get(Plots(graph).at(0), pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::Mesh));

    ui.expectMessageBox(HasSubstr("contains missing values"), IDOK);
    EXPECT_EQ(MakeFitGraph(*pageObject, window->hwnd(), block.get(), {}, {0, 1, 3}), 0u);
    EXPECT_EQ(Graphs(), std::vector<pagewin::Handle>{graph});
}

} // namespace
} // namespace graph_test
