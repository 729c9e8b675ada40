#pragma once
// ONBKBrowser: the browser window of one notebook, a form (template 101) with the notebook's
// entries as a tree on the left and, on the right, Open, Summary..., Delete and Help and the
// summary of the selected entry.
//
// Each tree node carries its entry as its parameter; the root is the notebook entry. A
// node's label is the entry's name, with "*" while the entry has its changed mark; an item's
// image is its kind's open image while its window is open, a section's or the notebook's
// while it is expanded, else the kind's closed image. The notebook document keeps the tree in
// step through ShowEntry, SetEntryLabel, RenameEntryLabel, SelectEntry and BuildTree; the
// browser hands every change of its selection to the notebook (ONotebookDoc::SelectEntry).

#include "notebook/entry_list.h"

#include "platform/classlib/form_view.h"
#include "platform/win/controls/common_controls.h"

#include <array>

class CObList;
class ONotebookDoc;
class ONotebookEntry;

// The form and its controls.
inline constexpr UINT IDD_NOTEBOOK_BROWSER = 101;
inline constexpr int IDC_BROWSER_TREE = 2000;
inline constexpr int IDC_BROWSER_OPEN = 2001;
inline constexpr int IDC_BROWSER_SUMMARY = 2002;
inline constexpr int IDC_BROWSER_DELETE = 2003;
inline constexpr int IDC_BROWSER_SUMMARY_TEXT = 2005;
inline constexpr int IDC_BROWSER_SUMMARY_GROUP = 2006;
inline constexpr int IDC_BROWSER_HELP = 35022;
// The pop-up menu of the tree.
inline constexpr UINT IDR_BROWSER_POPUP = 257;
// The entry commands.
inline constexpr UINT kOpenEntryCommand = 35014;
inline constexpr UINT kEditInfoCommand = 35008;
inline constexpr UINT kNewWorksheetCommand = 35010;
inline constexpr UINT kNewExcelWorksheetCommand = 35011;
inline constexpr UINT kNewGraphPageCommand = 35012;
inline constexpr UINT kNewSectionCommand = 35013;
inline constexpr UINT kNewReportCommand = 35020;
inline constexpr UINT kNewRegressionCommand = 35021;

// Images: slot k (1-8) is the open image of entry kind k, slot 10 + k its closed image.
inline constexpr int kBrowserImageSlots = 20;
inline constexpr int kClosedImageSlot = 10;
// Bitmaps of the images.
inline constexpr UINT IDB_WORKSHEET_OPEN = 151;
inline constexpr UINT IDB_WORKSHEET_CLOSED = 152;
inline constexpr UINT IDB_NOTEBOOK_OPEN = 153;
inline constexpr UINT IDB_NOTEBOOK_CLOSED = 154;
inline constexpr UINT IDB_GRAPH_PAGE_OPEN = 155;
inline constexpr UINT IDB_GRAPH_PAGE_CLOSED = 156;
inline constexpr UINT IDB_SECTION_OPEN = 157;
inline constexpr UINT IDB_SECTION_CLOSED = 158;
inline constexpr UINT IDB_REPORT_OPEN = 159;
inline constexpr UINT IDB_REPORT_CLOSED = 160;
inline constexpr UINT IDB_REGRESSION_OPEN = 161;
inline constexpr UINT IDB_REGRESSION_CLOSED = 162;

// Texts.
inline constexpr UINT IDS_SUMMARY_LINE_BREAK = 425;      // "\r\n"
inline constexpr UINT IDS_SUMMARY_AUTHOR = 426;          // "Author:"
inline constexpr UINT IDS_SUMMARY_CREATED = 427;         // "Created:"
inline constexpr UINT IDS_SUMMARY_MODIFIED = 428;        // "Modified:"
inline constexpr UINT IDS_SUMMARY_DESCRIPTION = 429;     // "Description:"
inline constexpr UINT IDS_SUMMARY_PARAGRAPH_BREAK = 430; // "\r\n\r\n"
inline constexpr UINT IDS_CONFIRM_DELETE_ENTRY = 424;    // "Are you certain you want to delete this entry?"
inline constexpr UINT IDS_PASTE_ITEM_GONE = 431;      // "Requested item for paste is no longer available: "
inline constexpr UINT IDS_PASTE_SOURCE_GONE = 432;    // "The source notebook required for this operation..."
inline constexpr UINT IDS_COPY = 433;                 // "Copy"
inline constexpr UINT IDS_OF = 434;                   // "of"
inline constexpr UINT IDS_CANNOT_UNDO = 10037;        // "Cannot Undo"
inline constexpr UINT IDS_PRINT_WHOLE_NOTEBOOK = 435; // "Do you want to print all entries in the notebook?"
inline constexpr UINT IDS_PRINT_WHOLE_SECTION = 436;  // "Do you want to print all entries in this section?"

