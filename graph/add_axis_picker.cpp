/*
 * Runs the steps that give a Cartesian graph another X or Y axis and move one of its plots onto
 * it. The constructor collects the graph's plots; after that the step methods branch on GetStep(),
 * with FillChoiceList showing the stored choices and ApplyChoiceList storing what the user picked.
 * The axis is made only in OnFinish, which checks the choices, creates the axis through the plot,
 * then places, ranges, offsets and titles it. Graph objects are reached through entries looked up
 * in the page window engine. The enumeration callbacks are static and hand their results back
 * through the picker's members, so counters and offsets must be reset before each enumeration.
 */
#include "graph/add_axis_picker.h"

#include "graph/axis_setup.h"
#include "graph/column_picks.h"
#include "graph/graph_defaults.h"

#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "page/axis_object.h"
#include "page/plot_objects.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

namespace {

using pagewin::Handle;

constexpr DWORD kAddAxisHelp = 1912;
constexpr UINT IDS_ADD_AXIS_CAPTION = 40243; // "Graph Wizard - Add Axis"
constexpr UINT IDS_UNDO_ADD_AXIS = 31093;    // "Add Axis"
constexpr UINT IDS_AXIS_TITLE = 40266;       // "%s Axis %d"
constexpr UINT IDS_X = 40250;
constexpr UINT IDS_Y = 40251;
constexpr UINT IDS_PLOT_INSTRUCTION = 40228;
constexpr UINT IDS_RESCALE_INSTRUCTION = 40229;
constexpr UINT IDS_DIMENSION_INSTRUCTION = 40230;

// These numbers go to the graph objects. The picker's own m_nDimension is 1 for X but 0 for Y, so
// it has to be translated before it is passed on as a dimension.
constexpr int kXDimension = 1;
constexpr int kYDimension = 2;
// How far an offset axis lies beyond the axes already offset on its side, in thousandths of
// an inch.
constexpr LONG kOffsetGap = 200;
// The new axis shows on its own side only: sides 0-3 are the high sides (right, top), 4-7 the
// low sides (left, bottom). The words follow the flag rule: set these bits, clear those.
constexpr DWORD kShowOnSide = 0x10451;
constexpr DWORD kHideOnSide = 0x10456;
// The sizes of the axis title and of its labels, in thousandths of an inch.
constexpr LONG kTitleSize = 166;
constexpr LONG kLabelSize = 139;

// Each step's heading and picture; the picture of steps 10 and 11 follows the choice.
struct StepTexts {
    UINT step;
    UINT heading;
};
constexpr StepTexts kHeadings[] = {
    {kAddAxisPlotStep, 40239},
    {kAddAxisRescaleStep, 40240},
    {kAddAxisDimensionStep, 40241},
    {kAddAxisSideStep, 40242},
};
constexpr UINT IDB_ADD_AXIS_PLOT = 284;
constexpr UINT IDB_RESCALE_YES = 285;
constexpr UINT IDB_RESCALE_NO = 301;
constexpr UINT IDB_Y_AXIS = 302;
constexpr UINT IDB_X_AXIS = 303;

// A two-way choice of steps 10 and 11: the first entry's text and data, then the second's.
struct Choice {
    UINT text;
    int data;
};
// ApplyChoiceList goes by the position in the list, not by the data, so the entry with data 1 must
// stay first here and in kDimensionChoices.
constexpr Choice kRescaleChoices[] = {{40254, 1}, {40255, 0}};
constexpr Choice kDimensionChoices[] = {{40256, 1}, {40257, 0}};

// The sides: their text, instruction and picture; the X axis's sides, then the Y axis's, in
// the order they are listed.
struct Side {
    int side;
    UINT text;
    UINT instruction;
    UINT picture;
};
// FillChoiceList cuts this table by position: entries 0-3 are offered for X, entries 4-7 for Y. A
// side added or moved must keep each group together and kSidesPerDimension in step.
constexpr Side kSides[] = {
    {kAxisSideTop, 40258, 40231, 287},    {kAxisSideTopOffset, 40259, 40234, 289},
    {kAxisSideBottom, 40260, 40232, 287}, {kAxisSideBottomOffset, 40261, 40233, 288},
    {kAxisSideRight, 40264, 40235, 290},  {kAxisSideRightOffset, 40265, 40238, 292},
    {kAxisSideLeft, 40262, 40236, 290},   {kAxisSideLeftOffset, 40263, 40237, 291},
};
constexpr std::size_t kSidesPerDimension = 4;

// Takes any list data, so a value that is no side (such as the one of an empty selection) gives
// null, which callers must test.
const Side* SideOf(LPARAM side) {
    const auto* found =
        std::find_if(std::begin(kSides), std::end(kSides), [side](const Side& s) { return s.side == side; });
    return found == std::end(kSides) ? nullptr : found;
}

// Relies on the side numbers running without a gap from right to top offset; the low sides come
// after them.
bool IsHighSide(int side) {
    return side >= kAxisSideRight && side <= kAxisSideTopOffset;
}

// Each offset side has an odd number and each plain side an even one, so renumbering the sides
// would break this test.
bool IsOffsetSide(int side) {
    return side % 2 == 1;
}

// Left and right sides carry Y axes; whatever is not listed here counts as an X side, so an
// unknown value must be ruled out first, as SideFitsDimension does.
bool IsVerticalSide(int side) {
    return side == kAxisSideRight || side == kAxisSideRightOffset || side == kAxisSideLeft ||
           side == kAxisSideLeftOffset;
}

// Whether the side is one of the sides listed for the dimension choice (1 X, 0 Y).
bool SideFitsDimension(int side, int dimensionChoice) {
    const Side* found = SideOf(side);
    return found && IsVerticalSide(side) == (dimensionChoice == 0);
}

// Answers 0 when the engine's entry is absent, which callers read as no object, no flag or a zero
// value.
LPARAM Get(Handle object, UINT code, LPARAM index = 0) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    return get ? get(object, code, index) : 0;
}

