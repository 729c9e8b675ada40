// Page drawing checked by geometry, not by stored pictures: data land on the pixels their
// values say, bars and slices match the data, ternary shares sit where they should, ticks are
// nice values, nothing leaves the frame, dense data draw as every point does, bad data draw
// cleanly, and a page read back from its stream draws the same picture.

#include "page_engine_fixture.h"

#include "drawn_page.h"

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/dense_points.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/render/pie_layout.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/projection_3d.h"
#include "engines/pagewin/render/regular_grid.h"
#include "engines/pagewin/render/symbol_painter.h"
#include "engines/pagewin/render/ternary_projection.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/locale.h"
#include "tests/external_programs.h"
#include "types/cell_value.h"
#include "types/civil_date.h"

#include <QBuffer>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

using engines_test::IsRed;
using pagewin::Handle;
using pagewin::Kind;

namespace {

constexpr double kDpi = 100.0;
// A 4 x 4 inch page whose graph frame spans 3 x 3 inches in its middle: at 100 dots per inch
// the frame runs from pixel 50 to pixel 350 both ways.
constexpr pagewin::Rectangle kFrame{-1500, 1500, 1500, -1500};
constexpr double kFrameLeft = 50, kFrameRight = 350, kFrameTop = 50, kFrameBottom = 350;
constexpr COLORREF kRed = 0x0000FF;

class PageDrawing : public PageGraphTest {
protected:
    // A page drawing from the sheet with one graph of the kind in kFrame; its axes fixed to
    // [0, 10] unless `automatic`.
    Handle Page(WORD sheet, pagewin::PlotKind kind = pagewin::PlotKind::XY,
                pagewin::GraphType type = pagewin::GraphType::Cartesian, bool automatic = false) {
        GraphPage(sheet, kFrame, kind, type);
        plot_ = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
        for (int a = 0; a < 2 && !automatic; ++a)
            FixAxis(static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, a)), 0, 10);
        return page_;
    }
    void Bind(std::initializer_list<int> columns) { BindColumns(plot_, columns); }
    // Red filled squares of 0.1 inch: 10 pixels.
    void RedSquares() {
        ASSERT_NO_FATAL_FAILURE(FilledSquares(plot_, 100));
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolColour, kRed), pagewin::kResultOk);
    }
    QImage Draw() { return pagewin::PageImage(Store(), page_, kDpi); }

    static bool IsWhite(QRgb pixel) { return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250; }
};

TEST_F(PageDrawing, PointsLandWhereTheirValuesSay) {
    Page(Sheet({{2, 5, 7.5}, {3, 5, 9}}));
    Bind({0, 1});
    RedSquares();
    const QImage image = Draw();
    ASSERT_EQ(image.size(), QSize(400, 400));
    struct Point {
        double x, y;
    };
    for (const Point p : {Point{2, 3}, Point{5, 5}, Point{7.5, 9}}) {
        const double px = kFrameLeft + p.x / 10 * 300;
        const double py = kFrameBottom - p.y / 10 * 300;
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " at " << px << "," << py);
        // The square covers 10 pixels around its centre and no more.
        EXPECT_TRUE(IsRed(image.pixel(int(px), int(py))));
        EXPECT_TRUE(IsRed(image.pixel(int(px) - 4, int(py) + 4)));
        EXPECT_TRUE(IsWhite(image.pixel(int(px) + 7, int(py))));
        EXPECT_TRUE(IsWhite(image.pixel(int(px), int(py) - 7)));
    }
}

TEST_F(PageDrawing, CellsThatAreNoNumbersAreSkipped) {
    // Rows: a text, an infinity, a missing value, then one good point at (5, 5).
    const double inf = std::numeric_limits<double>::infinity();
    const WORD sheet = Sheet({{1, 2, 3, 5}, {1, inf, std::nan(""), 5}});
    CellValue text;
    text.SetText("n/a");
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, &text, 1, 0, 1),
              sheetgrid::kCellsDone);
    Page(sheet);
    Bind({0, 1});
    RedSquares();
    const QImage image = Draw();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += IsRed(image.pixel(x, y)) ? 1 : 0;
    EXPECT_TRUE(IsRed(image.pixel(200, 200)));
    EXPECT_NEAR(red, 100, 25); // one 10 x 10 square
}

TEST_F(PageDrawing, NothingIsDrawnOutsideTheFrame) {
    // Points in range, on the frame's corners and far outside it; lines join them.
    Page(Sheet({{-50, 0, 5, 10, 60, 5}, {5, 0, 5, 10, 5, -40}}));
    Bind({0, 1});
    RedSquares();
    ASSERT_EQ(
        setAttribute_(plot_, pagewin::kPlotDisplay, pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols),
        pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot_, pagewin::kLineColour, kRed), pagewin::kResultOk);
    const QImage image = Draw();
    // The points on the frame's corners keep their whole symbols (10 x 10); nothing else
    // crosses the frame.
    const auto onCornerSymbol = [](int x, int y) {
        return (std::abs(x - kFrameLeft) <= 6 && std::abs(y - kFrameBottom) <= 6) ||
               (std::abs(x - kFrameRight) <= 6 && std::abs(y - kFrameTop) <= 6);
    };
    int inside = 0;
    int beyond = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!IsRed(image.pixel(x, y)))
                continue;
            const bool within =
                x >= kFrameLeft - 1 && x <= kFrameRight && y >= kFrameTop - 1 && y <= kFrameBottom;
            ASSERT_TRUE(within || onCornerSymbol(x, y)) << x << "," << y;
            ++(within ? inside : beyond);
        }
    EXPECT_GT(inside, 100);
    EXPECT_GT(beyond, 0) << "the corner points' symbols are cut by the frame";
}

