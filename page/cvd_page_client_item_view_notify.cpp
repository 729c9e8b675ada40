// The page view's answers to the page window's notices: a page update with its status line
// and Escape to cancel it, double-clicks opening the object's properties, new texts edited,
// undo steps before drags and drawing, the right button's menu, and the page's status.
#include "page/cvd_page_client_item_view.h"

#include "app/main_frame.h"
#include "page/page_view_tools.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/objprops/objprops_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"

#include <array>

namespace {

namespace message = pagewin::message;
using pagewin::Kind;
using pagewin::Notification;

constexpr UINT IDS_UPDATING_PAGE = 32008;
constexpr UINT IDS_PRESS_F1 = 32009;
constexpr UINT IDS_ONLY_EMBEDDED = 32015;
constexpr UINT IDS_UNDO_DRAG = 31088;
constexpr UINT IDS_UNDO_EMBEDDED = 31089;

// Both keys are read as whole numbers in the constructor, where a missing entry counts as 1 and
// leaves the undo label on.
constexpr char kUndoSection[] = "Undo";
constexpr char kToolUndoKey[] = "ToolUndo";
constexpr char kDragUndoKey[] = "DragUndo";

// What the page status reports, in the order it is looked at.
struct StatusMessage {
    DWORD bit;
    DWORD reason; // with kStatusMeshError: the reason's value; else 0
    UINT text;
};
// The first row that fits wins, so a cancelled redraw hides a mesh error reported in the same
// status. The mesh error has a row for each listed reason, and they share one bit.
constexpr StatusMessage kStatusMessages[] = {
    {pagewin::kStatusRedrawCancelled, 0, 32006},
    {pagewin::kStatusMeshError, pagewin::kMeshPattern, 32001},
    {pagewin::kStatusMeshError, pagewin::kMeshMissing, 32002},
    {pagewin::kStatusMeshError, pagewin::kMeshSizes, 32000},
    {pagewin::kStatusMeshError, pagewin::kMeshNotMonotonic, 32003},
    {pagewin::kStatusFewPoints, 0, 32004},
    {pagewin::kStatusIntervalOverflow, 0, 32005},
    {pagewin::kStatusRegressionError, 0, 32007},
};

// The undo labels of the drawing tools.
struct ToolStep {
    pagewin::Tool tool;
    BOOL arrow;
    UINT label;
};
// Boxes, ellipses and texts have the same label with and without an arrow. Both rows are needed
// because ToolUndoStringId matches the arrow state for each tool.
constexpr ToolStep kToolSteps[] = {
    {pagewin::Tool::Line, FALSE, 31079},    {pagewin::Tool::Line, TRUE, 31076},
    {pagewin::Tool::Box, FALSE, 31077},     {pagewin::Tool::Box, TRUE, 31077},
    {pagewin::Tool::Ellipse, FALSE, 31078}, {pagewin::Tool::Ellipse, TRUE, 31078},
    {pagewin::Tool::Text, FALSE, 31067},    {pagewin::Tool::Text, TRUE, 31067},
};

// Double-clicked axis parts: the axis element chosen and the property page shown.
struct AxisPartPage {
    int firstPart;
    int lastPart;
    int step; // parts first, first + step, ... up to last
    int element;
    UINT page;
};
// The first row stands for parts 0x401, 0x406, 0x40B and 0x410. Part 0x407 falls in the second row
// and gives element 2 with page 0x8104. A step must be above zero or the loop in GraphPageOfPart
// would not end, so single parts use 1.
constexpr AxisPartPage kAxisPartPages[] = {
    {0x401, 0x410, 5, 1, 0x8100}, {0x402, 0x411, 5, 2, 0x8104}, {0x403, 0x412, 5, 3, 0x8104},
    {0x404, 0x413, 5, 2, 0x8103}, {0x405, 0x414, 5, 3, 0x8103}, {0x415, 0x415, 1, 2, 0x800C},
    {0x416, 0x416, 1, 3, 0x800C},
};

// Double-clicked parts of a plot's data: the property page shown.
constexpr std::array<UINT, 9> kPlotDataPages{0x8005, 0x8006, 0x8002, 0x800E, 0x800A,
                                             0x8006, 0x8004, 0x8002, 0x800F};
// Part 0x901 is index 0 of kPlotDataPages, so 0x904 is index 3 and opens page 0x800E. The last
// part covered is 0x909.
constexpr int kFirstPlotDataPart = 0x901;

// Double-clicked regression lines: the first part opens the line's dialog, the band parts the
// bands' dialog, the reference lines their property page.
constexpr int kRegressionLinePart = 0xA01;
// The bands are parts 0xA02 to 0xA05, and the reference lines follow directly as 0xA06 to 0xA0A.
constexpr int kLastBandPart = 0xA05;
constexpr int kLastReferencePart = 0xA0A;
constexpr UINT kReferenceLinesPage = 0x8008;

// An embedded foreign object's state when it can be edited: embedded or linked.
constexpr LRESULT kEmbeddedEditable = 5;
constexpr LRESULT kLinkedEditable = 6;
constexpr int kGroupGraphic = 1;
constexpr int kGroupText = 2;

// Input that stops a page update while it is being drawn.
bool CancelsUpdate(const MSG& msg) {
    // The second press of a quick pair can arrive as a double-click message instead of a
    // button-down, so both forms count. Mouse moves and button releases do not cancel.
    switch (msg.message) {
    case WM_KEYDOWN:
        return msg.wParam == VK_ESCAPE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// The keyboard's and the mouse's messages.
constexpr UINT kFirstKeyMessage = 0x0100;
constexpr UINT kLastKeyMessage = 0x0109;
constexpr UINT kFirstMouseMessage = WM_MOUSEMOVE;
constexpr UINT kLastMouseMessage = WM_MOUSEHWHEEL;

// This range is wider than what CancelsUpdate accepts: mouse moves, wheel turns and ordinary keys
// are eaten during an update without stopping it.
bool IsInput(UINT message) {
    return (message >= kFirstKeyMessage && message <= kLastKeyMessage) ||
           (message >= kFirstMouseMessage && message <= kLastMouseMessage);
}

} // namespace

// Maps an object type and the part hit to a property page and, for axes, the axis element to
// choose first. An empty result means that the part has no page; MakeSelectionCurrent then returns
// 0 and no property page opens.
GraphPartPage GraphPageOfPart(int type, int part) {
    switch (static_cast<Kind>(type)) {
    case Kind::Graph:
        return {part == pagewin::kHitGraphLegend ? grafprop::kLegendPage : grafprop::kGraphPage, 0};
    case Kind::Axis:
        for (const AxisPartPage& each : kAxisPartPages)
            for (int at = each.firstPart; at <= each.lastPart; at += each.step)
                if (at == part)
                    return {each.page, each.element};
        return {};
    case Kind::PlotData:
        // The range check comes before the subtraction is used as an index, so a part below 0x901
        // cannot turn into a huge unsigned index.
        if (part >= kFirstPlotDataPart && part < kFirstPlotDataPart + static_cast<int>(kPlotDataPages.size()))
            return {kPlotDataPages[static_cast<std::size_t>(part - kFirstPlotDataPart)], 0};
        return {};
    case Kind::LineSet:
        // The regression line and its bands have a dialog of their own, not a page.
        return part > kLastBandPart && part <= kLastReferencePart ? GraphPartPage{kReferenceLinesPage, 0}
                                                                  : GraphPartPage{};
    default:
        return {};
    }
}

// Returns the text of the first row that fits the status, or 0 when there is nothing to report.
UINT PageStatusStringId(DWORD status) {
    for (const StatusMessage& each : kStatusMessages) {
        if (!(status & each.bit))
            continue;
        // The reason is compared as a whole masked value, not bit by bit. A mesh error with a
        // reason not in the table matches no mesh row, and the search goes on to the later bits.
        if (each.bit != pagewin::kStatusMeshError || (status & pagewin::kStatusMeshReason) == each.reason)
            return each.text;
    }
    return 0;
}

// Both arrow flags are compared with FALSE first, so a BOOL of any nonzero value counts as an
// arrow. A tool without a row gives 0, the same value that is passed when labels are turned off.
UINT ToolUndoStringId(int tool, BOOL bArrow) {
    for (const ToolStep& step : kToolSteps)
        if (static_cast<int>(step.tool) == tool && (step.arrow != FALSE) == (bArrow != FALSE))
            return step.label;
    return 0;
}

// The settings are read once, when the view is made, so a later change in the profile affects only
// views made afterwards. The members hold the opposite of the stored value: only a stored 0 sets
// them.
OCVDPageClientItemView::OCVDPageClientItemView() {
    if (CWinApp* app = AfxGetApp()) {
        m_bNoToolUndo = app->GetProfileInt(kUndoSection, kToolUndoKey, 1) == 0;
        m_bNoDragUndo = app->GetProfileInt(kUndoSection, kDragUndoKey, 1) == 0;
    }
}

// Eats input only while NoticeUpdateProgress is peeking at the queue; at other times messages take
// the base class's normal route.
BOOL OCVDPageClientItemView::PreTranslateMessage(MSG* pMsg) {
    if (m_bEatingInput && pMsg && IsInput(pMsg->message)) {
        // The flag is only ever set here, so a mouse move that follows Escape in the same peek
        // does not take the cancellation back.
        if (CancelsUpdate(*pMsg))
            m_bUpdateCancelled = TRUE;
        return TRUE;
    }
    return OPageClientItemView::PreTranslateMessage(pMsg);
}

// Reads the page's selection into a fresh record and returns FALSE when nothing is selected or the
// engine entry is missing. The handle may already be filled in on FALSE, so callers must go by the
// return value.
BOOL OCVDPageClientItemView::GetSelectedObject(SelectedObject& selected) {
    selected = SelectedObject{};
    if (SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelectedCount, 0) < 1)
        return FALSE;
    selected.handle =
        static_cast<pagewin::Handle>(SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelection, 0));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    if (!selected.handle || !get)
        return FALSE;
    selected.type = static_cast<int>(get(selected.handle, pagewin::kObjectType, 0));
    // The part hit stands in the third word of the hit record.
    std::array<std::int32_t, 4> hit{};
    get(selected.handle, pagewin::kHitPart, reinterpret_cast<LPARAM>(hit.data()));
    selected.part = hit[2];
    // The content is read for groups alone, because OnDoubleClick uses it to choose between the
    // size page and the text editor.
    if (selected.type == static_cast<int>(Kind::Group))
        selected.content = static_cast<int>(get(selected.handle, pagewin::kGroupContent, 0));
    return TRUE;
}

