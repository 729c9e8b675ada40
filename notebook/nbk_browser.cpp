/*
 * Shows a notebook's entry list as a tree, with buttons and a summary beside it, and keeps the
 * entries' flags and the tree's nodes in agreement. OnInitialUpdate makes the font and the image
 * list before BuildTree, because building the nodes reads the image indexes. From then on the
 * tree's notifications drive the code: a new selection refreshes the summary and buttons and is
 * passed to the notebook document, and an expansion ends in ShowEntry, which the document also
 * calls. Opening and printing start from an entry, make sure it has a node, and leave the item's
 * window to the document.
 */
#include "notebook/nbk_browser.h"

#include "app/notebook_app.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/wm_rows.h"
#include "platform/ui/popup_menu.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/help.h"

#include <cstring>
#include <unordered_map>

IMPLEMENT_DYNCREATE(ONBKBrowser, CFormView)

BEGIN_MESSAGE_MAP(ONBKBrowser, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(kOpenEntryCommand, OnOpenEntry)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(kNewSectionCommand, OnNewSection)
    ON_COMMAND(kNewWorksheetCommand, OnNewWorksheet)
    ON_COMMAND(kNewReportCommand, OnNewReport)
    ON_COMMAND(kNewRegressionCommand, OnNewRegression)
    ON_COMMAND(kNewGraphPageCommand, OnNewGraphPage)
    ON_COMMAND(kEditInfoCommand, OnEditInfo)
    ON_UPDATE_COMMAND_UI(kEditInfoCommand, OnUpdateEditInfo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(kOpenEntryCommand, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
    ON_BN_CLICKED(IDC_BROWSER_OPEN, OnOpenButton)
    ON_BN_CLICKED(IDC_BROWSER_SUMMARY, OnSummaryButton)
    ON_BN_CLICKED(IDC_BROWSER_DELETE, OnDeleteButton)
    ON_BN_CLICKED(IDC_BROWSER_HELP, OnHelpButton)
    ON_NOTIFY(TVN_BEGINLABELEDIT, IDC_BROWSER_TREE, OnBeginLabelEdit)
    ON_NOTIFY(TVN_SELCHANGED, IDC_BROWSER_TREE, OnSelChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_BROWSER_TREE, OnDblClk)
END_MESSAGE_MAP()

namespace {

// Each image slot's bitmap: slot k the open image of entry kind k, slot 10 + k its closed
// image; 0 for a slot without one.
constexpr std::array<UINT, kBrowserImageSlots> kSlotBitmaps = {
    0,
    IDB_WORKSHEET_OPEN,
    IDB_GRAPH_PAGE_OPEN,
    IDB_SECTION_OPEN,
    IDB_REPORT_OPEN, // the read-only report kind, which pasting turns into a report
    IDB_REPORT_OPEN,
    IDB_REGRESSION_OPEN,
    IDB_NOTEBOOK_OPEN,
    IDB_WORKSHEET_OPEN, // Excel worksheets look like worksheets
    0,
    0,
    IDB_WORKSHEET_CLOSED,
    IDB_GRAPH_PAGE_CLOSED,
    IDB_SECTION_CLOSED,
    IDB_REPORT_CLOSED,
    IDB_REPORT_CLOSED,
    IDB_REGRESSION_CLOSED,
    IDB_NOTEBOOK_CLOSED,
    IDB_WORKSHEET_CLOSED,
    0,
};

// The size of one image; bitmap pixels in the mask colour, white, are drawn transparent.
constexpr int kImageWidth = 15;
constexpr int kImageHeight = 16;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
// The weight and face of the summary text's font.
constexpr LONG kSummaryFontWeight = 200;
constexpr const char* kSummaryFontFace = "MS Sans Serif";
// The help context the application gives for the notebook window.
constexpr int kBrowserHelpIndex = 2;
// The buttons in the order the layout stacks them.
constexpr int kButtonIds[] = {IDC_BROWSER_OPEN, IDC_BROWSER_SUMMARY, IDC_BROWSER_DELETE, IDC_BROWSER_HELP};
// The provisional root's label, replaced by the notebook entry's name.
constexpr const char* kProvisionalRootText = "Dummy";
constexpr int kLabelBufferSize = 260;

// An entry named Data gives "Data", or "Data*" when bModified is set. The flag comes from the
// caller and is not read from the entry here.
CString LabelOf(const ONotebookEntry* entry, BOOL bModified) {
    CString label = entry->GetName();
    if (bModified)
        label += "*";
    return label;
}

// Tells containers from items. ImageFor, ShowEntry and FindNode rely on it to choose which flag
// counts as open and whether a node is worth descending into.
BOOL HasChildren(const ONotebookEntry* entry) {
    return entry->IsSection() || entry->IsNotebook();
}

} // namespace

ONBKBrowser::ONBKBrowser() : CFormView(IDD_NOTEBOOK_BROWSER) {
    // The header zeroes the array, but 0 is a valid image-list index. With -1, a slot without a
    // bitmap, or one whose bitmap fails to load, reads as having no image.
    m_imageIndex.fill(-1);
}

ONBKBrowser::~ONBKBrowser() {
    // A delete that can no longer be undone is finished: the sub-storages go.
    m_undoList.Commit();
    // The notebook's pointer is cleared only while it still names this view, so a browser that has
    // taken over in the meantime stays registered.
    if (ONotebookDoc* doc = GetDocument(); doc && doc->GetBrowserView() == this)
        doc->SetBrowserView(nullptr);
    // A tree control does not destroy the image list it was given, and a control does not delete a
    // font set with WM_SETFONT, so both are released here.
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    if (m_hSummaryFont)
        ::DeleteObject(m_hSummaryFont);
}

// Null when there is no document or it is of another class; callers test the result before using
// it.
ONotebookDoc* ONBKBrowser::GetDocument() const {
    return dynamic_cast<ONotebookDoc*>(CView::GetDocument());
}

int ONBKBrowser::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The undo list gets its view here, and the new browser's notebook becomes the application's
    // active one. Without a notebook document all of this is skipped and creation still succeeds.
    if (ONotebookDoc* doc = GetDocument()) {
        doc->SetBrowserView(this);
        m_undoList.SetView(this);
        if (ONotebookApp* app = GetNotebookApp())
            app->SetActiveNotebookPtr(doc);
    }
    return 0;
}

void ONBKBrowser::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    // Ties m_strSummary to the text control. UpdateData(FALSE) copies the string to the screen, so
    // a change of the string shows only after that call.
    DDX_Text(pDX, IDC_BROWSER_SUMMARY_TEXT, m_strSummary);
}

void ONBKBrowser::OnInitialUpdate() {
    CFormView::OnInitialUpdate();

    // The control's present font supplies the height and the other attributes; just weight and
    // face are replaced. Zeroed fields stand in when the control reports no font.
    LOGFONT logFont{};
    if (auto current =
            reinterpret_cast<HFONT>(::SendDlgItemMessage(m_hWnd, IDC_BROWSER_SUMMARY_TEXT, WM_GETFONT, 0, 0)))
        ::GetObject(current, sizeof logFont, &logFont);
    logFont.lfWeight = kSummaryFontWeight;
    std::strncpy(logFont.lfFaceName, kSummaryFontFace, sizeof logFont.lfFaceName - 1);
    // Made once and reused if the initial update runs again. It must live as long as the control
    // draws with it, hence the member.
    if (!m_hSummaryFont)
        m_hSummaryFont = ::CreateFontIndirect(&logFont);
    ::SendDlgItemMessage(m_hWnd, IDC_BROWSER_SUMMARY_TEXT, WM_SETFONT,
                         reinterpret_cast<WPARAM>(m_hSummaryFont), FALSE);

    // This has to come before BuildTree: CreateImageList fills m_imageIndex, and nodes built
    // earlier would all get -1 as their image.
    if (!m_hImageList)
        m_hImageList = CreateImageList();
    m_hTree = ::GetDlgItem(m_hWnd, IDC_BROWSER_TREE);
    if (m_hImageList && m_hTree)
        ::SendMessage(m_hTree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_hImageList));

    if (ONotebookDoc* doc = GetDocument())
        BuildTree(doc->GetEntryList());
    // Selecting the root sends TVN_SELCHANGED, so OnSelChanged fills the summary, sets the buttons
    // and tells the notebook its first selection.
    if (m_hTree) {
        if (auto root = reinterpret_cast<HTREEITEM>(::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)))
            ::SendMessage(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    }
}

