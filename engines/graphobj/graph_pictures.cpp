// Pictures of the graph kinds and wizard steps, drawn with QPainter.

#include "engines/graphobj/graph_pictures.h"

#include "engines/graphobj/style_looks.h"
#include "engines/graphobj/style_table.h"
#include "platform/win/gdi.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <iterator>
#include <span>

namespace graphobj {
namespace {

// An id is a base plus a step or style code, and DrawPicture tells the kinds apart by range. So
// step codes must stay below 9000 and style codes below 10000: style 601 is 10601 plain and 20601
// with focus, step 4 is 1004.
constexpr int kStepBase = 1000;
constexpr int kStyleBase = 10000;
constexpr int kFocusedBase = 20000;
constexpr int kSteps[] = {1, 2, 3, 4, 5, 6, 7, 13};
constexpr QRgb kTransparent = qRgb(0xFF, 0x00, 0xFF);

const QColor kInk(Qt::black);
const QColor kData(0x20, 0x40, 0xC0);
const QColor kSecond(0x30, 0xA0, 0x40);
const QColor kLine(0x00, 0x80, 0x80);
const QColor kErrors(0xC0, 0x30, 0x30);
const QColor kFit(0xE0, 0x80, 0x00);
const QColor kFocus(0x00, 0x78, 0xD7);

// The data points every sample shares, in a 64 x 48 picture with its axes at the left and
// bottom, and a second curve's above them.
constexpr QPointF kPoints[] = {{14, 34}, {24, 26}, {34, 29}, {44, 17}, {54, 12}};
constexpr QPointF kSecondPoints[] = {{14, 22}, {24, 14}, {34, 18}, {44, 8}, {54, 6}};
constexpr double kAxisX = 8;
constexpr double kAxisY = 42;

void Axes(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(kAxisX, 6), QPointF(kAxisX, kAxisY));
    p.drawLine(QPointF(kAxisX, kAxisY), QPointF(60, kAxisY));
}

// A curve's line of the look's shape through its points.
void Line(QPainter& p, std::span<const QPointF> points, LookLine shape) {
    p.setPen(QPen(kLine, 1));
    // Symbols leaves a filled brush behind, and drawPath would fill the second curve's line with
    // it.
    p.setBrush(Qt::NoBrush);
    if (shape == LookLine::Needles) {
        for (const QPointF& point : points)
            p.drawLine(point, QPointF(point.x(), kAxisY));
        return;
    }
    QPainterPath path(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF& from = points[i - 1];
        const QPointF& to = points[i];
        switch (shape) {
        case LookLine::Spline: {
            // A Catmull-Rom curve through the points, as a smooth line passes them.
            const QPointF before = i >= 2 ? points[i - 2] : from;
            // At the ends the missing neighbour is replaced by the end point itself. On the way
            // from {14, 34} to {24, 26} the second control point is {24, 26} - ({34, 29} - {14,
            // 34}) / 6, about {20.7, 26.8}; the next segment leaves in the same direction, which
            // keeps the joint smooth.
            const QPointF after = i + 1 < points.size() ? points[i + 1] : to;
            path.cubicTo(from + (to - before) / 6, to - (after - from) / 6, to);
            break;
        }
        // Level first, then upright: {14, 34} to {24, 26} turns at {24, 34}.
        case LookLine::StepAlongX:
            path.lineTo(to.x(), from.y());
            path.lineTo(to);
            break;
        // Upright first: the same pair turns at {14, 26}.
        case LookLine::StepAlongY:
            path.lineTo(from.x(), to.y());
            path.lineTo(to);
            break;
        // Turns twice, halfway between the points: at x 19 for the same pair.
        case LookLine::StepMidway: {
            const double middle = (from.x() + to.x()) / 2;
            path.lineTo(middle, from.y());
            path.lineTo(middle, to.y());
            path.lineTo(to);
            break;
        }
        // Joins the points straight. None would end up here too, so callers test for it before
        // calling.
        default:
            path.lineTo(to);
            break;
        }
    }
    p.drawPath(path);
}

// A curve's symbols: discs for the first curve, squares for the second.
void Symbols(QPainter& p, std::span<const QPointF> points, bool second) {
    const QColor colour = second ? kSecond : kData;
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    for (const QPointF& point : points) {
        if (second)
            p.drawRect(QRectF(point - QPointF(2, 2), QSizeF(4, 4)));
        else
            p.drawEllipse(point, 2.5, 2.5);
    }
}

// Each bar reaches 5 to both sides of its point, with caps 4 wide. With neither error bit in parts
// nothing is drawn, which lets Points call this for each look without a test.
void ErrorBars(QPainter& p, std::span<const QPointF> points, unsigned parts) {
    p.setPen(QPen(kErrors, 1));
    for (const QPointF& point : points) {
        if (parts & kLookErrorsY) {
            p.drawLine(point + QPointF(0, -5), point + QPointF(0, 5));
            p.drawLine(point + QPointF(-2, -5), point + QPointF(2, -5));
            p.drawLine(point + QPointF(-2, 5), point + QPointF(2, 5));
        }
        if (parts & kLookErrorsX) {
            p.drawLine(point + QPointF(-5, 0), point + QPointF(5, 0));
            p.drawLine(point + QPointF(-5, -2), point + QPointF(-5, 2));
            p.drawLine(point + QPointF(5, -2), point + QPointF(5, 2));
        }
    }
}

// Draws to the X axis when down is true, else to the Y axis. Points passes true whenever
// kLookDropDown is set, so a look with both drop bits gets the vertical lines alone.
void DropLines(QPainter& p, std::span<const QPointF> points, bool down) {
    p.setPen(QPen(kLine, 1, Qt::DashLine));
    for (const QPointF& point : points)
        p.drawLine(point, down ? QPointF(point.x(), kAxisY) : QPointF(kAxisX, point.y()));
}

// Paints from back to front: the axes, the fitted line, then for each curve its line, drop lines,
// error bars and last the symbols, so that the symbols cover the lines that meet in them. The
// fitted line stands outside the loop because it is drawn once, even for two curves.
void Points(QPainter& p, const StyleLook& look) {
    Axes(p);
    const bool many = (look.parts & kLookManyCurves) != 0;
    if (look.parts & kLookRegression) {
        p.setPen(QPen(kFit, 1));
        p.drawLine(QPointF(10, 38), QPointF(58, 10));
    }
    for (int curve = 0; curve < (many ? 2 : 1); ++curve) {
        const std::span<const QPointF> points =
            curve == 0 ? std::span<const QPointF>(kPoints) : kSecondPoints;
        if (look.line != LookLine::None)
            Line(p, points, look.line);
        if (look.parts & (kLookDropDown | kLookDropAcross))
            DropLines(p, points, (look.parts & kLookDropDown) != 0);
        ErrorBars(p, points, look.parts);
        if (look.parts & kLookSymbols)
            Symbols(p, points, curve == 1);
    }
}

// Values standing in columns (or lying in rows) at their column's place.
void PointsByColumn(QPainter& p, bool across) {
    Axes(p);
    p.setPen(QPen(kData, 1));
    p.setBrush(kData);
    for (int column = 0; column < 3; ++column)
        for (int value = 0; value < 4; ++value) {
            // Column 2 stands at 18 + 28 = 46 with its values from 16 to 37, above the axis at 42.
            // When across is set the two coordinates swap, and the 6 taken from one and added to
            // the other keeps the last row at y 40, still above the axis.
            const double place = 18 + 14 * column;
            const double at = 12 + 7 * value + 2 * column;
            p.drawEllipse(across ? QPointF(at + 6, place - 6) : QPointF(place, at), 2, 2);
        }
}

void Categories(QPainter& p, bool many) {
    Axes(p);
    for (int curve = 0; curve < (many ? 2 : 1); ++curve) {
        const QColor colour = curve == 0 ? kData : kSecond;
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        for (int category = 0; category < 3; ++category)
            for (int j = 0; j < 3; ++j)
                p.drawEllipse(QPointF(16 + 16 * category + 5 * curve, 14 + 8 * j + 3 * category), 2, 2);
    }
}

void Bars(QPainter& p, const StyleLook& look, bool across) {
    Axes(p);
    constexpr double kLengths[] = {14, 26, 20, 30};
    constexpr double kSecondLengths[] = {8, 6, 10, 5};
    const bool grouped = (look.parts & kLookGrouped) != 0;
    const bool stacked = (look.parts & kLookStacked) != 0;
    const double width = grouped ? 4 : 7;
    p.setPen(QPen(kInk, 1));
    // Maps a bar given as place, start and length to either direction. Upright bars must subtract,
    // since y grows downwards: the second part of the first stacked bar starts at 14 with length
    // 8, so its top is 42 - 14 - 8 = 20.
    const auto bar = [&](double place, double from, double length, const QColor& colour) {
        p.setBrush(colour);
        if (across)
            p.drawRect(QRectF(kAxisX + from, place, length, width));
        else
            p.drawRect(QRectF(place, kAxisY - from - length, width, length));
    };
    for (int i = 0; i < 4; ++i) {
        const double place = across ? 8 + 8.5 * i : 12 + 11.5 * i;
        bar(place, 0, kLengths[i], kData);
        if (grouped)
            bar(place + width, 0, kLengths[i] * 0.7, kSecond);
        if (stacked)
            bar(place, kLengths[i], kSecondLengths[i], kSecond);
        // The direction follows across, not which of the two error bits is set. Grouped and
        // stacked bars carry the mark on the first bar or part only, because end and middle come
        // from kLengths[i] and the first bar's place.
        if (look.parts & (kLookErrorsX | kLookErrorsY)) {
            // The error bar stands on the end of the bar, across its length.
            p.setPen(QPen(kErrors, 1));
            const double end = kLengths[i];
            const double middle = place + width / 2;
            if (across) {
                p.drawLine(QPointF(kAxisX + end - 3, middle), QPointF(kAxisX + end + 3, middle));
                p.drawLine(QPointF(kAxisX + end + 3, middle - 2), QPointF(kAxisX + end + 3, middle + 2));
            } else {
                p.drawLine(QPointF(middle, kAxisY - end - 3), QPointF(middle, kAxisY - end + 3));
                p.drawLine(QPointF(middle - 2, kAxisY - end - 3), QPointF(middle + 2, kAxisY - end - 3));
            }
            // The next bar's outline uses the current pen and would turn red without this.
            p.setPen(QPen(kInk, 1));
        }
    }
}

void Histogram(QPainter& p) {
    Axes(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kData);
    constexpr double kCounts[] = {6, 16, 28, 20, 9};
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(12 + 9 * i, kAxisY - kCounts[i], 9, kCounts[i]));
}

