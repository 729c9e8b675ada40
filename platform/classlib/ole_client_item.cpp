/*
 * Keeps an embedded OLE object for a container document, with its state and storages. The item
 * holds counted references to the object, its current storage and a pending one, which CommitItem
 * adopts or drops. Methods that talk to the object query it for one interface and release that
 * before returning. The site and sink members receive the object's callbacks and pass them through
 * m_pThis to OnSaveObject, OnShowItem and OnChange. FinishCreate ends a creation, either moving
 * the item to loadedState or emptying it through Release.
 */
#include "platform/classlib/ole_client_item.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/string.h"
#include "platform/classlib/view.h"

IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

namespace {

// Replaces a held reference with one of its own to `next`.
template <typename T>
void Hold(T*& held, T* next) {
    // AddRef comes first: if both pointers are the same object, releasing the last reference first
    // would destroy it.
    if (next)
        next->AddRef();
    if (held)
        held->Release();
    held = next;
}

// The mode of a new item's sub-storage: transacted, replacing, exclusive, read-write.
constexpr DWORD kItemStorageMode = STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

} // namespace

COleClientItem::COleClientItem(COleDocument* pContainerDoc) {
    // The callbacks reach the item through these pointers, so they are set before the document
    // gets to know it.
    m_xOleClientSite.m_pThis = this;
    m_xAdviseSink.m_pThis = this;
    if (pContainerDoc) {
        pContainerDoc->AddItem(this);
        m_dwItemNumber = pContainerDoc->GetNewItemNumber();
    }
}

