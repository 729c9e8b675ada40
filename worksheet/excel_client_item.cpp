/*
 * Ties an Excel worksheet entry to its frame, its grid sheet and the graph pages that draw from
 * it. Creation makes the grid, takes the sheet handle and keeps the entry's storage; the load step
 * then fills the sheet and makes the link, and until then no cells are given out. Pages enter and
 * leave through the dependent calls, and the list they form decides which page is reported as fed
 * by this worksheet, which are retitled and which are cut off at the end.
 */
#include "worksheet/excel_client_item.h"

#include "app/notebook_app.h"
#include "app/server_lookups.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/item_view.h"
#include "notebook/new_item_frame.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/page_client_item.h"
#include "worksheet/data_source_pages.h"
#include "worksheet/excel_client_item_view.h"
#include "worksheet/worksheet_block.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"

IMPLEMENT_DYNCREATE(OExcelClientItem, OOleClientItem)

namespace {

// "Error obtaining Excel V.5 ClassID. Make sure Microsoft Excel is properly installed."
constexpr UINT IDS_EXCEL_CLASS_MISSING = 462;

OPageClientItem* AsPageItem(CObject* object) {
    return dynamic_cast<OPageClientItem*>(object);
}

} // namespace

OExcelClientItem::OExcelClientItem(ONotebookDoc* pDoc)
    : OOleClientItem(pDoc, kCurrentMajorVersion, kCurrentMinorVersion) {}

OExcelClientItem::~OExcelClientItem() {
    // The link was built on this item, so it goes while the item is still whole; the notebook
    // forgets the item last.
    m_pLink.reset();
    m_pCells.reset();
    ReleaseLinkedPages();
    if (ONotebookDoc* doc = GetDocument())
        doc->ForgetItem(this);
}

// ---------------------------------------------------------------------------------------------
// Creation.

CFrameWnd* OExcelClientItem::BeginCreation(LPCSTR lpszName, BOOL bMakeVisible) {
    CString name;
    return CreateNamedFrame(*this, lpszName, bMakeVisible, name);
}

