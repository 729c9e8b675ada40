/*
 * Runs a notebook document that holds one graph page in the root storage. New and loaded documents
 * both settle the version from the storage's class, register the native format and reach
 * CreatePageItem through MakePageItem. The resulting m_pPageItem is what saving, serving, zooming
 * and closing work on; RemoveItem and OnCloseDocument clear it. The server item is made on the
 * first request for it, and embedding calls run under a temporary item load mode.
 */
#include "page/embedded_page_doc.h"

#include "app/main_frame.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_server_item.h"
#include "page/cvd_page_server_item_view.h"
#include "page/storage_format.h"

#include "engines/pagewin/messages_api.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/compobj.h"
#include "util/error_report.h"
#include "util/wait_cursor.h"

IMPLEMENT_DYNCREATE(OEmbeddedPageDoc, OCVDNotebookDoc)

namespace {

constexpr const char* kSource = "PGWDOC";
constexpr LONG kCreatePageLine = 1226;
// The load mode of the items while the container opens or saves the page.
constexpr int kEmbeddingLoadMode = 1;

// Sets the notebook's item load mode for the time of a scope, unless the document is embedded
// already.
class LoadModeScope {
public:
    LoadModeScope(OEmbeddedPageDoc& doc, bool set) : doc_(doc), set_(set) {
        if (set_)
            previous_ = doc_.ExchangeLoadMode(kEmbeddingLoadMode);
    }
    ~LoadModeScope() {
        if (set_)
            doc_.ExchangeLoadMode(previous_);
    }
    LoadModeScope(const LoadModeScope&) = delete;
    LoadModeScope& operator=(const LoadModeScope&) = delete;

private:
    OEmbeddedPageDoc& doc_;
    // Decided once, at the start: the document may become embedded during the scope, and the
    // restore must still match what the constructor did.
    bool set_;
    int previous_ = 0;
};

} // namespace

OEmbeddedPageDoc::OEmbeddedPageDoc() = default;

OEmbeddedPageDoc::~OEmbeddedPageDoc() = default;

BOOL OEmbeddedPageDoc::HoldsPage(IStorage* pStorage) {
    return HoldsStream(pStorage, pagewin::kContentsStream);
}

BOOL OEmbeddedPageDoc::IsNotebookFile(LPCSTR lpszPath) {
    // A null or empty path skips the file and tests the root that is already open.
    if (lpszPath && *lpszPath) {
        IStorage* storage = nullptr;
        if (FAILED(
                StgOpenStorage(lpszPath, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &storage)))
            return FALSE;
        const BOOL holds = HoldsPage(storage);
        storage->Release();
        return holds;
    }
    return HoldsPage(m_lpRootStg);
}

OCVDPageServerItemView* OEmbeddedPageDoc::GetPageView() const {
    // GetNextView advances the position inside the condition, so a view of another kind is simply
    // passed over.
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<OCVDPageServerItemView*>(GetNextView(pos)))
            return view;
    return nullptr;
}

const std::vector<NativeFormat>& OEmbeddedPageDoc::GetNativeFormatTable() {
    static const std::vector<NativeFormat> table = {OStorageFormat::PageDataFormat().AsNativeFormat()};
    return table;
}

CLIPFORMAT OEmbeddedPageDoc::RegisterNotebookFormat() {
    // This is the second name OCVDPageServerItem registers; the system gives one number for one
    // name, so both agree.
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat2));
}

int OEmbeddedPageDoc::ExchangeLoadMode(int nMode) {
    return SetItemLoadMode(nMode);
}

BOOL OEmbeddedPageDoc::MakePageItem(BOOL bCreate) {
    // Without a page view the frame is null too, and CreatePageItem returns null, which becomes
    // FALSE here.
    OCVDPageServerItemView* view = GetPageView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    OCVDPageClientItem* item = nullptr;
    return CreatePageItem(nullptr, bCreate, &item, 0, view, frame, 0) != nullptr;
}

