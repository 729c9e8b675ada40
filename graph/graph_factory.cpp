// The graph factory: graphs and plots of column sets, built by graph type.

#include "graph/graph_factory.h"

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_creation.h"
#include "graph/graph_creation_checks.h"
#include "graph/graph_defaults.h"
#include "graph/graph_option.h"
#include "page/graph_page_object.h"
#include "util/error_report.h"

#include <memory>

namespace {

// Turns sets of worksheet columns into new graphs on a page or further plots of an existing graph.
// A table maps the graph type and its plain or alternative form to a builder. The caller first
// sets page, columns and type; CreateGraphOnPage then builds from set 0 and may add later sets as
// plots, while AddPlotsToCurrentGraph extends the graph given to SetGraph. m_current names the set
// in use and must stay in step with the columns selected in the base. A builder creates its
// object, binds the data and applies defaults; a refused graph goes with its wrapper, a refused
// plot is deleted explicitly.
constexpr char kSource[] = "gpfac_cf";
constexpr LONG kAxisSelectLine = 1385;
// No row of kBuilders covers this type, so a factory whose type was not set afterwards builds no
// graph.
constexpr int kStartGraphType = 2000;
constexpr LONG kPairedSymbolScale = 0x42;

enum class Builder { None, XY, Paired, Category, ThreeD, Mesh };

// The builders of a graph type: of a new graph and of a further plot, each in the plain form
// and in the alternative form, and the category sub-kind.
struct TypeBuilders {
    int first;
    int last;
    // Index 0 is the plain form, 1 the alternative form. None under graph marks a type that can
    // only join an existing graph, such as 1, 5 or 1000.
    Builder graph[2];
    Builder plot[2];
    // Read for Category builders alone; XY and Paired pass 2 instead, so the alternative form of
    // 416 uses 2 and not 6.
    int subKind;
};
// Ranges are inclusive and do not overlap, which makes the order of rows irrelevant. Type 406 in
// the alternative form finds the row 405 to 406 and takes Paired.
constexpr TypeBuilders kBuilders[] = {
    {1, 2, {Builder::None, Builder::None}, {Builder::XY, Builder::XY}, 0},
    {5, 6, {Builder::None, Builder::None}, {Builder::Category, Builder::Paired}, 5},
    {201, 202, {Builder::XY, Builder::XY}, {Builder::XY, Builder::XY}, 0},
    {405, 406, {Builder::Category, Builder::Paired}, {Builder::Category, Builder::Paired}, 5},
    {415, 415, {Builder::Category, Builder::Paired}, {Builder::Category, Builder::Paired}, 4},
    {416, 416, {Builder::Category, Builder::XY}, {Builder::Category, Builder::XY}, 6},
    {1000, 1000, {Builder::None, Builder::None}, {Builder::Mesh, Builder::Mesh}, 0},
    {1001, 1001, {Builder::ThreeD, Builder::ThreeD}, {Builder::ThreeD, Builder::ThreeD}, 0},
    {2401, 2402, {Builder::None, Builder::None}, {Builder::XY, Builder::XY}, 0},
};

const TypeBuilders* BuildersOf(int type) {
    for (const TypeBuilders& row : kBuilders)
        if (type >= row.first && type <= row.last)
            return &row;
    return nullptr;
}

// The types whose plots take the line-type defaults.
bool IsLineType(int type) {
    // These are the cartesian types that can start a graph. Types 1, 2, 5, 6, 2401 and 2402 only
    // add plots, and ApplyLineTypeDefaults leaves them alone.
    return type == 201 || type == 202 || (type >= 405 && type <= 406) || type == 415 || type == 416;
}
bool IsPlainLineType(int type) {
    return type == 201 || type == 202;
}

} // namespace

CGraphFactory::CGraphFactory() {
    SetDataFormat(kStartFormat);
    SetGraphType(kStartGraphType);
    SetAlternativeForm(FALSE);
    SetTwoWayChoice(0);
    SetAutoLegends(0);
}

CGraphFactory::~CGraphFactory() = default;

void CGraphFactory::SetPage(HWND pageWindow) {
    m_page = std::make_unique<OGraphPageObject>(pageWindow);
}

