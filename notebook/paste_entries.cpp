// Pasting entries in the notebook browser: the application's copied entry, from this or
// another open notebook, becomes a new entry of this browser's notebook with its own copy of
// the source's sub-storage ("PasteONB<n>").

#include "notebook/nbk_browser.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "util/error_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A pasted copy's sub-storage: made new, never over an element of the same name.
constexpr DWORD kPasteStorageMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x10012
constexpr const char* kPasteStoragePrefix = "PasteONB";
// Every value of the 16-bit counter is tried at most once.
constexpr int kPasteNameTries = 0x10000;

// Releases a storage reference when the scope ends.
struct StorageRef {
    IStorage* storage = nullptr;
    ~StorageRef() {
        if (storage)
            storage->Release();
    }
};

// The pointer is compared with the open documents and not dereferenced, so it may belong to a
// notebook that has since closed.
BOOL IsOpenNotebook(ONotebookDoc* doc) {
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* notebooks = app ? app->GetNotebookTemplate() : nullptr;
    if (!notebooks)
        return FALSE;
    for (POSITION pos = notebooks->GetFirstDocPosition(); pos;) {
        if (notebooks->GetNextDoc(pos) == doc)
            return TRUE;
    }
    return FALSE;
}

// Case is ignored because compound files treat element names that differ only in case as the same.
// Only entries are searched; an element in the root that no entry names is caught later, by
// CreatePasteStorage.
BOOL StorageNameInUse(ONotebookDoc* doc, const CString& name) {
    CObList* entries = doc->GetEntryList();
    for (POSITION pos = entries->GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(entries->GetNext(pos));
        if (entry->GetStorageName().CompareNoCase(name) == 0)
            return TRUE;
    }
    return FALSE;
}

// The next "PasteONB<n>" from the notebook's paste counter that no entry uses.
CString NextPasteStorageName(ONotebookDoc* doc) {
    CString name;
    // If the counter gives 3 while an entry uses PasteONB3, the next round tries PasteONB4. The
    // bound keeps the loop finite when every number is taken.
    for (int tries = 0; tries < kPasteNameTries; ++tries) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%u", kPasteStoragePrefix,
                      static_cast<unsigned>(doc->NextNameNumber(kPasteCounter)));
        name = text;
        if (!StorageNameInUse(doc, name))
            break;
    }
    return name;
}

// Creates the sub-storage of a pasted copy in the root. An element of the name that is there
// already (an entry's sub-storage kept for Undo, or one no entry names) is never replaced: the
// next name of the counter is taken instead, and rName follows.
HRESULT CreatePasteStorage(ONotebookDoc* doc, CString& rName, IStorage** ppStorage) {
    IStorage* root = doc->GetRootStorage();
    if (!root)
        return E_UNEXPECTED;
    // Starting from the "already exists" result lets the first round run with the caller's name.
    // Any other failure ends the loop at once and is returned. The collision is reported at all
    // because kPasteStorageMode has no STGM_CREATE, which would replace the element.
    HRESULT hr = STG_E_FILEALREADYEXISTS;
    for (int tries = 0; tries < kPasteNameTries && hr == STG_E_FILEALREADYEXISTS; ++tries) {
        hr = root->CreateStorage(rName, kPasteStorageMode, 0, 0, ppStorage);
        if (hr == STG_E_FILEALREADYEXISTS)
            rName = NextPasteStorageName(doc);
    }
    return hr;
}

// Copies the pointers out of the list, so that callers can compare or walk them while the list
// itself grows.
std::vector<ONotebookEntry*> EntriesOf(ONotebookDoc* doc) {
    std::vector<ONotebookEntry*> entries;
    CObList* list = doc->GetEntryList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
        entries.push_back(static_cast<ONotebookEntry*>(list->GetNext(pos)));
    return entries;
}

} // namespace

