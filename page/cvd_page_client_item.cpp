/*
 * Drives a page object in one of two storage modes, chosen by kPageOwnStorage. With the bit set
 * the storage calls go to the base class; with it clear the item borrows the document's root
 * storage and keeps no reference to it. Creating, opening, saving, closing and deleting each test
 * the bit, so it must be right before they run. A save ends by reading the storage's time stamp.
 * The page's source record is handled apart from this, through short-lived wrappers, and a server
 * item, when set, follows creation, renaming and destruction.
 */
#include "page/cvd_page_client_item.h"

#include "notebook/notebook_doc.h"
#include "page/cvd_page_server_item.h"
#include "page/page_client_item_view.h"
#include "page/page_object.h"

#include "engines/pagewin/messages_api.h"
#include "platform/classlib/exception.h"
#include "platform/ole/storage.h"
#include "platform/win/text_encoding.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(OCVDPageClientItem, OPageClientItem)

OCVDPageClientItem::OCVDPageClientItem(ONotebookDoc* pDoc) : OPageClientItem(pDoc) {}

// This body runs before the base destructor, which therefore finds m_lpStorage already null for a
// borrowed root.
OCVDPageClientItem::~OCVDPageClientItem() {
    // A server item that outlives the page serves nothing more.
    if (m_pServerItem)
        m_pServerItem->ForgetClientItem();
    // The root storage of an embedded page is the document's, never the item's to release.
    if (!IsFlagSet(kPageOwnStorage))
        m_lpStorage = nullptr;
}

namespace {

// The text as the page keeps it: at most the bytes the attribute holds.
std::string PageText(std::string_view text, std::size_t bytes) {
    // One byte more than the limit, for the terminating zero: a limit of 4 gives a buffer of 5.
    std::vector<char> buffer(bytes + 1);
    win::CopyTextCut(text, buffer.data(), buffer.size());
    return buffer.data();
}

} // namespace

std::unique_ptr<OPageObject> OCVDPageClientItem::NewSourceRecord() {
    auto record = std::make_unique<OPageObject>(
        static_cast<int>(pagewin::Kind::SourceRecord), nullptr,
        static_cast<pagewin::Handle>(SendPageMessage(pagewin::message::kSourceRecord, 0, 0)));
    return record->IsValid() ? std::move(record) : nullptr;
}

// For path "a.nb" and item "Page 1" a linked server item gives the moniker "a.nb!Page 1", any
// other server item "a.nb". Without a server item the moniker is written as empty text. A null
// path counts as empty.
void OCVDPageClientItem::SetPageSourceInfo(LPCSTR lpszNotebookPath) {
    SourceInfo info;
    info.path = lpszNotebookPath ? lpszNotebookPath : "";
    info.item = GetName().str();
    // The moniker as the server item gives it, under the path the notebook now has.
    if (m_pServerItem)
        info.moniker = m_pServerItem->IsLinkedItem() ? info.path + "!" + info.item : info.path;
    RestorePageSourceInfo(info);
}

OCVDPageClientItem::SourceInfo OCVDPageClientItem::GetPageSourceInfo() {
    SourceInfo info;
    const std::unique_ptr<OPageObject> record = NewSourceRecord();
    if (!record)
        return info;
    std::vector<char> buffer(pagewin::kTextBytes + 1);
    for (auto [code, text] :
         {std::pair{pagewin::kSourcePath, &info.path}, std::pair{pagewin::kSourceItem, &info.item},
          std::pair{pagewin::kSourceMoniker, &info.moniker}}) {
        // The buffer serves all three reads, so it is emptied first: an attribute that writes
        // nothing then gives an empty string, not the text read before it.
        buffer[0] = '\0';
        record->GetAttr(code, reinterpret_cast<LPARAM>(buffer.data()));
        *text = buffer.data();
    }
    return info;
}

void OCVDPageClientItem::RestorePageSourceInfo(const SourceInfo& info) {
    const std::unique_ptr<OPageObject> record = NewSourceRecord();
    if (!record)
        return;
    record->SetText(pagewin::kSourcePath, PageText(info.path, pagewin::kTextBytes).c_str());
    record->SetText(pagewin::kSourceItem, PageText(info.item, pagewin::kNameBytes).c_str());
    record->SetText(pagewin::kSourceMoniker, PageText(info.moniker, pagewin::kTextBytes).c_str());
}

void OCVDPageClientItem::Release(OLECLOSE dwCloseOption) {
    if (!IsFlagSet(kPageOwnStorage))
        m_lpStorage = nullptr;
    OPageClientItem::Release(dwCloseOption);
}

HRESULT OCVDPageClientItem::CreateEmbeddedPage(IStorage* pStorage, LPARAM lParam, BOOL bInit) {
    // Compared before the base call, which may change m_lpStorage: a root the item already held
    // gets no Release below.
    const bool alreadyHeld = m_lpStorage == pStorage;
    const HRESULT hr = OPageClientItem::CreateEmbeddedPage(pStorage, lParam, bInit);
    // The root is the document's: the item keeps it without a reference of its own (Release
    // and the destructor only forget it).
    if (!IsFlagSet(kPageOwnStorage) && pStorage && !alreadyHeld)
        pStorage->Release();
    if (FAILED(hr) || !m_pServerItem)
        return hr;
    m_pServerItem->RegisterFormats();
    if (OPageClientItemView* view = GetPageView())
        SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingViewValue,
                        static_cast<LPARAM>(view->GetViewOption()));
    return hr;
}