// Reads the status that the update left on the page and writes its text, followed by the F1 hint,
// to the frame's status line. A status with no listed bit leaves the line untouched.
void OCVDPageClientItemView::ShowPageStatus() {
    const auto status =
        static_cast<DWORD>(SendItemMessage(message::kGetPageAttribute, pagewin::kPageStatus, 0));
    const UINT text = PageStatusStringId(status);
    if (!text)
        return;
    const CString line = CString::Loaded(text) + " " + CString::Loaded(IDS_PRESS_F1);
    SetFrameStatusText(this, line);
}

// Offers a notice to the zoom tracking, then to the handler table, and last to the base class. The
// order matters: during a zoom area a button press must start the rectangle, not an undo step.
LRESULT OCVDPageClientItemView::OnPageNotify(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object,
                                             LPARAM lParam) {
    // A zoom area being drawn takes the mouse and the keys first.
    if (TrackZoomArea(nCode, lParam))
        return 1;
    using Handler = LRESULT (OCVDPageClientItemView::*)(pagewin::Handle, LPARAM);
    struct Row {
        Notification code;
        Handler handler;
    };
    // Every handler has the same signature, so one member pointer type serves the whole table.
    // Codes without a row go to the base class.
    static constexpr Row kRows[] = {
        {Notification::UpdateStart, &OCVDPageClientItemView::NoticeUpdateStart},
        {Notification::UpdateProgress, &OCVDPageClientItemView::NoticeUpdateProgress},
        {Notification::UpdateEnd, &OCVDPageClientItemView::NoticeUpdateEnd},
        {Notification::DoubleClick, &OCVDPageClientItemView::NoticeDoubleClick},
        {Notification::Created, &OCVDPageClientItemView::NoticeCreated},
        {Notification::DragStart, &OCVDPageClientItemView::NoticeDragStart},
        {Notification::DragEnd, &OCVDPageClientItemView::NoticeDragEnd},
        {Notification::DeleteRequest, &OCVDPageClientItemView::NoticeDeleteRequest},
        {Notification::ButtonDown, &OCVDPageClientItemView::NoticeButtonDown},
        {Notification::ButtonUp, &OCVDPageClientItemView::NoticeMouse},
        {Notification::ButtonReleased, &OCVDPageClientItemView::NoticeMouse},
        {Notification::MouseAction1, &OCVDPageClientItemView::NoticeMouse},
        {Notification::MouseAction2, &OCVDPageClientItemView::NoticeMouse},
        {Notification::MouseAction3, &OCVDPageClientItemView::NoticeMouse},
        {Notification::MouseAction4, &OCVDPageClientItemView::NoticeMouse},
        {Notification::MouseMove, &OCVDPageClientItemView::NoticeMouse},
        {Notification::KeyAction, &OCVDPageClientItemView::NoticeKeyOrTool},
        {Notification::ToolAction, &OCVDPageClientItemView::NoticeKeyOrTool},
    };
    for (const Row& row : kRows)
        if (static_cast<UINT>(row.code) == nCode)
            return (this->*row.handler)(object, lParam);
    return OPageClientItemView::OnPageNotify(hWnd, nMessage, nCode, object, lParam);
}

