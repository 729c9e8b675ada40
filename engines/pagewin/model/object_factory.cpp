/*
 * Creates an object of a requested kind on a page, choosing its parent from the page's current
 * graph and that graph's current plot. Kinds made of several objects go through the graph
 * builders, and others are created directly in the store. The page is marked for redraw only when
 * something was made.
 */
#include "engines/pagewin/model/object_factory.h"

#include "engines/pagewin/model/graph_builder.h"

namespace pagewin {
namespace {

// The stored handle counts only while it still refers to a plot; otherwise the answer is 0.
Handle CurrentPlot(const ObjectStore& store, Handle graph) {
    const Handle plot = store.IntegerOf(graph, kGraphCurrentPlot);
    return store.KindOf(plot) == Kind::Plot ? plot : 0;
}

} // namespace

Handle CreateOnPage(PageEngine& engine, Handle page, int kind) {
    ObjectStore& store = engine.Store();
    // The range is checked before the number is cast to Kind below.
    if (store.KindOf(page) != Kind::Page || kind < 2 || kind > 14)
        return 0;
    const Handle graph = store.IntegerOf(page, kPageCurrentGraph);
    const bool hasGraph = store.KindOf(graph) == Kind::Graph;
    Handle made = 0;
    switch (static_cast<Kind>(kind)) {
    case Kind::Graph:
        made = BuildGraph(store, page, GraphType::Cartesian, PlotKind::XY);
        break;
    case Kind::Plot:
        made = hasGraph ? BuildPlot(store, graph, PlotKind::XY) : 0;
        break;
    case Kind::Axis:
        // A new axis is always a linear one of dimension 1.
        made = hasGraph ? BuildAxis(store, graph, 1, AxisType::Linear) : 0;
        break;
    case Kind::PlotData:
        // Without a current plot this passes 0 and relies on BuildDataSet's kind check to refuse
        // it.
        made = hasGraph ? BuildDataSet(store, CurrentPlot(store, graph)) : 0;
        break;
    case Kind::LineSet: {
        const Handle plot = hasGraph ? CurrentPlot(store, graph) : 0;
        made = plot ? store.Create(Kind::LineSet, plot) : 0;
        break;
    }
    case Kind::Embedded:
        return 0;
    default:
        // The remaining kinds become direct children of the page and need no graph.
        made = store.Create(static_cast<Kind>(kind), page);
        break;
    }
    if (made)
        engine.MarkForRedraw(page);
    return made;
}

} // namespace pagewin