// An absent entry gives an error code, so comparing with kResultOk also covers an engine that is
// not there.
DWORD Set(Handle object, UINT code, LPARAM value) {
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    return set ? set(object, code, value) : pagewin::kErrorNoObject;
}

void AddEntry(CWnd* list, const CString& text, LPARAM data) {
    // The data is attached at the index the list box answers, so text and data stay together
    // wherever the box puts the entry. A negative answer is an error, and then there is no entry
    // to attach data to.
    const LRESULT index = list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    if (index >= 0)
        list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

void FillChoices(CWnd* list, const Choice (&choices)[2], int chosen) {
    for (const Choice& choice : choices)
        AddEntry(list, CString::Loaded(choice.text), choice.data);
    // Any value other than the first choice's data selects the second entry, so one of the two is
    // selected in either case.
    list->SendMessage(LB_SETCURSEL, chosen == choices[0].data ? 0 : 1);
}

// Selects the list's entry whose item data is the value; none when no entry has it.
void SelectByData(CWnd* list, LPARAM value) {
    // The engine's own selection is tried first; the search below serves when that entry is absent
    // or finds nothing.
    if (auto* select = graphobj::Entry<graphobj::Ordinal::SelectListEntry>();
        select && select(list->GetSafeHwnd(), value))
        return;
    const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)) == value) {
            list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i));
            return;
        }
    // Index -1 clears the selection, so the list does not show a choice that is not the stored
    // one.
    list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
}

// The smallest and largest number the plots draw in one dimension.
struct DataRange {
    // The range starts inverted, so the first Add sets both ends and Empty() holds until then.
    // Adding 3 to 8 and then 5 to 12 gives 3 to 12; a single value 4 gives 4 to 4, which is not
    // empty.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    bool Empty() const { return low > high; }
    void Add(double smallest, double largest) {
        low = std::min(low, smallest);
        high = std::max(high, largest);
    }
};

