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

    DECLARE_MESSAGE_MAP()
};