// Clears the old page status even for a hidden page, so that what NoticeUpdateEnd shows comes from
// this update and not from an earlier one.
LRESULT OCVDPageClientItemView::NoticeUpdateStart(pagewin::Handle, LPARAM) {
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageStatus, 0);
    // Leaving here does not set m_bUpdating, so the progress notices of such an update do not look
    // for input.
    if (!GetViewOption() || !m_hPageWindow || !::IsWindowVisible(m_hPageWindow))
        return 0;
    m_bUpdating = TRUE;
    // Focus and active window are saved only if neither is held yet, so a second start before the
    // end keeps the first pair. Nothing is saved while the left button is down; the high bit of
    // the key state tells that.
    if (!m_hSavedFocus && !m_hSavedActive && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        m_hSavedFocus = ::GetFocus();
        m_hSavedActive = ::GetActiveWindow();
    }
    SetFrameStatusText(this, CString::Loaded(IDS_UPDATING_PAGE));
    return 0;
}

// Returns 1 to ask for the update to stop and 0 to let it go on. The answer covers only the input
// met during this one peek, since the cancel flag is reset each time.
LRESULT OCVDPageClientItemView::NoticeUpdateProgress(pagewin::Handle, LPARAM) {
    if (!m_bUpdating)
        return 0;
    // The input waiting now reaches this view's PreTranslateMessage, which eats it; posted
    // messages stay queued for later.
    m_bEatingInput = TRUE;
    m_bUpdateCancelled = FALSE;
    MSG next;
    ::PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE);
    // This must be switched off before returning, or PreTranslateMessage would go on swallowing
    // keys and clicks after the peek.
    m_bEatingInput = FALSE;
    return m_bUpdateCancelled ? 1 : 0;
}