void Boxes(QPainter& p, bool across) {
    Axes(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kData.lighter(170));
    for (int i = 0; i < 2; ++i) {
        const double place = 20 + 20 * i;
        // These five are picture coordinates, not values. In the upright box y grows downwards, so
        // low is the upper end of the whisker line.
        const double low = 8 + 4 * i;
        const double q1 = 16 + 3 * i;
        const double median = 22 + 3 * i;
        const double q3 = 30;
        const double high = 38;
        if (across) {
            // Along X: the values run from the axis to the right, the boxes stand at Y places.
            const double y = place - 8;
            p.drawLine(QPointF(low + 4, y), QPointF(high + 14, y));
            p.drawRect(QRectF(q1 + 6, y - 5, q3 - q1 + 8, 10));
            p.drawLine(QPointF(median + 8, y - 5), QPointF(median + 8, y + 5));
        } else {
            // The whisker line runs through the whole height first; the filled box then covers its
            // middle, and the median is drawn on top. The other order would leave the line
            // crossing the box.
            p.drawLine(QPointF(place, low), QPointF(place, high));
            p.drawRect(QRectF(place - 6, q1, 12, q3 - q1));
            p.drawLine(QPointF(place - 6, median), QPointF(place + 6, median));
        }
    }
}

void Pie(QPainter& p) {
    const QRectF disc(12, 4, 40, 40);
    const QColor colours[] = {kData, kErrors, kSecond, QColor(0xE0, 0xC0, 0x20)};
    int start = 0;
    // Degrees that add up to 360, so the slices close the disc. drawPie counts in sixteenths of a
    // degree, hence the factor 16: the second slice starts at 120 * 16 = 1920.
    const int spans[] = {120, 90, 80, 70};
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawPie(disc, start * 16, spans[i] * 16);
        start += spans[i];
    }
}

