/*
 * Offers data in formats that are rendered only on request, whether a container calls the
 * IDataObject part or a program reads the system clipboard. Both routes end in OnRenderData, which
 * the base class refuses and a subclass overrides. The IDataObject part matches requests against
 * the current m_formats, while SetClipboard copies the offers into a mime data object tied to the
 * source only by a shared pointer that the destructor nulls. Advise sinks are kept by connection
 * number with a reference each, and notices go out over a snapshot of that map.
 */
#include "platform/classlib/ole_data_source.h"

#include "platform/win/winapi.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariant>

#include <utility>

namespace {

// The bytes a rendered medium holds (global memory or a stream); empty for other media.
QByteArray BytesOf(const STGMEDIUM& medium) {
    QByteArray bytes;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const auto* data = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
            // QByteArray copies the bytes, so the result outlives both the unlock and the caller's
            // release of the medium.
            bytes = QByteArray(data, static_cast<qsizetype>(GlobalSize(medium.hGlobal)));
            GlobalUnlock(medium.hGlobal);
        }
    } else if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
        // A renderer can leave the seek pointer at the end of what it wrote; without the rewind
        // the loop would then read nothing.
        medium.pstm->Seek(MakeLargeInteger(0), STREAM_SEEK_SET, nullptr);
        char buffer[4096];
        ULONG read = 0;
        // A short read does not end the loop, only a failure or a count of zero: 5000 bytes can
        // arrive as 4096, then 904, then 0.
        while (SUCCEEDED(medium.pstm->Read(buffer, sizeof buffer, &read)) && read > 0)
            bytes.append(buffer, static_cast<qsizetype>(read));
    }
    return bytes;
}

// What the clipboard holds from a data source: the offered formats by mime type, rendered
// by the source when a program reads them.
class DelayedMimeData : public QMimeData {
public:
    DelayedMimeData(std::shared_ptr<COleDataSource*> link, std::vector<std::pair<QString, FORMATETC>> offers)
        : link_(std::move(link)), offers_(std::move(offers)) {}

    QStringList formats() const override {
        QStringList types;
        for (const auto& [type, format] : offers_)
            types << type;
        return types;
    }
    bool hasFormat(const QString& mimeType) const override { return Offer(mimeType) != nullptr; }

protected:
    // Runs when the clipboard is read, possibly long after SetClipboard. The link leads to the
    // source through a second pointer, so a source destroyed meanwhile shows up as null and the
    // reader gets an invalid variant.
    QVariant retrieveData(const QString& mimeType, QMetaType /*type*/) const override {
        const FORMATETC* offer = Offer(mimeType);
        COleDataSource* source = *link_;
        if (!offer || !source)
            return QVariant();
        FORMATETC request = *offer;
        // Leaves only the two media that BytesOf can read; an offer of global memory and a file,
        // for example, is requested as global memory alone.
        request.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
        STGMEDIUM medium;
        if (!request.tymed || !source->OnRenderData(&request, &medium))
            return QVariant();
        QByteArray bytes = BytesOf(medium);
        ReleaseStgMedium(&medium);
        return bytes;
    }

private:
    const FORMATETC* Offer(const QString& mimeType) const {
        for (const auto& [type, format] : offers_)
            if (type == mimeType)
                return &format;
        return nullptr;
    }

    std::shared_ptr<COleDataSource*> link_;
    // A copy made by SetClipboard, so a later Empty or DelayRenderData on the source does not
    // change what the clipboard lists.
    std::vector<std::pair<QString, FORMATETC>> offers_;
};

} // namespace

COleDataSource::COleDataSource() : m_pClipboardLink(std::make_shared<COleDataSource*>(this)) {
    m_xDataObject.m_pThis = this;
}

COleDataSource::~COleDataSource() {
    *m_pClipboardLink = nullptr;
    // Gives back the reference DAdvise took for each sink that was not withdrawn.
    for (auto& [connection, sink] : m_advises)
        sink->Release();
}

// An offer is identified by format and aspect together. Offering the same pair again, first in
// global memory and then in a stream, leaves one entry with the stream; another aspect of the
// format gets an entry of its own. The cfFormat argument overrides the one inside lpFormatEtc.
void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    FORMATETC format;
    if (lpFormatEtc)
        format = *lpFormatEtc;
    else
        format.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    format.cfFormat = cfFormat;
    for (FORMATETC& offered : m_formats)
        if (offered.cfFormat == cfFormat && offered.dwAspect == format.dwAspect) {
            offered = format;
            return;
        }
    m_formats.push_back(format);
}

void COleDataSource::Empty() {
    m_formats.clear();
}

