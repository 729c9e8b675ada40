#pragma once
// OExcelClientItem: the notebook item behind an Excel worksheet entry (entry kind 8). A notebook
// made where a spreadsheet program runs keeps the workbook itself in the entry's sub-storage,
// as that program saved it:
//
//   "ONBVersion"             the item's version record
//   "ONBSummaryInformation"  the entry's summary information
//   "Workbook"               the workbook's record stream (Excel 97-2003), or
//   "Book"                   the same in the Excel 5.0/95 form
//   the embedding's own elements, which the item keeps as they are
//
// No spreadsheet program runs here, so the workbook is never changed: the item reads the first
// worksheet of the stream through the import filter module (the reader runs in a process of its
// own, so a damaged workbook costs only this entry) into a sheet of the worksheet engine, which
// its view shows read-only. The Excel data block (CExcelLink) reads that sheet as it would read
// Excel's, so that graphs, t-tests and fits take the entry's columns as they take a worksheet's,
// and refuses every write. Saving copies the storage as it was, the workbook byte for byte.
//
// Graph pages that draw from the worksheet stand in the item's list of linked pages: they draw
// from its sheet, are retitled with it and are closed before it.

#include "notebook/ole_client_item.h"
#include "worksheet/excel_link.h"

#include "platform/classlib/collections.h"

#include <memory>
#include <string>

class OPageClientItem;
class WorksheetBlock;

// The storage name of a new Excel worksheet is its item name followed by this.
inline constexpr char kExcelStorageSuffix[] = "ONB";
// The workbook's stream in the Excel 97-2003 form, and in the Excel 5.0/95 form.
inline constexpr char kWorkbookStream[] = "Workbook";
inline constexpr char kExcel95BookStream[] = "Book";
// What a workbook's version code is: 2 for the Excel 97-2003 form, 0 for the older one.
inline constexpr int kExcel97VersionCode = 2;
inline constexpr int kExcel95VersionCode = 0;

class OExcelClientItem : public OOleClientItem, public ExcelLinkHost {
    DECLARE_DYNCREATE(OExcelClientItem)
public:
    // Version 9.9, no link, no pages, no sheet.
    explicit OExcelClientItem(ONotebookDoc* pDoc = nullptr);
    // Deletes the link, cuts every linked page off from the sheet (the page keeps what it drew
    // and forgets the item) and leaves the notebook's pointers.
    ~OExcelClientItem() override;

    // --- Creation (the notebook's AddExcelWorksheet).
    // The worksheet of the existing entry named lpszName: frame and view, the view's read-only
    // grid window, the entry's sub-storage held by the item; the item becomes current and its
    // entry is shown. The workbook is read by the load slot (CheckVersion). A new workbook
    // (bCreateNew) needs the spreadsheet program: the user is told that it is not registered
    // (or cannot be started) and nothing is made. The sub-storage, or null on failure (the
    // frame made is destroyed).
    IStorage* CreateInNotebook(LPCSTR lpszName, BOOL bCreateNew, BOOL bMakeVisible);
    // A new workbook: none can be made here. The user is told why; FALSE.
    BOOL CreateWorkbook(LPCSTR lpszPath);

