#pragma once
// A graph's legend: a framed box in the corner of the frame that covers the fewest data
// points and bar bodies, with a sample of each data set (its symbol, line or fill) and its name.

#include "engines/pagewin/object_store.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_renderer.h"

#include <QPainter>

#include <vector>

namespace pagewin {

void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const PlotFrame& frame, const PageMapping& mapping);

} // namespace pagewin
