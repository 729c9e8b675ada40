#pragma once
// Symbols of a data set drawn at their points. Points are placed on pixel centres. On raster
// devices each symbol's anti-aliased coverage is stamped into one mask, a pixel keeping the
// largest coverage any symbol gives it, and the mask is laid over the picture in the symbol's
// colour: so drawing a point twice changes nothing, the points of one pixel are drawn once,
// and overlapping symbols never darken each other. Vector devices get the symbols as shapes,
// those of one pixel once; when there are more than a vector file should hold, the same
// coverage mask as a picture at the device's resolution.

#include "engines/pagewin/attributes_api.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <vector>

namespace pagewin {

void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour);

// The coverage (0-255) of the symbols at the points' pixel centres over the area's pixels,
// every point stamped (points outside the area or not finite are left out).
QImage SymbolCoverage(const std::vector<QPointF>& points, const QRect& area, SymbolType type, double size);

} // namespace pagewin
