/*
 * Stands between an OLE container and a graph page, answering the container by passing its
 * requests to the page's client item. Content extents come from the page's OLE object, private
 * data from its data object, and drawing and zooming go through the page window. The link
 * m_pClientItem is shared by all of this; once it is null, drawing and content extents give FALSE
 * and page messages give 0. RegisterFormats has to run before a private format is recognised,
 * since it fills in the two numbers that requests are compared with.
 */
#include "page/cvd_page_server_item.h"

#include "notebook/cvd_notebook_doc.h"
#include "notebook/item_view.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_object.h"
#include "page/storage_format.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ole_server_doc.h"
#include "platform/ui/message_box.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"

// Run-time type information without dynamic creation, since the constructor needs a document and a
// client item.
IMPLEMENT_DYNAMIC(OCVDPageServerItem, COleServerItem)

namespace {

// HIMETRIC units (0.01 mm) in an inch.
constexpr int kHimetricPerInch = 2540;
// The zoom of a page window is given in thousandths.
constexpr LONG kZoomScale = 1000;
// What the page window is told when a served page is opened in its own window.
constexpr WPARAM kOpenedInWindow = 1;
constexpr LPARAM kOpenedHow = 3;

// Switches the resource handle for the time of a scope.
class ResourceScope {
public:
    // A null handle changes nothing on entry; the destructor then puts back the handle that was
    // already in force.
    explicit ResourceScope(HINSTANCE hResource) : m_hSaved(AfxGetResourceHandle()) {
        if (hResource)
            AfxSetResourceHandle(hResource);
    }
    ~ResourceScope() { AfxSetResourceHandle(m_hSaved); }
    // A copy would restore the saved handle a second time, when its own life ends.
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE m_hSaved;
};

} // namespace

OCVDPageServerItem::OCVDPageServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete,
                                       OCVDPageClientItem* pClientItem)
    : COleServerItem(pServerDoc, bAutoDelete), m_pClientItem(pClientItem),
      m_hResource(AfxGetResourceHandle()) {
    if (m_pClientItem)
        SetItemName(m_pClientItem->GetName());
}

OCVDPageServerItem::~OCVDPageServerItem() {
    // Another server item may have taken this one's place in the client item, and that link must
    // not be cleared here.
    if (m_pClientItem && m_pClientItem->GetServerItem() == this)
        m_pClientItem->SetServerItem(nullptr);
}

// Drops just the pointer. Afterwards page messages answer 0, GetOleObject gives null and the
// destructor leaves the client item alone, so an object that has gone is not touched.
void OCVDPageServerItem::ForgetClientItem() {
    m_pClientItem = nullptr;
}

IOleObject* OCVDPageServerItem::GetOleObject() const {
    LPUNKNOWN object = m_pClientItem ? m_pClientItem->GetObject() : nullptr;
    void* ole = nullptr;
    // QueryInterface adds a reference, which the caller has to release, as OnGetExtent does. A
    // missing object and an object without the interface both end in null.
    if (!object || FAILED(object->QueryInterface(IID_IOleObject, &ole)))
        return nullptr;
    return static_cast<IOleObject*>(ole);
}

BOOL OCVDPageServerItem::RegisterFormats() {
    const auto first = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat));
    const auto second = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat2));
    // Both numbers are checked before either is stored, so a failure leaves the members as they
    // were and offers nothing.
    if (!first || !second)
        return FALSE;
    m_cfPageData = first;
    m_cfPageData2 = second;
    FORMATETC format;
    format.tymed = TYMED_HGLOBAL;
    GetDataSource()->DelayRenderData(m_cfPageData, &format);
    GetDataSource()->DelayRenderData(m_cfPageData2, &format);
    return TRUE;
}

// Null when the item's document is not a notebook document, so callers test the result.
OCVDNotebookDoc* OCVDPageServerItem::GetNotebookDoc() const {
    return dynamic_cast<OCVDNotebookDoc*>(GetDocument());
}

BOOL OCVDPageServerItem::IsPrivateFormat(const FORMATETC* lpFormatEtc) const {
    // A zero format is refused first: until RegisterFormats succeeds both members are 0, and a
    // zero cfFormat would otherwise match them.
    return lpFormatEtc && lpFormatEtc->cfFormat &&
           (lpFormatEtc->cfFormat == m_cfPageData || lpFormatEtc->cfFormat == m_cfPageData2);
}

LRESULT OCVDPageServerItem::SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_pClientItem ? m_pClientItem->SendPageMessage(message, wParam, lParam) : 0;
}

