#include "engines/pagewin/render/symbol_painter.h"

#include "engines/pagewin/render/dense_points.h"
#include "engines/pagewin/render/plot_style.h"

#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pagewin {
namespace {

// Beyond this many symbols a vector device gets them as one picture at its resolution, whose
// size depends on the frame's pixels, not on the points.
constexpr std::size_t kMostVectorSymbols = 20000;

double StrokeWidth(double size) {
    return std::max(1.0, size / 8.0);
}

// The symbol's coverage, its centre at the centre of pixel (half, half).
QImage Sprite(SymbolType type, double size, int& half) {
    bool filled = false;
    const QPainterPath symbol = SymbolPath(type, size, filled);
    half = static_cast<int>(std::ceil(size / 2 + StrokeWidth(size))) + 1;
    QImage sprite(2 * half + 1, 2 * half + 1, QImage::Format_Alpha8);
    sprite.fill(0);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath placed = symbol.translated(half + 0.5, half + 0.5);
    if (filled) {
        painter.fillPath(placed, Qt::black);
    } else {
        QPen pen(Qt::black, StrokeWidth(size));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(placed, pen);
    }
    return sprite;
}

bool IsRaster(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const int type = device ? device->devType() : 0;
    return (type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget) &&
           painter.worldTransform().type() <= QTransform::TxTranslate;
}

void DrawShapes(QPainter& painter, const std::vector<QPointF>& centres, SymbolType type, double size,
                const QColor& colour) {
    bool filled = false;
    const QPainterPath symbol = SymbolPath(type, size, filled);
    QPainterPath all;
    for (const QPointF& centre : centres)
        all.addPath(symbol.translated(centre));
    if (filled) {
        painter.fillPath(all, colour);
        return;
    }
    QPen pen(colour, StrokeWidth(size));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(all, pen);
}

} // namespace

QImage SymbolCoverage(const std::vector<QPointF>& points, const QRect& area, SymbolType type, double size) {
    QImage coverage(area.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    int half = 0;
    const QImage sprite = Sprite(type, size, half);
    const int side = sprite.width();
    for (const QPointF& point : points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            continue;
        const int cx = static_cast<int>(std::floor(point.x())) - area.left();
        const int cy = static_cast<int>(std::floor(point.y())) - area.top();
        if (cx < 0 || cy < 0 || cx >= area.width() || cy >= area.height())
            continue;
        for (int sy = std::max(0, half - cy); sy < side && cy - half + sy < area.height(); ++sy) {
            const uchar* from = sprite.constScanLine(sy);
            uchar* to = coverage.scanLine(cy - half + sy);
            for (int sx = std::max(0, half - cx); sx < side && cx - half + sx < area.width(); ++sx) {
                uchar& pixel = to[cx - half + sx];
                pixel = std::max(pixel, from[sx]);
            }
        }
    }
    return coverage;
}

void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour) {
    if (type == SymbolType::None || !(size > 0))
        return;
    // Points on the frame's edges count: their symbols show in part.
    const QRect area = frame.toAlignedRect().adjusted(-1, -1, 1, 1);
    const std::vector<QPointF> centres = DistinctPixels(points, area);
    if (centres.empty())
        return;
    if (!IsRaster(painter) && centres.size() <= kMostVectorSymbols) {
        DrawShapes(painter, centres, type, size, colour);
        return;
    }
    const QImage coverage = SymbolCoverage(centres, area, type, size);
    QImage tinted(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb full = colour.rgba();
    for (int y = 0; y < area.height(); ++y) {
        const uchar* alpha = coverage.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const int a = alpha[x] * qAlpha(full) / 255;
            out[x] = qRgba(qRed(full) * a / 255, qGreen(full) * a / 255, qBlue(full) * a / 255, a);
        }
    }
    painter.drawImage(area.topLeft(), tinted);
}

} // namespace pagewin
