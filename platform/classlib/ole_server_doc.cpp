/*
 * Serves a document to a container by turning calls on IPersistStorage and IPersistFile into the
 * document's own open and save steps. InitNew and Load make the container's storage the root,
 * while Save lends it to SaveToStorage for the length of one write. HandsOffStorage gives the root
 * up and SaveCompleted puts a new one in its place, with m_bHandsOff marking the time between. The
 * file calls go through OnOpenDocument and OnSaveDocument and set the path name only after
 * success.
 */
#include "platform/classlib/ole_server_doc.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/ole_server.h"
#include "platform/classlib/ole_server_item.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)

namespace {

// HIMETRIC units (0.01 mm) in an inch.
constexpr int kHimetricPerInch = 2540;

// The result code an exception answers through an interface: an OLE exception's code, the
// storage code a stream file's exception carries, E_FAIL otherwise.
HRESULT CodeOf(CException* e) {
    // A success code inside an exception becomes E_FAIL, so that a failure cannot be answered as
    // success.
    if (auto* ole = dynamic_cast<COleException*>(e))
        return FAILED(ole->m_sc) ? static_cast<HRESULT>(ole->m_sc) : E_FAIL;
    // m_lOsError may hold a plain system error instead of a result code: 2 has no failure bit and
    // gives E_FAIL. -1 does have that bit, so it is excluded by name.
    if (auto* file = dynamic_cast<CFileException*>(e))
        return FAILED(static_cast<HRESULT>(file->m_lOsError)) && file->m_lOsError != -1
                   ? static_cast<HRESULT>(file->m_lOsError)
                   : E_FAIL;
    if (dynamic_cast<CMemoryException*>(e))
        return E_OUTOFMEMORY;
    return E_FAIL;
}

} // namespace

COleServerDoc::COleServerDoc() {
    m_xPersistStorage.m_pThis = this;
    m_xPersistFile.m_pThis = this;
}

COleServerDoc::~COleServerDoc() = default;

void COleServerDoc::NotifyAllItems(OLE_NOTIFICATION nCode, DWORD dwParam) {
    // A snapshot: a container told may change the list.
    std::vector<COleServerItem*> items;
    for (POSITION pos = GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<COleServerItem*>(GetNextItem(pos)))
            items.push_back(item);
    for (COleServerItem* item : items)
        if (m_docItemList.Find(item))
            item->NotifyClient(nCode, dwParam);
}

void COleServerDoc::OnShowDocument(BOOL bShow) {
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        // Several views can share a frame; each frame is collected once so that it is activated or
        // hidden once.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    if (bShow) {
        if (CWnd* main = AfxGetMainWnd(); main && !main->IsWindowVisible())
            main->ShowWindow(SW_SHOW);
        for (CFrameWnd* frame : frames)
            frame->ActivateFrame();
    } else {
        for (CFrameWnd* frame : frames)
            frame->ShowWindow(SW_HIDE);
    }
}

COleServerItem* COleServerDoc::GetEmbeddedItem() {
    if (!m_pEmbeddedItem)
        m_pEmbeddedItem = OnGetEmbeddedItem();
    return m_pEmbeddedItem;
}

void COleServerDoc::RemoveItem(CDocItem* pItem) {
    // Drops the cached pointer, which could otherwise outlive the item; GetEmbeddedItem then asks
    // OnGetEmbeddedItem again.
    if (pItem && pItem == m_pEmbeddedItem)
        m_pEmbeddedItem = nullptr;
    COleLinkingDoc::RemoveItem(pItem);
}

void COleServerDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT) {
    if (lpPosRect)
        m_rectPos = *lpPosRect;
}

