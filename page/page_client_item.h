#pragma once
// OPageClientItem: the notebook item behind a graph page entry (entry kind 2). Its embedded
// object is the page the page engine serves: the item's view hosts the engine's page window,
// the window hands out the page's OLE object, and the item keeps that object like any other
// embedded object. The item's sub-storage of the notebook file holds:
//
//   "ONBVersion"             the item's version record (9.9)
//   "ONBSummaryInformation"  the entry's summary information
//   the page's own elements  written by the page object ("GPDoc Contents")
//
// A page may take its data from a worksheet item or an Excel worksheet item of the notebook
// (its data source); the data source keeps the page among its dependents.

#include "notebook/ole_client_item.h"

#include "platform/classlib/geometry.h"
#include "platform/ole/guid.h"

class CArchive;
class CFrameWnd;
class ODWDocItem;
class OPageClientItemView;

// The storage name of a new page is its item name followed by this.
inline constexpr char kPageStorageSuffix[] = "ONB";
// The notebook version whose pages are saved in the older page format, and that format.
inline constexpr DWORD kOlderPageFormat = 0x30000;

// The class id a page object is told to write into its storage: one fixed value, the same in
// every run and every notebook.
inline constexpr CLSID kPageObjectClsid{
    0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};

class OPageClientItem : public OOleClientItem {
    DECLARE_DYNCREATE(OPageClientItem)
public:
    explicit OPageClientItem(ONotebookDoc* pDoc = nullptr);
    // Leaves the notebook's pointers and its data source's dependents, then lets go of the
    // page object without saving it.
    ~OPageClientItem() override;

    // --- Creation.
    // The page's OLE object from the page window of the item's view, kept as the item's
    // object with its client site set and a data advise whose notices reach OnChange; with
    // bInit the object starts new in the storage (IPersistStorage::InitNew). The storage is
    // held as the item's. S_OK, E_OUTOFMEMORY when the window gives no object, or the
    // failing call's result; a failure keeps nothing.
    virtual HRESULT CreateEmbeddedPage(IStorage* pStorage, LPARAM lParam, BOOL bInit);
    // Puts the item into its notebook: a new page (bCreate: a new entry and sub-storage) or
    // the page of the existing entry named lpszName (its sub-storage opened), the storage held
    // by the item. The view is made with its frame unless one is given; a data source item
    // records the page. The item becomes current and its entry is shown. The page itself is
    // made afterwards (CreateEmbeddedPage; the load slot loads an existing one). FALSE when
    // anything fails: the item is then deleted, and no entry, storage, window or dependent of
    // it stays.
    virtual BOOL InsertIntoNotebook(LPCSTR lpszName, BOOL bCreate, ONotebookItem* pDataSource, LPARAM lParam,
                                    OPageClientItemView* pView, BOOL bMakeVisible = TRUE);
    // The page made from a template page: the entry of that name in the template notebook
    // (page_client_item_template.cpp).
    BOOL CreatePage(ONotebookDoc* pTemplateDoc, LPCSTR lpszPageName, BOOL bFlag);
    // The page imported from the archive's file by an import filter module
    // (page_client_item_import.cpp).
    void ImportPage(CArchive& ar, HMODULE hModule);

    // --- Loading and saving.
    // The page object loads the storage (the page engine's load settings around it): TRUE
    // when it did.
    virtual BOOL LoadFromStorage(IStorage* pStorage);
    // The page object saved into the storage (OleSave), in the older format when the notebook
    // asks for it; same-as-load when the storage is the item's own. A failure throws
    // COleException. The item is then not modified.
    virtual void SaveObject(IStorage* pStorage);
    // The older page format the notebook's version asks for: kOlderPageFormat for a 2.8
    // notebook, else 0 (none).
    virtual DWORD GetOlderFormat();
    // TRUE when the page has nothing the format cannot hold (always for none).
    virtual BOOL CanSaveInFormat(DWORD dwFormat);
    // Before a save: the page told to write the older format when the notebook writes one;
    // the setting it replaced (for RestoreFormat), 0 when nothing was changed.
    virtual LPARAM PrepareOlderFormat();
    virtual void RestoreFormat(LPARAM previous);
    // The page keeps the older format for good.
    virtual void ForceFormat(DWORD dwFormat);