void ONBKBrowser::OnUpdate(CView*, LPARAM, CObject*) {
    // Puts the stored text back into the control. Neither the text nor the tree is rebuilt here.
    UpdateData(FALSE);
}

BOOL ONBKBrowser::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

// Adds the bitmaps in slot order and notes where each one landed, since empty slots make list
// positions differ from slot numbers. With every bitmap loaded, slot 1 gets index 0, slot 8 gets
// 7, slot 11 gets 8 and slot 18 gets 15.
HIMAGELIST ONBKBrowser::CreateImageList() {
    HIMAGELIST list =
        ImageList_Create(kImageWidth, kImageHeight, ILC_MASK | ILC_COLOR24, kBrowserImageSlots, 0);
    if (!list)
        return nullptr;
    for (int slot = 0; slot < kBrowserImageSlots; ++slot) {
        const UINT bitmapId = kSlotBitmaps[static_cast<std::size_t>(slot)];
        if (!bitmapId)
            continue;
        HBITMAP bitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(bitmapId));
        // A bitmap that fails to load leaves its slot at -1; the remaining images are still added.
        if (!bitmap)
            continue;
        // The image list copies the bits, so the bitmap can be deleted straight after.
        m_imageIndex[static_cast<std::size_t>(slot)] = ImageList_AddMasked(list, bitmap, kImageMask);
        ::DeleteObject(bitmap);
    }
    return list;
}

