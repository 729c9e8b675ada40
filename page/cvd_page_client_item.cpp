#include "page/cvd_page_client_item.h"

#include "notebook/notebook_doc.h"

#include "platform/ole/storage.h"

IMPLEMENT_DYNCREATE(OCVDPageClientItem, OPageClientItem)

OCVDPageClientItem::OCVDPageClientItem(ONotebookDoc* pDoc) : OPageClientItem(pDoc) {}

OCVDPageClientItem::~OCVDPageClientItem() {
    // The root storage of an embedded page is the document's, never the item's to release.
    if (!IsFlagSet(kPageOwnStorage))
        m_lpStorage = nullptr;
}

void OCVDPageClientItem::Release(OLECLOSE dwCloseOption) {
    if (!IsFlagSet(kPageOwnStorage))
        m_lpStorage = nullptr;
    OPageClientItem::Release(dwCloseOption);
}

HRESULT OCVDPageClientItem::CreateEmbeddedPage(IStorage* pStorage, LPARAM lParam, BOOL bInit) {
    return OPageClientItem::CreateEmbeddedPage(pStorage, lParam, bInit);
}

HRESULT OCVDPageClientItem::OpenStorage(IStorage* pStorage) {
    return OPageClientItem::OpenStorage(pStorage);
}

void OCVDPageClientItem::CloseStorage() {
    OPageClientItem::CloseStorage();
}

void OCVDPageClientItem::SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) {
    OPageClientItem::SaveItem(pStorage, bRemember, bSameAsLoad);
    RefreshModificationTime();
}

int OCVDPageClientItem::Delete(BOOL bSave) {
    return OPageClientItem::Delete(bSave);
}

void OCVDPageClientItem::SetNameString(const CString& name) {
    OPageClientItem::SetNameString(name);
}

void OCVDPageClientItem::RefreshModificationTime() {
    STATSTG stat{};
    IStorage* storage = GetPendingStorage() ? GetPendingStorage() : m_lpStorage;
    if (!storage || FAILED(storage->Stat(&stat, STATFLAG_NONAME))) {
        m_modificationTime = 0;
        return;
    }
    m_modificationTime =
        (static_cast<std::uint64_t>(stat.mtime.dwHighDateTime) << 32) | stat.mtime.dwLowDateTime;
}