    // --- The page window, through the item's view.
    // The page window's answer; 0 without a view or window.
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Tells the page window whether its page is the notebook's current page (1) or not (0):
    // only the current page shows its selection.
    LRESULT SendSetTitle(BOOL bFlag);
    // The window title: the name, then " - " and the data source's name when there is one.
    virtual void SetTitle();
    OPageClientItemView* GetPageView() const;

    // --- Data source.
    void SetDataWorksheet(ODWDocItem* pItem) { m_pDataWorksheet = pItem; }
    ODWDocItem* GetDataWorksheet() const { return m_pDataWorksheet; }
    void SetDataExcelItem(ONotebookItem* pItem) { m_pDataExcelItem = pItem; }
    ONotebookItem* GetDataExcelItem() const { return m_pDataExcelItem; }
    // The worksheet item when set, else the Excel item, else null.
    ONotebookItem* GetDataSourceItem() const;
    virtual BOOL IsGraphPage() { return TRUE; }
    // The page object's data object (no reference added); null without an object.
    IDataObject* GetPageDataObject() const { return m_lpDataObject; }

    // --- Class-library slots.
    // Lets go of the data advise and the data object, then the class library's release.
    void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE) override;
    // The page window runs the verb's command (0xE210 + |verb|); TRUE.
    BOOL DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg = nullptr) override;
    // The class library's notice, then a change or save reaches every server item.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    // The page's rectangle on the screen, as the page window places it.
    virtual void OnGetItemPosition(CRect& rPosition);

    // --- The item interface.
    int SetName(const CString& name) override;
    // The page object goes without a save, then the view.
    void CloseView() override;
    // The page leaves its data source first.
    int Delete(BOOL bSave) override;
    // The version record, the summary and the page: into the item's own sub-storage
    // (bSameAsLoad), else into a new sub-storage of pStorage that the notebook adopts or
    // drops. A failure throws COleException.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    // Save as the Part names it: the same as SaveItem.
    virtual void Save(IStorage* pStorage, int nStreamBase, BOOL bSameStorage);
    OItemVersion GetSaveVersion() override;
    // The stored version, or 9.9 when the stored minor number is 10 or more.
    virtual OItemVersion GetItemVersion();
    // The load slot: the version check, then the page loaded from the sub-storage. FALSE
    // (the page as it was) for a refused version or a page that cannot be read.
    BOOL CheckVersion() override;
    void ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                          ONotebookItem** ppOther) override;
    void ClearDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                         ONotebookItem** ppOther) override;
    // The application's graph-page template.
    CDocTemplate* GetDocTemplate() override;
    // The notebook's page counter, which then grows by one.
    WORD GetNextNameNumber() override;
    // The page window's modified attribute.
    void SetModified(BOOL bModified) override;

protected:
    // Withdraws the data advise and lets go of the page's data object.
    void ReleaseDataObject();
    // Takes the page out of its data source's dependents and clears both data-source fields.
    void LeaveDataSource();
    // What a failed InsertIntoNotebook made goes again, and the item with it.
    void UndoInsert(IStorage* pCreated, const CString& storageName, CFrameWnd* pFrame);
    // Whether PrepareOlderFormat changed the page's format setting.
    BOOL m_bFormatPrepared = FALSE;

    DWORD m_dwConnection = 0;
    IDataObject* m_lpDataObject = nullptr;
    ODWDocItem* m_pDataWorksheet = nullptr;
    ONotebookItem* m_pDataExcelItem = nullptr;
};
