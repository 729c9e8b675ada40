/*
 * Turns tool bar and menu commands into messages to the page window of one view, or into calls of
 * the property page and object property engines. Send is the one way to the page window, and it
 * answers 0 when there is none. Commands that change the page begin an undo step on the view just
 * before the change. The update handlers ask the page window and the engines for the present state
 * each time, as nothing about tool or selection is stored here.
 */
#include "page/page_view_tools.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/objprops/objprops_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "page/page_client_item_view.h"
#include "page/page_object.h"

namespace {

namespace message = pagewin::message;
using pagewin::Kind;
using pagewin::LineEnd;
using pagewin::Tool;

// The tool each tool command chooses.
struct ToolCommand {
    UINT id;
    Tool tool;
};
constexpr ToolCommand kToolCommands[] = {{ID_TOOL_SELECT, Tool::Select},
                                         {ID_TOOL_TEXT, Tool::Text},
                                         {ID_TOOL_BOX, Tool::Box},
                                         {ID_TOOL_ELLIPSE, Tool::Ellipse}};

// The line tool draws plain lines under one command and arrows under the other.
struct LineCommand {
    UINT id;
    LineEnd end;
};
constexpr LineCommand kLineCommands[] = {{ID_TOOL_LINE, LineEnd::Plain}, {ID_TOOL_ARROW, LineEnd::Arrow}};

// The property page of the current graph each tool bar button opens.
struct PropertyCommand {
    UINT id;
    UINT page;
};
constexpr UINT kBarWidthPage = 0x8003;
constexpr PropertyCommand kPropertyCommands[] = {{ID_GRAPH_SYMBOL, grafprop::kSymbolPage},
                                                 {ID_GRAPH_BAR_WIDTH, kBarWidthPage},
                                                 {ID_GRAPH_AXIS_SCALE, grafprop::kAxisScalePage}};

// The page for a command id, 0 for an id that has no row in the table.
UINT PropertyPageOf(UINT id) {
    for (const PropertyCommand& command : kPropertyCommands)
        if (command.id == id)
            return command.page;
    return 0;
}

// A walk over the selection that stops at the first object lying directly on the page.
BOOL OnThePage(pagewin::Handle object, LPARAM, LPARAM context) {
    // The context is the address of OnUpdateFrontBack's local variable. It is overwritten for each
    // object visited, and since TRUE ends the walk, it finally tells whether one of them had the
    // page as its parent.
    auto* found = reinterpret_cast<BOOL*>(context);
    OPageObject selected(static_cast<int>(Kind::None), nullptr, object);
    OPageObject parent(static_cast<int>(Kind::None), nullptr,
                       static_cast<pagewin::Handle>(selected.GetAttr(pagewin::kParent, 0)));
    *found = parent.GetKind() == static_cast<int>(Kind::Page);
    return *found;
}

} // namespace

