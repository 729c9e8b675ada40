#pragma once
// Symbols of a data set drawn at their points.

#include "engines/pagewin/pagewin_api.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace pagewin {

// Symbols at the points inside the frame, on pixel centres; the symbols of one pixel are
// drawn once, and all of them as one shape, so overlapping symbols never darken each other.
void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour);

} // namespace pagewin
