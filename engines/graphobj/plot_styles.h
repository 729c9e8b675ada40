#pragma once
// The style of a plot already on a page, read back from the page engine's attributes, and
// which styles a plot of a style may be changed to.

#include "engines/pagewin/pagewin_api.h"

namespace graphobj {

// The style code of the plot (or of a graph's current plot), from its graph's type and the
// plot's kind, variant, line, symbol and style attributes as graph creation sets them; -1
// when the handle names no plot or graph, or the page engine is not there.
int StyleOfPlot(pagewin::Handle object);
// Whether a plot of style `current` may take style `code`: both belong to the same group of
// interchangeable styles (the flat Cartesian kinds; polar; ternary; the three-dimensional
// kinds, a mesh's surface only from a mesh; contour; pie).
BOOL MayTakeStyle(int code, int current);

} // namespace graphobj
