// Graph creation by the graph job on a real page: every style the Graph Wizard offers makes its
// graph from fitting columns, and the drawn page shows what the style promises: the data where
// their numbers put them, symbols and lines where the style names them, error bars in the
// dimensions their columns or statistics give, bars at their places with their lengths.

#include "graph_job_fixture.h"

#include "engines/graphobj/style_looks.h"
#include "graph/graph_defaults.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

// Where a style's data stand on the picture, with the X and Y axes fixed to [0, 10].
enum class Places {
    Points,            // each (X, Y) of columns 0 and 1 (and of 0 and 3 for a second curve)
    PointsInColumns,   // each column's values upright at X = the column's number
    PointsInRows,      // each column's values across at Y = the column's number
    ColumnMeans,       // one point per column (1, 3): its mean at X = 1, 2, its statistic in Y
    ColumnMeansAcross, // the same laid across: the mean in X at Y = 1, 2, the statistic in X
    MeansXY,           // one point: the means of columns 1 and 3 with both statistics
    Bars,              // upright from 0 at their places, or across
    GroupedBars,       // two curves' bars side by side at each place
    StackedBars,       // two curves' bars one upon the other at each place
    MeanBars,          // one bar per column at 1, 2: its mean, with its statistic
    VerticalBoxes,     // a box per column at X = 1, 2 from its lower to its upper quartile
    HorizontalBoxes,   // the same boxes laid along X at Y = 1, 2
    Pie,               // a slice per value of column 1, each taking its share of the turn
    Inside,            // graphs drawn whole (3D, contour, polar, ternary): checked by colours
};

// The line a style draws through its points (in the line colour, blue).
enum class Line {
    None,
    Straight,   // through the chord's middle between points
    StepAlongX, // each Y held across to the next X
    StepAlongY, // each X held up to the next Y
    StepMidway, // across to half-way between the points, then up
    Needles,    // from each point down to 0
    DropDown,   // dashed drop lines from each point down to the X axis
    DropAcross, // dashed drop lines from each point across to the Y axis
};

// Error bars around the points or on the bars, in X, in Y or both.
enum Errors : unsigned { kNoErrors = 0, kErrorsInY = 1, kErrorsInX = 2 };

struct StyleCase {
    int style;
    int twoWay;
    int format;
    std::vector<DWORD> columns;
    pagewin::GraphType graphType;
    pagewin::PlotKind plotKind;
    Places places;
    bool symbols;        // symbols (red) at the points
    Line line;           // the line through them
    unsigned errors;     // Errors
    bool regression;     // the fitted line
    bool across = false; // bars laid along X
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << "style " << c.style << " format " << c.format;
}

using pagewin::GraphType;
using pagewin::PlotKind;
constexpr auto kXY = GraphType::Cartesian;
constexpr bool kSymbols = true;
constexpr bool kFit = true;
constexpr bool kAcross = true;

// A style drawn as points of columns 0 and 1.
StyleCase Scatter(int style, int format, std::vector<DWORD> columns, bool symbols, Line line,
                  unsigned errors = kNoErrors, bool regression = false) {
    return {style,   1,    format, std::move(columns), kXY, PlotKind::XY, Places::Points,
            symbols, line, errors, regression};
}

StyleCase BarStyle(int style, int twoWay, int format, std::vector<DWORD> columns, PlotKind kind,
                   Places places, unsigned errors, bool across) {
    return {style,  twoWay, format, std::move(columns), kXY, kind, places, false, Line::None,
            errors, false,  across};
}

StyleCase Whole(int style, int format, std::vector<DWORD> columns, GraphType graph, PlotKind kind,
                bool symbols, Line line) {
    return {style,          1,       format, std::move(columns), graph, kind,
            Places::Inside, symbols, line,   kNoErrors,          false};
}

