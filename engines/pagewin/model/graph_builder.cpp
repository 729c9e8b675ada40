/*
 * Builds the object tree of a graph in the store, parents before children because Create needs the
 * parent's handle. BuildGraph calls BuildAxis once per dimension and then BuildPlot, which in turn
 * calls BuildDataSet. Positions among the children matter: axis lines are found by index, and
 * names take their number from a count of siblings. The new plot and graph are recorded as current
 * only after their contents have been made.
 */
#include "engines/pagewin/model/graph_builder.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/model/graph_queries.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace pagewin {
namespace {

// A type not listed here gets two dimensions, and so two axes in BuildGraph.
int DimensionsOf(GraphType type) {
    switch (type) {
    case GraphType::ThreeD:
    case GraphType::Contour:
    case GraphType::Ternary:
        return 3;
    default:
        return 2;
    }
}

} // namespace

// Unlike the other builders, this one does not check the parent's kind; it relies on Create
// answering 0.
Handle BuildAxis(ObjectStore& store, Handle graph, int dimension, AxisType type) {
    const Handle axis = store.Create(Kind::Axis, graph);
    if (!axis)
        return 0;
    store.SetAttribute(axis, kAxisDimension, static_cast<std::uint32_t>(dimension));
    store.SetAttribute(axis, kAxisType, static_cast<std::uint32_t>(type));
    // Asking for the last part creates the lines of all earlier parts too, so this one call
    // completes the set.
    AxisPartLine(store, axis, kAxisParts[std::size(kAxisParts) - 1]);
    store.Create(Kind::Text, axis);
    return axis;
}

// Lines are added at the end until the wanted index exists: with one line and index 3, three are
// created. An axis that already has enough lines is left unchanged.
Handle AxisPartLine(ObjectStore& store, Handle axis, AxisPart part) {
    const std::size_t wanted = AxisPartIndex(part);
    for (std::size_t lines = store.ChildrenOf(axis, Kind::Line).size(); lines <= wanted; ++lines)
        if (!store.Create(Kind::Line, axis))
            return 0;
    return store.ChildrenOf(axis, Kind::Line)[wanted];
}

Handle BuildDataSet(ObjectStore& store, Handle plot) {
    if (store.KindOf(plot) != Kind::Plot)
        return 0;
    return store.Create(Kind::PlotData, plot);
}

Handle BuildPlot(ObjectStore& store, Handle graph, PlotKind kind) {
    if (store.KindOf(graph) != Kind::Graph)
        return 0;
    const Handle plot = store.Create(Kind::Plot, graph);
    store.SetAttribute(plot, kPlotKind, static_cast<std::uint32_t>(kind));
    // Counted after Create, so the new plot is included and the first one is named "Plot 1".
    const std::size_t number = PlotsOf(store, graph).size();
    store.SetAttribute(plot, kPlotName, "Plot " + std::to_string(number));
    store.Create(Kind::Line, plot);
    store.Create(Kind::Symbol, plot);
    store.Create(Kind::Fill, plot);
    BuildDataSet(store, plot);
    store.SetAttribute(graph, kGraphCurrentPlot, plot);
    return plot;
}

Handle BuildGraph(ObjectStore& store, Handle page, GraphType type, PlotKind plot) {
    if (store.KindOf(page) != Kind::Page)
        return 0;
    const Handle graph = store.Create(Kind::Graph, page);
    store.SetAttribute(graph, kGraphType, static_cast<std::uint32_t>(type));
    const int dimensions = DimensionsOf(type);
    store.SetAttribute(graph, kGraphDimensions, static_cast<std::uint32_t>(dimensions));
    store.SetAttribute(graph, kGraph3D, std::uint32_t{type == GraphType::ThreeD});
    store.SetAttribute(graph, kGraphName,
                       "Graph " + std::to_string(store.ChildrenOf(page, Kind::Graph).size()));
    store.Create(Kind::Text, graph); // the graph's default text
    // PlotAxisOf falls back to the first axis of a dimension, so these are the axes a plot uses
    // when it names none.
    for (int dimension = 1; dimension <= dimensions; ++dimension)
        BuildAxis(store, graph, dimension, AxisType::Linear);
    BuildPlot(store, graph, plot);
    store.SetAttribute(page, kPageCurrentGraph, graph);
    return graph;
}

} // namespace pagewin
