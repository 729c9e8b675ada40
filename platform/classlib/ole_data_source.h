#pragma once
// COleDataSource: data offered in formats rendered on demand, to an embedding container
// through its IDataObject part and to every program through the system clipboard.
//
// DelayRenderData offers a format without rendering it. IDataObject::GetData of an offered
// format, and a program reading it from the clipboard after SetClipboard, call OnRenderData
// at that moment (a subclass renders; the medium is empty on entry and belongs to the caller
// afterwards). On the clipboard a registered format travels under the platform's mime type
// for it, so that another process pastes it while this one serves it; a data source
// destroyed meanwhile renders nothing. SetData calls OnSetData. Data advises (DAdvise) are
// held until DUnadvise and told by SendAdvise.
//
// The IDataObject part counts references on the data source; its life is its owner's.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/ole_document.h"
#include "platform/ole/com_object.h"
#include "platform/ole/data_object.h"

#include <map>
#include <memory>
#include <vector>

class COleDataSource : public CCmdTarget, public ole::OwnedReferences {
public:
    COleDataSource();
    // Releases the advises; what the clipboard still offers from it renders nothing.
    ~COleDataSource() override;

    // Offers the format (lpFormatEtc null: content of any index in global memory or a stream).
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // Withdraws every offer.
    void Empty();
    // Puts the offered formats on the system clipboard, each rendered when it is read.
    void SetClipboard();
    // Renders an offered format into the empty medium; FALSE when it cannot.
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
    // Takes data given to the data object; with bRelease the medium becomes the source's.
    virtual BOOL OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease);
    // Tells the advises: a change (OnDataChange and OnViewChange of the aspect), a save or a
    // close.
    void SendAdvise(OLE_NOTIFICATION nCode, DWORD dwAspect = DVASPECT_CONTENT);
    // Tells the advises that the data's object was renamed, with its new moniker's display
    // name.
    void SendRename(LPCSTR lpszMoniker);

    LPDATAOBJECT GetDataObject() { return &m_xDataObject; }
    // IUnknown and IDataObject give the data object part.
    HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);
    const std::vector<FORMATETC>& GetOffers() const { return m_formats; }

    class XDataObject : public ole::InterfacePart<COleDataSource, IDataObject> {
    public:
        HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT QueryGetData(FORMATETC* pformatetc) override;
        HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
        HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                        DWORD* pdwConnection) override;
        HRESULT DUnadvise(DWORD dwConnection) override;
    } m_xDataObject;

protected:
    // The offer that serves the request, or null.
    const FORMATETC* FindOffer(const FORMATETC* pRequest) const;

    std::vector<FORMATETC> m_formats;
    std::map<DWORD, IAdviseSink*> m_advises;
    DWORD m_dwNextConnection = 0;
    // Shared with what the clipboard offers; cleared when the source goes.
    std::shared_ptr<COleDataSource*> m_pClipboardLink;
};