// Widens the range by the numbers of the plot's data sets in the dimension, over the rows the
// plot draws. Texts, empty and missing cells are passed over; a column that cannot be read
// adds nothing.
void AddPlotData(DataBlock& data, Handle plot, Handle page, int dimension, DataRange& range) {
    OPlotObject wrapper(plot, page);
    OPlotDataObject& facet = wrapper.GetDataObject();
    const bool whole = wrapper.GetAttr(pagewin::kPlotWholeRange, 0) != 0;
    const auto first = static_cast<long>(wrapper.GetAttr(pagewin::kPlotFirstRow, 0));
    const auto last = static_cast<long>(wrapper.GetAttr(pagewin::kPlotLastRow, 0));
    // Data sets are taken from index 0 until the plot refuses one, so their number need not be
    // known.
    for (LPARAM set = 0; wrapper.SelectDataSet(set) == pagewin::kResultOk; ++set) {
        // The dimension is handed over anew for each data set, after it is selected and before its
        // column is asked for.
        facet.Set0903(dimension);
        const auto column = static_cast<DWORD>(facet.GetAttr(pagewin::kDataColumn, 0));
        if (column == pagewin::kNoColumn)
            continue;
        int length = 0;
        const auto cells = ReadColumnCells(data, static_cast<int>(column), length);
        if (!cells)
            continue;
        const long from = whole ? 0 : std::max(0L, first);
        // The rows are held within the column. With 10 cells and plotted rows 2 to 20, rows 2 to 9
        // are read; an empty column gives a last row of -1, below the first, and is passed over.
        const long to = std::min<long>(length - 1L, whole ? length - 1L : last);
        double smallest = 0;
        double largest = 0;
        if (from <= to &&
            FindDateTimeRange(cells.get(), static_cast<int>(from), static_cast<int>(to), smallest, largest))
            range.Add(smallest, largest);
    }
    // The loop moved the plot's selection, so it is put back to dimension 1 and data set 0, not to
    // whatever was selected before.
    facet.Set0903(1);
    wrapper.SelectDataSet(0);
}

// The number comes back through the address passed as the index, not as the result; it stays 0
// when the entry is absent.
double RealOf(Handle object, UINT code) {
    double value = 0;
    Get(object, code, reinterpret_cast<LPARAM>(&value));
    return value;
}

} // namespace

// Asks for the plot at index 1 as well as a Cartesian graph, so a graph with a single plot is
// refused.
bool GraphCanAddAxis(Handle graph) {
    if (!graph)
        return false;
    auto* value = pagewin::Entry<pagewin::Ordinal::GetGraphValue>();
    return value &&
           value(graph, pagewin::kGraphType, 0) == static_cast<LPARAM>(pagewin::GraphType::Cartesian) &&
           Get(graph, pagewin::kGraphPlot, 1) != 0;
}

// The graph is found as the plot's parent and must be known before Enumerate is called. Without a
// graph the plot list stays empty and OnFinish has nothing to work on.
OAddAxisPicker::OAddAxisPicker(Handle plot) {
    m_hGraph = static_cast<Handle>(Get(plot, pagewin::kParent));
    m_hPlot = plot;
    if (m_hGraph)
        Enumerate(pagewin::kGraphEnumPlots, &CollectPlot);
    SetStep(kAddAxisPlotStep);
}

// Setting the attribute to a callback is what runs the enumeration. The picker travels as the
// graph's context value, set just before and put back just after, so the callbacks must be done
// with it when the call returns.
void OAddAxisPicker::Enumerate(UINT code, pagewin::EnumCallbackFn* callback) {
    const LPARAM previous = Get(m_hGraph, pagewin::kEnumContext);
    Set(m_hGraph, pagewin::kEnumContext, reinterpret_cast<LPARAM>(this));
    Set(m_hGraph, code, reinterpret_cast<LPARAM>(callback));
    Set(m_hGraph, pagewin::kEnumContext, previous);
}

BOOL OAddAxisPicker::CollectPlot(Handle plot, LPARAM, LPARAM context) {
    auto* picker = reinterpret_cast<OAddAxisPicker*>(context);
    // One byte more than a name takes, with the last byte forced to zero, so the name is
    // terminated even when it fills the buffer.
    std::array<char, pagewin::kNameBytes + 1> name{};
    Get(plot, pagewin::kName, reinterpret_cast<LPARAM>(name.data()));
    name.back() = '\0';
    // Handles and names are added together: FillChoiceList pairs them by index.
    picker->m_plots.push_back(plot);
    picker->m_plotNames.emplace_back(name.data());
    return FALSE;
}