const StyleCase kStyles[] = {
    Scatter(1, 3, {0, 1}, kSymbols, Line::None),
    Scatter(2, 5, {0, 1, 3}, kSymbols, Line::None),
    Scatter(3, 3, {0, 1}, kSymbols, Line::None, kNoErrors, kFit),
    Scatter(4, 3, {0, 1}, kSymbols, Line::None, kNoErrors, kFit),
    Scatter(5, 18, {0, 1, 2}, kSymbols, Line::None, kErrorsInY),
    Scatter(6, 18, {0, 1, 2}, kSymbols, Line::None, kErrorsInY),
    {5, 0, 1, {1, 3}, kXY, PlotKind::XY, Places::ColumnMeans, kSymbols, Line::None, kErrorsInY, false},
    Scatter(7, 18, {0, 1, 2}, kSymbols, Line::None, kErrorsInY, kFit),
    Scatter(8, 18, {0, 1, 2}, kSymbols, Line::None, kErrorsInY, kFit),
    Scatter(9, 17, {1, 0, 2}, kSymbols, Line::None, kErrorsInX),
    {9, 0, 0, {1, 3}, kXY, PlotKind::XY, Places::ColumnMeansAcross, kSymbols, Line::None, kErrorsInX, false},
    Scatter(10, 23, {0, 1, 2, 2}, kSymbols, Line::None, kErrorsInX | kErrorsInY),
    {10,
     0,
     3,
     {1, 3},
     kXY,
     PlotKind::XY,
     Places::MeansXY,
     kSymbols,
     Line::None,
     kErrorsInX | kErrorsInY,
     false},
    {11, 1, 1, {1, 3}, kXY, PlotKind::XY, Places::PointsInColumns, kSymbols, Line::None, kNoErrors, false},
    {12, 1, 0, {0, 3}, kXY, PlotKind::XY, Places::PointsInRows, kSymbols, Line::None, kNoErrors, false},
    Scatter(13, 3, {0, 1}, kSymbols, Line::DropDown),
    Scatter(14, 3, {0, 1}, kSymbols, Line::DropAcross),
    Scatter(201, 3, {0, 1}, false, Line::Straight),
    Scatter(202, 5, {0, 1, 3}, false, Line::Straight),
    Scatter(203, 3, {0, 1}, false, Line::Straight),
    Scatter(204, 5, {0, 1, 3}, false, Line::Straight),
    Scatter(205, 3, {0, 1}, false, Line::StepMidway),
    Scatter(206, 5, {0, 1, 3}, false, Line::StepMidway),
    Scatter(207, 3, {0, 1}, false, Line::Needles),
    Scatter(208, 5, {0, 1, 3}, false, Line::Needles),
    Scatter(209, 3, {0, 1}, false, Line::StepAlongX),
    Scatter(210, 5, {0, 1, 3}, false, Line::StepAlongX),
    Scatter(211, 3, {0, 1}, false, Line::StepAlongY),
    Scatter(212, 5, {0, 1, 3}, false, Line::StepAlongY),
    Scatter(401, 3, {0, 1}, kSymbols, Line::Straight),
    Scatter(402, 5, {0, 1, 3}, kSymbols, Line::Straight),
    Scatter(403, 3, {0, 1}, kSymbols, Line::Straight),
    Scatter(404, 5, {0, 1, 3}, kSymbols, Line::Straight),
    Scatter(405, 18, {0, 1, 2}, kSymbols, Line::Straight, kErrorsInY),
    Scatter(406, 18, {0, 1, 2}, kSymbols, Line::Straight, kErrorsInY),
    Scatter(407, 3, {0, 1}, kSymbols, Line::StepMidway),
    Scatter(408, 5, {0, 1, 3}, kSymbols, Line::StepMidway),
    Scatter(409, 3, {0, 1}, kSymbols, Line::Needles),
    Scatter(410, 5, {0, 1, 3}, kSymbols, Line::Needles),
    Scatter(411, 3, {0, 1}, kSymbols, Line::StepAlongX),
    Scatter(412, 5, {0, 1, 3}, kSymbols, Line::StepAlongX),
    Scatter(413, 3, {0, 1}, kSymbols, Line::StepAlongY),
    Scatter(414, 5, {0, 1, 3}, kSymbols, Line::StepAlongY),
    Scatter(415, 17, {1, 0, 2}, kSymbols, Line::Straight, kErrorsInX),
    Scatter(416, 23, {0, 1, 2, 2}, kSymbols, Line::Straight, kErrorsInX | kErrorsInY),
    BarStyle(601, 1, 3, {0, 1}, PlotKind::Bar, Places::Bars, kNoErrors, false),
    BarStyle(601, 1, 1, {1}, PlotKind::Bar, Places::Bars, kNoErrors, false),
    BarStyle(602, 1, 5, {0, 1, 3}, PlotKind::Bar, Places::GroupedBars, kNoErrors, false),
    BarStyle(603, 1, 18, {0, 1, 2}, PlotKind::Bar, Places::Bars, kErrorsInY, false),
    BarStyle(603, 0, 1, {1, 3}, PlotKind::Bar, Places::MeanBars, kErrorsInY, false),
    BarStyle(604, 1, 18, {0, 1, 2, 3, 2}, PlotKind::Bar, Places::GroupedBars, kErrorsInY, false),
    BarStyle(604, 0, 1, {1, 3}, PlotKind::Bar, Places::MeanBars, kErrorsInY, false),
    BarStyle(605, 1, 5, {0, 1, 3}, PlotKind::StackedBar, Places::StackedBars, kNoErrors, false),
    BarStyle(801, 1, 10, {0, 1}, PlotKind::Bar, Places::Bars, kNoErrors, kAcross),
    BarStyle(801, 1, 0, {1}, PlotKind::Bar, Places::Bars, kNoErrors, kAcross),
    BarStyle(802, 1, 6, {1, 0, 3}, PlotKind::Bar, Places::GroupedBars, kNoErrors, kAcross),
    BarStyle(803, 1, 17, {1, 0, 2}, PlotKind::Bar, Places::Bars, kErrorsInX, kAcross),
    BarStyle(803, 0, 0, {1, 3}, PlotKind::Bar, Places::MeanBars, kErrorsInX, kAcross),
    BarStyle(804, 1, 17, {1, 0, 2, 3, 2}, PlotKind::Bar, Places::GroupedBars, kErrorsInX, kAcross),
    BarStyle(805, 1, 6, {1, 0, 3}, PlotKind::StackedBar, Places::StackedBars, kNoErrors, kAcross),
    Whole(1000, 7, {4, 5, 6}, GraphType::ThreeD, PlotKind::Points3D, kSymbols, Line::None),
    Whole(1001, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Mesh, false, Line::Straight),
    Whole(1002, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Mesh, false, Line::Straight),
    Whole(1003, 7, {4, 5, 6}, GraphType::ThreeD, PlotKind::Points3D, kSymbols, Line::Straight),
    Whole(1004, 27, {4, 5, 6}, GraphType::ThreeD, PlotKind::Bar3D, false, Line::None),
    Whole(1200, 27, {4, 5, 6}, GraphType::Contour, PlotKind::Contour, false, Line::None),
    {1400, 1, 9, {1}, GraphType::Pie, PlotKind::Pie, Places::Pie, false, Line::None, kNoErrors, false},
    {1601, 1, 1, {1, 3}, kXY, PlotKind::Box, Places::VerticalBoxes, false, Line::None, kNoErrors, false},
    {1602, 1, 0, {1, 3}, kXY, PlotKind::Box, Places::HorizontalBoxes, false, Line::None, kNoErrors, false},
    Whole(1801, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, kSymbols, Line::None),
    Whole(1802, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, false, Line::Straight),
    Whole(1803, 3, {0, 1}, GraphType::Polar, PlotKind::PolarDegrees, kSymbols, Line::Straight),
    Scatter(2401, 3, {0, 1}, kSymbols, Line::None),
    Scatter(2402, 5, {0, 1, 3}, kSymbols, Line::None),
    Whole(2601, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, kSymbols, Line::None),
    Whole(2602, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, false, Line::Straight),
    Whole(2603, 51, {7, 8, 9}, GraphType::Ternary, PlotKind::Ternary, kSymbols, Line::Straight),
};