// The band at the form's right edge that holds the buttons and the summary, in pixels.
inline constexpr int kBrowserButtonBand = 136;

class ONBKBrowser : public CFormView {
    DECLARE_DYNCREATE(ONBKBrowser)
public:
    ONBKBrowser();
    // Clears the notebook's browser pointer; the image list and the summary font go.
    ~ONBKBrowser() override;

    void OnInitialUpdate() override;
    // The document's update shows the summary text again.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The form's print job asks the print question; its begin and end do nothing.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    ONotebookDoc* GetDocument() const;

    // --- The browser's operations.
    virtual void PrintSelectedDirect() { PrintSelected(FALSE); }
    virtual void PrintSelectedPrompt() { PrintSelected(TRUE); }
    // Opens an entry (null: the selected one): an item's window, or every item below a
    // section or the notebook except regression items. The notebook becomes the
    // application's active notebook first (not for a regression item).
    virtual void OpenEntry(ONotebookEntry* pEntry);
    // Expands the nodes of sections and of the notebook whose expanded flag is set, or all of
    // them with bAll.
    virtual void ExpandSections(CObList* pEntries, BOOL bAll);
    // The summary of the selected entry, or a single blank (sections, entries without one).
    virtual void UpdateSummaryText();
    // Open needs a selection, Delete a selection other than the notebook.
    virtual void UpdateButtons();
    // The entry of the tree's selected node; null without one.
    virtual ONotebookEntry* GetSelected();
    // Has the notebook open the item with its window, then gives the item's view the focus
    // (a posted WM_SETFOCUS), which makes the item current.
    virtual void OpenItem(ONotebookEntry* pEntry);
    virtual void PrintEntryDirect(ONotebookEntry* pEntry) { PrintEntry(pEntry, FALSE); }
    // Opens an item entry and has its view print it.
    virtual void PrintEntry(ONotebookEntry* pEntry, BOOL bPrompt);
    // The notebook or a section: asked, then every item below it but regression items,
    // without the print dialog. An item other than a regression item: with the prompt given.
    virtual void PrintSelected(BOOL bPrompt);
    // The image-list index of the open image of the kind; -1 for a kind without one.
    virtual int GetImageIndex(int nKind);
    // Fills the tree from the entry list, then expands the sections whose expanded flag is
    // set.
    virtual void BuildTree(CObList* pEntries);
    // The 20-slot image list; null when it cannot be made.
    virtual HIMAGELIST CreateImageList();

    // --- Calls of the notebook document.
    // Keeps the node's look in step with the entry's window: the shown flag and the image,
    // and for a section or the notebook its expansion.
    void ShowEntry(ONotebookEntry* pEntry, BOOL bShown);
    // The label: the name, with "*" when modified.
    void SetEntryLabel(ONotebookEntry* pEntry, BOOL bModified);
    // The label: the name.
    void RenameEntryLabel(ONotebookEntry* pEntry);
    // Selects the entry's node (which hands the entry to the notebook).
    void SelectEntry(ONotebookEntry* pEntry);
    // The entry the selection handler kept.
    ONotebookEntry* GetSelectionEntry() const { return m_pSelected; }
    // The last paste or delete, for Undo.
    ONotebookEntryList* GetUndoList() { return &m_undoList; }

