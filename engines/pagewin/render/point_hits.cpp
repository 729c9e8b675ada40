/*
 * Gathers the squares of a set's points into one path and registers it as a single area.
 */
#include "engines/pagewin/render/point_hits.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pagewin {

void AddPointHits(HitMap& hits, Handle set, int part, const std::vector<QPointF>& points, double size,
                  const QRectF& within) {
    const double half = std::max(size / 2, HitMap::kTolerance);
    QPainterPath area;
    // A NaN or infinite coordinate makes the sum non-finite, so one test covers both.
    for (const QPointF& p : points)
        if (std::isfinite(p.x() + p.y()) && within.contains(p))
            area.addRect(QRectF(p.x() - half, p.y() - half, 2 * half, 2 * half));
    hits.AddArea(set, part, area);
}

} // namespace pagewin
