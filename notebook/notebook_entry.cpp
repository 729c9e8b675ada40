/*
 * Places entries in the document's flat tree list and moves their version records and summaries
 * between memory and the notebook's storage. Place derives the position from the owner and the
 * levels, and GetNextDescendant relies on that order to recognize a subtree. The load and save
 * methods obtain a storage from GetStorage, leave its release to StorageRef, and hand the streams
 * to the document. The loaded and changed flags are set only after the streams have gone through,
 * and SaveSummary uses the changed flag to skip needless writes.
 */
#include "notebook/notebook_entry.h"

#include "app/notebook_app.h"
#include "notebook/item_version.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "util/error_report.h"

namespace {

// The mode an entry opens an item's sub-storage with.
constexpr DWORD kOpenItemStorage = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x10012

// Releases a storage reference when the scope ends, also through an exception.
struct StorageRef {
    IStorage* storage;
    ~StorageRef() {
        if (storage)
            storage->Release();
    }
};

} // namespace

ONotebookEntry::ONotebookEntry(int kind, const CString& name, ONotebookDoc* pDoc, ONotebookEntry* pOwner)
    : m_nKind(kind), m_strName(name), m_pOwner(pOwner),
      m_nLevel(pOwner ? static_cast<WORD>(pOwner->GetLevel() + 1) : 0), m_strStorageName(name), m_pDoc(pDoc) {
    // Sections keep both pointers null, so code that handles entries of any kind must test them
    // before use.
    if (kind != kEntrySection) {
        m_pSummary = std::make_unique<CNotebookSummaryInfo>(kind, name);
        m_pVersion = std::make_unique<OItemVersion>();
    }
}

ONotebookEntry::~ONotebookEntry() {
    // Without this the application would go on returning a pointer to a deleted entry.
    if (ONotebookApp* app = GetNotebookApp()) {
        if (app->GetCopiedEntry() == this)
            app->SetCopiedEntry(nullptr);
    }
}

void ONotebookEntry::Place() {
    CObList* list = m_pDoc->GetEntryList();
    // The owner is looked for from the end: the directory reader places each entry right
    // after its owner's latest descendant, so that search is short.
    POSITION ownerPos = nullptr;
    for (POSITION pos = m_pOwner ? list->GetTailPosition() : nullptr; pos;) {
        // GetPrev moves pos on before returning the element, so the position of the match has to
        // be saved beforehand.
        POSITION here = pos;
        if (list->GetPrev(pos) == m_pOwner) {
            ownerPos = here;
            break;
        }
    }
    if (ownerPos) {
        // Inserting straight after the owner puts the newest worksheet ahead of the owner's
        // earlier children.
        if (m_nKind == kEntryWorksheet || m_nKind == kEntryExcelWorksheet) {
            list->InsertAfter(ownerPos, this);
        } else {
            const WORD ownerLevel = m_pOwner->GetLevel();
            POSITION pos = ownerPos;
            list->GetNext(pos);
            POSITION insertBefore = nullptr;
            while (pos) {
                POSITION here = pos;
                auto* entry = static_cast<ONotebookEntry*>(list->GetNext(pos));
                // The first later entry no deeper than the owner ends its subtree. With levels 0,
                // 1, 2, 2, 1 and the owner second, the scan stops at the last entry and the new
                // one goes before it. If nothing stops the scan, the subtree reaches the end of
                // the list.
                if (entry->GetLevel() <= ownerLevel) {
                    insertBefore = here;
                    break;
                }
            }
            if (insertBefore)
                list->InsertBefore(insertBefore, this);
            else
                list->AddTail(this);
        }
    } else {
        // Reached without an owner, and also when the given owner is not in the list. The level
        // set by the constructor is then replaced. Taking the head as owner relies on the notebook
        // entry being placed first.
        if (m_nKind == kEntryNotebook) {
            m_nLevel = 0;
            m_pOwner = nullptr;
        } else {
            m_nLevel = 1;
            m_pOwner = list->IsEmpty() ? nullptr : static_cast<ONotebookEntry*>(list->GetHead());
        }
        list->AddTail(this);
    }
    // BuildTree works from the whole list, so it is left out while the directory is being read
    // rather than run for each entry placed.
    if (ONBKBrowser* browser = m_pDoc->GetBrowserView(); browser && !m_pDoc->IsReadingDirectory())
        browser->BuildTree(list);
}