// Points of a curve round a polar or ternary graph.
constexpr QPointF kPolarPoints[] = {{40, 22}, {43, 30}, {36, 36}, {27, 33}, {24, 24}};
constexpr QPointF kTernaryPoints[] = {{22, 38}, {28, 30}, {33, 33}, {37, 24}, {42, 36}};

void Polar(QPainter& p, const StyleLook& look) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 24), 20, 20);
    p.drawEllipse(QPointF(32, 24), 10, 10);
    p.drawLine(QPointF(12, 24), QPointF(52, 24));
    p.drawLine(QPointF(32, 4), QPointF(32, 44));
    if (look.line != LookLine::None)
        Line(p, kPolarPoints, look.line);
    if (look.parts & kLookSymbols)
        Symbols(p, kPolarPoints, false);
}

void Ternary(QPainter& p, const StyleLook& look) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(32, 5), QPointF(56, 43), QPointF(8, 43)}));
    if (look.line != LookLine::None)
        Line(p, kTernaryPoints, look.line);
    if (look.parts & kLookSymbols)
        Symbols(p, kTernaryPoints, false);
}

// The back face is the front one moved 14 to the right and 10 up. The three edges that meet at its
// hidden lower left corner are left out, which makes the cube look solid.
void Cube(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 16, 30, 26));
    p.drawLine(QPointF(10, 16), QPointF(24, 6));
    p.drawLine(QPointF(40, 16), QPointF(54, 6));
    p.drawLine(QPointF(40, 42), QPointF(54, 32));
    p.drawLine(QPointF(24, 6), QPointF(54, 6));
    p.drawLine(QPointF(54, 6), QPointF(54, 32));
}

