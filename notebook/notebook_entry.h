#pragma once
// ONotebookEntry: one node of a notebook's tree. The document keeps every entry in one flat
// list in tree order, each entry followed by its descendants; an entry's owner and level
// carry the shape. An item entry is the lasting record of an item: its kind, name, the name
// of its sub-storage in the notebook file, its flags, its summary and version record; the
// item object itself exists only while it is loaded and is found by name.

#include "notebook/notebook_ids.h"

#include "platform/classlib/object.h"
#include "platform/classlib/string.h"
#include "platform/win/controls/common_controls.h"

#include <memory>

class CNotebookSummaryInfo;
class ONotebookDoc;
class OItemVersion;
struct IStorage;

class ONotebookEntry : public CObject {
public:
    // Not yet in the document's list (Place puts it there). The storage name is the name;
    // sections get no summary and no version record; level = the owner's + 1, 0 without one.
    ONotebookEntry(int kind, const CString& name, ONotebookDoc* pDoc, ONotebookEntry* pOwner);
    // Clears the application's copied entry when it is this one.
    ~ONotebookEntry() override;
    ONotebookEntry(const ONotebookEntry&) = delete;
    ONotebookEntry& operator=(const ONotebookEntry&) = delete;

    // Inserts the entry into the document's list: a worksheet or Excel worksheet directly
    // after its owner, anything else after the owner's whole subtree; without an owner at
    // the end, owned by the root (level 1), the root itself at level 0.
    virtual void Place();
    // The entry's storage with a reference for the caller: the loaded item's sub-storage,
    // else the sub-storage of the storage name opened from the root; the root itself for the
    // notebook entry; null for a section and when the sub-storage cannot be opened ("Internal
    // error" is reported).
    virtual IStorage* GetStorage();
    virtual BOOL IsItem() const { return m_nKind != kEntrySection && m_nKind != kEntryNotebook; }
    virtual BOOL IsNotebook() const { return m_nKind == kEntryNotebook; }
    virtual BOOL IsSection() const { return m_nKind == kEntrySection; }
    virtual BOOL IsFitItem() const { return m_nKind == kEntryRegression; }
    virtual BOOL IsNotFitItem() const { return m_nKind != kEntryRegression; }
    virtual BOOL IsFlagged() const { return (m_nFlags & kEntryShown) != 0; }

    // Reads the version record and the summary from the entry's storage.
    void LoadInfo();
    // LoadInfo for a display of the summary: FALSE, and nothing said, when a stream cannot be
    // read (the entry counts as not read; opening its item tells the user).
    BOOL TryLoadInfo();
    // After a summary that could not be read: the user is told, and a new summary takes its
    // place (counted as read, and written by the next save).
    void ReplaceUnreadableSummary();
    // LoadInfo, then the version record.
    OItemVersion* LoadVersion();
    // Writes the summary into the entry's storage when it changed since it was read or
    // written, and marks the document modified.
    void SaveSummary();
    // Writes a version record into the entry's storage.
    void SaveVersion(OItemVersion* pVersion);
    // Writes the version record and the summary as they were read into the entry's storage,
    // under the names of the notebook's current version.
    void SaveInfo();
    // The entry after pAfter (this entry when null) in the document's list when it lies
    // deeper than this entry; null at the end of the subtree.
    ONotebookEntry* GetNextDescendant(ONotebookEntry* pAfter) const;

    int GetKind() const { return m_nKind; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    ONotebookEntry* GetOwner() const { return m_pOwner; }
    void SetOwner(ONotebookEntry* pOwner) { m_pOwner = pOwner; }
    WORD GetLevel() const { return m_nLevel; }
    void SetLevel(WORD level) { m_nLevel = level; }
    const CString& GetStorageName() const { return m_strStorageName; }
    void SetStorageName(const CString& name) { m_strStorageName = name; }
    WORD GetFlags() const { return m_nFlags; }
    void SetFlags(WORD flags) { m_nFlags = flags; }
    void SetFlag(WORD bit, BOOL bSet) {
        m_nFlags = static_cast<WORD>(bSet ? (m_nFlags | bit) : (m_nFlags & ~bit));
    }
    CNotebookSummaryInfo* GetSummary() const { return m_pSummary.get(); }
    // Hangs a summary on the entry, or with null takes it off (a section carries one only
    // while its summary is edited).
    void SetSummary(std::unique_ptr<CNotebookSummaryInfo> pSummary);
    OItemVersion* GetVersion() const { return m_pVersion.get(); }
    ONotebookDoc* GetNotebook() const { return m_pDoc; }
    HTREEITEM GetTreeItem() const { return m_hTreeItem; }
    void SetTreeItem(HTREEITEM hItem) { m_hTreeItem = hItem; }
    BOOL IsInfoLoaded() const { return m_bInfoLoaded; }
    BOOL IsInfoChanged() const { return m_bInfoChanged; }
    void SetInfoChanged(BOOL bChanged) { m_bInfoChanged = bChanged; }

private:
    int m_nKind;
    CString m_strName;
    ONotebookEntry* m_pOwner;
    HTREEITEM m_hTreeItem = nullptr;
    WORD m_nLevel;
    std::unique_ptr<CNotebookSummaryInfo> m_pSummary;
    std::unique_ptr<OItemVersion> m_pVersion;
    CString m_strStorageName;
    ONotebookDoc* m_pDoc;
    BOOL m_bInfoLoaded = FALSE;
    BOOL m_bInfoChanged = TRUE;
    WORD m_nFlags = 0;
};
