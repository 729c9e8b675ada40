#pragma once
// Data transfer between an object and its container: the format records (FORMATETC), the
// medium that carries the data (STGMEDIUM), the data object (IDataObject) and the advise
// sink through which an object tells its container that it changed (IAdviseSink).
//
// A medium is owned by whoever receives it: GetData hands the caller a medium it frees with
// ReleaseStgMedium; SetData with fRelease TRUE hands the object the medium, and with FALSE
// the caller keeps it. A data advise (DAdvise) holds a reference to the sink until DUnadvise
// with the connection it answered; a format record whose cfFormat is 0 asks for every change
// of any format.

#include "platform/ole/compobj.h"
#include "platform/ole/storage.h"

inline constexpr IID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IAdviseSink{0x0000010F, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The aspects an object draws or renders.
enum DVASPECT : DWORD {
    DVASPECT_CONTENT = 1,
    DVASPECT_THUMBNAIL = 2,
    DVASPECT_ICON = 4,
    DVASPECT_DOCPRINT = 8,
};

// The media a format travels in.
enum TYMED : DWORD {
    TYMED_NULL = 0,
    TYMED_HGLOBAL = 1,
    TYMED_ISTREAM = 4,
    TYMED_ISTORAGE = 8,
    TYMED_MFPICT = 32,
};

// A picture on the clipboard or in a medium (TYMED_MFPICT: hGlobal holds one): the recorded
// picture and its size, in HIMETRIC units for MM_ANISOTROPIC.
struct METAFILEPICT {
    LONG mm = 0;
    LONG xExt = 0;
    LONG yExt = 0;
    HMETAFILE hMF = nullptr;
};

// Data advise flags.
constexpr DWORD ADVF_NODATA = 1;
constexpr DWORD ADVF_ONLYONCE = 4;

// The device a rendering is meant for; only ever passed on (null: the screen).
struct DVTARGETDEVICE;

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_HGLOBAL;
};
using LPFORMATETC = FORMATETC*;

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    union {
        HGLOBAL hGlobal;
        IStream* pstm;
        IStorage* pstg;
    };
    // Released instead of the data when not null (the data then belongs to it).
    IUnknown* pUnkForRelease = nullptr;

    STGMEDIUM() : hGlobal(nullptr) {}
};
using LPSTGMEDIUM = STGMEDIUM*;

// Frees what the medium holds (a picture medium: the picture and its record) or releases
// pUnkForRelease, and leaves the medium empty.
void ReleaseStgMedium(LPSTGMEDIUM pMedium);

// DV_E_ codes of data transfer.
constexpr HRESULT DV_E_FORMATETC = MakeResult(0x80040064u);
constexpr HRESULT DV_E_TYMED = MakeResult(0x80040069u);
constexpr HRESULT DV_E_DVASPECT = MakeResult(0x8004006Bu);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeResult(0x80040003u);
constexpr HRESULT OLE_E_NOCONNECTION = MakeResult(0x80040004u);

struct IAdviseSink : IUnknown {
    // The data of that format changed; pMedium is empty for an ADVF_NODATA advise.
    virtual void OnDataChange(FORMATETC* pFormatetc, STGMEDIUM* pStgmed) = 0;
    // The object's picture of that aspect changed.
    virtual void OnViewChange(DWORD dwAspect, LONG lindex) = 0;
    // The object was saved into its storage.
    virtual void OnSave() = 0;
    // The object went back to the loaded state (its server closed it).
    virtual void OnClose() = 0;
    // The object was renamed; lpszMoniker is the display name of its new moniker. Sinks that
    // do not follow names ignore it.
    virtual void OnRename(LPCSTR /*lpszMoniker*/) {}

protected:
    ~IAdviseSink() = default;
};
using LPADVISESINK = IAdviseSink*;

struct IDataObject : IUnknown {
    // Renders the format into a new medium the caller then owns.
    virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
    // S_OK when GetData would render that format.
    virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
    // Takes data of that format; with fRelease the object owns the medium afterwards.
    virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
    virtual HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                            DWORD* pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;

protected:
    ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;
