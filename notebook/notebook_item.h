#pragma once
// ONotebookItem: the interface every document item of a notebook implements beside its class
// library item base (OPlainDocItem or the OLE client item base). The notebook, its views,
// browser and wizards hold items by this interface. It supplies frame handling, naming,
// version checking, default names and activation; storage, saving, modification state, the
// document template and the document are the implementers'.

#include "notebook/item_version.h"

#include "platform/classlib/string.h"
#include "platform/ole/storage.h"

class CDocTemplate;
class CFrameWnd;
class OItemView;
class ONotebookDoc;
class ONotebookEntry;

// The results of ONotebookItem::Delete: deleted, or refused (the item stays as it was).
inline constexpr int kItemDeleted = 6;
inline constexpr int kItemDeleteRefused = 2;

// Tells the user that the item of that name cannot be read whole: it is damaged and is not
// opened. One message, naming the item.
void ReportUnreadableItem(const CString& name);

class ONotebookItem {
public:
    // The document is not kept (the item base holds it). The own version is the item form
    // of (major, minor); every item passes 9 and 9.
    ONotebookItem(ONotebookDoc* pDoc, DWORD major, DWORD minor);
    // Detaches the view.
    virtual ~ONotebookItem();
    ONotebookItem(const ONotebookItem&) = delete;
    ONotebookItem& operator=(const ONotebookItem&) = delete;

    virtual const CString& GetName() const;
    // Names the item, titles its frame with the name and marks it modified; 1.
    virtual int SetName(const CString& name);
    virtual OItemView* GetView() const;
    // Closes the view's frame; the view member becomes null.
    virtual void CloseView();
    virtual void ShowFrame(int nCmdShow);
    virtual BOOL IsFrameIconic() const;
    // Brings the frame to the top, shown normal when it was minimised.
    virtual void ActivateFrame();
    // Makes the item its notebook's current item, unless the notebook closes its items.
    virtual void OnActivate();
    // The end of putting the item into its notebook: it becomes the current item, selected in
    // the tree, its entry is shown and the frame's title carries the entry's changed mark.
    void ShowAsCurrent();
    // Gives the item's entry the changed mark (entry, frame title, notebook) when the item
    // reports changes and the entry has no mark yet.
    virtual void MarkModified();
    // Brings the "*" at the end of the frame's title in line with the entry's changed mark
    // (the entry of the item's name when null).
    virtual void UpdateModifiedMark(ONotebookEntry* pEntry);
    virtual IStorage* GetStorage() = 0;
    // Adopts (nonzero) or drops the sub-storage a save prepared.
    virtual void ReleaseStorage(BOOL bAdopt) = 0;
    // Closes the item, saved first with bSave; the item object is deleted; kItemDeleted.
    virtual int Delete(BOOL bSave);
    // Writes the item: in place into its open sub-storage, else into a new sub-storage of
    // pStorage.
    virtual void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) = 0;
    // SaveItem with the own version set to GetSaveVersion for the duration.
    virtual void SaveAsVersion(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad);
    // The version the item is written as, derived from the notebook's file version.
    virtual OItemVersion GetSaveVersion() = 0;
    // Reopens the sub-storage; 0 or a failure code.
    virtual HRESULT OpenStorage(IStorage* pStorage) = 0;
    virtual void CloseStorage() = 0;
    virtual BOOL IsModified() = 0;
    // Writes the item into its own sub-storage when it changed or was never written.
    virtual void SaveIfNeeded();
    // The item's part of the notebook's File/Import; nothing here.
    virtual void OnItemImport() {}
    // Reads the version stream of the sub-storage: 1 accepted, 0 refused (a newer major
    // number, message 492; an unreadable stream, ReportUnreadable).
    virtual BOOL CheckVersion();
    // ReportUnreadableItem for this item.
    void ReportUnreadable();
    virtual CDocTemplate* GetDocTemplate() = 0;
    virtual ONotebookDoc* GetDocument() = 0;
    // The notebook's three data-source pointers (worksheet, Excel worksheet, other): a
    // worksheet item stores itself in the first and clears the others, an Excel worksheet in
    // the second; others leave them.
    virtual void ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                                  ONotebookItem** ppOther) {}
    // Clears the pointers that point at this item.
    virtual void ClearDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                                 ONotebookItem** ppOther) {}
    virtual void GetDataItems(ONotebookItem** ppFirst, ONotebookItem** ppSecond) {}
    virtual void AddDependent(void* pObject) {}
    virtual void RemoveDependent(void* pObject) {}
    virtual void ConnectToPage(ONotebookItem* pPageItem) {}
    // The next default-name number (the notebook's counter of the item's entry kind).
    virtual WORD GetNextNameNumber() = 0;
    // The view is told its item and becomes the view member.
    virtual void AttachView(OItemView* pView);
    // The given name, or the template's document name and the next free number.
    virtual void MakeDefaultName(LPCSTR lpszName, CString& rName);
    virtual void SetModified(BOOL bModified) = 0;
    // Refuses a notebook or a ".CVD" file (message 126).
    virtual BOOL CanInsertFile(LPCSTR lpszPath);
    virtual void SetNameString(const CString& name);
    // A new frame from the item's template, updated and attached; null when none can be made.
    virtual CFrameWnd* CreateFrame(BOOL bMakeVisible);

    const OItemVersion& GetVersion() const { return m_version; }
    void SetVersion(const OItemVersion& version) { m_version = version; }
    const OItemVersion& GetStoredVersion() const { return m_storedVersion; }
    DWORD GetFlags() const { return m_nNewItem; }
    void SetFlags(DWORD flags) { m_nNewItem = flags; }
    void SetView(OItemView* pView) { m_pView = pView; }
    BOOL IsSavingAsVersion() const { return m_bSavingAsVersion; }

protected:
    // The entry's version and summary read again for the item: FALSE, after ReportUnreadable,
    // when either stream cannot be read.
    BOOL LoadEntryInfo(ONotebookEntry* pEntry);

    BOOL m_bSavingAsVersion = FALSE;
    OItemVersion m_version;
    OItemVersion m_storedVersion;
    CString m_strName;
    OItemView* m_pView = nullptr;
    DWORD m_nNewItem = 1;
};
