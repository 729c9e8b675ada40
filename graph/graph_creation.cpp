// Graph creation by the graph job: the job's columns made into a new graph on a page, or into
// further plots of the page's current graph.

#include "graph/graph_creation.h"

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_defaults.h"
#include "graph/graph_option.h"
#include "page/page_object.h"

#include <memory>

namespace {

// The order is the meaning of StatisticLetter's index: 0 SD, 1 SE, 2 none, 3 and 4 the 95 and 99
// intervals. Elements must stay char, because the bound test uses sizeof as their count.
constexpr char kStatisticLetters[] = {pagewin::kStatisticSD, pagewin::kStatisticSE, pagewin::kStatisticNone,
                                      pagewin::kStatisticCI95, pagewin::kStatisticCI99};

// The graph the job adds its plots to: the graph the page's selection lies in, else the
// page's last graph; 0 when the page holds none.
pagewin::Handle TargetGraph(OPageObject& page) {
    const LPARAM count = page.GetAttr(pagewin::kPageGraphCount, 0);
    if (count <= 0)
        return 0;
    auto* kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto object = static_cast<pagewin::Handle>(page.GetAttr(pagewin::kPageSelection, 0));
    // The selection may be an object inside a graph, so the parents are followed until a graph
    // turns up or the chain ends.
    while (object && kind && get && kind(object) != static_cast<int>(pagewin::Kind::Graph))
        object = static_cast<pagewin::Handle>(get(object, pagewin::kParent, 0));
    if (object)
        return object;
    return static_cast<pagewin::Handle>(page.GetAttr(pagewin::kPageGraph, count - 1));
}

} // namespace

// Adds the plot, makes it the current one, then sets its kinds through the current plot; each step
// depends on the one before, so a failing code is returned at once. A failure after the add leaves
// the new plot in the graph.
DWORD AddPlotOfKind(OGraphObject& graph, int kind, int variant, PlotKindOrder order) {
    auto* set = pagewin::Entry<pagewin::Ordinal::SetGraphAttribute>();
    if (!set || !graph.IsValid())
        return pagewin::kErrorNoObject;
    const DWORD added = set(graph.GetHandle(), pagewin::kGraphAddPlot, kind);
    if (added != pagewin::kResultOk)
        return added;
    // Finds the new plot's index by probing until an index answers 0: with plots 0 to 2, index 3
    // answers 0 and last is 2.
    DWORD last = 0;
    while (graph.GetAttr(pagewin::kGraphPlot, last + 1))
        ++last;
    const DWORD selected = graph.SelectPlot(last);
    if (selected != pagewin::kResultOk)
        return selected;
    OGraphObject* named = &graph;
    OPlotObject* plot = nullptr;
    if (!GetNamedCurrentPlot(named, &plot) || !plot)
        return pagewin::kErrorNoObject;
    if (order == PlotKindOrder::ClearFirst)
        plot->Reset0307();
    const DWORD kinds = plot->Set0301And0340(kind, variant);
    if (order == PlotKindOrder::KindFirst)
        plot->Reset0307();
    return kinds;
}

LONG StatisticLetter(int index) {
    if (index < 0 || index >= static_cast<int>(sizeof kStatisticLetters))
        return 0;
    return kStatisticLetters[index];
}

// Changes the plot's selected data set as a side effect: the loop does not put back the earlier
// selection.
void SetStatisticLetters(OPlotObject& plot, LONG letter, bool first, bool second) {
    // Data set by data set, until the plot refuses the index past its last.
    for (LPARAM set = 0; plot.SelectDataSet(set) == pagewin::kResultOk; ++set) {
        OPlotDataObject& data = plot.GetDataObject();
        if (first) {
            data.Set0903(1);
            data.Set0917(letter);
        }
        if (second) {
            data.Set0903(2);
            data.Set0917(letter);
        }
    }
}

