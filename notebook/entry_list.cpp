/*
 * Keeps one undoable paste or delete as an ordered list of entry pointers. Collect finishes the
 * previous operation and takes a snapshot of the entry and its subtree; Apply reverts it, while
 * Commit and DestroyStorages make a delete final. Whether an entry is in its notebook's own list
 * decides who owns it: one that is out of it after a delete belongs to this list, which must place
 * it again or delete it.
 */
#include "notebook/entry_list.h"

#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"

#include <algorithm>

namespace {

// The entry must still be a live object, because its own notebook pointer is used even after it
// was removed from there.
bool InNotebook(ONotebookEntry* entry) {
    return entry->GetNotebook()->GetEntryList()->Find(entry) != nullptr;
}

// Apply deletes what it gathers, so an entry listed twice would be deleted twice.
void AddOnce(std::vector<ONotebookEntry*>& entries, ONotebookEntry* entry) {
    if (std::find(entries.begin(), entries.end(), entry) == entries.end())
        entries.push_back(entry);
}

// Destroys the entry's sub-storage in the storage and deletes the entry, which must be out of
// its notebook's list.
void DiscardEntry(ONotebookEntry* entry, IStorage* storage) {
    ONotebookDoc* doc = entry->GetNotebook();
    IStorage* target = storage ? storage : doc->GetRootStorage();
    if (entry->IsItem() && target)
        target->DestroyElement(entry->GetStorageName());
    // The notebook would otherwise keep a pointer to a deleted section.
    if (doc->GetFitSection() == entry)
        doc->SetFitSection(nullptr);
    delete entry;
}

} // namespace

ONotebookEntryList::~ONotebookEntryList() {
    Clear();
}

// Returns a copy, so callers can empty or change the list while they go through the entries.
std::vector<ONotebookEntry*> ONotebookEntryList::GetEntries() const {
    std::vector<ONotebookEntry*> entries;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;)
        entries.push_back(static_cast<ONotebookEntry*>(m_entries.GetNext(pos)));
    return entries;
}

void ONotebookEntryList::Clear() {
    m_entries.RemoveAll();
    m_nOperation = kUndoNothing;
}

void ONotebookEntryList::Collect(int nOperation, ONotebookEntry* pEntry) {
    // This comes before the null test, so Collect with a null entry still finishes the pending
    // operation and leaves nothing to undo.
    Commit();
    if (!pEntry)
        return;
    m_nOperation = nOperation;
    // Commit has emptied the list, so the entry stands ahead of everything below it, and Apply
    // places a section before its contents.
    m_entries.AddHead(pEntry);
    if (pEntry->IsSection() || pEntry->IsNotebook()) {
        for (ONotebookEntry* below = pEntry->GetNextDescendant(nullptr); below;
             below = pEntry->GetNextDescendant(below))
            m_entries.AddTail(below);
    }
}

void ONotebookEntryList::Append(ONotebookEntry* pEntry) {
    // Nothing is added while no operation is recorded, nor is an entry that is already listed.
    if (pEntry && m_nOperation != kUndoNothing && !m_entries.Find(pEntry))
        m_entries.AddTail(pEntry);
}

void ONotebookEntryList::Apply() {
    const std::vector<ONotebookEntry*> listed = GetEntries();
    if (m_nOperation == kUndoPaste) {
        // What lies below a pasted section now goes with it, also what was added there since.
        std::vector<ONotebookEntry*> gone;
        for (ONotebookEntry* entry : listed) {
            const bool present = InNotebook(entry);
            // Added even when it is no longer in the notebook. For a pasted section S with item A,
            // the pass for S removes and gathers both; the pass for A then finds it absent and
            // already gathered.
            AddOnce(gone, entry);
            if (!present)
                continue;
            // Gathered before the deletion below takes the subtree apart.
            std::vector<ONotebookEntry*> subtree{entry};
            for (ONotebookEntry* below = entry->GetNextDescendant(nullptr); below;
                 below = entry->GetNextDescendant(below))
                subtree.push_back(below);
            for (ONotebookEntry* below : subtree)
                AddOnce(gone, below);
            if (m_pView) {
                m_pView->DeleteEntry(entry);
            } else {
                // Without a browser the entries leave the notebook directly, lowest first, as
                // DeleteEntry would do it.
                for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
                    entry->GetNotebook()->RemoveEntry(*it);
            }
        }
        // Entries are deleted only after the loop, since InNotebook reads each listed one, and
        // after Clear, so the list never holds a deleted pointer.
        Clear();
        for (ONotebookEntry* entry : gone)
            DiscardEntry(entry, nullptr);
        return;
    }
    if (m_nOperation == kUndoDelete) {
        // Placed entries belong to the notebook again, so they are only dropped from the list
        // here.
        for (ONotebookEntry* entry : listed)
            entry->Place();
    }
    Clear();
}

void ONotebookEntryList::Commit() {
    if (m_nOperation == kUndoDelete)
        DiscardEntries(nullptr);
    Clear();
}

void ONotebookEntryList::DestroyStorages(IStorage* pStorage) {
    if (m_nOperation == kUndoDelete)
        DiscardEntries(pStorage);
    Clear();
}

void ONotebookEntryList::DestroyStoragesInCopy(IStorage* pStorage) {
    if (m_nOperation != kUndoDelete || !pStorage)
        return;
    for (ONotebookEntry* entry : GetEntries()) {
        // An entry that was placed again still needs its storage in the copy. No entry is deleted
        // here, because Undo may yet bring it back in the open notebook.
        if (entry->IsItem() && !InNotebook(entry))
            pStorage->DestroyElement(entry->GetStorageName());
    }
}

void ONotebookEntryList::DiscardEntries(IStorage* pStorage) {
    const std::vector<ONotebookEntry*> listed = GetEntries();
    // Drops the pointers before their entries are deleted; the operation code is reset by the
    // caller's Clear.
    m_entries.RemoveAll();
    for (ONotebookEntry* entry : listed) {
        // An entry back in its notebook (placed again by other means) is no longer this
        // list's to delete.
        if (!InNotebook(entry))
            DiscardEntry(entry, pStorage);
    }
}