void ONBKBrowser::OnEditPaste() {
    ONotebookApp* app = GetNotebookApp();
    ONotebookEntry* source = app ? app->GetCopiedEntry() : nullptr;
    ONotebookEntry* target = GetSelected();
    ONotebookDoc* doc = GetDocument();
    if (!source || !target || !doc || source->IsNotebook())
        return;
    // Taken before the first paste: the difference between this and the list afterwards is what
    // Undo must remove.
    const std::vector<ONotebookEntry*> before = EntriesOf(doc);
    ONotebookEntry* pasted = PasteEntry(target, source);
    if (pasted && source->IsSection())
        PasteSectionContents(pasted, source);
    if (!pasted)
        return;
    // Undo takes back everything the paste made, the sections made for worksheets included.
    m_undoList.Collect(kUndoPaste, pasted);
    // Entries that Collect has already put in the undo list are skipped below, so none is appended
    // twice. A section that MakePastedEntry added for a worksheet, for example, is appended here
    // if Collect did not list it.
    const std::vector<ONotebookEntry*> listed = m_undoList.GetEntries();
    for (ONotebookEntry* entry : EntriesOf(doc)) {
        if (std::find(before.begin(), before.end(), entry) == before.end() &&
            std::find(listed.begin(), listed.end(), entry) == listed.end())
            m_undoList.Append(entry);
    }
}

void ONBKBrowser::PasteSectionContents(ONotebookEntry* pNewSection, ONotebookEntry* pSourceSection) {
    if (!pNewSection || !pSourceSection)
        return;
    // The members are gathered before any is pasted, because each paste adds entries and the
    // target may be the source's own notebook.
    std::vector<ONotebookEntry*> members;
    for (ONotebookEntry* below = pSourceSection->GetNextDescendant(nullptr); below;
         below = pSourceSection->GetNextDescendant(below))
        members.push_back(below);
    for (ONotebookEntry* member : members) {
        // The first failure ends the run, so one problem is not reported again for each remaining
        // member. Members pasted so far stay, and OnEditPaste still enters them for Undo.
        if (!PasteEntry(pNewSection, member))
            break;
    }
}

CString ONBKBrowser::PastedName(const CString& sourceName) {
    ONotebookDoc* doc = GetDocument();
    if (!doc->HasEntry(sourceName))
        return sourceName;
    const CString copy = CString::Loaded(IDS_COPY);
    const CString of = CString::Loaded(IDS_OF);
    CString name = copy + " " + of + " " + sourceName;
    // Numbering starts at 2 because the unnumbered copy counts as the first. If the loaded words
    // are "Copy" and "of", a taken name Data1 gives "Copy of Data1", then "Copy (2) of Data1".
    for (unsigned n = 2; doc->HasEntry(name); ++n) {
        char number[16];
        std::snprintf(number, sizeof number, " (%u) ", n);
        name = copy + number + of + " " + sourceName;
    }
    return name;
}

ONotebookEntry* ONBKBrowser::PasteEntry(ONotebookEntry* pTarget, ONotebookEntry* pSource) {
    ONotebookDoc* doc = GetDocument();
    if (!doc || !pTarget || !pSource)
        return nullptr;
    ONotebookDoc* sourceDoc = pSource->GetNotebook();
    if (!IsOpenNotebook(sourceDoc)) {
        AfxMessageBox(IDS_PASTE_SOURCE_GONE, MB_OK);
        return nullptr;
    }
    const CString sourceName = pSource->GetName();
    // The entry is looked up again by name, since it may have been deleted after it was copied.
    // The rest works with the entry found here, not with pSource.
    ONotebookEntry* source = sourceDoc->FindEntry(sourceName);
    if (!source) {
        CString text = CString::Loaded(IDS_PASTE_ITEM_GONE);
        text += sourceName;
        AfxMessageBox(text, MB_OK);
        return nullptr;
    }
    const CString name = PastedName(source->GetName());
    CString storageName = NextPasteStorageName(doc);

    BOOL copyStorage = FALSE;
    try {
        // Must come before the copy: CopyTo reads the sub-storage, so edits held only in an open
        // item would be missing from it. FALSE means there is no storage to copy, as with a
        // section.
        copyStorage = CommitEntryItem(source);
    } catch (CException* e) {
        e->Delete();
        ErrorReport report(kErrorInternal, "NBPASTE", __LINE__);
        return nullptr;
    }
    if (copyStorage) {
        StorageRef from{source->GetStorage()};
        if (!from.storage)
            return nullptr; // the entry has reported the storage it could not open
        StorageRef to;
        if (FAILED(CreatePasteStorage(doc, storageName, &to.storage))) {
            ErrorReport report(kErrorInternal, "NBPASTE", __LINE__);
            return nullptr;
        }
        HRESULT hr = from.storage->CopyTo(0, nullptr, nullptr, to.storage);
        // The new sub-storage is transacted, so releasing it without this Commit would discard
        // everything copied.
        if (SUCCEEDED(hr))
            hr = to.storage->Commit(STGC_ONLYIFCURRENT);
        // Closed early because it was opened exclusively and must be free for the probe to read or
        // DestroyElement to remove. Clearing the pointer keeps the StorageRef destructor from
        // releasing it twice.
        to.storage->Release();
        to.storage = nullptr;
        if (SUCCEEDED(hr)) {
            // The copy's version and summary must be readable before an entry stands for it.
            ONotebookEntry probe(source->GetKind(), name, doc, nullptr);
            probe.SetStorageName(storageName);
            try {
                probe.LoadInfo();
            } catch (CException* e) {
                e->Delete();
                hr = E_FAIL;
            }
        }
        if (FAILED(hr)) {
            // Takes the unusable copy out of the root again; no entry has been made for it yet.
            doc->GetRootStorage()->DestroyElement(storageName);
            ErrorReport report(kErrorInternal, "NBPASTE", __LINE__);
            return nullptr;
        }
    }

    ONotebookEntry* entry = MakePastedEntry(source, name, pTarget);
    entry->SetStorageName(storageName);
    if (!entry->IsSection()) {
        entry->LoadInfo();
        // The copied summary still carries the source's title, so the new name replaces it and is
        // written back.
        entry->GetSummary()->m_strTitle = name;
        entry->SetInfoChanged(TRUE);
        entry->SaveSummary();
    }
    doc->SetEntryModified(entry, TRUE, TRUE);
    return entry;
}