void COleDataSource::SetClipboard() {
    if (!QGuiApplication::instance())
        return;
    std::vector<std::pair<QString, FORMATETC>> offers;
    for (const FORMATETC& format : m_formats) {
        const std::string type = win::ClipboardMimeType(format.cfFormat);
        // Formats without a mime type, or offered only in media BytesOf cannot read, stay off the
        // clipboard but can still be had through GetData.
        if (!type.empty() && (format.tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)))
            offers.emplace_back(QString::fromStdString(type), format);
    }
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new DelayedMimeData(m_pClipboardLink, std::move(offers)));
}

BOOL COleDataSource::OnRenderData(LPFORMATETC, LPSTGMEDIUM) {
    return FALSE;
}

BOOL COleDataSource::OnSetData(LPFORMATETC, LPSTGMEDIUM, BOOL) {
    return FALSE;
}

void COleDataSource::SendAdvise(OLE_NOTIFICATION nCode, DWORD dwAspect) {
    // A copy: a sink told may withdraw its advise.
    const std::map<DWORD, IAdviseSink*> advises = m_advises;
    for (const auto& [connection, sink] : advises) {
        // Skips a sink that an earlier sink's reaction has withdrawn; one added during the loop is
        // not in the copy and hears only the next notice.
        if (!m_advises.count(connection))
            continue;
        switch (nCode) {
        case OLE_CHANGED: {
            FORMATETC format;
            // The notice names no format and carries an empty medium: a sink that wants the new
            // data has to ask for it.
            format.cfFormat = 0;
            format.dwAspect = dwAspect;
            STGMEDIUM empty;
            sink->OnDataChange(&format, &empty);
            sink->OnViewChange(dwAspect, -1);
            break;
        }
        case OLE_SAVED:
            sink->OnSave();
            break;
        case OLE_CLOSED:
            sink->OnClose();
            break;
        default:
            break;
        }
    }
}

void COleDataSource::SendRename(LPCSTR lpszMoniker) {
    const std::map<DWORD, IAdviseSink*> advises = m_advises;
    for (const auto& [connection, sink] : advises)
        if (m_advises.count(connection))
            sink->OnRename(lpszMoniker ? lpszMoniker : "");
}

// Needs the same format, the same aspect and at least one medium in common: an offer in global
// memory or a stream serves a request for a stream, but not one for a file only. The result points
// into m_formats and is good only until the offers change.
const FORMATETC* COleDataSource::FindOffer(const FORMATETC* pRequest) const {
    if (!pRequest)
        return nullptr;
    for (const FORMATETC& offered : m_formats)
        if (offered.cfFormat == pRequest->cfFormat && (offered.tymed & pRequest->tymed) &&
            offered.dwAspect == pRequest->dwAspect)
            return &offered;
    return nullptr;
}

HRESULT COleDataSource::ExternalQueryInterface(REFIID iid, void** ppvObj) {
    return AnswerQuery(iid, ppvObj,
                       {{{IID_IUnknown, IID_IDataObject}, static_cast<IDataObject*>(&m_xDataObject)}});
}

// ---------------------------------------------------------------------------------------------
// The IDataObject part.

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    if (!pformatetcIn || !pmedium)
        return E_INVALIDARG;
    const FORMATETC* offer = m_pThis->FindOffer(pformatetcIn);
    if (!offer)
        return DV_E_FORMATETC;
    FORMATETC request = *pformatetcIn;
    // Leaves the renderer the media both sides accept; FindOffer has made sure there is at least
    // one.
    request.tymed &= offer->tymed;
    *pmedium = STGMEDIUM();
    if (!m_pThis->OnRenderData(&request, pmedium)) {
        // Frees whatever a failed render left behind, so the caller has nothing to release after
        // an error.
        ReleaseStgMedium(pmedium);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc) {
    return m_pThis->FindOffer(pformatetc) ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::XDataObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) {
    if (!pformatetc || !pmedium)
        return E_INVALIDARG;
    // The offers are not consulted here: OnSetData alone decides whether the data is taken.
    return m_pThis->OnSetData(pformatetc, pmedium, fRelease) ? S_OK : DV_E_FORMATETC;
}

// The requested format and flags are ignored, so a sink hears about changes in whatever format.
// Connection numbers count up from 1.
HRESULT COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink* pAdvSink, DWORD* pdwConnection) {
    if (!pAdvSink || !pdwConnection)
        return E_INVALIDARG;
    pAdvSink->AddRef();
    *pdwConnection = ++m_pThis->m_dwNextConnection;
    m_pThis->m_advises[*pdwConnection] = pAdvSink;
    return S_OK;
}

HRESULT COleDataSource::XDataObject::DUnadvise(DWORD dwConnection) {
    auto it = m_pThis->m_advises.find(dwConnection);
    if (it == m_pThis->m_advises.end())
        return OLE_E_NOCONNECTION;
    IAdviseSink* sink = it->second;
    // The entry goes before the release, because the release may destroy the sink and run code
    // that calls back into the advises.
    m_pThis->m_advises.erase(it);
    sink->Release();
    return S_OK;
}
