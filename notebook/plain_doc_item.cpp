/*
 * Manages the storage references of an item that has no OLE object behind it. A save enters
 * through BeginItemSave, which gets its target from PrepareSaveStorage and writes the shared
 * streams. A target made in another root waits in m_lpPendingStorage, with m_bSwitchPending set,
 * until ReleaseStorage settles it. Until then m_lpStorage still refers to the storage in use.
 */
#include "notebook/plain_doc_item.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/exception.h"

IMPLEMENT_DYNAMIC(OPlainDocItem, CDocItem)

OPlainDocItem::OPlainDocItem(ONotebookDoc* pDoc, DWORD major, DWORD minor)
    : ONotebookItem(pDoc, major, minor) {
    if (pDoc)
        pDoc->AddItem(this);
}

OPlainDocItem::~OPlainDocItem() {
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

ONotebookDoc* OPlainDocItem::GetNotebookDoc() const {
    return static_cast<ONotebookDoc*>(m_pDocument);
}

void OPlainDocItem::GetTitleText(CString& rText) const {
    rText.Empty();
    if (ONotebookDoc* doc = GetNotebookDoc())
        rText = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    rText += "-";
    rText += GetName();
}

void OPlainDocItem::SetPendingStorage(IStorage* pStorage) {
    // An earlier pending storage that was never settled is released here. Passing null drops it
    // and clears the switch flag.
    if (m_lpPendingStorage)
        m_lpPendingStorage->Release();
    m_lpPendingStorage = pStorage;
    m_bSwitchPending = pStorage != nullptr;
}

IStorage* OPlainDocItem::PrepareSaveStorage(IStorage* pStorage, BOOL bSameAsLoad, const ONotebookEntry& entry,
                                            DWORD mode) {
    // The caller gets a borrowed pointer here and below; the item holds the reference in
    // m_lpStorage or m_lpPendingStorage.
    if (bSameAsLoad && m_lpStorage)
        return m_lpStorage;
    if (!pStorage)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = nullptr;
    const HRESULT hr = pStorage->CreateStorage(entry.GetStorageName(), mode, 0, 0, &target);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // The notebook adopts it when the whole save succeeds, or drops it.
    SetPendingStorage(target);
    return target;
}

IStorage* OPlainDocItem::BeginItemSave(IStorage* pStorage, BOOL bSameAsLoad, const ONotebookEntry& entry,
                                       DWORD mode) {
    ONotebookDoc* doc = GetNotebookDoc();
    if (!doc)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = PrepareSaveStorage(pStorage, bSameAsLoad, entry, mode);
    // If either write throws, a new target stays pending, so ReleaseStorage(FALSE) is still needed
    // to drop it.
    doc->SaveStream(target, kStreamVersion, nullptr, &m_version);
    doc->SaveStream(target, kStreamSummary, nullptr, entry.GetSummary());
    return target;
}

// The item's own reference goes first, so that it does not hold the element open while the root
// destroys it. The entry must still be in the notebook, as it supplies the storage name. The item
// must be on the heap, and callers must not touch it afterwards.
void OPlainDocItem::DestroyStorage(BOOL /*bUnused*/) {
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    if (ONotebookDoc* doc = GetNotebookDoc()) {
        ONotebookEntry* entry = doc->FindEntry(GetName());
        IStorage* root = doc->GetRootStorage();
        if (entry && root)
            root->DestroyElement(entry->GetStorageName());
    }
    delete this;
}

void OPlainDocItem::ReleaseStorage(BOOL bAdopt) {
    if (!m_bSwitchPending)
        return;
    if (!bAdopt) {
        if (m_lpPendingStorage)
            m_lpPendingStorage->Release();
    } else if (m_lpPendingStorage) {
        if (m_lpStorage)
            m_lpStorage->Release();
        // The reference moves from the pending field to this one, so the pending pointer is
        // cleared below without a Release.
        m_lpStorage = m_lpPendingStorage;
    }
    m_lpPendingStorage = nullptr;
    m_bSwitchPending = FALSE;
}

HRESULT OPlainDocItem::OpenStorage(IStorage* /*pStorage*/) {
    if (m_lpStorage)
        return S_OK;
    if (ONotebookDoc* doc = GetNotebookDoc())
        m_lpStorage = doc->OpenItemStorage(GetName());
    return m_lpStorage ? S_OK : E_FAIL;
}

// A pending storage is left alone; only ReleaseStorage or SetPendingStorage gives that up.
void OPlainDocItem::CloseStorage() {
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
}