// The points of columns 0 and 1, and of 0 and 3 for the second curve of a multiple style.
constexpr double kXs[] = {2.0, 5.0, 7.5};
constexpr double kYs[] = {3.0, 5.0, 7.0};
constexpr double kSecondYs[] = {6.0, 7.0, 8.0};
// The error values of column 2.
constexpr double kError = 0.5;

// Red or blue, also where a thin line between two pixels is drawn half as strong.
bool IsRedPixel(QRgb p) {
    return qRed(p) > 150 && qRed(p) - qGreen(p) > 70 && qRed(p) - qBlue(p) > 70;
}
bool IsBluePixel(QRgb p) {
    return qBlue(p) > 150 && qBlue(p) - qRed(p) > 70 && qBlue(p) - qGreen(p) > 70;
}

template <typename Accept>
bool Near(const QImage& image, QPointF point, int radius, Accept accept) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at(static_cast<int>(point.x()) + dx, static_cast<int>(point.y()) + dy);
            if (image.rect().contains(at) && accept(image.pixel(at)))
                return true;
        }
    return false;
}
bool RedNear(const QImage& image, QPointF point, int radius = 2) {
    return Near(image, point, radius, &IsRedPixel);
}
bool BlueNear(const QImage& image, QPointF point, int radius = 1) {
    return Near(image, point, radius, &IsBluePixel);
}
// Whether the pixel is not the page's white.
bool Inked(const QImage& image, QPointF point) {
    const QPoint at(static_cast<int>(point.x()), static_cast<int>(point.y()));
    return image.rect().contains(at) && image.pixel(at) != qRgb(255, 255, 255);
}