// Without an own sub-storage pStorage is ignored and the document's root is taken. With no object
// loaded the root is only noted and the result is S_OK; without a root it is E_FAIL and
// m_lpStorage stays as it was.
HRESULT OCVDPageClientItem::OpenStorage(IStorage* pStorage) {
    if (IsFlagSet(kPageOwnStorage))
        return OPageClientItem::OpenStorage(pStorage);
    ONotebookDoc* doc = GetDocument();
    IStorage* root = doc ? doc->GetRootStorage() : nullptr;
    if (!root)
        return E_FAIL;
    m_lpStorage = root;
    IPersistStorage* persist = nullptr;
    HRESULT hr = m_lpObject
                     ? m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))
                     : S_OK;
    if (persist) {
        // SaveCompleted gives the object its storage back and lets it write there again after a
        // save.
        hr = persist->SaveCompleted(root);
        persist->Release();
    }
    return hr;
}

void OCVDPageClientItem::CloseStorage() {
    if (IsFlagSet(kPageOwnStorage)) {
        OPageClientItem::CloseStorage();
        return;
    }
    m_lpStorage = nullptr;
}

// An embedded page uses neither bRemember nor bSameAsLoad. A save that throws skips the refresh,
// so the earlier time stays.
void OCVDPageClientItem::SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) {
    if (IsFlagSet(kPageOwnStorage))
        OPageClientItem::SaveItem(pStorage, bRemember, bSameAsLoad);
    else
        SaveEmbedded(pStorage);
    RefreshModificationTime();
}

void OCVDPageClientItem::SaveEmbedded(IStorage* pStorage) {
    if (!m_lpObject || !pStorage)
        AfxThrowOleException(E_FAIL);
    // The page's linked data is saved with the page itself while the page is an object of a
    // container, whatever the data link says otherwise.
    const HWND pageWindow = GetPageView() ? GetPageView()->GetPageWindow() : nullptr;
    const auto pageHandle = static_cast<pagewin::Handle>(SendPageMessage(pagewin::message::kPage, 0, 0));
    std::unique_ptr<OPageObject> link;
    LPARAM kept = 0;
    if (pageWindow && pageHandle) {
        OPageObject page(static_cast<int>(pagewin::Kind::Page), pageWindow, pageHandle);
        const auto linkHandle =
            page.IsValid() ? static_cast<pagewin::Handle>(page.GetAttr(pagewin::kPageDataLink, 0)) : 0;
        if (linkHandle) {
            link = std::make_unique<OPageObject>(static_cast<int>(pagewin::Kind::LinkedData), pageWindow,
                                                 linkHandle);
            // From here on a non-null link means that the save mode was read and changed. An
            // invalid wrapper is dropped, so the later tests of link cannot write back a mode that
            // was never read.
            if (link->IsValid()) {
                kept = link->GetAttr(pagewin::kLinkSaveMode, 0);
                link->SetDword(pagewin::kLinkSaveMode, pagewin::kLinkEmbeddedSave);
            } else {
                link.reset();
            }
        }
    }
    try {
        SaveObject(pStorage);
    } catch (...) {
        // The changed save mode holds for this one save only, so it is put back on failure too,
        // before the exception goes on.
        if (link)
            link->SetValue(pagewin::kLinkSaveMode, kept);
        throw;
    }
    if (link)
        link->SetValue(pagewin::kLinkSaveMode, kept);
}

int OCVDPageClientItem::Delete(BOOL bSave) {
    if (IsFlagSet(kPageOwnStorage))
        return OPageClientItem::Delete(bSave);
    // The page of an embedded page document: closed (when it agrees), then its data worksheet
    // goes with it.
    ONotebookDoc* doc = GetDocument();
    // Without bSave the page is not closed here and the document is not marked as modified; the
    // data worksheet is deleted either way.
    if (bSave) {
        WaitCursorScope wait;
        Close(OLECLOSE_SAVEIFDIRTY);
        m_dwFlags = 0;
        if (doc)
            doc->SetModifiedFlag(TRUE);
    }
    if (ODWDocItem* worksheet = GetDataWorksheet())
        worksheet->Delete(bSave);
    return kItemDeleted;
}

void OCVDPageClientItem::SetNameString(const CString& name) {
    OPageClientItem::SetNameString(name);
    if (m_pServerItem) {
        // The name is set before the notice, so the server item already carries the new one when
        // the rename is announced.
        m_pServerItem->SetItemName(name);
        m_pServerItem->NotifyRenamed();
    }
}

void OCVDPageClientItem::RefreshModificationTime() {
    STATSTG stat{};
    // A pending storage goes before m_lpStorage. STATFLAG_NONAME keeps Stat from allocating a name
    // that would have to be freed here.
    IStorage* storage = GetPendingStorage() ? GetPendingStorage() : m_lpStorage;
    if (!storage || FAILED(storage->Stat(&stat, STATFLAG_NONAME))) {
        m_modificationTime = 0;
        return;
    }
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301, in units of 100 nanoseconds.
    m_modificationTime =
        (static_cast<std::uint64_t>(stat.mtime.dwHighDateTime) << 32) | stat.mtime.dwLowDateTime;
}