TEST_F(PageDrawing, BarHeightsMatchTheData) {
    Page(Sheet({{2, 5, 8}, {2.5, 5, 7.5}}), pagewin::PlotKind::Bar);
    Bind({0, 1});
    ASSERT_EQ(setAttribute_(plot_, pagewin::kFillColour, kRed), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(plot_, pagewin::kLineType, static_cast<LPARAM>(pagewin::LineType::None)),
              pagewin::kResultOk);
    const QImage image = Draw();
    struct Bar {
        double x, height;
    };
    for (const Bar bar : {Bar{2, 2.5}, Bar{5, 5}, Bar{8, 7.5}}) {
        const int column = int(kFrameLeft + bar.x / 10 * 300);
        int top = -1;
        for (int y = int(kFrameTop); y < int(kFrameBottom); ++y)
            if (IsRed(image.pixel(column, y))) {
                top = y;
                break;
            }
        EXPECT_NEAR(top, kFrameBottom - bar.height / 10 * 300, 1.0) << bar.x;
        EXPECT_TRUE(IsRed(image.pixel(column, int(kFrameBottom) - 2))) << bar.x; // down to zero
    }
    // Bars are 0.6 of the spacing between categories (3 units): 1.8 units, 54 pixels wide.
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        width += IsRed(image.pixel(x, int(kFrameBottom) - 10)) && x < 150 ? 1 : 0;
    EXPECT_NEAR(width, 54, 2);
}

TEST_F(PageDrawing, PieSlicesTakeTheirShare) {
    struct Case {
        std::vector<double> values;
        std::vector<double> sweeps;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{1, 3}, {90, 270}},
        {{2, 2, 4}, {90, 90, 180}},
        {{5, 0, -3, nan, 5}, {180, 180}}, // no slice for zero, negative or missing values
        {{0, -1}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const auto slices = pagewin::LayOutPie(c.values);
        ASSERT_EQ(slices.size(), c.sweeps.size());
        double start = 0;
        for (std::size_t i = 0; i < slices.size(); ++i) {
            EXPECT_NEAR(slices[i].start, start, 1e-9);
            EXPECT_NEAR(slices[i].sweep, c.sweeps[i], 1e-9);
            start += slices[i].sweep;
        }
    }
    // Drawn: a quarter slice from twelve to three o'clock, in the sequence's second colour.
    Page(Sheet({{0, 0}, {1, 3}}), pagewin::PlotKind::Pie, pagewin::GraphType::Pie);
    Bind({0, 1});
    const QImage image = Draw();
    const QColor first = pagewin::ColourOf(pagewin::kColourAutomatic, 1);
    const QColor second = pagewin::ColourOf(pagewin::kColourAutomatic, 2);
    // The circle is centred on the frame's centre (200, 200).
    EXPECT_EQ(QColor(image.pixel(220, 180)), first);  // up and right: the first quarter
    EXPECT_EQ(QColor(image.pixel(180, 180)), second); // up and left
    EXPECT_EQ(QColor(image.pixel(220, 220)), second); // down and right
}

TEST_F(PageDrawing, TernaryPointsSitWhereTheirSharesSay) {
    const auto triangle = pagewin::TernaryProjection::Inside(QRectF(0, 0, 200, 200));
    const double side = 200;
    EXPECT_NEAR(triangle.second.x() - triangle.first.x(), side, 1e-9);
    EXPECT_NEAR(triangle.first.y() - triangle.third.y(), side * std::sqrt(3.0) / 2, 1e-9);
    const auto near = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-9; };
    EXPECT_TRUE(near(triangle.ToDevice(1, 0, 0), triangle.first));
    EXPECT_TRUE(near(triangle.ToDevice(0, 100, 0), triangle.second)); // any whole
    EXPECT_TRUE(near(triangle.ToDevice(0, 0, 1), triangle.third));
    EXPECT_TRUE(near(triangle.ToDevice(0.5, 0.5, 0), (triangle.first + triangle.second) / 2));
    EXPECT_TRUE(near(triangle.ToDevice(1, 1, 1), (triangle.first + triangle.second + triangle.third) / 3));
    EXPECT_TRUE(near(triangle.ToDevice(20, 30, 50),
                     triangle.first * 0.2 + triangle.second * 0.3 + triangle.third * 0.5));
    for (const auto& bad : {std::array<double, 3>{-0.1, 0.5, 0.6}, {0, 0, 0}, {std::nan(""), 1, 1}})
        EXPECT_TRUE(std::isnan(triangle.ToDevice(bad[0], bad[1], bad[2]).x()));
}

