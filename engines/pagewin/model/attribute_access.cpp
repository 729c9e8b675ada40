/*
 * Answers reads and writes of page, graph, plot and axis attributes that arrive as a numeric code
 * and an LPARAM. A call is first routed from the object addressed to the one that owns the code,
 * then goes to a handler from a table, or else to the stored value, converted by its schema row.
 * Handlers serve codes that are computed, act as commands or work through an earlier choice. Such
 * choices (current plot, data set, dimension, axis part, line set kind) are themselves stored as
 * attributes, so a caller must write the choice before the codes that depend on it.
 */
#include "engines/pagewin/model/attribute_access.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/model/graph_builder.h"
#include "engines/pagewin/model/graph_resize.h"
#include "engines/pagewin/pagewin_api.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace pagewin {
namespace {

using SetHandler = DWORD (*)(PageEngine&, Handle, LPARAM);
using GetHandler = DWORD (*)(PageEngine&, Handle, LPARAM, LPARAM&);

// Overrides how one code is written, read or both. The two sides are independent: a code can have
// its writes checked by a handler while its reads still come straight from the store.
struct Behaviour {
    Kind kind; // Kind::None: any object
    UINT code;
    SetHandler set; // null: the stored value is set
    GetHandler get; // null: the stored value is read
};

// Refuses the write with the same error as a bad value, so the caller cannot tell a read-only code
// from a value out of range.
DWORD ReadOnly(PageEngine&, Handle, LPARAM) {
    return kErrorBadValue;
}

// Runs an enumeration callback over a list of objects with the owner's context.
DWORD Enumerate(PageEngine& engine, Handle owner, const std::vector<Handle>& objects, LPARAM callback) {
    if (callback == 0)
        return kErrorBadValue;
    auto* function = reinterpret_cast<EnumCallbackFn*>(callback);
    // Taken once before the loop, so a callback that changes the owner's context affects the next
    // enumeration and not this one.
    const LPARAM context = engine.ContextOf(owner);
    LPARAM position = 0;
    for (const Handle object : objects) {
        // A callback may destroy objects that are still to come, so each handle is looked up
        // again. Positions count the objects actually passed: if the call for A destroys B, then C
        // gets position 1.
        if (!engine.Store().Find(object))
            continue;
        // A non-zero answer ends the walk early, which still counts as success.
        if (function(object, position++, context))
            break;
    }
    return kResultOk;
}

// Indices start at 0, and one outside the list gives handle 0. The sign is tested before the cast,
// or -1 would turn into a huge index.
Handle Indexed(const std::vector<Handle>& list, LPARAM index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : 0;
}

// Generic.
DWORD GetObjectType(PageEngine& engine, Handle object, LPARAM, LPARAM& answer) {
    answer = static_cast<LPARAM>(engine.Store().KindOf(object));
    return kResultOk;
}

DWORD GetParent(PageEngine& engine, Handle object, LPARAM, LPARAM& answer) {
    answer = engine.Store().Find(object)->parent;
    return kResultOk;
}

// The context is an opaque value of the caller's. Enumerations that this object owns hand it to
// their callback as the last argument.
DWORD SetContext(PageEngine& engine, Handle object, LPARAM value) {
    engine.SetContext(object, value);
    return kResultOk;
}

DWORD GetContext(PageEngine& engine, Handle object, LPARAM, LPARAM& answer) {
    answer = engine.ContextOf(object);
    return kResultOk;
}

// A graph's or plot's name into the caller's buffer.
// The hit record: four words, the part in the third.
DWORD GetHitPart(PageEngine& engine, Handle object, LPARAM index, LPARAM& answer) {
    // The index argument carries the address of the caller's record, which must have room for 16
    // bytes.
    auto* record = reinterpret_cast<std::int32_t*>(index);
    if (!record)
        return kErrorBadValue;
    // The part is handed back twice, as the answer and in the record. The other three words are
    // cleared.
    answer = engine.HitPartOf(object);
    const std::int32_t words[4] = {0, 0, static_cast<std::int32_t>(answer), 0};
    std::memcpy(record, words, sizeof words);
    return kResultOk;
}

DWORD GetName(PageEngine& engine, Handle object, LPARAM index, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    const Kind kind = store.KindOf(object);
    // Graphs and plots keep their names under different codes. Other kinds have no name here and
    // are answered as if the code were unknown.
    const UINT code = kind == Kind::Graph ? kGraphName : kind == Kind::Plot ? kPlotName : 0;
    if (!code)
        return kErrorUnknownCode;
    // The index argument is the buffer's address. No size comes with it, so the caller must
    // provide room for the whole name and its terminating zero.
    char* buffer = reinterpret_cast<char*>(index);
    if (!buffer)
        return kErrorBadValue;
    const std::string name = store.TextOf(object, code);
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    // The length leaves out the terminating zero: a name of 6 characters in ASCII copies 7 bytes
    // and answers 6.
    answer = static_cast<LPARAM>(name.size());
    return kResultOk;
}

DWORD GetState(PageEngine& engine, Handle object, LPARAM, LPARAM& answer) {
    const Handle page = engine.Store().AncestorOf(object, Kind::Page);
    const auto& selected = engine.Selection(page);
    // The state is 2 for an object in its page's selection and 0 otherwise.
    answer = std::find(selected.begin(), selected.end(), object) != selected.end() ? 2 : 0;
    return kResultOk;
}

DWORD Relayout(PageEngine& engine, Handle object, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    // Nothing is laid out at this point. The page above the graph is marked, and the work is left
    // to its next redraw.
    engine.MarkForRedraw(engine.Store().AncestorOf(object, Kind::Page));
    return kResultOk;
}

// Page.
std::vector<Handle> GraphsOf(PageEngine& engine, Handle page) {
    return engine.Store().ChildrenOf(page, Kind::Graph);
}

// A test rather than a change: the result tells whether the handle is a graph lying directly on
// this page. SetCurrentGraph relies on it as well.
DWORD AcceptGraph(PageEngine& engine, Handle page, LPARAM graph) {
    const ObjectStore& store = engine.Store();
    const Handle handle = static_cast<Handle>(graph);
    // The kind is asked first, so the parent is looked up only for a handle that names an existing
    // object.
    return store.KindOf(handle) == Kind::Graph && store.Find(handle)->parent == page ? kResultOk
                                                                                     : kErrorBadValue;
}

// The graph made current last (by the user choosing it, or by its making), else the newest.
DWORD GetCurrentGraph(PageEngine& engine, Handle page, LPARAM index, LPARAM& answer) {
    if (index != kCurrentGraphIndex)
        return kErrorBadValue;
    const Handle current = engine.Store().IntegerOf(page, kPageCurrentGraph);
    // The stored handle may be 0 or name a graph destroyed since, so its kind is checked before it
    // is answered. Failing that, the page's last graph is taken, or 0 on a page without graphs.
    if (current && engine.Store().KindOf(current) == Kind::Graph) {
        answer = static_cast<LPARAM>(current);
        return kResultOk;
    }
    const auto graphs = GraphsOf(engine, page);
    answer = graphs.empty() ? 0 : graphs.back();
    return kResultOk;
}

DWORD CreateGraph(PageEngine& engine, Handle page, LPARAM value) {
    // The graph type sits in the low word and the plot kind in the next: 0x00030002 asks for type
    // 2 with plot kind 3.
    const int type = static_cast<int>(value & 0xFFFF);
    const int plot = static_cast<int>((value >> 16) & 0xFFFF);
    // The bits above the two words must be clear, which also turns away negative values. Both
    // numbers are checked before they are cast to their enumerations.
    if (type < 1 || type > 6 || plot < 1 || plot > 12 || (value >> 32) != 0)
        return kErrorBadValue;
    if (!BuildGraph(engine.Store(), page, static_cast<GraphType>(type), static_cast<PlotKind>(plot)))
        return kErrorBadValue;
    engine.MarkForRedraw(page);
    return kResultOk;
}

// Visits objects at every depth below the page, not just its direct children.
DWORD EnumerateObjects(PageEngine& engine, Handle page, LPARAM callback) {
    return Enumerate(engine, page, engine.Store().Descendants(page), callback);
}

DWORD EnumerateSelection(PageEngine& engine, Handle page, LPARAM callback) {
    // Works on a copy, since the callback may change the selection while it is being walked.
    const std::vector<Handle> selected = engine.Selection(page);
    return Enumerate(engine, page, selected, callback);
}

// Replaces the whole selection by one object, or empties it for 0. A refused value leaves the
// selection as it was.
DWORD Select(PageEngine& engine, Handle page, LPARAM value) {
    auto& selected = engine.Selection(page);
    if (value == 0) {
        selected.clear();
        return kResultOk;
    }
    const Handle object = static_cast<Handle>(value);
    // The page cannot be selected within itself, but an object at any depth below it can.
    if (object == page || engine.Store().AncestorOf(object, Kind::Page) != page)
        return kErrorBadValue;
    selected.assign(1, object);
    return kResultOk;
}

DWORD GetSelected(PageEngine& engine, Handle page, LPARAM, LPARAM& answer) {
    const auto& selected = engine.Selection(page);
    // With several objects selected, the last in the list is answered, and 0 when there is none.
    answer = selected.empty() ? 0 : selected.back();
    return kResultOk;
}

DWORD SetCurrentGraphIndex(PageEngine& engine, Handle page, LPARAM value) {
    const Handle graph = Indexed(GraphsOf(engine, page), value);
    if (!graph)
        return kErrorBadValue;
    // The index is turned into a handle before it is stored, so the same graph stays current when
    // the order of the graphs changes.
    return engine.Store().SetAttribute(page, kPageCurrentGraph, graph);
}

DWORD GetGraphByIndex(PageEngine& engine, Handle page, LPARAM index, LPARAM& answer) {
    // An index past the end answers 0 with a good result, so a caller can step through the graphs
    // until it gets 0.
    answer = Indexed(GraphsOf(engine, page), index);
    return kResultOk;
}

// Takes a handle, where SetCurrentGraphIndex takes a position. Both end in the same stored
// attribute.
DWORD SetCurrentGraph(PageEngine& engine, Handle page, LPARAM value) {
    if (AcceptGraph(engine, page, value) != kResultOk)
        return kErrorBadValue;
    return engine.Store().SetAttribute(page, kPageCurrentGraph, static_cast<std::uint32_t>(value));
}

DWORD GetSelectedCount(PageEngine& engine, Handle page, LPARAM, LPARAM& answer) {
    answer = static_cast<LPARAM>(engine.Selection(page).size());
    return kResultOk;
}

DWORD SelectAll(PageEngine& engine, Handle page, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    // The objects drawn on the page; its records are no selectable objects.
    auto& selected = engine.Selection(page);
    selected.clear();
    // Goes through direct children only, so a graph is selected as a whole and its plots and axes
    // are not added beside it.
    for (const Handle child : engine.Store().Find(page)->children) {
        const Kind kind = engine.Store().KindOf(child);
        if (kind != Kind::SourceRecord && kind != Kind::LinkedData)
            selected.push_back(child);
    }
    return kResultOk;
}

DWORD RedrawPage(PageEngine& engine, Handle page, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    engine.MarkForRedraw(page);
    return kResultOk;
}

DWORD GetGraphCount(PageEngine& engine, Handle page, LPARAM, LPARAM& answer) {
    answer = static_cast<LPARAM>(GraphsOf(engine, page).size());
    return kResultOk;
}

DWORD GetCanCopy(PageEngine& engine, Handle page, LPARAM, LPARAM& answer) {
    answer = engine.Selection(page).empty() ? 0 : 1;
    return kResultOk;
}

// Nothing this engine holds is kept off the clipboard.
DWORD GetUncopyable(PageEngine&, Handle, LPARAM, LPARAM& answer) {
    answer = 0;
    return kResultOk;
}

// The value is checked to lie from 0 to 65535 but otherwise not used: the whole page is redrawn
// whichever one is given.
DWORD ColumnUpdated(PageEngine& engine, Handle page, LPARAM value) {
    if (value < 0 || value > 0xFFFF)
        return kErrorBadValue;
    engine.MarkForRedraw(page);
    return kResultOk;
}

// Graph.
DWORD AppendPlot(PageEngine& engine, Handle graph, LPARAM value) {
    ObjectStore& store = engine.Store();
    const Handle plot = static_cast<Handle>(value);
    // The plot must already belong to this graph. The code changes its place among the children
    // and does not bring plots over from another graph.
    if (store.KindOf(plot) != Kind::Plot || store.Find(plot)->parent != graph)
        return kErrorBadValue;
    store.MoveChild(plot, store.Find(graph)->children.size());
    return kResultOk;
}

DWORD DeletePlot(PageEngine& engine, Handle graph, LPARAM value) {
    ObjectStore& store = engine.Store();
    const Handle plot = static_cast<Handle>(value);
    if (store.KindOf(plot) != Kind::Plot || store.Find(plot)->parent != graph)
        return kErrorBadValue;
    store.Destroy(plot);
    const auto plots = PlotsOf(store, graph);
    // The last remaining plot becomes current even when the one deleted was not, and 0 is stored
    // when none remain. Routing from the graph to its plot goes through this attribute.
    store.SetAttribute(graph, kGraphCurrentPlot, plots.empty() ? Handle{0} : plots.back());
    // The destroyed plot, or something inside it, may have been selected, so dead handles are
    // dropped from the selections.
    engine.PruneSelections();
    return kResultOk;
}

DWORD EnumeratePlots(PageEngine& engine, Handle graph, LPARAM callback) {
    return Enumerate(engine, graph, PlotsOf(engine.Store(), graph), callback);
}

DWORD EnumerateAxes(PageEngine& engine, Handle graph, LPARAM callback) {
    return Enumerate(engine, graph, engine.Store().ChildrenOf(graph, Kind::Axis), callback);
}

// True when a plot of the graph draws against the axis.
bool AxisInUse(const ObjectStore& store, Handle axis) {
    // An axis serves one dimension, so each plot of the graph is asked only for its axis in that
    // dimension.
    const int dimension = store.SignedOf(axis, kAxisDimension);
    const std::vector<Handle> plots = PlotsOf(store, store.Find(axis)->parent);
    return std::any_of(plots.begin(), plots.end(),
                       [&](Handle plot) { return PlotAxisOf(store, plot, dimension) == axis; });
}

DWORD RemoveAxis(PageEngine& engine, Handle graph, LPARAM value) {
    ObjectStore& store = engine.Store();
    const Handle axis = static_cast<Handle>(value);
    // The usage test comes last because it looks up the axis without checking that it exists. An
    // axis that a plot draws against stays.
    if (store.KindOf(axis) != Kind::Axis || store.Find(axis)->parent != graph || AxisInUse(store, axis))
        return kErrorBadValue;
    store.Destroy(axis);
    engine.PruneSelections();
    return kResultOk;
}

DWORD AddPlot(PageEngine& engine, Handle graph, LPARAM value) {
    // Accepts the same plot kinds, 1 to 12, as CreateGraph does, checked before the cast.
    if (value < 1 || value > 12)
        return kErrorBadValue;
    return BuildPlot(engine.Store(), graph, static_cast<PlotKind>(value)) ? kResultOk : kErrorBadValue;
}

DWORD GetPlotByIndex(PageEngine& engine, Handle graph, LPARAM index, LPARAM& answer) {
    answer = Indexed(PlotsOf(engine.Store(), graph), index);
    return kResultOk;
}

DWORD GetAxisByIndex(PageEngine& engine, Handle graph, LPARAM index, LPARAM& answer) {
    answer = Indexed(engine.Store().ChildrenOf(graph, Kind::Axis), index);
    return kResultOk;
}

DWORD SetCurrentPlotIndex(PageEngine& engine, Handle graph, LPARAM value) {
    const Handle plot = Indexed(PlotsOf(engine.Store(), graph), value & 0xFFFF);
    // The lookup uses the low word alone, so the range test is needed as well: 0x10000 would
    // otherwise pass for index 0 and choose the first plot.
    if (!plot || value < 0 || value > 0xFFFF)
        return kErrorBadValue;
    return engine.Store().SetAttribute(graph, kGraphCurrentPlot, plot);
}

DWORD SetCurrentAxis(PageEngine& engine, Handle graph, LPARAM value) {
    const ObjectStore& store = engine.Store();
    const Handle axis = static_cast<Handle>(value);
    // The axis must belong to this graph; one from another graph is refused even on the same page.
    if (store.KindOf(axis) != Kind::Axis || store.Find(axis)->parent != graph)
        return kErrorBadValue;
    return engine.Store().SetAttribute(graph, kGraphCurrentAxis, axis);
}

// The reverse of GetPlotByIndex: the index argument carries a plot's handle and the answer is its
// position, counted from 0. A handle that is not among the graph's plots is an error.
DWORD GetPlotNumber(PageEngine& engine, Handle graph, LPARAM index, LPARAM& answer) {
    const auto plots = PlotsOf(engine.Store(), graph);
    const auto it = std::find(plots.begin(), plots.end(), static_cast<Handle>(index));
    if (it == plots.end())
        return kErrorBadValue;
    answer = it - plots.begin();
    return kResultOk;
}

DWORD GetGraphText(PageEngine& engine, Handle graph, LPARAM index, LPARAM& answer) {
    if (index != 0)
        return kErrorBadValue;
    answer = engine.Store().ChildOf(graph, Kind::Text);
    return kResultOk;
}

DWORD GetTextByIndex(PageEngine& engine, Handle graph, LPARAM index, LPARAM& answer) {
    answer = Indexed(engine.Store().ChildrenOf(graph, Kind::Text), index);
    return kResultOk;
}

// Plot.
DWORD ResetData(PageEngine& engine, Handle plot, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    ObjectStore& store = engine.Store();
    for (const Handle set : DataSetsOf(store, plot))
        store.Destroy(set);
    // A fresh data set takes the place of those destroyed, so the plot is not left without one.
    BuildDataSet(store, plot);
    // The old index could lie past the single new set. An index of 2, for example, would then find
    // no data set when codes are routed through the plot.
    store.SetAttribute(plot, kPlotDataSetIndex, std::uint32_t{0});
    engine.PruneSelections();
    return kResultOk;
}

// Each write restyles the next data set; once none is left the write is refused, so a
// caller looping until refusal ends.
DWORD Restyle(PageEngine& engine, Handle plot, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    ObjectStore& store = engine.Store();
    // The cursor is kept on the plot between calls. With two data sets the first two writes
    // succeed and move it to 2; the third sets it back to 0 and is refused, so the write after
    // that starts a new round.
    const std::uint32_t next = store.IntegerOf(plot, kPlotRestyleCursor);
    if (next >= DataSetsOf(store, plot).size()) {
        store.SetAttribute(plot, kPlotRestyleCursor, std::uint32_t{0});
        return kErrorBadValue;
    }
    store.SetAttribute(plot, kPlotRestyleCursor, next + 1);
    return kResultOk;
}

DWORD GetPlotAxis(PageEngine& engine, Handle plot, LPARAM, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    // The dimension comes from an earlier write of kPlotAxisDimension, so the same read can give a
    // different axis after that changes.
    answer = PlotAxisOf(store, plot, store.SignedOf(plot, kPlotAxisDimension));
    return kResultOk;
}

// The plot draws against the axis from now on: an axis of its graph in the selected dimension.
DWORD SetPlotAxis(PageEngine& engine, Handle plot, LPARAM value) {
    ObjectStore& store = engine.Store();
    const auto axis = static_cast<Handle>(value);
    const int dimension = store.SignedOf(plot, kPlotAxisDimension);
    const PageObject* object = store.Find(axis);
    // The axis has to exist, lie in the plot's own graph and have the dimension now selected;
    // otherwise the plot keeps the axis it has.
    if (!object || object->kind != Kind::Axis || object->parent != store.Find(plot)->parent ||
        store.SignedOf(axis, kAxisDimension) != dimension)
        return kErrorBadValue;
    // The codes of the three dimensions follow one another: dimension 1 is kPlotAxisOf itself and
    // dimension 3 is kPlotAxisOf + 2. Writing to the store directly passes by the table, where
    // these codes are read-only.
    return store.SetAttribute(plot, kPlotAxisOf + static_cast<UINT>(dimension) - 1, axis);
}

DWORD GetPlotAxes(PageEngine& engine, Handle plot, LPARAM, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    // The number of axes is that of the graph's dimensions; the plot keeps no count of its own.
    answer = store.SignedOf(store.Find(plot)->parent, kGraphDimensions);
    return kResultOk;
}

DWORD SelectDataSet(PageEngine& engine, Handle plot, LPARAM value) {
    // Checked at the time of writing, because data set codes sent to the plot or its graph are
    // later routed through this index.
    if (value < 0 || static_cast<std::size_t>(value) >= DataSetsOf(engine.Store(), plot).size())
        return kErrorBadValue;
    return engine.Store().SetAttribute(plot, kPlotDataSetIndex, static_cast<std::uint32_t>(value));
}

DWORD GetDataSet(PageEngine& engine, Handle plot, LPARAM, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    // Answers 0 with a good result when the stored index no longer fits the list.
    answer = Indexed(DataSetsOf(store, plot), store.SignedOf(plot, kPlotDataSetIndex));
    return kResultOk;
}

// Only searches, so a kind without a line set answers 0, unlike SelectedLineSet, which makes the
// missing one. Kind 0 matches nothing.
DWORD GetLineSetOfKind(PageEngine& engine, Handle plot, LPARAM kind, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    answer = 0;
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet))
        if (kind != 0 && store.SignedOf(set, kLineSetKind) == kind) {
            answer = static_cast<LPARAM>(set);
            break;
        }
    return kResultOk;
}

