#pragma once
// ONotebookDoc: the document behind one open notebook. It runs in compound-file mode (its
// root storage is the notebook file) and owns what the notebook holds while it is open: the
// entry list that forms the section tree, the items (through the class library's item list),
// the per-kind default-name counters, the notebook's file version, the current item and the
// current data sources. It reads and writes its compound file (notebook_file.cpp), saves with
// backups and in earlier formats (notebook_save.cpp), keeps its native format
// (notebook_doc_formats.cpp) and answers the persistence calls of OLE through its own
// IPersistStorage part.
//
// The notebook file:
//   "ONBVersion"             the notebook's version record (OItemVersion, 12 bytes)
//   "ONBNotebookInfo"        the default-name counters: a count, then one word per counter
//   "ONBDirectory"           the entries in tree order: a count, then per entry its kind,
//                            name, level, storage name and flags
//   "ONBSummaryInformation"  the notebook's summary (CNotebookSummaryInfo)
//   "\005SummaryInformation" the standard summary property set (written only)
//   one sub-storage per item, named by its entry's storage name, with the item's
//   "ONBVersion", "ONBSummaryInformation" and contents.
// Files before minor version 7 use the names without "ONB"; before minor 8 the directory
// has no levels (items belong to the last section read); see notebook_file.cpp.

#include "notebook/item_version.h"
#include "notebook/native_format.h"
#include "notebook/notebook_ids.h"

#include "platform/classlib/collections.h"
#include "platform/classlib/ole_server_doc.h"
#include "platform/ole/compobj.h"

#include <string>

#include <array>
#include <utility>
#include <vector>

class CArchive;
class CCmdUI;
class CFrameWnd;
class CNotebookSummaryInfo;
class ODWDocItem;
class OExcelClientItem;
class OPadDocItem;
class OFitDocItem;
class OItemView;
class ONBKBrowser;
class ONotebookEntry;
class ONotebookItem;
class OPageClientItem;
class OPageClientItemView;

// The saving modes of ONotebookDoc::GetSavingMode.
inline constexpr int kSaveNormal = 0;
inline constexpr int kSaveEarlierVersion = 1;
inline constexpr int kSaveCopy = 2;

class ONotebookDoc : public COleServerDoc {
    DECLARE_DYNAMIC(ONotebookDoc)
public:
    // Compound-file mode on; a root entry named "Notebook" is made and placed; the
    // application is locked.
    ONotebookDoc();
    // Tells an open picking wizard that this notebook goes, releases the backup copy, deletes
    // every entry and lets the application choose another active notebook when this one was
    // active.
    ~ONotebookDoc() override;