TEST_F(PageDrawing, TicksAreNiceValues) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-6, 6);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 500; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        pagewin::ValueRange data;
        data.Add((unit(random) - 0.5) * magnitude);
        data.Add((unit(random) - 0.5) * magnitude * (1 + 9 * unit(random)));
        const pagewin::AxisScale scale = pagewin::MakeScale(pagewin::AxisType::Linear, data, true, 0, 0, 0);
        SCOPED_TRACE(testing::Message() << data.low << " .. " << data.high);
        // The data lie inside the frame, a twentieth of their span from each end at least.
        const double margin = (data.high - data.low) / 20 * (1 - 1e-9);
        ASSERT_LE(scale.from, data.low - margin);
        ASSERT_GE(scale.to, data.high + margin);
        const double power = std::pow(10.0, std::floor(std::log10(scale.step) + 1e-9));
        const double leading = scale.step / power;
        EXPECT_TRUE(std::fabs(leading - 1) < 1e-9 || std::fabs(leading - 2) < 1e-9 ||
                    std::fabs(leading - 5) < 1e-9)
            << scale.step;
        const auto ticks = scale.MajorTicks();
        EXPECT_GE(ticks.size(), 3u);
        EXPECT_LE(ticks.size(), 12u);
        for (const double tick : ticks)
            EXPECT_NEAR(tick / scale.step, std::round(tick / scale.step), 1e-6) << tick;
    }
    // Log axes: ticks at whole decades, the ends beyond the data at 1, 2 or 5 times a decade.
    pagewin::ValueRange decades;
    decades.Add(3);
    decades.Add(4500);
    const auto log = pagewin::MakeScale(pagewin::AxisType::Log10, decades, true, 0, 0, 0);
    EXPECT_EQ(log.from, 2);
    EXPECT_EQ(log.to, 10000);
    EXPECT_EQ(log.MajorTicks(), (std::vector<double>{10, 100, 1000, 10000}));
    EXPECT_TRUE(std::isnan(log.Fraction(0)));
    EXPECT_TRUE(std::isnan(log.Fraction(-5)));
    EXPECT_NEAR(log.Fraction(100), (2 - std::log10(2.0)) / (4 - std::log10(2.0)), 1e-12);
    // A bar's base may lie on the frame: bars from 0 to 7 start the range at 0.
    pagewin::ValueRange bars;
    bars.AddBase(0);
    bars.Add(7);
    const auto based = pagewin::MakeScale(pagewin::AxisType::Linear, bars, true, 0, 0, 0);
    EXPECT_EQ(based.from, 0);
    EXPECT_GT(based.to, 7);
    // A fixed range with a step of its own; a step that would draw thousands of ticks is replaced.
    const auto fixed = pagewin::MakeScale(pagewin::AxisType::Linear, decades, false, 0, 1, 0.25);
    EXPECT_EQ(fixed.MajorTicks(), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_LE(pagewin::MakeScale(pagewin::AxisType::Linear, decades, false, 0, 1, 1e-9).MajorTicks().size(),
              12u);
}

// A date axis is labelled by its date part, its time part or both: a time unit leaves the
// date part blank and must still give labels. Dates are Julian day numbers, as the worksheet
// keeps them: 2 460 019 is 15 March 2023.
TEST_F(PageDrawing, DateAxisLabelsJoinTheirDateAndTimeParts) {
    const struct {
        const char* date;
        const char* time;
        double value;
        const char* label;
    } cases[] = {
        {"yyyy", " ", 2460019.25, "2023"},
        {"ddd dd", " ", 2460019.25, "Wed 15"},
        {" ", "HH", 2460019.25, "06"},
        {" ", "mm", 2460019.0 + 90.0 / 1440, "30"},
        {" ", "ss", 2460019.0 + 5.0 / 86400, "05"},
        {" ", "uu", 2460019.0 + 0.25 / 86400, "250"},
        {"dd", "HH", 2460019.75, "15 18"},
        {" ", " ", 2460019.0, "2023-03-15"}, // no parts: whole dates
    };
    // The worksheet's own count of a typed date gives its label.
    {
        pagewin::AxisScale scale;
        scale.type = pagewin::AxisType::Date;
        scale.dateFormat = "yyyy-MM-dd HH";
        EXPECT_EQ(scale.Label(static_cast<double>(DayNumberOf(2024, 1, 1)) + 0.5).toStdString(),
                  "2024-01-01 12");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + "|" + c.time);
        pagewin::AxisScale scale;
        scale.type = pagewin::AxisType::Date;
        scale.dateFormat = pagewin::LabelFormat(c.date, c.time);
        EXPECT_EQ(scale.Label(c.value).toStdString(), c.label);
    }
}

