#include "graph/graph_style_gallery.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr GraphStyleButton kBoxPlotButtons[] = {{1164, "", 1602}, {1165, "", 1601}};

constexpr GraphStyleButton kScatterButtons[] = {
    {1166, "Scat_Sing", 1},      {1167, "Scat_Sing_Reg", 3},      {1168, "Scat_Many", 2},
    {1169, "Scat_Many_Reg", 4},  {1170, "Scat_YErr", 5},          {1171, "Scat_YErr_Reg", 7},
    {1172, "Scat_Many_YErr", 6}, {1173, "Scat_Many_YErr_Reg", 8}, {1174, "Scat_XErr", 9},
    {1175, "Scat_XYErr", 10},    {1176, "Scat_VPoint", 11},       {1177, "Scat_HPoint", 12},
    {1178, "Scat_VDot", 13},     {1179, "Scat_HDot", 14}};

constexpr GraphStyleButton kLineButtons[] = {
    {1170, "Single Straight", 201}, {1172, "Single Spline", 203},    {1171, "Many Straight", 202},
    {1173, "Many Spline", 204},     {1174, "Single Vert Step", 209}, {1167, "Single Horiz Step", 211},
    {1168, "Many Vert Step", 210},  {1169, "Many Horiz Step", 212}};

constexpr GraphStyleButton kLineScatterButtons[] = {
    {1177, "Single Straight", 401}, {1178, "Single Spline", 403},    {1179, "Many Straight", 402},
    {1180, "Many Spline", 404},     {1181, "Single Vert Step", 411}, {1182, "Single Horiz Step", 413},
    {1183, "Many Vert Step", 412},  {1184, "Many Horiz Step", 414},  {1175, "Single YErr", 405},
    {1176, "Many YErr", 406}};

constexpr GraphStyleButton kBarButtons[] = {{1185, "Vertical Bar", 601},
                                            {1186, "Vert Bar Grouped", 602},
                                            {1187, "Vert Bar Error", 603},
                                            {1188, "Vert Bar Grouped Err", 604},
                                            {1189, "Vert Bar Stacked", 605}};

constexpr GraphStyleButton kHorizBarButtons[] = {{1191, "Horiz Bar", 801},
                                                 {1192, "Horiz Bar Grouped", 802},
                                                 {1193, "Horiz Bar Error", 803},
                                                 {1194, "Horiz Bar Grouped Err", 804},
                                                 {1195, "Horiz Bar Stacked", 805}};

constexpr GraphStyleButton kPolarButtons[] = {
    {1001, "Polar Scatter", 1801}, {1002, "Polar Line", 1802}, {1003, "Polar Scatter Line", 1803}};

constexpr GraphStyleButton kTernaryButtons[] = {
    {1309, "TernaryScatter", 2601}, {1311, "Ternary Line", 2602}, {1310, "Ternary Scatter Line", 2603}};

constexpr GraphStyleGallery kGalleries[] = {
    {"BoxPlotGalleryDlg", 240, 32835, kBoxPlotButtons},
    {"ScatterGalleryDlg", 241, 32836, kScatterButtons},
    {"LineGalleryDlg", 256, 32837, kLineButtons},
    {"LineScatterGalleryDlg", 13008, 32838, kLineScatterButtons},
    {"BarGalleryDlg", 13009, 32839, kBarButtons},
    {"HorizBarGalleryDlg", 13010, 32840, kHorizBarButtons},
    {"PolarGalleryDlg", 13011, 32846, kPolarButtons},
    {"TernaryGalleryDlg", 13012, 32848, kTernaryButtons},
};

// ---------------------------------------------------------------------------------------------
// Pictures. Each style is a frame (axes, a circle or a triangle), a kind of data mark and a
// few touches; the table says which.

enum class Frame : std::uint8_t { Axes, Circle, Triangle };
enum class Marks : std::uint8_t { Symbols, Line, LineSymbols, Bars, Boxes, Columns, DropLines };

enum Touch : unsigned {
    kMany = 1u << 0,       // a second data set
    kRegression = 1u << 1, // a fitted straight line
    kYErr = 1u << 2,       // error bars along y
    kXErr = 1u << 3,       // error bars along x
    kSpline = 1u << 4,     // a smooth curve instead of straight segments
    kVertStep = 1u << 5,   // steps whose risers stand at the points: across first, then up or down
    kHorizStep = 1u << 6,  // steps whose treads lie at the points: up or down first, then across
    kStacked = 1u << 7,    // the second data set on top of the first
    kSideways = 1u << 8,   // the picture turned on its side (horizontal bars, boxes, points)
};

