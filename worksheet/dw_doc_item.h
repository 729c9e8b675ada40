#pragma once
// ODWDocItem: the notebook item behind every data worksheet entry (entry kind 1). The cells
// live in a sheet of the worksheet engine, named by the item's 16-bit worksheet handle and
// shown in the engine's worksheet window, which the item's view makes and owns; the item
// reaches that window only through its view. The item owns its sub-storage in the notebook
// file and moves the sheet in and out of it through the worksheet stream engines:
//
//   "ONBVersion"             the item's version record
//   "ONBSummaryInformation"  the entry's summary information
//   "ONBContents"            the sheet, as the stream engines write it ("Contents" in items
//                            of format 6 and lower, which are read but never written again)
//
// It also keeps the graph pages that take their data from this worksheet (its dependents):
// deleting the worksheet deletes them first, renaming it retitles their windows.

#include "notebook/plain_doc_item.h"

#include "platform/classlib/collections.h"

#include <memory>

class CFrameWnd;
class DataBlock;
class OPageClientItem;
class WorksheetBlock;

// The storage name of a new worksheet is its item name followed by this.
inline constexpr char kWorksheetStorageSuffix[] = "ONB";
// The contents stream of items of format kLastPlainContentsFormat and lower, and of later ones.
inline constexpr char kOldContentsStream[] = "Contents";
inline constexpr char kContentsStream[] = "ONBContents";
inline constexpr WORD kLastPlainContentsFormat = 6;
// The highest item format a worksheet item writes.
inline constexpr DWORD kWorksheetItemFormat = 9;

// The version a worksheet item is written with into a notebook of the given version: the
// notebook's own, but never above the worksheet's current 9.9.
OItemVersion ItemVersionForNotebook(const OItemVersion& notebookVersion);

class ODWDocItem : public OPlainDocItem {
    DECLARE_DYNCREATE(ODWDocItem)
public:
    // A worksheet item of the notebook (joins its item list when one is given): version 9.9,
    // no worksheet handle, no data block, no dependents, no view.
    explicit ODWDocItem(ONotebookDoc* pDoc = nullptr);
    // Leaves the notebook's current-item and data-source pointers, cuts every dependent page
    // off from the worksheet, releases the sub-storage and deletes the data block.
    ~ODWDocItem() override;

    // --- Creation (the notebook's AddWorksheet and AddWorksheetEx).
    // A new worksheet (bCreateStorage: a new entry and sub-storage) or the worksheet of an
    // existing entry named lpszName (its sub-storage opened): frame and view, the engine's
    // worksheet window, the handle; the item becomes current and its entry is shown. The
    // sub-storage, or null on failure (the frame made is destroyed unless bKeepFrame).
    IStorage* CreateInNotebook(LPCSTR lpszName, BOOL bCreateStorage, BOOL bMakeVisible, BOOL bKeepFrame);
    // A new entry for a sheet that exists in the engine already under the handle: the view
    // attaches a worksheet window to it. The sub-storage, or null on failure.
    IStorage* CreateInNotebookEx(WORD nWorksheet, int nUnused, BOOL bMakeVisible);

    // --- The plain item.
    // The view closes its frame first, then the sub-storage is destroyed and the item deleted.
    void DestroyStorage(BOOL bUnused) override;