// Tick labels of numbers are written as the user's regional settings write numbers.
TEST_F(PageDrawing, NumberLabelsTakeTheDecimalSymbolAndLeadingZeroOfTheLocale) {
    struct Case {
        const char* decimal;
        int leadingZero;
        double value;
        double step;
        const char* label;
    };
    const Case cases[] = {
        {".", 1, 0.5, 0.5, "0.5"},        {",", 1, 0.5, 0.5, "0,5"},    {",", 0, 0.5, 0.5, ",5"},
        {",", 0, -0.25, 0.05, "-,25"},    {",", 0, 12.5, 0.5, "12,5"},  {",", 1, 3, 1, "3"},
        {",", 1, 1.5e-5, 1e-5, "1,5e-5"}, {"'", 1, 2.75, 0.05, "2'75"}, {",", 0, 0, 0.5, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimal << " " << c.leadingZero << " " << c.value);
        win::LocaleSettings settings;
        settings.decimal = c.decimal;
        settings.leadingZero = c.leadingZero;
        win::SetLocaleOverride(settings);
        pagewin::AxisScale scale;
        scale.type = pagewin::AxisType::Linear;
        scale.step = c.step;
        EXPECT_EQ(scale.Label(c.value).toStdString(), c.label);
    }
}

TEST_F(PageDrawing, LabelsCarryTheDecimalsTheirStepNeeds) {
    struct Case {
        double step;
        double value;
        const char* label;
    };
    const Case cases[] = {
        {0.25, -0.25, "-0.25"}, {0.25, 0.5, "0.50"}, {2.5, 5, "5.0"},         {0.2, 0.4, "0.4"},
        {0.1, 0.3, "0.3"},      {1, 3, "3"},         {0.125, 0.375, "0.375"}, {0.1 + 0.2, 0.6, "0.6"},
    };
    win::SetLocaleOverride(win::LocaleSettings{});
    for (const Case& c : cases) {
        pagewin::AxisScale scale;
        scale.type = pagewin::AxisType::Linear;
        scale.step = c.step;
        EXPECT_EQ(scale.Label(c.value).toStdString(), c.label) << c.step << " " << c.value;
    }
    win::ClearLocaleOverride();
}