struct StyleLook {
    int style;
    Frame frame;
    Marks marks;
    unsigned touches;
};

constexpr StyleLook kLooks[] = {
    {1, Frame::Axes, Marks::Symbols, 0},
    {2, Frame::Axes, Marks::Symbols, kMany},
    {3, Frame::Axes, Marks::Symbols, kRegression},
    {4, Frame::Axes, Marks::Symbols, kMany | kRegression},
    {5, Frame::Axes, Marks::Symbols, kYErr},
    {6, Frame::Axes, Marks::Symbols, kMany | kYErr},
    {7, Frame::Axes, Marks::Symbols, kYErr | kRegression},
    {8, Frame::Axes, Marks::Symbols, kMany | kYErr | kRegression},
    {9, Frame::Axes, Marks::Symbols, kXErr},
    {10, Frame::Axes, Marks::Symbols, kXErr | kYErr},
    {11, Frame::Axes, Marks::Columns, 0},
    {12, Frame::Axes, Marks::Columns, kSideways},
    {13, Frame::Axes, Marks::DropLines, 0},
    {14, Frame::Axes, Marks::DropLines, kSideways},
    {201, Frame::Axes, Marks::Line, 0},
    {202, Frame::Axes, Marks::Line, kMany},
    {203, Frame::Axes, Marks::Line, kSpline},
    {204, Frame::Axes, Marks::Line, kMany | kSpline},
    {209, Frame::Axes, Marks::Line, kVertStep},
    {210, Frame::Axes, Marks::Line, kMany | kVertStep},
    {211, Frame::Axes, Marks::Line, kHorizStep},
    {212, Frame::Axes, Marks::Line, kMany | kHorizStep},
    {401, Frame::Axes, Marks::LineSymbols, 0},
    {402, Frame::Axes, Marks::LineSymbols, kMany},
    {403, Frame::Axes, Marks::LineSymbols, kSpline},
    {404, Frame::Axes, Marks::LineSymbols, kMany | kSpline},
    {405, Frame::Axes, Marks::LineSymbols, kYErr},
    {406, Frame::Axes, Marks::LineSymbols, kMany | kYErr},
    {411, Frame::Axes, Marks::LineSymbols, kVertStep},
    {412, Frame::Axes, Marks::LineSymbols, kMany | kVertStep},
    {413, Frame::Axes, Marks::LineSymbols, kHorizStep},
    {414, Frame::Axes, Marks::LineSymbols, kMany | kHorizStep},
    {601, Frame::Axes, Marks::Bars, 0},
    {602, Frame::Axes, Marks::Bars, kMany},
    {603, Frame::Axes, Marks::Bars, kYErr},
    {604, Frame::Axes, Marks::Bars, kMany | kYErr},
    {605, Frame::Axes, Marks::Bars, kMany | kStacked},
    {801, Frame::Axes, Marks::Bars, kSideways},
    {802, Frame::Axes, Marks::Bars, kSideways | kMany},
    {803, Frame::Axes, Marks::Bars, kSideways | kYErr},
    {804, Frame::Axes, Marks::Bars, kSideways | kMany | kYErr},
    {805, Frame::Axes, Marks::Bars, kSideways | kMany | kStacked},
    {1601, Frame::Axes, Marks::Boxes, 0},
    {1602, Frame::Axes, Marks::Boxes, kSideways},
    {1801, Frame::Circle, Marks::Symbols, 0},
    {1802, Frame::Circle, Marks::Line, 0},
    {1803, Frame::Circle, Marks::LineSymbols, 0},
    {2601, Frame::Triangle, Marks::Symbols, 0},
    {2602, Frame::Triangle, Marks::Line, 0},
    {2603, Frame::Triangle, Marks::LineSymbols, 0},
};

const StyleLook* FindLook(int style) {
    const auto* found = std::find_if(std::begin(kLooks), std::end(kLooks),
                                     [style](const StyleLook& look) { return look.style == style; });
    return found == std::end(kLooks) ? nullptr : found;
}

const QColor kFirstSet(0, 0, 170);
const QColor kSecondSet(190, 0, 0);
const QColor kFrameColor(64, 64, 64);