// A Cartesian graph accepts by exclusion, taking a style that none of the five tests claims,
// whereas the other listed types need their own test to hold; an unlisted type accepts nothing.
BOOL OGraphOption::GraphAcceptsStyle(OGraphObject& graph, int style) {
    using graphobj::Ordinal;
    switch (static_cast<pagewin::GraphType>(graph.GetAttr(pagewin::kGraphType, 0))) {
    case pagewin::GraphType::Cartesian:
        for (const Ordinal test :
             {Ordinal::IsThreeD, Ordinal::IsPolar, Ordinal::IsContour, Ordinal::IsPie, Ordinal::IsTernary})
            if (GraphObjectTest(test, style))
                return FALSE;
        return TRUE;
    case pagewin::GraphType::ThreeD:
        return GraphObjectTest(Ordinal::IsThreeD, style);
    case pagewin::GraphType::Polar:
        return GraphObjectTest(Ordinal::IsPolar, style);
    case pagewin::GraphType::Ternary:
        return GraphObjectTest(Ordinal::IsTernary, style);
    default:
        return FALSE;
    }
}

// Null does not by itself mean failure: it is also the answer when the plots went into an existing
// graph. If the target refuses the style, the job goes on to make a new graph instead.
OGraphObject* OGraphOption::CreateGraph(OPageObject& page) {
    SelectColumnSet(0);
    std::unique_ptr<OGraphObject> target;
    if (IsAddPlot()) {
        const pagewin::Handle graph = TargetGraph(page);
        if (!graph)
            return nullptr;
        target = std::make_unique<OGraphObject>(graph, page.GetPage());
    }
    CascadeOnPage(page);
    if (target && GraphAcceptsStyle(*target, GetStyle())) {
        AddPlotsToGraph(page, *target);
        target->SetLong(pagewin::kLayoutGraph, 0);
        target->SetLong(pagewin::kRescaleGraph, 0);
        return nullptr;
    }
    OGraphObject* graph = CreateForStyle(page);
    if (!graph)
        return nullptr;
    // The new graph starts from set 0, so the remaining sets follow from 1; with three sets,
    // AddPlotsToGraph goes through 1 and 2.
    if (GraphObjectSetsBecomePlots(GetStyle(), GetDataFormat()) && GetColumnSetCount() > 1) {
        SelectColumnSet(1);
        AddPlotsToGraph(page, *graph);
    }
    FinishNewGraph(*graph);
    return graph;
}

// Raises the cascade number to the first graph index not in use: from 1, on a page with graphs 0
// to 2, it becomes 3.
void OGraphOption::CascadeOnPage(OPageObject& page) {
    int cascade = GetCascade();
    while (page.GetAttr(pagewin::kPageGraph, cascade))
        ++cascade;
    SetCascade(cascade);
}

void OGraphOption::FinishNewGraph(OGraphObject& graph) {
    ApplyLegendSetting(graph);
    graph.SetLong(pagewin::kLayoutGraph, 0);
    graph.SetLong(pagewin::kRescaleGraph, 0);
    if (const auto text = static_cast<pagewin::Handle>(graph.GetAttr(pagewin::kGraphText, 0))) {
        char face[kNewGraphFaceBytes] = {};
        GetDefaultFontName(face, sizeof face);
        if (auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>()) {
            set(text, pagewin::kTextColour, static_cast<LPARAM>(pagewin::kColourAutomatic));
            set(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(face));
        }
    }
}

// Starts at the selected column set, so callers must select it first. Too few columns end the run
// with 0, the same answer as success; a nonzero result stops it without removing plots added
// earlier.
DWORD OGraphOption::AddPlotsToGraph(OPageObject& page, OGraphObject& graph) {
    for (;;) {
        if (GetColumnSet().Count() < GraphObjectMinimumColumns(GetDataFormat()))
            return 0;
        const DWORD result = AddForStyle(page, graph);
        if (result != 0)
            return result;
        if (!GraphObjectSetsBecomePlots(GetStyle(), GetDataFormat()) ||
            GetColumnSetIndex() + 1 >= GetColumnSetCount())
            return 0;
        SelectColumnSet(GetColumnSetIndex() + 1);
    }
}