    // --- Entry commands (entry_commands.cpp, paste_entries.cpp).
    // Deletes an entry (null: the selected one) without asking: its loaded item is closed
    // (saved first), its node and the entry leave the tree and the notebook's list; a section
    // goes with everything below it, each entry before its owner. The entries themselves and
    // their sub-storages stay for the undo list. The notebook entry is never deleted.
    virtual void DeleteEntry(ONotebookEntry* pEntry);
    // Closes (saved) the loaded graph pages directly in the section.
    virtual void CloseSectionPages(ONotebookEntry* pSection);
    // Closes (saved) the entry's loaded item; a failure is dropped.
    virtual void DeleteEntryItem(ONotebookEntry* pEntry);
    // The selected entry becomes the application's copied entry.
    virtual void RememberSelected();
    // Pastes one entry: a copy of the source placed for the target in this browser's
    // notebook, with a name free there and its own copy of the source's sub-storage. The new
    // entry, or null (with the reason shown) when nothing was pasted.
    virtual ONotebookEntry* PasteEntry(ONotebookEntry* pTarget, ONotebookEntry* pSource);
    // Pastes everything below the source section, in list order, for the new section;
    // stops at the first entry that cannot be pasted.
    virtual void PasteSectionContents(ONotebookEntry* pNewSection, ONotebookEntry* pSourceSection);
    // Makes and places the entry of a pasted copy: a section at the top level; a worksheet
    // into a new section when the target's section already holds one (or the target is the
    // notebook); anything else into the target's section (a new one for the notebook). The
    // notebook is marked modified.
    virtual ONotebookEntry* MakePastedEntry(ONotebookEntry* pSource, const CString& name,
                                            ONotebookEntry* pTarget);
    // Brings the source's sub-storage up to date from its loaded item when that has unsaved
    // changes; TRUE for an item entry (which has a sub-storage to copy).
    virtual BOOL CommitEntryItem(ONotebookEntry* pSource);
    // The name a copy of the source takes in this browser's notebook: the name itself when
    // free, else "Copy of name", else "Copy (n) of name" with the first free n from 2.
    CString PastedName(const CString& sourceName);

    HWND GetTreeWindow() const { return m_hTree; }
    HIMAGELIST GetImageList() const { return m_hImageList; }
    const CString& GetSummaryText() const { return m_strSummary; }
    // The node of the entry (depth first from the root, into sections only); null when none.
    HTREEITEM FindNode(ONotebookEntry* pEntry);
    // The image index of the entry's node as its flags say.
    int ImageFor(ONotebookEntry* pEntry);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnOpenButton() { OpenEntry(nullptr); }
    void OnHelpButton();
    void OnBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    void OnDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnSelChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnOpenEntry() { OpenEntry(nullptr); }
    void OnDeleteButton();
    // Edit Info and the Summary... button: the notebook's Summary Information dialog on the
    // selected entry, then the selection's display again (not for a section).
    void OnEditInfo();
    void OnSummaryButton() { OnEditInfo(); }
    void OnEditClear() { OnDeleteButton(); }
    void OnEditCopy();
    void OnEditPaste();
    void OnEditUndo();
    void OnNewSection();
    void OnNewWorksheet();
    void OnNewReport();
    void OnNewRegression();
    void OnNewGraphPage();
    void OnUpdateOpen(CCmdUI* pCmdUI);
    void OnUpdateEditInfo(CCmdUI* pCmdUI);
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);

    // The tree's notifications the browser looks at before its message map.
    void OnTreeItemExpanded(const NMTREEVIEW* pNotify);
    void ShowPopupMenu();
    // Prints the items below a section or the notebook, without the print dialog.
    void PrintBelow(ONotebookEntry* pEntry);
    void SetNodeImage(HTREEITEM hNode, int nImage);
    void SetNodeText(HTREEITEM hNode, const CString& text);
    ONotebookEntry* EntryOf(HTREEITEM hNode);

    CString m_strSummary;
    HWND m_hTree = nullptr;
    HIMAGELIST m_hImageList = nullptr;
    HFONT m_hSummaryFont = nullptr;
    std::array<int, kBrowserImageSlots> m_imageIndex{};
    ONotebookEntry* m_pSelected = nullptr;
    ONotebookEntryList m_undoList;

    DECLARE_MESSAGE_MAP()
};
