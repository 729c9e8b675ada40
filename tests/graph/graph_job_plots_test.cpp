// Graph jobs beyond one graph of one plot: further column sets as further plots, plots added
// to the page's current graph or, when it cannot take them, a new graph cascaded beside the
// others; the polar angle axis, the histogram, and date and text columns.

#include "graph_job_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace graph_test {
namespace {

class GraphJobPlots : public GraphJobPage {
protected:
    // An add-plot job of the code over the columns.
    std::unique_ptr<OGraphOption> AddJob(int code, int format, std::vector<DWORD> columns) {
        auto job = std::make_unique<OGraphOption>(TRUE, code);
        job->SetDataFormat(format);
        for (const DWORD column : columns)
            job->GetJobColumnSet(0).Add(column, 0, 0);
        return job;
    }
    static double Real(pagewin::Handle object, UINT code) {
        double value = 0;
        Get(object, code, reinterpret_cast<LPARAM>(&value));
        return value;
    }
};

const std::vector<Column> kThreePairs = {
    {1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}, {7.0, 8.0}, {2.0, 9.0}, {4.0, 1.0},
};

TEST_F(GraphJobPlots, EachColumnSetBecomesAPlotNamedByItsPosition) {
    Columns(kThreePairs);
    auto job = Job(2, 3, {0, 1});
    for (int set = 1; set < 3; ++set)
        for (const DWORD column : {DWORD(2 * set), DWORD(2 * set + 1)})
            job->GetJobColumnSet(set).Add(column, 0, 0);
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    const auto plots = Plots(graph);
    ASSERT_EQ(plots.size(), 3u);
    for (std::size_t i = 0; i < plots.size(); ++i) {
        EXPECT_EQ(Text(plots[i], pagewin::kPlotName), "Plot " + std::to_string(i + 1));
        EXPECT_EQ(Get(plots[i], pagewin::kPlotDataSetCount), 1);
    }
}

TEST_F(GraphJobPlots, AnAddedPlotGoesIntoTheSelectedGraph) {
    Columns(kThreePairs);
    const pagewin::Handle first = Run(*Job(1, 3, {0, 1}));
    const pagewin::Handle second = Run(*Job(1, 3, {2, 3}));
    ASSERT_TRUE(first && second);
    // The user selected the first graph's plot: the plot goes there, not into the newest graph.
    const auto selected = static_cast<pagewin::Handle>(Plots(first)[0]);
    ASSERT_EQ(pageObject->SetDword(pagewin::kPageSelection, selected), pagewin::kResultOk);
    auto add = AddJob(1, 3, {4, 5});
    EXPECT_EQ(Run(*add), 0u);
    EXPECT_EQ(Plots(first).size(), 2u);
    EXPECT_EQ(Plots(second).size(), 1u);
    // Nothing selected: the newest graph takes it.
    ASSERT_EQ(pageObject->SetDword(pagewin::kPageSelection, 0), pagewin::kResultOk);
    EXPECT_EQ(Run(*AddJob(1, 3, {4, 5})), 0u);
    EXPECT_EQ(Plots(second).size(), 2u);
    EXPECT_EQ(Graphs().size(), 2u);
}

TEST_F(GraphJobPlots, AScatterAddedToAPieMakesANewGraphCascadedFromTheOthers) {
    Columns(kThreePairs);
    const pagewin::Handle first = Run(*Job(1, 3, {0, 1}));
    const pagewin::Handle pie = Run(*Job(1400, 9, {1}));
    ASSERT_TRUE(first && pie);
    const pagewin::Handle scatter = Run(*AddJob(1, 3, {2, 3}));
    ASSERT_NE(scatter, 0u);
    EXPECT_EQ(Plots(pie).size(), 1u);
    EXPECT_EQ(Graphs().size(), 3u);
    // The third graph of the page sits half an inch right of and above the default place.
    const pagewin::Rectangle placed = RectangleOf(scatter);
    EXPECT_EQ(placed.left, -2500 + 500);
    EXPECT_EQ(placed.top, 2000 + 500);
}

TEST_F(GraphJobPlots, AddingWithoutAGraphOnThePageMakesNothing) {
    Columns(kThreePairs);
    EXPECT_EQ(Run(*AddJob(1, 3, {0, 1})), 0u);
    EXPECT_TRUE(Graphs().empty());
}

TEST_F(GraphJobPlots, ThePolarAngleAxisTakesTheUnitAndRangeChosen) {
    Columns(kThreePairs);
    struct Case {
        int unit;
        const char* first;
        const char* second;
        pagewin::AngleUnit axisUnit;
        double from, to, step;
    };
    const double pi = 3.14159;
    const Case cases[] = {
        {0, nullptr, nullptr, pagewin::AngleUnit::Degrees, 0, 360, 30},
        {1, nullptr, nullptr, pagewin::AngleUnit::Radians, 0, 2 * pi, 1},
        {2, nullptr, nullptr, pagewin::AngleUnit::Grads, 0, 400, 400.0 / 12},
        {kTypedAngleUnit, "180", "-180", pagewin::AngleUnit::Degrees, 180, -180, -30},
        // Grads to 100 and radians to pi are grads and radians, not degrees.
        {7, nullptr, nullptr, pagewin::AngleUnit::Grads, 0, 100, 100.0 / 12},
        {8, nullptr, nullptr, pagewin::AngleUnit::Radians, 0, pi, 1},
        {kTypedAngleUnit, "0", "6", pagewin::AngleUnit::Degrees, 0, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        auto job = Job(1801, 3, {0, 1});
        if (c.first)
            job->SetAngleTexts(c.first, c.second);
        job->SetAngleUnit(c.unit);
        const pagewin::Handle graph = Run(*job);
        ASSERT_NE(graph, 0u);
        EXPECT_EQ(Text(graph, pagewin::kGraphName), "Polar Plot");
        const pagewin::Handle angles = Axis(graph, 2);
        EXPECT_EQ(Get(angles, pagewin::kAxisAngleUnit), static_cast<LPARAM>(c.axisUnit));
        EXPECT_NEAR(Real(angles, pagewin::kAxisFrom), c.from, 1e-9);
        EXPECT_NEAR(Real(angles, pagewin::kAxisTo), c.to, 1e-9);
        EXPECT_NEAR(Real(angles, pagewin::kAxisStep), c.step, 1e-9);
    }
}

TEST_F(GraphJobPlots, AHistogramCountsTheSourceIntoTheOutputColumnAndDrawsTheCounts) {
    // Ten values over [0, 10]: 3 in the first of two bins, 7 in the second.
    Columns({{0.0, 1.0, 2.0, 6.0, 7.0, 8.0, 9.0, 10.0, 5.5, 7.5}, {}});
    auto job = Job(2201, 40, {0, 1});
    job->SetBinCount(2);
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    CellValue counts[2];
    ASSERT_EQ(block->ReadCells(0, 1, counts, 2), kDataOk);
    EXPECT_EQ(counts[0].GetDouble(), 3);
    EXPECT_EQ(counts[1].GetDouble(), 7);
    const pagewin::Handle plot = Plots(graph).at(0);
    EXPECT_EQ(Get(plot, pagewin::kPlotKind), static_cast<LPARAM>(pagewin::PlotKind::Bar));
    EXPECT_EQ(Get(plot, pagewin::kPlotBarWidth), 1000);
    EXPECT_EQ(Text(Axis(graph, 1), pagewin::kAxisTitle), "Bins");
    EXPECT_EQ(Text(Axis(graph, 2), pagewin::kAxisTitle), "Count");
    // Bars of height 3 and 7 over their bins' values, [0, 5] and [5, 10], on the X axis in the
    // source's units.
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    const auto inked = [&](double x, double y) {
        return image.pixel(PixelOf(graph, x, y).toPoint()) != qRgb(255, 255, 255);
    };
    for (const double x : {0.5, 2.5, 4.5}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(inked(x, 2.5));
        EXPECT_FALSE(inked(x, 3.5));
    }
    for (const double x : {5.5, 7.5, 9.5}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(inked(x, 6.5));
        EXPECT_FALSE(inked(x, 7.5));
    }
}

TEST_F(GraphJobPlots, DateColumnsGiveDateAxesAndTextColumnsCategoryAxes) {
    // X: days in January 2024; Y: numbers. Then X: texts.
    Columns({{Date{45292}, Date{45300}, Date{45310}}, {1.0, 2.0, 3.0}, {"low", "mid", "high"}});
    const pagewin::Handle dated = Run(*Job(1, 3, {0, 1}));
    ASSERT_NE(dated, 0u);
    EXPECT_EQ(Get(Axis(dated, 1), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Date));
    EXPECT_EQ(Get(Axis(dated, 2), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Linear));
    const pagewin::Handle texts = Run(*Job(1, 3, {2, 1}));
    ASSERT_NE(texts, 0u);
    EXPECT_EQ(Get(Axis(texts, 1), pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Text));
}

} // namespace
} // namespace graph_test
