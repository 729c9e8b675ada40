#pragma once
// COleDocument: a document kept in a compound file, with its list of items (CDocItem), and
// the open and save protocol of such documents.
//
// State. In compound-file mode (EnableCompoundFile; off at construction) the document holds
// one reference to its root storage, which is one of three kinds: a file root (opened from or
// created for a named file; platform/ole knows its canonical path and whether it may write
// it), the temporary root of a new document (deleted when released), or a container's
// storage (handed in by the server document's IPersistStorage part). m_bRemember (R) and
// m_bSameAsLoad (S) are 1 outside a save; a caller may set R to 0 before a save (a copy) and
// the overrides called during a save read both. Every save resets both to 1 when it ends.
//
// Open (OnOpenDocument):
//   - flat mode (compound-file mode off): CDocument's open of a plain file;
//   - with a path: DeleteContents and the root released; modified while loading; the file
//     opened transacted, deny-write, read-write (0x10022), or read-only (0x10020) when the file
//     may not be written, which gives a root whose changes stay in memory; LoadFromStorage
//     with the root in place; unmodified; RegisterIfServerAttached(path, TRUE), whose answer
//     does not fail the open;
//   - without a path (an embedding): the root already in place is read.
//   A failure deletes the contents, releases the root (and with it the file's lock) and
//   leaves the document unmodified; with a path it is reported (ReportSaveLoadException,
//   default 0xF101) and answers FALSE, without one it is thrown on. No failure changes a file.
//
// Save (OnSaveDocument):
//   - with a path: S is 1 exactly when the root is the file root of that path (canonical
//     paths compared exactly); otherwise a new root is made for the path (0x11022), which
//     checks the target but writes nothing yet. On a file root the save runs in a save scope
//     (platform/ole/save_scope.h): SaveToStorage's commits stay in memory and the scope's
//     Finish is the one write of the file. Then CommitItems(R && !S) and, with R, unmodified.
//     A new root is kept with R (Save As: the old root is released and the document is
//     registered under the new path) and released without (a copy: the old root comes back).
//   - without a path: S = 1 and R = 0; the root is written in place (in a scope when it is a
//     file root), no new root, no CommitItems, and a failure is thrown to the caller.
//   A failure drops the scope (nothing on disk changes and no file is made), calls
//   CommitItems(FALSE), gives the modified flag back, puts the old root back, and is reported
//   (default 0xF102). The path name changes only through SetPathName, which DoSave calls
//   after a successful save when replacing.
//
// DoFileSave asks where to save (DoSave(null)) when there is no path name, the file is
// missing or read-only, or (in compound-file mode) the root is not the file root of the path
// name: an imported document keeps the path of the file it came from over a temporary root,
// and must neither be written into that root nor silently replace the imported file.
// OnFileSaveCopyAs saves a copy (R = 0) under a name asked for; path, root and modified flag
// stay as they were.
//
// Items. The document keeps a list of CDocItem. CommitItems(bSuccess) gives every
// COleClientItem of the list CommitItem(bSuccess): a save into new storages adopts them on
// success and drops them otherwise (see ole_client_item.h). SaveModified first sets the
// modified flag when a client item reports changes. OnCloseDocument destroys the frames,
// DeleteContents, releases the objects of the client items left and deletes every item,
// then releases the root without a commit: what was not saved never reaches the file, the
// temporary root's spill file goes and the file's lock is freed.
//
// Choices of this layer: a plain COleDocument's LoadFromStorage and SaveToStorage keep its
// Serialize in the root's stream "Contents" (documents with a structure of their own
// override both); GetFile and ReleaseFile are CDocument's and always concern a plain file.

#include "platform/classlib/document.h"
#include "platform/ole/storage.h"

class COleClientItem;
class COleDocument;

// What an item is told about its object (OnChange) and what a server item tells its
// containers (NotifyClient).
enum OLE_NOTIFICATION { OLE_CHANGED = 0, OLE_SAVED = 1, OLE_CLOSED = 2, OLE_RENAMED = 3 };

// An item of a compound-file document. A subclass joins a document's list with
// COleDocument::AddItem and leaves it with RemoveItem; an item still in a list when it is
// destroyed leaves it then.
class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)
public:
    ~CDocItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    CDocItem() = default;

    COleDocument* m_pDocument = nullptr;
    friend class COleDocument;
};

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    // Deletes the items left and releases the root.
    ~COleDocument() override;

    // --- Compound-file mode and the root.
    void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }
    BOOL IsCompoundFile() const { return m_bCompoundFile; }
    // TRUE when the root is the file root of that path: a root of a named file whose
    // canonical path equals the path's.
    BOOL IsRootOfFile(LPCSTR lpszPathName) const;
    BOOL IsEmbedded() const { return m_bEmbedded; }
    // The next file opened is opened for reading only, shared with other readers (a document
    // the program only reads, such as a library): its root keeps changes in memory and writes
    // no file until MakeWritable.
    void SetOpenForReading(BOOL bReading) { m_bOpenForReading = bReading; }
    // A root opened for reading becomes one that may write its file; FALSE (the root as it
    // was) while another process has the file open or when the file may not be written.
    BOOL MakeWritable();

    // --- Items.
    virtual void AddItem(CDocItem* pItem);
    virtual void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const;
    CDocItem* GetNextItem(POSITION& pos) const;
    // The next client item from pos on (other items are skipped); null at the end.
    COleClientItem* GetNextClientItem(POSITION& pos) const;
    // CommitItem(bSuccess) on every client item.
    virtual void CommitItems(BOOL bSuccess);
    // Sets the modified flag when a client item reports changes; never clears it.
    void UpdateModifiedFlag();
    // A number for a new client item, unique in the document (from 1).
    DWORD GetNewItemNumber() { return ++m_dwNextItemNumber; }

    // --- The open and save protocol (see the top of this file).
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    BOOL DoFileSave() override;
    // Reads the document from the root (which is in place when this is called).
    virtual void LoadFromStorage();
    // Writes the document into the root; inside a save its root commits change memory only.
    virtual void SaveToStorage();
    // Registers the document under its file's path so that links to it can find it; called
    // after an open (bMessage TRUE: a failure is reported) and after a Save As (FALSE). Its
    // answer never fails the operation. A container document has nothing to register.
    virtual BOOL RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage);

    // --- Commands.
    // Save Copy As: DoSave(null, FALSE) with R = 0, which is set back to 1 also when an
    // exception passes through.
    void OnFileSaveCopyAs();
    // File/Send writes a copy: path, root and modified flag stay as they were.
    void OnFileSendMail() override;

    BOOL m_bCompoundFile = FALSE;
    BOOL m_bOpenForReading = FALSE;
    LPSTORAGE m_lpRootStg = nullptr;
    BOOL m_bRemember = TRUE;
    BOOL m_bSameAsLoad = TRUE;
    BOOL m_bEmbedded = FALSE;
    BOOL m_bHandsOff = FALSE;

protected:
    // Releases the root (its uncommitted changes are dropped).
    void ReleaseRoot();
    // Deletes every item of the list.
    void DeleteAllItems();

    CPtrList m_docItemList;
    DWORD m_dwNextItemNumber = 0;

    DECLARE_MESSAGE_MAP()
};
