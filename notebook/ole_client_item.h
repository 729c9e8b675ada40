#pragma once
// OOleClientItem: the base of the notebook items whose contents are embedded objects (graph
// pages, Excel worksheets). It joins the class library's client item (the object, the item's
// storage and its part of the notebook's save) with the notebook item interface, so that the
// notebook names, shows, closes and saves an OLE item like any other. The item's storage is
// its sub-storage of the notebook's root, named by its entry's storage name.
//
// The object holds the item's storage too. Closing the storage therefore first tells the
// object to let go of it (IPersistStorage::HandsOffStorage), and reopening hands the object
// the storage reopened (SaveCompleted), which the item keeps as its own: so the notebook can
// close and reopen every item storage around an embedded save, and a second reopen finds
// the storage already open instead of failing on an element that is still in use.

#include "notebook/notebook_item.h"

#include "platform/classlib/ole_client_item.h"

class ONotebookDoc;

class OOleClientItem : public COleClientItem, public ONotebookItem {
    DECLARE_DYNAMIC(OOleClientItem)
public:
    // Enters the item in the notebook's item list; the item's own version is (major, minor).
    OOleClientItem(ONotebookDoc* pDoc, DWORD major, DWORD minor);
    ~OOleClientItem() override;

    // The class library's deactivation of the user interface, then the object is
    // deactivated and, when the item has a view, its frame is closed by a posted WM_CLOSE.
    void OnDeactivateUI(BOOL bUndoable) override;

    // The object is deactivated, then the view's frame closed.
    void CloseView() override;
    IStorage* GetStorage() override { return m_lpStorage; }
    // CommitItem: adopts (nonzero) or drops the sub-storage a save into a new root prepared.
    void ReleaseStorage(BOOL bAdopt) override;
    // Reopens the item's sub-storage in the notebook's root and hands it to the object:
    // S_OK at once when the item has its storage; E_FAIL when the sub-storage cannot be
    // opened; the failure of the object's IPersistStorage query or SaveCompleted, the
    // storage then closed again. An item without an object keeps the storage reopened.
    HRESULT OpenStorage(IStorage* pStorage) override;
    // The object lets go of the storage, then the item releases it.
    void CloseStorage() override;
    // FALSE without an object, else whether the object changed since it was saved.
    BOOL IsModified() override;
    using COleClientItem::IsModified;
    ONotebookDoc* GetDocument() override;

protected:
    // The item's sub-storage for a save: its own (bSameAsLoad, or its entry's sub-storage of the
    // notebook's root that is open already because the item was opened from it during this
    // save), else a new one (0x11012) in pStorage handed over as pending, which the notebook
    // adopts when the whole save succeeds or drops. Throws the class library's file exception
    // without a storage or entry, its OLE exception when the sub-storage cannot be made.
    IStorage* StorageForSave(IStorage* pStorage, BOOL bSameAsLoad);
    // A new sub-storage (0x11012) of the notebook's root under the storage name of the
    // item's entry, kept as the item's storage. An OLE exception with the storage call's
    // result when it cannot be made (STG_E_FILENOTFOUND when the item has no entry).
    void GetItemStorage() override;
};