// Adds to m_nAxisCount for axes of m_nCountDimension; the caller sets both before enumerating.
BOOL OAddAxisPicker::CountAxis(Handle axis, LPARAM, LPARAM context) {
    auto* picker = reinterpret_cast<OAddAxisPicker*>(context);
    if (Get(axis, pagewin::kAxisDimension) == picker->m_nCountDimension)
        ++picker->m_nAxisCount;
    return FALSE;
}

BOOL OAddAxisPicker::RemoveUnusedAxis(Handle axis, LPARAM, LPARAM context) {
    const auto* picker = reinterpret_cast<const OAddAxisPicker*>(context);
    // The answer to this call is the test: only an axis that returns kResultOk is removed from the
    // graph.
    if (Set(axis, pagewin::kAxisUnused, 0) == pagewin::kResultOk) {
        if (auto* set = pagewin::Entry<pagewin::Ordinal::SetGraphAttribute>())
            set(picker->m_hGraph, pagewin::kGraphRemoveAxis, static_cast<LPARAM>(axis));
    }
    return FALSE;
}

BOOL OAddAxisPicker::MeasureOffsets(Handle axis, LPARAM, LPARAM context) {
    auto* picker = reinterpret_cast<OAddAxisPicker*>(context);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAxisAttribute>();
    if (!get)
        return TRUE;
    // Slot 0 is for X and slot 1 for Y, the same indexing OffsetNewAxis uses to read the results.
    const std::size_t d = get(axis, pagewin::kAxisDimension, 0) == kYDimension ? 1 : 0;
    const auto scale = static_cast<DWORD>(get(axis, pagewin::kAxisScale, 0));
    // An offset counts only while its flag is set. Low offsets run negative, so the farthest is
    // the smallest; high offsets run positive, so the farthest is the largest.
    if (scale & pagewin::kAxisOffsetLow)
        picker->m_lowestOffset[d] =
            std::min(picker->m_lowestOffset[d], static_cast<LONG>(get(axis, pagewin::kAxisLowOffset, 0)));
    if (scale & pagewin::kAxisOffsetHigh)
        picker->m_highestOffset[d] =
            std::max(picker->m_highestOffset[d], static_cast<LONG>(get(axis, pagewin::kAxisHighOffset, 0)));
    return FALSE;
}

void OAddAxisPicker::GetCaption(CString& caption) {
    caption = CString::Loaded(IDS_ADD_AXIS_CAPTION);
}

// Steps are consecutive numbers, so the next is one more; 0 means there is none, as after the side
// step.
UINT OAddAxisPicker::GetNextStep() {
    const UINT step = GetStep();
    return step >= kAddAxisPlotStep && step < kAddAxisSideStep ? step + 1 : 0;
}

UINT OAddAxisPicker::GetPreviousStep() {
    const UINT step = GetStep();
    return step > kAddAxisPlotStep && step <= kAddAxisSideStep ? step - 1 : 0;
}

// The three texts come back empty because the choices of these steps are offered in the list that
// FillChoiceList fills.
void OAddAxisPicker::GetChoiceTexts(CString& first, CString& second, CString& third, int) {
    first.Empty();
    second.Empty();
    third.Empty();
}

DWORD OAddAxisPicker::GetHelpContext() {
    return kAddAxisHelp;
}

// Rebuilds the list for the current step and selects the stored choice, so a step the user returns
// to shows what was picked before.
void OAddAxisPicker::FillChoiceList(CWnd* list) {
    if (!list)
        return;
    list->SendMessage(LB_RESETCONTENT);
    switch (GetStep()) {
    case kAddAxisPlotStep:
        for (std::size_t i = 0; i < m_plots.size(); ++i)
            AddEntry(list, m_plotNames[i], static_cast<LPARAM>(m_plots[i]));
        SelectByData(list, static_cast<LPARAM>(m_hPlot));
        break;
    case kAddAxisRescaleStep:
        FillChoices(list, kRescaleChoices, m_bRescale ? 1 : 0);
        break;
    case kAddAxisDimensionStep:
        FillChoices(list, kDimensionChoices, m_nDimension);
        break;
    case kAddAxisSideStep: {
        const std::size_t first = m_nDimension == 1 ? 0 : kSidesPerDimension;
        for (std::size_t i = first; i < first + kSidesPerDimension; ++i)
            AddEntry(list, CString::Loaded(kSides[i].text), kSides[i].side);
        // After a change of dimension the stored side may not be among the four listed; then
        // nothing is selected, and OnFinish refuses until a listed side is picked.
        SelectByData(list, m_nSide);
        break;
    }
    default:
        break;
    }
}