// The page is read from m_page at this moment, 0 when there is none, so SetPage has to come first.
void CGraphFactory::SetGraph(pagewin::Handle graph) {
    m_graph = std::make_unique<OGraphObject>(graph, m_page ? m_page->GetPage() : 0);
}

// Hands back the block that was set before, which lets a caller restore it afterwards.
DataBlock* CGraphFactory::SetTarget(DataBlock* target) {
    DataBlock* previous = GetDataBlock();
    SetDataBlock(target);
    return previous;
}

// Each call appends a set instead of replacing one, and the order of calls decides the index: the
// first set makes the graph, later ones can become plots.
void CGraphFactory::SetColumns(const std::vector<DWORD>& columns, const std::vector<DWORD>& firstRows,
                               const std::vector<DWORD>& lastRows) {
    m_columns.push_back({columns, firstRows, lastRows});
}

// Type and style are set together; going to the base's setter directly would leave the style at
// its former value.
void CGraphFactory::SetGraphType(int type) {
    OGraphHelpers::SetGraphType(type);
    SetStyle(type);
}

// An index out of range returns FALSE and leaves the current set as it was. AddPlots relies on
// this to stop after the last set.
BOOL CGraphFactory::SelectColumnSet(int index) {
    if (index < 0 || index >= GetColumnSetCount())
        return FALSE;
    m_current = index;
    const BindColumns& set = m_columns[static_cast<std::size_t>(index)];
    SetCurrentColumns(set.columns, set.firstRows, set.lastRows);
    return TRUE;
}

BOOL CGraphFactory::HasEnoughColumns(const std::vector<DWORD>& columns, int format, int cursor) {
    // The size is cast before the subtraction so that a cursor past the end gives a negative
    // count, 2 - 5 = -3, and not a huge unsigned one.
    return static_cast<int>(columns.size()) - cursor >= GraphObjectMinimumColumns(format);
}

// The plot pointer is written even when the call fails, and is null if no plot was named, so
// callers test both the result and the pointer.
BOOL CGraphFactory::NameCurrentPlot(OGraphObject*& graph, OPlotObject*& plot) {
    OPlotObject* named = nullptr;
    const BOOL done = GetNamedCurrentPlot(graph, &named);
    plot = named;
    return done;
}

DWORD CGraphFactory::AddPlotOfKind(OGraphObject& graph, int kind, int subKind, PlotKindOrder order) {
    return ::AddPlotOfKind(graph, kind, subKind, order);
}

void CGraphFactory::ApplyDefaultFontToTexts(OGraphObject& graph) {
    char face[kNewGraphFaceBytes] = {};
    GetDefaultFontName(face, sizeof face);
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    if (!set)
        return;
    // Texts are taken by index from 0 until a zero handle comes back, which is the loop's only
    // end.
    for (LPARAM i = 0;; ++i) {
        const auto text = static_cast<pagewin::Handle>(graph.GetAttr(pagewin::kGraphText, i));
        if (!text)
            break;
        set(text, pagewin::kTextColour, static_cast<LPARAM>(pagewin::kColourAutomatic));
        set(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(face));
    }
}

// Uses the same role table as CategoryCheck, so the category and grid checks read the columns
// alike.
bool CGraphFactory::AssignColumnRoles(int& cursor, PlotColumnRoles& roles) {
    return ::AssignColumnRoles(GetDataFormat(), cursor, roles, RoleTable::Factory);
}

// Builds from set 0 and returns a wrapper the caller owns, or null when there is no set or the
// builder refuses it.
OGraphObject* CGraphFactory::CreateGraphOnPage(OPageObject& page) {
    if (!SelectColumnSet(0))
        return nullptr;
    int cascade = GetCascade();
    // Moves on to the first free graph index: with graphs 0 and 1 on the page and a cascade of 0,
    // it ends at 2. The value is stored before BuildGraph so that the build works with it.
    while (page.GetAttr(pagewin::kPageGraph, cascade))
        ++cascade;
    SetCascade(cascade);
    OGraphObject* graph = BuildGraph(page);
    if (!graph)
        return nullptr;
    ApplyLineTypeDefaults(*graph);
    // The sets after the first are added only for types and formats whose sets become plots.
    // Selecting set 1 moves m_current, where AddPlots starts; a refused further plot does not
    // discard the graph.
    if (GraphObjectSetsBecomePlots(GetGraphType(), GetDataFormat()) && SelectColumnSet(1))
        AddPlots(*graph);
    graph->SetLong(pagewin::kLayoutGraph, 0);
    graph->SetLong(pagewin::kRescaleGraph, 0);
    ApplyDefaultFontToTexts(*graph);
    return graph;
}

