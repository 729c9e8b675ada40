#pragma once
// The places a click reaches a data set's points: a square around each point drawn inside
// the area, at least the hit tolerance wide, so that small symbols can still be hit.

#include "engines/pagewin/render/hit_map.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace pagewin {

void AddPointHits(HitMap& hits, Handle set, int part, const std::vector<QPointF>& points, double size,
                  const QRectF& within);

} // namespace pagewin