    // --- Class-library operations.
    void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The linking document's new document; the native format becomes the default one.
    BOOL OnNewDocument() override;
    // Probes the file and reads it as a notebook (notebook_file.cpp).
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // The save with the saving mode, the starting root and the plain items' pending storages
    // (notebook_save.cpp).
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    // Closes every loaded item without saving, then the class library's close.
    void OnCloseDocument() override;
    // Polls the items for changes; an imported notebook's question leads to Save As.
    BOOL SaveModified() override;
    void LoadFromStorage() override;
    void SaveToStorage() override;
    void OnSaveEmbedding(LPSTORAGE lpStorage) override;
    HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj) override;

    // --- Own operations.
    // Registers "Ostrel Notebook Format.2" and answers its format id.
    virtual CLIPFORMAT RegisterNotebookFormat();
    // After an open: the backup copy, and the items loaded at the last save shown again
    // ("RetainNotebookAppearance") or shown closed.
    virtual void OnOpenComplete();
    // TRUE when the compound file at the path (the open root with a null path) holds a
    // directory stream.
    virtual BOOL IsNotebookFile(LPCSTR lpszPath);
    // The probe of a file by path: a compound file with a directory stream, or a compound
    // file that cannot be opened (damaged or held by another program), is a notebook.
    static BOOL ProbeNotebookFile(LPCSTR lpszPath);
    // A new section entry (kind 3) placed at the top level; a default name when null.
    virtual ONotebookEntry* AddSection(LPCSTR lpszName);
    // The New dialog with the kinds of entry this program offers, then the chosen one made
    // (new_item_command.cpp). Nonzero when something was made.
    virtual BOOL NewItem();
    // Hides every loaded item's window (remembering which were minimised) or, with bDelete,
    // closes every loaded item through Delete(bFlag); kItemDeleted.
    virtual int HideItemFrames(BOOL bFlag, BOOL bDelete);
    // This notebook became the application's active notebook.
    virtual void OnBecomeActive();
    // Asked when another notebook takes over: the item windows are hidden and a notebook
    // the user never saved, opened nor changed is closed. 1 (this notebook never refuses).
    virtual int CloseIfIdle(BOOL bFlag);
    virtual BOOL CanActivateItems() { return m_bItemsActive; }
    // TRUE when the notebook's path names the regression library.
    virtual BOOL IsFitLibrary();
    // TRUE when the path's file name and extension are those of "Application"/
    // "FitTemplateFile" (default "STANDARD.OFL"), in any folder and letter case. The profile
    // is read once per run.
    static BOOL IsFitLibraryFile(LPCSTR lpszPath);
    virtual BOOL IsOpenedNatively() { return m_bOpenedNatively; }
    virtual BOOL IsImported() { return m_bImported; }
    virtual void GetImportPath(CString& rPath) { rPath = m_strImportPath; }
    virtual void SetImportPath(LPCSTR lpszPath) { m_strImportPath = lpszPath ? lpszPath : ""; }
    // The loaded item of that name (case-sensitive).
    virtual BOOL FindNotebookItem(LPCSTR lpszName, ONotebookItem** ppItem);
    // Renames an entry and its loaded item; 0 for an empty name or one in use.
    virtual BOOL RenameEntry(ONotebookEntry* pEntry, LPCSTR lpszNewName);
    // Opens the entry's item with its window: a loaded item's frame is activated; a graph
    // page opens its section's worksheet first. 1 for a section or the notebook and for an
    // item that is open now (its interface in *ppItem when asked), else 0.
    virtual BOOL OpenEntry(ONotebookEntry* pEntry, ONotebookItem** ppItem, BOOL bShow);
    // The first entry of the kind directly in the entry's section (kind 11: either
    // worksheet kind); null for the root.
    virtual ONotebookEntry* FindEntryInSection(ONotebookEntry* pEntry, int nKind);
    // The entry named like the current data item.
    virtual ONotebookEntry* GetCurrentItemEntry();
    // Entries of the kind one level inside the section.
    virtual int CountEntriesInSection(int nKind, ONotebookEntry* pSection, BOOL bLoadedPagesOnly);
    // A new entry of this document for the directory reader (not placed).
    virtual ONotebookEntry* NewEntry(int nKind, const CString& name, ONotebookDoc* pUnused,
                                     ONotebookEntry* pOwner);
    virtual const CString& GetSummaryItemName() { return m_strRootEntryName; }
    // Writes the object into a stream of the storage by stream id (or under an explicit
    // name), then commits the storage. A stream that cannot be made throws CFileException, a
    // failed commit COleException.
    virtual void SaveStream(IStorage* pStorage, int nStreamId, LPCSTR lpszName, CObject* pObject);
    // Reads a stream of the storage by stream id (or explicit name) into the object; a
    // missing stream reads nothing. Other failures throw CFileException.
    virtual void LoadStream(IStorage* pStorage, int nStreamId, LPCSTR lpszName, CObject* pObject);
    // The stream's contents through an archive that loads or stores them.
    void SerializeStream(CArchive& ar, int nStreamId, CObject* pObject);
    virtual BOOL IsOpenedOnRequest() { return FALSE; }
    virtual void SetOpenedOnRequest(BOOL /*bValue*/) {}
    virtual void SerializeDirectory(CArchive& ar);
    virtual void SerializeNotebookInfo(CArchive& ar);
    virtual const std::vector<NativeFormat>& GetNativeFormatTable();
    // Writes every loaded item into its sub-storage (notebook_save.cpp).
    virtual void SaveItems();
    // With "Backup Files"/"Save" on: a temporary copy of the root as it is now.
    virtual void MakeBackupCopy();
    // The current worksheet (else Excel worksheet) restored when minimised and brought to
    // the front; for a current graph page without data the user chooses where a new worksheet
    // for it goes, and the page gets it (item_window_commands.cpp).
    virtual void ShowCurrentWorksheet();
    // Gives a graph page without a data source a new worksheet: in the page's section, or
    // (bNewSection) in a new section that gets a copy of the page, which then stands for the
    // page. The worksheet's entry, or null when nothing was tied (no page, no browser, a page
    // that has data already, a worksheet that could not be made).
    virtual ONotebookEntry* AttachWorksheetToPage(ONotebookItem* pPageItem, BOOL bNewSection);
    // The current graph page restored when minimised and brought to the front.
    virtual void ShowCurrentPage();

    // --- Entries.
    CObList* GetEntryList() { return &m_entries; }
    ONotebookEntry* FindEntry(LPCSTR lpszName);
    BOOL HasEntry(LPCSTR lpszName) { return FindEntry(lpszName) != nullptr; }
    // Takes the entry out of the list without deleting it; FALSE when it is not there.
    BOOL RemoveEntry(ONotebookEntry* pEntry);
    void SetEntryName(LPCSTR lpszName) { m_strRootEntryName = lpszName; }
    // The entry of the root, or null.
    ONotebookEntry* GetRootEntry();
    // The browser's selection: the entry becomes the current entry, and the loaded item of
    // the entry, else of the first worksheet (or graph page) of its section, the current item.
    void SelectEntry(ONotebookEntry* pEntry);
    ONotebookEntry* GetCurrentEntry() const { return m_pCurrentEntry; }
    // Item entries with a storage name; the caller places them.
    ONotebookEntry* AddWorksheetEntry(LPCSTR lpszName, LPCSTR lpszStorageName);
    ONotebookEntry* AddExcelEntry(LPCSTR lpszName, LPCSTR lpszStorageName);
    ONotebookEntry* AddPageEntry(LPCSTR lpszName, LPCSTR lpszStorageName);
    ONotebookEntry* AddReportEntry(LPCSTR lpszName, LPCSTR lpszStorageName);
    ONotebookEntry* AddFitEntry(LPCSTR lpszName, LPCSTR lpszStorageName);
    ONotebookEntry* GetFitSection() const { return m_pFitSection; }
    void SetFitSection(ONotebookEntry* pSection) { m_pFitSection = pSection; }
    // Sets or clears the entry's changed mark; the loaded item's frame title follows and the
    // notebook is marked modified.
    void SetEntryModified(ONotebookEntry* pEntry, BOOL bModified, BOOL bBrowser);
    // Shown bit (and expanded for sections and the root) set or cleared.
    void ShowItem(ONotebookEntry* pEntry, BOOL bShow, BOOL bNotify = TRUE);
    // Marks the notebook modified, with "*" after the main window's title.
    void MarkNotebookModified();
    // The next number of an entry kind's default-name counter (post-increment).
    WORD NextNameNumber(int nKind);
    WORD GetNameCounter(int nKind) const { return m_nameCounters.at(static_cast<std::size_t>(nKind)); }
    WORD GetNameCounterCount() const { return m_nCounterCount; }

    // --- Import through the filter modules (notebook_import.cpp).
    // The module that reads data files.
    static constexpr const char* kDataImportModule = "impfilter";
    // The foreign file becomes the notebook's contents: a worksheet with its data through the
    // import filter File/Open chose (else the one CanImportFile finds), and a graph page when the
    // filter also reads the file as a page. FALSE after a report when nothing could be read.
    virtual BOOL ImportFile(LPCSTR lpszPath, BOOL a, BOOL b);
    // TRUE when the "impfilter" module reads the file as data; the filter's name, or "" when
    // the file is refused, in rFilter.
    virtual BOOL CanImportFile(LPCSTR lpszPath, std::string& rFilter);
    // File/Import of a worksheet or page view: the profile's import filters offered in the file
    // dialog, the chosen one reading the file into the worksheet window at its insertion cell.
    void RunImportFilter(HWND hWorksheet, WORD nWorksheet, HWND hOwner);

    // File/Export of a worksheet or page view and of the notebook (all four 0): the profile's
    // export section for what is exported offered in the file dialog, the chosen entry written
    // by its filter module, or the notebook saved in an earlier format (notebook_export.cpp).
    void RunExportFilter(HWND hWorksheet, HWND hPage, WORD nWorksheet, HWND hOwner);
    void OnFileExport();

    // --- Worksheet items (notebook_worksheets.cpp).
    // A new worksheet item of this notebook (not yet in it).
    virtual ODWDocItem* NewDWDocItem();
    // A worksheet item created in the notebook (ODWDocItem::CreateInNotebook with the name,
    // bCreateStorage, bMakeVisible and bKeepFrame): nonzero when it was made, with the item in
    // *ppItem when asked. An item that could not create itself is deleted.
    virtual BOOL AddWorksheet(LPCSTR lpszName, BOOL bCreateStorage, ODWDocItem** ppItem, BOOL bMakeVisible,
                              BOOL bKeepFrame);
    // The same over a sheet the worksheet engine holds already (ODWDocItem::CreateInNotebookEx).
    virtual BOOL AddWorksheetEx(WORD nWorksheet, ODWDocItem** ppItem, BOOL bMakeVisible);
    // A new Excel worksheet item of this notebook (not yet in it).
    virtual OExcelClientItem* NewExcelItem();
    // An Excel worksheet item created in the notebook (OExcelClientItem::CreateInNotebook with
    // the name, bCreateNew and bMakeVisible): nonzero when it was made, with the item in *ppItem
    // when asked (null otherwise). An item that could not create itself is deleted.
    virtual BOOL AddExcelWorksheet(LPCSTR lpszName, BOOL bCreateNew, OExcelClientItem** ppItem,
                                   BOOL bMakeVisible);
    // A new item of the entry kind with its interface in *ppItem; FALSE when none was made.
    virtual BOOL AddItemOfKind(int nKind, LPCSTR lpszName, void* pUnused, ONotebookItem** ppItem, BOOL bFlag);
    // A worksheet for the New command: asks first when the current section's pages would take
    // their data from it; 1 when one was made.
    virtual BOOL NewWorksheet();
    // The same for an Excel worksheet: 0 at once when Excel is not registered.
    virtual BOOL NewExcelWorksheet();
    // The command forms of NewWorksheet and NewExcelWorksheet, and their updates: enabled with
    // the notebook's browser (and, for Excel, a registered Excel).
    virtual void OnNewWorksheet() { NewWorksheet(); }
    virtual void OnNewExcelWorksheet() { NewExcelWorksheet(); }
    void OnUpdateNewWorksheet(CCmdUI* pCmdUI);
    void OnUpdateNewExcelWorksheet(CCmdUI* pCmdUI);
    // File/Ambrell...: the worksheet engine's linked-worksheet dialog, then the chosen sheet
    // shown (item_window_commands.cpp).
    virtual void OpenLinkedWorksheet();
    // The worksheet item over the engine's sheet brought forward, else a new item made over it
    // and shown.
    virtual void ShowWorksheetByHandle(WORD nWorksheet);
    // The worksheet item over the engine's sheet, or null.
    ODWDocItem* FindDWDocItemByHandle(WORD nWorksheet) const;
    // The loaded worksheet item of that name (case-sensitive), in *ppItem when asked.
    virtual BOOL FindWorksheetItemByName(LPCSTR lpszName, ODWDocItem** ppItem);
    // Fills a new notebook with its first worksheet and clears the notebook's modified mark; 1.
    virtual int CreateFirstItem();
    // The walk of the item list by worksheet item; null at the end.
    ODWDocItem* GetNextDWDocItem(POSITION& pos) const;

    // --- Report items (notebook_reports.cpp).
    // A new report item of this notebook (not yet in it).
    virtual OPadDocItem* NewPadItem();
    // A report item created in the notebook (OPadDocItem::CreateInNotebook with the name,
    // bCreate and bMakeVisible): nonzero when it was made, with the item in *ppItem when
    // asked. An item that could not create itself is deleted.
    virtual BOOL AddReport(LPCSTR lpszName, BOOL bCreate, OPadDocItem** ppItem, BOOL bMakeVisible);
    // A new report for the New command; 1 when one was made.
    virtual BOOL NewReport();
    // Every report item of the notebook becomes read-only (bReadOnly) or writable; the other
    // items are left as they are.
    void SetItemsReadOnly(BOOL bReadOnly);

    // --- Regression items (notebook_fits.cpp).
    // A new fit item of this notebook (not yet in it).
    virtual OFitDocItem* NewFitItem();
    // A fit item made in the notebook. With bPlace a new entry: in a regression library in the
    // section "User-Defined"; else in the section named, made when missing (a non-section entry
    // of that name refuses), or without a name in the selected entry's section (a new section
    // when nothing or the root is selected); that section becomes the regression section. Without
    // bPlace the item of the existing entry lpszName is opened. Nonzero with the item in *ppItem
    // when asked; an item that could not create itself is deleted.
    virtual BOOL AddFitItem(LPCSTR lpszName, LPCSTR lpszSection, BOOL bPlace, OFitDocItem** ppItem,
                            BOOL bFlag1, BOOL bFlag2);
    // A plain fit-text file becomes a new fit item of the notebook, saved into it; nonzero when
    // one was made.
    virtual BOOL ImportFitFile(LPCSTR lpszPath);
    // A new regression equation written in the Regression dialog, for the New command; 1 when
    // one was made. An empty text or a failed item is told and the dialog comes again.
    virtual BOOL NewRegressionItem();
    // Opening a regression entry: its item, loaded when it is not, goes to the Zizarudiva
    // Vodiri. A wizard that runs takes it; else it is posted to the view of the active
    // notebook's current graph page (OVM_STARTFIT), else of its current data item
    // (OVM_STARTFIT2); with neither the wizard starts on it without a view. Nonzero when the
    // item was handed on; an item no wizard took is released unsaved.
    virtual BOOL OpenFitEntry(ONotebookEntry* pEntry);

    // --- Graph page items (notebook_pages.cpp).
    // A new page item of this notebook (not yet in it).
    virtual OPageClientItem* NewPageItem();
    // A page item put into the notebook (OPageClientItem::InsertIntoNotebook with the name,
    // bCreate, the data item, the view and bMakeVisible): nonzero when it was made, with the
    // item in *ppItem when asked. Nothing while the notebook's items cannot be activated.
    virtual BOOL InsertPageItem(LPCSTR lpszName, BOOL bCreate, OPageClientItem** ppItem,
                                ONotebookItem* pDataItem, BOOL bMakeVisible, OPageClientItemView* pView);
    // InsertPageItem, then the item's page made: new (bCreate), or ready to be loaded from
    // the entry's sub-storage. A page that cannot be made is reported (error 1) and leaves
    // nothing behind.
    virtual BOOL AddGraphPage(LPCSTR lpszName, BOOL bCreate, OPageClientItem** ppItem,
                              ONotebookItem* pDataItem, BOOL bMakeVisible, OPageClientItemView* pView);
    // A new graph page for the current data source (the browser's section's worksheet when
    // there is no current one), laid out from the template notebook's page of that name (the
    // application's page-template notebook and its "Normal" page unless given); an empty page
    // without either, or when the template page cannot be opened. Marked modified; null when
    // none could be made or the template page cannot be read.
    virtual OPageClientItem* NewGraphPage(LPCSTR lpszTemplateName, ONotebookDoc* pTemplateDoc);
    // New Graph Page: NewGraphPage, then, with a current data item, the offer to create a graph.
    virtual void OnNewGraphPage();
    void OnUpdateNewGraphPage(CCmdUI* pCmdUI);
    // The loaded page item of that name (case-sensitive), in *ppItem when asked.
    BOOL FindPageItemByName(LPCSTR lpszName, OPageClientItem** ppItem);

    // --- Items and the current item.
    // The walk of the item list by notebook item interface; null at the end.
    ONotebookItem* GetNextNotebookItem(POSITION& pos) const;
    void SetCurrentItem(ONotebookItem* pItem, BOOL bSelect);
    void ForgetItem(ONotebookItem* pItem, BOOL bUnused = FALSE);
    // The current worksheet, else the current Excel worksheet; null when neither.
    ONotebookItem* GetCurrentDataItem() const;
    // The view of the current data item; null when there is no such item or it has no view.
    OItemView* GetCurrentDataView() const;
    ONotebookItem* GetCurrentPlainItem() const { return m_pCurrentWorksheet; }
    ONotebookItem* GetCurrentOleItem() const { return m_pCurrentExcel; }
    ONotebookItem* GetCurrentOtherItem() const { return m_pCurrentOther; }
    ONotebookItem* GetActiveItem() const { return m_pCurrentItem; }
    // A new sub-storage of the root (0x11012); "Internal error" and null on failure.
    IStorage* CreateItemStorage(LPCSTR lpszStorageName);
    // The sub-storage of the entry of that name (0x10012); the save/load report (112) and
    // null on failure.
    IStorage* OpenItemStorage(LPCSTR lpszEntryName);

    // --- Accessors.
    ONBKBrowser* GetBrowserView() const { return m_pBrowser; }
    // The browser registers itself when its window is made and leaves when it goes.
    void SetBrowserView(ONBKBrowser* pBrowser) { m_pBrowser = pBrowser; }
    // TRUE while the directory is read: the browser's tree is built once afterwards.
    BOOL IsReadingDirectory() const { return m_bReadingDirectory; }
    IStorage* GetRootStorage() const { return m_lpRootStg; }
    const OItemVersion& GetVersion() const { return m_version; }
    void SetVersion(const OItemVersion& version) { m_version = version; }
    int GetItemLoadMode() const { return m_nItemLoadMode; }
    int SetItemLoadMode(int nMode);
    BOOL IsInRegression() const { return m_bInRegression; }
    void SetSuppressFlag(BOOL bValue) { m_bInRegression = bValue; }
    CLSID* GetStoredClassId() { return &m_clsid; }
    CLIPFORMAT GetNativeClipFormat() const { return m_cfNative; }
    const CString& GetUserTypeName() const { return m_strUserType; }

    // --- Native formats (notebook_doc_formats.cpp).
    const NativeFormat& GetFormatEntry(int index);
    // The first table entry whose major number is at least the version's; the table's size
    // when none.
    int FindFormatForVersion(const OItemVersion& version);
    int FindFormatEntry(const CLSID& clsid);
    void RegisterNativeFormat(const OItemVersion& version);
    void SetDefaultNativeFormat();
    // The native-format index of an export format's name; the table's size when none.
    int FindExportFormat(LPCSTR lpszName);

    // --- Summary information (notebook_doc_commands.cpp).
    // The Summary Information dialog on the entry selected in the browser, else on the
    // notebook's own entry; the browser shows the entry's summary again afterwards.
    virtual void ShowSummaryInfo();
    void OnSummaryInfo() { ShowSummaryInfo(); }
    // File/Summary Info... needs the notebook's browser.
    void OnUpdateSummaryInfo(CCmdUI* pCmdUI);

    // --- The View commands (notebook_doc_commands.cpp): named after the current data item
    // or page, checked while that item is the active one.
    void OnUpdateViewData(CCmdUI* pCmdUI);
    void OnUpdateViewPage(CCmdUI* pCmdUI);
    // View/Statistics: named after the current worksheet, never checked, enabled while the
    // worksheet's view carries the command out itself (it opens the column statistics).
    virtual void OnUpdateViewStatistics(CCmdUI* pCmdUI);
    // The command handed to the current worksheet's view.
    virtual void ShowCurrentStatistics();
    // The current worksheet's view when it has a View/Statistics row of its own, else null.
    OItemView* GetStatisticsView() const;

    // --- Saving (notebook_save.cpp).
    void OnFileSave();
    void OnFileSaveAs();
    // What File/Save and File/Save As do, with their results. Every save of a whole notebook
    // goes through SaveNotebook, so that a notebook read from a file of another kind (a data
    // file, a workbook, a page file, a fit file) is never written over that file: it asks
    // where to save instead.
    BOOL SaveNotebook();
    BOOL SaveNotebookAs();
    void OnFileSaveCopyAs();
    // File/Close: the picking wizard is told first, then the class library's close.
    void OnFileClose();
    // File/Send: the class library's send of a copy, written as Save Copy As writes one.
    void OnFileSend();
    void OnUpdateFileSend(CCmdUI* pCmdUI) { OnUpdateFileSendMail(pCmdUI); }
    // Writes the notebook to the path in the version and native format of a table entry,
    // leaving the open document as it was. TRUE when the file was written.
    BOOL SaveAsVersion(LPCSTR lpszPath, const NativeFormat& format);
    // Asked by an item before it writes itself: TRUE when it is to write the notebook's
    // earlier format, FALSE for the current one. A notebook of an earlier version asks the
    // user (the current version then becomes the notebook's); cancelling throws
    // CUserException, which ends the save.
    virtual BOOL QuerySaveVersion();
    BOOL ExportNotebook(LPCSTR lpszPath, LPCSTR lpszFormatName);
    int GetSavingMode() const { return m_nSavingMode; }
    // The storage the current save started from; null outside a save.
    IStorage* GetStartingRoot() const { return m_lpStartingRoot; }
    IStorage* GetBackupCopy() const { return m_lpBackupCopy; }
    BOOL HasMovedToNewFile() const { return m_bMovedToNewFile; }
    // The path of the last open or save of this notebook (not the class library's path name).
    const CString& GetDocumentPath() const { return m_strDocumentPath; }
    void SetNative(BOOL bNative) { m_bOpenedNatively = bNative; }
    void SetImported(BOOL bImported) { m_bImported = bImported; }

    // The own IPersistStorage part: the class library's part first, then the items.
    class XNotebookPersistStorage : public ole::InterfacePart<ONotebookDoc, IPersistStorage> {
    public:
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT IsDirty() override;
        HRESULT InitNew(IStorage* pStg) override;
        HRESULT Load(IStorage* pStg) override;
        HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
        HRESULT SaveCompleted(IStorage* pStgNew) override;
        HRESULT HandsOffStorage() override;
    } m_xNotebookPersistStorage;