DWORD CGraphFactory::AddPlotsToCurrentGraph() {
    if (!m_graph || !m_page || !SelectColumnSet(0))
        return pagewin::kErrorNoObject;
    const DWORD result = AddPlots(*m_graph);
    m_graph->SetLong(pagewin::kLayoutGraph, 0);
    m_graph->SetLong(pagewin::kRescaleGraph, 0);
    m_graph->AttachCurrentPlot();
    return result;
}

// Works from m_current onwards. With three sets and a start at 1 it builds sets 1 and 2, then
// stops because set 3 cannot be selected. An error ends the loop at once and is returned; plots
// added before it stay.
DWORD CGraphFactory::AddPlots(OGraphObject& graph) {
    DWORD result = 0;
    for (;;) {
        SetCurveCount(0);
        const BindColumns& set = m_columns[static_cast<std::size_t>(m_current)];
        // A set with too few columns is passed over with result 0, so the sets after it still get
        // their turn.
        result = HasEnoughColumns(set.columns, GetDataFormat(), 0) ? BuildPlot(graph) : 0;
        // Result 0 also stands for a set passed over, hence the second column test: without it the
        // defaults would go to whichever plot was current before.
        if (result == 0 && HasEnoughColumns(set.columns, GetDataFormat(), 0))
            ApplyLineTypeDefaults(graph);
        if (result != 0 || !GraphObjectSetsBecomePlots(GetGraphType(), GetDataFormat()) ||
            !SelectColumnSet(m_current + 1))
            break;
    }
    graph.SetLong(pagewin::kRescaleGraph, 0);
    return result;
}

void CGraphFactory::ApplyLineTypeDefaults(OGraphObject& graph) {
    if (!IsLineType(GetGraphType()) || !graph.IsValid())
        return;
    OGraphObject* named = &graph;
    OPlotObject* plot = nullptr;
    if (!NameCurrentPlot(named, plot) || !plot)
        return;
    SetLineVariant(plot, static_cast<WORD>(pagewin::LineVariant::Straight));
    // Only 201 and 202 get the plain symbol repeat; 405, 406, 415 and 416 take just the straight
    // line variant.
    if (IsPlainLineType(GetGraphType()))
        SetPlainSymbolRepeat(plot);
}

OGraphObject* CGraphFactory::BuildGraph(OPageObject& page) {
    const TypeBuilders* row = BuildersOf(GetGraphType());
    if (!row)
        return nullptr;
    // The braces hold sub-kind, paired and category. Type 415 gives {4, true, true} in the plain
    // form and {2, true, false} in the alternative one.
    switch (row->graph[GetAlternativeForm() ? 1 : 0]) {
    case Builder::XY:
        return BuildCartesianGraph(page, {2, false, false});
    case Builder::Paired:
        return BuildCartesianGraph(page, {2, true, false});
    case Builder::Category:
        return BuildCartesianGraph(page, {row->subKind, true, true});
    case Builder::ThreeD:
        return BuildThreeDGraph(page);
    default:
        return nullptr;
    }
}

DWORD CGraphFactory::BuildPlot(OGraphObject& graph) {
    const TypeBuilders* row = BuildersOf(GetGraphType());
    if (!row)
        return 0;
    switch (row->plot[GetAlternativeForm() ? 1 : 0]) {
    case Builder::XY:
        return BuildCartesianPlot(graph, {2, false, false});
    case Builder::Paired:
        return BuildCartesianPlot(graph, {2, true, false});
    case Builder::Category:
        return BuildCartesianPlot(graph, {row->subKind, true, true});
    case Builder::ThreeD:
        return BuildThreeDPlot(graph);
    case Builder::Mesh:
        return BuildMeshPlot(graph);
    default:
        return 0;
    }
}

