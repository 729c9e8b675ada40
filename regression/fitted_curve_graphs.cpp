// The fitted curve on graphs, through the graph factory.

#include "regression/fitted_curve_graphs.h"

#include "graph/graph_factory.h"
#include "page/graph_object.h"
#include "page/page_object.h"

#include <memory>

namespace {

// Graph types and data formats of the factory: an XY line graph of x-y pairs, XY scatter
// plots, and a 3D mesh graph or plot of x-y-z triplets.
constexpr int kLineGraph = 201;
constexpr int kScatterPlots = 1;
constexpr int kMeshGraph = 1001;
constexpr int kMeshPlots = 1000;
constexpr int kPairsFormat = 3;
constexpr int kTripletsFormat = 27;

// Sets up what new graphs and added plots have in common; page and graph are left to the caller.
// The number of columns picks the data format, three or more meaning triplets.
std::unique_ptr<CGraphFactory> Factory(DataBlock* block, const std::vector<DWORD>& columns, int type) {
    auto factory = std::make_unique<CGraphFactory>();
    factory->SetTarget(block);
    // One zero per column, passed for both of the remaining column arguments.
    const std::vector<DWORD> wholeColumns(columns.size(), 0);
    factory->SetColumns(columns, wholeColumns, wholeColumns);
    factory->SetDataFormat(columns.size() >= 3 ? kTripletsFormat : kPairsFormat);
    factory->SetGraphType(type);
    return factory;
}

// The page and graph must be set before the factory adds its plots.
DWORD AddPlots(HWND pageWindow, pagewin::Handle graph, DataBlock* block, const std::vector<DWORD>& columns,
               int type) {
    auto factory = Factory(block, columns, type);
    factory->SetPage(pageWindow);
    factory->SetGraph(graph);
    return factory->AddPlotsToCurrentGraph();
}

} // namespace

DWORD AddFittedCurveToGraph(HWND pageWindow, pagewin::Handle graph, DataBlock* block,
                            const std::vector<DWORD>& curveColumns) {
    return AddPlots(pageWindow, graph, block, curveColumns,
                    curveColumns.size() >= 3 ? kMeshPlots : kLineGraph);
}

// The graph is created from the curve first, and the data points are then added to it as scatter
// plots.
pagewin::Handle MakeFitGraph(OPageObject& page, HWND pageWindow, DataBlock* block,
                             const std::vector<DWORD>& dataColumns, const std::vector<DWORD>& curveColumns) {
    const bool surface = curveColumns.size() >= 3;
    std::unique_ptr<OGraphObject> graph(
        Factory(block, curveColumns, surface ? kMeshGraph : kLineGraph)->CreateGraphOnPage(page));
    // Until the page accepts the handle, the unique_ptr still holds the graph object and deletes
    // it on this return.
    if (!graph || !graph->IsValid() || page.SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()) != 0)
        return 0;
    // The page has the graph now, so the object gives up ownership before it is deleted at the end
    // of the function.
    graph->SetOwns(FALSE);
    const pagewin::Handle handle = graph->GetHandle();
    // A surface gets no data plots, nor does a call with fewer than two data columns. The result
    // of adding them is not checked, so the graph's handle is returned either way.
    if (!surface && dataColumns.size() >= 2)
        AddPlots(pageWindow, handle, block, dataColumns, kScatterPlots);
    return handle;
}
