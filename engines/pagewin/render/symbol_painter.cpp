#include "engines/pagewin/render/symbol_painter.h"

#include "engines/pagewin/render/dense_points.h"
#include "engines/pagewin/render/plot_style.h"

#include <QPainterPath>

#include <algorithm>

namespace pagewin {

void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour) {
    bool filled = false;
    const QPainterPath symbol = SymbolPath(type, size, filled);
    if (symbol.isEmpty())
        return;
    // Points are placed on pixel centres; those sharing a pixel are drawn once, together.
    // Points on the frame's edges count: their symbols show in part.
    const QRect area = frame.toAlignedRect().adjusted(-1, -1, 1, 1);
    const std::vector<QPointF> centres = DistinctPixels(points, area);
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPointF& centre : centres)
        all.addPath(symbol.translated(centre));
    if (filled) {
        painter.fillPath(all, colour);
        return;
    }
    QPen pen(colour, std::max(1.0, size / 8.0));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(all, pen);
}

} // namespace pagewin
