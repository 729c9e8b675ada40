#pragma once
// Dense data reduced to what a device can show. Symbols are placed on pixel centres, so
// points falling on one pixel draw the same symbol and are drawn once; a line through more
// points than its pixels keeps per pixel column its first, lowest, highest and last point.
// Both give the picture drawing every point gives.

#include <QPointF>
#include <QRect>

#include <vector>

namespace pagewin {

// The centre of the device pixel the point falls on.
inline QPointF PixelCentre(QPointF point) {
    return {std::floor(point.x()) + 0.5, std::floor(point.y()) + 0.5};
}

// The pixel centres of the points inside `area` (device pixels), each once, in the order
// first met. Points outside the area or not finite are left out.
std::vector<QPointF> DistinctPixels(const std::vector<QPointF>& points, const QRect& area);

// The polyline's points with runs of consecutive points in one pixel column reduced to their
// first, lowest, highest and last; a NaN point breaks the line and is kept as a break.
std::vector<QPointF> ReduceLine(const std::vector<QPointF>& points);

} // namespace pagewin
