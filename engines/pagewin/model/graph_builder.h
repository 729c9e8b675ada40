#pragma once
// The objects a graph is made of: a graph holds its default text, an axis per dimension
// (each with its line and title text) and plots; a plot holds its line, symbol and fill and
// its data sets. Every graph and plot is built here, whoever asks; reading them is
// graph_queries.h.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/model/object_store.h"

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
// The line of the axis part: the axis is given the lines it lacks up to that part, so a page
// saved with one line per axis gains them when it may change.
Handle AxisPartLine(ObjectStore& store, Handle axis, AxisPart part);

} // namespace pagewin