LRESULT OCVDPageClientItemView::NoticeUpdateEnd(pagewin::Handle, LPARAM) {
    m_bUpdating = FALSE;
    if (GetViewOption() && m_hPageWindow && ::IsWindowVisible(m_hPageWindow))
        ShowPageStatus();
    // The saved windows may have been destroyed during the update, hence the IsWindow checks. The
    // window is activated before the focus is set, because activation can itself move the focus.
    if (m_hSavedActive && ::IsWindow(m_hSavedActive))
        ::SetActiveWindow(m_hSavedActive);
    if (m_hSavedFocus && ::IsWindow(m_hSavedFocus))
        ::SetFocus(m_hSavedFocus);
    // Both are emptied so that the next update start saves a new pair.
    m_hSavedFocus = m_hSavedActive = nullptr;
    return 0;
}

LRESULT OCVDPageClientItemView::NoticeDoubleClick(pagewin::Handle object, LPARAM) {
    OnDoubleClick(object);
    return 0;
}

LRESULT OCVDPageClientItemView::NoticeCreated(pagewin::Handle object, LPARAM) {
    OnObjectCreated(object);
    return 0;
}

// With drag labels turned off the undo step is still begun, only with label 0. The drag flag is
// set in every mode and keeps NoticeDeleteRequest from opening the menu until the drag ends.
LRESULT OCVDPageClientItemView::NoticeDragStart(pagewin::Handle, LPARAM) {
    if (m_nMode == kModeNormal)
        BeginUndoStep(m_bNoDragUndo ? 0 : IDS_UNDO_DRAG);
    m_bDragInProgress = TRUE;
    return 0;
}