DWORD GetDataSetCount(PageEngine& engine, Handle plot, LPARAM, LPARAM& answer) {
    answer = static_cast<LPARAM>(DataSetsOf(engine.Store(), plot).size());
    return kResultOk;
}

// A new axis of the plot's selected dimension and of the type written, the plot's from now on.
DWORD NewAxis(PageEngine& engine, Handle plot, LPARAM value) {
    if (value < static_cast<int>(AxisType::Linear) || value > static_cast<int>(AxisType::Date))
        return kErrorBadValue;
    ObjectStore& store = engine.Store();
    const Handle graph = store.Find(plot)->parent;
    const int dimension = store.SignedOf(plot, kPlotAxisDimension);
    // The new axis is linked to the plot only after it has been built. The axis used before is not
    // destroyed here; RemoveAxis accepts it once no plot draws against it.
    const Handle axis = BuildAxis(store, graph, dimension, static_cast<AxisType>(value));
    if (!axis)
        return kErrorNoMemory;
    return store.SetAttribute(plot, kPlotAxisOf + static_cast<UINT>(dimension) - 1, axis);
}

// Axis.
AxisPart SelectedPart(const ObjectStore& store, Handle axis) {
    // This choice decides which line the axis's line codes reach and which row its date and time
    // formats belong to.
    return static_cast<AxisPart>(store.SignedOf(axis, kAxisPart));
}