    // --- The item interface.
    // Renames; on success every linked page's frame is titled "page - worksheet".
    int SetName(const CString& name) override;
    // Closes every linked page first; a page that refuses keeps the worksheet open and its
    // answer (kItemDeleteRefused) is returned. Then the item closes (kItemDeleted).
    int Delete(BOOL bSave) override;
    // The version record, the summary and everything else of the item's storage as it is (the
    // workbook byte for byte): in place into its own sub-storage (bSameAsLoad), else copied into
    // a new sub-storage of pStorage that the notebook adopts or drops. A failure throws
    // COleException.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    OItemVersion GetSaveVersion() override;
    // The load slot: the version check, then the workbook read into the sheet. FALSE, after
    // telling the user why, for a refused version, a storage without a workbook, a workbook in
    // the Excel 5.0/95 form that cannot be read, or a damaged one.
    BOOL CheckVersion() override;
    // The application's Excel worksheet template.
    CDocTemplate* GetDocTemplate() override;
    // The Excel pointer becomes this item, the worksheet pointer none; the other pointer keeps
    // a page this item feeds, else takes the first linked page (none without one).
    void ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                          ONotebookItem** ppOther) override;
    // When the Excel pointer is this item, it and the other pointer are cleared.
    void ClearDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                         ONotebookItem** ppOther) override;
    void GetDataItems(ONotebookItem** ppFirst, ONotebookItem** ppSecond) override;
    // The object is a page item; it is listed once.
    void AddDependent(void* pObject) override;
    void RemoveDependent(void* pObject) override;
    // The page draws from the item's sheet.
    void ConnectToPage(ONotebookItem* pPageItem) override;
    // The notebook's Excel worksheet counter, which then grows by one.
    WORD GetNextNameNumber() override;
    // Nothing to mark: the workbook is never changed here, so the item is never modified.
    void SetModified(BOOL /*bModified*/) override {}

    // --- What the Excel data block asks of the item.
    bool IsExcelRunning() const override { return false; }
    int GetExcelVersionCode() const override { return m_nVersionCode; }
    ExcelWorksheetDriver* GetWorksheetDriver() override { return nullptr; }
    // The last used row and column of the sheet, counted from 1 (0 for an empty sheet).
    std::uint32_t GetUsedExtent() override;
    // The length of the column's data.
    int GetExcelColumnLength(int column) override;
    // Never reached: the block writes nothing into a workbook it cannot change.
    DataResult UpdateLinkedPages(int row, int column, const CellValue* cells, int count) override;
    // A block over the sheet; null before the workbook is read or without a grid window.
    DataBlock* GetWorkbookCells() override;

    // --- Own operations.
    // The data block over the worksheet; null before the workbook was read.
    CExcelLink* GetLink() { return m_pLink.get(); }
    // The first linked page, or null.
    OPageClientItem* GetFirstLink() const;
    CObList* GetLinkedPages() { return &m_linkedPages; }
    // The sheet of the worksheet engine that holds the first worksheet's cells; 0 before the
    // workbook is read.
    WORD GetSheetHandle() const { return m_nSheet; }
    // The grid window of the item's view; null when there is none.
    HWND GetGridWindow() const;
    // The workbook's stream name ("Workbook" or "Book"); empty before it was found.
    const std::string& GetWorkbookStreamName() const { return m_streamName; }

    // --- Data exchange: the analyses work on a hidden worksheet that holds a copy of the sheet.
    // A hidden grid window over a new sheet, a child of the item's view; null when none can be made.
    HWND CreateScratchWorksheet();
    // The workbook's used range copied through the data block into the window's sheet at the
    // same rows and columns: 1, or 0 for a null window, a window without a sheet, or a copy that
    // failed.
    int CopyRangeToWorksheet(HWND hWindow);
    // Destroys the window; whether one was given.
    BOOL DestroyScratchWorksheet(HWND hWindow);

protected:
    // The first steps of creation: the frame and view, and the item named.
    CFrameWnd* BeginCreation(LPCSTR lpszName, BOOL bMakeVisible);
    // The workbook stream of the item's storage read into the sheet: TRUE, or FALSE after
    // telling the user why not.
    BOOL ReadWorkbook();
    // Tells the user, naming the item, one of the reasons its workbook cannot be shown.
    void ReportWorkbookProblem(int problem) const;
    // Stops every linked page reading the sheet and empties the list.
    void ReleaseLinkedPages();

    CObList m_linkedPages{10};
    std::unique_ptr<CExcelLink> m_pLink;
    std::unique_ptr<WorksheetBlock> m_pCells;
    int m_nVersionCode = kExcel97VersionCode;
    WORD m_nSheet = 0;
    std::string m_streamName;
};