ONotebookEntry* ONBKBrowser::MakePastedEntry(ONotebookEntry* pSource, const CString& name,
                                             ONotebookEntry* pTarget) {
    ONotebookDoc* doc = GetDocument();
    const int sourceKind = pSource->GetKind();
    // A read-only report is pasted as an ordinary report; other kinds are kept.
    const int kind = sourceKind == kEntryReadOnlyReport ? kEntryReport : sourceKind;
    ONotebookEntry* owner = nullptr;
    if (kind == kEntrySection) {
        CObList* entries = doc->GetEntryList();
        // A pasted section goes under the first entry of the list, whatever entry is selected.
        owner = entries->IsEmpty() ? nullptr : static_cast<ONotebookEntry*>(entries->GetHead());
    } else if ((kind == kEntryWorksheet || kind == kEntryExcelWorksheet) &&
               (pTarget->IsNotebook() || doc->FindEntryInSection(pTarget, kEntryAnyWorksheet))) {
        // A worksheet gets a new section when the target is the notebook or FindEntryInSection
        // already finds a worksheet there. So when a section with two worksheets is pasted, the
        // second goes into a section of its own.
        owner = doc->AddSection(nullptr);
    } else if (pTarget->IsSection()) {
        owner = pTarget;
    } else if (pTarget->IsNotebook()) {
        owner = doc->AddSection(nullptr);
    } else {
        // With an ordinary item selected, the new entry becomes its sibling.
        owner = pTarget->GetOwner();
    }
    auto* entry = new ONotebookEntry(kind, name, doc, owner);
    entry->Place();
    doc->SetModifiedFlag(TRUE);
    return entry;
}

// The result says whether the entry has a storage to copy, not whether anything was saved: an item
// that is closed or unchanged gives TRUE too.
BOOL ONBKBrowser::CommitEntryItem(ONotebookEntry* pSource) {
    if (!pSource || !pSource->IsItem())
        return FALSE;
    ONotebookDoc* sourceDoc = pSource->GetNotebook();
    ONotebookItem* item = nullptr;
    if (sourceDoc->FindNotebookItem(pSource->GetName(), &item) && item &&
        (item->IsModified() || item->GetFlags() != 0)) {
        item->SaveItem(nullptr, FALSE, TRUE);
        item->SetFlags(0);
        // Ends the save just made. An OLE item saved in place has its commit still outstanding
        // from StorageForSave; a plain item with nothing pending returns at once.
        item->ReleaseStorage(FALSE);
        // The item no longer counts as changed, but the notebook holding it does, so the notebook
        // takes over the flag.
        sourceDoc->SetModifiedFlag(TRUE);
    }
    return TRUE;
}