void ThreeD(QPainter& p, const StyleLook& look) {
    Cube(p);
    switch (look.shape) {
    case LookShape::Mesh:
        // The surface's wires across the cube.
        p.setPen(QPen(kLine, 1));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(14 + 8 * i, 36 - 2 * i), QPointF(26 + 8 * i, 12 - 2 * i));
            p.drawLine(QPointF(14 + 3 * i, 36 - 8 * i), QPointF(42 + 3 * i, 30 - 8 * i));
        }
        return;
    case LookShape::Bars3D:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kData);
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(16 + 9 * i, 26 - 5 * i, 5, 16 + 5 * i));
        return;
    default:
        if (look.line != LookLine::None)
            Line(p, kPoints, look.line);
        if (look.parts & kLookSymbols)
            Symbols(p, kPoints, false);
        return;
    }
}

void Contour(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(i == 0 ? kErrors : kData, 1));
        p.drawEllipse(QPointF(34, 24), 6 + 7 * i, 4 + 5 * i);
    }
}

// The sample of a type or style, drawn from what its graph shows.
void DrawStyle(QPainter& p, int code) {
    // A code without a look draws nothing and reports nothing, so DrawPicture would still return a
    // bitmap, with the bare background in it.
    const StyleLook* look = LookOf(code);
    if (!look)
        return;
    switch (look->shape) {
    case LookShape::Points:
        return Points(p, *look);
    case LookShape::PointsInColumns:
        return PointsByColumn(p, false);
    case LookShape::PointsInRows:
        return PointsByColumn(p, true);
    case LookShape::Categories:
        return Categories(p, (look->parts & kLookManyCurves) != 0);
    case LookShape::VerticalBars:
        return Bars(p, *look, false);
    case LookShape::HorizontalBars:
        return Bars(p, *look, true);
    case LookShape::Histogram:
        return Histogram(p);
    case LookShape::VerticalBoxes:
        return Boxes(p, false);
    case LookShape::HorizontalBoxes:
        return Boxes(p, true);
    case LookShape::Polar:
        return Polar(p, *look);
    case LookShape::Ternary:
        return Ternary(p, *look);
    case LookShape::Points3D:
    case LookShape::Mesh:
    case LookShape::Bars3D:
        return ThreeD(p, *look);
    case LookShape::Contour:
        return Contour(p);
    case LookShape::Pie:
        return Pie(p);
    }
}

