// The result graphs of graph jobs: columns computed from the first column of the set and the
// graph drawn of them.

#include "graph_job_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace graph_test {
namespace {

// The jobs write their computed columns back into the worksheet block, so these tests read the
// results there as well as from the plots.
class ResultGraphs : public GraphJobPage {
protected:
    // The numbers of the block's column (NaN: a cell that is none).
    std::vector<double> Numbers(int column, int rows) {
        std::vector<CellValue> cells(static_cast<std::size_t>(rows));
        EXPECT_EQ(block->ReadCells(0, column, cells.data(), rows), kDataOk);
        std::vector<double> numbers;
        for (const CellValue& cell : cells)
            numbers.push_back(cell.GetType() == CellValue::kTagDouble ? cell.GetDouble() : std::nan(""));
        return numbers;
    }
    // NaN compares unequal even to itself, so an expected NaN is matched by kind rather than by
    // distance. The size assertion comes first because the loop indexes both lists.
    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (std::isnan(expected[i]))
                EXPECT_TRUE(std::isnan(actual[i])) << i;
            else
                EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
        }
    }
};

TEST_F(ResultGraphs, ValuesLessTheirMeanAgainstTheObservations) {
    // Column 0 is the source and the empty column 1 takes the result. The mean is 12 / 4 = 3,
    // which gives -2, -1, 0 and 3.
    Columns({{1.0, 2.0, 3.0, 6.0}, {}});
    const pagewin::Handle graph = Run(*Job(2203, 1, {0, 1}));
    ASSERT_NE(graph, 0u);
    ExpectNear(Numbers(1, 4), {-2, -1, 0, 3});
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::XY));
    // The reference lines are shown.
    EXPECT_NE(Get(plot, pagewin::kPlotReferenceLines) & 0x8000, 0);
    EXPECT_EQ(Text(Axis(graph, 1), pagewin::kAxisTitle), "Observation");
    EXPECT_EQ(Text(Axis(graph, 2), pagewin::kAxisTitle), "Observation");
}

TEST_F(ResultGraphs, StandardisedValuesAsNeedles) {
    // Two pairs of source and result: columns 0 and 1 for the ordinary case, 2 and 3 for the
    // values without deviation.
    Columns({{1.0, 2.0, 3.0, 6.0}, {}, {2.0, 2.0, 2.0}, {}});
    const pagewin::Handle graph = Run(*Job(2204, 1, {0, 1}));
    ASSERT_NE(graph, 0u);
    // Mean 3, sample deviation sqrt(14 / 3).
    const double s = std::sqrt(14.0 / 3.0);
    // The squared differences 4, 1, 0 and 9 add up to 14, divided by n - 1 = 3.
    ExpectNear(Numbers(1, 4), {-2 / s, -1 / s, 0, 3 / s});
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::Bar));
    // A bar of width 0 is what makes a needle here; the plot itself is of the bar kind.
    EXPECT_EQ(Get(plot, pagewin::kPlotBarWidth), 0);
    // Values that are all equal have no deviation: nothing to standardise, no division by 0.
    Run(*Job(2204, 1, {2, 3}));
    ExpectNear(Numbers(3, 3), {std::nan(""), std::nan(""), std::nan("")});
}

TEST_F(ResultGraphs, SortedValuesAgainstTheirCumulativePercentages) {
    // The source is unsorted on purpose: column 1 takes the sorted values, column 2 their
    // percentages.
    Columns({{3.0, 1.0, 2.0}, {}, {}});
    const pagewin::Handle graph = Run(*Job(2205, 10, {0, 1, 2}));
    ASSERT_NE(graph, 0u);
    ExpectNear(Numbers(1, 3), {1, 2, 3});
    // The value of rank i among n stands at 100 * (i - 0.5) / n: for n = 3 that is 16.67, 50 and
    // 83.33, so neither 0 nor 100 is reached.
    ExpectNear(Numbers(2, 3), {50.0 / 3, 50, 250.0 / 3});
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotDisplay), 0x13018);
    EXPECT_EQ(Text(Axis(graph, 1), pagewin::kAxisTitle), "Cumulative Frequency");
    EXPECT_EQ(Text(Axis(graph, 2), pagewin::kAxisTitle), "Residual Value");
    EXPECT_EQ(Get(Axis(graph, 2), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Linear));
}

TEST_F(ResultGraphs, ObservationsPlacedBesideEachOtherWithTheirPoints) {
    // Here the result column comes first: column 0 is empty, and the observations are in columns 1
    // and 2.
    Columns({{}, {1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    const pagewin::Handle graph = Run(*Job(2202, 5, {0, 1, 2}));
    ASSERT_NE(graph, 0u);
    // The places are 1 and 2, each moved by 0.3.
    ExpectNear(Numbers(0, 2), {1.3, 2.3});
    const auto plots = Plots(graph);
    // Stops the test before plots[1] is read from a shorter list.
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(Get(plots[0], pagewin::kPlotVariant), 5);
    EXPECT_EQ(Get(plots[1], pagewin::kPlotVariant), 8);
    EXPECT_EQ(Text(plots[1], pagewin::kPlotName), "Plot 2");
}

} // namespace
} // namespace graph_test
