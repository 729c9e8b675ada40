// Graph creation by the graph job on a real page: every style the Graph Wizard offers makes its
// graph from fitting columns, and the drawn page shows the data where their numbers put them.

#include "graph_job_fixture.h"

#include "graph/graph_defaults.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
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
    Points,               // ink at each (X, Y) of columns 0 and 1 on axes fixed to [0, 10]
    VerticalBars,         // a bar from 0 up to each Y at its X, nothing just above it
    HorizontalBars,       // a bar from 0 across to each X at its Y
    VerticalBarsOfRows,   // one column (1): a bar from 0 up to each value at X = its row
    HorizontalBarsOfRows, // one column (0): a bar from 0 across to each value at Y = its row
    Line,                 // Points, and the line passes half-way between neighbouring points
    StepAlongX,           // Points joined by steps that hold each Y across to the next X
    StepAlongY,           // Points joined by steps that hold each X up to the next Y
    ColumnMeans,          // one point per column (1, 3): its mean, with its statistic
    DotsDown,             // Points, each with a line down to the X axis
    DotsAcross,           // Points, each with a line across to the Y axis
    VerticalBoxes,        // a box per column at X = 1, 2 from its lower to its upper quartile
    HorizontalBoxes,      // the same boxes laid along X at Y = 1, 2
    Pie,                  // a slice per value of column 1, each taking its share of the turn
    Ink,                  // something drawn inside the graph's frame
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
    {5, 0, 1, {1, 3}, kXY, PlotKind::XY, Check::ColumnMeans},
    {7, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {8, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {9, 1, 17, {1, 0, 2}, kXY, PlotKind::XY, Check::Points},
    {10, 1, 23, {0, 1, 2, 2}, kXY, PlotKind::XY, Check::Points},
    {11, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {12, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {13, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::DotsDown},
    {14, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::DotsAcross},
    {201, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Line},
    {202, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {203, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Line},
    {204, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {205, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {206, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {207, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {208, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {209, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::StepAlongX},
    {210, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {211, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::StepAlongY},
    {212, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {401, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {402, 1, 5, {0, 1, 3}, kXY, PlotKind::XY, Check::Points},
    {403, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Line},
    {404, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {405, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {406, 1, 18, {0, 1, 2}, kXY, PlotKind::XY, Check::Points},
    {407, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {408, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {409, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {410, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {411, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::StepAlongX},
    {412, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {413, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::StepAlongY},
    {414, 1, 3, {0, 1}, kXY, PlotKind::XY, Check::Points},
    {415, 1, 17, {1, 0, 2}, kXY, PlotKind::XY, Check::Points},
    {416, 1, 23, {0, 1, 2, 2}, kXY, PlotKind::XY, Check::Points},
    {601, 1, 3, {0, 1}, kXY, PlotKind::Bar, Check::VerticalBars},
    {601, 1, 1, {1}, kXY, PlotKind::Bar, Check::VerticalBarsOfRows},
    {602, 1, 5, {0, 1, 3}, kXY, PlotKind::Bar, Check::Ink},
    {603, 1, 18, {0, 1, 2}, kXY, PlotKind::Bar, Check::VerticalBars},
    {604, 1, 18, {0, 1, 2}, kXY, PlotKind::Bar, Check::Ink},
    {605, 1, 5, {0, 1, 3}, kXY, PlotKind::StackedBar, Check::Ink},
    {801, 1, 10, {0, 1}, kXY, PlotKind::Bar, Check::HorizontalBars},
    {801, 1, 0, {0}, kXY, PlotKind::Bar, Check::HorizontalBarsOfRows},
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
    {1400, 1, 9, {1}, GraphType::Pie, PlotKind::Pie, Check::Pie},
    {1601, 1, 1, {1, 3}, kXY, PlotKind::Box, Check::VerticalBoxes},
    {1602, 1, 0, {1, 3}, kXY, PlotKind::Box, Check::HorizontalBoxes},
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

    // The boxes of columns 1 ({3, 5, 7}: quartiles 4 and 6, whiskers to 3.4 and 6.6) and 3
    // ({6, 7, 8}: quartiles 6.5 and 7.5) at places 1 and 2, along Y or, laid across, along X.
    void ExpectBoxes(const QImage& image, pagewin::Handle graph, bool across) {
        struct Box {
            double place, low, median, high, whisker;
        };
        const auto at = [&](double place, double value) {
            return across ? PixelOf(graph, value, place) : PixelOf(graph, place, value);
        };
        for (const Box& box : {Box{1, 4, 5, 6, 3.7}, Box{2, 6.5, 7, 7.5, 6.3}}) {
            SCOPED_TRACE(testing::Message() << "box at " << box.place);
            for (const double edge : {box.low, box.median, box.high})
                EXPECT_TRUE(DarkNear(image, at(box.place, edge), 1));
            EXPECT_TRUE(DarkNear(image, at(box.place, box.whisker), 1));
            // Nothing between the boxes' places, nor past the whiskers.
            EXPECT_FALSE(DarkNear(image, at(box.place + 0.5, box.median), 2));
            EXPECT_FALSE(DarkNear(image, at(box.place, box.low - 2.5), 2));
        }
    }

    // The slices of column 1 ({3, 5, 7}: 72, 120 and 168 degrees clockwise from twelve
    // o'clock): each one colour from near its start to near its end, unlike its neighbours.
    void ExpectPieShares(const QImage& image, pagewin::Handle graph) {
        const QPointF centre = PixelOf(graph, 5, 5);
        const QPointF corner = PixelOf(graph, 10, 10);
        const double reach =
            0.4 * std::min(std::fabs(corner.x() - centre.x()), std::fabs(corner.y() - centre.y()));
        const auto colour = [&](double degrees) {
            const double a = degrees * M_PI / 180.0;
            const QPointF at = centre + reach * QPointF(std::sin(a), -std::cos(a));
            return image.pixel(static_cast<int>(at.x()), static_cast<int>(at.y()));
        };
        const double starts[] = {0, 72, 192, 360};
        std::vector<QRgb> middles;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "slice " << i);
            const double sweep = starts[i + 1] - starts[i];
            const QRgb middle = colour(starts[i] + sweep / 2);
            EXPECT_NE(middle, qRgb(255, 255, 255));
            EXPECT_EQ(colour(starts[i] + sweep * 0.15), middle);
            EXPECT_EQ(colour(starts[i] + sweep * 0.85), middle);
            middles.push_back(middle);
        }
        EXPECT_NE(middles[0], middles[1]);
        EXPECT_NE(middles[1], middles[2]);
        EXPECT_NE(middles[2], middles[0]);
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
    if (c.check == Check::Ink) {
        EXPECT_TRUE(InkInside(Draw(kDotsPerInch), graph));
        return;
    }
    if (c.check == Check::Pie) {
        ExpectPieShares(Draw(kDotsPerInch), graph);
        return;
    }
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    const double xs[] = {2.0, 5.0, 7.5};
    const double ys[] = {3.0, 5.0, 7.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "point " << xs[i] << "," << ys[i]);
        const bool lined =
            c.check == Check::Line || c.check == Check::StepAlongX || c.check == Check::StepAlongY;
        const bool dots = c.check == Check::DotsDown || c.check == Check::DotsAcross;
        if (c.check == Check::Points || lined || dots) {
            EXPECT_TRUE(DarkNear(image, PixelOf(graph, xs[i], ys[i]), 4));
            // Nothing is drawn where no point or line is: low at the right.
            EXPECT_FALSE(DarkNear(image, PixelOf(graph, 9, 1 + i), 4));
        }
        if (lined && i > 0) {
            // Between two points: the chord's middle, and the corners of the two ways to step.
            const double midX = (xs[i - 1] + xs[i]) / 2;
            const double midY = (ys[i - 1] + ys[i]) / 2;
            const QPointF across = PixelOf(graph, midX, ys[i - 1]);
            const QPointF up = PixelOf(graph, xs[i - 1], midY);
            const QPointF chord = PixelOf(graph, midX, midY);
            EXPECT_EQ(DarkNear(image, chord, 2), c.check == Check::Line);
            EXPECT_EQ(DarkNear(image, across, 2), c.check == Check::StepAlongX);
            EXPECT_EQ(DarkNear(image, up, 2), c.check == Check::StepAlongY);
        }
        if (dots) {
            // The drop line, dashed: inked along most of its length; none the other way.
            const bool down = c.check == Check::DotsDown;
            int inked = 0;
            for (int step = 1; step <= 9; ++step) {
                const double f = step / 10.0;
                inked += DarkNear(
                    image, down ? PixelOf(graph, xs[i], ys[i] * f) : PixelOf(graph, xs[i] * f, ys[i]), 1);
            }
            EXPECT_GE(inked, 5);
            EXPECT_FALSE(DarkNear(
                image, down ? PixelOf(graph, xs[i] / 2, ys[i]) : PixelOf(graph, xs[i], ys[i] / 2), 2));
        }
        switch (c.check) {
        case Check::VerticalBars:
            EXPECT_TRUE(Inked(image, PixelOf(graph, xs[i], ys[i] / 2)));
            EXPECT_FALSE(Inked(image, PixelOf(graph, xs[i], ys[i] + 1)));
            break;
        case Check::HorizontalBars:
            EXPECT_TRUE(Inked(image, PixelOf(graph, xs[i] / 2, ys[i])));
            EXPECT_FALSE(Inked(image, PixelOf(graph, xs[i] + 1, ys[i])));
            break;
        case Check::VerticalBarsOfRows:
            EXPECT_TRUE(Inked(image, PixelOf(graph, i + 1, ys[i] / 2)));
            EXPECT_FALSE(Inked(image, PixelOf(graph, i + 1, ys[i] + 1)));
            break;
        case Check::HorizontalBarsOfRows:
            EXPECT_TRUE(Inked(image, PixelOf(graph, xs[i] / 2, i + 1)));
            EXPECT_FALSE(Inked(image, PixelOf(graph, xs[i] + 1, i + 1)));
            break;
        default:
            break;
        }
    }
    if (c.check == Check::ColumnMeans) {
        // The columns are the X axis' two categories, a quarter and three quarters across;
        // each mean with its standard deviation ({3, 5, 7}: 5 +- 2, {6, 7, 8}: 7 +- 1) below
        // it (the legend may cover the upper ends), and nothing further down.
        for (const auto& [across, mean, sd] : {std::tuple{2.5, 5.0, 2.0}, std::tuple{7.5, 7.0, 1.0}}) {
            SCOPED_TRACE(testing::Message() << "mean " << mean);
            EXPECT_TRUE(DarkNear(image, PixelOf(graph, across, mean), 2));
            EXPECT_TRUE(DarkNear(image, PixelOf(graph, across, mean - sd), 2));
            EXPECT_FALSE(DarkNear(image, PixelOf(graph, across, mean - sd - 0.6), 2));
        }
    }
    if (c.check == Check::VerticalBoxes || c.check == Check::HorizontalBoxes)
        ExpectBoxes(image, graph, c.check == Check::HorizontalBoxes);
}

// The axes' tick parts are set grey and dashed; the frame keeps its own solid dark line.
TEST_F(EveryStyle, TheFrameIsDrawnWithItsOwnLine) {
    Columns(kSheet);
    auto job = Job(1, 3, {0, 1});
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    for (int step = 1; step < 40; ++step) {
        const double at = step / 4.0;
        SCOPED_TRACE(testing::Message() << "at " << at);
        for (const QPointF edge :
             {PixelOf(graph, at, 0), PixelOf(graph, at, 10), PixelOf(graph, 0, at), PixelOf(graph, 10, at)})
            EXPECT_TRUE(DarkNear(image, edge, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(GraphWizardStyles, EveryStyle, testing::ValuesIn(kStyles),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             return "Style" + std::to_string(info.param.style) + "Format" +
                                    std::to_string(info.param.format);
                         });

} // namespace
} // namespace graph_test
