// The page view's right-button menu: which menu the selection gets, its entries, and the
// commands only that menu offers (properties of the selection, clearing an axis, hiding).
#include "page/cvd_page_client_item_view.h"

#include "notebook/graph_commands.h"
#include "page/page_view_tools.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/objprops/objprops_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/textdlg/textdlg_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/string.h"
#include "platform/ui/popup_menu.h"

#include <algorithm>
#include <array>

namespace {

namespace message = pagewin::message;
using pagewin::Kind;

constexpr UINT IDS_UNDO_TEXT_EDITING = 31067;
constexpr char kNoAxisOwner[] = "Unable to get valid ownership of axis.";

// Labels of the menu's entries.
constexpr UINT IDS_CUT = 61449;
constexpr UINT IDS_COPY = 61450;
constexpr UINT IDS_PROPERTIES = 61452;
constexpr UINT IDS_CLEAR = 61453;
constexpr UINT IDS_FRONT = 61454;
constexpr UINT IDS_BACK = 61455;
constexpr UINT IDS_HIDE = 61456;
constexpr UINT IDS_ADD_PLOT = 61458;
constexpr UINT IDS_ADD_AXIS = 61459;
constexpr UINT IDS_EDIT = 61460;
constexpr UINT IDS_OBJECT_PROPERTIES = 61461;
constexpr UINT IDS_GRAPH_PROPERTIES = 61462;
constexpr UINT IDS_FIT_CURVE = 61463;
constexpr UINT IDS_AXIS_PROPERTIES = 61465;
constexpr UINT IDS_TEXT_PROPERTIES = 61476;
constexpr UINT IDS_LINE_PROPERTIES = 61477;
constexpr UINT IDS_GRAPH_WIZARD = 61478;

// The rows of every menu, by kind; a separator has no label.
struct MenuRow {
    int kind;
    UINT label;
    UINT command;
};
constexpr MenuRow kSeparator1{1, 0, 0};
constexpr MenuRow kMenuRows[] = {
    {1, IDS_OBJECT_PROPERTIES, ID_CONTEXT_OBJECT_PROPERTIES},
    {1, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    kSeparator1,
    {1, IDS_ADD_PLOT, ID_CONTEXT_ADD_PLOT},
    kSeparator1,
    {1, IDS_CUT, ID_CONTEXT_CUT},
    {1, IDS_COPY, ID_CONTEXT_COPY},
    {1, IDS_CLEAR, ID_CONTEXT_CLEAR},
    kSeparator1,
    {1, IDS_FRONT, ID_CONTEXT_FRONT},
    {1, IDS_BACK, ID_CONTEXT_BACK},
    {1, IDS_HIDE, ID_CONTEXT_HIDE},

    {2, IDS_OBJECT_PROPERTIES, ID_CONTEXT_OBJECT_PROPERTIES},
    {2, 0, 0},
    {2, IDS_CUT, ID_CONTEXT_CUT},
    {2, IDS_COPY, ID_CONTEXT_COPY},
    {2, IDS_CLEAR, ID_CONTEXT_CLEAR},
    {2, 0, 0},
    {2, IDS_FRONT, ID_CONTEXT_FRONT},
    {2, IDS_BACK, ID_CONTEXT_BACK},

    {3, IDS_EDIT, ID_CONTEXT_EDIT},
    {3, IDS_TEXT_PROPERTIES, ID_CONTEXT_TEXT_PROPERTIES},
    {3, 0, 0},
    {3, IDS_CUT, ID_CONTEXT_CUT},
    {3, IDS_COPY, ID_CONTEXT_COPY},
    {3, IDS_CLEAR, ID_CONTEXT_CLEAR},
    {3, 0, 0},
    {3, IDS_FRONT, ID_CONTEXT_FRONT},
    {3, IDS_BACK, ID_CONTEXT_BACK},

    {4, IDS_OBJECT_PROPERTIES, ID_CONTEXT_OBJECT_PROPERTIES},
    {4, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {4, 0, 0},
    {4, IDS_HIDE, ID_CONTEXT_HIDE},
    {4, IDS_FRONT, ID_CONTEXT_FRONT},
    {4, IDS_BACK, ID_CONTEXT_BACK},

    {5, IDS_LINE_PROPERTIES, ID_CONTEXT_PROPERTIES},
    {5, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {5, 0, 0},
    {5, IDS_HIDE, ID_CONTEXT_HIDE},

    {6, IDS_LINE_PROPERTIES, ID_CONTEXT_PROPERTIES},
    {6, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {6, 0, 0},
    {6, IDS_HIDE, ID_CONTEXT_HIDE},
    {6, IDS_CLEAR, ID_CONTEXT_CLEAR},

    {7, IDS_TEXT_PROPERTIES, ID_CONTEXT_AXIS_TEXT},
    {7, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {7, 0, 0},
    {7, IDS_HIDE, ID_CONTEXT_HIDE},

    {8, IDS_PROPERTIES, ID_CONTEXT_PROPERTIES},
    {8, 0, 0},
    {8, IDS_ADD_PLOT, ID_CONTEXT_ADD_PLOT},
    {8, IDS_ADD_AXIS, ID_CONTEXT_ADD_AXIS},
    {8, 0, 0},
    {8, IDS_CLEAR, ID_CONTEXT_CLEAR},
    {8, IDS_HIDE, ID_CONTEXT_HIDE},

    {9, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {9, 0, 0},
    {9, IDS_FIT_CURVE, ID_CONTEXT_FIT_CURVE},
    {9, IDS_HIDE, ID_CONTEXT_HIDE},

    {10, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {10, 0, 0},
    {10, IDS_HIDE, ID_CONTEXT_HIDE},

    {11, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {11, 0, 0},
    {11, IDS_ADD_PLOT, ID_CONTEXT_ADD_PLOT},
    {11, IDS_ADD_AXIS, ID_CONTEXT_ADD_AXIS},
    {11, 0, 0},
    {11, 0, 0},
    {11, IDS_CLEAR, ID_CONTEXT_CLEAR},
    {11, IDS_HIDE, ID_CONTEXT_HIDE},

    {12, IDS_OBJECT_PROPERTIES, ID_CONTEXT_OBJECT_PROPERTIES},
    {12, IDS_GRAPH_PROPERTIES, ID_CONTEXT_GRAPH_PROPERTIES},
    {12, 0, 0},
    {12, IDS_GRAPH_WIZARD, ID_CONTEXT_GRAPH_WIZARD},
    {12, IDS_ADD_AXIS, ID_CONTEXT_ADD_AXIS},
    {12, 0, 0},
    {12, IDS_FIT_CURVE, ID_CONTEXT_FIT_CURVE},
    {12, 0, 0},
    {12, IDS_CLEAR, ID_CONTEXT_CLEAR},
    {12, IDS_HIDE, ID_CONTEXT_HIDE},
    {12, 0, 0},
    {12, IDS_FRONT, ID_CONTEXT_FRONT},
    {12, IDS_BACK, ID_CONTEXT_BACK},

    {13, IDS_AXIS_PROPERTIES, ID_CONTEXT_AXIS_PROPERTIES},
    {13, IDS_LINE_PROPERTIES, ID_CONTEXT_PROPERTIES},
    {13, 0, 0},
    {13, IDS_HIDE, ID_CONTEXT_HIDE},
};

// The menu kinds of a single selected object by its type; axes, plot data and groups go
// by their part or content (below).
struct TypeKind {
    Kind type;
    int kind;
};
constexpr TypeKind kTypeKinds[] = {{Kind::Graph, 1}, {Kind::Text, 3},     {Kind::Line, 2},
                                   {Kind::Fill, 2},  {Kind::Embedded, 2}, {Kind::LineSet, 9}};

// Parts of an axis, each group of four standing for the four axes of a graph's sides.
constexpr std::array<int, 4> kAxisLineParts{0x401, 0x406, 0x40B, 0x410};
constexpr std::array<int, 8> kAxisTickParts{0x402, 0x403, 0x407, 0x408, 0x40C, 0x40D, 0x411, 0x412};
constexpr std::array<int, 8> kAxisLabelParts{0x404, 0x405, 0x409, 0x40A, 0x40E, 0x40F, 0x413, 0x414};
constexpr int kFirstPlotDataPart = 0x901;
constexpr int kLastPlotDataPart = 0x909;
constexpr int kGroupGraphic = 1;
constexpr int kGroupText = 2;

bool Among(int part, const auto& parts) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// The entries that do what another command of the page does.
struct Alias {
    UINT entry;
    UINT command;
};
constexpr UINT ID_FORMAT_FRONT_COMMAND = 32798;
constexpr UINT ID_FORMAT_BACK_COMMAND = 32799;
constexpr Alias kAliases[] = {
    {ID_CONTEXT_CUT, ID_EDIT_CUT},
    {ID_CONTEXT_COPY, ID_EDIT_COPY},
    {ID_CONTEXT_PASTE, ID_EDIT_PASTE},
    {ID_CONTEXT_FRONT, ID_FORMAT_FRONT_COMMAND},
    {ID_CONTEXT_BACK, ID_FORMAT_BACK_COMMAND},
    {ID_CONTEXT_ADD_PLOT, ID_GRAPH_ADD_PLOT},
    {ID_CONTEXT_ADD_AXIS, ID_GRAPH_ADD_AXIS},
    {ID_CONTEXT_TEXT_PROPERTIES, ID_FORMAT_TEXT},
    {ID_CONTEXT_GRAPH_WIZARD, ID_GRAPH_WIZARD},
    {ID_CONTEXT_FIT_CURVE, ID_STATISTICS_REGRESSION_WIZARD},
};

UINT AliasOf(UINT entry) {
    for (const Alias& alias : kAliases)
        if (alias.entry == entry)
            return alias.command;
    return 0;
}

// Bits of an axis's display masks a Hide of one of its parts clears: each run of five parts
// (line, major ticks, minor ticks, major labels, second row of labels) clears the bit of its
// mask that shows the part hit. The sides' minor ticks are shown with their major ones, and
// the second row of labels with the labels.
struct AxisHideRun {
    int firstPart;
    UINT mask;
    std::array<DWORD, pagewin::kHitAxisGroupSize> bits;
};
constexpr std::array<DWORD, pagewin::kHitAxisGroupSize> kSideHideBits{
    pagewin::kAxisShowsLine, pagewin::kAxisShowsTicks, pagewin::kAxisShowsTicks, pagewin::kAxisShowsLabels,
    pagewin::kAxisShowsLabels};
constexpr AxisHideRun kAxisHideRuns[] = {
    {0x401, pagewin::kAxisShow, kSideHideBits},
    {0x406, pagewin::kAxisShowMore, kSideHideBits},
    {0x40B,
     pagewin::kAxisShowTicks,
     {pagewin::kOppositeLine, pagewin::kTicksOppositeMajor, pagewin::kTicksOppositeMinor,
      pagewin::kOppositeLabels, pagewin::kOppositeLabels}},
    {0x410, pagewin::kAxisShowGrid, {4, pagewin::kGridMajor, pagewin::kGridMinor, 64, 128}}};

// What a Hide of a part of a plot's line sets clears: the regression line is drawn while its
// plot's style asks for it; bands and reference lines are flags of the line set hit, and a
// reference line's bit in its plot's word of shown reference lines goes with it.
struct LineSetHide {
    int firstPart;
    int lastPart;
    bool onPlot; // the plot's style word, else the line set's flags
    DWORD bit;
    DWORD referenceBit; // the first reference line's bit of kPlotReferenceLines; 0: none
};
constexpr LineSetHide kLineSetHides[] = {{0xA01, 0xA01, true, pagewin::kStyleRegression, 0},
                                         {0xA02, 0xA03, false, pagewin::kLineSetConfidence, 0},
                                         {0xA04, 0xA05, false, pagewin::kLineSetPrediction, 0},
                                         {0xA06, 0xA0A, false, pagewin::kLineSetShown, 0x100}};
// Plot kinds whose data are the whole graph: hiding the data hides the graph.
constexpr std::array<LPARAM, 2> kWholeGraphPlots{static_cast<LPARAM>(pagewin::PlotKind::Pie),
                                                 static_cast<LPARAM>(pagewin::PlotKind::Contour)};

LPARAM Get(pagewin::Handle object, UINT code, LPARAM index = 0) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    return get && object ? get(object, code, index) : 0;
}

DWORD Set(pagewin::Handle object, UINT code, LPARAM value) {
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    return set && object ? set(object, code, value) : pagewin::kErrorNoObject;
}

pagewin::Handle ParentOf(pagewin::Handle object) {
    return static_cast<pagewin::Handle>(Get(object, pagewin::kParent));
}

// Another axis of the axis's dimension in its graph; 0 when it is the only one.
pagewin::Handle OtherAxisOf(pagewin::Handle axis) {
    const pagewin::Handle graph = ParentOf(axis);
    const LPARAM dimension = Get(axis, pagewin::kAxisDimension);
    for (LPARAM i = 0; const auto each = static_cast<pagewin::Handle>(Get(graph, pagewin::kGraphAxis, i));
         ++i)
        if (each != axis && Get(each, pagewin::kAxisDimension) == dimension)
            return each;
    return 0;
}

} // namespace

int ContextMenuKind(int type, int part, int content, BOOL bAxisClearable) {
    for (const TypeKind& each : kTypeKinds)
        if (static_cast<int>(each.type) == type)
            return each.kind;
    switch (static_cast<Kind>(type)) {
    case Kind::Axis:
        if (Among(part, kAxisLineParts))
            return bAxisClearable ? 6 : 5;
        if (Among(part, kAxisTickParts))
            return 13;
        return Among(part, kAxisLabelParts) || part == pagewin::kHitAxisTitle ? 7 : 0;
    case Kind::PlotData:
        return part >= kFirstPlotDataPart && part <= kLastPlotDataPart ? 12 : 0;
    case Kind::Group:
        return content == kGroupGraphic ? 2 : content == kGroupText ? 4 : 0;
    default:
        return 0;
    }
}

std::vector<ContextMenuEntry> ContextMenuEntries(int kind) {
    std::vector<ContextMenuEntry> entries;
    for (const MenuRow& row : kMenuRows) {
        if (row.kind != kind)
            continue;
        if (row.command == 0 && !entries.empty() && entries.back().command == 0)
            continue;
        entries.push_back({row.label, row.command});
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------
// Showing the menu.

void OCVDPageClientItemView::ContextMenuAt(pagewin::Handle object) {
    if (object) {
        BOOL selected = FALSE;
        const auto count = SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelectedCount, 0);
        if (count == 1)
            selected = SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelection, 0) ==
                       static_cast<LPARAM>(object);
        else if (count > 1)
            selected = Get(object, pagewin::kObjectState) != 0;
        if (!selected)
            SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(object));
    }
    RECT bounds{};
    if (!SendItemMessage(message::kSelectionBounds, 0, reinterpret_cast<LPARAM>(&bounds)))
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    POINT corner{bounds.left, bounds.top};
    ::ClientToScreen(m_hPageWindow, &corner);
    POINT inside = cursor;
    ::ScreenToClient(m_hPageWindow, &inside);
    const bool onSelection = inside.x >= bounds.left && inside.x < bounds.right && inside.y >= bounds.top &&
                             inside.y < bounds.bottom;
    ShowContextMenu(onSelection ? QPoint(cursor.x, cursor.y) : QPoint(corner.x, corner.y));
}

void OCVDPageClientItemView::ShowContextMenu(QPoint screenPoint) {
    SelectedObject selected;
    if (!GetSelectedObject(selected))
        return;
    int kind = 1;
    if (SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelectedCount, 0) == 1) {
        const BOOL clearable =
            selected.type == static_cast<int>(Kind::Axis) && OtherAxisOf(selected.handle) != 0;
        kind = ContextMenuKind(selected.type, selected.part, selected.content, clearable);
    }
    const std::vector<ContextMenuEntry> entries = ContextMenuEntries(kind);
    if (entries.empty())
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const ContextMenuEntry& entry : entries) {
        if (entry.command == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING, entry.command, CString::Loaded(entry.label));
    }
    // The frame updates the entries as the menu opens and routes the choice to this view.
    CWnd* owner = GetParentFrame();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x(), screenPoint.y(),
                        owner ? owner : static_cast<CWnd*>(this));
}

// ---------------------------------------------------------------------------------------------
// The menu's entries.

void OCVDPageClientItemView::OnContextAlias(UINT nID) {
    const UINT command = AliasOf(nID);
    if (!command || OnCmdMsg(command, CN_COMMAND, nullptr, nullptr))
        return;
    OPageViewTools tools(*this);
    tools.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

void OCVDPageClientItemView::OnUpdateContextAlias(CCmdUI* pCmdUI) {
    const UINT entry = pCmdUI->m_nID;
    const UINT command = AliasOf(entry);
    OPageViewTools tools(*this);
    pCmdUI->m_nID = command;
    pCmdUI->m_bEnableChanged = FALSE;
    if (command && !OnCmdMsg(command, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
        tools.OnCmdMsg(command, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr);
    if (!pCmdUI->m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        pCmdUI->Enable(command && (OnCmdMsg(command, CN_COMMAND, pCmdUI, &info) ||
                                   tools.OnCmdMsg(command, CN_COMMAND, pCmdUI, &info)));
    }
    pCmdUI->m_nID = entry;
}

void OCVDPageClientItemView::OnObjectProperties() {
    OPageViewTools(*this).PageWindowCommand(objprops::kDefaultPage);
}

void OCVDPageClientItemView::OnAxisTextProperties() {
    auto* edit = textdlg::Entry<textdlg::Ordinal::EditAxisTextProperties>();
    if (!edit || !m_hPageWindow)
        return;
    BeginUndoStep(IDS_UNDO_TEXT_EDITING);
    edit(m_hPageWindow);
}

void OCVDPageClientItemView::OnContextGraphProperties() {
    // The sheet opens on the part clicked, in its graph; a part no page shows opens the graph's.
    SelectedObject selected;
    if (!GetSelectedObject(selected))
        return;
    const UINT page = MakeSelectionCurrent(selected);
    if (!page && selected.type == static_cast<int>(Kind::LineSet)) {
        // A regression line or its bands: their dialog, as a double-click opens it.
        OnDoubleClick(selected.handle);
        return;
    }
    OPageViewTools(*this).ShowGraphPropertyPage(page ? page : grafprop::kGraphPage);
}

void OCVDPageClientItemView::OnAxisGraphProperties() {
    constexpr UINT kAxisTicksPage = 0x8104;
    OPageViewTools(*this).ShowGraphPropertyPage(kAxisTicksPage);
}

BOOL OCVDPageClientItemView::ClearSelectedAxis(const SelectedObject& selected) {
    const pagewin::Handle axis = selected.handle;
    const pagewin::Handle other = OtherAxisOf(axis);
    if (!other)
        return FALSE;
    const pagewin::Handle graph = ParentOf(axis);
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!kindOf || kindOf(graph) != static_cast<int>(Kind::Graph) || !m_hPageWindow) {
        AfxMessageBox(kNoAxisOwner);
        return TRUE;
    }
    // The plots drawn against the axis go to the other axis of its dimension.
    const LPARAM dimension = Get(axis, pagewin::kAxisDimension);
    for (LPARAM i = 0; const auto plot = static_cast<pagewin::Handle>(Get(graph, pagewin::kGraphPlot, i));
         ++i) {
        Set(plot, pagewin::kPlotAxisDimension, dimension);
        if (Get(plot, pagewin::kPlotAxis) == static_cast<LPARAM>(axis))
            Set(plot, pagewin::kPlotAxis, static_cast<LPARAM>(other));
    }
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, 0);
    Set(graph, pagewin::kGraphRemoveAxis, static_cast<LPARAM>(axis));
    return TRUE;
}

void OCVDPageClientItemView::OnContextClear() {
    SelectedObject selected;
    if (GetSelectedObject(selected) && selected.type == static_cast<int>(Kind::Axis) &&
        ClearSelectedAxis(selected))
        return;
    OnEditClear();
}

void OCVDPageClientItemView::OnContextHide() {
    SelectedObject selected;
    if (!GetSelectedObject(selected))
        return;
    BeginUndoStep(IDS_UNDO_HIDE);
    const pagewin::Handle object = selected.handle;
    switch (static_cast<Kind>(selected.type)) {
    case Kind::Graph:
        // The legend hides alone; the graph's other parts hide the graph.
        Set(object, selected.part == pagewin::kHitGraphLegend ? pagewin::kGraphLegend : pagewin::kGraphShown,
            0);
        break;
    case Kind::Axis:
        // The title is shown by the word of the side the axis stands on.
        if (selected.part == pagewin::kHitAxisTitle)
            Set(object,
                (static_cast<DWORD>(Get(object, pagewin::kAxisShowMore)) & pagewin::kAxisPlacingBits)
                    ? pagewin::kAxisShowMore
                    : pagewin::kAxisShow,
                static_cast<LPARAM>(pagewin::kAxisShowsTitle | pagewin::kFlagClear));
        for (const AxisHideRun& run : kAxisHideRuns)
            if (selected.part >= run.firstPart &&
                selected.part < run.firstPart + static_cast<int>(run.bits.size()))
                Set(object, run.mask,
                    static_cast<LPARAM>(run.bits[static_cast<std::size_t>(selected.part - run.firstPart)] |
                                        pagewin::kFlagClear));
        break;
    case Kind::PlotData: {
        const pagewin::Handle plot = ParentOf(object);
        if (Among(Get(plot, pagewin::kPlotKind), kWholeGraphPlots))
            Set(ParentOf(plot), pagewin::kGraphShown, 0);
        else
            Set(plot, pagewin::kPlotVisible, 0);
        break;
    }
    case Kind::Plot: // the regression line of a plot that keeps no line set of its own
    case Kind::LineSet:
        for (const LineSetHide& each : kLineSetHides) {
            if (selected.part < each.firstPart || selected.part > each.lastPart)
                continue;
            const pagewin::Handle plot =
                static_cast<Kind>(selected.type) == Kind::Plot ? object : ParentOf(object);
            if (each.onPlot)
                Set(plot, pagewin::kPlotStyle, static_cast<LPARAM>(each.bit | pagewin::kFlagClear));
            else
                Set(object, pagewin::kLineSetFlags, static_cast<LPARAM>(each.bit | pagewin::kFlagClear));
            if (each.referenceBit)
                Set(plot, pagewin::kPlotReferenceLines,
                    Get(plot, pagewin::kPlotReferenceLines) &
                        ~static_cast<LPARAM>(each.referenceBit << (selected.part - each.firstPart)));
        }
        break;
    case Kind::Group:
        if (selected.content == kGroupText)
            Set(ParentOf(object), pagewin::kGraphHideGroup, 0);
        break;
    default:
        break;
    }
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, 0);
}
