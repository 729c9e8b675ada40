/*
 * Finds the parts of a graph by reading child lists from the store, by position for axis lines and
 * by the dimension attribute for axes. Nothing is cached, and a missing object is answered with 0
 * or an empty list.
 */
#include "engines/pagewin/model/graph_queries.h"

#include "engines/pagewin/model/attribute_schema.h"

#include <algorithm>
#include <iterator>

namespace pagewin {

// A part that is not in kAxisParts answers index 0, the same as the first part.
std::size_t AxisPartIndex(AxisPart part) {
    const auto at = std::find(std::begin(kAxisParts), std::end(kAxisParts), part);
    return at == std::end(kAxisParts) ? 0 : static_cast<std::size_t>(at - std::begin(kAxisParts));
}

// With graph_builder.h included, a call on a non-const store picks the overload that creates
// missing lines; a const store is needed to reach this one.
Handle AxisPartLine(const ObjectStore& store, Handle axis, AxisPart part) {
    const std::vector<Handle> lines = store.ChildrenOf(axis, Kind::Line);
    if (lines.empty())
        return 0;
    const std::size_t wanted = AxisPartIndex(part);
    return wanted < lines.size() ? lines[wanted] : lines.front();
}

Handle AxisOf(const ObjectStore& store, Handle graph, int dimension) {
    for (const Handle axis : store.ChildrenOf(graph, Kind::Axis))
        if (store.SignedOf(axis, kAxisDimension) == dimension)
            return axis;
    return 0;
}

Handle PlotAxisOf(const ObjectStore& store, Handle plot, int dimension) {
    const PageObject* object = store.Find(plot);
    if (!object || dimension < 1 || dimension > static_cast<int>(kPlotAxisDimensions))
        return 0;
    // Dimension 2 reads code 0x3F2. The range check above keeps the code within the three plot
    // axis attributes.
    const Handle named = store.IntegerOf(plot, kPlotAxisOf + static_cast<UINT>(dimension) - 1);
    const PageObject* axis = named ? store.Find(named) : nullptr;
    // The stored handle may no longer fit, so kind, graph and dimension must all match before it
    // is used.
    if (axis && axis->kind == Kind::Axis && axis->parent == object->parent &&
        store.SignedOf(named, kAxisDimension) == dimension)
        return named;
    return AxisOf(store, object->parent, dimension);
}

std::vector<Handle> DataSetsOf(const ObjectStore& store, Handle plot) {
    return store.ChildrenOf(plot, Kind::PlotData);
}

std::vector<Handle> PlotsOf(const ObjectStore& store, Handle graph) {
    return store.ChildrenOf(graph, Kind::Plot);
}

} // namespace pagewin
