#pragma once
// COleClientItem: an embedded object in a container document: the object, the item's
// storage, the item's part of the document's save protocol, and the container's side of the
// object's notices.
//
// Creation. A subclass makes its object (from a server it knows), keeps it with SetObject
// and ends with FinishCreate(result): on success the item is loaded, otherwise everything
// taken is released. The storage of a new item comes from GetItemStorage, which a subclass
// overrides to choose where its storage lives; by default it is a sub-storage
// "Embedding <n>" of the document's root, n the item's number in the document.
//
// Notices. The item is the object's client site (GetClientSite: SaveObject saves the object
// into the item's storage in place; OnShowWindow opens and closes the item) and offers an
// advise sink (GetAdviseSink) to pass to the object's IDataObject::DAdvise: data and view
// changes reach OnChange(OLE_CHANGED), a save OnChange(OLE_SAVED), a close
// OnChange(OLE_CLOSED). By default OnChange marks the document modified on a change or a
// save. Both parts count references on the item, whose life is its document's.
//
// Saving. A save that writes the item into a storage other than its own (a new file root, a
// copy) creates the item's sub-storage there and hands it over as the pending storage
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
// Not on this platform: in-place activation inside a container window. An item is loaded,
// or open while its object shows a window of its own; IsInPlaceActive is FALSE unless a
// subclass's state says otherwise.

#include "platform/classlib/ole_document.h"
#include "platform/ole/com_object.h"
#include "platform/ole/ole_object.h"

class CDC;
class CView;

class COleClientItem : public CDocItem, public ole::OwnedReferences {
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // Joins the container document's item list when one is given.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    // Releases the object and the storages; leaves the document's list.
    ~COleClientItem() override;

    // The item's interface lookup for its two parts (IUnknown and IOleClientSite give the client
    // site, IAdviseSink the advise sink).
    HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);

    // The object's IPersistStorage::IsDirty; FALSE without an object.
    virtual BOOL IsModified() const;
    // Closes the object (IOleObject::Close with the option; with OLECLOSE_SAVEIFDIRTY a
    // changed object saves itself through the client site first), withdraws the item's site
    // and releases the object and every storage the item holds.
    virtual void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE);
    // Back to the loaded state (IOleObject::Close); the object stays.
    void Close(OLECLOSE dwCloseOption = OLECLOSE_SAVEIFDIRTY);
    // The end of a save: adopt (bSuccess) or drop the pending storage, see above.
    virtual void CommitItem(BOOL bSuccess);

    // Runs a verb of the object for the view (its window is the object's parent window);
    // TRUE when the object accepted it.
    virtual BOOL DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg = nullptr);
    // The object's extent (HIMETRIC) for the aspect (-1: the item's own); FALSE without an
    // object or when it cannot say.
    BOOL GetExtent(LPSIZE lpSize, DWORD nDrawAspect = static_cast<DWORD>(-1));
    // Has the object draw itself into the rectangle (logical units of pDC) through its
    // IViewObject; the attribute context of pDC is the target device. FALSE when it cannot.
    BOOL Draw(CDC* pDC, LPCRECT lpBounds, DWORD nDrawAspect = static_cast<DWORD>(-1));

    // The object changed, was saved or closed (see above).
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    // The object's user interface goes away (bUndoable: the step can be undone); an item
    // active with its user interface stays active without it.
    virtual void OnDeactivateUI(BOOL bUndoable);
    // Ends in-place activation: the user interface first, then back to the loaded state.
    void Deactivate();
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    ItemState GetItemState() const { return m_nItemState; }
    DWORD GetDrawAspect() const { return m_nDrawAspect; }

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
    DWORD GetItemNumber() const { return m_dwItemNumber; }
    // The item's two interfaces for the object (no reference added).
    LPOLECLIENTSITE GetClientSite() { return &m_xOleClientSite; }
    LPADVISESINK GetAdviseSink() { return &m_xAdviseSink; }

protected:
    // Sets m_lpStorage to the storage of a new item (see above); throws COleException when
    // the storage cannot be made.
    virtual void GetItemStorage();
    // The end of creation: with a successful result and an object the item is loaded (TRUE);
    // otherwise the object and storages are released (FALSE).
    BOOL FinishCreate(HRESULT sc);
    // The object was saved in place through the client site: saves it into the item's own
    // storage and commits that; FALSE when there is nothing to save into or the save failed.
    virtual BOOL OnSaveObject();
    // The object's window was shown or hidden.
    virtual void OnShowItem(BOOL bShow);

    LPUNKNOWN m_lpObject = nullptr;
    LPSTORAGE m_lpStorage = nullptr;
    LPSTORAGE m_lpNewStorage = nullptr;
    BOOL m_bNeedCommit = FALSE;
    ItemState m_nItemState = emptyState;
    DWORD m_nDrawAspect = DVASPECT_CONTENT;
    DWORD m_dwItemNumber = 0;

    class XOleClientSite : public ole::InterfacePart<COleClientItem, IOleClientSite> {
    public:
        HRESULT SaveObject() override;
        HRESULT OnShowWindow(BOOL fShow) override;
    } m_xOleClientSite;

    class XAdviseSink : public ole::InterfacePart<COleClientItem, IAdviseSink> {
    public:
        void OnDataChange(FORMATETC* pFormatetc, STGMEDIUM* pStgmed) override;
        void OnViewChange(DWORD dwAspect, LONG lindex) override;
        void OnSave() override;
        void OnClose() override;
    } m_xAdviseSink;

private:
    // The object's interface iid (a reference for the caller), or null.
    template <typename I>
    I* QueryObject(REFIID iid) const {
        void* p = nullptr;
        if (!m_lpObject || FAILED(m_lpObject->QueryInterface(iid, &p)))
            return nullptr;
        return static_cast<I*>(p);
    }
};
