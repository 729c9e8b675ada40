/*
 * Implements an OLE object whose whole content is one byte string and which logs most incoming
 * calls as text, before checking arguments, so refused calls show up too. Load fills the payload
 * from a storage, Save writes it back, and GetData renders it. Change replaces it and tells the
 * sinks registered through DAdvise. The site, storage and sinks are counted references, taken in
 * SetClientSite, Hold and DAdvise and given up on replacement, DUnadvise or destruction.
 */
#include "recording_ole_object.h"
#include "stream_bytes.h"

#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

#include <cstring>

namespace oletest {

namespace {

constexpr const char* kContents = "Contents";

std::string ReadStream(IStorage* stg, HRESULT* result) {
    return testing::StreamBytes(stg, kContents, result);
}

} // namespace

// Release only counts down and never deletes, so whoever created the object ends its lifetime.
// References still held at that point are dropped here.
RecordingOleObject::~RecordingOleObject() {
    for (auto& [connection, sink] : sinks)
        sink->Release();
    if (site)
        site->Release();
    if (storage)
        storage->Release();
}

HRESULT RecordingOleObject::QueryInterface(REFIID iid, void** ppv) {
    *ppv = nullptr;
    // IUnknown goes through the IOleObject base because COM identity needs the same pointer for
    // every such query, and the four bases have different addresses.
    if (iid == IID_IUnknown || iid == IID_IOleObject)
        *ppv = static_cast<IOleObject*>(this);
    else if (iid == IID_IDataObject)
        *ppv = static_cast<IDataObject*>(this);
    else if (iid == IID_IPersist || iid == IID_IPersistStorage)
        *ppv = static_cast<IPersistStorage*>(this);
    else if (iid == IID_IViewObject)
        *ppv = static_cast<IViewObject*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT RecordingOleObject::SetClientSite(IOleClientSite* pClientSite) {
    calls.push_back(pClientSite ? "SetClientSite" : "SetClientSite null");
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot drop its last reference.
    if (pClientSite)
        pClientSite->AddRef();
    if (site)
        site->Release();
    site = pClientSite;
    return S_OK;
}

HRESULT RecordingOleObject::GetClientSite(IOleClientSite** ppClientSite) {
    *ppClientSite = site;
    // The caller gets its own reference to release. With no site the result is S_OK and a null
    // pointer.
    if (site)
        site->AddRef();
    return S_OK;
}

HRESULT RecordingOleObject::Close(DWORD dwSaveOption) {
    calls.push_back("Close " + std::to_string(dwSaveOption));
    if (dwSaveOption == OLECLOSE_SAVEIFDIRTY && dirty && site) {
        // A failed save ends the close early, so no sink hears OnClose. Clearing dirty is left to
        // Load or SaveCompleted.
        if (FAILED(site->SaveObject()))
            return E_FAIL;
        NotifySaved();
    }
    for (auto& [connection, sink] : sinks)
        sink->OnClose();
    return S_OK;
}

HRESULT RecordingOleObject::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                   LPCRECT lprcPosRect) {
    // With a site and a window but no rectangle, verb -2 is logged as "DoVerb -2 site window".
    calls.push_back("DoVerb " + std::to_string(iVerb) + (pActiveSite ? " site" : "") +
                    (hwndParent ? " window" : "") + (lprcPosRect ? " rect" : ""));
    if (iVerb == refusedVerb)
        return E_FAIL;
    // The stored site is told, not pActiveSite, which only affects the log entry.
    if (iVerb == OLEIVERB_OPEN && site)
        site->OnShowWindow(TRUE);
    return S_OK;
}

HRESULT RecordingOleObject::GetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
    calls.push_back("GetExtent " + std::to_string(dwDrawAspect));
    if (dwDrawAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    *psizel = kRecordingObjectExtent;
    return S_OK;
}

HRESULT RecordingOleObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    calls.push_back("GetData " + std::to_string(pformatetcIn->cfFormat));
    // QueryGetData logs nothing, so a request leaves a single entry. Its DV_E_TYMED also comes
    // back as DV_E_FORMATETC here.
    if (FAILED(QueryGetData(pformatetcIn)))
        return DV_E_FORMATETC;
    // The payload, tagged with the format asked for, so that a test sees which was rendered.
    std::string bytes = std::to_string(pformatetcIn->cfFormat) + ":" + payload;
    // Payload "abc" asked for as format 49152 gives "49152:abc", 9 bytes with no terminating null.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = memory;
    // With no release object, the receiver owns the memory and frees it with ReleaseStgMedium.
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT RecordingOleObject::QueryGetData(FORMATETC* pformatetc) {
    // Registered clipboard formats start at 0xC000, so predefined ones such as CF_TEXT are
    // refused.
    if (!pformatetc || pformatetc->cfFormat < 0xC000)
        return DV_E_FORMATETC;
    return (pformatetc->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
}

HRESULT RecordingOleObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) {
    calls.push_back("SetData " + std::to_string(pformatetc->cfFormat));
    if (pformatetc->cfFormat < 0xC000 || pmedium->tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    const auto* bytes = static_cast<const char*>(GlobalLock(pmedium->hGlobal));
    received[pformatetc->cfFormat] = std::string(bytes, GlobalSize(pmedium->hGlobal));
    GlobalUnlock(pmedium->hGlobal);
    // The medium is freed only after its bytes are copied. On the refusal above it stays with the
    // caller, whatever fRelease says.
    if (fRelease)
        ReleaseStgMedium(pmedium);
    return S_OK;
}

HRESULT RecordingOleObject::DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                    DWORD* pdwConnection) {
    calls.push_back("DAdvise " + std::to_string(pformatetc->cfFormat) + " " + std::to_string(advf));
    if (!pAdvSink || !pdwConnection)
        return E_INVALIDARG;
    // The format and flags are only logged, so each sink hears of every change. Connections count
    // up from 1 and are not reused after DUnadvise.
    pAdvSink->AddRef();
    *pdwConnection = ++nextConnection_;
    sinks[*pdwConnection] = pAdvSink;
    return S_OK;
}

HRESULT RecordingOleObject::DUnadvise(DWORD dwConnection) {
    calls.push_back("DUnadvise " + std::to_string(dwConnection));
    auto it = sinks.find(dwConnection);
    if (it == sinks.end())
        return OLE_E_NOCONNECTION;
    it->second->Release();
    sinks.erase(it);
    return S_OK;
}

HRESULT RecordingOleObject::GetClassID(CLSID* pClassID) {
    *pClassID = kRecordingObjectClsid;
    return S_OK;
}

// Referencing the new storage first makes it harmless to pass the one already held. Null just lets
// go of the current one.
void RecordingOleObject::Hold(IStorage* pStg) {
    if (pStg)
        pStg->AddRef();
    if (storage)
        storage->Release();
    storage = pStg;
}

HRESULT RecordingOleObject::InitNew(IStorage* pStg) {
    calls.push_back("InitNew");
    Hold(pStg);
    return S_OK;
}

HRESULT RecordingOleObject::Load(IStorage* pStg) {
    calls.push_back("Load");
    HRESULT hr = S_OK;
    std::string bytes = ReadStream(pStg, &hr);
    // A failed read leaves the payload, storage and dirty flag untouched.
    if (FAILED(hr))
        return hr;
    payload = bytes;
    Hold(pStg);
    dirty = false;
    return S_OK;
}

HRESULT RecordingOleObject::Save(IStorage* pStgSave, BOOL fSameAsLoad) {
    calls.push_back(std::string("Save ") + (fSameAsLoad ? "same" : "other"));
    IStream* stream = nullptr;
    // STGM_CREATE replaces an existing stream, so a shorter payload leaves no old tail. Neither
    // dirty nor the held storage changes until SaveCompleted.
    HRESULT hr =
        pStgSave->CreateStream(kContents, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    hr = stream->Write(payload.data(), static_cast<ULONG>(payload.size()), &written);
    stream->Release();
    return hr;
}

HRESULT RecordingOleObject::SaveCompleted(IStorage* pStgNew) {
    calls.push_back(pStgNew ? "SaveCompleted new" : "SaveCompleted");
    // Null means the current storage stays in use.
    if (pStgNew)
        Hold(pStgNew);
    dirty = false;
    return S_OK;
}

HRESULT RecordingOleObject::HandsOffStorage() {
    calls.push_back("HandsOffStorage");
    Hold(nullptr);
    return S_OK;
}

HRESULT RecordingOleObject::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                                 LPCRECTL lprcBounds) {
    calls.push_back("Draw " + std::to_string(dwDrawAspect));
    if (!hdcDraw || !lprcBounds)
        return E_INVALIDARG;
    const RECT all{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
    // Integer division rounds the half down: bounds from 0 to 101 turn red from 0 to 50. Black
    // must be filled first, as it covers the whole area.
    const RECT left{all.left, all.top, all.left + (all.right - all.left) / 2, all.bottom};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdcDraw, &all, black);
    FillRect(hdcDraw, &left, red);
    DeleteObject(black);
    DeleteObject(red);
    return S_OK;
}

void RecordingOleObject::Change(const std::string& newPayload) {
    payload = newPayload;
    dirty = true;
    // Iterating over a copy of the map lets a sink add or remove its own connection during the
    // callback. The payload is already new, so a sink calling GetData from there gets the new
    // bytes.
    for (auto& [connection, sink] : std::map<DWORD, IAdviseSink*>(sinks)) {
        FORMATETC format;
        format.cfFormat = 0;
        STGMEDIUM empty;
        sink->OnDataChange(&format, &empty);
    }
}

void RecordingOleObject::NotifySaved() {
    for (auto& [connection, sink] : std::map<DWORD, IAdviseSink*>(sinks))
        sink->OnSave();
}

} // namespace oletest
