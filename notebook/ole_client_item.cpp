/*
 * Keeps an embedded object and its notebook item on the same sub-storage through opening, closing
 * and saving. The methods share m_lpStorage: null means closed, and OpenStorage, CloseStorage and
 * StorageForSave branch on it. A save asks StorageForSave where to write, and a later
 * ReleaseStorage settles what that call left pending. CloseStorage and OpenStorage pair up around
 * work that needs the sub-storage free.
 */
#include "notebook/ole_client_item.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"

IMPLEMENT_DYNAMIC(OOleClientItem, COleClientItem)

namespace {

constexpr DWORD kCreateItemStorage =
    STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x11012

} // namespace

OOleClientItem::OOleClientItem(ONotebookDoc* pDoc, DWORD major, DWORD minor)
    : COleClientItem(pDoc), ONotebookItem(pDoc, major, minor) {}

OOleClientItem::~OOleClientItem() = default;

void OOleClientItem::OnDeactivateUI(BOOL bUndoable) {
    COleClientItem::OnDeactivateUI(bUndoable);
    Deactivate();
    // Posting returns before the frame handles the message, so the frame and its view are not torn
    // down while this callback is still running.
    if (m_pView)
        if (CFrameWnd* frame = m_pView->GetParentFrame())
            frame->PostMessage(WM_CLOSE);
}

void OOleClientItem::CloseView() {
    Deactivate();
    ONotebookItem::CloseView();
}

void OOleClientItem::ReleaseStorage(BOOL bAdopt) {
    CommitItem(bAdopt);
}

HRESULT OOleClientItem::OpenStorage(IStorage* /*pStorage*/) {
    if (m_lpStorage)
        return S_OK;
    ONotebookDoc* doc = GetDocument();
    IStorage* storage = doc ? doc->OpenItemStorage(GetName()) : nullptr;
    if (!storage)
        return E_FAIL;
    if (m_lpObject) {
        IPersistStorage* persist = nullptr;
        HRESULT hr = m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
        if (SUCCEEDED(hr)) {
            hr = persist->SaveCompleted(storage);
            persist->Release();
        }
        if (FAILED(hr)) {
            storage->Release();
            return hr;
        }
    }
    // Set only after the object has accepted the storage, so a failure above leaves the item
    // closed and a later call tries again.
    m_lpStorage = storage;
    return S_OK;
}

void OOleClientItem::CloseStorage() {
    if (!m_lpStorage)
        return;
    if (m_lpObject) {
        IPersistStorage* persist = nullptr;
        if (SUCCEEDED(m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)))) {
            persist->HandsOffStorage();
            persist->Release();
        }
    }
    // The item gives up its reference even when the object has no IPersistStorage; the null below
    // makes a second close do nothing.
    m_lpStorage->Release();
    m_lpStorage = nullptr;
}

BOOL OOleClientItem::IsModified() {
    return m_lpObject ? COleClientItem::IsModified() : FALSE;
}

ONotebookDoc* OOleClientItem::GetDocument() {
    return static_cast<ONotebookDoc*>(m_pDocument);
}

// The pointer returned is borrowed on each path: the item keeps the reference, so the caller must
// not release it.
IStorage* OOleClientItem::StorageForSave(IStorage* pStorage, BOOL bSameAsLoad) {
    if (bSameAsLoad && m_lpStorage) {
        // The object is told the save is over when the notebook's save ends.
        SetNeedCommit();
        return m_lpStorage;
    }
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!pStorage || !entry)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = nullptr;
    const HRESULT hr = pStorage->CreateStorage(entry->GetStorageName(), kCreateItemStorage, 0, 0, &target);
    if (hr == STG_E_ACCESSDENIED && m_lpStorage && pStorage == doc->GetRootStorage()) {
        // The entry's sub-storage of this root is open already: the item was opened from it
        // during this save (an earlier-format save loads closed items), so it is its own.
        SetNeedCommit();
        return m_lpStorage;
    }
    if (FAILED(hr))
        AfxThrowOleException(hr);
    SetPendingStorage(target);
    // Returning target after this Release relies on SetPendingStorage holding a reference of its
    // own, unlike OPlainDocItem::SetPendingStorage, which takes over the caller's.
    target->Release();
    return target;
}

void OOleClientItem::GetItemStorage() {
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!entry)
        AfxThrowOleException(STG_E_FILENOTFOUND);
    IStorage* root = doc->GetRootStorage();
    if (!root)
        AfxThrowOleException(E_UNEXPECTED);
    IStorage* storage = nullptr;
    const HRESULT hr = root->CreateStorage(entry->GetStorageName(), kCreateItemStorage, 0, 0, &storage);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // The old storage is given up only once the new one exists, so a throw above leaves the item
    // with what it had.
    if (m_lpStorage)
        m_lpStorage->Release();
    m_lpStorage = storage;
}