DWORD SelectAxisPart(PageEngine& engine, Handle axis, LPARAM value) {
    // Compared with the list of known parts instead of a range, so a number that is not in the
    // list is refused.
    if (std::find(std::begin(kAxisParts), std::end(kAxisParts), static_cast<AxisPart>(value)) ==
        std::end(kAxisParts))
        return kErrorBadValue;
    return engine.Store().SetAttribute(axis, kAxisPart, static_cast<std::uint32_t>(value));
}

DWORD GetAxisLine(PageEngine& engine, Handle axis, LPARAM, LPARAM& answer) {
    ObjectStore& store = engine.Store();
    // The line depends on the part selected before. A result of 0 is reported as lack of memory,
    // as RouteCode does for the same call.
    answer = AxisPartLine(store, axis, SelectedPart(store, axis));
    return answer ? kResultOk : kErrorNoMemory;
}

DWORD GetAxisText(PageEngine& engine, Handle axis, LPARAM, LPARAM& answer) {
    answer = engine.Store().ChildOf(axis, Kind::Text);
    return kResultOk;
}

// Answers 0 only for an axis no plot draws against, which the caller may then remove.
DWORD MarkUnused(PageEngine& engine, Handle axis, LPARAM value) {
    if (value != 0)
        return kErrorBadValue;
    // The write stores nothing; its result alone is the message.
    return AxisInUse(engine.Store(), axis) ? kErrorBadValue : kResultOk;
}