// The two range entries route by number: every id from ID_TOOL_SELECT to ID_TOOL_ARROW reaches
// OnUpdateTool, and every id from ID_GRAPH_SYMBOL to ID_GRAPH_AXIS_SCALE reaches the graph page
// handlers. An id placed inside either range needs a row in the matching table above.
BEGIN_MESSAGE_MAP(OPageViewTools, CCmdTarget)
    ON_COMMAND(ID_TOOL_SELECT, OnToolSelect)
    ON_COMMAND(ID_TOOL_TEXT, OnToolText)
    ON_COMMAND(ID_TOOL_BOX, OnToolBox)
    ON_COMMAND(ID_TOOL_ELLIPSE, OnToolEllipse)
    ON_COMMAND(ID_TOOL_LINE, OnToolLine)
    ON_COMMAND(ID_TOOL_ARROW, OnToolArrow)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SELECT, ID_TOOL_ARROW, OnUpdateTool)
    ON_COMMAND(ID_FORMAT_LINE, OnFormatLine)
    ON_COMMAND(ID_FORMAT_FILL, OnFormatFill)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_LINE, OnUpdateFormatLine)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_FILL, OnUpdateFormatFill)
    ON_COMMAND(ID_FORMAT_FRONT, OnBringToFront)
    ON_COMMAND(ID_FORMAT_BACK, OnSendToBack)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_FRONT, OnUpdateFrontBack)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_BACK, OnUpdateFrontBack)
    ON_COMMAND(ID_FORMAT_GROUP, OnGroup)
    ON_COMMAND(ID_FORMAT_UNGROUP, OnUngroup)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_GROUP, OnUpdateGroup)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_UNGROUP, OnUpdateGroup)
    ON_COMMAND(ID_FORMAT_ALIGN, OnAlign)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_ALIGN, OnUpdateAlign)
    ON_COMMAND_RANGE(ID_GRAPH_SYMBOL, ID_GRAPH_AXIS_SCALE, OnGraphPropertyPage)
    ON_UPDATE_COMMAND_UI_RANGE(ID_GRAPH_SYMBOL, ID_GRAPH_AXIS_SCALE, OnUpdateGraphPropertyPage)
END_MESSAGE_MAP()

LRESULT OPageViewTools::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    // Callers rely on the 0: without a page window Selection reports nothing selected, so Arrange
    // returns at once and the grouping commands are disabled.
    HWND page = m_view.GetPageWindow();
    return page ? ::SendMessage(page, msg, wParam, lParam) : 0;
}

LPARAM OPageViewTools::Selection() const {
    return Send(message::kGetPageAttribute, pagewin::kPageSelection, 0);
}

// ---------------------------------------------------------------------------------------------
// Drawing tools.

void OPageViewTools::OnToolSelect() {
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Select));
}

void OPageViewTools::OnToolText() {
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Text));
}

void OPageViewTools::OnToolBox() {
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Box));
}

void OPageViewTools::OnToolEllipse() {
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Ellipse));
}

// Both ends are made plain before the tool is chosen, otherwise an arrow set by OnToolArrow would
// stay on the next lines.
void OPageViewTools::OnToolLine() {
    Send(message::kSetLineToolEnd, pagewin::kLineStart, static_cast<LPARAM>(LineEnd::Plain));
    Send(message::kSetLineToolEnd, pagewin::kLineEnd, static_cast<LPARAM>(LineEnd::Plain));
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Line));
}

void OPageViewTools::OnToolArrow() {
    // A line that starts plain gets its arrow at the end.
    if (Send(message::kGetLineToolEnd, pagewin::kLineStart) == static_cast<LRESULT>(LineEnd::Plain))
        Send(message::kSetLineToolEnd, pagewin::kLineEnd, static_cast<LPARAM>(LineEnd::Arrow));
    Send(message::kSetTool, static_cast<WPARAM>(Tool::Line));
}

