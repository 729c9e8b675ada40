#pragma once
// What a graph is made of, read without changing it: its axes, plots, data sets and the lines
// of an axis's parts. The renderers and every other reader use these; building lives in
// graph_builder.h.

#include "engines/pagewin/model/object_store.h"

#include <cstddef>
#include <vector>

namespace pagewin {

// Where the part's line lies among the axis's lines (kAxisParts order).
std::size_t AxisPartIndex(AxisPart part);
// The line of the axis part; an axis that lacks the part's line (from a page saved with one
// line per axis) answers its first line instead; 0 for an axis without lines.
Handle AxisPartLine(const ObjectStore& store, Handle axis, AxisPart part);

// The graph's first axis of the dimension, or 0.
Handle AxisOf(const ObjectStore& store, Handle graph, int dimension);
// The axis the plot draws against in the dimension: the axis it names when that is still an
// axis of its graph in the dimension, else the graph's first axis of the dimension; 0 when
// the graph has none.
Handle PlotAxisOf(const ObjectStore& store, Handle plot, int dimension);
// The plot's data sets, in order.
std::vector<Handle> DataSetsOf(const ObjectStore& store, Handle plot);
// The plots of a graph, in order.
std::vector<Handle> PlotsOf(const ObjectStore& store, Handle graph);

} // namespace pagewin