// The data, in a unit square with y upwards.
constexpr std::array<QPointF, 5> kFirstData{{{0.1, 0.3}, {0.3, 0.55}, {0.5, 0.45}, {0.7, 0.75}, {0.9, 0.85}}};
constexpr std::array<QPointF, 5> kSecondData{{{0.1, 0.1}, {0.3, 0.2}, {0.5, 0.3}, {0.7, 0.25}, {0.9, 0.5}}};
constexpr std::array<double, 3> kBarHeights{0.55, 0.85, 0.4};
constexpr std::array<double, 3> kSecondBarHeights{0.35, 0.5, 0.7};

// Maps the unit square onto the plot area: y upwards, and turned on its side for the
// sideways pictures (x along the vertical axis, y along the horizontal one).
class UnitMap {
public:
    UnitMap(const QRectF& area, bool sideways) : area_(area), sideways_(sideways) {}
    QPointF operator()(double x, double y) const {
        if (sideways_)
            std::swap(x, y);
        return {area_.left() + x * area_.width(), area_.bottom() - y * area_.height()};
    }
    QPointF operator()(const QPointF& p) const { return (*this)(p.x(), p.y()); }
    QRectF Box(double x0, double y0, double x1, double y1) const {
        return QRectF((*this)(x0, y0), (*this)(x1, y1)).normalized();
    }

private:
    QRectF area_;
    bool sideways_;
};

void DrawSymbol(QPainter& painter, const QPointF& at, const QColor& color) {
    painter.fillRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3.0, 3.0), color);
}

QPainterPath LinePath(const std::vector<QPointF>& points, unsigned touches) {
    QPainterPath path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF& from = points[i - 1];
        const QPointF& to = points[i];
        if (touches & kSpline) {
            const double dx = (to.x() - from.x()) / 2;
            path.cubicTo(from.x() + dx, from.y(), to.x() - dx, to.y(), to.x(), to.y());
        } else if (touches & kVertStep) {
            path.lineTo(to.x(), from.y());
            path.lineTo(to);
        } else if (touches & kHorizStep) {
            path.lineTo(from.x(), to.y());
            path.lineTo(to);
        } else {
            path.lineTo(to);
        }
    }
    return path;
}

// Where the data of a frame lie: the unit data as they are on axes, folded into the circle
// or the triangle otherwise.
QPointF Place(const QPointF& p, Frame frame) {
    switch (frame) {
    case Frame::Axes:
        return p;
    case Frame::Circle:
        return {0.5 + 0.45 * p.y() * std::cos(6.0 * p.x()), 0.5 + 0.45 * p.y() * std::sin(6.0 * p.x())};
    case Frame::Triangle:
        return {0.2 + 0.6 * p.x(), 0.1 + 0.6 * p.y() * (1.0 - std::abs(2.0 * p.x() - 1.0))};
    }
    return p;
}

void DrawFrame(QPainter& painter, const UnitMap& map, Frame frame) {
    painter.setPen(QPen(kFrameColor, 1.0));
    painter.setBrush(Qt::NoBrush);
    switch (frame) {
    case Frame::Axes:
        painter.drawLine(map(0, 0), map(0, 1));
        painter.drawLine(map(0, 0), map(1, 0));
        break;
    case Frame::Circle:
        painter.drawEllipse(map.Box(0.05, 0.05, 0.95, 0.95));
        painter.drawLine(map(0.5, 0.05), map(0.5, 0.95));
        painter.drawLine(map(0.05, 0.5), map(0.95, 0.5));
        break;
    case Frame::Triangle: {
        const QPointF corners[] = {map(0.0, 0.05), map(1.0, 0.05), map(0.5, 0.95)};
        painter.drawPolygon(corners, 3);
        break;
    }
    }
}

void DrawErrorBars(QPainter& painter, const UnitMap& map, const QPointF& p, unsigned touches,
                   const QColor& color) {
    painter.setPen(QPen(color, 1.0));
    if (touches & kYErr)
        painter.drawLine(map(p.x(), p.y() - 0.1), map(p.x(), p.y() + 0.1));
    if (touches & kXErr)
        painter.drawLine(map(p.x() - 0.07, p.y()), map(p.x() + 0.07, p.y()));
}

