// The page view's Graph menu: Create Graph and Add Plot as graph requests to the notebook's
// data view, the Select Graph and Delete Plot submenus rebuilt from the page as the menu
// opens, and the property commands of the page's graph and selection; File/Import into the
// worksheet that feeds the page.
#include "page/cvd_page_client_item_view.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "notebook/notebook_doc.h"
#include "page/list_choice_dlg.h"
#include "page/page_client_item.h"
#include "page/page_view_tools.h"
#include "worksheet/dw_doc_item.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/objprops/objprops_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/textdlg/textdlg_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/string.h"

#include <array>
#include <cstdio>

namespace {

namespace message = pagewin::message;

constexpr UINT IDS_NO_GRAPHS = 40112;
constexpr UINT IDS_MORE_GRAPHS = 40113;
constexpr UINT IDS_SELECT_GRAPH = 40114;
constexpr UINT IDS_NO_PLOTS = 40244;
constexpr UINT IDS_MORE_PLOTS = 40245;
constexpr UINT IDS_DELETE_PLOT_MENU = 40246;
constexpr UINT IDS_UNDO_DELETE_PLOT = 31091;
constexpr UINT IDS_UNDO_TEXT_EDITING = 31067;
// Menu positions count from zero, so this is the fourth item. The submenu is replaced by position,
// so inserting or removing an item above it means changing this number.
constexpr UINT kDeletePlotPosition = 3;

// One of the two submenus: where it stands, its texts, its first id, and the list its
// objects are read from by index (0 past the last): the page's or its current graph's.
struct SubmenuKind {
    // Position in the menu that holds Create Graph, used with MF_BYPOSITION.
    UINT position;
    UINT popupText;
    UINT noneText;
    UINT moreText;
    // Command id of the "more" entry and base of the numbered ones: entry n (from 1) has id moreId
    // + n, so the ids directly after it must stay reserved for the entries.
    UINT moreId;
    // True reads listCode from the page's current graph through the engine entry; false asks the
    // page window itself.
    bool ofCurrentGraph;
    UINT listCode;
    UINT nameCode;
};
constexpr SubmenuKind kGraphs{kSelectGraphMenuPosition, IDS_SELECT_GRAPH,     IDS_NO_GRAPHS,
                              IDS_MORE_GRAPHS,          ID_GRAPH_SELECT_MORE, false,
                              pagewin::kPageGraph,      pagewin::kGraphName};
constexpr SubmenuKind kPlots{kDeletePlotPosition, IDS_DELETE_PLOT_MENU,      IDS_NO_PLOTS,
                             IDS_MORE_PLOTS,      ID_GRAPH_DELETE_PLOT_MORE, true,
                             pagewin::kGraphPlot, pagewin::kPlotName};

// An attribute of the page's current graph; 0 without one.
LPARAM CurrentGraphAttribute(HWND pageWindow, UINT code, LPARAM index) {
    // The graph is asked for on each call rather than kept, so a change of current graph between
    // calls is followed.
    const auto graph = static_cast<pagewin::Handle>(
        ::SendMessage(pageWindow, message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    // The kind is checked before the attribute is read, so a handle that is not a graph gives 0,
    // as does an engine without either entry. Callers can't tell these cases from an attribute
    // that is really 0.
    return graph && kindOf && get && kindOf(graph) == static_cast<int>(pagewin::Kind::Graph)
               ? get(graph, code, index)
               : 0;
}

// The object of a submenu's list at the index; 0 past the last.
pagewin::Handle ListedObject(HWND pageWindow, const SubmenuKind& kind, int k) {
    return static_cast<pagewin::Handle>(
        kind.ofCurrentGraph ? CurrentGraphAttribute(pageWindow, kind.listCode, k)
                            : ::SendMessage(pageWindow, message::kGetPageAttribute, kind.listCode, k));
}

// Without the engine entry the zeroed buffer yields an empty name.
CString NameOf(pagewin::Handle object, UINT code) {
    std::array<char, pagewin::kNameBytes + 1> name{};
    if (auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>())
        get(object, code, reinterpret_cast<LPARAM>(name.data()));
    // The buffer has one byte more than kNameBytes; ending it here keeps the CString constructor
    // inside the array even when the name fills it.
    name.back() = '\0';
    return CString(name.data());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Create Graph, Add Plot and the submenus.

void OCVDPageClientItemView::OnGraphCreate() {
    PostActiveItemMessage(OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestCreate));
}

void OCVDPageClientItemView::OnGraphAddPlot() {
    PostActiveItemMessage(OVM_GRAPHREQUEST, 0, GraphRequestParam(kGraphRequestAddPlot));
}

void OCVDPageClientItemView::OnUpdateGraphAddPlot(CCmdUI* pCmdUI) {
    // Index 0 of the page's graph list: a plot can be added once the page has at least one graph.
    pCmdUI->Enable(SendItemMessage(message::kGetPageAttribute, pagewin::kPageGraph, 0) != 0);
}

// Besides enabling Create Graph, this handler rebuilds both submenus, because it runs whenever the
// menu is about to show. An update for something other than a menu, such as a tool bar button, has
// no m_pMenu and stops after the enabling.
void OCVDPageClientItemView::OnUpdateGraphCreate(CCmdUI* pCmdUI) {
    ONotebookDoc* notebook = GetDocument();
    pCmdUI->Enable(notebook && notebook->GetCurrentDataItem() != nullptr);
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu || !m_hPageWindow)
        return;
    const auto current = static_cast<pagewin::Handle>(
        SendItemMessage(message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    // The current graph and its current plot are read once here, to be matched by handle for the
    // check marks below.
    const auto plot =
        static_cast<pagewin::Handle>(CurrentGraphAttribute(m_hPageWindow, pagewin::kGraphCurrentPlot, 0));
    for (const auto& [kind, marked, base] :
         {std::tuple{kGraphs, current, m_nFirstGraphOffset}, std::tuple{kPlots, plot, m_nFirstPlotOffset}}) {
        // The objects from the first offset: at most nine, and a tenth tells the list goes on.
        std::vector<pagewin::Handle> objects;
        // Counts the whole list, not just the part shown, by asking until the first 0; the choice
        // between a greyed item and a submenu rests on this total.
        int count = 0;
        while (ListedObject(m_hPageWindow, kind, count) != 0)
            ++count;
        // With 12 objects and base 0, k runs from 0 to 9 and ten handles are collected: nine
        // become entries and the tenth only brings in the "more" entry.
        for (int k = base; k < count && objects.size() <= kSubmenuEntries; ++k)
            objects.push_back(ListedObject(m_hPageWindow, kind, k));
        const CString text = CString::Loaded(kind.popupText);
        // A greyed item stands in for the submenu when there is nothing to choose between. A
        // single object keeps the normal text, an empty list gets the "none" text; the only plot
        // therefore can't be deleted from this menu.
        if (count <= 1) {
            menu->ModifyMenu(kind.position, MF_BYPOSITION | MF_STRING | MF_GRAYED, 0,
                             count == 1 ? text : CString::Loaded(kind.noneText));
            continue;
        }
        CMenu popup;
        popup.CreatePopupMenu();
        for (std::size_t n = 0; n < objects.size() && n < kSubmenuEntries; ++n) {
            std::array<char, 16> number{};
            // The ampersand makes the digit the entry's mnemonic; numbering starts at 1 in each
            // submenu, whatever the offset.
            std::snprintf(number.data(), number.size(), "&%zu. ", n + 1);
            UINT flags = MF_STRING;
            if (objects[n] == marked)
                flags |= MF_CHECKED;
            // The id carries the place in the submenu, not the index in the list. With base 9 the
            // third entry has n = 2 and id moreId + 3, and the command handler gets back 9 + 3 - 1
            // = 11, the index read here.
            popup.AppendMenu(flags, kind.moreId + n + 1,
                             CString(number.data()) + NameOf(objects[n], kind.nameCode));
        }
        if (objects.size() > kSubmenuEntries) {
            popup.AppendMenu(MF_SEPARATOR);
            popup.AppendMenu(MF_STRING, kind.moreId, CString::Loaded(kind.moreText));
        }
        // Detach gives the popup to the menu; otherwise the CMenu destructor would destroy it at
        // the end of this pass. ModifyMenu destroys the submenu it replaces, so repeated
        // rebuilding doesn't pile up handles.
        menu->ModifyMenu(kind.position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()),
                         text);
    }
}

// Takes an index in the page's whole graph list. If the page refuses it, selection and submenu
// offset stay unchanged.
void OCVDPageClientItemView::SelectGraph(int k) {
    if (SendItemMessage(message::kSetPageAttribute, pagewin::kPageGraph, k) != pagewin::kResultOk)
        return;
    m_nFirstGraphOffset = 0;
    // The selection changes while the page is not shown as current, then shows at once (when
    // the page was current).
    const LRESULT current = SendItemMessage(message::kCurrentPage, 0, 0);
    // The current graph is read again after the change above, so the selection becomes the newly
    // chosen graph.
    SendItemMessage(message::kSetPageAttribute, pagewin::kPageSelection,
                    SendItemMessage(message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
    SendItemMessage(message::kCurrentPage, static_cast<WPARAM>(current), 0);
}

// The index is turned into a handle first, so an index past the last plot returns before an undo
// step is begun.
void OCVDPageClientItemView::DeletePlot(int k) {
    const LPARAM plot = CurrentGraphAttribute(m_hPageWindow, pagewin::kGraphPlot, k);
    if (!plot)
        return;
    // Must come before the deletion, so that the step covers it.
    BeginUndoStep(IDS_UNDO_DELETE_PLOT);
    SendItemMessage(message::kSetGraphAttribute, pagewin::kGraphDeletePlot, plot);
    // The list is now shorter, so the submenu starts from its first plot again.
    m_nFirstPlotOffset = 0;
}

void OCVDPageClientItemView::OnMoreGraphs() {
    // Stays -1 unless the dialog stores a choice, so OK without one is treated like Cancel.
    int chosen = -1;
    OListChoiceDlg dialog(this, &chosen, m_hPageWindow, static_cast<int>(pagewin::Kind::Graph));
    if (dialog.DoModal() != IDOK || chosen < 0)
        return;
    // The chosen index becomes the offset and the first entry's command is run: for 14 the index
    // is 14 + 1 - 1 = 14. SelectGraph then sets the offset back to 0.
    m_nFirstGraphOffset = chosen;
    OnSelectGraph(ID_GRAPH_SELECT_MORE + 1);
}

void OCVDPageClientItemView::OnMorePlots() {
    int chosen = -1;
    OListChoiceDlg dialog(this, &chosen, m_hPageWindow, static_cast<int>(pagewin::Kind::Plot));
    if (dialog.DoModal() != IDOK || chosen < 0)
        return;
    // Same route as for graphs: the chosen plot is made the first entry, and that entry's command
    // deletes it.
    m_nFirstPlotOffset = chosen;
    OnDeletePlot(ID_GRAPH_DELETE_PLOT_MORE + 1);
}

// Reverses the id given in OnUpdateGraphCreate; the offset must still be the one the submenu was
// built with.
void OCVDPageClientItemView::OnSelectGraph(UINT nID) {
    SelectGraph(m_nFirstGraphOffset + static_cast<int>(nID - ID_GRAPH_SELECT_MORE) - 1);
}

void OCVDPageClientItemView::OnDeletePlot(UINT nID) {
    DeletePlot(m_nFirstPlotOffset + static_cast<int>(nID - ID_GRAPH_DELETE_PLOT_MORE) - 1);
}

// ---------------------------------------------------------------------------------------------
// Property commands.

void OCVDPageClientItemView::OnGraphProperties() {
    OPageViewTools(*this).ShowGraphPropertyPage(grafprop::kGraphPage);
}

void OCVDPageClientItemView::OnUpdateGraphProperties(CCmdUI* pCmdUI) {
    auto* available = grafprop::Entry<grafprop::Ordinal::IsPropertyPageAvailable>();
    // Asks about the same page that OnGraphProperties opens; without the engine entry or a page
    // window the command is greyed.
    pCmdUI->Enable(available && m_hPageWindow && available(m_hWnd, m_hPageWindow, grafprop::kGraphPage, 0));
}

void OCVDPageClientItemView::EditSelectedText() {
    // Tests what RunTextEditor tests again, so that no undo step is begun when the editor can't
    // run.
    if (!textdlg::Entry<textdlg::Ordinal::EditTextProperties>() || !m_hPageWindow)
        return;
    BeginUndoStep(IDS_UNDO_TEXT_EDITING);
    RunTextEditor();
}

// Begins no undo step itself; EditSelectedText does that before calling it.
void OCVDPageClientItemView::RunTextEditor() {
    // Texts are typed and styled in the text engine's dialog.
    if (auto* edit = textdlg::Entry<textdlg::Ordinal::EditTextProperties>(); edit && m_hPageWindow)
        edit(m_hPageWindow);
}

void OCVDPageClientItemView::OnTextProperties() {
    EditSelectedText();
}

void OCVDPageClientItemView::OnUpdateTextProperties(CCmdUI* pCmdUI) {
    SelectedObject selected;
    // The order matters: selected.type is read only after GetSelectedObject has succeeded.
    pCmdUI->Enable(textdlg::Entry<textdlg::Ordinal::EditTextProperties>() && GetSelectedObject(selected) &&
                   selected.type == static_cast<int>(pagewin::Kind::Text));
}

void OCVDPageClientItemView::OnSizeAndPosition() {
    SelectedObject selected;
    // The object's details aren't used here; the call only makes sure that something is selected.
    if (GetSelectedObject(selected))
        OPageViewTools(*this).PageWindowCommand(objprops::kSizePage);
}

void OCVDPageClientItemView::OnUpdateSizeAndPosition(CCmdUI* pCmdUI) {
    auto* available = objprops::Entry<objprops::Ordinal::IsPageAvailable>();
    SelectedObject selected;
    pCmdUI->Enable(available && available(objprops::kSizePage) && GetSelectedObject(selected));
}

void OCVDPageClientItemView::OnFileImport() {
    OPageClientItem* page = GetPageItem();
    ODWDocItem* data = page ? page->GetDataWorksheet() : nullptr;
    // The page item's data worksheet comes first; the view's own worksheet window is used only
    // when the page has none.
    const HWND worksheet = data ? data->GetWorksheetWindow() : m_hWorksheetWindow;
    const WORD sheet =
        worksheet ? LOWORD(::SendMessage(worksheet, grid::kRequestMessage, grid::kSheetHandle, 0)) : 0;
    // Zero means there is no worksheet window or it reported no sheet, so there is nowhere to
    // import to.
    if (!sheet)
        return;
    if (ONotebookDoc* notebook = GetDocument())
        notebook->RunImportFilter(worksheet, sheet, m_hPageWindow);
}