// The major grid lines show by the axis's grid bit of either word; clearing them from the grid
// word (as hiding them does) clears the other word's bit too, so that they go.
DWORD SetGridShown(PageEngine& engine, Handle axis, LPARAM value) {
    ObjectStore& store = engine.Store();
    AttributeValue decoded;
    if (const DWORD error = ValueFromArgument(*FindAttribute(kAxisShowGrid), value, decoded))
        return error;
    // Read out before the value is moved into the store, since it is needed again afterwards.
    const std::uint32_t written = std::get<std::uint32_t>(decoded);
    if (const DWORD error = store.SetAttribute(axis, kAxisShowGrid, std::move(decoded)))
        return error;
    // The value carries its operation along with the bits. Only a clear that includes the major
    // bit reaches the second word: setting needs no more, as one of the two bits is enough to show
    // the lines, and clearing other bits leaves the major lines alone.
    if ((written & kFlagOperation) == kFlagClear && (written & kGridMajor))
        return store.SetAttribute(axis, kAxisShow, std::uint32_t{kAxisShowsGrid | kFlagClear});
    return kResultOk;
}

// Data sets: the column codes of the selected dimension.
template <UINT Base>
DWORD SetOfDimension(PageEngine& engine, Handle set, LPARAM value) {
    ObjectStore& store = engine.Store();
    // One public code stands for a run of stored codes, one per dimension. With dimension 2
    // selected, a write of kDataColumn lands in kDataColumnOf + 1. The dimension must be at least
    // 1, or the code would fall before the run.
    const UINT code = Base + store.IntegerOf(set, kDataDimension) - 1;
    const AttributeSpec* row = FindAttribute(code);
    AttributeValue decoded;
    if (const DWORD error = ValueFromArgument(*row, value, decoded))
        return error;
    return store.SetAttribute(set, code, decoded);
}

