#pragma once
// Dense lines reduced to what a device can show: a line through more points than its pixels
// keeps per pixel column its first, lowest, highest and last point, which gives the picture
// drawing every point gives. (Dense symbols: see symbol_painter.h.)

#include <QPointF>

#include <vector>

namespace pagewin {

// The polyline's points with runs of consecutive points in one pixel column reduced to their
// first, lowest, highest and last; a NaN point breaks the line and is kept as a break.
std::vector<QPointF> ReduceLine(const std::vector<QPointF>& points);

} // namespace pagewin
