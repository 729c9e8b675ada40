#pragma once
// ONotebookEntryList: the notebook browser's record of its last paste or delete, so that
// Undo can revert it. A delete keeps the removed entries here (their sub-storages stay in the
// notebook file) until Undo puts them back or the next paste, delete, save or the browser's
// end finishes the delete for good; a paste keeps the new entries until Undo removes them or
// the next action forgets them.

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"

#include <vector>

class ONBKBrowser;
class ONotebookEntry;
struct IStorage;

// The operation the list can revert.
inline constexpr int kUndoNothing = 0;
inline constexpr int kUndoPaste = 1;
inline constexpr int kUndoDelete = 2;

class ONotebookEntryList : public CObject {
public:
    ONotebookEntryList() = default;
    // Empties the list; the entries are not touched.
    ~ONotebookEntryList() override;
    ONotebookEntryList(const ONotebookEntryList&) = delete;
    ONotebookEntryList& operator=(const ONotebookEntryList&) = delete;

    // Finishes a pending delete (Commit), then records the operation with the entry: a
    // section or the notebook with its whole subtree after it, an item alone.
    virtual void Collect(int nOperation, ONotebookEntry* pEntry);
    // Adds one more entry to the recorded operation (a paste that made several entries).
    void Append(ONotebookEntry* pEntry);
    // Reverts the recorded operation. A paste: every listed entry still in its notebook is
    // deleted through the browser, and the pasted entries and their sub-storages go for
    // good. A delete: every listed entry is placed again. The list is then empty.
    virtual void Apply();
    // A pending delete is finished: the sub-storages of the deleted items are destroyed in
    // their notebook's root and the entries deleted. The list is then empty.
    virtual void Commit();
    virtual void SetView(ONBKBrowser* pView) { m_pView = pView; }
    // A save hands over the root it writes: a pending delete's sub-storages are destroyed in
    // that root and the entries deleted. The list is then empty in every case.
    virtual void DestroyStorages(IStorage* pStorage);

    // A copy of the notebook written elsewhere leaves out the pending delete's sub-storages:
    // they are destroyed in that storage, and the list stays as it is for the open notebook.
    void DestroyStoragesInCopy(IStorage* pStorage);

    int GetOperation() const { return m_nOperation; }
    // The listed entries in list order.
    std::vector<ONotebookEntry*> GetEntries() const;

private:
    // Destroys each listed item's sub-storage in the storage (its notebook's root when null)
    // and deletes every listed entry.
    void DiscardEntries(IStorage* pStorage);
    void Clear();

    ONBKBrowser* m_pView = nullptr;
    int m_nOperation = kUndoNothing;
    CObList m_entries{10};
};