TEST_F(PageDrawing, LabelsThatWouldOverlapAreThinned) {
    // Ten labels 20 pixels apart, each 30 wide: every second one fits with a gap of 5.
    std::vector<double> centres, extents(10, 30.0);
    for (int i = 0; i < 10; ++i)
        centres.push_back(i * 20.0);
    EXPECT_EQ(pagewin::LabelsThatFit(centres, extents, 5), (std::vector<std::size_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(pagewin::LabelsThatFit(centres, std::vector<double>(10, 10.0), 5).size(), 10u);
}

// The grey level (0 black, 1 white) of the picture's pixels in the rectangle, on average.
double MeanGrey(const QImage& picture, const QRect& rectangle) {
    double sum = 0;
    for (int y = rectangle.top(); y <= rectangle.bottom(); ++y)
        for (int x = rectangle.left(); x <= rectangle.right(); ++x)
            sum += qGray(picture.pixel(x, y)) / 255.0;
    return sum / (rectangle.width() * rectangle.height());
}

QImage White(QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    return picture;
}

// The symbols at the points on white, anti-aliased as a page is drawn: drawn one by one, each
// over the ones before, or all at once.
QImage SymbolsOnWhite(const std::vector<QPointF>& points, const QRectF& frame, pagewin::SymbolType type,
                      bool oneByOne) {
    QImage picture = White(QSize(200, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (oneByOne)
        for (const QPointF& point : points)
            pagewin::DrawSymbols(painter, {point}, frame, type, 4.5, Qt::black);
    else
        pagewin::DrawSymbols(painter, points, frame, type, 4.5, Qt::black);
    return picture;
}

// Many symbols drawn at once give the picture that drawing each of them over the ones before
// gives: overlapping edges darken one another as they do when every symbol is drawn. A spot
// drawn a thousand times is at least as dark as a painter drawing it a thousand times leaves
// it (whose 8-bit blending stops darkening a faint edge once a step rounds away).
TEST_F(PageDrawing, DenseSymbolsDrawAsDrawingEveryPointDoes) {
    std::mt19937 random(3);
    std::normal_distribution<double> spread(100, 25);
    std::vector<QPointF> points;
    for (int i = 0; i < 30000; ++i)
        points.emplace_back(spread(random), spread(random));
    const std::vector<QPointF> spot(1000, QPointF(160.2, 40.7));
    const QRect area(0, 0, 200, 200);
    const QRectF frame = QRectF(area).adjusted(1, 1, -1, -1);
    for (const auto type : {pagewin::SymbolType::Square, pagewin::SymbolType::FilledCircle,
                            pagewin::SymbolType::Circle, pagewin::SymbolType::Plus}) {
        SCOPED_TRACE(static_cast<int>(type));
        const QImage every = SymbolsOnWhite(points, frame, type, true);
        const QImage together = SymbolsOnWhite(points, frame, type, false);
        int largest = 0;
        double total = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const int difference = std::abs(qGray(every.pixel(x, y)) - qGray(together.pixel(x, y)));
                largest = std::max(largest, difference);
                total += difference;
            }
        EXPECT_LE(largest, 4);
        EXPECT_LT(total / (area.width() * area.height()), 0.5);
        // The middle of the cloud is covered whole.
        EXPECT_LT(MeanGrey(together, QRect(90, 90, 20, 20)), 0.02);
        EXPECT_LT(MeanGrey(every, QRect(90, 90, 20, 20)), 0.02);
        const QImage spotEvery = SymbolsOnWhite(spot, frame, type, true);
        const QImage spotTogether = SymbolsOnWhite(spot, frame, type, false);
        for (int y = 30; y < 50; ++y)
            for (int x = 150; x < 170; ++x) {
                ASSERT_LE(qGray(spotTogether.pixel(x, y)), qGray(spotEvery.pixel(x, y))) << x << "," << y;
                ASSERT_EQ(qGray(spotTogether.pixel(x, y)) == 255, qGray(spotEvery.pixel(x, y)) == 255);
            }
        // The accumulated coverage is the picture's darkness.
        const QImage coverage = pagewin::SymbolCoverage(points, area, type, 4.5);
        for (int y = 0; y < area.height(); y += 5)
            for (int x = 0; x < area.width(); x += 5)
                ASSERT_NEAR(255 - qGray(together.pixel(x, y)), coverage.constScanLine(y)[x], 1)
                    << x << "," << y;
    }
}

// A dense scatter written as PNG, SVG and PDF gives the same picture at the same resolution:
// its hollow squares darken the cloud as drawing every one of them does, whether a vector file
// holds them as shapes (the fewer points) or as a picture (the more).
TEST_F(PageDrawing, DenseSymbolsAreTheSameInPngSvgAndPdf) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const double dpi = pagewin::kVectorDotsPerInch;
    const int side = static_cast<int>(4 * dpi);
    const auto at = [dpi](double x, double y, double size) {
        return QRectF(x * dpi / kDpi, y * dpi / kDpi, size * dpi / kDpi, size * dpi / kDpi).toRect();
    };
    for (const int count : {15000, 60000}) {
        SCOPED_TRACE(count);
        std::mt19937 random(5);
        std::normal_distribution<double> spread(5, 1.2);
        std::vector<double> xs, ys;
        for (int i = 0; i < count; ++i) {
            xs.push_back(spread(random));
            ys.push_back(spread(random));
        }
        Page(Sheet({xs, ys}));
        Bind({0, 1});
        ASSERT_EQ(
            setAttribute_(plot_, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::Square)),
            pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolSize, 40), pagewin::kResultOk);
        const QString png = folder.filePath("dense.png");
        const QString svg = folder.filePath("dense.svg");
        const QString pdf = folder.filePath("dense.pdf");
        ASSERT_TRUE(pagewin::WritePagePng(Store(), page_, png, dpi));
        ASSERT_TRUE(pagewin::WritePageSvg(Store(), page_, svg));
        ASSERT_TRUE(pagewin::WritePagePdf(Store(), page_, pdf));
        const QImage fromPng(png);
        ASSERT_EQ(fromPng.size(), QSize(side, side));
        QImage fromSvg = White(fromPng.size());
        {
            QPainter painter(&fromSvg);
            QSvgRenderer(svg).render(&painter, QRectF(0, 0, side, side));
        }
        const QString rendered = folder.filePath("dense-pdf");
        ASSERT_TRUE(testing::HasProgram("pdftoppm"));
        ASSERT_EQ(
            QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, rendered}),
            0);
        const QImage fromPdf(rendered + ".png");
        ASSERT_EQ(fromPdf.size(), fromPng.size());
        // Along a band from the paper beside the cloud to its middle, box by box. Poppler strokes
        // thin lines a little darker than the painter does.
        for (double x = 60; x < 200; x += 10) {
            SCOPED_TRACE(x);
            const QRect part = at(x, 195, 10);
            const double grey = MeanGrey(fromPng, part);
            EXPECT_NEAR(MeanGrey(fromSvg, part), grey, 0.04);
            EXPECT_NEAR(MeanGrey(fromPdf, part), grey, 0.07);
        }
        EXPECT_GT(MeanGrey(fromPng, at(60, 195, 10)), 0.85) << "paper beside the cloud";
        EXPECT_LT(MeanGrey(fromPng, at(190, 190, 20)), 0.01) << "the dense middle is covered";
    }
}

