#pragma once
// The fitted curve on graphs, through the graph factory: added to the graph of the data, or a
// new graph of the data and the curve on a page. The curve's columns are those the fitted-curve
// writer filled: x and y for one independent variable, x1, x2 and the fitted values for two.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

#include <vector>

class DataBlock;
class OPageObject;

// The curve as a further plot of the graph on the page the window shows: a line for one
// independent variable, a mesh for two. 0, or the page engine's status when it refused.
DWORD AddFittedCurveToGraph(HWND pageWindow, pagewin::Handle graph, DataBlock* block,
                            const std::vector<DWORD>& curveColumns);

// A new graph on the page, kept by the page: for one independent variable the curve as a line
// with the data as a scatter plot over it, for two the fitted surface as a mesh. The graph's
// handle, or 0 when the graph could not be made (the page is then as it was).
pagewin::Handle MakeFitGraph(OPageObject& page, HWND pageWindow, DataBlock* block,
                             const std::vector<DWORD>& dataColumns, const std::vector<DWORD>& curveColumns);