// Symbols red, lines and edges blue, every curve alike: a colour tells which part is drawn.
class EveryStyle : public GraphJobPage, public testing::WithParamInterface<StyleCase> {
protected:
    void SetUp() override {
        GraphJobPage::SetUp();
        for (const auto& [key, value] :
             {std::pair{"Single Curve Symbol Color", "255"}, std::pair{"Multi Symbol Color", "255"},
              std::pair{"Multi Symbol Color Repeat", "1"}, std::pair{"Single Curve Line Color", "16711680"},
              std::pair{"Multi Curve Line Color", "16711680"}})
            ASSERT_TRUE(WritePrivateProfileString(kGraphDefaultsSection, key, value, kGraphDefaultsFile));
    }
    void TearDown() override {
        WritePrivateProfileString(kGraphDefaultsSection, nullptr, nullptr, kGraphDefaultsFile);
        GraphJobPage::TearDown();
    }

    // How many pixels of the graph's frame the test accepts.
    template <typename Accept>
    int CountInside(const QImage& image, pagewin::Handle graph, Accept accept) {
        const pagewin::Rectangle frame = RectangleOf(graph);
        const QRect inside = QRectF(OnImage(frame.left, frame.top, kDotsPerInch),
                                    OnImage(frame.right, frame.bottom, kDotsPerInch))
                                 .toRect();
        int count = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += image.valid(x, y) && accept(image.pixel(x, y));
        return count;
    }

    void ExpectPoints(const QImage& image, pagewin::Handle graph, const StyleCase& c);
    void ExpectMeans(const QImage& image, pagewin::Handle graph, const StyleCase& c);
    void ExpectBars(const QImage& image, pagewin::Handle graph, const StyleCase& c);
    void ExpectBoxes(const QImage& image, pagewin::Handle graph, bool across);
    void ExpectPieShares(const QImage& image, pagewin::Handle graph);
    void ExpectWhole(const QImage& image, pagewin::Handle graph, const StyleCase& c);
    void ExpectZeroLine(int style, int format, bool across);
};

