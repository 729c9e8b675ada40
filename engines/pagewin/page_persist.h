#pragma once
// A page window's page as an object kept in a storage: IPersistStorage over the page stream
// (page_stream.h). The page window hands it out as its OLE object (setting kSettingOleObject)
// and holds it while it lives; the page item saves and loads the page through it.

#include "engines/pagewin/pagewin_api.h"

#include "platform/ole/persist.h"

namespace pagewin {

class PageWindow;

// The class id of a page object when the program names none (setting kSettingClassId).
inline constexpr CLSID kPageObjectClassId{
    0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};

class PagePersist final : public IPersistStorage {
public:
    explicit PagePersist(PageWindow& window) : window_(window) {}
    PagePersist(const PagePersist&) = delete;
    PagePersist& operator=(const PagePersist&) = delete;
    ~PagePersist() { ReleaseStorage(); }

    HRESULT QueryInterface(REFIID iid, void** object) override;
    // The window owns the object: references only count the callers' holds.
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override { return references_ > 1 ? --references_ : 1; }

    HRESULT GetClassID(CLSID* classId) override;
    HRESULT IsDirty() override;
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;

private:
    void Hold(IStorage* storage);
    void ReleaseStorage();

    PageWindow& window_;
    ULONG references_ = 1;
    IStorage* storage_ = nullptr;
    bool handsOff_ = false;
};

} // namespace pagewin
