#pragma once
// The objects a graph is made of: a graph holds its default text, an axis per dimension
// (each with its line and title text) and plots; a plot holds its line, symbol and fill and
// its data sets. Every graph and plot is built here, whoever asks.

#include "engines/pagewin/object_store.h"
#include "engines/pagewin/pagewin_api.h"

namespace pagewin {

// A new graph of the type on the page with one plot of the kind, made the page's current
// graph; 0 when the page is no page (nothing is made).
Handle BuildGraph(ObjectStore& store, Handle page, GraphType type, PlotKind plot);
// A new plot of the kind at the end of the graph's plot list, made current; 0 when the
// graph is no graph.
Handle BuildPlot(ObjectStore& store, Handle graph, PlotKind kind);
// A new empty data set at the end of the plot's data sets; 0 when the plot is no plot.
Handle BuildDataSet(ObjectStore& store, Handle plot);
// A new axis of the dimension (1 X, 2 Y, 3 Z) with a line for each of its parts and its title
// text.
Handle BuildAxis(ObjectStore& store, Handle graph, int dimension, AxisType type);
// The line of the axis part: the frame's own line (AxisPart::Line), the tick marks' and the
// further parts' lines. An axis that lacks the part's line (from a page saved with one line
// per axis) is given the missing lines when `store` may change; otherwise its first line
// stands in.
Handle AxisPartLine(ObjectStore& store, Handle axis, AxisPart part);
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