// Defaults are applied even when no data was bound; the return value reports the binding alone,
// and the builders discard the graph or plot on FALSE.
BOOL CGraphFactory::BindAndApplyDefaults(OPlotObject& plot) {
    const BOOL hasData = BindPlotData(&plot, TRUE);
    ApplyPlotDefaults(&plot);
    return hasData;
}

void CGraphFactory::FinishGraph(OGraphObject& graph, OPlotObject& plot, bool square) {
    if (square)
        PlaceSquareGraph(graph);
    else
        PlaceGraph(graph);
    ApplyDefaultFont(graph);
    ApplyAxisDefaults(graph, plot);
}

BOOL CGraphFactory::StyleCartesianPlot(OPlotObject& plot, const CartesianForm& form) {
    if (!BindAndApplyDefaults(plot))
        return FALSE;
    // Category forms are paired as well, so they receive this symbol scale too.
    if (form.paired)
        plot.SetLong(pagewin::kPlotSymbolScale, kPairedSymbolScale);
    // Sub-kind 4 passes TRUE and FALSE as the last two arguments, 5 passes FALSE and TRUE, and 6
    // passes TRUE for both.
    if (form.category)
        SetStatisticLetters(plot, StatisticLetter(m_letterIndex), form.subKind != 5, form.subKind != 4);
    return TRUE;
}

OGraphObject* CGraphFactory::BuildCartesianGraph(OPageObject& page, const CartesianForm& form) {
    // Checked before anything is created, so a refusal leaves no graph behind.
    if (form.category && !CategoryCheck())
        return nullptr;
    // The unique_ptr owns the graph until the release at the end; each early return in between
    // destroys it.
    auto graph = std::make_unique<ONewGraphObject>(page, static_cast<int>(pagewin::GraphType::Cartesian),
                                                   static_cast<int>(pagewin::PlotKind::XY), form.subKind);
    OGraphObject* named = graph.get();
    OPlotObject* plot = nullptr;
    if (!graph->IsValid() || !NameCurrentPlot(named, plot) || !plot)
        return nullptr;
    graph->Set0207(1);
    // A plot without data is not kept: the graph goes with its wrapper.
    if (!StyleCartesianPlot(*plot, form))
        return nullptr;
    FinishGraph(*graph, *plot, false);
    return graph.release();
}

DWORD CGraphFactory::BuildCartesianPlot(OGraphObject& graph, const CartesianForm& form) {
    // Only the Paired form without category asks for KindFirst; XY and Category forms use
    // ClearFirst.
    const DWORD added =
        AddPlotOfKind(graph, static_cast<int>(pagewin::PlotKind::XY), form.subKind,
                      form.paired && !form.category ? PlotKindOrder::KindFirst : PlotKindOrder::ClearFirst);
    if (added != pagewin::kResultOk)
        return added;
    OPlotObject& plot = graph.GetPlotObject();
    // The graph belongs to the caller and has to survive, so the new plot alone is taken out
    // again.
    if (!StyleCartesianPlot(plot, form))
        return DropPlot(graph, plot);
    return 0;
}

// Returns the error for the builder to pass on, which also makes AddPlots stop at this set.
DWORD CGraphFactory::DropPlot(OGraphObject& graph, OPlotObject& plot) {
    graph.SetDword(pagewin::kGraphDeletePlot, plot.GetHandle());
    return pagewin::kErrorBadValue;
}

BOOL CGraphFactory::CategoryCheck() {
    using graphobj::Ordinal;
    // Types offering computed errors are checked in the plain form only, box types in both forms;
    // the rest pass unchecked.
    const bool acts =
        (GraphObjectTest(Ordinal::OffersComputedErrors, GetGraphType()) && !GetAlternativeForm()) ||
        GraphObjectTest(Ordinal::IsBox, GetGraphType());
    if (!acts)
        return TRUE;
    BindColumns& set = m_columns[static_cast<std::size_t>(m_current)];
    if (!CheckCategoryColumns(set, GetDataFormat(), CategoryOrientationOf(GetGraphType()), GetDataBlock(),
                              RoleTable::Factory))
        return FALSE;
    // The check receives the stored set by reference and may alter it, so the set is selected
    // again to bring the base's columns into line.
    SelectColumnSet(m_current);
    return TRUE;
}

