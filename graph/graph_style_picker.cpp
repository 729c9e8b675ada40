// Restyling a plot on a page from a graph-style palette.

#include "graph/graph_style_picker.h"

#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "page/graph_object.h"
#include "page/plot_objects.h"
#include "platform/classlib/string.h"
#include "platform/win/winapi.h"

namespace {

using pagewin::LineVariant;
using pagewin::PlotKind;

constexpr UINT IDS_UNDO_PLOT_STYLE = 31095; // "Plot Style"

// Gives 0 for a null object or when the engine entry cannot be had, so callers can chain reads
// without testing each handle.
LPARAM Read(pagewin::Handle object, UINT code) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    return get && object ? get(object, code, 0) : 0;
}

// A style of one data set and its partner of several (1 and 2, 401 and 402, ...).
int SingleOrMany(int single, int sets) {
    // A count of 0, which a failed read also gives, counts as a single data set.
    return sets > 1 ? single + 1 : single;
}

// The line style and the line-and-scatter style of a line variant.
struct LineStyle {
    LineVariant variant;
    int line;
    int lineScatter;
};
// Holds the codes for one data set; SingleOrMany adds 1 for several, so centred steps over three
// sets become 206, or 408 with symbols.
constexpr LineStyle kLineStyles[] = {
    {LineVariant::Straight, 201, 401},       {LineVariant::Spline, 203, 403},
    {LineVariant::StepCentred, 205, 407},    {LineVariant::Needles, 207, 409},
    {LineVariant::StepHorizontal, 209, 411}, {LineVariant::StepVertical, 211, 413},
};

// The tests run from the most particular feature to the most general, and the first match wins.
// Drop lines and the two point variants are settled before the line is looked at, so a line on
// such a plot does not change the answer.
int XYStyleOf(pagewin::Handle plot, int sets) {
    const auto style = static_cast<DWORD>(Read(plot, pagewin::kPlotStyle));
    const auto variant = static_cast<int>(Read(plot, pagewin::kPlotVariant));
    const auto line = static_cast<LineVariant>(Read(plot, pagewin::kPlotLineVariant));
    // A plot with both drop-line bits set counts as 13, as this one is tested first.
    if (style & pagewin::kStyleDropLinesY)
        return 13;
    if (style & pagewin::kStyleDropLinesX)
        return 14;
    if (variant == 8)
        return 11;
    if (variant == 7)
        return 12;
    // Regression matters only here, for plots without a line: one set with regression gives 3,
    // several give 4.
    if (line == LineVariant::None)
        return SingleOrMany(style & pagewin::kStyleRegression ? 3 : 1, sets);
    // A line drawn plain by one symbol type shows no symbols: a line style (201-212).
    const bool plain = Read(plot, pagewin::kSymbolTypeRepeat) == static_cast<LPARAM>(pagewin::kRepeatNone);
    // A spline over two sets gives 204 when plain and 404 with symbols. A line variant missing
    // from the table falls through to 0, no known style.
    for (const LineStyle& entry : kLineStyles)
        if (entry.variant == line)
            return SingleOrMany(plain ? entry.line : entry.lineScatter, sets);
    return 0;
}

// Polar and ternary plots: symbols (first), a line (first + 1) or both (first + 2). A polar
// line marked plain by one symbol type shows no symbols; ternary points keep theirs unless the
// plot hides them.
int SymbolsOrLineStyleOf(pagewin::Handle plot, int first, bool plainHidesSymbols) {
    // Taking polar plots, where first is 1801: no line gives 1801, a line alone 1802, and a line
    // with symbols 1803.
    const bool line = Read(plot, pagewin::kPlotLineVariant) != static_cast<LPARAM>(LineVariant::None);
    const bool plain = Read(plot, pagewin::kSymbolTypeRepeat) == static_cast<LPARAM>(pagewin::kRepeatNone);
    const bool symbols =
        (static_cast<DWORD>(Read(plot, pagewin::kPlotDisplay)) & pagewin::kPlotShowsSymbols) &&
        !(plainHidesSymbols && plain);
    // Without a line the plot counts as symbols even when its symbols are hidden, since no style
    // code stands for neither.
    if (!line)
        return first;
    return symbols ? first + 2 : first + 1;
}

} // namespace

