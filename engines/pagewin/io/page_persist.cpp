/*
 * Keeps the page in step with a storage given by the container. Load and Save pass the page
 * between the storage and the engine's shared store, while the storage held for later saves is
 * tracked beside a hands-off flag. HandsOffStorage blocks saving until Hold or SaveCompleted lifts
 * the flag. The modified mark lives on the page itself and is cleared by Load and SaveCompleted,
 * not by Save.
 */
#include "engines/pagewin/io/page_persist.h"

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/window/page_window.h"

namespace pagewin {

HRESULT PagePersist::GetClassID(CLSID* classId) {
    if (!classId)
        return E_POINTER;
    *classId = window_.ClassId();
    return S_OK;
}

HRESULT PagePersist::IsDirty() {
    return PageEngine::Instance().Store().IntegerOf(window_.Page(), kPageModified) ? S_OK : S_FALSE;
}

void PagePersist::Hold(IStorage* storage) {
    // Referenced before the old storage is let go, since both may be the same object.
    if (storage)
        storage->AddRef();
    ReleaseStorage();
    storage_ = storage;
    handsOff_ = false;
}

void PagePersist::ReleaseStorage() {
    if (storage_)
        storage_->Release();
    storage_ = nullptr;
}

HRESULT PagePersist::InitNew(IStorage* storage) {
    if (!storage)
        return E_POINTER;
    Hold(storage);
    return S_OK;
}

// A damaged page stream leaves the page as it was.
HRESULT PagePersist::Load(IStorage* storage) {
    if (!storage)
        return E_POINTER;
    ObjectStore& store = PageEngine::Instance().Store();
    // Each failure returns before Hold, so the storage held earlier stays in place.
    switch (LoadPage(storage, store, window_.Page())) {
    case PageStreamResult::Done:
        break;
    case PageStreamResult::NoPage:
        return STG_E_FILENOTFOUND;
    case PageStreamResult::Truncated:
        return STG_E_READFAULT;
    default:
        return STG_E_INVALIDHEADER;
    }
    window_.AfterReplace();
    // Sheets are named anew in each run: the program links the page to its worksheet again.
    const Handle link = store.IntegerOf(window_.Page(), kPageDataLink);
    if (store.KindOf(link) == Kind::LinkedData)
        store.SetAttribute(link, kLinkSheet, std::uint32_t{0});
    // Cleared after the link is reset, so that loading does not itself leave the page modified.
    store.SetAttribute(window_.Page(), kPageModified, std::uint32_t{0});
    Hold(storage);
    return S_OK;
}

HRESULT PagePersist::Save(IStorage* storage, BOOL sameAsLoad) {
    // A given storage wins; the held one serves only when sameAsLoad is set. During hands-off even
    // a given storage is refused.
    IStorage* target = storage ? storage : (sameAsLoad ? storage_ : nullptr);
    if (!target || handsOff_)
        return E_UNEXPECTED;
    return SavePage(PageEngine::Instance().Store(), window_.Page(), target) == PageStreamResult::Done
               ? S_OK
               : STG_E_WRITEFAULT;
}

HRESULT PagePersist::SaveCompleted(IStorage* storage) {
    // A null storage keeps whatever is held; after HandsOffStorage that is nothing, so the next
    // Save needs a storage passed in.
    if (storage)
        Hold(storage);
    handsOff_ = false;
    PageEngine::Instance().Store().SetAttribute(window_.Page(), kPageModified, std::uint32_t{0});
    return S_OK;
}

HRESULT PagePersist::HandsOffStorage() {
    ReleaseStorage();
    handsOff_ = true;
    return S_OK;
}

} // namespace pagewin
