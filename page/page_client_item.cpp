/*
 * Ties a notebook entry to a page living in the page engine's window, which the item reaches
 * through its view by messages. InsertIntoNotebook first makes the view and page window, then the
 * storage and entry; CreateEmbeddedPage can then ask that window for the OLE object and set up a
 * data advise on it. Release withdraws the advise before the base class lets the object go. The
 * item and its data source point at each other, so LeaveDataSource has to cut both ends before the
 * item goes.
 */
#include "page/page_client_item.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/page_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(OPageClientItem, OOleClientItem)

namespace {

// The class library's first OLE verb command: a verb runs as this command plus the verb.
constexpr UINT kFirstVerbCommand = 0xE210;
// Data advises of the page object: every format, aspect and medium; no data with the notice.
constexpr DWORD kAnyValue = 0xFFFFFFFF;

} // namespace

OPageClientItem::OPageClientItem(ONotebookDoc* pDoc)
    : OOleClientItem(pDoc, kCurrentMajorVersion, kCurrentMinorVersion) {}

OPageClientItem::~OPageClientItem() {
    // An item can be constructed without a notebook, so there may be none to tell.
    if (ONotebookDoc* doc = GetDocument())
        doc->ForgetItem(this);
    LeaveDataSource();
    // Called from a destructor, this runs this class's Release and not an override in a derived
    // class.
    Release(OLECLOSE_NOSAVE);
}

// ---------------------------------------------------------------------------------------------
// Creation.

HRESULT OPageClientItem::CreateEmbeddedPage(IStorage* pStorage, LPARAM lParam, BOOL bInit) {
    // A page made again lets go of the advise on the object it had.
    ReleaseDataObject();
    if (pStorage)
        SetStorage(pStorage);
    else
        GetItemStorage();
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingClassId,
                    reinterpret_cast<LPARAM>(&kPageObjectClsid));
    // Without a view or page window the answer is also 0, and so ends as E_OUTOFMEMORY below.
    auto* object = reinterpret_cast<IUnknown*>(
        SendPageMessage(pagewin::message::kGetSetting, pagewin::kSettingOleObject, lParam));
    HRESULT hr = object ? S_OK : E_OUTOFMEMORY;
    if (object) {
        SetObject(object);
        // Without bInit the storage is left as it is and hr stays S_OK, so the steps below still
        // run. From here on each step runs only if the one before succeeded.
        if (bInit) {
            IPersistStorage* persist = nullptr;
            hr = object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
            if (SUCCEEDED(hr)) {
                hr = persist->InitNew(m_lpStorage);
                persist->Release();
            }
        }
        IOleObject* oleObject = nullptr;
        if (SUCCEEDED(hr))
            hr = object->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&oleObject));
        if (SUCCEEDED(hr)) {
            hr = oleObject->SetClientSite(GetClientSite());
            oleObject->Release();
        }
        // This reference belongs to the item until ReleaseDataObject gives it back.
        if (SUCCEEDED(hr))
            hr = object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&m_lpDataObject));
        if (SUCCEEDED(hr)) {
            FORMATETC format;
            format.cfFormat = 0;
            format.ptd = nullptr;
            format.dwAspect = kAnyValue;
            format.lindex = -1;
            format.tymed = kAnyValue;
            // The connection number is kept because DUnadvise needs it to end this advise.
            hr = m_lpDataObject->DAdvise(&format, ADVF_NODATA, GetAdviseSink(), &m_dwConnection);
        }
    }
    // FinishCreate has the last word: if it refuses although hr is a success, the caller gets
    // E_FAIL and not a success code.
    return FinishCreate(hr) ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