void OPageViewTools::OnUpdateTool(CCmdUI* pCmdUI) {
    const auto tool = static_cast<Tool>(Send(message::kGetTool));
    for (const ToolCommand& command : kToolCommands)
        if (command.id == pCmdUI->m_nID)
            pCmdUI->SetCheck(tool == command.tool);
    // Line and arrow share Tool::Line, so the tool alone cannot tell which button to check. The
    // setting of the line's end decides: Plain checks ID_TOOL_LINE, Arrow checks ID_TOOL_ARROW.
    for (const LineCommand& command : kLineCommands)
        if (command.id == pCmdUI->m_nID)
            pCmdUI->SetCheck(tool == Tool::Line && Send(message::kGetLineToolEnd, pagewin::kLineEnd) ==
                                                       static_cast<LRESULT>(command.end));
    pCmdUI->Enable(m_view.GetPageWindow() != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Line and fill properties.

void OPageViewTools::PageWindowCommand(int nPage) {
    // The entry and the page handle are both tested before the undo step begins, so that no step
    // is recorded when the dialog cannot be run.
    auto* run = objprops::Entry<objprops::Ordinal::RunObjectProperties>();
    const auto page = static_cast<pagewin::Handle>(Send(message::kPage));
    if (!run || !page)
        return;
    // The page is given both as the object and as its page, so the dialog works on the page as a
    // whole and is not handed the selected object.
    objprops::PageObjectRecord record;
    record.object = page;
    record.page = page;
    m_view.BeginUndoStep(IDS_UNDO_OBJECT_PROPERTIES);
    run(&record, m_view.GetSafeHwnd(), m_view.GetPageWindow(), nPage);
}

void OPageViewTools::OnFormatLine() {
    PageWindowCommand(objprops::kLinePage);
}

void OPageViewTools::OnFormatFill() {
    PageWindowCommand(objprops::kFillPage);
}

void OPageViewTools::OnUpdateFormatLine(CCmdUI* pCmdUI) {
    // The engine entry is looked up first, because it may be null; the page is then asked for only
    // if there is also a page window.
    auto* available = objprops::Entry<objprops::Ordinal::IsPageAvailable>();
    pCmdUI->Enable(available && m_view.GetPageWindow() && available(objprops::kLinePage));
}

void OPageViewTools::OnUpdateFormatFill(CCmdUI* pCmdUI) {
    auto* available = objprops::Entry<objprops::Ordinal::IsPageAvailable>();
    pCmdUI->Enable(available && m_view.GetPageWindow() && available(objprops::kFillPage));
}

// ---------------------------------------------------------------------------------------------
// Arrangement.

void OPageViewTools::Arrange(BOOL bToFront) {
    const auto selected = static_cast<pagewin::Handle>(Selection());
    if (!selected)
        return;
    OPageObject object(static_cast<int>(Kind::None), nullptr, selected);
    // Plot data is not moved itself: its parent, the plot, is moved within the list of the plot's
    // parent, the graph.
    if (object.GetKind() == static_cast<int>(Kind::PlotData)) {
        const auto plot = static_cast<pagewin::Handle>(object.GetAttr(pagewin::kParent, 0));
        OPageObject graph(
            static_cast<int>(Kind::Graph), nullptr,
            static_cast<pagewin::Handle>(
                OPageObject(static_cast<int>(Kind::Plot), nullptr, plot).GetAttr(pagewin::kParent, 0)));
        // A plot at index 1 means the graph has at least two. With a single plot there is no order
        // to change, and the command goes on to the page window below.
        if (plot && graph.IsValid() && graph.GetAttr(pagewin::kGraphPlot, 1) != 0) {
            // The plot goes to the end of the list, so it is drawn last; to the back, the
            // plots before it follow it until it is first (never more often than there are
            // plots, should it have left the list).
            graph.SetAttr(pagewin::kGraphRemovePlotFromList, static_cast<LPARAM>(plot));
            graph.SetAttr(pagewin::kGraphAppendPlot, static_cast<LPARAM>(plot));
            if (!bToFront) {
                // The list has no count to ask for here, so the indexes are tried from 0 until one
                // answers 0.
                int count = 0;
                while (graph.GetAttr(pagewin::kGraphPlot, count) != 0)
                    ++count;
                // With plots A, B, C and B chosen, the list is A, C, B by now. Moving the first to
                // the end gives C, B, A and then B, A, C, where the loop stops. The other plots
                // keep their order among themselves, A before C.
                for (int moved = 0; moved < count; ++moved) {
                    const LPARAM first = graph.GetAttr(pagewin::kGraphPlot, 0);
                    if (first == static_cast<LPARAM>(plot) || first == 0)
                        break;
                    graph.SetAttr(pagewin::kGraphRemovePlotFromList, first);
                    graph.SetAttr(pagewin::kGraphAppendPlot, first);
                }
            }
            return;
        }
    }
    // Reached by every selection that is not plot data in a graph of several plots. The message
    // names no object, so the page window acts on its own selection.
    m_view.BeginUndoStep(bToFront ? IDS_UNDO_TO_FRONT : IDS_UNDO_TO_BACK);
    Send(bToFront ? message::kBringToFront : message::kSendToBack);
}

void OPageViewTools::OnBringToFront() {
    Arrange(TRUE);
}

void OPageViewTools::OnSendToBack() {
    Arrange(FALSE);
}

void OPageViewTools::OnUpdateFrontBack(CCmdUI* pCmdUI) {
    BOOL found = FALSE;
    if (Selection()) {
        // The context must be in place before the walk starts, since OnThePage writes through it.
        // It points to a local variable, which works because SendMessage returns only when the
        // message has been handled, so the walk is over before found is read.
        Send(message::kSetPageAttribute, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&found));
        Send(message::kSetPageAttribute, pagewin::kPageEnumSelection, pagewin::CallbackValue(&OnThePage));
    }
    pCmdUI->Enable(found);
}

void OPageViewTools::OnGroup() {
    // The step begins before the message, so that it covers the change the message makes.
    m_view.BeginUndoStep(IDS_UNDO_GROUPING);
    Send(message::kGroup);
}

void OPageViewTools::OnUngroup() {
    m_view.BeginUndoStep(IDS_UNDO_UNGROUPING);
    Send(message::kUngroup);
}

void OPageViewTools::OnUpdateGroup(CCmdUI* pCmdUI) {
    // Grouping and ungrouping share this test, which asks for a selection but not for its kind or
    // the number of objects.
    pCmdUI->Enable(Selection() != 0);
}

void OPageViewTools::OnAlign() {
    auto* align = grafprop::Entry<grafprop::Ordinal::AlignObjects>();
    // Leaving here keeps an empty undo step from being recorded when the engine has no such entry.
    if (!align)
        return;
    m_view.BeginUndoStep(IDS_UNDO_ALIGNING);
    align(m_view.GetPageWindow());
}

void OPageViewTools::OnUpdateAlign(CCmdUI* pCmdUI) {
    // The engine entry is tested first, so the page window is not asked for its count of selected
    // objects when the command could not run anyway.
    pCmdUI->Enable(grafprop::Entry<grafprop::Ordinal::AlignObjects>() &&
                   Send(message::kGetPageAttribute, pagewin::kPageSelectedCount, 0) != 0);
}

// ---------------------------------------------------------------------------------------------
// Property pages of the current graph.

void OPageViewTools::ShowGraphPropertyPage(UINT nPage, LPARAM lExtra) {
    auto* show = grafprop::Entry<grafprop::Ordinal::ShowPropertyPage>();
    if (!show || !m_view.GetPageWindow())
        return;
    // The step is begun before the page is shown, whatever the user then does in it. The result is
    // known only afterwards, and kRestyleRequested alone leads to the graph request; any other
    // result ends the command.
    m_view.BeginUndoStep(IDS_UNDO_GRAPH_PROPERTIES);
    if (show(m_view.GetSafeHwnd(), m_view.GetPageWindow(), nPage, lExtra) == grafprop::kRestyleRequested)
        PostActiveItemMessage(OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestThird));
}

// One handler serves the three buttons: the id picks the page, for example ID_GRAPH_SYMBOL gives
// grafprop::kSymbolPage.
void OPageViewTools::OnGraphPropertyPage(UINT nID) {
    ShowGraphPropertyPage(PropertyPageOf(nID));
}

void OPageViewTools::OnUpdateGraphPropertyPage(CCmdUI* pCmdUI) {
    // The engine decides about the same page number that OnGraphPropertyPage would open, so the
    // button and the command agree as long as both use PropertyPageOf.
    auto* available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    pCmdUI->Enable(available && m_view.GetPageWindow() &&
                   available(m_view.GetSafeHwnd(), m_view.GetPageWindow(), PropertyPageOf(pCmdUI->m_nID), 0));
}