BOOL COleServerDoc::GetZoomFactor(LPSIZE lpSizeNum, LPSIZE lpSizeDenom, LPCRECT lpPosRect) {
    // The zoom is the position's size over the item's extent, both in HIMETRIC. At 96 dpi a width
    // of 192 pixels gives 192 * 2540 / 96 = 5080; over an extent of 2540 that is a zoom of 2.
    const CRect position = lpPosRect ? CRect(*lpPosRect) : m_rectPos;
    CSize numerator(position.Width(), position.Height());
    CSize denominator(0, 0);
    COleServerItem* item = GetEmbeddedItem();
    if (!item || !item->OnGetExtent(DVASPECT_CONTENT, denominator))
        denominator = CSize(0, 0);
    CDC screen;
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const int dpiX = screen.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = screen.GetDeviceCaps(LOGPIXELSY);
    if (dpiX > 0 && dpiY > 0) {
        // The product is formed in 64 bits because it passes the 32-bit range from about 845,000
        // pixels on.
        numerator.cx = static_cast<LONG>(static_cast<long long>(numerator.cx) * kHimetricPerInch / dpiX);
        numerator.cy = static_cast<LONG>(static_cast<long long>(numerator.cy) * kHimetricPerInch / dpiY);
    } else {
        numerator = CSize(0, 0);
    }
    // With any size missing or not positive the answer is 1:1 on both axes, and the method returns
    // FALSE (no zoom).
    if (numerator.cx <= 0 || numerator.cy <= 0 || denominator.cx <= 0 || denominator.cy <= 0) {
        numerator = CSize(1, 1);
        denominator = CSize(1, 1);
    }
    if (lpSizeNum)
        *lpSizeNum = numerator;
    if (lpSizeDenom)
        *lpSizeDenom = denominator;
    return numerator.cx != denominator.cx || numerator.cy != denominator.cy;
}

HRESULT COleServerDoc::ExternalQueryInterface(REFIID iid, void** ppvObj) {
    // IUnknown is answered with the same pointer each time, as COM identity requires; IPersist,
    // which both parts could serve, comes from the storage part.
    return AnswerQuery(iid, ppvObj,
                       {{{IID_IUnknown, IID_IPersist, IID_IPersistStorage},
                         static_cast<IPersistStorage*>(&m_xPersistStorage)},
                        {{IID_IPersistFile}, static_cast<IPersistFile*>(&m_xPersistFile)}});
}

CLSID COleServerDoc::GetServerClassID() const {
    // Revoke leaves m_pFactory set, so a document once registered keeps answering with that
    // server's class id.
    if (m_pFactory)
        return m_pFactory->GetClassID();
    CDocTemplate* pTemplate = GetDocTemplate();
    if (pTemplate && pTemplate->m_pAttachedFactory)
        return pTemplate->m_pAttachedFactory->GetClassID();
    return CLSID_NULL;
}

BOOL COleServerDoc::OnOpenEmbedding(LPSTORAGE lpStorage) {
    // The new reference is taken before the old root is released: if both are the same storage,
    // the release could otherwise free it.
    if (lpStorage)
        lpStorage->AddRef();
    ReleaseRoot();
    m_lpRootStg = lpStorage;
    m_bEmbedded = TRUE;
    return OnOpenDocument(nullptr);
}

void COleServerDoc::OnSaveEmbedding(LPSTORAGE lpStorage) {
    // The container's storage is the root only while the document writes itself: a plain
    // swap, the document's reference stays with its own root.
    IStorage* const saved = m_lpRootStg;
    m_lpRootStg = lpStorage;
    try {
        SaveToStorage();
    } catch (...) {
        // The root goes back before anything else runs; left in place, the container's storage
        // would later be released without a reference of ours.
        m_lpRootStg = saved;
        CommitItems(FALSE);
        throw;
    }
    m_lpRootStg = saved;
    // FALSE after a success too: the items drop the storages made for this write and go on with
    // their own.
    CommitItems(FALSE);
    // Saving a copy elsewhere leaves the document modified.
    if (m_bSameAsLoad)
        SetModifiedFlag(FALSE);
}

BOOL COleServerDoc::SaveModified() {
    if (m_bEmbedded) {
        // An embedded document is closed without the base class's save step; the flag is still
        // brought up to date.
        UpdateModifiedFlag();
        return TRUE;
    }
    return COleLinkingDoc::SaveModified();
}

// ---------------------------------------------------------------------------------------------
// IPersistStorage

HRESULT COleServerDoc::XPersistStorage::GetClassID(CLSID* pClassID) {
    if (!pClassID)
        return E_POINTER;
    *pClassID = m_pThis->GetServerClassID();
    return S_OK;
}

HRESULT COleServerDoc::XPersistStorage::IsDirty() {
    return m_pThis->IsModified() ? S_OK : S_FALSE;
}

HRESULT COleServerDoc::XPersistStorage::InitNew(IStorage* pStg) {
    if (!pStg)
        return E_INVALIDARG;
    COleServerDoc* doc = m_pThis;
    pStg->AddRef();
    doc->ReleaseRoot();
    doc->m_lpRootStg = pStg;
    doc->m_bEmbedded = TRUE;
    try {
        if (doc->OnNewDocument())
            return S_OK;
    } catch (CException* e) {
        e->Delete();
    }
    return E_FAIL;
}