// Reads back what SetOfDimension wrote, as long as the selected dimension has not changed in
// between.
template <UINT Base>
DWORD GetOfDimension(PageEngine& engine, Handle set, LPARAM index, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    const UINT code = Base + store.IntegerOf(set, kDataDimension) - 1;
    AttributeValue value;
    if (const DWORD error = store.GetAttribute(set, code, value))
        return error;
    return ArgumentFromValue(*FindAttribute(code), value, index, answer);
}

// A date axis's label formats: those of the second row while the minor part is selected.
template <UINT Own, UINT Second>
UINT DateFormatCode(const ObjectStore& store, Handle axis) {
    // Every part other than the minor one uses the axis's own format.
    return SelectedPart(store, axis) == AxisPart::Minor ? Second : Own;
}

template <UINT Own, UINT Second>
DWORD SetDateFormat(PageEngine& engine, Handle axis, LPARAM value) {
    ObjectStore& store = engine.Store();
    const UINT code = DateFormatCode<Own, Second>(store, axis);
    AttributeValue decoded;
    if (const DWORD error = ValueFromArgument(*FindAttribute(code), value, decoded))
        return error;
    // Goes to the store and not back through SetThrough, which would find this same handler again
    // for the axis's own code.
    return store.SetAttribute(axis, code, std::move(decoded));
}

