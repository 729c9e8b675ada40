#pragma once
// Attributes as the entries set and read them. A code reaches the object it names: a plot
// code written to a graph reaches the graph's current plot; line, symbol and fill codes on a
// plot reach its line, symbol and fill; data codes reach the data set kPlotDataSetIndex
// chose, line-set codes the line set kPlotLineSet chose; line and text codes on an axis reach
// its line and title. Codes that are commands, selectors, lists or computed values run
// their handler (a table, code -> handler); every other code is stored after its check.

#include "engines/pagewin/model/page_engine.h"
#include "platform/win/wintypes.h"

namespace pagewin {

// kResultOk or an error; a refused call changes nothing.
DWORD SetThrough(PageEngine& engine, Handle object, UINT code, LPARAM value);
// kResultOk with the answer, or an error.
DWORD GetThrough(PageEngine& engine, Handle object, UINT code, LPARAM index, LPARAM& answer);

// The object a code written to `object` reaches: kResultOk, or an error (no object, a code
// the object has no facet for, kErrorNoPlot, kErrorBadValue for an unselected data set).
DWORD RouteCode(ObjectStore& store, Handle object, UINT code, Handle& target);

} // namespace pagewin