void EveryStyle::ExpectPoints(const QImage& image, pagewin::Handle graph, const StyleCase& c) {
    const auto at = [&](double x, double y) { return PixelOf(graph, x, y); };
    const bool second = c.columns.size() == 3 && c.format == 5;
    for (int i = 0; i < 3; ++i) {
        const double x = kXs[i];
        const double y = kYs[i];
        SCOPED_TRACE(testing::Message() << "point " << x << "," << y);
        EXPECT_EQ(RedNear(image, at(x, y)), c.symbols);
        if (second) {
            EXPECT_EQ(RedNear(image, at(x, kSecondYs[i])), c.symbols);
        }
        // Error bars reach out from the point by the error, in their dimensions only.
        const double inside = kError * 0.7;
        const double outside = kError + 0.4;
        if (c.errors & kErrorsInY) {
            EXPECT_TRUE(RedNear(image, at(x, y + inside), 1));
            EXPECT_TRUE(RedNear(image, at(x, y - inside), 1));
            EXPECT_FALSE(RedNear(image, at(x, y + outside), 1));
        }
        if (c.errors & kErrorsInX) {
            EXPECT_TRUE(RedNear(image, at(x + inside, y), 1));
            EXPECT_TRUE(RedNear(image, at(x - inside, y), 1));
            EXPECT_FALSE(RedNear(image, at(x + outside, y), 1));
        }
        if (c.line == Line::None && !c.regression) {
            EXPECT_EQ(Inked(image, at(x, y + inside)), (c.errors & kErrorsInY) != 0);
            EXPECT_EQ(Inked(image, at(x + inside, y)), (c.errors & kErrorsInX) != 0);
        }
        // Nothing is drawn where no point or line is: low at the right.
        EXPECT_FALSE(Inked(image, at(9, 1 + i)));
        if (c.line == Line::Needles) {
            EXPECT_TRUE(BlueNear(image, at(x, y / 2)));
        }
        if (c.line == Line::DropDown || c.line == Line::DropAcross) {
            // The drop line, dashed: drawn along most of its length; none the other way.
            const bool down = c.line == Line::DropDown;
            int inked = 0;
            for (int step = 1; step <= 9; ++step) {
                const double f = step / 10.0;
                inked += BlueNear(image, down ? at(x, y * f) : at(x * f, y), 1);
            }
            EXPECT_GE(inked, 5);
            EXPECT_FALSE(Inked(image, down ? at(x / 2, y) : at(x, y / 2)));
        }
        if (i == 0 || c.regression)
            continue; // the fitted line passes near the chords
        // Between two points: the chord's middle, the corners of the two ways to step, and the
        // step half-way across. A second curve's needles and steps pass where the first curve
        // would step up at its points, so that corner is looked at with one curve only.
        const double x0 = kXs[i - 1];
        const double y0 = kYs[i - 1];
        const double midX = (x0 + x) / 2;
        const double quarterX = (x0 + midX) / 2;
        const double threeQuartersX = (midX + x) / 2;
        const bool acrossFirst = c.line == Line::StepAlongX || c.line == Line::StepMidway;
        EXPECT_EQ(BlueNear(image, at(midX, (y0 + y) / 2)),
                  c.line == Line::Straight || c.line == Line::StepMidway);
        EXPECT_EQ(BlueNear(image, at(midX, y0)), acrossFirst);
        EXPECT_EQ(BlueNear(image, at(quarterX, y0)), acrossFirst);
        EXPECT_EQ(BlueNear(image, at(threeQuartersX, y0)), c.line == Line::StepAlongX);
        if (!second) {
            EXPECT_EQ(BlueNear(image, at(x0, (y0 + y) / 2)), c.line == Line::StepAlongY);
        }
    }
    if (c.regression) {
        // The least-squares line of the three points, beyond them at both ends.
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int i = 0; i < 3; ++i) {
            sx += kXs[i];
            sy += kYs[i];
            sxx += kXs[i] * kXs[i];
            sxy += kXs[i] * kYs[i];
        }
        const double slope = (3 * sxy - sx * sy) / (3 * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / 3;
        for (const double x : {0.5, 9.5})
            EXPECT_TRUE(BlueNear(image, at(x, slope * x + intercept), 2)) << x;
    } else if (c.line == Line::None) {
        EXPECT_FALSE(Inked(image, at(0.5, 1.9)));
    }
}

