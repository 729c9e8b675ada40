#pragma once
// The axes of a Cartesian frame: line, ticks, labels that never overlap one another, title
// and grid, each styled by the axis's line and text objects.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"

#include <QPainter>
#include <QRectF>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace pagewin {

enum class AxisSide { Bottom, Left, Top, Right };

// Where an axis stands: on a side of the frame, `offset` pixels out from it (inward when
// negative).
struct AxisPlacement {
    AxisSide side = AxisSide::Bottom;
    double offset = 0.0;
};

// The side an X (dimension 1) or Y (2) axis shows on: the high side (top, right) when its
// high-side show word shows a line, ticks or title, else the low side (bottom, left); the
// offset is its offset of that side.
AxisPlacement PlacementOf(const ObjectStore& store, Handle axis, const PageMapping& mapping);

// The label format of a date axis from its date part and its time part (either blank, " ",
// when the tick unit has none): the two joined by a space.
std::string LabelFormat(std::string date, std::string time);

// The axis's scale over the data range, from its type, range mode, fixed range and step.
AxisScale ScaleOfAxis(const ObjectStore& store, Handle axis, const ValueRange& data);

// Grid lines across the frame at the major (and minor) ticks when the axis shows its grid,
// recorded in the hit map as the axis's grid parts when one is given.
void PaintGrid(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
               const QRectF& frame, AxisSide side, const PageMapping& mapping, HitMap* hits = nullptr);
// The bounds of the texts (labels, titles) an axis drew beyond each side of the frame, by
// AxisSide; empty where it drew none.
using SideExtents = std::array<QRectF, 4>;

// The axis on its place: line, ticks, labels and title, and what it repeats on the frame's
// opposite side at that side's offset (line, ticks, labels). An axis on the frame draws with
// its line both sides of the frame of its direction, unless it repeats its line on the
// opposite side; an axis standing off the frame draws its own line. Each part drawn is
// recorded in the hit map when one is given.
SideExtents PaintAxis(QPainter& painter, const ObjectStore& store, Handle axis, const AxisScale& scale,
                      const QRectF& frame, const AxisPlacement& placement, const PageMapping& mapping,
                      HitMap* hits = nullptr);

// Of the labels at their positions along a line (centres, increasing), which to draw so that
// none overlaps the next: every k-th, the smallest k that keeps `gap` between them.
std::vector<std::size_t> LabelsThatFit(const std::vector<double>& centres, const std::vector<double>& extents,
                                       double gap);

} // namespace pagewin