LRESULT OCVDPageClientItemView::NoticeDragEnd(pagewin::Handle, LPARAM) {
    m_bDragInProgress = FALSE;
    return 0;
}

// This notice also carries the release of the right button, told by its detail value. In normal
// mode and outside a drag it opens the menu for the object and goes no further; anything else is
// the base class's to answer.
LRESULT OCVDPageClientItemView::NoticeDeleteRequest(pagewin::Handle object, LPARAM detail) {
    if (detail == WM_RBUTTONUP && m_nMode == kModeNormal && !m_bDragInProgress) {
        ContextMenuAt(object);
        return 0;
    }
    return OPageClientItemView::OnPageNotify(m_hPageWindow, 0, static_cast<UINT>(Notification::DeleteRequest),
                                             object, detail);
}

// Begins the undo step before a drawing tool makes its object. The Select tool draws nothing and
// gets no step here; a drag gets its own in NoticeDragStart.
LRESULT OCVDPageClientItemView::NoticeButtonDown(pagewin::Handle, LPARAM) {
    if (m_nMode != kModeNormal)
        return 1;
    const auto tool = static_cast<int>(SendItemMessage(message::kGetTool, 0, 0));
    if (tool == static_cast<int>(pagewin::Tool::Select))
        return 0;
    // The line end is asked for whatever the tool, since the label table has rows for both states
    // of each tool.
    const BOOL arrow = SendItemMessage(message::kGetLineToolEnd, pagewin::kLineEnd, 0) ==
                       static_cast<LRESULT>(pagewin::LineEnd::Arrow);
    BeginUndoStep(m_bNoToolUndo ? 0 : ToolUndoStringId(tool, arrow));
    return 0;
}

LRESULT OCVDPageClientItemView::NoticeMouse(pagewin::Handle, LPARAM) {
    return m_nMode == kModeNormal ? 0 : 1;
}

// Stricter than NoticeMouse: besides normal mode, the Select tool must be active for the answer to
// be 0.
LRESULT OCVDPageClientItemView::NoticeKeyOrTool(pagewin::Handle, LPARAM) {
    return m_nMode == kModeNormal &&
                   SendItemMessage(message::kGetTool, 0, 0) == static_cast<LRESULT>(pagewin::Tool::Select)
               ? 0
               : 1;
}

// Makes the new object the selection for as long as RunTextEditor runs, then puts the earlier
// selection back. No undo step is begun here, because NoticeButtonDown already began one for the
// drawing.
void OCVDPageClientItemView::OnObjectCreated(pagewin::Handle object) {
    if (!object)
        return;
    const LRESULT kind = SendItemMessage(message::kObjectKind, object, 0);
    const LRESULT remembered = SendItemMessage(message::kGetPageAttribute, pagewin::kPageSelection, 0);
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(object));
    const auto current = static_cast<pagewin::Tool>(SendItemMessage(message::kGetTool, 0, 0));
    // A new text is typed at once; the step that made it stays the one Undo takes back.
    if (kind == static_cast<LRESULT>(Kind::Text) &&
        (current == pagewin::Tool::Select || current == pagewin::Tool::Text))
        RunTextEditor();
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, remembered);
}