void EveryStyle::ExpectMeans(const QImage& image, pagewin::Handle graph, const StyleCase& c) {
    const auto at = [&](double x, double y) { return PixelOf(graph, x, y); };
    if (c.places == Places::MeansXY) {
        // The pair of columns is one point: their means (5, 7) with X +- 2 and Y +- 1.
        EXPECT_TRUE(RedNear(image, at(5, 7)));
        EXPECT_TRUE(RedNear(image, at(5 + 1.8, 7), 1));
        EXPECT_TRUE(RedNear(image, at(5 - 1.8, 7), 1));
        EXPECT_TRUE(RedNear(image, at(5, 7 + 0.9), 1));
        EXPECT_FALSE(Inked(image, at(5 + 2.4, 7)));
        EXPECT_FALSE(Inked(image, at(5, 7 + 1.4)));
        return;
    }
    // The columns are the categories 1 and 2; each mean with its standard deviation
    // ({3, 5, 7}: 5 +- 2, {6, 7, 8}: 7 +- 1) in its dimension, and none in the other.
    const bool across = c.places == Places::ColumnMeansAcross;
    const auto place = [&](double number, double value) {
        return across ? at(value, number) : at(number, value);
    };
    for (const auto& [number, mean, sd] : {std::tuple{1.0, 5.0, 2.0}, std::tuple{2.0, 7.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "mean " << mean);
        EXPECT_TRUE(RedNear(image, place(number, mean)));
        EXPECT_TRUE(RedNear(image, place(number, mean - sd * 0.9), 1));
        EXPECT_TRUE(RedNear(image, place(number, mean + sd * 0.9), 1));
        EXPECT_FALSE(Inked(image, place(number, mean - sd - 0.4)));
        EXPECT_FALSE(Inked(image, place(number + 0.3, mean)));
    }
}

void EveryStyle::ExpectBars(const QImage& image, pagewin::Handle graph, const StyleCase& c) {
    // Each bar from 0 to its length at its place (the row number for one column of values);
    // a second curve's bars beside them or upon them.
    struct Bar {
        double place, length, second;
    };
    std::vector<Bar> bars;
    const bool rows = c.columns.size() == 1;
    const bool yx = c.format == 10;
    for (int i = 0; i < 3; ++i) {
        // Upright bars and YX pairs stand at column 0 and reach column 1; the other bars across
        // stand at their Y (column 1) and reach X (column 0, and 3 for a second curve).
        if (rows)
            bars.push_back({i + 1.0, kYs[i], 0}); // column 1
        else if (!c.across || yx)
            bars.push_back({kXs[i], kYs[i], kSecondYs[i]});
        else
            bars.push_back({kYs[i], kXs[i], kSecondYs[i]});
    }
    if (c.places == Places::MeanBars)
        bars = {{1, 5, 0}, {2, 7, 0}};
    const double deviations[] = {2, 1}; // of the mean bars' columns
    const auto at = [&](double place, double length) {
        return c.across ? PixelOf(graph, length, place) : PixelOf(graph, place, length);
    };
    // Bars are 0.6 of the smallest distance between places wide; grouped bars share that,
    // each a quarter of it from the place.
    const double spacing = c.places == Places::MeanBars || rows ? 1 : c.across && !yx ? 2 : 2.5;
    const double quarter = spacing * 0.6 / 4;
    // Inside a simple bar's width, beyond its error bar's caps.
    const double beside = spacing * 0.25;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        SCOPED_TRACE(testing::Message() << "bar at " << bar.place);
        const double error = c.places == Places::MeanBars ? deviations[i] : c.errors ? kError : 0;
        switch (c.places) {
        case Places::Bars:
        case Places::MeanBars:
            EXPECT_TRUE(Inked(image, at(bar.place, bar.length / 2)));
            // The whole width of the bar, not a share of it.
            EXPECT_TRUE(Inked(image, at(bar.place + quarter, bar.length / 2)));
            EXPECT_TRUE(Inked(image, at(bar.place - quarter, bar.length / 2)));
            EXPECT_FALSE(Inked(image, at(bar.place, bar.length + error + 0.4)));
            if (error > 0) {
                // The error bar stands on the middle of its bar, not beside it.
                EXPECT_TRUE(DarkNear(image, at(bar.place, bar.length + error * 0.7), 1));
                EXPECT_FALSE(Inked(image, at(bar.place + beside, bar.length + error * 0.7)));
            }
            break;
        case Places::GroupedBars:
            EXPECT_TRUE(Inked(image, at(bar.place - quarter, bar.length / 2)));
            EXPECT_TRUE(Inked(image, at(bar.place + quarter, bar.second / 2)));
            EXPECT_FALSE(Inked(image, at(bar.place - quarter, bar.length + error + 0.4)));
            if (error > 0) {
                EXPECT_TRUE(DarkNear(image, at(bar.place - quarter, bar.length + error * 0.7), 1));
                EXPECT_TRUE(DarkNear(image, at(bar.place + quarter, bar.second + error * 0.7), 1));
                EXPECT_FALSE(Inked(image, at(bar.place, std::max(bar.length, bar.second) + error * 0.7)));
            }
            break;
        case Places::StackedBars:
            EXPECT_TRUE(Inked(image, at(bar.place, bar.length / 2)));
            if (bar.length + bar.second < 9.5) {
                EXPECT_TRUE(Inked(image, at(bar.place, bar.length + bar.second - 0.3)));
                EXPECT_FALSE(Inked(image, at(bar.place, bar.length + bar.second + 0.4)));
            }
            break;
        default:
            break;
        }
    }
}

