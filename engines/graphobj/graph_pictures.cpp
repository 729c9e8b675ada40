// Pictures of the graph kinds and wizard steps, drawn with QPainter.

#include "engines/graphobj/graph_pictures.h"

#include "engines/graphobj/style_table.h"
#include "platform/win/gdi.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <iterator>

namespace graphobj {
namespace {

constexpr int kStepBase = 1000;
constexpr int kStyleBase = 10000;
constexpr int kFocusedBase = 20000;
constexpr int kSteps[] = {1, 2, 3, 4, 5, 6, 7, 13};
constexpr QRgb kTransparent = qRgb(0xFF, 0x00, 0xFF);

const QColor kInk(Qt::black);
const QColor kData(0x20, 0x40, 0xC0);
const QColor kSecond(0xC0, 0x30, 0x30);
const QColor kFocus(0x00, 0x78, 0xD7);

// The data points every sample shares, in a 64 x 48 picture with its axes at the left and
// bottom.
constexpr QPointF kPoints[] = {{14, 34}, {24, 26}, {34, 29}, {44, 17}, {54, 12}};

void Axes(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(8, 6), QPointF(8, 42));
    p.drawLine(QPointF(8, 42), QPointF(60, 42));
}

void Symbols(QPainter& p) {
    p.setPen(QPen(kData, 1));
    p.setBrush(kData);
    for (const QPointF& point : kPoints)
        p.drawEllipse(point, 2.5, 2.5);
}

void Line(QPainter& p, bool steps) {
    p.setPen(QPen(kData, 1.5));
    p.setBrush(Qt::NoBrush);
    QPolygonF line;
    for (const QPointF& point : kPoints) {
        if (steps && !line.isEmpty())
            line << QPointF(point.x(), line.last().y());
        line << point;
    }
    p.drawPolyline(line);
}

void ErrorBars(QPainter& p) {
    p.setPen(QPen(kSecond, 1));
    for (const QPointF& point : kPoints) {
        p.drawLine(point + QPointF(0, -5), point + QPointF(0, 5));
        p.drawLine(point + QPointF(-2, -5), point + QPointF(2, -5));
        p.drawLine(point + QPointF(-2, 5), point + QPointF(2, 5));
    }
}

void Bars(QPainter& p, bool horizontal) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kData);
    for (int i = 0; i < 4; ++i) {
        const double length = 10 + 7 * i;
        if (horizontal)
            p.drawRect(QRectF(8, 10 + 8 * i, length, 6));
        else
            p.drawRect(QRectF(13 + 12 * i, 42 - length, 8, length));
    }
}

void Box(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kData.lighter(170));
    for (int i = 0; i < 2; ++i) {
        const double x = 20 + 22 * i;
        p.drawLine(QPointF(x, 8 + 4 * i), QPointF(x, 38));
        p.drawRect(QRectF(x - 6, 16 + 3 * i, 12, 14));
        p.drawLine(QPointF(x - 6, 22 + 3 * i), QPointF(x + 6, 22 + 3 * i));
    }
}

void Pie(QPainter& p) {
    const QRectF disc(12, 4, 40, 40);
    const QColor colours[] = {kData, kSecond, QColor(0x30, 0xA0, 0x40), QColor(0xE0, 0xC0, 0x20)};
    int start = 0;
    const int spans[] = {120, 90, 80, 70};
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawPie(disc, start * 16, spans[i] * 16);
        start += spans[i];
    }
}

void Polar(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 24), 20, 20);
    p.drawEllipse(QPointF(32, 24), 10, 10);
    p.drawLine(QPointF(12, 24), QPointF(52, 24));
    p.drawLine(QPointF(32, 4), QPointF(32, 44));
    QPainterPath spiral;
    spiral.moveTo(32, 24);
    spiral.cubicTo(44, 14, 48, 34, 30, 40);
    p.setPen(QPen(kData, 1.5));
    p.drawPath(spiral);
}

void Ternary(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(32, 5), QPointF(56, 43), QPointF(8, 43)}));
    p.setBrush(kData);
    p.setPen(QPen(kData, 1));
    for (const QPointF& point : {QPointF(30, 30), QPointF(36, 24), QPointF(26, 36), QPointF(40, 34)})
        p.drawEllipse(point, 2, 2);
}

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

void Contour(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(i == 0 ? kSecond : kData, 1));
        p.drawEllipse(QPointF(34, 24), 6 + 7 * i, 4 + 5 * i);
    }
}

void Categories(QPainter& p) {
    p.setPen(QPen(kData, 1));
    p.setBrush(kData);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            p.drawEllipse(QPointF(18 + 14 * i, 14 + 6 * j + 3 * i), 2, 2);
}

// The sample of a type or style, chosen by its classes.
void DrawStyle(QPainter& p, int code) {
    const unsigned classes = ClassesOf(code);
    if (classes & kClassPie)
        return Pie(p);
    if (classes & kClassPolar)
        return Polar(p);
    if (classes & kClassTernary)
        return Ternary(p);
    if (classes & kClassContour)
        return Contour(p);
    if (classes & kClassThreeD) {
        Cube(p);
        return Symbols(p);
    }
    Axes(p);
    if (classes & kClassBox)
        return Box(p);
    if (classes & (kClassVerticalBar | kClassHorizontalBar)) {
        Bars(p, (classes & kClassHorizontalBar) != 0);
        if (classes & kClassErrorSourceStep)
            ErrorBars(p);
        return;
    }
    if (classes & kClassRangeFamily)
        return Categories(p);
    if (classes & (kClassLine | kClassLineScatter)) {
        const int variant = code % 200;
        Line(p, variant >= 9 && variant <= 14);
    }
    if (classes & (kClassScatter | kClassLineScatter))
        Symbols(p);
    if (classes & kClassErrorSourceStep)
        ErrorBars(p);
    if (classes == kClassOwnType)
        Bars(p, false); // the histogram and result graphs
}

// The picture of a wizard step.
void DrawStep(QPainter& p, int step) {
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
        return Polar(p);
    case 6:
        Axes(p);
        Symbols(p);
        return ErrorBars(p);
    default:
        Axes(p);
        return Bars(p, false);
    }
}

bool IsStep(int step) {
    return std::find(std::begin(kSteps), std::end(kSteps), step) != std::end(kSteps);
}

} // namespace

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
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (id >= kFocusedBase && NameOf(id - kFocusedBase)) {
        DrawStyle(painter, id - kFocusedBase);
        painter.setPen(QPen(kFocus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1, 1, kPictureWidth - 2, kPictureHeight - 2));
    } else if (id >= kStyleBase && id < kFocusedBase && NameOf(id - kStyleBase)) {
        DrawStyle(painter, id - kStyleBase);
    } else if (id >= kStepBase && id < kStyleBase && IsStep(id - kStepBase)) {
        DrawStep(painter, id - kStepBase);
    } else {
        return nullptr;
    }
    painter.end();
    return win::CreateBitmapFromImage(image);
}

} // namespace graphobj
