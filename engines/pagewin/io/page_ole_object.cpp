// The page as an embedded object: its client site, verbs and extent, its data in the two
// private formats, and the advises told when it changes.

#include "engines/pagewin/io/page_persist.h"
#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/win/winapi.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace pagewin {
namespace {

// HIMETRIC units (0.01 mm) in a thousandth of an inch.
constexpr double kHimetricPerMil = 2.54;

// The match rests on the clipboard format id alone; aspect and medium are not looked at, and a
// null format matches nothing.
bool IsPageFormat(const FORMATETC* format) {
    return format && (format->cfFormat == RegisterClipboardFormat(kClipboardFormat) ||
                      format->cfFormat == RegisterClipboardFormat(kClipboardFormat2));
}

} // namespace

// Gives back the references still held from Hold, SetClientSite and DAdvise.
PagePersist::~PagePersist() {
    ReleaseStorage();
    if (site_)
        site_->Release();
    for (auto& [connection, sink] : sinks_)
        sink->Release();
}

HRESULT PagePersist::SetClientSite(IOleClientSite* site) {
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot drop its last reference in between.
    if (site)
        site->AddRef();
    if (site_)
        site_->Release();
    site_ = site;
    return S_OK;
}

HRESULT PagePersist::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_POINTER;
    *site = site_;
    // The caller gets a reference of its own to release; with no site set it gets null and still
    // S_OK.
    if (site_)
        site_->AddRef();
    return S_OK;
}

HRESULT PagePersist::Close(DWORD saveOption) {
    // Only OLECLOSE_SAVEIFDIRTY on a modified page with a site saves, and the site's result is
    // passed on. Other cases return S_OK with nothing written.
    if (saveOption == OLECLOSE_SAVEIFDIRTY && site_ && IsDirty() == S_OK)
        return site_->SaveObject();
    return S_OK;
}

HRESULT PagePersist::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) {
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_OPEN:
        ShowWindow(window_.Window(), SW_SHOW);
        return S_OK;
    case OLEIVERB_HIDE:
        ShowWindow(window_.Window(), SW_HIDE);
        return S_OK;
    default:
        // This is a success code, so a caller testing with SUCCEEDED does not notice that the verb
        // was unknown.
        return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT PagePersist::GetExtent(DWORD, SIZEL* size) {
    if (!size)
        return E_POINTER;
    const ObjectStore& store = PageEngine::Instance().Store();
    // Page sizes are kept in thousandths of an inch: a width of 8500 gives 8500 * 2.54 = 21590, or
    // 215.9 mm.
    size->cx = static_cast<LONG>(std::lround(store.IntegerOf(window_.Page(), kPageWidth) * kHimetricPerMil));
    size->cy = static_cast<LONG>(std::lround(store.IntegerOf(window_.Page(), kPageHeight) * kHimetricPerMil));
    return S_OK;
}

HRESULT PagePersist::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium)
        return E_POINTER;
    if (!IsPageFormat(format))
        return DV_E_FORMATETC;
    const std::string bytes = EncodePage(PageEngine::Instance().Store(), window_.Page());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory)
        return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // With no release object named, the receiver owns the memory and frees it through
    // ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT PagePersist::QueryGetData(FORMATETC* format) {
    return IsPageFormat(format) ? S_OK : DV_E_FORMATETC;
}

HRESULT PagePersist::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (!IsPageFormat(format))
        return DV_E_FORMATETC;
    if (!medium || medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)
        return DV_E_TYMED;
    const auto* bytes = static_cast<const char*>(GlobalLock(medium->hGlobal));
    // The bytes are copied because the block is unlocked, and perhaps released, before decoding.
    // GlobalSize may exceed the size first asked for, so the copy can end in extra bytes. A failed
    // lock gives an empty string.
    const std::string data(bytes ? bytes : "", bytes ? GlobalSize(medium->hGlobal) : 0);
    GlobalUnlock(medium->hGlobal);
    if (release)
        ReleaseStgMedium(medium);
    // The stream is checked whole on a scratch page before the page is touched.
    ObjectStore scratch;
    if (DecodePage(data, scratch, scratch.Create(Kind::Page, 0)) != PageStreamResult::Done)
        return DV_E_FORMATETC;
    if (DecodePage(data, PageEngine::Instance().Store(), window_.Page()) != PageStreamResult::Done)
        return E_FAIL;
    // Reached only once the live page has been replaced; the window is brought up to date before
    // the sinks are told.
    window_.AfterReplace();
    Changed();
    return S_OK;
}

HRESULT PagePersist::DAdvise(FORMATETC*, DWORD, IAdviseSink* sink, DWORD* connection) {
    if (!sink || !connection)
        return E_POINTER;
    // The reference is kept until DUnadvise or the destructor. Format and flags are not stored, so
    // each sink hears of every change.
    sink->AddRef();
    *connection = nextConnection_++;
    sinks_[*connection] = sink;
    return S_OK;
}

HRESULT PagePersist::DUnadvise(DWORD connection) {
    const auto it = sinks_.find(connection);
    if (it == sinks_.end())
        return OLE_E_NOCONNECTION;
    IAdviseSink* sink = it->second;
    // The entry leaves the map before the release, so a sink that calls back from its Release no
    // longer finds it.
    sinks_.erase(it);
    sink->Release();
    return S_OK;
}

void PagePersist::Changed() {
    PageEngine::Instance().Store().SetAttribute(window_.Page(), kPageModified, std::uint32_t{1});
    // A sink may withdraw its advise while it is told.
    std::vector<IAdviseSink*> told;
    // The sinks are copied with an extra reference each: DUnadvise during the calls below may then
    // erase map entries without upsetting the loop or destroying a sink still to be told.
    for (auto& [connection, sink] : sinks_) {
        sink->AddRef();
        told.push_back(sink);
    }
    for (IAdviseSink* sink : told) {
        FORMATETC format;
        STGMEDIUM empty;
        sink->OnDataChange(&format, &empty);
        sink->Release();
    }
}

} // namespace pagewin
