#pragma once
// Objects made through the create entry: graphs, plots, axes and data sets are built whole
// in the page's current graph (graph_builder.h); other kinds are plain children of the page.

#include "engines/pagewin/model/page_engine.h"

namespace pagewin {

// A new object of the kind (2-14, not 11) on the page; 0 when refused: no page, a kind out
// of range, or a plot, axis, data set or line set without a current graph (or plot).
Handle CreateOnPage(PageEngine& engine, Handle page, int kind);

} // namespace pagewin