void DrawDataSet(QPainter& painter, const UnitMap& map, const StyleLook& look,
                 const std::array<QPointF, 5>& data, const QColor& color) {
    std::vector<QPointF> points;
    for (const QPointF& p : data)
        points.push_back(map(Place(p, look.frame)));
    if (look.marks == Marks::Line || look.marks == Marks::LineSymbols) {
        painter.setPen(QPen(color, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(LinePath(points, look.touches));
    }
    if (look.touches & kRegression) {
        painter.setPen(QPen(color, 1.0, Qt::DashLine));
        painter.drawLine(map(0.05, data.front().y() - 0.05), map(0.95, data.back().y() + 0.05));
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        DrawErrorBars(painter, map, data[i], look.touches, color);
        if (look.marks == Marks::DropLines) {
            painter.setPen(QPen(color, 1.0, Qt::DotLine));
            painter.drawLine(map(data[i].x(), 0.0), points[i]);
        }
        if (look.marks != Marks::Line)
            DrawSymbol(painter, points[i], color);
    }
}

void DrawBars(QPainter& painter, const UnitMap& map, unsigned touches) {
    const bool many = touches & kMany;
    const bool stacked = touches & kStacked;
    const double width = many && !stacked ? 0.13 : 0.2;
    for (std::size_t i = 0; i < kBarHeights.size(); ++i) {
        const double left = 0.12 + 0.3 * static_cast<double>(i);
        const double first = stacked ? kBarHeights[i] * 0.6 : kBarHeights[i];
        painter.fillRect(map.Box(left, 0.0, left + width, first), kFirstSet);
        double top = first;
        if (stacked) {
            top = first + kSecondBarHeights[i] * 0.5;
            painter.fillRect(map.Box(left, first, left + width, top), kSecondSet);
        } else if (many) {
            painter.fillRect(map.Box(left + width, 0.0, left + 2 * width, kSecondBarHeights[i]), kSecondSet);
        }
        if (touches & kYErr) {
            painter.setPen(QPen(Qt::black, 1.0));
            const double middle = left + width / 2;
            painter.drawLine(map(middle, top), map(middle, std::min(top + 0.12, 1.0)));
        }
    }
}

void DrawBoxes(QPainter& painter, const UnitMap& map) {
    painter.setPen(QPen(kFirstSet, 1.0));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double left = 0.12 + 0.3 * i;
        const double middle = left + 0.1;
        const double low = 0.25 + 0.1 * i;
        const double high = low + 0.35;
        painter.drawLine(map(middle, low - 0.15), map(middle, low));
        painter.drawLine(map(middle, high), map(middle, high + 0.15));
        painter.drawRect(map.Box(left, low, left + 0.2, high));
        painter.drawLine(map(left, (low + high) / 2), map(left + 0.2, (low + high) / 2));
    }
}

// Points in three columns, several a column.
void DrawColumns(QPainter& painter, const UnitMap& map) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            DrawSymbol(painter, map(0.2 + 0.3 * column, 0.2 + 0.15 * row + 0.05 * column), kFirstSet);
}

} // namespace

std::span<const GraphStyleGallery> GraphStyleGalleries() {
    return kGalleries;
}

const GraphStyleGallery* FindGraphStyleGallery(UINT nCommand) {
    const auto* found =
        std::find_if(std::begin(kGalleries), std::end(kGalleries),
                     [nCommand](const GraphStyleGallery& g) { return g.nCommand == nCommand; });
    return found == std::end(kGalleries) ? nullptr : found;
}

bool DrawGraphStylePicture(QPainter& painter, const QRect& rect, int style, bool focused) {
    const StyleLook* look = FindLook(style);
    if (!look)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, focused ? QColor(204, 224, 255) : QColor(Qt::white));
    if (focused) {
        painter.setPen(QPen(QColor(0, 90, 200), 2.0));
        painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    }
    const QRectF area = QRectF(rect).adjusted(5, 5, -5, -5);
    const UnitMap map(area, look->touches & kSideways);
    DrawFrame(painter, map, look->frame);
    switch (look->marks) {
    case Marks::Bars:
        DrawBars(painter, map, look->touches);
        break;
    case Marks::Boxes:
        DrawBoxes(painter, map);
        break;
    case Marks::Columns:
        DrawColumns(painter, map);
        break;
    default:
        if (look->touches & kMany)
            DrawDataSet(painter, map, *look, kSecondData, kSecondSet);
        DrawDataSet(painter, map, *look, kFirstData, kFirstSet);
        break;
    }
    painter.restore();
    return true;
}

bool HasGraphStylePicture(int style) {
    return FindLook(style) != nullptr;
}
