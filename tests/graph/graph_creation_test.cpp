// Graph creation by the graph job on a real page: every style the Graph Wizard offers makes its
// graph from fitting columns, and the drawn page shows the data where their numbers put them.

#include "graph_job_fixture.h"

#include "graph/graph_defaults.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph_test {
namespace {

// The worksheet every style draws from. Columns 0-3: X, Y, small error values and a second
// Y; 4-6: X, Y and Z of a 3 x 3 grid; 7-9: ternary shares adding up to 1.
const std::vector<Column> kSheet = {
    {2.0, 5.0, 7.5},
    {3.0, 5.0, 7.0},
    {0.5, 0.5, 0.5},
    {6.0, 7.0, 8.0},
    {1.0, 1.0, 1.0, 2.0, 2.0, 2.0, 3.0, 3.0, 3.0},
    {1.0, 2.0, 3.0, 1.0, 2.0, 3.0, 1.0, 2.0, 3.0},
    {1.0, 2.0, 3.0, 2.0, 3.0, 4.0, 3.0, 4.0, 5.0},
    {0.2, 0.5, 0.1},
    {0.3, 0.25, 0.1},
    {0.5, 0.25, 0.8},
};

// How the drawn graph is checked.
enum class Check {
    Points,         // ink at each (X, Y) of columns 0 and 1 on axes fixed to [0, 10]
    VerticalBars,   // a bar from 0 up to each Y at its X, nothing just above it
    HorizontalBars, // a bar from 0 across to each X at its Y
    Ink,            // something drawn inside the graph's frame
    Bound,          // the columns bound; the page engine draws no pie or horizontal box of them
};

struct StyleCase {
    int style;
    int twoWay;
    int format;
    std::vector<DWORD> columns;
    pagewin::GraphType graphType;
    pagewin::PlotKind plotKind;
    Check check;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << "style " << c.style << " format " << c.format;
}

using pagewin::GraphType;
using pagewin::PlotKind;
constexpr auto kXY = GraphType::Cartesian;

const StyleCase kStyles[] = {
    {1, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {2, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {3, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {4, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {5, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {6, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {7, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {8, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {9, 1, 17, {1, 0, 2}, kXY, PlotKind::XY, Check::Points},
    {10, 1, 23, {0, 1, 2, 2}, kXY, PlotKind::XY, Check::Points},
    {11, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {12, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {13, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Ink},
    {14, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {201, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {202, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {203, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {204, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {205, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {206, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {207, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {208, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {209, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {210, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {211, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {212, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {401, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {402, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {403, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {404, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {405, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {406, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {407, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {408, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {409, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {410, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {411, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {412, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {413, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {414, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {415, 1, 17, {1, 0, 2}, kXY, PlotKind::XY, Check::Points},
    {416, 1, 23, {0, 1, 2, 2}, kXY, PlotKind::XY, Check::Points},
    {601, 1, 3, {0, 1}, kXY, PlotKind::Bar, Check::VerticalBars},
    {602, 1, 5, {0, 1, 3}, kXY, PlotKind::Bar, Check::Ink},
    {603, 1, 18, {0, 1, 2}, kXY, PlotKind::Bar, Check::VerticalBars},
    {604, 1, 18, {0, 1, 2}, kXY, PlotKind::Bar, Check::Ink},
    {605, 1, 5, {0, 1, 3}, kXY, PlotKind::StackedBar, Check::Ink},
    {801, 1, 10, {0, 1}, kXY, PlotKind::Bar, Check::HorizontalBars},
    {802, 1, 6, {1, 0, 3}, kXY, PlotKind::Bar, Check::Ink},
    {803, 1, 17, {0, 1, 2}, kXY, PlotKind::Bar, Check::HorizontalBars},
    {804, 1, 17, {1, 0, 2}, kXY, PlotKind::Bar, Check::Ink},
    {805, 1, 6, {1, 0, 3}, kXY, PlotKind::StackedBar, Check::Ink},
    {1000, 1, 7, {4, 5, 6}, GraphType::ThreeD, PlotKind::Points3D, Check::Ink},
    {1001, 1, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Mesh, Check::Ink},
    {1002, 1, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Mesh, Check::Ink},
    {1003, 1, 7, {4, 5, 6}, GraphType::ThreeD, PlotKind::Points3D, Check::Ink},
    {1004, 1, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Bar3D, Check::Ink},
    {1200, 1, 27, {4, 5, 6}, GraphType::Contour, PlotKind::Contour, Check::Ink},
    {1400, 1, 9, {1}, GraphType::Pie, PlotKind::Pie, Check::Bound},
    {1601, 1, 1, {1, 3}, kXY, PlotKind::Box, Check::Ink},
    {1602, 1, 0, {1, 3}, kXY, PlotKind::Box, Check::Bound},
    {1801, 1, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, Check::Ink},
    {1802, 1, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, Check::Ink},
    {1803, 1, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, Check::Ink},
    {2401, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {2402, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {2601, 1, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, Check::Ink},
    {2602, 1, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, Check::Ink},
    {2603, 1, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, Check::Ink},
};

// Solid lines, so that a line is seen wherever it passes.
class EveryStyle : public GraphJobPage, public testing::WithParamInterface<StyleCase> {
protected:
    void SetUp() override {
        GraphJobPage::SetUp();
        for (const char* key : {"Single Curve Line Type", "Multi Curve Line Type"})
            ASSERT_TRUE(WritePrivateProfileString(kGraphDefaultsSection, key, "1", kGraphDefaultsFile));
    }
    void TearDown() override {
        WritePrivateProfileString(kGraphDefaultsSection, nullptr, nullptr, kGraphDefaultsFile);
        GraphJobPage::TearDown();
    }
};

// Whether the pixel is not the page's white.
bool Inked(const QImage& image, QPointF point) {
    const QPoint at(static_cast<int>(point.x()), static_cast<int>(point.y()));
    return image.rect().contains(at) && image.pixel(at) != qRgb(255, 255, 255);
}

TEST_P(EveryStyle, MakesItsGraphAndDrawsTheData) {
    const StyleCase& c = GetParam();
    Columns(kSheet);
    auto job = Job(c.style, c.format, c.columns, c.twoWay);
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    EXPECT_EQ(Graphs(), std::vector<pagewin::Handle>{graph});
    EXPECT_EQ(Get(graph, pagewin::kGraphType), static_cast<LPARAM>(c.graphType));
    const auto plots = Plots(graph);
    ASSERT_FALSE(plots.empty());
    EXPECT_EQ(Get(plots[0], pagewin::kPlotKind), static_cast<LPARAM>(c.plotKind));
    EXPECT_EQ(Text(plots[0], pagewin::kPlotName), "Plot 1");
    ASSERT_GT(Get(plots[0], pagewin::kPlotDataSetCount), 0);
    if (c.check == Check::Bound) {
        // The first data set reads the first picked column in the first dimension.
        ASSERT_EQ(pagewin::Entry<pagewin::Ordinal::SetAttribute>()(plots[0], pagewin::kPlotDataSetIndex, 0),
                  pagewin::kResultOk);
        const auto set = static_cast<pagewin::Handle>(Get(plots[0], pagewin::kPlotDataSet));
        pagewin::Entry<pagewin::Ordinal::SetAttribute>()(set, pagewin::kDataDimension, 1);
        EXPECT_EQ(Get(set, pagewin::kDataColumn), static_cast<LPARAM>(c.columns[0]));
        return;
    }
    if (c.check == Check::Ink) {
        EXPECT_TRUE(InkInside(Draw(kDotsPerInch), graph));
        return;
    }
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    const double xs[] = {2.0, 5.0, 7.5};
    const double ys[] = {3.0, 5.0, 7.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "point " << xs[i] << "," << ys[i]);
        switch (c.check) {
        case Check::Points:
            EXPECT_TRUE(DarkNear(image, PixelOf(graph, xs[i], ys[i]), 4));
            // Nothing is drawn where no point or line is: low at the right.
            EXPECT_FALSE(DarkNear(image, PixelOf(graph, 9, 1 + i), 4));
            break;
        case Check::VerticalBars:
            EXPECT_TRUE(Inked(image, PixelOf(graph, xs[i], ys[i] / 2)));
            EXPECT_FALSE(Inked(image, PixelOf(graph, xs[i], ys[i] + 1)));
            break;
        case Check::HorizontalBars:
            EXPECT_TRUE(Inked(image, PixelOf(graph, xs[i] / 2, ys[i])));
            EXPECT_FALSE(Inked(image, PixelOf(graph, xs[i] + 1, ys[i])));
            break;
        default:
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GraphWizardStyles, EveryStyle, testing::ValuesIn(kStyles),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             return "Style" + std::to_string(info.param.style);
                         });

} // namespace
} // namespace graph_test
