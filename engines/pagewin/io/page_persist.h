#pragma once
// A page window's page as an embedded object: IPersistStorage over the page stream
// (page_stream.h), IOleObject (its client site, verbs and extent) and IDataObject (the whole
// page in the two private formats, and advises told when the page changes; page_ole_object.cpp).
// The page window hands it out as its OLE object (setting kSettingOleObject) and holds it while
// it lives; the page item saves and loads the page through it.

#include "engines/pagewin/attributes_api.h"

#include "platform/ole/com_object.h"
#include "platform/ole/ole_object.h"
#include "platform/ole/persist.h"

#include <map>

namespace pagewin {

class PageWindow;

// The class id of a page object when the program names none (setting kSettingClassId).
inline constexpr CLSID kPageObjectClassId{
    0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};

class PagePersist final
    : public ole::ComObject<
          PagePersist, ole::Offer<IPersistStorage, IID_IUnknown, IID_IPersist, IID_IPersistStorage>,
          ole::Offer<IOleObject, IID_IOleObject>, ole::Offer<IDataObject, IID_IDataObject>> {
public:
    explicit PagePersist(PageWindow& window) : window_(window) {}
    ~PagePersist();

    HRESULT GetClassID(CLSID* classId) override;
    HRESULT IsDirty() override;
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;

    // IOleObject. The verbs show (primary, show, open) or hide the page window.
    HRESULT SetClientSite(IOleClientSite* site) override;
    HRESULT GetClientSite(IOleClientSite** site) override;
    HRESULT Close(DWORD saveOption) override;
    HRESULT DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                   LPCRECT position) override;
    // The page's size in HIMETRIC units.
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override;

    // IDataObject: the whole page as a page stream in either private format; data set in
    // either format replaces the page (a damaged stream changes nothing).
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;

    // The page changed: it is marked modified and every data advise is told.
    void Changed();

private:
    friend ComObject;
    // The window owns the object: references only count the callers' holds, and the window's
    // own is never given up.
    void FinalRelease() { references_ = 1; }

    void Hold(IStorage* storage);
    void ReleaseStorage();

    PageWindow& window_;
    IStorage* storage_ = nullptr;
    bool handsOff_ = false;
    IOleClientSite* site_ = nullptr;
    std::map<DWORD, IAdviseSink*> sinks_;
    DWORD nextConnection_ = 1;
};

} // namespace pagewin
