#pragma once
// What the graph job and the graph factory share of graph creation: a further plot added to
// a graph and named, and the statistic letters of category plots.

#include "page/graph_object.h"
#include "platform/win/wintypes.h"

// The order in which a new plot takes its kind and is cleared for restyling: paired, 3D and
// mesh plots take their kind first, XY and category plots are cleared first.
enum class PlotKindOrder { KindFirst, ClearFirst };

// Adds a plot of the kind to the graph (the page engine's add-plot attribute of the graph),
// makes the graph's last plot its current plot, names it "Plot n" and gives it the kind and
// variant. kResultOk with the plot attached to graph.GetPlotObject(), else the engine's status.
DWORD AddPlotOfKind(OGraphObject& graph, int kind, int variant, PlotKindOrder order);

// The letter of a statistic index of computed error bars ("f", "g", "_", "c", "e" for 0 to 4;
// 0 for any other index).
LONG StatisticLetter(int index);
// Writes the letter on the dimensions of every data set of the plot (dimension 1 when
// `first`, 2 when `second`).
void SetStatisticLetters(OPlotObject& plot, LONG letter, bool first, bool second);