// The boxes of columns 1 ({3, 5, 7}: quartiles 4 and 6, whiskers to 3.4 and 6.6) and 3
// ({6, 7, 8}: quartiles 6.5 and 7.5) at places 1 and 2, along Y or, laid across, along X.
void EveryStyle::ExpectBoxes(const QImage& image, pagewin::Handle graph, bool across) {
    struct Box {
        double place, low, median, high, whisker;
    };
    const auto at = [&](double place, double value) {
        return across ? PixelOf(graph, value, place) : PixelOf(graph, place, value);
    };
    const auto drawn = [&](QPointF point) { return DarkNear(image, point, 1) || BlueNear(image, point, 1); };
    for (const Box& box : {Box{1, 4, 5, 6, 3.7}, Box{2, 6.5, 7, 7.5, 6.3}}) {
        SCOPED_TRACE(testing::Message() << "box at " << box.place);
        for (const double edge : {box.low, box.median, box.high})
            EXPECT_TRUE(drawn(at(box.place, edge)));
        EXPECT_TRUE(drawn(at(box.place, box.whisker)));
        // Nothing between the boxes' places, nor past the whiskers.
        EXPECT_FALSE(Inked(image, at(box.place + 0.5, box.median)));
        EXPECT_FALSE(Inked(image, at(box.place, box.low - 2.5)));
    }
}

