// The page item in its sub-storage: loading the page, saving it, and the older page format
// of a 2.8 notebook.
#include "page/page_client_item.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"
#include "page/page_client_item_view.h"
#include "page/page_object.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"

#include <memory>

namespace {

// The page's source record holds this storage mode while the page is read or written,
// unless the notebook loads its items in a mode of its own.
constexpr LPARAM kStorageModeDuringTransfer = 6;
// Display flags of a page while it is loaded: the page drawn afresh and its update shown.
constexpr LPARAM kDisplayWhileLoading = 0x200042;
// The notebook version whose pages are written in the older page format.
const OItemVersion kOlderFormatNotebook(2, 8);
// The low bits of the page's feature answer: features the asked format cannot hold.
constexpr LPARAM kFeaturesBeyondFormat = 0x7;
// A stored minor number from this one on belongs to a later numbering: read as 9.9.
constexpr DWORD kFirstForeignMinor = 10;

// The page's source record, its storage mode set for a transfer and put back afterwards.
class TransferScope {
public:
    TransferScope(OPageClientItem& item, ONotebookDoc* doc) {
        OPageClientItemView* view = item.GetPageView();
        const auto record =
            static_cast<pagewin::Handle>(item.SendPageMessage(pagewin::message::kSourceRecord, 0, 0));
        if (!view || !record)
            return;
        m_record = std::make_unique<OPageObject>(static_cast<int>(pagewin::Kind::SourceRecord),
                                                 view->GetPageWindow(), record);
        m_kept = m_record->GetAttr(pagewin::kSourceStorageMode, 0);
        if (!doc || doc->GetItemLoadMode() == 0)
            m_record->SetAttr(pagewin::kSourceStorageMode, kStorageModeDuringTransfer);
    }
    ~TransferScope() {
        if (m_record)
            m_record->SetAttr(pagewin::kSourceStorageMode, m_kept);
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    std::unique_ptr<OPageObject> m_record;
    LPARAM m_kept = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Versions.

OItemVersion OPageClientItem::GetSaveVersion() {
    ONotebookDoc* doc = GetDocument();
    return doc ? ItemVersionForNotebook(doc->GetVersion()) : OItemVersion::Current();
}

OItemVersion OPageClientItem::GetItemVersion() {
    if (m_storedVersion.m_nMinorLong >= kFirstForeignMinor)
        return OItemVersion(kCurrentMajorVersion, kCurrentMinorVersion);
    return m_storedVersion;
}

// ---------------------------------------------------------------------------------------------
// Loading.

BOOL OPageClientItem::LoadFromStorage(IStorage* pStorage) {
    if (!pStorage || !m_lpObject)
        return FALSE;
    ONotebookDoc* doc = GetDocument();
    IPersistStorage* persist = nullptr;
    if (FAILED(m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))))
        return FALSE;
    HRESULT hr = S_OK;
    {
        TransferScope transfer(*this, doc);
        SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageDisplay, kDisplayWhileLoading);
        {
            WaitCursorScope wait;
            hr = persist->Load(pStorage);
        }
        SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingClassId,
                        reinterpret_cast<LPARAM>(&kPageObjectClsid));
        if (!doc || doc->GetItemLoadMode() == 0)
            SendPageMessage(pagewin::message::kLoaded, 0, 0);
    }
    persist->Release();
    return SUCCEEDED(hr);
}

BOOL OPageClientItem::CheckVersion() {
    if (!OOleClientItem::CheckVersion())
        return FALSE;
    // A page whose contents cannot be read is refused whole; the rest of the notebook opens.
    if (!LoadFromStorage(m_lpStorage)) {
        ReportUnreadable();
        return FALSE;
    }
    if (ONotebookItem* source = GetDataSourceItem())
        source->ConnectToPage(this);
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingLoaded, 0);
    // The page window shows a loaded page afresh; the zoom is the view's, as it was made.
    if (OPageClientItemView* view = GetPageView())
        view->ApplyZoomIndex();
    SetModified(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Saving.

void OPageClientItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    Save(pStorage, kStreamVersion, bSameAsLoad);
}

void OPageClientItem::Save(IStorage* pStorage, int /*nStreamBase*/, BOOL bSameStorage) {
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!entry || !m_lpObject)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = nullptr;
    {
        TransferScope transfer(*this, doc);
        target = StorageForSave(pStorage, bSameStorage);
        doc->SaveStream(target, kStreamVersion, nullptr, &m_version);
        doc->SaveStream(target, kStreamSummary, nullptr, entry->GetSummary());
        SaveObject(target);
    }
    const HRESULT hr = target->Commit(STGC_ONLYIFCURRENT);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    SetModified(FALSE);
    SetFlags(0);
}

void OPageClientItem::SaveObject(IStorage* pStorage) {
    const LPARAM previous = PrepareOlderFormat();
    IPersistStorage* persist = nullptr;
    HRESULT hr = m_lpObject
                     ? m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist))
                     : E_UNEXPECTED;
    if (SUCCEEDED(hr)) {
        hr = OleSave(persist, pStorage, pStorage == m_lpStorage);
        persist->Release();
    }
    RestoreFormat(previous);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    SetModified(FALSE);
}

// ---------------------------------------------------------------------------------------------
// The older page format.

DWORD OPageClientItem::GetOlderFormat() {
    ONotebookDoc* doc = GetDocument();
    return doc && doc->GetVersion() == kOlderFormatNotebook ? kOlderPageFormat : 0;
}

BOOL OPageClientItem::CanSaveInFormat(DWORD dwFormat) {
    if (!dwFormat)
        return TRUE;
    const LPARAM kept = SendPageMessage(pagewin::message::kGetSetting, pagewin::kSettingSaveFormat, 0);
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingSaveFormat,
                    static_cast<LPARAM>(dwFormat));
    const LPARAM features = SendPageMessage(pagewin::message::kGetSetting, pagewin::kSettingFeatures, 1);
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingSaveFormat, kept);
    return (features & kFeaturesBeyondFormat) == 0;
}

LPARAM OPageClientItem::PrepareOlderFormat() {
    m_bFormatPrepared = FALSE;
    const DWORD format = GetOlderFormat();
    ONotebookDoc* doc = GetDocument();
    if (!format || !doc)
        return 0;
    if (!CanSaveInFormat(format) && !doc->QuerySaveVersion())
        return 0;
    m_bFormatPrepared = TRUE;
    return SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder,
                           static_cast<LPARAM>(format));
}

void OPageClientItem::RestoreFormat(LPARAM previous) {
    if (!m_bFormatPrepared)
        return;
    m_bFormatPrepared = FALSE;
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder, previous);
}

void OPageClientItem::ForceFormat(DWORD dwFormat) {
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingSaveFormat,
                    static_cast<LPARAM>(dwFormat));
    SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingFormat, static_cast<LPARAM>(dwFormat));
}