template <UINT Own, UINT Second>
DWORD GetDateFormat(PageEngine& engine, Handle axis, LPARAM index, LPARAM& answer) {
    const ObjectStore& store = engine.Store();
    const UINT code = DateFormatCode<Own, Second>(store, axis);
    // Takes the same code as the write would, so reading after selecting the minor part gives the
    // second row's format.
    AttributeValue value;
    if (const DWORD error = store.GetAttribute(axis, code, value))
        return error;
    return ArgumentFromValue(*FindAttribute(code), value, index, answer);
}

// Group.
DWORD EnumerateChildren(PageEngine& engine, Handle group, LPARAM callback) {
    return Enumerate(engine, group, engine.Store().Find(group)->children, callback);
}

// The first fitting row wins, so a row for any object would hide a later row of one kind with the
// same code. The three kPlotAxisOf codes are closed to direct writes, which leaves kPlotAxis and
// kPlotNewAxis, where the graph and dimension are seen to.
constexpr Behaviour kBehaviours[] = {
    {Kind::None, kObjectType, &ReadOnly, &GetObjectType},
    {Kind::None, kObjectState, &ReadOnly, &GetState},
    {Kind::None, kEnumContext, &SetContext, &GetContext},
    {Kind::None, kHitPart, &ReadOnly, &GetHitPart},
    {Kind::None, kName, &ReadOnly, &GetName},
    {Kind::None, kParent, &ReadOnly, &GetParent},
    {Kind::Graph, kLayoutGraph, &Relayout, nullptr},
    {Kind::Graph, kRescaleGraph, &Relayout, nullptr},
    {Kind::Graph, kRectangle, &ResizeGraph, nullptr},
    {Kind::Page, kPageAcceptGraph, &AcceptGraph, nullptr},
    {Kind::Page, kPageCurrentObject, &ReadOnly, &GetCurrentGraph},
    {Kind::Page, kPageColumnUpdated, &ColumnUpdated, nullptr},
    {Kind::Page, kPageCreateGraph, &CreateGraph, nullptr},
    {Kind::Page, kPageEnumObjects, &EnumerateObjects, nullptr},
    {Kind::Page, kPageEnumSelection, &EnumerateSelection, nullptr},
    {Kind::Page, kPageSelection, &Select, &GetSelected},
    {Kind::Page, kPageGraph, &SetCurrentGraphIndex, &GetGraphByIndex},
    {Kind::Page, kPageCurrentGraph, &SetCurrentGraph, nullptr},
    {Kind::Page, kPageSelectedCount, &ReadOnly, &GetSelectedCount},
    {Kind::Page, kPageSelectAll, &SelectAll, nullptr},
    {Kind::Page, kPageRedraw, &RedrawPage, nullptr},
    {Kind::Page, kPageGraphCount, &ReadOnly, &GetGraphCount},
    {Kind::Page, kPageCanCopy, &ReadOnly, &GetCanCopy},
    {Kind::Page, kPageHasUncopyable, &ReadOnly, &GetUncopyable},
    {Kind::Graph, kGraphType, &ReadOnly, nullptr},
    {Kind::Graph, kGraphAppendPlot, &AppendPlot, nullptr},
    {Kind::Graph, kGraphDeletePlot, &DeletePlot, nullptr},
    {Kind::Graph, kGraphRemovePlotFromList, &DeletePlot, nullptr},
    {Kind::Graph, kGraphEnumPlots, &EnumeratePlots, nullptr},
    {Kind::Graph, kGraphEnumAxes, &EnumerateAxes, nullptr},
    {Kind::Graph, kGraphRemoveAxis, &RemoveAxis, nullptr},
    {Kind::Graph, kGraphDimensions, &ReadOnly, nullptr},
    {Kind::Graph, kGraphAddPlot, &AddPlot, nullptr},
    {Kind::Graph, kGraphPlot, &ReadOnly, &GetPlotByIndex},
    {Kind::Graph, kGraphAxis, &ReadOnly, &GetAxisByIndex},
    {Kind::Graph, kGraphCurrentPlot, &SetCurrentPlotIndex, nullptr},
    {Kind::Graph, kGraphCurrentAxis, &SetCurrentAxis, nullptr},
    {Kind::Graph, kGraphPlotNumber, &ReadOnly, &GetPlotNumber},
    {Kind::Graph, kGraphTextAttributes, &ReadOnly, &GetGraphText},
    {Kind::Graph, kGraphText, &ReadOnly, &GetTextByIndex},
    {Kind::Plot, kPlotResetData, &ResetData, nullptr},
    {Kind::Plot, kPlotRestyle, &Restyle, nullptr},
    {Kind::Plot, kPlotAxis, &SetPlotAxis, &GetPlotAxis},
    {Kind::Plot, kPlotAxes, &ReadOnly, &GetPlotAxes},
    {Kind::Plot, kPlotDataSet, &ReadOnly, &GetDataSet},
    {Kind::Plot, kPlotNewAxis, &NewAxis, nullptr},
    {Kind::Plot, kPlotAxisOf, &ReadOnly, nullptr},
    {Kind::Plot, kPlotAxisOf + 1, &ReadOnly, nullptr},
    {Kind::Plot, kPlotAxisOf + 2, &ReadOnly, nullptr},
    {Kind::Plot, kPlotDataSetIndex, &SelectDataSet, nullptr},
    {Kind::Plot, kPlotDataSetCount, &ReadOnly, &GetDataSetCount},
    {Kind::Plot, kPlotLineSetOfKind, &ReadOnly, &GetLineSetOfKind},
    {Kind::Axis, kAxisDimension, &ReadOnly, nullptr},
    {Kind::Axis, kAxisPart, &SelectAxisPart, nullptr},
    {Kind::Axis, kAxisLine, &ReadOnly, &GetAxisLine},
    {Kind::Axis, kAxisTextObject, &ReadOnly, &GetAxisText},
    {Kind::Axis, kAxisUnused, &MarkUnused, nullptr},
    {Kind::Axis, kAxisShowGrid, &SetGridShown, nullptr},
    {Kind::PlotData, kDataColumn, &SetOfDimension<kDataColumnOf>, &GetOfDimension<kDataColumnOf>},
    {Kind::PlotData, kDataSecondColumn, &SetOfDimension<kDataSecondColumnOf>,
     &GetOfDimension<kDataSecondColumnOf>},
    {Kind::PlotData, kDataColumnRole, &SetOfDimension<kDataRoleOf>, &GetOfDimension<kDataRoleOf>},
    {Kind::PlotData, kDataStatistic, &SetOfDimension<kDataStatisticOf>, &GetOfDimension<kDataStatisticOf>},
    {Kind::PlotData, kDataRowOrigin, &SetOfDimension<kDataRowOriginOf>, &GetOfDimension<kDataRowOriginOf>},
    {Kind::PlotData, kDataRowStep, &SetOfDimension<kDataRowStepOf>, &GetOfDimension<kDataRowStepOf>},
    {Kind::Axis, kAxisDateFormat, &SetDateFormat<kAxisDateFormat, kAxisSecondDateFormat>,
     &GetDateFormat<kAxisDateFormat, kAxisSecondDateFormat>},
    {Kind::Axis, kAxisTimeFormat, &SetDateFormat<kAxisTimeFormat, kAxisSecondTimeFormat>,
     &GetDateFormat<kAxisTimeFormat, kAxisSecondTimeFormat>},
    {Kind::Group, kGroupEnumChildren, &EnumerateChildren, nullptr},
};