// The slices of column 1 ({3, 5, 7}: 72, 120 and 168 degrees clockwise from twelve o'clock):
// each one colour from near its start to near its end, unlike its neighbours.
void EveryStyle::ExpectPieShares(const QImage& image, pagewin::Handle graph) {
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

void EveryStyle::ExpectWhole(const QImage& image, pagewin::Handle graph, const StyleCase& c) {
    EXPECT_TRUE(InkInside(image, graph));
    if (c.plotKind == PlotKind::Contour) {
        // Levels a little apart over the grid's range, each a hue of its own from blue to red.
        std::set<int> hues;
        CountInside(image, graph, [&](QRgb p) {
            const QColor colour = QColor::fromRgb(p);
            if (colour.hsvSaturation() > 150 && colour.value() > 100)
                hues.insert(colour.hsvHue() / 8);
            return false;
        });
        EXPECT_GE(hues.size(), 6u);
        return;
    }
    // Symbols where symbols are named, lines where lines are named, nothing of the other.
    EXPECT_EQ(CountInside(image, graph, &IsRedPixel) > 10, c.symbols);
    EXPECT_EQ(CountInside(image, graph, &IsBluePixel) > 10, c.line != Line::None);
    if (c.plotKind == PlotKind::Bar3D) {
        // Bars are blocks: their grey faces cover a good part of the frame, not needles.
        const int faces = CountInside(image, graph, [](QRgb p) {
            return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 90 && qRed(p) < 200;
        });
        EXPECT_GT(faces, CountInside(image, graph, [](QRgb) { return true; }) / 20);
    }
}

TEST_P(EveryStyle, DrawsWhatItsStylePromises) {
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
    if (c.places == Places::Inside) {
        ExpectWhole(Draw(kDotsPerInch), graph, c);
        return;
    }
    if (c.places == Places::Pie) {
        ExpectPieShares(Draw(kDotsPerInch), graph);
        return;
    }
    FixAxis(Axis(graph, 1), 0, 10);
    FixAxis(Axis(graph, 2), 0, 10);
    const QImage image = Draw(kDotsPerInch);
    switch (c.places) {
    case Places::Points:
        ExpectPoints(image, graph, c);
        break;
    case Places::PointsInColumns:
    case Places::PointsInRows: {
        // Column 1 or 0 at place 1 and column 3 ({6, 7, 8}) at place 2, and nothing beyond.
        const bool across = c.places == Places::PointsInRows;
        const auto place = [&](double number, double value) {
            return across ? PixelOf(graph, value, number) : PixelOf(graph, number, value);
        };
        const std::vector<double> first =
            across ? std::vector<double>{2, 5, 7.5} : std::vector<double>{3, 5, 7};
        for (const double value : first)
            EXPECT_TRUE(RedNear(image, place(1, value))) << value;
        for (const double value : {6.0, 7.0, 8.0})
            EXPECT_TRUE(RedNear(image, place(2, value))) << value;
        EXPECT_FALSE(RedNear(image, place(3, first[2])));
        break;
    }
    case Places::ColumnMeans:
    case Places::ColumnMeansAcross:
    case Places::MeansXY:
        ExpectMeans(image, graph, c);
        break;
    case Places::VerticalBoxes:
    case Places::HorizontalBoxes:
        ExpectBoxes(image, graph, c.places == Places::HorizontalBoxes);
        break;
    default:
        ExpectBars(image, graph, c);
        break;
    }
}

// Bars whose values cross zero, upright or across, stand on a zero line drawn over the whole
// frame; with the value axis fixed to [-5, 5], zero lies across its middle.
void EveryStyle::ExpectZeroLine(int style, int format, bool across) {
    Columns({{2.0, 5.0, 8.0}, {3.0, -2.0, 4.0}});
    auto job = Job(style, format, {0, 1});
    const pagewin::Handle graph = Run(*job);
    ASSERT_NE(graph, 0u);
    FixAxis(Axis(graph, across ? 2 : 1), 0, 10);
    FixAxis(Axis(graph, across ? 1 : 2), -5, 5);
    const QImage image = Draw(kDotsPerInch);
    const auto at = [&](double place, double value) {
        return across ? PixelOf(graph, value + 5, place) : PixelOf(graph, place, value + 5);
    };
    // Along zero between the bars and beyond them; nothing half a unit off it.
    for (const double place : {0.5, 3.5, 6.5, 9.5}) {
        EXPECT_TRUE(DarkNear(image, at(place, 0), 1)) << place;
        EXPECT_FALSE(Inked(image, at(place, 0.5))) << place;
    }
    // The bar of -2 hangs below zero; the others stand on it.
    EXPECT_TRUE(Inked(image, at(5, -1)));
    EXPECT_TRUE(Inked(image, at(2, 1.5)));
    EXPECT_FALSE(Inked(image, at(2, -1)));
}

TEST_F(EveryStyle, UprightBarsCrossingZeroStandOnAZeroLine) {
    ExpectZeroLine(601, 3, false);
}

TEST_F(EveryStyle, BarsAcrossCrossingZeroStandOnAZeroLine) {
    ExpectZeroLine(801, 10, true);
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

// The palettes' pictures are drawn from the graph object engine's table of what each style
// shows: the table says what the graphs above are seen to draw, so a picture cannot promise
// what its style's graph does not show.
TEST(StylePictures, ShowWhatTheStylesGraphDraws) {
    using graphobj::LookLine;
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.style);
        const graphobj::StyleLook* look = graphobj::LookOf(c.style);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ((look->parts & graphobj::kLookSymbols) != 0, c.symbols);
        EXPECT_EQ((look->parts & graphobj::kLookRegression) != 0, c.regression);
        EXPECT_EQ((look->parts & graphobj::kLookErrorsY) != 0, (c.errors & kErrorsInY) != 0);
        EXPECT_EQ((look->parts & graphobj::kLookErrorsX) != 0, (c.errors & kErrorsInX) != 0);
        EXPECT_EQ((look->parts & graphobj::kLookDropDown) != 0, c.line == Line::DropDown);
        EXPECT_EQ((look->parts & graphobj::kLookDropAcross) != 0, c.line == Line::DropAcross);
        // A spline passes its points as the straight line's test sees it.
        static const std::map<LookLine, Line> kLines = {{LookLine::None, Line::None},
                                                        {LookLine::Straight, Line::Straight},
                                                        {LookLine::Spline, Line::Straight},
                                                        {LookLine::StepAlongX, Line::StepAlongX},
                                                        {LookLine::StepAlongY, Line::StepAlongY},
                                                        {LookLine::StepMidway, Line::StepMidway},
                                                        {LookLine::Needles, Line::Needles}};
        const bool dropLines = c.line == Line::DropDown || c.line == Line::DropAcross;
        EXPECT_EQ(kLines.at(look->line), dropLines ? Line::None : c.line);
        const bool bars = c.places == Places::Bars || c.places == Places::GroupedBars ||
                          c.places == Places::StackedBars || c.places == Places::MeanBars;
        const bool lookBars = look->shape == graphobj::LookShape::VerticalBars ||
                              look->shape == graphobj::LookShape::HorizontalBars;
        EXPECT_EQ(lookBars, bars);
        if (bars) {
            EXPECT_EQ(look->shape == graphobj::LookShape::HorizontalBars, c.across);
            EXPECT_EQ((look->parts & graphobj::kLookStacked) != 0, c.places == Places::StackedBars);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GraphWizardStyles, EveryStyle, testing::ValuesIn(kStyles),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             return "Style" + std::to_string(info.param.style) + "Format" +
                                    std::to_string(info.param.format) +
                                    (info.param.twoWay == 0 ? "Computed" : "");
                         });

} // namespace
} // namespace graph_test