IStorage* ONotebookEntry::GetStorage() {
    if (IsSection())
        return nullptr;
    if (IsNotebook()) {
        IStorage* root = m_pDoc->GetRootStorage();
        // The document keeps its own reference to the root; this one balances the caller's
        // Release.
        if (root)
            root->AddRef();
        return root;
    }
    ONotebookItem* item = nullptr;
    // The loaded item's storage must be tried first: it is opened for exclusive use, and a second
    // open of the same sub-storage would fail.
    if (m_pDoc->FindNotebookItem(m_strName, &item) && item && item->GetStorage()) {
        IStorage* storage = item->GetStorage();
        storage->AddRef();
        return storage;
    }
    IStorage* root = m_pDoc->GetRootStorage();
    IStorage* storage = nullptr;
    if (!root ||
        FAILED(root->OpenStorage(m_strStorageName, nullptr, kOpenItemStorage, nullptr, 0, &storage))) {
        ErrorReport report(kErrorInternal, "NOTBENTR", __LINE__);
        return nullptr;
    }
    // OpenStorage has already counted the reference that passes to the caller, so no AddRef is
    // needed here.
    return storage;
}

void ONotebookEntry::LoadInfo() {
    StorageRef ref{GetStorage()};
    if (!ref.storage)
        return;
    // The flags change only after both reads, so an exception from either stream leaves them as
    // they were. The version may already be replaced by then.
    m_pDoc->LoadStream(ref.storage, kStreamVersion, nullptr, m_pVersion.get());
    m_pDoc->LoadStream(ref.storage, kStreamSummary, nullptr, m_pSummary.get());
    m_bInfoLoaded = TRUE;
    m_bInfoChanged = FALSE;
}

void ONotebookEntry::ReplaceUnreadableSummary() {
    m_pSummary = std::make_unique<CNotebookSummaryInfo>(m_nKind, m_strName);
    m_bInfoLoaded = TRUE;
    m_bInfoChanged = TRUE;
    CString message;
    AfxFormatString1(message, IDS_UNREADABLE_SUMMARY, m_strName);
    AfxMessageBox(message);
}

BOOL ONotebookEntry::TryLoadInfo() {
    try {
        LoadInfo();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

OItemVersion* ONotebookEntry::LoadVersion() {
    LoadInfo();
    return m_pVersion.get();
}

void ONotebookEntry::SaveSummary() {
    // The changed flag starts as TRUE, so the first call writes a new entry's summary even if
    // nobody edited it.
    if (!m_bInfoChanged || IsSection())
        return;
    StorageRef ref{GetStorage()};
    if (!ref.storage)
        return;
    m_pDoc->SaveStream(ref.storage, kStreamSummary, nullptr, m_pSummary.get());
    m_bInfoLoaded = TRUE;
    m_bInfoChanged = FALSE;
    m_pDoc->SetModifiedFlag(TRUE);
}

void ONotebookEntry::SetSummary(std::unique_ptr<CNotebookSummaryInfo> pSummary) {
    // The former summary is destroyed here, so pointers obtained earlier from GetSummary become
    // invalid. The changed flag is not touched; the caller sets it.
    m_pSummary = std::move(pSummary);
}

void ONotebookEntry::SaveVersion(OItemVersion* pVersion) {
    StorageRef ref{GetStorage()};
    if (!ref.storage)
        return;
    // Writes the caller's record; the entry's own version record and its flags stay as they are.
    m_pDoc->SaveStream(ref.storage, kStreamVersion, nullptr, pVersion);
}

void ONotebookEntry::SaveInfo() {
    StorageRef ref{GetStorage()};
    if (!ref.storage)
        return;
    // Writes both streams whatever the changed flag says and, unlike SaveSummary, does not mark
    // the document modified.
    m_pDoc->SaveStream(ref.storage, kStreamVersion, nullptr, m_pVersion.get());
    m_pDoc->SaveStream(ref.storage, kStreamSummary, nullptr, m_pSummary.get());
    m_bInfoLoaded = TRUE;
    m_bInfoChanged = FALSE;
}

ONotebookEntry* ONotebookEntry::GetNextDescendant(ONotebookEntry* pAfter) const {
    CObList* list = m_pDoc->GetEntryList();
    // A null pAfter starts the walk at this entry. Each call searches the list anew, so passing
    // back the previous result walks the subtree and survives list changes, as long as that entry
    // is still listed.
    POSITION pos = list->Find(const_cast<ONotebookEntry*>(pAfter ? pAfter : this));
    if (!pos)
        return nullptr;
    list->GetNext(pos);
    if (!pos)
        return nullptr;
    auto* next = static_cast<ONotebookEntry*>(list->GetAt(pos));
    // Only the level decides: for an entry of level 1 followed by levels 2, 3 and 1, the walk
    // returns the first two and then null.
    return next->GetLevel() > m_nLevel ? next : nullptr;
}