BOOL CGraphFactory::GridCheck() {
    const BindColumns& set = m_columns[static_cast<std::size_t>(m_current)];
    PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, GetDataBlock());
    int cursor = 0;
    // Only columns that receive roles and then fail the grid test are refused. When no roles can
    // be assigned the answer is TRUE, and the later binding decides whether there is data.
    return !AssignColumnRoles(cursor, roles) || CheckXYZGrid(roles);
}

OGraphObject* CGraphFactory::BuildThreeDGraph(OPageObject& page) {
    if (!GridCheck())
        return nullptr;
    auto graph = std::make_unique<ONewGraphObject>(page, static_cast<int>(pagewin::GraphType::ThreeD),
                                                   static_cast<int>(pagewin::PlotKind::Mesh), 1);
    OGraphObject* named = graph.get();
    OPlotObject* plot = nullptr;
    if (!graph->IsValid() || !NameCurrentPlot(named, plot) || !plot)
        return nullptr;
    graph->Set0207(1);
    if (!BindAndApplyDefaults(*plot))
        return nullptr;
    // Comes after the plot defaults, so that the mesh ends up without a fill colour whatever they
    // set.
    plot->GetFillObject().SetColorRepeat(2);
    plot->GetFillObject().SetColor(pagewin::kColourNone);
    // Missing values: the graph goes with its wrapper.
    if (!CheckNoMissingValues(*plot))
        return nullptr;
    FinishGraph(*graph, *plot, true);
    // An axis that cannot be selected is reported and skipped; the other axes still get the 3D
    // scale and the graph is kept.
    for (LONG dimension = 1; dimension <= 3; ++dimension) {
        if (graph->SelectPlotAxis(dimension) != pagewin::kResultOk) {
            ErrorReport report(kErrorInternal, kSource, kAxisSelectLine);
            continue;
        }
        graph->GetAxisObject().Set0403(pagewin::kScale3D);
    }
    graph->SetLong(pagewin::kGraph3D, 1);
    // If the entry point is not available the planes keep their colours and the graph is still
    // returned.
    if (auto* set = pagewin::Entry<pagewin::Ordinal::SetGraphAttribute>())
        for (const UINT plane :
             {pagewin::kGraphPlaneColourXY, pagewin::kGraphPlaneColourYZ, pagewin::kGraphPlaneColourXZ})
            set(graph->GetHandle(), plane, static_cast<LPARAM>(pagewin::kColourNone));
    return graph.release();
}

DWORD CGraphFactory::BuildThreeDPlot(OGraphObject& graph) {
    // Tested before the plot is added, so a failed grid leaves the existing graph untouched.
    if (!GridCheck())
        return pagewin::kErrorBadValue;
    const DWORD added =
        AddPlotOfKind(graph, static_cast<int>(pagewin::PlotKind::Mesh), 1, PlotKindOrder::KindFirst);
    if (added != pagewin::kResultOk)
        return added;
    OPlotObject& plot = graph.GetPlotObject();
    // A plot without data or with missing values is not kept, and the caller hears that it
    // was refused.
    if (!BindAndApplyDefaults(plot) || !CheckNoMissingValues(plot))
        return DropPlot(graph, plot);
    return 0;
}

// Adds the kind Points3D, whereas the ThreeD builders use the kind Mesh. Neither the grid test nor
// the missing-value test is made here; the plot is dropped only when no data is bound.
DWORD CGraphFactory::BuildMeshPlot(OGraphObject& graph) {
    const DWORD added =
        AddPlotOfKind(graph, static_cast<int>(pagewin::PlotKind::Points3D), 1, PlotKindOrder::KindFirst);
    if (added != pagewin::kResultOk)
        return added;
    if (!BindAndApplyDefaults(graph.GetPlotObject()))
        return DropPlot(graph, graph.GetPlotObject());
    return 0;
}