BOOL OEmbeddedPageDoc::OnNewDocument() {
    SetEmbeddedPage(TRUE);
    if (!OCVDNotebookDoc::OnNewDocument())
        return FALSE;
    // Succeeds without making a page item; until one exists, OnGetEmbeddedItem throws.
    if (!m_lpRootStg)
        return TRUE;
    ReadStorageClass();
    RegisterNativeFormat(GetVersion());
    return MakePageItem(TRUE);
}

BOOL OEmbeddedPageDoc::OnOpenDocument(LPCSTR lpszPathName) {
    SetEmbeddedPage(TRUE);
    if (!IsNotebookFile(lpszPathName))
        return FALSE;
    if (!OCVDNotebookDoc::OnOpenDocument(lpszPathName))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void OEmbeddedPageDoc::LoadFromStorage() {
    ReadStorageClass();
    // Placed between reading the class and registering the format: a pending conversion overrides
    // the version the storage reported, and the format is then registered for the final version.
    if (IsConvertPending())
        SetVersion(OItemVersion::Current());
    RegisterNativeFormat(GetVersion());
    // There is no return value to report a failure with, so it leaves as an exception.
    if (!MakePageItem(FALSE))
        AfxThrowMemoryException();
}

void OEmbeddedPageDoc::SaveToStorage() {
    if (!m_pPageItem || !m_lpRootStg)
        AfxThrowOleException(E_FAIL);
    m_pPageItem->SaveItem(m_lpRootStg, FALSE, TRUE);
    // The page object wrote its own class id; the root reports the document's format.
    HRESULT hr = WriteClassStg(m_lpRootStg, *GetStoredClassId());
    if (SUCCEEDED(hr))
        hr = WriteFmtUserTypeStg(m_lpRootStg, GetNativeClipFormat(), GetUserTypeName());
    if (FAILED(hr))
        AfxThrowOleException(hr);
    RemoveConversionMarks();
    // The commit comes last, so it covers the page, its class and format and the removed marks.
    // STGC_ONLYIFCURRENT refuses it if someone else has committed in the meantime, and a result
    // other than S_OK throws, success codes included.
    hr = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
    if (hr != S_OK)
        AfxThrowOleException(hr);
}

OCVDPageClientItem* OEmbeddedPageDoc::CreatePageItem(LPCSTR lpszName, BOOL bCreate,
                                                     OCVDPageClientItem** ppItem, LPARAM lEntryParam,
                                                     OCVDPageServerItemView* pView, CFrameWnd* pFrame,
                                                     DWORD dwFlags) {
    if (ppItem)
        *ppItem = nullptr;
    // Tested before the item is allocated, so this exit has nothing to undo.
    if (!pView)
        return nullptr;
    auto* item = new OCVDPageClientItem(this);
    if (ppItem)
        *ppItem = item;
    // The page works on the document's root: no sub-storage of its own.
    item->SetPageFlags(0);
    item->AttachView(pView);
    CString name;
    item->MakeDefaultName(lpszName, name);
    item->SetName(name);
    if (lEntryParam)
        if (ONotebookItem* source = GetCurrentPlainItem())
            source->AddDependent(item);

    // Starts without a server item; OnGetEmbeddedItem makes one on request.
    item->SetServerItem(nullptr);
    HRESULT hr = E_FAIL;
    // CreatePageWindow answers 0 on success. Otherwise hr keeps E_FAIL and no page is created. Of
    // the flags just bit 1 counts: 0x3 passes 1, 0x1 passes 0.
    if (pView->CreatePageWindow(nullptr, TRUE, nullptr) == 0)
        hr = item->CreateEmbeddedPage(m_lpRootStg, (dwFlags & kCreatePageParameter) ? 1 : 0, bCreate);
    // A page read from the root must also be readable.
    const bool made = SUCCEEDED(hr) && (bCreate || item->LoadFromStorage(m_lpRootStg));
    if (!made) {
        // A failed window or page creation is reported; a page that was created but could not be
        // read just gives null.
        if (FAILED(hr))
            ErrorReport report(kErrorInternal, kSource, kCreatePageLine);
        // Neither the item nor the window stays. The item lets go of the page object first,
        // while the window that owns it is still there; the view forgets the window.
        if (ppItem)
            *ppItem = nullptr;
        delete item;
        pView->DestroyPageWindow();
        return nullptr;
    }
    // Made current only once it is sure to stay.
    SetCurrentItem(item, TRUE);
    pView->ShowWindow(SW_SHOW);
    // Stored at the end, so an item that failed above does not become the document's page.
    m_pPageItem = item;
    return item;
}

void OEmbeddedPageDoc::RemoveItem(CDocItem* pItem) {
    // Forgotten before the base class removes the item, so the pointer does not outlive it here.
    if (pItem && m_pPageItem && pItem == static_cast<CDocItem*>(m_pPageItem))
        m_pPageItem = nullptr;
    OCVDNotebookDoc::RemoveItem(pItem);
}

COleServerItem* OEmbeddedPageDoc::OnGetEmbeddedItem() {
    LoadModeScope mode(*this, !IsEmbedded());
    if (!m_pPageItem)
        AfxThrowMemoryException();
    // Later calls return the same server item, and its formats are registered once, when it is
    // made.
    if (!m_pPageItem->GetServerItem()) {
        auto* server = new OCVDPageServerItem(this, TRUE, m_pPageItem);
        m_pPageItem->SetServerItem(server);
        server->RegisterFormats();
    }
    return m_pPageItem->GetServerItem();
}

BOOL OEmbeddedPageDoc::OnOpenEmbedding(LPSTORAGE lpStorage) {
    WaitCursorScope wait;
    LoadModeScope mode(*this, !IsEmbedded());
    // The view keeps this state until the server item's OnOpen clears it.
    if (OCVDPageServerItemView* view = GetPageView())
        view->SetStateFlag(TRUE);
    return OCVDNotebookDoc::OnOpenEmbedding(lpStorage);
}

void OEmbeddedPageDoc::OnSaveEmbedding(LPSTORAGE lpStorage) {
    WaitCursorScope wait;
    LoadModeScope mode(*this, !IsEmbedded());
    OCVDNotebookDoc::OnSaveEmbedding(lpStorage);
}

void OEmbeddedPageDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect) {
    // The base call goes first, because UpdateZoom asks the document for the zoom factor that
    // follows from the new rectangles.
    OCVDNotebookDoc::OnSetItemRects(lpPosRect, lpClipRect);
    if (OCVDPageServerItem* server = m_pPageItem ? m_pPageItem->GetServerItem() : nullptr)
        server->UpdateZoom();
}

void OEmbeddedPageDoc::OnShowDocument(BOOL bShow) {
    if (!bShow) {
        OCVDNotebookDoc::OnShowDocument(FALSE);
        return;
    }
    CWnd* main = AfxGetMainWnd();
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        // The main frame is left out of the loop; it gets its control bars after the base class
        // has shown the document.
        if (frame && frame != main)
            frame->ActivateFrame();
    }
    OCVDNotebookDoc::OnShowDocument(TRUE);
    if (auto* mainFrame = dynamic_cast<OMainFrame*>(main))
        mainFrame->CreateControlBars();
}

void OEmbeddedPageDoc::OnCloseDocument() {
    // Deactivating the item or closing the base document may lead back here; the nested call
    // returns at once.
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    const BOOL autoDelete = m_bAutoDelete;
    // Cleared because the class library would delete the document inside its own OnCloseDocument,
    // while the lines after that call still use members. The saved value decides at the very end,
    // and nothing may touch the object after the delete.
    m_bAutoDelete = FALSE;
    if (m_pPageItem)
        m_pPageItem->Deactivate();
    OCVDNotebookDoc::OnCloseDocument();
    m_pPageItem = nullptr;
    m_bClosing = FALSE;
    if (autoDelete)
        delete this;
}