// Data sets of a few thousand points each, many together: a vector file holds no more shapes
// than it should, the rest of the symbols as a picture, and shows what a raster picture shows.
TEST_F(PageDrawing, ManySmallDataSetsKeepAVectorFileSmall) {
    std::mt19937 random(7);
    std::normal_distribution<double> spread(100, 30);
    std::vector<std::vector<QPointF>> sets(10);
    for (auto& set : sets)
        for (int i = 0; i < 5000; ++i)
            set.emplace_back(spread(random), spread(random));
    const QRectF frame(1, 1, 198, 198);
    const auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        pagewin::SymbolLayer layer(painter, frame);
        for (std::size_t s = 0; s < sets.size(); ++s)
            layer.Add(sets[s], pagewin::SymbolType::Square, 4.5,
                      QColor::fromHsv(static_cast<int>(s) * 36, 255, 200));
    };
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(200, 200));
    svg.setViewBox(QRect(0, 0, 200, 200));
    {
        QPainter painter(&svg);
        draw(painter);
    }
    const QByteArray text = file.data();
    EXPECT_LE(text.count("<path"), 20000);
    EXPECT_GE(text.count("<path"), 15000) << "the first data sets are shapes";
    EXPECT_EQ(text.count("<image"), 1) << "the rest one picture";
    QImage raster = White(QSize(200, 200));
    {
        QPainter painter(&raster);
        draw(painter);
    }
    QImage fromSvg = White(QSize(200, 200));
    {
        QPainter painter(&fromSvg);
        QSvgRenderer(text).render(&painter, QRectF(0, 0, 200, 200));
    }
    for (int y = 0; y < 200; y += 20)
        for (int x = 0; x < 200; x += 20) {
            const QRect part(x, y, 20, 20);
            EXPECT_NEAR(MeanGrey(fromSvg, part), MeanGrey(raster, part), 0.04) << x << "," << y;
        }
}

TEST_F(PageDrawing, LinesThroughMorePointsThanPixelsKeepTheirExtremes) {
    std::vector<QPointF> points;
    for (int i = 0; i < 10000; ++i)
        points.emplace_back(i / 100.0, std::sin(i * 0.37) * 50);
    const auto reduced = pagewin::ReduceLine(points);
    EXPECT_LE(reduced.size(), 4u * 100);
    // Per pixel column the lowest and highest points remain.
    for (int column = 0; column < 100; ++column) {
        double low = 1e9, high = -1e9, keptLow = 1e9, keptHigh = -1e9;
        for (const QPointF& p : points)
            if (std::floor(p.x()) == column) {
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
        for (const QPointF& p : reduced)
            if (std::floor(p.x()) == column) {
                keptLow = std::min(keptLow, p.y());
                keptHigh = std::max(keptHigh, p.y());
            }
        ASSERT_EQ(low, keptLow) << column;
        ASSERT_EQ(high, keptHigh) << column;
    }
    EXPECT_EQ(reduced.front(), points.front());
    EXPECT_EQ(reduced.back(), points.back());
}

TEST_F(PageDrawing, BadDataDrawCleanly) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::vector<std::vector<double>> columns;
        pagewin::AxisType yType;
    };
    const Case cases[] = {
        {"empty columns", {}, pagewin::AxisType::Linear},
        {"all missing", {{nan, nan}, {nan, nan}}, pagewin::AxisType::Linear},
        {"log over negative data", {{1, 2, 3}, {-1, 0, -5}}, pagewin::AxisType::Log10},
        {"log over mixed data", {{1, 2, 3}, {-1, 10, 100}}, pagewin::AxisType::Log10},
        {"one point", {{3}, {3}}, pagewin::AxisType::Linear},
        {"huge values", {{1, 2}, {1e300, -1e300}}, pagewin::AxisType::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page(Sheet(c.columns), pagewin::PlotKind::XY, pagewin::GraphType::Cartesian, true);
        Bind({0, 1});
        const Handle y = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 1));
        ASSERT_EQ(setAttribute_(y, pagewin::kAxisType, static_cast<LPARAM>(c.yType)), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotDisplay,
                                pagewin::kPlotShowsLines | pagewin::kPlotShowsSymbols),
                  pagewin::kResultOk);
        EXPECT_FALSE(Draw().isNull());
    }
    // As many identical points as a column holds draw one symbol.
    Page(Sheet({std::vector<double>(64000, 5.0), std::vector<double>(64000, 5.0)}));
    Bind({0, 1});
    RedSquares();
    const QImage image = Draw();
    EXPECT_TRUE(IsRed(image.pixel(200, 200)));
    EXPECT_TRUE(IsWhite(image.pixel(215, 200)));
}