// Null means that no row fits and the stored value is used by its schema alone.
const Behaviour* FindBehaviour(Kind kind, UINT code) {
    for (const Behaviour& row : kBehaviours)
        if (row.code == code && (row.kind == kind || row.kind == Kind::None))
            return &row;
    return nullptr;
}

// The line set of the kind the plot selected, made when first reached.
DWORD SelectedLineSet(ObjectStore& store, Handle plot, Handle& target) {
    const std::uint32_t which = store.IntegerOf(plot, kPlotLineSet);
    // Until a kind has been chosen on the plot there is nothing to route to.
    if (which == 0)
        return kErrorBadValue;
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet))
        if (store.IntegerOf(set, kLineSetKind) == which) {
            target = set;
            return kResultOk;
        }
    // Reads are routed through here too, so merely reading a line set code can add an object to
    // the plot. The kind is stored at once so that the next call finds this set and does not make
    // a second.
    target = store.Create(Kind::LineSet, plot);
    store.SetAttribute(target, kLineSetKind, which);
    return kResultOk;
}

} // namespace

// Finds the object that a code sent to another one really concerns. On failure the target is 0,
// and the error tells a missing object or plot from a code that does not belong here.
DWORD RouteCode(ObjectStore& store, Handle object, UINT code, Handle& target) {
    target = 0;
    const Kind kind = store.KindOf(object);
    if (kind == Kind::None)
        return kErrorNoObject;
    const Kind wanted = KindOfCode(code);
    // A code shared by several kinds, or one of the object's own kind, stays with the object
    // addressed.
    if (wanted == Kind::None || wanted == kind) {
        target = object;
        return kResultOk;
    }
    switch (kind) {
    case Kind::Graph:
        // The range test depends on the order of the Kind values: those from Line to LineSet are
        // reached through a plot, so new kinds must be placed with care.
        if (wanted == Kind::Plot || (wanted >= Kind::Line && wanted <= Kind::LineSet)) {
            const Handle plot = store.IntegerOf(object, kGraphCurrentPlot);
            // The current plot may be 0 or stale, so its kind is checked before the code is passed
            // on.
            if (store.KindOf(plot) != Kind::Plot)
                return kErrorNoPlot;
            // The second call starts at the plot and goes no deeper. A symbol code sent to a graph
            // thus reaches the current plot and then that plot's symbol.
            return RouteCode(store, plot, code, target);
        }
        break;
    case Kind::Plot:
        if (wanted == Kind::Line || wanted == Kind::Symbol || wanted == Kind::Fill) {
            target = store.ChildOf(object, wanted);
            return target ? kResultOk : kErrorUnknownCode;
        }
        if (wanted == Kind::PlotData) {
            // Data set codes go to the set chosen by index, not simply to the plot's first.
            target = Indexed(DataSetsOf(store, object), store.SignedOf(object, kPlotDataSetIndex));
            return target ? kResultOk : kErrorBadValue;
        }
        if (wanted == Kind::LineSet)
            return SelectedLineSet(store, object, target);
        break;
    case Kind::Axis:
        if (wanted == Kind::Line) {
            // The axis has several lines, so the selected part decides which one the code reaches.
            target = AxisPartLine(store, object, SelectedPart(store, object));
            return target ? kResultOk : kErrorNoMemory;
        }
        if (wanted == Kind::Text) {
            target = store.ChildOf(object, wanted);
            return target ? kResultOk : kErrorUnknownCode;
        }
        break;
    default:
        break;
    }
    // Pages, groups and the other kinds not listed pass nothing on. A graph's code sent to the
    // page is refused, and the caller has to address the graph itself.
    return kErrorUnknownCode;
}