protected:
    // The snapshot a save takes of what it may have to give back.
    struct SaveSnapshot {
        bool taken = false;
        std::vector<std::pair<ONotebookEntry*, WORD>> entryFlags;
        // The items loaded when the save began; those loaded during it are closed after it.
        std::vector<ONotebookItem*> loadedBefore;
        struct ItemState {
            ONotebookItem* item;
            BOOL modified;
            DWORD flags;
        };
        std::vector<ItemState> items;
        // The starting root was copied into another file, leaving out what cannot be read.
        bool copiedRoot = false;
        std::vector<std::string> leftOut;
    };
    void TakeSaveSnapshot();
    // Before the root is committed: what cannot be read and was not written by an item is named
    // to the user, who may cancel the save (a user exception); a save into the same file then
    // leaves it out, as the copy into another file already did.
    void LeaveOutUnreadable();
    // Marks the notebook modified when a loaded item has changes of its own.
    void PollItemChanges();
    // Entries whose snapshot had the changed mark get it back.
    void RestoreChangedMarks();
    // Items that had changes or were never written get that state back (a copy or a failed
    // save wrote them somewhere the next save will not look).
    void RestoreItemStates();
    // The item windows open at the last save opened again through the browser; the other
    // entries flagged open (regression items, items that cannot be opened, every one when
    // the appearance is not retained) shown closed.
    void ReopenItemWindows();
    // Items the save had to load are closed again.
    void CloseItemsLoadedForSave();
    // ReleaseStorage on every plain item.
    void ReleasePlainItemStorages(BOOL bAdopt);
    void SaveEntry(ONotebookEntry* pEntry);
    // TRUE for the kinds whose earlier form only their loaded item writes.
    static BOOL LoadsForEarlierVersion(int nKind);
    // The entry's item loaded without its window for the save; when that fails, message 104
    // and a user exception that ends the save.
    void EnsureItemLoaded(ONotebookEntry* pEntry);
    // The earlier version record of an item that is not loaded, as its kind gives it.
    void SaveEarlierItemVersion(ONotebookEntry* pEntry);
    // With the items' streams under the names of an older file: every item entry's version
    // and summary read while the notebook's version still names them.
    void ReadItemInfos();
    // A version older than the current directory layout becomes the current version.
    void MoveToCurrentLayout();
    // The name of a stream id as a reader looks for it in this notebook's version.
    CString StreamName(int nStreamId) const;
    void ReadDirectoryCurrent(CArchive& ar, WORD count);
    void ReadDirectoryOlder(CArchive& ar, WORD count);
    // The section a new worksheet or Excel worksheet goes into; null when there is none.
    // bByBrowser tells that the browser's selection chose it.
    ONotebookEntry* ChooseWorksheetSection(BOOL& bByBrowser);
    // The section of the browser's selected entry: the entry when it is a section, a new
    // section when nothing or the notebook is selected, else the entry's owner.
    ONotebookEntry* SelectedSection();
    BOOL BackupEnabled();
    // Before a new worksheet of either kind: when the current section holds pages but no
    // worksheet, the pages would take their data from the new one; FALSE when the user
    // cancels.
    BOOL ConfirmSectionPagesTakeWorksheet();
    // The server that serves the document (its own, else its template's); null when none.
    COleObjectFactory* GetClassFactory() const;
    void WriteBackupFile();

    BOOL m_bOpenedNatively = FALSE;
    BOOL m_bImported = FALSE;
    OItemVersion m_version = OItemVersion::Current();
    WORD m_nCounterCount = kNameCounterCount;
    std::array<WORD, kNameCounterCount> m_nameCounters{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ONotebookItem* m_pCurrentWorksheet = nullptr;
    ONotebookItem* m_pCurrentExcel = nullptr;
    ONotebookItem* m_pCurrentOther = nullptr;
    ONotebookItem* m_pCurrentItem = nullptr;
    ONotebookEntry* m_pCurrentEntry = nullptr;
    ONBKBrowser* m_pBrowser = nullptr;
    BOOL m_bReadingDirectory = FALSE;
    IStorage* m_lpSendStorage = nullptr;
    IStorage* m_lpBackupCopy = nullptr;
    CString m_strRootEntryName;
    CString m_strImportPath;
    CObList m_entries{10};
    BOOL m_bItemsActive = TRUE;
    BOOL m_bWarnOnSectionPages = TRUE;
    int m_nItemLoadMode = 0;
    BOOL m_bInRegression = FALSE;
    CLIPFORMAT m_cfNative = 0;
    CString m_strUserType;
    CLSID m_clsid = CLSID_NULL;
    int m_nSaveFormat = 0;
    BOOL m_bVersionAsked = FALSE;
    ONotebookEntry* m_pFitSection = nullptr;

    // Saving.
    int m_nSavingMode = kSaveNormal;
    BOOL m_bOlderFormatWarned = FALSE;
    IStorage* m_lpStartingRoot = nullptr;
    BOOL m_bMovedToNewFile = FALSE;
    // The items' streams in the root carry the names without "ONB" of an older file.
    BOOL m_bBareItemStreams = FALSE;
    CString m_strDocumentPath;
    SaveSnapshot m_snapshot;

    DECLARE_MESSAGE_MAP()
};