TEST_F(PageDrawing, ContoursFollowTheGrid) {
    using pagewin::GridOf;
    EXPECT_TRUE(GridOf({0, 1, 0, 1}, {0, 0, 1, 1}, {1, 2, 3, 4}).valid);
    EXPECT_FALSE(GridOf({0, 1, 0}, {0, 0, 1}, {1, 2, 3}).valid);          // a pair missing
    EXPECT_FALSE(GridOf({0, 1, 0, 0}, {0, 0, 1, 1}, {1, 2, 3, 4}).valid); // a pair twice
    EXPECT_FALSE(GridOf({0, 1, 0, 1}, {0, 0, 1, 1}, {1, 2, std::nan(""), 4}).valid);
    const auto grid = GridOf({1, 0, 1, 0}, {1, 1, 0, 0}, {4, 3, 2, 1});
    ASSERT_TRUE(grid.valid);
    EXPECT_EQ(grid.At(0, 0), 1);
    EXPECT_EQ(grid.At(1, 1), 4);

    // Z = X on an 11 x 3 grid: the contours at 2, 4, 6 and 8 are vertical lines there.
    std::vector<double> x, y, z;
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 10; ++i) {
            x.push_back(i);
            y.push_back(j * 5.0);
            z.push_back(i);
        }
    Page(Sheet({x, y, z}), pagewin::PlotKind::Contour, pagewin::GraphType::Contour);
    Bind({0, 1, 2});
    const QImage image = Draw();
    const int middle = 200;
    for (int level : {2, 4, 6, 8}) {
        const int column = static_cast<int>(kFrameLeft + level / 10.0 * 300);
        EXPECT_FALSE(IsWhite(image.pixel(column, middle)) && IsWhite(image.pixel(column - 1, middle)))
            << level;
        EXPECT_TRUE(IsWhite(image.pixel(column + 10, middle))) << level;
    }
}

TEST_F(PageDrawing, PdfAndSvgAreTrueToThePagesInches) {
    Page(Sheet({{1, 2}, {1, 2}}));
    ASSERT_EQ(setAttribute_(page_, pagewin::kPageWidth, 5000), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(page_, pagewin::kPageHeight, 4000), pagewin::kResultOk);
    const Handle text = Store().Create(Kind::Text, page_);
    const pagewin::Rectangle box{-1000, 1900, 1000, 1600};
    ASSERT_EQ(setAttribute_(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&box)), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(text, pagewin::kTextString, reinterpret_cast<LPARAM>("Twelve points")),
              pagewin::kResultOk);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath("page.pdf");
    const QString svg = folder.filePath("page.svg");
    ASSERT_TRUE(pagewin::WritePagePdf(Store(), page_, pdf));
    ASSERT_TRUE(pagewin::WritePageSvg(Store(), page_, svg));
    QFile pdfFile(pdf), svgFile(svg);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly) && svgFile.open(QIODevice::ReadOnly));
    // 5 x 4 inches are 360 x 288 points of PDF, 127 x 101.6 mm of SVG.
    EXPECT_TRUE(pdfFile.readAll().contains("/MediaBox [0 0 360.000000 288.000000]"));
    const QByteArray picture = svgFile.readAll();
    EXPECT_TRUE(picture.contains("width=\"127mm\" height=\"101.6mm\""));
    // A 12-point text (0.166 inch) is 49.8 units high at the picture's 300 units per inch.
    const qsizetype at = picture.indexOf(">Twelve points<");
    ASSERT_GT(at, 0);
    const qsizetype size = picture.lastIndexOf("font-size=\"", at);
    EXPECT_EQ(picture.mid(size, 16), QByteArray("font-size=\"49.8\""));
    // No page of no size is written.
    const Handle none = Store().Create(Kind::Page, 0);
    Store().FindMutable(none)->attributes[pagewin::kPageWidth] = std::uint32_t{0};
    EXPECT_FALSE(pagewin::WritePagePdf(Store(), none, folder.filePath("none.pdf")));
    EXPECT_TRUE(pagewin::PageImage(Store(), none, kDpi).isNull());
}

TEST_F(PageDrawing, ThreeDimensionsStandUpright) {
    const pagewin::Projection3D view(QRectF(0, 0, 300, 300), 35, 25);
    const QPointF floor = view.ToDevice(0, 0, 0);
    EXPECT_LT(view.ToDevice(0, 0, 1).y(), floor.y());    // up is up
    EXPECT_LT(view.ToDevice(1, 1, 0).y(), floor.y());    // the far corner stands higher
    EXPECT_GT(view.Depth(0, 0, 0), view.Depth(1, 1, 0)); // and is farther
    EXPECT_GT(view.ToDevice(1, 0, 0).x(), floor.x());    // X runs to the right
    for (int corner = 0; corner < 8; ++corner) {         // the box fits the frame
        const QPointF p = view.ToDevice(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
        EXPECT_TRUE(QRectF(-0.5, -0.5, 301, 301).contains(p)) << corner;
    }
    // Points, meshes and bars over good and bad data draw cleanly.
    const double nan = std::nan("");
    for (const auto kind : {pagewin::PlotKind::Points3D, pagewin::PlotKind::Mesh, pagewin::PlotKind::Bar3D}) {
        Page(Sheet({{0, 1, 0, 1, nan}, {0, 0, 1, 1, 2}, {1, 2, 3, 4, 5}}), kind, pagewin::GraphType::ThreeD,
             true);
        Bind({0, 1, 2});
        EXPECT_FALSE(Draw().isNull());
    }
}

TEST_F(PageDrawing, APageReadBackDrawsTheSamePicture) {
    Page(Sheet({{1, 2, 3, 4, 5}, {2, 4, 3, 5, 1}}), pagewin::PlotKind::Bar, pagewin::GraphType::Cartesian,
         true);
    Bind({0, 1});
    ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic), pagewin::kResultOk);
    const Handle x = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 0));
    ASSERT_EQ(setAttribute_(x, pagewin::kAxisTitle, reinterpret_cast<LPARAM>("Time (s)")),
              pagewin::kResultOk);
    const QImage before = Draw();
    const std::string bytes = pagewin::EncodePage(Store(), page_);
    const Handle copy = Store().Create(Kind::Page, 0);
    ASSERT_EQ(pagewin::DecodePage(bytes, Store(), copy), pagewin::PageStreamResult::Done);
    EXPECT_EQ(pagewin::PageImage(Store(), copy, kDpi), before);
}