    // --- The item interface.
    // Renames; on success every dependent page's window is titled "page - worksheet".
    int SetName(const CString& name) override;
    // Deletes the dependent pages first; a page that refuses (2) keeps the worksheet and its
    // answer is returned.
    int Delete(BOOL bSave) override;
    // Writes the version record, the summary and the contents: in place into the open
    // sub-storage (bSameAsLoad), else into a new sub-storage of pStorage that the notebook
    // adopts or drops. A sheet the stream engine cannot write throws CFileException and
    // leaves the item modified.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    OItemVersion GetSaveVersion() override;
    // The worksheet window's modified state; FALSE without a window.
    BOOL IsModified() override;
    // The version check, then the sheet is read from the contents stream. FALSE (and the
    // sheet as it was) for a refused version or a stream the engine refuses.
    BOOL CheckVersion() override;
    // The application's worksheet template.
    CDocTemplate* GetDocTemplate() override;
    // The worksheet pointer becomes this item, the Excel pointer none; the other pointer
    // keeps a page this worksheet feeds, else takes the first dependent (none without one).
    void ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                          ONotebookItem** ppOther) override;
    // When the worksheet pointer is this item: another worksheet item of the notebook becomes
    // current, or the pointer is cleared when there is none.
    void ClearDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                         ONotebookItem** ppOther) override;
    void GetDataItems(ONotebookItem** ppFirst, ONotebookItem** ppSecond) override;
    // The object is a page item (a CObject); it is listed once.
    void AddDependent(void* pObject) override;
    void RemoveDependent(void* pObject) override;
    // The notebook's worksheet counter, which then grows by one.
    WORD GetNextNameNumber() override;
    // Renews the page's tie to the worksheet (RelinkPage).
    void ConnectToPage(ONotebookItem* pPageItem) override;
    // Sent to the worksheet window when there is one.
    void SetModified(BOOL bModified) override;
    // Stores the name; the worksheet window takes the frame title unless the frame's link
    // owns it.
    void SetNameString(const CString& name) override;

    // --- Own operations.
    // The block over the worksheet's cells, made on first request when the item has a handle
    // and a window (remade when the kept one failed or its window is gone); null otherwise.
    DataBlock* GetDataBlock();
    WORD GetWorksheetHandle() const { return m_nWorksheet; }
    // Stores the handle; a different, non-zero handle held already is kept and error 1 is
    // reported. The report's code (0 when stored).
    LONG SetWorksheetHandle(WORD nWorksheet);
    CObList* GetDependents() { return &m_dependents; }
    // The first dependent page item, or null.
    CObject* GetFirstDependent() const;
    // The engine's worksheet window shown by the item's view; null when there is none.
    // Reads the notebook's import path into the worksheet through the import filter module,
    // from the first cell on, and marks the worksheet modified; throws the class library's file
    // exception when the filter fails (dw_doc_item_import.cpp).
    void ImportFromFile(HMODULE hFilter);
    HWND GetWorksheetWindow() const;

    // --- Graph pages that draw from the worksheet (dw_doc_item_pages.cpp).
    // Ties the page to the worksheet: its linked-data record draws from the worksheet's sheet,
    // the page item takes the worksheet as its data source (and its title the worksheet's
    // name), and the page becomes a dependent, of this worksheet only. 0, or the code of the
    // error reported (nothing is tied then).
    LONG LinkToPage(OPageClientItem* pPage);
    // Renews a page's tie after the worksheet window was made again: the record, the page
    // window and the page's view are given the sheet and its window. Silent; nothing without
    // a worksheet handle or when the page's record cannot be reached.
    void RelinkPage(OPageClientItem* pPage);

protected:
    // Request sub-code to the worksheet window (0 when there is none).
    LRESULT SendToWorksheet(WPARAM nSubCode, LPARAM lParam) const;
    // Reads the sheet from the stream of that name in the sub-storage: the engine's result.
    int ReadContents(LPCSTR lpszStream);
    // Writes the sheet into "ONBContents" of the storage: the engine's result.
    int WriteContents(IStorage* pStorage);
    // Cuts every dependent page off from the worksheet (the page window stops reading the
    // sheet, the page item forgets its data source and its title the worksheet's name) and
    // empties the list.
    void ReleaseDependents();
    // Destroys the frame of the item's view (a creation path that failed).
    void DestroyFrame(CFrameWnd* pFrame);
    // The first steps of both creation paths: the frame and view, and the item named (the
    // given name or the next default one) with the name of its sub-storage. Null without a
    // notebook or a frame.
    CFrameWnd* BeginCreation(LPCSTR lpszName, BOOL bMakeVisible, CString& storageName);
    // A new sub-storage and the worksheet entry for it; when the entry cannot be made (its
    // name is taken) the sub-storage goes again and the answer is null.
    IStorage* CreateStorageAndEntry(const CString& storageName);

    std::unique_ptr<WorksheetBlock> m_pDataBlock;
    WORD m_nWorksheet = 0;
    CObList m_dependents{10};
};