void OCVDPageServerItem::CheckObjectVersion() {
    if (!m_pClientItem)
        return;
    ResourceScope resources(m_hResource);
    const OItemVersion current = OItemVersion::Current();
    const DWORD older = OStorageFormat::OlderPageFormat().GetNumber();
    // A page on the root of an embedded page document is an object of the document's version;
    // a notebook's page has its own.
    OCVDNotebookDoc* doc = GetNotebookDoc();
    const OItemVersion served = m_pClientItem->IsFlagSet(kPageOwnStorage) || !doc
                                    ? m_pClientItem->GetItemVersion()
                                    : doc->GetVersion();
    // OnDraw comes through here whenever there is a client item, so this test keeps the question
    // away from pages that are current or still fit the earlier format.
    if (served == current || m_pClientItem->CanSaveInFormat(older))
        return;
    // No is the default button, so pressing Enter alone keeps the earlier format.
    if (AfxMessageBox(CString::Loaded(IDS_CONVERT_OLDER_OBJECT), MB_YESNO | MB_DEFBUTTON2) != IDYES) {
        m_pClientItem->ForceFormat(older);
        return;
    }
    // Item and document move together, because the version compared above may be read from either
    // of them.
    m_pClientItem->SetVersion(current);
    if (doc) {
        doc->SetVersion(current);
        // The object is written as one of this version from now on, under its class id.
        doc->RegisterNativeFormat(current);
    }
}

void OCVDPageServerItem::UpdateZoom() {
    COleServerDoc* doc = GetDocument();
    if (!doc || !m_pClientItem)
        return;
    CSize numerator;
    CSize denominator;
    doc->GetZoomFactor(&numerator, &denominator);
    // A zero denominator means there is no scale to apply, and the division below would fail on
    // it.
    if (denominator.cx == 0)
        return;
    // The horizontal factor stands for both directions. A factor of 3 over 4 gives 3 * 1000 / 4 =
    // 750, three quarters of full size.
    const LONG zoom = numerator.cx * kZoomScale / denominator.cx;
    pagewin::Rectangle rectangle{kUnreadPageRectangle.left, kUnreadPageRectangle.top,
                                 kUnreadPageRectangle.right, kUnreadPageRectangle.bottom};
    SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kRectangle,
                    reinterpret_cast<LPARAM>(&rectangle));
    // A page window that cannot say where its page is is left as it is.
    if (rectangle.left == kUnreadPageRectangle.left && rectangle.top == kUnreadPageRectangle.top &&
        rectangle.right == kUnreadPageRectangle.right && rectangle.bottom == kUnreadPageRectangle.bottom)
        return;
    // Half the distance is added to one edge, so the result holds whichever edge has the larger
    // value: top 100 and bottom 300 give 300 + (-200) / 2 = 200.
    const int x = rectangle.left + (rectangle.right - rectangle.left) / 2;
    const int y = rectangle.bottom + (rectangle.top - rectangle.bottom) / 2;
    SendPageMessage(pagewin::message::kZoomAbout, static_cast<WPARAM>(zoom), MAKELPARAM(x, y));
    SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageDisplay,
                    static_cast<LPARAM>(pagewin::kDisplayContainerZoom));
}

BOOL OCVDPageServerItem::OnDraw(CDC* pDC, CSize& rSize) {
    if (!pDC)
        return FALSE;
    if (m_pClientItem)
        CheckObjectVersion();
    CSize extent;
    // An empty extent leaves nothing to map, so it is refused before the context is changed.
    if (!OnGetExtent(DVASPECT_CONTENT, extent) || extent.cx <= 0 || extent.cy <= 0)
        return FALSE;
    // The page engine draws at the context's resolution: the window is the extent, the
    // viewport the same size in the context's device units.
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0)
        return FALSE;
    // The mode has to come first, because the fixed-scale mapping modes ignore window and viewport
    // extents.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(extent);
    // An extent of 5080 at 96 dots per inch gives 5080 * 96 / 2540 = 192 device units, which is
    // two inches. The product is formed in 64 bits so that a large extent at a high resolution
    // does not overflow before the division.
    pDC->SetViewportExt(
        CSize(static_cast<LONG>(static_cast<long long>(extent.cx) * dpiX / kHimetricPerInch),
              static_cast<LONG>(static_cast<long long>(extent.cy) * dpiY / kHimetricPerInch)));
    // Set before the page window is looked for, so the caller has the size even when a later step
    // answers FALSE.
    rSize = extent;

    OPageClientItemView* view = m_pClientItem ? m_pClientItem->GetPageView() : nullptr;
    const HWND pageWindow = view ? view->GetPageWindow() : nullptr;
    auto* draw = pagewin::Entry<pagewin::Ordinal::DrawPage>();
    if (!pageWindow || !draw)
        return FALSE;
    WaitCursorScope wait;
    // The page window supplies the handle of the record to draw, and the same window goes with
    // that handle into the record object and the draw call.
    const auto recordHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kSourceRecord, 0, 0));
    OPageObject record(static_cast<int>(pagewin::Kind::SourceRecord), pageWindow, recordHandle);
    if (!record.IsValid())
        return FALSE;
    const LPARAM argument = record.GetAttr(pagewin::kSourceArgument, pagewin::kSourceDrawIndex);
    // A context's output and attribute handles can differ, for instance while a metafile is
    // recorded, so both are passed. Without an attribute handle the output handle is used twice.
    return draw(recordHandle, argument, pageWindow, pDC->GetSafeHdc(),
                pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->GetSafeHdc(), 0, 0, 0, 0);
}