HRESULT COleServerDoc::XPersistStorage::Load(IStorage* pStg) {
    if (!pStg)
        return E_INVALIDARG;
    try {
        return m_pThis->OnOpenEmbedding(pStg) ? S_OK : E_FAIL;
    } catch (CException* e) {
        const HRESULT hr = CodeOf(e);
        e->Delete();
        return hr;
    }
}

HRESULT COleServerDoc::XPersistStorage::Save(IStorage* pStgSave, BOOL fSameAsLoad) {
    if (!pStgSave)
        return E_INVALIDARG;
    COleServerDoc* doc = m_pThis;
    // Both flags are set before the save, whose overrides read them, and go back to 1 below
    // whether it succeeds or fails.
    doc->m_bSameAsLoad = fSameAsLoad;
    doc->m_bRemember = FALSE;
    HRESULT hr = S_OK;
    try {
        doc->OnSaveEmbedding(pStgSave);
    } catch (CException* e) {
        hr = CodeOf(e);
        e->Delete();
    }
    doc->m_bRemember = doc->m_bSameAsLoad = TRUE;
    return hr;
}

HRESULT COleServerDoc::XPersistStorage::SaveCompleted(IStorage* pStgNew) {
    COleServerDoc* doc = m_pThis;
    // After HandsOffStorage a storage is required, since the document has no root; without it only
    // null is accepted, and the root stays.
    if (!pStgNew)
        return doc->m_bHandsOff ? E_INVALIDARG : S_OK;
    if (!doc->m_bHandsOff)
        return E_UNEXPECTED;
    pStgNew->AddRef();
    doc->ReleaseRoot();
    doc->m_lpRootStg = pStgNew;
    doc->m_bHandsOff = FALSE;
    doc->SetModifiedFlag(FALSE);
    return S_OK;
}

HRESULT COleServerDoc::XPersistStorage::HandsOffStorage() {
    // Releasing the root lets the container move or replace the storage.
    m_pThis->ReleaseRoot();
    m_pThis->m_bHandsOff = TRUE;
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// IPersistFile

HRESULT COleServerDoc::XPersistFile::GetClassID(CLSID* pClassID) {
    return m_pThis->m_xPersistStorage.GetClassID(pClassID);
}

HRESULT COleServerDoc::XPersistFile::IsDirty() {
    return m_pThis->IsModified() ? S_OK : S_FALSE;
}

HRESULT COleServerDoc::XPersistFile::Load(LPCOLESTR pszFileName, DWORD) {
    if (!pszFileName || !*pszFileName)
        return E_INVALIDARG;
    if (!m_pThis->OnOpenDocument(pszFileName))
        return E_FAIL;
    m_pThis->SetPathName(pszFileName);
    return S_OK;
}

HRESULT COleServerDoc::XPersistFile::Save(LPCOLESTR pszFileName, BOOL fRemember) {
    COleServerDoc* doc = m_pThis;
    const bool named = pszFileName && *pszFileName;
    const CString target = named ? CString(pszFileName) : doc->GetPathName();
    if (target.IsEmpty())
        return E_INVALIDARG;
    // OnSaveDocument sets this back to 1 when it ends, so no reset is needed here.
    doc->m_bRemember = fRemember;
    if (!doc->OnSaveDocument(target))
        return E_FAIL;
    // A copy (fRemember FALSE) leaves the path name as it was.
    if (fRemember && named)
        doc->SetPathName(target);
    return S_OK;
}

HRESULT COleServerDoc::XPersistFile::SaveCompleted(LPCOLESTR) {
    return S_OK;
}

HRESULT COleServerDoc::XPersistFile::GetCurFile(LPOLESTR* ppszFileName) {
    if (!ppszFileName)
        return E_POINTER;
    const CString& path = m_pThis->GetPathName();
    // One byte more for the terminating null. The caller frees the block with CoTaskMemFree, also
    // when the path is empty and the answer is S_FALSE.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(static_cast<std::size_t>(path.GetLength()) + 1));
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, path.GetString(), static_cast<std::size_t>(path.GetLength()) + 1);
    *ppszFileName = copy;
    return path.IsEmpty() ? S_FALSE : S_OK;
}
