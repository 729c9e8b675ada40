#include "platform/classlib/ole_client_item.h"

IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

namespace {

// Replaces a held reference with one of its own to `next`.
template <typename T>
void Hold(T*& held, T* next) {
    if (next)
        next->AddRef();
    if (held)
        held->Release();
    held = next;
}

} // namespace

COleClientItem::COleClientItem(COleDocument* pContainerDoc) {
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem() {
    Release(OLECLOSE_NOSAVE);
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

BOOL COleClientItem::IsModified() const {
    if (!m_lpObject)
        return FALSE;
    IPersistStorage* persist = nullptr;
    if (FAILED(m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))) ||
        !persist)
        return FALSE;
    const HRESULT hr = persist->IsDirty();
    persist->Release();
    return hr == S_OK;
}

void COleClientItem::Release(OLECLOSE) {
    Hold<IUnknown>(m_lpObject, nullptr);
    Hold<IStorage>(m_lpNewStorage, nullptr);
    Hold<IStorage>(m_lpStorage, nullptr);
    m_bNeedCommit = FALSE;
}

void COleClientItem::CommitItem(BOOL bSuccess) {
    if (!m_bNeedCommit && !m_lpNewStorage)
        return;
    IStorage* adopted = nullptr;
    if (m_lpNewStorage) {
        if (bSuccess) {
            if (m_lpStorage)
                m_lpStorage->Release();
            m_lpStorage = m_lpNewStorage;
            adopted = m_lpStorage;
        } else {
            m_lpNewStorage->Release();
        }
        m_lpNewStorage = nullptr;
    }
    if (m_lpObject) {
        IPersistStorage* persist = nullptr;
        if (SUCCEEDED(m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))) &&
            persist) {
            persist->SaveCompleted(adopted);
            persist->Release();
        }
    }
    m_bNeedCommit = FALSE;
}

void COleClientItem::SetObject(LPUNKNOWN lpObject) {
    Hold(m_lpObject, lpObject);
}

void COleClientItem::SetStorage(LPSTORAGE lpStorage) {
    Hold(m_lpStorage, lpStorage);
}

void COleClientItem::SetPendingStorage(LPSTORAGE lpStorage) {
    Hold(m_lpNewStorage, lpStorage);
    m_bNeedCommit = TRUE;
}
