/*
 * Serves one object of a server document to containers as a picture rendered on demand. The
 * constructor ties the data source to the item and offers the picture without data. A later
 * request comes back through the data source to the item's virtual OnRenderData, and from there to
 * GetMetafileData, which records OnDraw. Notices travel the other way, from the item to the data
 * source's advises.
 */
#include "platform/classlib/ole_server_item.h"

#include "platform/classlib/metafile_dc.h"
#include "platform/classlib/ole_server_doc.h"
#include "platform/win/winapi.h"

IMPLEMENT_DYNAMIC(COleServerItem, CDocItem)

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {
    // Set before the offer below, because the data source's callbacks go through this pointer
    // without testing it.
    m_dataSource.m_pItem = this;
    FORMATETC picture;
    picture.cfFormat = CF_METAFILEPICT;
    picture.tymed = TYMED_MFPICT;
    m_dataSource.DelayRenderData(CF_METAFILEPICT, &picture);
    if (pServerDoc)
        pServerDoc->AddItem(this);
}

COleServerItem::~COleServerItem() {
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

COleServerDoc* COleServerItem::GetDocument() const {
    return static_cast<COleServerDoc*>(m_pDocument);
}

// Compares with the stored member and not GetEmbeddedItem(), so asking does not make an embedded
// item. An item without a document counts as linked.
BOOL COleServerItem::IsLinkedItem() const {
    COleServerDoc* doc = GetDocument();
    return !doc || doc->m_pEmbeddedItem != this;
}

BOOL COleServerItem::OnGetExtent(DWORD, CSize&) {
    return FALSE;
}

BOOL COleServerItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    if (lpFormatEtc && lpFormatEtc->cfFormat == CF_METAFILEPICT)
        return GetMetafileData(lpFormatEtc, lpStgMedium);
    return FALSE;
}

BOOL COleServerItem::OnSetData(LPFORMATETC, LPSTGMEDIUM, BOOL) {
    return FALSE;
}

void COleServerItem::OnOpen() {
    if (COleServerDoc* doc = GetDocument())
        doc->OnShowDocument(TRUE);
}

// Goes through the virtual OnOpen, so a subclass that overrides OnOpen changes showing as well.
void COleServerItem::OnShow() {
    OnOpen();
}

void COleServerItem::OnHide() {
    if (COleServerDoc* doc = GetDocument())
        doc->OnShowDocument(FALSE);
}

void COleServerItem::NotifyClient(OLE_NOTIFICATION nCode, DWORD dwParam) {
    // dwParam counts as an aspect only for OLE_CHANGED and when it is not 0; any other notice goes
    // out for DVASPECT_CONTENT.
    m_dataSource.SendAdvise(nCode, nCode == OLE_CHANGED && dwParam ? dwParam : DVASPECT_CONTENT);
}

CString COleServerItem::GetItemMoniker() const {
    CString moniker;
    if (COleServerDoc* doc = GetDocument())
        moniker = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    // With path "a.doc" and item name "Part1" a linked item gives "a.doc!Part1", the embedded item
    // "a.doc".
    if (IsLinkedItem())
        moniker += CString("!") + m_strItemName;
    return moniker;
}

void COleServerItem::NotifyRenamed() {
    m_dataSource.SendRename(GetItemMoniker());
}

BOOL COleServerItem::GetMetafileData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    if (!lpFormatEtc || !lpStgMedium || !(lpFormatEtc->tymed & TYMED_MFPICT))
        return FALSE;
    // The screen answers the picture's attributes (text metrics, resolution); it outlives
    // the recording context.
    CDC screen;
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    CMetaFileDC dc;
    if (!dc.Create())
        return FALSE;
    dc.SetAttribDC(screen.GetSafeHdc());
    const DWORD aspect = lpFormatEtc->dwAspect ? lpFormatEtc->dwAspect : DVASPECT_CONTENT;
    CSize size(0, 0);
    // An override may have touched size before it answered FALSE, so it is put back to 0 x 0,
    // which tells OnDraw that the extent is unknown.
    if (!OnGetExtent(aspect, size))
        size = CSize(0, 0);
    if (!OnDraw(&dc, size))
        return FALSE;
    dc.SetAttribDC(nullptr);
    HMETAFILE picture = dc.Close();
    if (!picture)
        return FALSE;
    // Drawing may have made the extent known, so the item is asked again if OnDraw left the size
    // at 0 x 0.
    if (size.cx == 0 && size.cy == 0)
        OnGetExtent(aspect, size);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* record = memory ? static_cast<METAFILEPICT*>(GlobalLock(memory)) : nullptr;
    if (!record) {
        if (memory)
            GlobalFree(memory);
        // The closed metafile belongs to this function until the record holds it, so it must be
        // deleted when there is no memory for the record.
        DeleteMetaFile(picture);
        return FALSE;
    }
    record->mm = MM_ANISOTROPIC;
    record->xExt = size.cx;
    record->yExt = size.cy;
    record->hMF = picture;
    GlobalUnlock(memory);
    lpStgMedium->tymed = TYMED_MFPICT;
    lpStgMedium->hGlobal = memory;
    // With no release object, whoever receives the medium frees both the memory block and the
    // metafile in it.
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
}

void COleServerItem::CopyToClipboard() {
    m_dataSource.SetClipboard();
}

BOOL COleServerItem::CItemDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    return m_pItem->OnRenderData(lpFormatEtc, lpStgMedium);
}

BOOL COleServerItem::CItemDataSource::OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium,
                                                BOOL bRelease) {
    return m_pItem->OnSetData(lpFormatEtc, lpStgMedium, bRelease);
}