int OGraphStylePicker::StyleOfPlot(pagewin::Handle plot) {
    const auto sets = static_cast<int>(Read(plot, pagewin::kPlotDataSetCount));
    const auto variant = static_cast<int>(Read(plot, pagewin::kPlotVariant));
    // The kind picks the family, and the other attributes pick the style within it. There is no
    // default case: a kind not listed ends at the 0 below, which CanRestyle refuses.
    switch (static_cast<PlotKind>(Read(plot, pagewin::kPlotKind))) {
    case PlotKind::XY:
        return XYStyleOf(plot, sets);
    case PlotKind::Bar:
        // Only the direction comes from the variant. Whether the bars are grouped follows the
        // number of data sets, so a vertical plot of two sets is 602 and a horizontal one 802.
        return SingleOrMany(
            variant == pagewin::kBarVariantVertical || variant == pagewin::kBarVariantVerticalGrouped ? 601
                                                                                                      : 801,
            sets);
    case PlotKind::StackedBar:
        return variant == pagewin::kBarVariantVertical ? 605 : 805;
    case PlotKind::Box:
        return variant == 4 ? 1602 : 1601;
    case PlotKind::PolarRadians:
    case PlotKind::PolarDegrees:
        return SymbolsOrLineStyleOf(plot, 1801, true);
    case PlotKind::Ternary:
        return SymbolsOrLineStyleOf(plot, 2601, false);
    case PlotKind::Points3D:
        return Read(plot, pagewin::kPlotLineVariant) ? 1003 : 1000;
    case PlotKind::Mesh:
        return static_cast<DWORD>(Read(plot, pagewin::kPlotStyle)) & pagewin::kStyleRibbon ? 1002 : 1001;
    case PlotKind::Bar3D:
        return 1004;
    case PlotKind::Contour:
        return 1200;
    case PlotKind::Pie:
        return 1400;
    }
    return 0;
}

// Climbs from the plot to its graph and from there to its page. The members must stay declared in
// this order, because the page is read through m_hGraph. A null plot leaves both handles null,
// which CanRestyle refuses. The initial style is read once, here.
OGraphStylePicker::OGraphStylePicker(int style, pagewin::Handle plot, HWND pageWindow)
    : OGraphOption(FALSE, style), m_hPlot(plot),
      m_hGraph(static_cast<pagewin::Handle>(Read(plot, pagewin::kParent))),
      m_hPage(static_cast<pagewin::Handle>(Read(m_hGraph, pagewin::kParent))), m_hPageWindow(pageWindow),
      m_nInitialStyle(StyleOfPlot(plot)) {}

BOOL OGraphStylePicker::CanRestyle() const {
    auto* mayTake = graphobj::Entry<graphobj::Ordinal::MayTakeStyle>();
    const int style = GetStyle();
    // The handles and the initial style are tested first, so the engine is asked about a pair of
    // styles only when the plot's present style is known. TakesStyleInPlace has the last word.
    return m_hGraph && m_hPage && m_nInitialStyle && mayTake && mayTake(style, m_nInitialStyle) &&
           TakesStyleInPlace(style);
}

BOOL OGraphStylePicker::Restyle() {
    // Leaves before the undo message, so choosing the style the plot already has adds no undo
    // step.
    if (!CanRestyle() || GetStyle() == m_nInitialStyle)
        return FALSE;
    // The undo step must be recorded before the plot changes, or it would hold the new state.
    // SendMessage returns only once the message is handled, so the label outlives its use. Without
    // a page window the plot is restyled with no undo step and no redraw.
    if (m_hPageWindow) {
        const CString label = CString::Loaded(IDS_UNDO_PLOT_STYLE);
        ::SendMessage(m_hPageWindow, pagewin::message::kRecordUndo, 0,
                      reinterpret_cast<LPARAM>(label.GetString()));
    }
    OGraphObject graph(m_hGraph, m_hPage);
    OPlotObject plot(m_hPlot, m_hPage);
    if (!RestyleInPlace(graph, plot))
        return FALSE;
    // The axes fit the new drawing: bars stand on zero, a line needs no room for symbols.
    graph.SetLong(pagewin::kLayoutGraph, 0);
    graph.SetLong(pagewin::kRescaleGraph, 0);
    // Marks the whole client area, background included, for the next paint message; nothing is
    // drawn during this call.
    if (m_hPageWindow)
        ::InvalidateRect(m_hPageWindow, nullptr, TRUE);
    return TRUE;
}
