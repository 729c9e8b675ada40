/*
 * Forwards a server item's drawing, extent and private-format data to the client item's object.
 * Drawing takes its size from OnGetExtent; data calls reach the object through ObjectData and
 * release the reference it returns. RegisterFormats must run first for the private formats to be
 * recognised: until then data requests go to the base class.
 */
#include "test_server_item.h"

#include "platform/classlib/gdi.h"

namespace docproto {

TestServerItem::TestServerItem(COleServerDoc* doc, ServedItem* clientItem)
    : COleServerItem(doc, TRUE), client(clientItem) {}

BOOL TestServerItem::OnDraw(CDC* pDC, CSize& rSize) {
    // The extents set below take effect in this mode, not in a fixed one such as MM_TEXT. Being
    // equal, they map one logical unit to one device unit.
    pDC->SetMapMode(MM_ANISOTROPIC);
    CSize size;
    if (!OnGetExtent(DVASPECT_CONTENT, size))
        return FALSE;
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(size);
    pDC->SetViewportExt(size);
    const RECT bounds{0, 0, size.cx, size.cy};
    rSize = size;
    return client->Draw(pDC, &bounds);
}

BOOL TestServerItem::OnGetExtent(DWORD nDrawAspect, CSize& rSize) {
    if (nDrawAspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    SIZE size;
    if (!client->GetExtent(&size, DVASPECT_CONTENT))
        return FALSE;
    rSize = size;
    return TRUE;
}

IDataObject* TestServerItem::ObjectData() const {
    void* data = nullptr;
    if (!client->GetObject() || FAILED(client->GetObject()->QueryInterface(IID_IDataObject, &data)))
        return nullptr;
    return static_cast<IDataObject*>(data);
}

BOOL TestServerItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    if (!IsPrivate(lpFormatEtc->cfFormat))
        return COleServerItem::OnRenderData(lpFormatEtc, lpStgMedium);
    IDataObject* data = ObjectData();
    const HRESULT hr = data ? data->GetData(lpFormatEtc, lpStgMedium) : E_FAIL;
    if (data)
        data->Release();
    // Success codes such as S_FALSE also answer TRUE; a missing object or data interface became
    // E_FAIL, so FALSE.
    return hr >= 0;
}

BOOL TestServerItem::OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) {
    if (!IsPrivate(lpFormatEtc->cfFormat))
        return COleServerItem::OnSetData(lpFormatEtc, lpStgMedium, bRelease);
    IDataObject* data = ObjectData();
    const HRESULT hr = data ? data->SetData(lpFormatEtc, lpStgMedium, bRelease) : E_FAIL;
    if (data)
        data->Release();
    return hr >= 0;
}

BOOL TestServerItem::RegisterFormats() {
    first = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kFirstFormatName));
    second = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kSecondFormatName));
    // Zero means a registration failed, and then neither format is offered.
    if (!first || !second)
        return FALSE;
    GetDataSource()->DelayRenderData(first);
    GetDataSource()->DelayRenderData(second);
    return TRUE;
}

} // namespace docproto
