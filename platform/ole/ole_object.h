#pragma once
// An embedded object as its container sees it in-process: IOleObject (the object's
// site, its verbs, its extent and closing), IViewObject (drawing it into a device context)
// and the container's side, IOleClientSite. The object's data and its change notices are
// IDataObject and IAdviseSink (data_object.h), its storage IPersistStorage (persist.h).
//
// Extents are in HIMETRIC units (0.01 mm). An object holds a reference to the client site
// it was given until it is given another one or null.

#include "platform/ole/data_object.h"
#include "platform/ole/persist.h"

inline constexpr IID IID_IOleClientSite{0x00000118, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleObject{0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IViewObject{0x0000010D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};
using LPSIZEL = SIZEL*;
struct RECTL {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPCRECTL = const RECTL*;

// The standard verbs (the object's own verbs count from 0).
constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;

// How an object closes: saved when changed, not saved, or after asking the user.
enum OLECLOSE : DWORD { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };

constexpr HRESULT OLE_E_BLANK = MakeResult(0x80040007u);
constexpr HRESULT OLE_E_NOTRUNNING = MakeResult(0x80040005u);
constexpr HRESULT OLEOBJ_S_INVALIDVERB = MakeResult(0x00040180u);

struct IOleClientSite : IUnknown {
    // The object asks to be saved into its storage now.
    virtual HRESULT SaveObject() = 0;
    // The object's own window was shown (TRUE) or hidden (FALSE).
    virtual HRESULT OnShowWindow(BOOL fShow) = 0;

protected:
    ~IOleClientSite() = default;
};
using LPOLECLIENTSITE = IOleClientSite*;

struct IOleObject : IUnknown {
    virtual HRESULT SetClientSite(IOleClientSite* pClientSite) = 0;
    // The site held (with a reference for the caller), or null.
    virtual HRESULT GetClientSite(IOleClientSite** ppClientSite) = 0;
    // Back to the loaded state; with OLECLOSE_SAVEIFDIRTY a changed object asks its site to
    // save it first.
    virtual HRESULT Close(DWORD dwSaveOption) = 0;
    // Runs a verb; hwndParent is the window of the view that asked, lprcPosRect its place.
    virtual HRESULT DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
                           LPCRECT lprcPosRect) = 0;
    // The size of the aspect in HIMETRIC units.
    virtual HRESULT GetExtent(DWORD dwDrawAspect, SIZEL* psizel) = 0;

protected:
    ~IOleObject() = default;
};
using LPOLEOBJECT = IOleObject*;

struct IViewObject : IUnknown {
    // Draws the aspect into hdcDraw so that it fills lprcBounds (logical units of hdcDraw);
    // hdcTargetDev, when not null, answers the attributes of the device the picture is for.
    virtual HRESULT Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd,
                         HDC hdcTargetDev, HDC hdcDraw, LPCRECTL lprcBounds) = 0;

protected:
    ~IViewObject() = default;
};
using LPVIEWOBJECT = IViewObject*;

// Writes the object into the storage: its class id (IPersist::GetClassID) into the storage's
// entry, then IPersistStorage::Save. The caller commits the storage and calls SaveCompleted.
HRESULT OleSave(IPersistStorage* pPS, IStorage* pStg, BOOL fSameAsLoad);
