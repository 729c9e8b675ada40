#pragma once
// COleClientItem: the part of an embedded object's item that the document's save protocol
// drives: the item's storage, the pending storage of a save in progress, and the
// need-commit flag.
//
// A save that writes the item into a storage other than its own (a new file root, a copy)
// creates the item's sub-storage there and hands it over as the pending storage
// (SetPendingStorage); an in-place save sets need-commit only. When the document's save is
// over, CommitItem(bSuccess):
//   1. does nothing when nothing is pending and need-commit is clear;
//   2. with a pending storage: on success releases the old storage and makes the pending one
//      the item's storage; otherwise releases the pending storage;
//   3. when the item has an object, tells it IPersistStorage::SaveCompleted with the storage
//      adopted, or with null when none was;
//   4. clears the pending storage and need-commit.
// The item holds its own reference to each storage, so an item whose storage is the
// document's root never releases the document's reference. A storage whose root was
// released meanwhile is reverted and can still be released.
//
// Creating, loading, drawing and activating objects are the subclasses'; the object is held
// as the IUnknown it was given (SetObject), and the item asks it for IPersistStorage.

#include "platform/classlib/ole_document.h"
#include "platform/ole/persist.h"

enum OLECLOSE { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };

class COleClientItem : public CDocItem {
    DECLARE_DYNAMIC(COleClientItem)
public:
    // Joins the container document's item list when one is given.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    // Releases the object and the storages; leaves the document's list.
    ~COleClientItem() override;

    // The object's IPersistStorage::IsDirty; FALSE without an object.
    virtual BOOL IsModified() const;
    // Releases the object and every storage the item holds. The object is told nothing: a
    // subclass that saves its object before closing (OLECLOSE_SAVEIFDIRTY) does so first.
    virtual void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);
    // The end of a save: adopt (bSuccess) or drop the pending storage, see above.
    virtual void CommitItem(BOOL bSuccess);

    // The item takes a reference of its own to each of these (null releases).
    void SetObject(LPUNKNOWN lpObject);
    void SetStorage(LPSTORAGE lpStorage);
    // A storage written by a save in progress; sets need-commit.
    void SetPendingStorage(LPSTORAGE lpStorage);
    void SetNeedCommit() { m_bNeedCommit = TRUE; }

    LPUNKNOWN GetObject() const { return m_lpObject; }
    LPSTORAGE GetStorage() const { return m_lpStorage; }
    LPSTORAGE GetPendingStorage() const { return m_lpNewStorage; }
    BOOL IsCommitNeeded() const { return m_bNeedCommit; }

protected:
    LPUNKNOWN m_lpObject = nullptr;
    LPSTORAGE m_lpStorage = nullptr;
    LPSTORAGE m_lpNewStorage = nullptr;
    BOOL m_bNeedCommit = FALSE;
};
