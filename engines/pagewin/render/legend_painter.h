#pragma once
// A graph's legend: a box with a sample of each data set (its symbol, line or fill) and its
// name or the text the graph gives it, framed, shadowed or bare. It stands in the corner the
// graph names, at its free place, or (automatic) inside the frame where it covers none of what
// the plots draw (symbols, lines, error bars, bars and boxes), else beside the frame.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/plot_coverage.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_renderer.h"

#include <QPainter>

#include <optional>
#include <vector>

namespace pagewin {

// What the plots must mark as they draw for the graph's legend to find its own place (an
// empty coverage of the frame, in cells of the legend's spacing); nothing when the legend
// stands where the graph puts it.
std::optional<PlotCoverage> LegendCoverage(const QPainter& painter, const ObjectStore& store, Handle graph,
                                           const QRectF& frame, const PageMapping& mapping);

// The legend of the plots; `frame` is the graph's frame, `coverage` what the plots marked in
// the coverage LegendCoverage gave (null when it gave none), `clearRight` where the room right
// of the frame is free of what the axes draw there. The box is a hit part of the graph
// (kHitGraphLegend) in `hits` when given.
void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const PlotCoverage* coverage, const QRectF& frame,
                 double clearRight, const PageMapping& mapping, HitMap* hits);

} // namespace pagewin