int ONBKBrowser::GetImageIndex(int nKind) {
    // Kinds from 0 to 9 have a slot; kinds 0 and 9 have no bitmap and so also give -1.
    if (nKind < 0 || nKind >= kClosedImageSlot)
        return -1;
    return m_imageIndex[static_cast<std::size_t>(nKind)];
}

int ONBKBrowser::ImageFor(ONotebookEntry* pEntry) {
    // A container looks open while it is expanded, an item while its window is shown. For example,
    // a shown worksheet, kind 1, takes slot 1 and a hidden one takes slot 11.
    const WORD openBit = HasChildren(pEntry) ? kEntryExpanded : kEntryShown;
    const int kind = pEntry->GetKind();
    if (kind < 0 || kind >= kClosedImageSlot)
        return -1;
    return (pEntry->GetFlags() & openBit) ? m_imageIndex[static_cast<std::size_t>(kind)]
                                          : m_imageIndex[static_cast<std::size_t>(kClosedImageSlot + kind)];
}

// Rebuilds from nothing: the old nodes go, a provisional root is inserted, and one pass over the
// list adds the rest. A null list or a missing tree leaves everything as it was.
void ONBKBrowser::BuildTree(CObList* pEntries) {
    if (!m_hTree || !pEntries)
        return;
    ::SendMessage(m_hTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));

    char rootText[kLabelBufferSize] = {};
    std::strncpy(rootText, kProvisionalRootText, sizeof rootText - 1);
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    // The structure is not zeroed, so the mask must name exactly the fields set below; the tree
    // ignores the others.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = rootText;
    insert.item.cchTextMax = kLabelBufferSize;
    insert.item.iImage = insert.item.iSelectedImage = GetImageIndex(kEntryNotebook);
    // Until the notebook's entry is met, the root carries no entry and EntryOf returns null for
    // it. FindNode descends into such a node all the same.
    insert.item.lParam = 0;
    auto root = reinterpret_cast<HTREEITEM>(
        ::SendMessage(m_hTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!root)
        return;

    // The entries come in tree order, so every owner has its node before its members.
    std::unordered_map<ONotebookEntry*, HTREEITEM> nodes;
    HTREEITEM previous = root;
    for (POSITION pos = pEntries->GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(pEntries->GetNext(pos));
        // The notebook entry takes over the provisional root instead of getting a node of its own,
        // so that the members already have a parent.
        if (entry->IsNotebook()) {
            TVITEM item;
            item.mask = TVIF_HANDLE | TVIF_PARAM;
            item.hItem = root;
            item.lParam = reinterpret_cast<LPARAM>(entry);
            ::SendMessage(m_hTree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
            SetNodeText(root, entry->GetName());
            // Starts closed. The first expansion of a node by TVM_EXPAND sends TVN_ITEMEXPANDED,
            // and ShowEntry then switches to the open image.
            SetNodeImage(root, m_imageIndex[kClosedImageSlot + kEntryNotebook]);
            nodes[entry] = root;
            continue;
        }
        const auto owner = nodes.find(entry->GetOwner());
        // An entry whose owner has no node, or that has no owner in the list, is placed directly
        // under the root.
        const HTREEITEM parent = owner != nodes.end() ? owner->second : root;
        CString label = LabelOf(entry, (entry->GetFlags() & kEntryChanged) != 0);
        // The tree wants a writable character pointer. This copy only has to last through the
        // insert message, as the tree keeps its own text.
        std::string text = label.str();
        TVINSERTSTRUCT child;
        child.hParent = parent;
        child.hInsertAfter = previous;
        child.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        child.item.pszText = text.data();
        child.item.cchTextMax = static_cast<int>(text.size()) + 1;
        child.item.iImage = child.item.iSelectedImage = ImageFor(entry);
        child.item.lParam = reinterpret_cast<LPARAM>(entry);
        auto node = reinterpret_cast<HTREEITEM>(
            ::SendMessage(m_hTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&child)));
        // A failed insert is skipped and not recorded, so the members of a section lost this way
        // end up under the root.
        if (!node)
            continue;
        nodes[entry] = node;
        previous = node;
    }
    // The notebook itself is always open, its sections as they were left.
    ::SendMessage(m_hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    // Done after the loop because a node without children cannot be expanded.
    ExpandSections(pEntries, FALSE);
}

void ONBKBrowser::ExpandSections(CObList* pEntries, BOOL bAll) {
    if (!m_hTree || !pEntries)
        return;
    for (POSITION pos = pEntries->GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(pEntries->GetNext(pos));
        // Items are passed over. With bAll the flag is not consulted, and the notifications that
        // follow set it on sections that were closed.
        if (!HasChildren(entry) || (!bAll && !(entry->GetFlags() & kEntryExpanded)))
            continue;
        if (HTREEITEM node = FindNode(entry))
            ::SendMessage(m_hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
    }
}

// Null for no node, for a node the tree cannot read, and for a root that has not been given its
// entry.
ONotebookEntry* ONBKBrowser::EntryOf(HTREEITEM hNode) {
    if (!m_hTree || !hNode)
        return nullptr;
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_PARAM;
    item.hItem = hNode;
    if (!::SendMessage(m_hTree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<ONotebookEntry*>(item.lParam);
}

HTREEITEM ONBKBrowser::FindNode(ONotebookEntry* pEntry) {
    // A null entry must be refused here: it would otherwise match a root that carries no entry.
    if (!m_hTree || !pEntry)
        return nullptr;
    // Depth first from the root, descending into the notebook and its sections only.
    std::vector<HTREEITEM> pending;
    if (auto root = reinterpret_cast<HTREEITEM>(::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)))
        pending.push_back(root);
    while (!pending.empty()) {
        const HTREEITEM node = pending.back();
        pending.pop_back();
        ONotebookEntry* entry = EntryOf(node);
        if (entry == pEntry)
            return node;
        // Items have no children worth asking the tree about; a node without an entry is still
        // searched.
        if (entry && !HasChildren(entry))
            continue;
        std::vector<HTREEITEM> children;
        for (auto child = reinterpret_cast<HTREEITEM>(
                 ::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(node)));
             child; child = reinterpret_cast<HTREEITEM>(
                        ::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))))
            children.push_back(child);
        // Pushed in reverse because the last element is taken first: children A, B, C go in as C,
        // B, A, so A and all below it are visited before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

void ONBKBrowser::SetNodeImage(HTREEITEM hNode, int nImage) {
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hNode;
    // Both images are set alike. With a different selected image, a node would change its look
    // merely by being selected.
    item.iImage = item.iSelectedImage = nImage;
    ::SendMessage(m_hTree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void ONBKBrowser::SetNodeText(HTREEITEM hNode, const CString& text) {
    std::string buffer = text.str();
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_TEXT;
    item.hItem = hNode;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size()) + 1;
    ::SendMessage(m_hTree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// Works on the flags even when the entry has no node, so a later BuildTree shows the right state.
// The order is expansion first, then the shown flag and the owners, then the image.
void ONBKBrowser::ShowEntry(ONotebookEntry* pEntry, BOOL bShown) {
    if (!pEntry)
        return;
    HTREEITEM node = FindNode(pEntry);
    if (HasChildren(pEntry)) {
        const BOOL expanded = (pEntry->GetFlags() & kEntryExpanded) != 0;
        if (bShown && !expanded) {
            // The flag is set before the message because the expansion can notify
            // OnTreeItemExpanded, which calls back here. Finding the flag already right, that
            // nested call sends no further expansion.
            pEntry->SetFlag(kEntryExpanded, TRUE);
            if (node)
                ::SendMessage(m_hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
        } else if (!bShown && expanded) {
            pEntry->SetFlag(kEntryExpanded, FALSE);
            if (node)
                ::SendMessage(m_hTree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(node));
        }
    }
    // Containers get this flag too, though ImageFor looks at their expanded flag instead. Hiding
    // an item leaves its sections open, since the walk up the owners is for showing only.
    pEntry->SetFlag(kEntryShown, bShown);
    // An item shown is seen in the tree: the sections holding it open.
    if (bShown && !HasChildren(pEntry))
        for (ONotebookEntry* owner = pEntry->GetOwner(); owner && !owner->IsNotebook();
             owner = owner->GetOwner())
            ShowEntry(owner, TRUE);
    if (node) {
        // The same slot rule as ImageFor, but driven by bShown: a section, kind 3, takes slot 3
        // when shown and slot 13 when not.
        const int kind = pEntry->GetKind();
        if (kind >= 0 && kind < kClosedImageSlot)
            SetNodeImage(node,
                         m_imageIndex[static_cast<std::size_t>(bShown ? kind : kClosedImageSlot + kind)]);
    }
}

void ONBKBrowser::SetEntryLabel(ONotebookEntry* pEntry, BOOL bModified) {
    if (HTREEITEM node = FindNode(pEntry))
        SetNodeText(node, LabelOf(pEntry, bModified));
}

// Writes the bare name, so a "*" on the label disappears until SetEntryLabel or BuildTree puts it
// back.
void ONBKBrowser::RenameEntryLabel(ONotebookEntry* pEntry) {
    if (HTREEITEM node = FindNode(pEntry))
        SetNodeText(node, pEntry->GetName());
}

void ONBKBrowser::SelectEntry(ONotebookEntry* pEntry) {
    if (HTREEITEM node = FindNode(pEntry))
        ::SendMessage(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
}

ONotebookEntry* ONBKBrowser::GetSelected() {
    if (!m_hTree)
        return nullptr;
    return EntryOf(reinterpret_cast<HTREEITEM>(::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

// Prepares m_strSummary and does not touch the control; callers follow with UpdateData(FALSE).
// Without a selection the old text is kept.
void ONBKBrowser::UpdateSummaryText() {
    ONotebookEntry* entry = GetSelected();
    if (!entry)
        return;
    CNotebookSummaryInfo* summary = entry->GetSummary();
    if (!summary || entry->IsSection()) {
        m_strSummary = " ";
        return;
    }
    // The summary is read on first need. If loading fails the text is a blank, and the next call
    // tries again.
    if (!entry->IsInfoLoaded() && !entry->TryLoadInfo()) {
        m_strSummary = " ";
        return;
    }
    const CString lineBreak = CString::Loaded(IDS_SUMMARY_LINE_BREAK);
    const CString paragraphBreak = CString::Loaded(IDS_SUMMARY_PARAGRAPH_BREAK);
    // Four blocks of heading, line break and value, with a paragraph break between them:
    // "Author:", the name, an empty line, "Created:" and so on. The last block has no break after
    // it.
    CString text = CString::Loaded(IDS_SUMMARY_AUTHOR);
    text += lineBreak;
    text += summary->m_strAuthor;
    text += paragraphBreak;
    text += CString::Loaded(IDS_SUMMARY_CREATED);
    text += lineBreak;
    text += summary->m_strCreated;
    text += paragraphBreak;
    text += CString::Loaded(IDS_SUMMARY_MODIFIED);
    text += lineBreak;
    text += summary->m_strModified;
    text += paragraphBreak;
    text += CString::Loaded(IDS_SUMMARY_DESCRIPTION);
    text += lineBreak;
    text += summary->m_strDescription;
    m_strSummary = text;
}

void ONBKBrowser::UpdateButtons() {
    ONotebookEntry* entry = GetSelected();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BROWSER_OPEN), entry != nullptr);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BROWSER_DELETE), entry && !entry->IsNotebook());
}

void ONBKBrowser::OnSelChanged(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // The text must be made before UpdateData puts it on screen.
    UpdateSummaryText();
    UpdateButtons();
    UpdateData(FALSE);
    // With no selected node the display is refreshed, but m_pSelected and the notebook's selection
    // keep their last values.
    if (!::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0))
        return;
    m_pSelected = GetSelected();
    if (ONotebookDoc* doc = GetDocument())
        doc->SelectEntry(m_pSelected);
}

void ONBKBrowser::OnBeginLabelEdit(NMHDR*, LRESULT* pResult) {
    // Names change through the notebook's rename, never in place.
    *pResult = 1;
}

// The result 0 lets the tree carry out its own double-click action, which is what expands a
// container.
void ONBKBrowser::OnDblClk(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // A section or the notebook expands or collapses as the tree does it.
    if (ONotebookEntry* entry = GetSelected(); entry && entry->IsItem())
        OpenEntry(nullptr);
}

void ONBKBrowser::OnSetFocus(CWnd* pOldWnd) {
    CFormView::OnSetFocus(pOldWnd);
    // The summary is made anew on focus, so changes made while another window was active become
    // visible.
    UpdateSummaryText();
    UpdateData(FALSE);
}

void ONBKBrowser::OnHelpButton() {
    ONotebookDoc* doc = GetDocument();
    ONotebookApp* app = GetNotebookApp();
    if (doc && app && doc->CanActivateItems())
        app->WinHelp(static_cast<ULONG_PTR>(app->GetHelpContextId(kBrowserHelpIndex)), HELP_CONTEXT);
}

// Settles on a node and an entry first, then opens by kind. An entry that has no node in this tree
// is not opened.
void ONBKBrowser::OpenEntry(ONotebookEntry* pEntry) {
    if (!m_hTree)
        return;
    HTREEITEM node = nullptr;
    if (!pEntry) {
        node = reinterpret_cast<HTREEITEM>(::SendMessage(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        // For a given entry the node is looked up and selected instead, so the selection follows
        // what is being opened.
        pEntry = EntryOf(node);
    } else if ((node = FindNode(pEntry)) != nullptr) {
        ::SendMessage(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
    }
    ONotebookDoc* doc = GetDocument();
    if (!node || !pEntry || !doc)
        return;
    // The notebook has to become active before an item opens; if the application refuses, nothing
    // is opened.
    if (pEntry->IsNotFitItem()) {
        if (ONotebookApp* app = GetNotebookApp(); app && !app->SetActiveNotebook(doc))
            return;
    }
    if (pEntry->IsFitItem()) {
        doc->OpenFitEntry(pEntry);
        return;
    }
    if (pEntry->IsItem()) {
        OpenItem(pEntry);
        return;
    }
    // The walk starts with null and continues from the entry last returned. Containers met on the
    // way are passed over, as their members come up in the same walk.
    for (ONotebookEntry* below = pEntry->GetNextDescendant(nullptr); below;
         below = pEntry->GetNextDescendant(below)) {
        if (below->IsItem() && below->IsNotFitItem())
            OpenItem(below);
    }
}

void ONBKBrowser::OpenItem(ONotebookEntry* pEntry) {
    ONotebookDoc* doc = GetDocument();
    if (!doc || !pEntry)
        return;
    // Stays null when the document provides no item, and then no focus is moved.
    ONotebookItem* item = nullptr;
    doc->OpenEntry(pEntry, &item, TRUE);
    // Posted, not sent, so it arrives after the click or command now being handled is finished.
    // The first parameter of WM_SETFOCUS is the window losing the focus, here the browser.
    if (item && item->GetView())
        ::PostMessage(item->GetView()->GetSafeHwnd(), WM_SETFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void ONBKBrowser::PrintEntry(ONotebookEntry* pEntry, BOOL bPrompt) {
    ONotebookDoc* doc = GetDocument();
    if (!doc || !pEntry || !pEntry->IsItem())
        return;
    // Printing is done by the item's view, so the item must be open. OpenEntry reports nothing
    // back; the lookup by name that follows shows whether there is a view to print.
    OpenEntry(pEntry);
    ONotebookItem* item = nullptr;
    if (doc->FindNotebookItem(pEntry->GetName(), &item) && item && item->GetView())
        item->GetView()->PrintItem(bPrompt);
}

void ONBKBrowser::PrintBelow(ONotebookEntry* pEntry) {
    for (ONotebookEntry* below = pEntry->GetNextDescendant(nullptr); below;
         below = pEntry->GetNextDescendant(below)) {
        // Sections need no test here, because PrintEntry returns at once for an entry that is not
        // an item.
        if (below->IsNotFitItem())
            PrintEntryDirect(below);
    }
}

// Answering No prints nothing, and bPrompt matters only for a single item. An entry that passes
// none of the three tests is ignored.
void ONBKBrowser::PrintSelected(BOOL bPrompt) {
    ONotebookEntry* entry = GetSelected();
    if (!entry)
        return;
    if (entry->IsNotebook()) {
        if (AfxMessageBox(IDS_PRINT_WHOLE_NOTEBOOK, MB_YESNO) == IDYES)
            PrintBelow(entry);
    } else if (entry->IsSection()) {
        if (AfxMessageBox(IDS_PRINT_WHOLE_SECTION, MB_YESNO) == IDYES)
            PrintBelow(entry);
    } else if (entry->IsNotFitItem()) {
        PrintEntry(entry, bPrompt);
    }
}

// Gives the tree all but the right-hand band, stacks the buttons in the band and fits the summary
// below them. At 600 by 400 the band starts at 600 - 136 = 464, which is also the tree's width.
void ONBKBrowser::OnSize(UINT, int cx, int cy) {
    const int right = cx;
    const int bottom = cy;
    const int top = 0;
    const int band = right - kBrowserButtonBand;
    if (HWND tree = ::GetDlgItem(m_hWnd, IDC_BROWSER_TREE))
        ::MoveWindow(tree, 0, 0, band, bottom, TRUE);
    int lastBottom = top;
    int index = 0;
    for (const int id : kButtonIds) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!button) {
            // A missing button still uses up its index, so the others keep their places.
            ++index;
            continue;
        }
        RECT rect;
        ::GetWindowRect(button, &rect);
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        const int x = band + (kBrowserButtonBand - w) / 2;
        // Half a button height of margin, then steps of about 1.2 heights, rounded down after
        // multiplying. With h = 24 the tops are 12, 41, 70 and 99, and lastBottom ends at 123.
        const int y = top + h / 2 + (12 * h + 5) * index / 10;
        ::MoveWindow(button, x, y, w, h, TRUE);
        lastBottom = y + h;
        ++index;
    }
    // The height left under the buttons; in the example 400 - 123 = 277.
    const int remaining = bottom - lastBottom;
    // Margins of a sixteenth of the band and a tenth of the remaining height, rounded: 9 and 28
    // here. The text control then sits at 473, 151 and measures 118 by 221.
    const int mx = (kBrowserButtonBand + 8) / 16;
    const int my = (remaining + 5) / 10;
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_BROWSER_SUMMARY_TEXT))
        ::MoveWindow(edit, band + mx, top + my + lastBottom, kBrowserButtonBand - 2 * mx, remaining - 2 * my,
                     TRUE);
    // The group box takes about a quarter of those margins, 2 and 7 here, so its frame at 466,
    // 130, sized 132 by 263, encloses the text control.
    const int mx2 = (mx + 2) / 4;
    const int my2 = (my + 2) / 4;
    if (HWND group = ::GetDlgItem(m_hWnd, IDC_BROWSER_SUMMARY_GROUP))
        ::MoveWindow(group, band + mx2, top + my2 + lastBottom, kBrowserButtonBand - 2 * mx2,
                     remaining - 2 * my2, TRUE);
}

void ONBKBrowser::OnTreeItemExpanded(const NMTREEVIEW* pNotify) {
    auto* entry = reinterpret_cast<ONotebookEntry*>(pNotify->itemNew.lParam);
    // A root that has not been given an entry has no flags to update.
    if (!entry)
        return;
    const BOOL expanded = (pNotify->action & TVE_EXPAND) != 0;
    // Set before ShowEntry, which then finds the flag matching and sends no expand or collapse
    // message of its own; what remains for it is the shown flag and the image.
    entry->SetFlag(kEntryExpanded, expanded);
    ShowEntry(entry, expanded);
}

void ONBKBrowser::ShowPopupMenu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The hit test needs client coordinates, while the menu is placed in screen coordinates, so
    // cursor is kept unconverted.
    TVHITTESTINFO hit;
    hit.pt = cursor;
    ::ScreenToClient(m_hTree, &hit.pt);
    ::SendMessage(m_hTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // A right click does not move the selection by itself. Selecting the node first makes the
    // menu's commands act on the entry under the cursor; a click beside the items keeps the old
    // selection.
    if (hit.hItem && (hit.flags & TVHT_ONITEM))
        ::SendMessage(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hit.hItem));
    CMenu menu;
    if (!menu.LoadMenu(IDR_BROWSER_POPUP))
        return;
    // The parent frame owns the menu and so receives its commands.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, GetParentFrame());
    menu.DestroyMenu();
}

LRESULT ONBKBrowser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Control ids separate the tree's notifications from those of the form's other controls.
        if (header->idFrom == static_cast<UINT_PTR>(IDC_BROWSER_TREE)) {
            if (header->code == TVN_ITEMEXPANDED)
                OnTreeItemExpanded(reinterpret_cast<const NMTREEVIEW*>(lParam));
            else if (header->code == TVN_KEYDOWN &&
                     reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_DELETE)
                OnDeleteButton();
            else if (header->code == NM_RCLICK)
                ShowPopupMenu();
        }
    }
    // The message goes on to the base class in every case, so the notifications handled above
    // still reach the message map and the default processing.
    return CFormView::WindowProc(message, wParam, lParam);
}