COleClientItem::~COleClientItem() {
    // Done while the item is still in its document, since a closing object may call back through
    // the site or sink.
    Release(OLECLOSE_NOSAVE);
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

BOOL COleClientItem::IsModified() const {
    IPersistStorage* persist = QueryObject<IPersistStorage>(IID_IPersistStorage);
    if (!persist)
        return FALSE;
    const HRESULT hr = persist->IsDirty();
    persist->Release();
    // IsDirty answers S_FALSE for an unchanged object, which SUCCEEDED would also accept.
    return hr == S_OK;
}

void COleClientItem::Release(OLECLOSE dwCloseOption) {
    if (IOleObject* object = QueryObject<IOleObject>(IID_IOleObject)) {
        object->Close(dwCloseOption);
        // Makes the object let go of the site, which lives inside this item. It follows Close
        // because a closing object may still ask the site to save.
        object->SetClientSite(nullptr);
        object->Release();
    }
    Hold<IUnknown>(m_lpObject, nullptr);
    Hold<IStorage>(m_lpNewStorage, nullptr);
    Hold<IStorage>(m_lpStorage, nullptr);
    m_bNeedCommit = FALSE;
    m_nItemState = emptyState;
}

void COleClientItem::Close(OLECLOSE dwCloseOption) {
    if (IOleObject* object = QueryObject<IOleObject>(IID_IOleObject)) {
        object->Close(dwCloseOption);
        object->Release();
    }
    // Unlike Release, this keeps the object and its storages, so the item can be activated again.
    if (m_lpObject)
        m_nItemState = loadedState;
}

void COleClientItem::CommitItem(BOOL bSuccess) {
    if (!m_bNeedCommit && !m_lpNewStorage)
        return;
    // Passed to SaveCompleted: null tells the object to go on with the storage it has, a pointer
    // to switch to that one.
    IStorage* adopted = nullptr;
    if (m_lpNewStorage) {
        if (bSuccess) {
            if (m_lpStorage)
                m_lpStorage->Release();
            // The pending reference moves over as it is, so no AddRef is needed.
            m_lpStorage = m_lpNewStorage;
            adopted = m_lpStorage;
        } else {
            m_lpNewStorage->Release();
        }
        m_lpNewStorage = nullptr;
    }
    if (IPersistStorage* persist = QueryObject<IPersistStorage>(IID_IPersistStorage)) {
        persist->SaveCompleted(adopted);
        persist->Release();
    }
    m_bNeedCommit = FALSE;
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg) {
    IOleObject* object = QueryObject<IOleObject>(IID_IOleObject);
    if (!object)
        return FALSE;
    RECT rect;
    HWND hwnd = nullptr;
    if (pView && pView->m_hWnd) {
        hwnd = pView->m_hWnd;
        pView->GetClientRect(&rect);
    }
    // rect is filled only when there is a window; otherwise the object gets null for both.
    const HRESULT hr = object->DoVerb(nVerb, lpMsg, &m_xOleClientSite, -1, hwnd, hwnd ? &rect : nullptr);
    object->Release();
    return SUCCEEDED(hr);
}

BOOL COleClientItem::GetExtent(LPSIZE lpSize, DWORD nDrawAspect) {
    IOleObject* object = lpSize ? QueryObject<IOleObject>(IID_IOleObject) : nullptr;
    if (!object)
        return FALSE;
    SIZEL size;
    // An aspect of -1 selects the item's own m_nDrawAspect. The size comes back in HIMETRIC units,
    // and lpSize is left alone on failure.
    const HRESULT hr =
        object->GetExtent(nDrawAspect == static_cast<DWORD>(-1) ? m_nDrawAspect : nDrawAspect, &size);
    object->Release();
    if (FAILED(hr))
        return FALSE;
    lpSize->cx = size.cx;
    lpSize->cy = size.cy;
    return TRUE;
}

BOOL COleClientItem::Draw(CDC* pDC, LPCRECT lpBounds, DWORD nDrawAspect) {
    IViewObject* view = pDC && lpBounds ? QueryObject<IViewObject>(IID_IViewObject) : nullptr;
    if (!view)
        return FALSE;
    const RECTL bounds{lpBounds->left, lpBounds->top, lpBounds->right, lpBounds->bottom};
    // A target device is named only when attributes come from another context than the output, as
    // in a CMetaFileDC after SetAttribDC with a different one.
    HDC target = pDC->m_hAttribDC != pDC->m_hDC ? pDC->m_hAttribDC : nullptr;
    const HRESULT hr = view->Draw(nDrawAspect == static_cast<DWORD>(-1) ? m_nDrawAspect : nDrawAspect, -1,
                                  nullptr, nullptr, target, pDC->m_hDC, &bounds);
    view->Release();
    return SUCCEEDED(hr);
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD /*dwParam*/) {
    switch (nCode) {
    case OLE_CHANGED:
    case OLE_SAVED:
        // A save by the object counts as a change too, because its data is part of the container
        // document.
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(TRUE);
        break;
    case OLE_CLOSED:
        // A late close notice must not make an emptied item look loaded.
        if (m_nItemState != emptyState)
            m_nItemState = loadedState;
        break;
    default:
        break;
    }
}

void COleClientItem::OnDeactivateUI(BOOL /*bUndoable*/) {
    if (m_nItemState == activeUIState)
        m_nItemState = activeState;
}

void COleClientItem::Deactivate() {
    if (m_nItemState == activeUIState)
        OnDeactivateUI(FALSE);
    // Tested after OnDeactivateUI, which has already moved activeUIState down to activeState.
    if (IsInPlaceActive())
        m_nItemState = loadedState;
}

void COleClientItem::SetObject(LPUNKNOWN lpObject) {
    Hold(m_lpObject, lpObject);
}

void COleClientItem::SetStorage(LPSTORAGE lpStorage) {
    Hold(m_lpStorage, lpStorage);
}

void COleClientItem::SetPendingStorage(LPSTORAGE lpStorage) {
    Hold(m_lpNewStorage, lpStorage);
    // Set even for a null storage, so CommitItem still calls SaveCompleted after a save into the
    // current one.
    m_bNeedCommit = TRUE;
}

void COleClientItem::GetItemStorage() {
    IStorage* root = m_pDocument ? m_pDocument->m_lpRootStg : nullptr;
    if (!root)
        AfxThrowOleException(E_UNEXPECTED);
    CString name;
    // Item number 3 gives "Embedding 3"; the create flag replaces an element already using that
    // name.
    name.Format("Embedding %lu", static_cast<unsigned long>(m_dwItemNumber));
    IStorage* storage = nullptr;
    const HRESULT hr = root->CreateStorage(name, kItemStorageMode, 0, 0, &storage);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // The old storage goes only after the new one exists, so a failure leaves the item as it was.
    if (m_lpStorage)
        m_lpStorage->Release();
    // CreateStorage hands over a counted reference; using Hold here would add one that nobody
    // releases.
    m_lpStorage = storage;
}

BOOL COleClientItem::FinishCreate(HRESULT sc) {
    // A success code without an object is a failure too, and Release then clears whatever was set
    // up.
    if (SUCCEEDED(sc) && m_lpObject) {
        m_nItemState = loadedState;
        return TRUE;
    }
    Release(OLECLOSE_NOSAVE);
    return FALSE;
}

BOOL COleClientItem::OnSaveObject() {
    IPersistStorage* persist = m_lpStorage ? QueryObject<IPersistStorage>(IID_IPersistStorage) : nullptr;
    if (!persist)
        return FALSE;
    // TRUE says the target is the storage the object already uses. That storage is transacted, so
    // the Commit below is what passes the data on to its parent.
    HRESULT hr = OleSave(persist, m_lpStorage, TRUE);
    if (SUCCEEDED(hr))
        hr = m_lpStorage->Commit(STGC_DEFAULT);
    // Called after a failed save as well: the object may not write to its storage between Save and
    // this call.
    persist->SaveCompleted(nullptr);
    persist->Release();
    return SUCCEEDED(hr);
}

void COleClientItem::OnShowItem(BOOL bShow) {
    if (m_nItemState == emptyState)
        return;
    m_nItemState = bShow ? openState : loadedState;
}

HRESULT COleClientItem::ExternalQueryInterface(REFIID iid, void** ppvObj) {
    // Both interfaces of the first entry answer with the site, so that pointer is the item's
    // IUnknown identity. The casts pick the right base before the pointer loses its type.
    return AnswerQuery(iid, ppvObj,
                       {{{IID_IUnknown, IID_IOleClientSite}, static_cast<IOleClientSite*>(&m_xOleClientSite)},
                        {{IID_IAdviseSink}, static_cast<IAdviseSink*>(&m_xAdviseSink)}});
}

// ---------------------------------------------------------------------------------------------
// The client site.

HRESULT COleClientItem::XOleClientSite::SaveObject() {
    return m_pThis->OnSaveObject() ? S_OK : E_FAIL;
}

HRESULT COleClientItem::XOleClientSite::OnShowWindow(BOOL fShow) {
    m_pThis->OnShowItem(fShow);
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// The advise sink.

void COleClientItem::XAdviseSink::OnDataChange(FORMATETC* pFormatetc, STGMEDIUM* /*pStgmed*/) {
    // Without a format the change is taken to concern the content aspect.
    m_pThis->OnChange(OLE_CHANGED, pFormatetc ? pFormatetc->dwAspect : DVASPECT_CONTENT);
}

void COleClientItem::XAdviseSink::OnViewChange(DWORD dwAspect, LONG /*lindex*/) {
    m_pThis->OnChange(OLE_CHANGED, dwAspect);
}

void COleClientItem::XAdviseSink::OnSave() {
    m_pThis->OnChange(OLE_SAVED, 0);
}

void COleClientItem::XAdviseSink::OnClose() {
    m_pThis->OnChange(OLE_CLOSED, 0);
}