BOOL OExcelClientItem::CreateWorkbook(LPCSTR /*lpszPath*/) {
    // A workbook is made by the spreadsheet program, and none can be started from here.
    AfxMessageBox(IsExcelRegistered() ? IDS_EXCEL_WINDOW_FAILED : IDS_EXCEL_CLASS_MISSING,
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

IStorage* OExcelClientItem::CreateInNotebook(LPCSTR lpszName, BOOL bCreateNew, BOOL bMakeVisible) {
    if (bCreateNew) {
        CreateWorkbook(nullptr);
        return nullptr;
    }
    CFrameWnd* frame = BeginCreation(lpszName, bMakeVisible);
    if (!frame)
        return nullptr;
    ONotebookDoc* doc = GetDocument();
    auto* view = dynamic_cast<OExcelClientItemView*>(m_pView);
    IStorage* storage = nullptr;
    // The storage is opened only behind a working grid, so the one null test below covers a
    // missing view, a failed grid and a failed open.
    if (view && view->CreateReadOnlyGrid() == 0)
        storage = doc->OpenItemStorage(GetName());
    if (!storage) {
        // The caller takes the item for not made: its frame goes with it.
        frame->DestroyWindow();
        return nullptr;
    }
    // The low word of the answer is the sheet handle. It must be stored before the load, because
    // ReadWorkbook gives up on a sheet of 0.
    m_nSheet = LOWORD(view->SendWorksheetMessage(grid::kSheetHandle, 0));
    m_lpStorage = storage;
    SetFlags(0);
    ShowAsCurrent();
    return storage;
}

// ---------------------------------------------------------------------------------------------
// The item interface.

int OExcelClientItem::SetName(const CString& name) {
    const int result = OOleClientItem::SetName(name);
    // The titles are built from GetName(), the name as the base stored it, and stay as they were
    // when the base answers 0.
    if (result)
        RetitlePages(m_linkedPages, GetName());
    return result;
}

int OExcelClientItem::Delete(BOOL bSave) {
    if (DeletePages(m_linkedPages, bSave) == kItemDeleteRefused)
        return kItemDeleteRefused;
    return OOleClientItem::Delete(bSave);
}

CDocTemplate* OExcelClientItem::GetDocTemplate() {
    ONotebookApp* app = GetNotebookApp();
    return app ? app->GetExcelTemplate() : nullptr;
}

void OExcelClientItem::ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                                        ONotebookItem** ppOther) {
    *ppWorksheet = nullptr;
    *ppExcel = this;
    // The current page stays when this worksheet feeds it.
    if (*ppOther && m_linkedPages.Find(dynamic_cast<CObject*>(*ppOther)))
        return;
    *ppOther = GetFirstLink();
}

void OExcelClientItem::ClearDataSource(ONotebookItem** /*ppWorksheet*/, ONotebookItem** ppExcel,
                                       ONotebookItem** ppOther) {
    // Once the Excel pointer has moved to another item, the page beside it belongs to that item
    // and is left alone.
    if (*ppExcel != this)
        return;
    *ppExcel = nullptr;
    *ppOther = nullptr;
}

void OExcelClientItem::GetDataItems(ONotebookItem** ppFirst, ONotebookItem** ppSecond) {
    *ppFirst = nullptr;
    *ppSecond = this;
}

void OExcelClientItem::AddDependent(void* pObject) {
    // The caller must have passed a CObject pointer: a cast from void* adjusts nothing, so a
    // pointer to another base of the same object would be misread.
    auto* object = static_cast<CObject*>(pObject);
    // Other kinds of object are passed over without notice. Listing a page once lets
    // RemoveDependent drop it with a single removal.
    if (AsPageItem(object) && !m_linkedPages.Find(object))
        m_linkedPages.AddTail(object);
}

void OExcelClientItem::RemoveDependent(void* pObject) {
    // An object that is not listed gives a null position, and nothing happens.
    if (POSITION pos = m_linkedPages.Find(static_cast<CObject*>(pObject)))
        m_linkedPages.RemoveAt(pos);
}

void OExcelClientItem::ConnectToPage(ONotebookItem* pPageItem) {
    if (auto* page = dynamic_cast<OPageClientItem*>(pPageItem))
        LinkPageToSheet(*page, m_nSheet, GetGridWindow());
}

WORD OExcelClientItem::GetNextNameNumber() {
    ONotebookDoc* doc = GetDocument();
    return doc ? doc->NextNameNumber(kEntryExcelWorksheet) : 1;
}

OPageClientItem* OExcelClientItem::GetFirstLink() const {
    return m_linkedPages.IsEmpty() ? nullptr : AsPageItem(m_linkedPages.GetHead());
}

void OExcelClientItem::ReleaseLinkedPages() {
    std::vector<OPageClientItem*> pages;
    for (POSITION pos = m_linkedPages.GetHeadPosition(); pos;)
        if (OPageClientItem* page = AsPageItem(m_linkedPages.GetNext(pos)))
            pages.push_back(page);
    // The list is emptied before a page is touched, and the loop runs over the copy, so a
    // RemoveDependent call made while a page is being cut off cannot upset the walk.
    m_linkedPages.RemoveAll();
    for (OPageClientItem* page : pages) {
        // A page that has since taken its data from another item keeps that source.
        if (page->GetDataExcelItem() != this)
            continue;
        UnlinkPageFromSheet(*page);
        page->SetDataExcelItem(nullptr);
        // The title is set after the item is cleared, so the page no longer has this worksheet to
        // name in it.
        page->SetTitle();
    }
}

// ---------------------------------------------------------------------------------------------
// The sheet, as the data block reads it.

HWND OExcelClientItem::GetGridWindow() const {
    HWND window = m_pView ? m_pView->GetItemWindow() : nullptr;
    return window && ::IsWindow(window) ? window : nullptr;
}

DataBlock* OExcelClientItem::GetWorkbookCells() {
    const HWND window = GetGridWindow();
    // A block made for a window that is gone would ask a dead window for its extents.
    if (m_pCells && (!m_pCells->IsValid() || m_pCells->GetWindow() != window))
        m_pCells.reset();
    // The block is made on first use and kept. The link exists only after a successful load, so
    // testing it keeps an unfilled sheet from being served. The item owns the block and drops it
    // when the grid window changes, so a caller should ask again and not hold the pointer.
    if (!m_pCells && m_nSheet != 0 && window && m_pLink)
        m_pCells = std::make_unique<WorksheetBlock>(m_nSheet, window, false);
    return m_pCells.get();
}

std::uint32_t OExcelClientItem::GetUsedExtent() {
    DataBlock* cells = GetWorkbookCells();
    if (!cells)
        return 0;
    const auto rows = static_cast<std::uint32_t>(cells->GetRowCount());
    const auto columns = static_cast<std::uint32_t>(cells->GetColumnCount());
    // Columns take the high word and rows the low one: 300 rows and 5 columns give 0x0005012C.
    return (columns & 0xFFFF) << 16 | (rows & 0xFFFF);
}

int OExcelClientItem::GetExcelColumnLength(int column) {
    DataBlock* cells = GetWorkbookCells();
    return cells ? cells->GetColumnLength(column) : 0;
}

DataResult OExcelClientItem::UpdateLinkedPages(int, int, const CellValue*, int) {
    return kDataWriteRefused;
}