// The picture of a wizard step.
void DrawStep(QPainter& p, int step) {
    // Steps 1, 2, 5 and 6 borrow the sample of a type or style, while 3 and 4 draw three empty
    // columns, the middle one tinted in step 4. DrawPicture lets through only the codes in kSteps,
    // so the default serves 7 and 13.
    switch (step) {
    case 1:
        return DrawStyle(p, 0);
    case 2:
        return DrawStyle(p, 2);
    case 4:
    case 3:
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(step == 4 && i == 1 ? kData.lighter(160) : QColor(Qt::white));
            p.drawRect(QRectF(10 + 15 * i, 6, 14, 36));
        }
        return;
    case 5:
        return DrawStyle(p, 1800);
    case 6:
        return DrawStyle(p, 5);
    default:
        return DrawStyle(p, 601);
    }
}

bool IsStep(int step) {
    return std::find(std::begin(kSteps), std::end(kSteps), step) != std::end(kSteps);
}

} // namespace

// The 0 marks a step without a picture; DrawPicture returns null for it, as 0 lies below each
// base.
int StepPictureId(int step) {
    return IsStep(step) ? kStepBase + step : 0;
}

int StylePictureId(int style) {
    return NameOf(style) ? kStyleBase + style : 0;
}

int FocusedStylePictureId(int style) {
    return NameOf(style) ? kFocusedBase + style : 0;
}

HBITMAP DrawPicture(int id) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(kTransparent);
    QPainter painter(&image);
    // Without antialiasing an edge pixel is either the drawing colour or the background, never a
    // blend of the two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (id >= kFocusedBase && NameOf(id - kFocusedBase)) {
        DrawStyle(painter, id - kFocusedBase);
        painter.setPen(QPen(kFocus, 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn after the sample so that the frame lies on top. A pen 2 wide centred on a
        // rectangle inset by 1 covers the outermost two pixels on each side and stays within the
        // image.
        painter.drawRect(QRectF(1, 1, kPictureWidth - 2, kPictureHeight - 2));
    } else if (id >= kStyleBase && id < kFocusedBase && NameOf(id - kStyleBase)) {
        DrawStyle(painter, id - kStyleBase);
    } else if (id >= kStepBase && id < kStyleBase && IsStep(id - kStepBase)) {
        DrawStep(painter, id - kStepBase);
    } else {
        // Reached for ids outside the ranges and for codes inside them that have no name or are no
        // step. The painter was declared after the image and so is destroyed first, ending its
        // work while the image still exists.
        return nullptr;
    }
    // Ends the drawing before the image is read for the bitmap, so that no painter is still active
    // on it.
    painter.end();
    return win::CreateBitmapFromImage(image);
}

} // namespace graphobj
