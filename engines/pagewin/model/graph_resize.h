#pragma once
// A graph given a new rectangle: on a page whose graphic elements resize with the graph
// (kPageResizeWithGraph), the texts of the graph scale with its area.

#include "engines/pagewin/model/page_engine.h"
#include "platform/win/wintypes.h"

namespace pagewin {

// Sets the graph's kRectangle from a pointer to a Rectangle; kResultOk, or an error that
// changes nothing.
DWORD ResizeGraph(PageEngine& engine, Handle graph, LPARAM rectangle);

} // namespace pagewin