// Must run while GetStep() is still the step the list was filled for, since the step decides which
// member receives the choice. With no selection the stored choice stays.
void OAddAxisPicker::ApplyChoiceList(CWnd* list) {
    const int index = CurrentListIndex(list);
    if (index < 0)
        return;
    const auto data = static_cast<LPARAM>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    switch (GetStep()) {
    case kAddAxisPlotStep:
        m_hPlot = static_cast<Handle>(data);
        break;
    case kAddAxisRescaleStep:
        m_bRescale = index == 0;
        break;
    case kAddAxisDimensionStep:
        m_nDimension = index == 0 ? 1 : 0;
        break;
    case kAddAxisSideStep:
        m_nSide = static_cast<int>(data);
        break;
    default:
        break;
    }
}

// The value is the data of a list entry: 1 or 0 in the two-way steps, a side number in the last.
// It has no effect on the plot step's picture.
void OAddAxisPicker::LoadStepPicture(CBitmap& picture, LPARAM value) {
    UINT id = 0;
    switch (GetStep()) {
    case kAddAxisPlotStep:
        id = IDB_ADD_AXIS_PLOT;
        break;
    case kAddAxisRescaleStep:
        id = value == 0 ? IDB_RESCALE_NO : IDB_RESCALE_YES;
        break;
    case kAddAxisDimensionStep:
        id = value == 0 ? IDB_Y_AXIS : IDB_X_AXIS;
        break;
    case kAddAxisSideStep:
        if (const Side* side = SideOf(value))
            id = side->picture;
        break;
    default:
        break;
    }
    // No picture for this step or value: the old one is dropped so that it does not stay on show.
    if (id)
        LoadButtonPicture(picture, id);
    else
        picture.DeleteObject();
}

// Only the side step's instruction depends on the value; a value that is no side leaves the text
// empty.
void OAddAxisPicker::GetStepInstruction(CString& instruction, LPARAM value) {
    instruction.Empty();
    switch (GetStep()) {
    case kAddAxisPlotStep:
        instruction = CString::Loaded(IDS_PLOT_INSTRUCTION);
        break;
    case kAddAxisRescaleStep:
        instruction = CString::Loaded(IDS_RESCALE_INSTRUCTION);
        break;
    case kAddAxisDimensionStep:
        instruction = CString::Loaded(IDS_DIMENSION_INSTRUCTION);
        break;
    case kAddAxisSideStep:
        if (const Side* side = SideOf(value))
            instruction = CString::Loaded(side->instruction);
        break;
    default:
        break;
    }
}

void OAddAxisPicker::GetStepHeading(CString& heading, LPARAM) {
    heading.Empty();
    for (const StepTexts& texts : kHeadings)
        if (texts.step == GetStep())
            heading = CString::Loaded(texts.heading);
}