// On every FALSE return the item has deleted itself, so it must be on the heap and the caller must
// not touch it afterwards.
BOOL OPageClientItem::InsertIntoNotebook(LPCSTR lpszName, BOOL bCreate, ONotebookItem* pDataSource,
                                         LPARAM lParam, OPageClientItemView* pView, BOOL bMakeVisible) {
    ONotebookDoc* doc = GetDocument();
    if (!doc) {
        delete this;
        return FALSE;
    }
    // Stays null when the caller gave a view, so UndoInsert destroys only a frame made here.
    CFrameWnd* frame = nullptr;
    if (pView)
        AttachView(pView);
    else
        frame = CreateFrame(bMakeVisible);

    CString name;
    MakeDefaultName(lpszName, name);
    // An item named Graph1 gets the storage Graph1ONB. The name is used only for a new page; an
    // existing one is opened by its item name.
    CString storageName = name;
    storageName += kPageStorageSuffix;
    SetNameString(name);

    if (pDataSource) {
        ONotebookItem* worksheet = nullptr;
        ONotebookItem* excel = nullptr;
        pDataSource->GetDataItems(&worksheet, &excel);
        // The cast gives null for a worksheet item of another class, and GetDataSourceItem then
        // falls back to the Excel item.
        m_pDataWorksheet = dynamic_cast<ODWDocItem*>(worksheet);
        m_pDataExcelItem = excel;
        pDataSource->AddDependent(static_cast<CObject*>(this));
    }

    OPageClientItemView* view = GetPageView();
    // CreatePageWindow reports success as 0.
    if (!view || view->CreatePageWindow(nullptr, TRUE, nullptr) != 0) {
        UndoInsert(nullptr, storageName, frame);
        return FALSE;
    }
    SetTitle();

    // A name in use is refused before any storage is made: a new sub-storage would replace
    // the one of the entry that has the name.
    IStorage* storage = nullptr;
    if (bCreate)
        storage = doc->FindEntry(name) ? nullptr : doc->CreateItemStorage(storageName);
    else
        storage = doc->OpenItemStorage(name);
    // Null for an opened page, which tells UndoInsert to leave the storage in the file.
    IStorage* created = bCreate ? storage : nullptr;
    if (!storage) {
        UndoInsert(nullptr, storageName, frame);
        return FALSE;
    }
    SetStorage(storage);
    if (bCreate && !doc->AddPageEntry(name, storageName)) {
        UndoInsert(created, storageName, frame);
        return FALSE;
    }
    // The item holds the storage now.
    storage->Release();
    SetFlags(bCreate ? 1 : 0);
    // The flag is kept by the page window, so this has to follow CreatePageWindow. A new page
    // starts as modified, an opened one does not.
    SetModified(bCreate);
    if (bCreate && pDataSource)
        pDataSource->ConnectToPage(this);

    ShowAsCurrent();
    return TRUE;
}

void OPageClientItem::UndoInsert(IStorage* pCreated, const CString& storageName, CFrameWnd* pFrame) {
    ONotebookDoc* doc = GetDocument();
    Release(OLECLOSE_NOSAVE);
    // Only a storage this call made goes: an existing entry's storage stays as it was.
    if (pCreated) {
        // Gives back the reference InsertIntoNotebook still held, since its own release comes only
        // after the entry was added.
        pCreated->Release();
        if (IStorage* root = doc ? doc->GetRootStorage() : nullptr)
            root->DestroyElement(storageName);
    }
    LeaveDataSource();
    if (pFrame)
        pFrame->DestroyWindow();
    // The destructor calls LeaveDataSource and ReleaseDataObject again; both find their pointers
    // null and do nothing.
    delete this;
}

// ---------------------------------------------------------------------------------------------
// The page window and the title.

OPageClientItemView* OPageClientItem::GetPageView() const {
    return dynamic_cast<OPageClientItemView*>(m_pView);
}

LRESULT OPageClientItem::SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    OPageClientItemView* view = GetPageView();
    return view ? view->SendItemMessage(message, wParam, lParam) : 0;
}

// Leaves the window's title alone, whatever the name says; SetTitle writes that.
LRESULT OPageClientItem::SendSetTitle(BOOL bFlag) {
    return SendPageMessage(pagewin::message::kCurrentPage, bFlag, 0);
}

// A page Graph1 fed by Data1 shows "Graph1 - Data1". It must be called again when the name
// changes, as SetName does.
void OPageClientItem::SetTitle() {
    CString title = GetName();
    if (ONotebookItem* source = GetDataSourceItem()) {
        title += " - ";
        title += source->GetName();
    }
    CFrameWnd* frame = m_pView ? m_pView->GetParentFrame() : nullptr;
    if (frame)
        frame->SetWindowText(title);
}

// ---------------------------------------------------------------------------------------------
// Data source.

