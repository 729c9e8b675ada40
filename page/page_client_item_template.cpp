// A graph page made from a template page: a page of another notebook (the page-template
// notebook) whose look the item's page takes over.

#include "page/page_client_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "page/page_object.h"
#include "platform/classlib/globals.h"
#include "platform/ole/persist.h"
#include "util/error_report.h"

namespace {

// The template's page storage is opened for the copy only, and alone.
constexpr DWORD kOpenTemplatePage = STGM_READ | STGM_SHARE_EXCLUSIVE;

constexpr int kSourceRecordKind = static_cast<int>(pagewin::Kind::SourceRecord);
constexpr int kPageKind = static_cast<int>(pagewin::Kind::Page);

// A storage reference released when the scope ends.
struct StorageRef {
    IStorage* storage = nullptr;
    ~StorageRef() {
        if (storage)
            storage->Release();
    }
};

// The template's sub-storage of the page entry of that name; null (the user told the file
// cannot be opened) for a missing entry, an entry without a storage or a failed open.
IStorage* OpenTemplatePage(ONotebookDoc* pTemplateDoc, LPCSTR lpszPageName) {
    ONotebookEntry* entry = pTemplateDoc && lpszPageName ? pTemplateDoc->FindEntry(lpszPageName) : nullptr;
    IStorage* root = pTemplateDoc ? pTemplateDoc->GetRootStorage() : nullptr;
    IStorage* page = nullptr;
    if (!entry || !root || entry->GetStorageName().IsEmpty() ||
        FAILED(root->OpenStorage(entry->GetStorageName(), nullptr, kOpenTemplatePage, nullptr, 0, &page)))
        page = nullptr;
    if (!page)
        AfxMessageBox(kErrorTextBase + kErrorOpenFile);
    return page;
}

} // namespace

BOOL OPageClientItem::CreatePage(ONotebookDoc* pTemplateDoc, LPCSTR lpszPageName, BOOL bFlag) {
    StorageRef templatePage{OpenTemplatePage(pTemplateDoc, lpszPageName)};
    if (!templatePage.storage)
        return FALSE;
    IStorage* storage = GetStorage();
    if (bFlag) {
        // A new page: the template's elements become the item's, and the page object is made
        // over them.
        if (!storage || FAILED(templatePage.storage->CopyTo(0, nullptr, nullptr, storage)) ||
            FAILED(CreateEmbeddedPage(storage, 1, FALSE))) {
            ErrorReport report(kErrorInternal, "PAGCITM", 647);
            return FALSE;
        }
        return TRUE;
    }

    // The page shown takes the template's place: the page object lets go of the item's
    // storage, which receives the template's elements, and loads them.
    OPageObject record(kSourceRecordKind, nullptr,
                       static_cast<pagewin::Handle>(SendPageMessage(pagewin::message::kSourceRecord, 0, 0)));
    OPageObject page(kPageKind, nullptr,
                     static_cast<pagewin::Handle>(SendPageMessage(pagewin::message::kPage, 0, 0)));
    const LPARAM loadArgument =
        record.IsValid() ? record.GetAttr(pagewin::kSourceArgument, pagewin::kSourceLoadIndex) : 0;
    if (loadArgument)
        record.SetAttr(pagewin::kSourceLoadArgument, loadArgument);
    if (auto* beginLoad = pagewin::Entry<pagewin::Ordinal::BeginPageLoad>(); beginLoad && page.IsValid())
        beginLoad(page.GetHandle());
    IPersistStorage* persist = nullptr;
    LPUNKNOWN object = GetObject();
    if (!storage || !object ||
        FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))))
        return FALSE;
    persist->HandsOffStorage();
    HRESULT hr = templatePage.storage->CopyTo(0, nullptr, nullptr, storage);
    // The object holds the item's storage again whatever the copy did.
    const HRESULT loaded = persist->Load(storage);
    persist->Release();
    if (FAILED(hr) || FAILED(loaded))
        return FALSE;
    if (loadArgument) {
        const LPARAM newArgument = record.GetAttr(pagewin::kSourceArgument, pagewin::kSourceLoadIndex);
        record.SetAttr(pagewin::kSourceLoadArgument, newArgument);
        if (auto* endLoad = pagewin::Entry<pagewin::Ordinal::EndPageLoad>())
            endLoad(newArgument);
        record.SetAttr(pagewin::kSourceDrawArgument, loadArgument);
        page.SetAttr(pagewin::kPageDataLink, loadArgument);
    }
    // The page came with the template's data link; its worksheet ties it to its data again.
    if (ONotebookItem* source = GetDataSourceItem())
        source->ConnectToPage(this);
    return TRUE;
}
