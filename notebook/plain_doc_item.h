#pragma once
// OPlainDocItem: the base of the notebook items that are not OLE objects (worksheets,
// regression items, reports). It sits in the notebook's item list and holds the item's open
// sub-storage of the notebook's root, and the new sub-storage a Save As prepared until the
// notebook tells the item to adopt or drop it.

#include "notebook/notebook_item.h"

#include "platform/classlib/ole_document.h"

class OItemView;
class ONotebookEntry;

class OPlainDocItem : public CDocItem, public ONotebookItem {
    DECLARE_DYNAMIC(OPlainDocItem)
public:
    // Joins the document's item list when a document is given.
    OPlainDocItem(ONotebookDoc* pDoc, DWORD major, DWORD minor);
    // Leaves the document's list. The sub-storage is not released here: the subclasses and
    // CloseStorage do that.
    ~OPlainDocItem() override;

    ONotebookDoc* GetNotebookDoc() const;
    OItemView* GetItemView() const { return m_pView; }
    // The item's full title: the notebook's path (its title when it has none), "-" and the
    // item's name.
    void GetTitleText(CString& rText) const;
    // Stores the open sub-storage (the subclasses create or open it themselves).
    void SetStorage(IStorage* pStorage) { m_lpStorage = pStorage; }
    // A new sub-storage written by a save into another root, to be adopted or dropped by
    // ReleaseStorage; the item takes over the caller's reference.
    void SetPendingStorage(IStorage* pStorage);
    IStorage* GetPendingStorage() const { return m_lpPendingStorage; }
    // Where a save writes the item: its own open sub-storage when saving in place, else a new
    // sub-storage of pStorage named by the entry's storage name and made with the mode, held
    // as the pending storage for the notebook to adopt or drop. Failures throw.
    IStorage* PrepareSaveStorage(IStorage* pStorage, BOOL bSameAsLoad, const ONotebookEntry& entry,
                                 DWORD mode);
    // The start every item's save shares: the storage PrepareSaveStorage gives, with the item's
    // version record and the entry's summary written into it. Failures throw.
    IStorage* BeginItemSave(IStorage* pStorage, BOOL bSameAsLoad, const ONotebookEntry& entry, DWORD mode);

    // Removes the item for good: its sub-storage is released and destroyed in the notebook's
    // root, then the item object is deleted. The element destroyed is the one named by the
    // storage name kept in the item's entry, so a renamed or pasted item takes exactly its
    // own sub-storage along; an item without an entry destroys nothing in the root.
    virtual void DestroyStorage(BOOL bUnused);

    IStorage* GetStorage() override { return m_lpStorage; }
    void ReleaseStorage(BOOL bAdopt) override;
    // Reopens the sub-storage through the notebook when none is open: 0, else E_FAIL.
    HRESULT OpenStorage(IStorage* pStorage) override;
    void CloseStorage() override;
    ONotebookDoc* GetDocument() override { return GetNotebookDoc(); }

protected:
    IStorage* m_lpStorage = nullptr;
    IStorage* m_lpPendingStorage = nullptr;
    BOOL m_bSwitchPending = FALSE;
};