BOOL OCVDPageServerItem::OnGetExtent(DWORD nDrawAspect, CSize& rSize) {
    if (nDrawAspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    IOleObject* object = GetOleObject();
    if (!object)
        return FALSE;
    SIZEL size;
    const HRESULT hr = object->GetExtent(DVASPECT_CONTENT, &size);
    // Released before the result is tested, so the failure path keeps no reference either; rSize
    // is then left unchanged.
    object->Release();
    if (FAILED(hr))
        return FALSE;
    rSize = CSize(size.cx, size.cy);
    return TRUE;
}

BOOL OCVDPageServerItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    if (!IsPrivateFormat(lpFormatEtc))
        return COleServerItem::OnRenderData(lpFormatEtc, lpStgMedium);
    // A page without a data object and a failed GetData both answer FALSE; the class library is
    // not tried for a private format.
    IDataObject* data = m_pClientItem ? m_pClientItem->GetPageDataObject() : nullptr;
    return data && SUCCEEDED(data->GetData(lpFormatEtc, lpStgMedium));
}

BOOL OCVDPageServerItem::OnSetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL bRelease) {
    if (!IsPrivateFormat(lpFormatEtc))
        return COleServerItem::OnSetData(lpFormatEtc, lpStgMedium, bRelease);
    IDataObject* data = m_pClientItem ? m_pClientItem->GetPageDataObject() : nullptr;
    // bRelease is passed on unchanged: when it is TRUE, a successful SetData takes over the
    // medium, which must then not be freed here as well.
    return data && SUCCEEDED(data->SetData(lpFormatEtc, lpStgMedium, bRelease));
}

void OCVDPageServerItem::OnOpen() {
    OCVDNotebookDoc* doc = GetNotebookDoc();
    // A page that already has a worksheet or an Excel item as its data keeps it and gets no new
    // one.
    if (m_pClientItem && doc && !m_pClientItem->GetDataWorksheet() && !m_pClientItem->GetDataExcelItem()) {
        CString name;
        name.Format(CString::Loaded(IDS_DATA_FOR_PAGE), m_pClientItem->GetName().GetString());
        ODWDocItem* worksheet = nullptr;
        if (doc->CreateDataEditWorksheet(name, &worksheet, TRUE) && worksheet)
            AttachDataWorksheet(worksheet);
    }
    COleServerItem::OnOpen();
    SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageDisplay,
                    static_cast<LPARAM>(pagewin::kDisplayBeforeLoad));
    // Ends the state that OEmbeddedPageDoc::OnOpenEmbedding set on the view with TRUE.
    if (auto* view =
            m_pClientItem ? dynamic_cast<OCVDPageClientItemView*>(m_pClientItem->GetPageView()) : nullptr)
        view->SetStateFlag(FALSE);
    SendPageMessage(pagewin::message::kOpened, kOpenedInWindow, kOpenedHow);
}

// Needs a client item, which OnOpen has tested. The dependency is recorded even when the worksheet
// has no window; just the link message is then left out.
void OCVDPageServerItem::AttachDataWorksheet(ODWDocItem* pWorksheet) {
    m_pClientItem->SetDataWorksheet(pWorksheet);
    pWorksheet->AddDependent(m_pClientItem);
    if (const HWND window = pWorksheet->GetWorksheetWindow())
        SendPageMessage(pagewin::message::kLinkWorksheet, 1, reinterpret_cast<LPARAM>(window));
}

void OCVDPageServerItem::OnShow() {
    OCVDNotebookDoc* doc = GetNotebookDoc();
    if (!m_pClientItem || !doc)
        return;
    if (!doc->IsNewNotebook()) {
        // Loaded from its storage: shown in its own window (there is no in-place activation
        // here, so the container's zoom reaches the page through OnSetItemRects).
        COleServerItem::OnShow();
        return;
    }
    OnOpen();
    // Comes after OnOpen, which may have just given the page its worksheet. If the source, its
    // view or its frame is missing, no frame is activated here.
    if (ONotebookItem* source = m_pClientItem->GetDataSourceItem())
        if (OItemView* sourceView = source->GetView())
            if (CFrameWnd* frame = sourceView->GetParentFrame())
                frame->ActivateFrame();
}
