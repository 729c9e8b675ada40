#pragma once
// Which styles a plot of a style may be changed to.

#include "platform/win/wintypes.h"

namespace graphobj {

// Whether a plot of style `current` may take style `code`: both belong to the same group of
// interchangeable styles (the flat Cartesian kinds; polar; ternary; the three-dimensional
// kinds, a mesh's surface only from a mesh; contour; pie).
BOOL MayTakeStyle(int code, int current);

} // namespace graphobj