// Selects the object, reads it back with GetSelectedObject for its type and part, makes its graph
// current, and then opens what suits the type.
void OCVDPageClientItemView::OnDoubleClick(pagewin::Handle object) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    if (!object || !get)
        return;
    // The object double-clicked is the one its properties are shown for.
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection, static_cast<LPARAM>(object));
    SelectedObject selected;
    if (!GetSelectedObject(selected))
        return;
    // Called for every type, even those that ignore the page returned, because it also sets the
    // page's current graph and that graph's current plot.
    const UINT page = MakeSelectionCurrent(selected);
    OPageViewTools tools(*this);
    switch (static_cast<Kind>(selected.type)) {
    case Kind::Graph:
    case Kind::Axis:
    case Kind::PlotData:
        if (page)
            tools.ShowGraphPropertyPage(page);
        return;
    case Kind::Text:
        EditSelectedText();
        return;
    case Kind::Line:
        tools.PageWindowCommand(objprops::kLinePage);
        return;
    case Kind::Fill:
        tools.PageWindowCommand(objprops::kFillPage);
        return;
    case Kind::LineSet:
        // Part 0xA01 passes 1 to the dialog and parts 0xA02 to 0xA05 pass 2. The undo step is
        // begun only once the dialog's entry is found, so a missing engine leaves no step behind.
        if (selected.part >= kRegressionLinePart && selected.part <= kLastBandPart) {
            if (auto* lines = grafprop::Entry<grafprop::Ordinal::ShowRegressionLines>()) {
                BeginUndoStep(IDS_UNDO_LINEAR_REGRESSION);
                lines(m_hWnd, m_hPageWindow, selected.part == kRegressionLinePart ? 1 : 2);
            }
        } else if (selected.part > kLastBandPart && selected.part <= kLastReferencePart) {
            tools.ShowGraphPropertyPage(kReferenceLinesPage);
        }
        return;
    case Kind::Embedded: {
        const LRESULT state = SendItemMessage(message::kGetSelectionAttribute, pagewin::kEmbeddedState, 0);
        if (state == kEmbeddedEditable || state == kLinkedEditable)
            BeginUndoStep(IDS_UNDO_EMBEDDED);
        else
            AfxMessageBox(IDS_ONLY_EMBEDDED);
        return;
    }
    case Kind::Group:
        if (selected.content == kGroupGraphic)
            tools.PageWindowCommand(objprops::kSizePage);
        else if (selected.content == kGroupText)
            EditSelectedText();
        return;
    default:
        return;
    }
}

// Climbs from the selection to its graph, makes that graph and the clicked plot current, and
// returns the property page for the part hit. It returns 0 when the part has no page or an engine
// entry is missing.
UINT OCVDPageClientItemView::MakeSelectionCurrent(const SelectedObject& selected) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!get || !set || !kindOf)
        return 0;
    pagewin::Handle plot = 0;
    // The climb starts at the selected object itself, so a selected plot or graph counts too. It
    // ends at the first graph met or at an object without a parent.
    for (pagewin::Handle up = selected.handle; up;
         up = static_cast<pagewin::Handle>(get(up, pagewin::kParent, 0))) {
        const int kind = kindOf(up);
        // Only the plot nearest to the selection is kept; one further up does not replace it.
        if (kind == static_cast<int>(Kind::Plot) && !plot)
            plot = up;
        if (kind != static_cast<int>(Kind::Graph))
            continue;
        SendItemMessage(message::kSetPageAttribute, pagewin::kPageCurrentGraph, static_cast<LPARAM>(up));
        // The plot clicked becomes the graph's current plot, by its place among the graph's plots.
        for (LPARAM index = 0; plot; ++index) {
            // The engine wants the plot's index, not its handle, so the graph's plots are tried
            // from 0 until one matches or an empty handle ends the list. For a plot in third place
            // the index set is 2.
            const auto each = static_cast<pagewin::Handle>(get(up, pagewin::kGraphPlot, index));
            if (!each)
                break;
            if (each == plot) {
                set(up, pagewin::kGraphCurrentPlot, index);
                break;
            }
        }
        break;
    }
    const GraphPartPage page = GraphPageOfPart(selected.type, selected.part);
    if (!page.page)
        return 0;
    // The axis element has to be set before the caller opens the page: parts 0x402 and 0x403 share
    // page 0x8104 and differ only in their element, 2 or 3.
    if (page.element && selected.type == static_cast<int>(Kind::Axis))
        set(selected.handle, pagewin::kAxisPart, page.element);
    // A part whose page the property engine does not have opens the graph's sheet.
    auto* available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    // Without the engine's check function the page is returned unchecked.
    if (available && !available(GetSafeHwnd(), m_hPageWindow, page.page, 0))
        return grafprop::kGraphPage;
    return page.page;
}
