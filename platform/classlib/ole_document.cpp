/*
 * Keeps a compound-file document on its root storage, m_lpRootStg, from creation or opening
 * through saves to close, together with the list of items in it. The document's own data passes
 * through Serialize into one stream of the root; client items are told after a save, by
 * CommitItems, whether to adopt the storages written for them. OnSaveDocument uses m_bSameAsLoad
 * (the target is the current root) and m_bRemember (go on with the target) to choose between
 * saving in place, moving to a new root and writing a copy, and sets both back to TRUE at the end.
 * Without a path, failures are rethrown to the caller and a successful save leaves the items
 * uncommitted.
 */
#include "platform/classlib/ole_document.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ole_client_item.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/ole/file_root.h"
#include "platform/ole/save_scope.h"
#include "platform/win/files.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

BEGIN_MESSAGE_MAP(COleDocument, CDocument)
    ON_COMMAND(ID_FILE_SAVE_COPY_AS, OnFileSaveCopyAs)
END_MESSAGE_MAP()

namespace {

// Storage modes of the protocol.
constexpr DWORD kNewDocumentRoot = STGM_DELETEONRELEASE | STGM_CREATE | STGM_TRANSACTED |
                                   STGM_SHARE_EXCLUSIVE | STGM_READWRITE;                  // 0x04011012
// Both open modes are transacted, so edits wait for a commit, and both let others read but not
// write the file meanwhile.
constexpr DWORD kOpenReadWrite = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE; // 0x00010022
constexpr DWORD kOpenReadOnly = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ;       // 0x00010020
constexpr DWORD kRootForPath =
    STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE; // 0x00011022

// The stream that holds a plain compound-file document's Serialize.
constexpr const char* kContentsStream = "Contents";

// Only a root bound to a file goes through a save scope; a null storage or any other kind of root
// answers false.
bool IsFileRoot(IStorage* storage) {
    ole::RootInfo info;
    return storage && ole::GetRootInfo(storage, &info) && info.kind == ole::RootKind::File;
}

// Turns a failed HRESULT into an exception, so that it reaches the same CException handlers in
// open and save as a file or archive error.
void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CDocItem

CDocItem::~CDocItem() {
    // Covers an item deleted on its own. DeleteAllItems takes the item off the list first, which
    // clears m_pDocument and makes this a no-op.
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

// ---------------------------------------------------------------------------------------------
// COleDocument: root and items.

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() {
    // Items go before the root, since their storages may lie inside it.
    DeleteAllItems();
    ReleaseRoot();
}

void COleDocument::DeleteAllItems() {
    // Starts from the head each time instead of keeping a position, which would go stale if
    // deleting one item removed others.
    while (!m_docItemList.IsEmpty()) {
        auto* item = static_cast<CDocItem*>(m_docItemList.GetHead());
        RemoveItem(item);
        delete item;
    }
}

void COleDocument::ReleaseRoot() {
    if (m_lpRootStg) {
        // Nothing is committed here, so changes still pending in a transacted root are dropped.
        m_lpRootStg->Release();
        m_lpRootStg = nullptr;
    }
}

BOOL COleDocument::IsRootOfFile(LPCSTR lpszPathName) const {
    ole::RootInfo info;
    if (!lpszPathName || !*lpszPathName || !m_lpRootStg || !ole::GetRootInfo(m_lpRootStg, &info) ||
        info.kind != ole::RootKind::File)
        return FALSE;
    // The path is made canonical first, so another spelling of the root's file still matches; one
    // that yields no canonical path matches nothing.
    const std::string path = ole::CanonicalPath(lpszPathName);
    return !path.empty() && path == info.path;
}

void COleDocument::AddItem(CDocItem* pItem) {
    if (!pItem || m_docItemList.Find(pItem))
        return;
    // An item is in one document's list at a time: adding it here takes it out of the other, and
    // adding it twice changes nothing.
    if (pItem->m_pDocument && pItem->m_pDocument != this)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

// Unlinks without deleting, so the caller decides the item's fate; an item not in the list is left
// untouched.
void COleDocument::RemoveItem(CDocItem* pItem) {
    if (POSITION pos = m_docItemList.Find(pItem)) {
        m_docItemList.RemoveAt(pos);
        pItem->m_pDocument = nullptr;
    }
}

POSITION COleDocument::GetStartPosition() const {
    return m_docItemList.GetHeadPosition();
}

CDocItem* COleDocument::GetNextItem(POSITION& pos) const {
    return static_cast<CDocItem*>(const_cast<CPtrList&>(m_docItemList).GetNext(pos));
}

// Skips items that are not client items, so it can return null although pos was set on entry. With
// a client item followed by a plain one, the first call returns the client item and leaves pos
// set; the second returns null. Callers therefore check the result as well as pos.
COleClientItem* COleDocument::GetNextClientItem(POSITION& pos) const {
    while (pos)
        if (auto* item = dynamic_cast<COleClientItem*>(GetNextItem(pos)))
            return item;
    return nullptr;
}

void COleDocument::CommitItems(BOOL bSuccess) {
    // A snapshot: committing tells objects, which may change the list.
    std::vector<COleClientItem*> items;
    for (POSITION pos = GetStartPosition(); pos;)
        if (COleClientItem* item = GetNextClientItem(pos))
            items.push_back(item);
    for (COleClientItem* item : items)
        if (m_docItemList.Find(item))
            item->CommitItem(bSuccess);
}

// Only ever sets the flag: a document already marked modified stays so even when no item reports a
// change.
void COleDocument::UpdateModifiedFlag() {
    for (POSITION pos = GetStartPosition(); pos;) {
        COleClientItem* item = GetNextClientItem(pos);
        if (item && item->IsModified()) {
            SetModifiedFlag(TRUE);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// New, open, save.

BOOL COleDocument::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    // An embedded document keeps the container's storage; a new one gets a temporary root,
    // so that its items have storages before it is first saved and no file appears yet.
    if (m_bCompoundFile && !m_bEmbedded) {
        ReleaseRoot();
        IStorage* root = nullptr;
        if (FAILED(StgCreateDocfile(nullptr, kNewDocumentRoot, 0, &root)))
            return FALSE;
        m_lpRootStg = root;
    }
    return TRUE;
}

BOOL COleDocument::OnOpenDocument(LPCSTR lpszPathName) {
    if (!m_bCompoundFile)
        return CDocument::OnOpenDocument(lpszPathName);
    const bool hasPath = lpszPathName && *lpszPathName;
    // With a path, the old contents and root go first and the file is opened below. Without one, a
    // root already in place is kept and loaded from.
    if (hasPath) {
        DeleteContents();
        ReleaseRoot();
    }
    SetModifiedFlag(TRUE);
    try {
        if (!m_lpRootStg) {
            IStorage* root = nullptr;
            HRESULT hr = StgOpenStorage(
                lpszPathName, nullptr, m_bOpenForReading ? kOpenReadOnly : kOpenReadWrite, nullptr, 0, &root);
            if (hr == STG_E_ACCESSDENIED) {
                // A file this process may not write opens read-only: its root keeps every
                // change in memory and refuses only to write the file.
                const DWORD attributes = GetFileAttributes(lpszPathName);
                // Retries only for an existing file marked read-only; access denied for another
                // reason keeps its error.
                if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    (attributes & FILE_ATTRIBUTE_READONLY))
                    hr = StgOpenStorage(lpszPathName, nullptr, kOpenReadOnly, nullptr, 0, &root);
            }
            ThrowIfFailed(hr);
            m_lpRootStg = root;
        }
        LoadFromStorage();
        SetModifiedFlag(FALSE);
        if (hasPath)
            RegisterIfServerAttached(lpszPathName, TRUE);
    } catch (CException* e) {
        // A failed load leaves neither half-read contents nor a root behind.
        DeleteContents();
        ReleaseRoot();
        SetModifiedFlag(FALSE);
        // The rethrown exception now belongs to the caller, so it is deleted only on the path that
        // reports it here.
        if (!hasPath)
            throw;
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL COleDocument::MakeWritable() {
    return !m_lpRootStg || SUCCEEDED(ole::MakeRootWritable(m_lpRootStg));
}

BOOL COleDocument::OnSaveDocument(LPCSTR lpszPathName) {
    if (!m_bCompoundFile) {
        const BOOL saved = CDocument::OnSaveDocument(lpszPathName);
        m_bRemember = m_bSameAsLoad = TRUE;
        return saved;
    }
    const bool hasPath = lpszPathName && *lpszPathName;
    if (hasPath) {
        // With a.doc open, saving to a.doc gives TRUE and writes in place, while b.doc gives FALSE
        // and needs a new root. A temporary root gives FALSE for any path.
        m_bSameAsLoad = IsRootOfFile(lpszPathName);
    } else {
        m_bSameAsLoad = TRUE;
        m_bRemember = FALSE;
    }
    const BOOL wasModified = IsModified();
    IStorage* original = nullptr;
    // Kept apart from original, which may be null when the document had no root; the failure path
    // must restore that state too.
    bool tookOriginal = false;
    ole::SaveScope scope;
    try {
        if (hasPath && !m_bSameAsLoad) {
            // A root of its own for the path: it checks the target now and writes at Finish.
            original = m_lpRootStg;
            m_lpRootStg = nullptr;
            tookOriginal = true;
            IStorage* root = nullptr;
            ThrowIfFailed(StgCreateDocfile(lpszPathName, kRootForPath, 0, &root));
            m_lpRootStg = root;
        }
        if (IsFileRoot(m_lpRootStg))
            ThrowIfFailed(scope.Begin(m_lpRootStg));
        SaveToStorage();
        // Finish follows the root's commit in SaveToStorage and precedes any word to the items, so
        // a failed write still reaches the handler while the old root and the items' old storages
        // are held.
        if (scope.Active())
            ThrowIfFailed(scope.Finish());
        if (hasPath) {
            // TRUE only for Save As, where items move to the new root. A save in place and a copy
            // both pass FALSE: the items keep their storages, and any pending ones are released.
            CommitItems(m_bRemember && !m_bSameAsLoad);
            // A copy leaves the flag alone, because the document's own file still lacks the
            // changes.
            if (m_bRemember)
                SetModifiedFlag(FALSE);
            if (!m_bSameAsLoad) {
                // The choice of root is settled from here on; the handler must no longer put back
                // original, which may be released next.
                tookOriginal = false;
                if (m_bRemember) {
                    // Save As: the items have adopted their storages in the new root.
                    if (original)
                        original->Release();
                    RegisterIfServerAttached(lpszPathName, FALSE);
                } else {
                    // A copy: the document goes on with the root it had.
                    m_lpRootStg->Release();
                    m_lpRootStg = original;
                }
            }
        }
    } catch (CException* e) {
        scope.Abandon();
        // Items let go of their pending storages before the root that holds them is released
        // below.
        CommitItems(FALSE);
        SetModifiedFlag(wasModified);
        if (tookOriginal) {
            ReleaseRoot();
            m_lpRootStg = original;
        }
        m_bRemember = m_bSameAsLoad = TRUE;
        if (!hasPath)
            throw;
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    m_bRemember = m_bSameAsLoad = TRUE;
    return TRUE;
}

void COleDocument::LoadFromStorage() {
    COleStreamFile file;
    CFileException error;
    if (!file.OpenStream(m_lpRootStg, kContentsStream, CFile::modeRead | CFile::shareExclusive, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    // With this flag the archive's destructor does not flush when Serialize throws; on the normal
    // path the explicit Close does the work.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    file.Close();
}

void COleDocument::SaveToStorage() {
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(m_lpRootStg, kContentsStream,
                           CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    // The order matters: closing the archive flushes its buffer into the stream, and only then can
    // the root's commit include all of it.
    ar.Close();
    file.Close();
    // The commit fails, rather than overwriting, if the storage was changed by someone else since
    // it was opened.
    ThrowIfFailed(m_lpRootStg->Commit(STGC_ONLYIFCURRENT));
}

// A hook that does nothing here. The second argument is TRUE after opening and FALSE after Save
// As; neither caller looks at the result.
BOOL COleDocument::RegisterIfServerAttached(LPCSTR, BOOL) {
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Saving commands, the question, closing.

BOOL COleDocument::DoFileSave() {
    const DWORD attributes =
        m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(m_strPathName);
    // Asks for a name when the current path cannot simply be written again: it is empty, missing,
    // read-only or a directory, or the root is not that file's, as for a new document on its
    // temporary root.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) || (m_bCompoundFile && !IsRootOfFile(m_strPathName)))
        return DoSave(nullptr, TRUE);
    return DoSave(m_strPathName, TRUE);
}

void COleDocument::OnFileSaveCopyAs() {
    // Makes OnSaveDocument write a copy. The flag is set back here as well, because a cancelled
    // dialog never reaches OnSaveDocument.
    m_bRemember = FALSE;
    try {
        DoSave(nullptr, FALSE);
    } catch (...) {
        m_bRemember = TRUE;
        throw;
    }
    m_bRemember = TRUE;
}

void COleDocument::OnFileSendMail() {
    // As with a copy, a save made while sending must not move the document to the file it writes.
    m_bRemember = FALSE;
    try {
        CDocument::OnFileSendMail();
    } catch (...) {
        m_bRemember = TRUE;
        throw;
    }
    m_bRemember = TRUE;
}

BOOL COleDocument::SaveModified() {
    // Asks the objects first, so that changes only they know of also lead to the question about
    // saving.
    UpdateModifiedFlag();
    return CDocument::SaveModified();
}

void COleDocument::OnCloseDocument() {
    // The frames go and the contents are deleted, but the document stays until its items and
    // root are released.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CDocument::OnCloseDocument();
    m_bAutoDelete = bAutoDelete;
    std::vector<COleClientItem*> clients;
    for (POSITION pos = GetStartPosition(); pos;)
        if (COleClientItem* item = GetNextClientItem(pos))
            clients.push_back(item);
    // Closing one object may remove other items, hence the list check before each release, as in
    // CommitItems.
    for (COleClientItem* item : clients)
        if (m_docItemList.Find(item))
            item->Release(OLECLOSE_NOSAVE);
    DeleteAllItems();
    // Without a commit: unsaved changes never reach the file; the lock goes with the root.
    ReleaseRoot();
    // Has to stay last: no member may be used after it.
    if (m_bAutoDelete)
        delete this;
}