// Answers 1 when the axis was added and 0 when it was not. The order matters: the old axis, its
// type and its plots are read before the new axis takes the chosen plot away.
int OAddAxisPicker::OnFinish() {
    // A side of the other dimension, left from before the dimension changed, is no choice:
    // the user picks one of the sides listed first.
    if (!SideFitsDimension(m_nSide, m_nDimension))
        return 0;
    const int dimension = m_nDimension == 1 ? kXDimension : kYDimension;
    // Set before kPlotAxis is read, so that the axis read is the one of the chosen dimension.
    Set(m_hPlot, pagewin::kPlotAxisDimension, dimension);
    const auto oldAxis = static_cast<Handle>(Get(m_hPlot, pagewin::kPlotAxis));
    const LPARAM axisType = Get(oldAxis, pagewin::kAxisType);
    if (!GraphCanAddAxis(m_hGraph)) {
        AfxMessageBox(IDS_NO_MORE_AXES, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (m_plots.size() < 2)
        return 0;
    // The plots drawn against the old axis, noted before the chosen one leaves it.
    std::vector<Handle> oldPlots;
    // The chosen plot is still on the old axis here and so is noted too: without rescaling, the
    // new range covers all the data the old axis showed.
    for (const Handle plot : m_plots) {
        Set(plot, pagewin::kPlotAxisDimension, dimension);
        if (static_cast<Handle>(Get(plot, pagewin::kPlotAxis)) == oldAxis)
            oldPlots.push_back(plot);
    }
    // Recorded once the checks have passed and before the new axis is made, so that undo leads
    // back to the page without it.
    if (m_hPageWindow) {
        const CString label = CString::Loaded(IDS_UNDO_ADD_AXIS);
        ::SendMessage(m_hPageWindow, pagewin::message::kRecordUndo, 0,
                      reinterpret_cast<LPARAM>(label.GetString()));
    }
    // The new axis is asked for with the old one's type and becomes the plot's axis. Reading
    // kPlotAxis again finds it; null or the old handle means that none was made.
    Set(m_hPlot, pagewin::kPlotNewAxis, axisType);
    const auto newAxis = static_cast<Handle>(Get(m_hPlot, pagewin::kPlotAxis));
    if (!newAxis || newAxis == oldAxis)
        return 0;
    // CountAxis runs with the new axis already in the graph, so the count includes it: a second Y
    // axis is numbered 2.
    m_nCountDimension = dimension;
    m_nAxisCount = 0;
    Enumerate(pagewin::kGraphEnumAxes, &CountAxis);
    Enumerate(pagewin::kGraphEnumAxes, &RemoveUnusedAxis);
    const bool high = IsHighSide(m_nSide);
    // The two attributes stand for the two sides, kAxisShowMore for the high one and kAxisShow for
    // the low one. One gets the showing word and the other the hiding word; SideIsTaken reads the
    // same placing back.
    Set(newAxis, high ? pagewin::kAxisShowMore : pagewin::kAxisShow, static_cast<LPARAM>(kShowOnSide));
    Set(newAxis, high ? pagewin::kAxisShow : pagewin::kAxisShowMore, static_cast<LPARAM>(kHideOnSide));
    RangeNewAxis(newAxis, oldAxis, oldPlots);
    // An axis is also offset when the user chose a plain side that another axis of the dimension
    // already occupies, as the two would otherwise lie on top of each other.
    if (IsOffsetSide(m_nSide) || SideIsTaken(newAxis))
        OffsetNewAxis(newAxis);
    StyleNewAxis(newAxis, m_nAxisCount);
    return 1;
}

// Chooses between three ways: copy a fixed range, compute one from data, or let the axis scale
// itself. For example, if the old axis drew plots of 2 to 40 and the chosen plot holds 2 to 5,
// rescaling gives 2 to 5, and keeping the scale of an automatic old axis gives 2 to 40.
void OAddAxisPicker::RangeNewAxis(Handle axis, Handle oldAxis, const std::vector<Handle>& oldPlots) {
    const auto page = static_cast<Handle>(Get(m_hGraph, pagewin::kParent));
    OAxisObject wrapper(axis, page);
    const bool oldAutomatic =
        (static_cast<DWORD>(Get(oldAxis, pagewin::kAxisScale)) & pagewin::kAxisAutomatic) != 0;
    // A fixed old axis hands its range and step on as they are.
    if (!m_bRescale && !oldAutomatic) {
        const double step = RealOf(oldAxis, pagewin::kAxisStep);
        // The step follows only when the axis has accepted the range it belongs to.
        if (wrapper.SetRange(RealOf(oldAxis, pagewin::kAxisFrom), RealOf(oldAxis, pagewin::kAxisTo), FALSE) ==
            pagewin::kResultOk)
            wrapper.SetReal(pagewin::kAxisStep, step);
        return;
    }
    // Otherwise the range comes from data: the chosen plot's own when rescaled, else that of
    // every plot the old axis drew. Only numeric linear axes are ranged so; the others (and a
    // graph without data) follow their data automatically.
    DataRange range;
    if (m_data && Get(axis, pagewin::kAxisType) == static_cast<LPARAM>(pagewin::AxisType::Linear)) {
        const int dimension = m_nDimension == 1 ? kXDimension : kYDimension;
        if (m_bRescale)
            AddPlotData(*m_data, m_hPlot, page, dimension, range);
        else
            for (const Handle plot : oldPlots)
                AddPlotData(*m_data, plot, page, dimension, range);
    }
    // Emptiness is tested first, so the infinities of an unfilled range never reach SetRange. An
    // empty or refused range falls back to automatic scaling.
    if (range.Empty() || wrapper.SetRange(range.low, range.high, TRUE) != pagewin::kResultOk)
        wrapper.SetScaleMode(TRUE);
}

bool OAddAxisPicker::SideIsTaken(Handle axis) const {
    const LPARAM dimension = Get(axis, pagewin::kAxisDimension);
    const bool high = IsHighSide(m_nSide);
    // Axes are asked for by index until the graph answers with none.
    for (LPARAM i = 0; const auto other = static_cast<Handle>(Get(m_hGraph, pagewin::kGraphAxis, i)); ++i) {
        if (other == axis || Get(other, pagewin::kAxisDimension) != dimension)
            continue;
        // Placing bits in kAxisShowMore mean that the axis shows on the high side; without them it
        // is taken to be on the low side. It is a match when that agrees with the side chosen.
        if (((static_cast<DWORD>(Get(other, pagewin::kAxisShowMore)) & pagewin::kAxisPlacingBits) != 0) ==
            high)
            return true;
    }
    return false;
}

void OAddAxisPicker::OffsetNewAxis(Handle axis) {
    // MeasureOffsets only ever widens these values, so results of an earlier run would push the
    // axis too far out.
    std::fill(std::begin(m_lowestOffset), std::end(m_lowestOffset), 0);
    std::fill(std::begin(m_highestOffset), std::end(m_highestOffset), 0);
    Enumerate(pagewin::kGraphEnumAxes, &MeasureOffsets);
    const std::size_t d = IsVerticalSide(m_nSide) ? 1 : 0;
    // The larger distance of the two directions counts. With offsets of -600 and 400 already
    // there, the new axis stands at 600 + 200 = 800, stored as -800 and 800; with none, at 200.
    const LONG offset = std::max(m_highestOffset[d], -m_lowestOffset[d]) + kOffsetGap;
    Set(axis, pagewin::kAxisLowOffset, -offset);
    Set(axis, pagewin::kAxisHighOffset, offset);
    // Marked, the offsets count when the next axis on this side measures where to stand.
    Set(axis, pagewin::kAxisScale,
        static_cast<LPARAM>(pagewin::kAxisOffsetLow | pagewin::kAxisOffsetHigh | pagewin::kFlagSet));
}

void OAddAxisPicker::StyleNewAxis(Handle axis, int count) {
    CString title;
    // The count is the one OnFinish took in the chosen dimension, so the title numbers the axes of
    // X and Y separately.
    title.Format(CString::Loaded(IDS_AXIS_TITLE),
                 CString::Loaded(m_nDimension == 1 ? IDS_X : IDS_Y).GetString(), count);
    Set(axis, pagewin::kAxisTitle, reinterpret_cast<LPARAM>(title.GetString()));
    std::array<char, pagewin::kFaceNameBytes> face{};
    GetDefaultFontName(face.data(), static_cast<int>(face.size()));
    face.back() = '\0';
    // Part 1 is the axis title; parts 2 and 3 are its labels, which share the smaller size.
    const struct {
        int part;
        LONG size;
    } parts[] = {{1, kTitleSize}, {2, kLabelSize}, {3, kLabelSize}};
    for (const auto& part : parts) {
        // The part must be selected before its text object is asked for. A part without a text
        // object is passed over and the others are still styled.
        Set(axis, pagewin::kAxisPart, part.part);
        const auto text = static_cast<Handle>(Get(axis, pagewin::kAxisTextObject));
        if (!text)
            continue;
        Set(text, pagewin::kTextColour, static_cast<LPARAM>(pagewin::kColourAutomatic));
        Set(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(face.data()));
        Set(text, pagewin::kTextSize, part.size);
    }
}
