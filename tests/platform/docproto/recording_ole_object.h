#pragma once
// An embedded object for the client and server item tests: it records every call it gets,
// keeps a byte payload in stream "Contents" of its storage, renders the payload in any
// registered format it is asked for, tells its data advises when the payload changes, and
// draws a known picture: its bounds filled black with a red rectangle over their left half.

#include "platform/ole/ole_object.h"

#include <map>
#include <string>
#include <vector>

namespace oletest {

// The class id the object writes into the storages it is saved into.
inline constexpr CLSID kRecordingObjectClsid{
    0x5E1F0A11, 0x0C0D, 0x4E55, {0x9A, 0x01, 0x7B, 0x11, 0x00, 0x00, 0x00, 0x42}};
// The extent it reports (HIMETRIC).
inline constexpr SIZEL kRecordingObjectExtent{5000, 3000};

class RecordingOleObject : public IOleObject, public IDataObject, public IPersistStorage, public IViewObject {
public:
    RecordingOleObject() = default;
    ~RecordingOleObject();
    RecordingOleObject(const RecordingOleObject&) = delete;
    RecordingOleObject& operator=(const RecordingOleObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* pClientSite) override;
    HRESULT GetClientSite(IOleClientSite** ppClientSite) override;
    HRESULT Close(DWORD dwSaveOption) override;
    HRESULT DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
                   LPCRECT lprcPosRect) override;
    HRESULT GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;

    // IDataObject
    HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    HRESULT QueryGetData(FORMATETC* pformatetc) override;
    HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    HRESULT DUnadvise(DWORD dwConnection) override;

    // IPersistStorage
    HRESULT GetClassID(CLSID* pClassID) override;
    HRESULT IsDirty() override { return dirty ? S_OK : S_FALSE; }
    HRESULT InitNew(IStorage* pStg) override;
    HRESULT Load(IStorage* pStg) override;
    HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) override;
    HRESULT SaveCompleted(IStorage* pStgNew) override;
    HRESULT HandsOffStorage() override;

    // IViewObject
    HRESULT Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcTargetDev,
                 HDC hdcDraw, LPCRECTL lprcBounds) override;

    // The user edits the object: a new payload, dirty, every data advise told.
    void Change(const std::string& newPayload);
    // The server saved the object on its own: every advise told OnSave.
    void NotifySaved();

    ULONG refs = 0;
    bool dirty = false;
    std::string payload;
    // Registered formats whose data the object has been given, by SetData.
    std::map<CLIPFORMAT, std::string> received;
    // Every call, in order ("InitNew", "DoVerb -2", "Close 1", "SaveCompleted new"...).
    std::vector<std::string> calls;
    IStorage* storage = nullptr;
    IOleClientSite* site = nullptr;
    // Live advises by connection.
    std::map<DWORD, IAdviseSink*> sinks;
    // A verb DoVerb refuses (E_FAIL).
    LONG refusedVerb = 1000;

private:
    void Hold(IStorage* pStg);
    DWORD nextConnection_ = 0;
};

} // namespace oletest