DWORD SetThrough(PageEngine& engine, Handle object, UINT code, LPARAM value) {
    ObjectStore& store = engine.Store();
    Handle target = 0;
    if (const DWORD error = RouteCode(store, object, code, target))
        return error;
    // The row is looked up by the kind of the target, not of the object addressed, so a data
    // column code sent to a graph still finds the data set's handler. The handler gets the raw
    // value and does its own checks.
    if (const Behaviour* row = FindBehaviour(store.KindOf(target), code); row && row->set)
        return row->set(engine, target, value);
    const AttributeSpec* row = nullptr;
    if (const DWORD error = store.Attribute(target, code, row))
        return error;
    AttributeValue decoded;
    // Decoding comes before storing, so an argument that does not fit the row leaves the old value
    // in place.
    if (const DWORD error = ValueFromArgument(*row, value, decoded))
        return error;
    return store.SetAttribute(target, code, std::move(decoded));
}

DWORD GetThrough(PageEngine& engine, Handle object, UINT code, LPARAM index, LPARAM& answer) {
    ObjectStore& store = engine.Store();
    // Cleared first, so a caller that ignores the result sees 0 when the code cannot be routed.
    answer = 0;
    Handle target = 0;
    if (const DWORD error = RouteCode(store, object, code, target))
        return error;
    // Some rows have a handler for writing only; their reads carry on below to the stored value.
    if (const Behaviour* row = FindBehaviour(store.KindOf(target), code); row && row->get)
        return row->get(engine, target, index, answer);
    const AttributeSpec* row = nullptr;
    if (const DWORD error = store.Attribute(target, code, row))
        return error;
    AttributeValue value;
    if (const DWORD error = store.GetAttribute(target, code, value))
        return error;
    // The index goes along to the conversion, because a single LPARAM answer cannot carry every
    // type of value by itself.
    return ArgumentFromValue(*row, value, index, answer);
}

} // namespace pagewin