TEST_F(PageDrawing, LineVariantAndPlainSymbolRepeatTellScatterLineAndBoth) {
    // Points at (2, 2) and (8, 8); the pixel at (5, 5) lies on the line between them only.
    struct Case {
        LPARAM variant; // -1: left at the new plot's value
        LPARAM repeat;  // -1: left at the new plot's value
        bool line, symbols;
    };
    const Case cases[] = {
        {-1, -1, false, true},                                                 // a new plot is a scatter
        {static_cast<LPARAM>(pagewin::LineVariant::Straight), -1, true, true}, // line and scatter
        {static_cast<LPARAM>(pagewin::LineVariant::Straight), pagewin::kRepeatNone, true, false}, // line
        {static_cast<LPARAM>(pagewin::LineVariant::None), pagewin::kRepeatNone, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.repeat);
        Page(Sheet({{2, 8}, {2, 8}}));
        Bind({0, 1});
        RedSquares();
        ASSERT_EQ(setAttribute_(plot_, pagewin::kLineColour, kRed), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kLineWidth, 30), pagewin::kResultOk);
        if (c.variant >= 0) {
            ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotLineVariant, c.variant), pagewin::kResultOk);
        }
        if (c.repeat >= 0) {
            ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolTypeRepeat, c.repeat), pagewin::kResultOk);
        }
        const QImage image = Draw();
        EXPECT_EQ(IsRed(image.pixel(200, 200)), c.line);
        EXPECT_EQ(IsRed(image.pixel(int(kFrameLeft + 60 - 4), int(kFrameBottom - 60 + 4))), c.symbols);
    }
    EXPECT_EQ(setAttribute_(plot_, pagewin::kPlotLineVariant, 7), pagewin::kErrorBadValue);
    EXPECT_EQ(Get(plot_, pagewin::kPlotLineVariant), static_cast<LPARAM>(pagewin::LineVariant::None));
}

TEST_F(PageDrawing, TheLegendKeepsOffTheTopsOfStackedBars) {
    // Two stacked sets: the bars at 2 and 5 stay low, the bar at 8 rises to 9.5 into the top
    // right corner, where neither set has a point (its values are 5 and 4.5).
    Page(Sheet({{2, 5, 8}, {1, 1, 5}, {1, 1, 4.5}}), pagewin::PlotKind::StackedBar);
    Bind({0, 1});
    ASSERT_NE(pagewin::Entry<pagewin::Ordinal::CreateObject>()(page_, static_cast<int>(Kind::PlotData)), 0u);
    ASSERT_EQ(setAttribute_(plot_, pagewin::kPlotDataSetIndex, 1), pagewin::kResultOk);
    Bind({0, 2});
    ASSERT_EQ(setAttribute_(plot_, pagewin::kFillColour, kRed), pagewin::kResultOk);
    ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphLegend, pagewin::kLegendAutomatic), pagewin::kResultOk);
    const QImage image = Draw();
    // The top of the tall bar is drawn, not covered by the legend's white box.
    const int column = int(kFrameLeft + 8.0 / 10 * 300);
    for (const double height : {9.3, 8.5, 7.0}) {
        SCOPED_TRACE(height);
        EXPECT_TRUE(IsRed(image.pixel(column, int(kFrameBottom - height / 10 * 300))));
    }
}

TEST_F(PageDrawing, TheSecondColumnOfYDrawsErrorBars) {
    // The point (5, 5) with an error of 2: a bar from 3 to 7 when the second column is bound
    // as a sheet column, as the wrappers bind error columns; in the colour of the point.
    const double above = kFrameBottom - 6.5 / 10 * 300;
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound);
        Page(Sheet({{5}, {5}, {2}}));
        Bind({0, 1});
        ASSERT_EQ(setAttribute_(plot_, pagewin::kSymbolColour, kRed), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(plot_, pagewin::kLineWidth, 30), pagewin::kResultOk);
        if (bound) {
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataDimension, 2), pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataColumnRole,
                                    static_cast<LPARAM>(pagewin::DataRole::Column)),
                      pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataSecondColumn, 2), pagewin::kResultOk);
        }
        const QImage image = Draw();
        EXPECT_EQ(IsRed(image.pixel(200, int(above))), bound);
        EXPECT_FALSE(IsRed(image.pixel(200, int(kFrameBottom - 7.5 / 10 * 300)))); // ends at 7
    }
}

} // namespace