ONotebookItem* OPageClientItem::GetDataSourceItem() const {
    // The worksheet wins when both fields are set.
    if (m_pDataWorksheet)
        return m_pDataWorksheet;
    return m_pDataExcelItem;
}

void OPageClientItem::LeaveDataSource() {
    if (ONotebookItem* source = GetDataSourceItem())
        source->RemoveDependent(static_cast<CObject*>(this));
    // With both fields cleared, a second call finds no source and does not remove the page twice.
    m_pDataWorksheet = nullptr;
    m_pDataExcelItem = nullptr;
}

void OPageClientItem::ReportDataSource(ONotebookItem** ppWorksheet, ONotebookItem** ppExcel,
                                       ONotebookItem** ppOther) {
    *ppWorksheet = m_pDataWorksheet;
    *ppExcel = m_pDataExcelItem;
    *ppOther = this;
}

void OPageClientItem::ClearDataSource(ONotebookItem**, ONotebookItem**, ONotebookItem** ppOther) {
    // Clears the slot only if it names this page; the worksheet and Excel slots are left to
    // others.
    if (*ppOther == this)
        *ppOther = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Class-library slots.

void OPageClientItem::Release(OLECLOSE dwCloseOption) {
    // An in-place active item is deactivated while its object is still held.
    if (IsInPlaceActive())
        Deactivate();
    ReleaseDataObject();
    OOleClientItem::Release(dwCloseOption);
}

void OPageClientItem::ReleaseDataObject() {
    if (!m_lpDataObject)
        return;
    // The advise is withdrawn through the data object, so this must come before the reference is
    // dropped.
    m_lpDataObject->DUnadvise(m_dwConnection);
    m_dwConnection = 0;
    m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL OPageClientItem::DoVerb(LONG nVerb, CView*, LPMSG) {
    // OLE's predefined verbs are negative. The sign is dropped, so -1 and 1 both run command
    // 0xE211.
    const UINT verb = static_cast<UINT>(std::labs(nVerb));
    SendPageMessage(WM_COMMAND, kFirstVerbCommand + verb, 0);
    return TRUE;
}

void OPageClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) {
    OOleClientItem::OnChange(nCode, dwParam);
    ONotebookDoc* doc = GetDocument();
    // A save is passed on as OLE_CHANGED too; other notices, such as a rename or close, stop at
    // the base class.
    if (doc && (nCode == OLE_CHANGED || nCode == OLE_SAVED))
        doc->NotifyAllItems(OLE_CHANGED, 1);
}

void OPageClientItem::OnGetItemPosition(CRect& rPosition) {
    // Zeroed so that without a page window the position is an empty rectangle. The second message
    // converts the same rectangle in place, so the order matters.
    RECT rect{};
    SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kRectangle,
                    reinterpret_cast<LPARAM>(&rect));
    SendPageMessage(pagewin::message::kConvertRectangle, 2, reinterpret_cast<LPARAM>(&rect));
    rPosition = rect;
}

// ---------------------------------------------------------------------------------------------
// The item interface.

int OPageClientItem::SetName(const CString& name) {
    const int result = OOleClientItem::SetName(name);
    // Runs whatever the result, since the title is built from the name the item now has.
    SetTitle();
    return result;
}

void OPageClientItem::CloseView() {
    // The page object lives in the page window, which goes with the view.
    Release(OLECLOSE_NOSAVE);
    OOleClientItem::CloseView();
}

int OPageClientItem::Delete(BOOL bSave) {
    LeaveDataSource();
    return OOleClientItem::Delete(bSave);
}

CDocTemplate* OPageClientItem::GetDocTemplate() {
    ONotebookApp* app = GetNotebookApp();
    return app ? app->GetPageTemplate() : nullptr;
}

WORD OPageClientItem::GetNextNameNumber() {
    ONotebookDoc* doc = GetDocument();
    // Without a notebook there is no counter, and the number is 1.
    return doc ? doc->NextNameNumber(kEntryGraphPage) : 1;
}

void OPageClientItem::SetModified(BOOL bModified) {
    // The item keeps no copy of the flag, so without a page window the call has no effect.
    SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageModified, bModified ? 1 : 0);
}
