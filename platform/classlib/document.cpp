/*
 * Keeps a document in step with its views, its frames and its file. AddView and RemoveView end in
 * OnChangedViewList, which renumbers the frames or closes an auto-deleting document whose last
 * view has gone. Closing may delete the object, so a caller must not touch the document after
 * RemoveView or OnCloseDocument unless it knows that auto-delete is off. Saving runs from the menu
 * commands through SaveModified, DoFileSave and DoSave to OnSaveDocument, and a FALSE on the way
 * tells the closing code to stop. Failed loads and saves pass their exception to
 * ReportSaveLoadException, which picks the message.
 */
#include "platform/classlib/document.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/hresult.h"
#include "platform/win/file_text.h"
#include "platform/win/files.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Copies the list so that a caller can walk the views while the list itself changes. The pointers
// are not owned, and a view may leave the document before the walk reaches it.
std::vector<CView*> ViewsOf(const CPtrList& list) {
    std::vector<CView*> views;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        views.push_back(static_cast<CView*>(list.GetNext(pos)));
    return views;
}

// The message of a failed open or save, by the exception's kind and cause.
UINT PromptForFileCause(int cause, BOOL bSaving, UINT nDefault) {
    // Read and write failures have separate texts for access and I/O causes: sharingViolation
    // gives AFX_IDP_FAILED_ACCESS_WRITE during a save and AFX_IDP_FAILED_ACCESS_READ during an
    // open. A cause without a case here, such as tooManyOpenFiles, keeps the caller's default.
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return AFX_IDP_FAILED_INVALID_PATH;
    case CFileException::diskFull:
        return AFX_IDP_FAILED_DISK_FULL;
    case CFileException::accessDenied:
    case CFileException::sharingViolation:
        return bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
    case CFileException::hardIO:
    case CFileException::badSeek:
        return bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
    default:
        return nDefault;
    }
}

} // namespace

CDocument::CDocument() = default;

// Detaches the views directly instead of through RemoveView, because RemoveView would call
// OnChangedViewList and could start another close, and so a second delete, of an object already
// being destroyed.
CDocument::~CDocument() {
    // Views still attached no longer have a document.
    for (CView* view : ViewsOf(m_viewList))
        view->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// ---------------------------------------------------------------------------------------------
// Title and path.

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = AfxFullPath(lpszPathName);
    // The title is taken from the stored full path, not from the argument, and SetTitle also
    // refreshes the frame titles.
    SetTitle(AfxGetFileName(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() {
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
}

// ---------------------------------------------------------------------------------------------
// Views.

void CDocument::AddView(CView* pView) {
    // A view is listed at most once, which lets RemoveView take out a single entry and be done.
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    // The back pointer is cleared before the notification, since OnChangedViewList may delete this
    // document and the view would be left pointing at it.
    pView->m_pDocument = nullptr;
    // Must stay the last statement, because the document may no longer exist when this returns.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    // Moves rPosition on to the following view and leaves it null after the last one, which is how
    // a caller's loop ends.
    return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Walks a copy, as an OnUpdate may add or remove views. Find then skips a view that left
    // during an earlier call; it compares pointers, so a destroyed view is not dereferenced. Views
    // added meanwhile are not in the copy and get no call.
    for (CView* view : ViewsOf(m_viewList))
        if (view != pSender && m_viewList.Find(view))
            view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::OnChangedViewList() {
    // A document nobody shows any more goes, unless it is kept on purpose.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        // This may delete the document, so the function returns at once and leaves the frame
        // counts alone.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    // The frames showing the document, each once, in the order of their views.
    std::vector<CFrameWnd*> frames;
    // A frame with several views, as in a splitter, is entered once. Views in frames A, A and B
    // give the list A, B; a view without a parent frame adds nothing.
    for (CView* view : ViewsOf(m_viewList))
        if (CFrameWnd* frame = view->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    const int count = static_cast<int>(frames.size());
    for (int i = 0; i < count; ++i) {
        // Zero means that the frame is the sole one and needs no number. Two frames get 1 and 2,
        // and when one of them goes the next count sets the other back to 0.
        frames[static_cast<std::size_t>(i)]->m_nWindow = count == 1 ? 0 : i + 1;
        frames[static_cast<std::size_t>(i)]->DelayUpdateFrameTitle();
    }
}

HMENU CDocument::GetDefaultMenu() {
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator() {
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Document operations.

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // With no path, the next DoFileSave asks for a file name. The title is not changed here.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto* file = new CFile;
    // On success the caller owns the file and hands it back through ReleaseFile, so an override of
    // one of the two usually needs the matching override of the other.
    if (!file->Open(lpszFileName, nOpenFlags, pError)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
    if (!pFile)
        return;
    if (bAbort) {
        pFile->Abort();
    } else {
        // Close can throw when the last writes fail. The object is deleted before the exception
        // goes on, so pFile is invalid after this call whichever way it ends.
        try {
            pFile->Close();
        } catch (...) {
            delete pFile;
            throw;
        }
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFileException fe;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!file) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // A file that cannot be opened has already returned above, with the old contents and the
    // modified flag untouched. From here on the old contents are gone, and a failure leaves an
    // empty document.
    DeleteContents();
    // Modified while the contents come in.
    SetModifiedFlag(TRUE);
    try {
        // The archive lives inside the try block, so it is destroyed before the handler runs. With
        // bNoFlushOnDelete its destructor does not touch the file while an exception is unwinding.
        CArchive loadArchive(file, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        // An empty file has no data for Serialize to read; it opens successfully as the state that
        // DeleteContents left.
        if (file->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(file, FALSE);
    } catch (CException* e) {
        ReleaseFile(file, TRUE);
        // Serialize may have stopped halfway, so whatever it had loaded is dropped.
        DeleteContents();
        SetModifiedFlag(FALSE);
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    try {
        // The contents are written in memory first; the file is replaced in one step, so a
        // failure at any point leaves it as it was.
        CMemFile memory;
        {
            // Close pushes the archive's buffered bytes into the memory file, and the inner scope
            // ends the archive before those bytes are read below.
            CArchive saveArchive(&memory, CArchive::store | CArchive::bNoFlushOnDelete);
            saveArchive.m_pDocument = this;
            Serialize(saveArchive);
            saveArchive.Close();
        }
        // The view borrows the memory file's buffer and is valid only while that object is alive
        // and unchanged.
        const std::string_view bytes(reinterpret_cast<const char*>(memory.GetData()),
                                     static_cast<std::size_t>(memory.GetLength()));
        // Cleared first so that a value left by an earlier call is not taken for the cause of this
        // failure.
        errno = 0;
        if (!win::WriteFileAtomically(lpszPathName ? lpszPathName : "", bytes)) {
            // Copied at once, since later calls may overwrite errno. Both throws below land in
            // this function's own handler, so write failures and Serialize failures are reported
            // the same way.
            const int error = errno;
            if (error)
                CFileException::ThrowErrno(error, lpszPathName);
            AfxThrowFileException(CFileException::generic, -1, lpszPathName);
        }
    } catch (CException* e) {
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {
UINT reportedDocumentFailures = 0;
}

UINT AfxReportedDocumentFailures() {
    return reportedDocumentFailures;
}

void AfxNoteReportedDocumentFailure() {
    ++reportedDocumentFailures;
}

void AfxReportDiskFull(LPCSTR lpszPathName, LONG lOsError) {
    // The disk-full cause covers more than these two codes: ErrnoToException also maps EFBIG to
    // it, and an OLE failure arrives here with 0. Both are told as ENOSPC.
    const int error = lOsError == EDQUOT ? EDQUOT : ENOSPC;
    const std::string text = win::CannotWriteMessage(lpszPathName ? lpszPathName : "", error);
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, AFX_IDP_FAILED_DISK_FULL);
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    // Counted before the exception is looked at, so the early return for a user exception counts
    // as well.
    AfxNoteReportedDocumentFailure();
    UINT nIDP = nIDPDefault;
    LONG osError = 0;
    if (e) {
        // Whoever threw a user exception has told the user already.
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
            return;
        if (auto* archive = dynamic_cast<CArchiveException*>(e)) {
            // These causes mean that the data could not be understood, so the user is told of a
            // bad format. Other archive causes keep the default message.
            switch (archive->m_cause) {
            case CArchiveException::badSchema:
            case CArchiveException::endOfFile:
            case CArchiveException::badClass:
            case CArchiveException::badIndex:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        } else if (auto* file = dynamic_cast<CFileException*>(e)) {
            nIDP = PromptForFileCause(file->m_cause, bSaving, nIDPDefault);
            osError = file->m_lOsError;
        } else if (auto* ole = dynamic_cast<COleException*>(e)) {
            // Storage codes that speak of the file's format or existence share the invalid-format
            // message. The rest are translated to a file cause, so an OLE failure and a plain file
            // failure with the same cause read alike.
            const HRESULT sc = static_cast<HRESULT>(ole->m_sc);
            if (sc == STG_E_FILEALREADYEXISTS || sc == STG_E_DOCFILECORRUPT || sc == STG_E_INVALIDHEADER ||
                sc == STG_E_OLDFORMAT)
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
            else
                nIDP = PromptForFileCause(ole::FileExceptionCauseOf(sc), bSaving, nIDPDefault);
        }
    }
    // Only a save takes this path, with its own text and the system's error code; a disk-full
    // cause during an open gets the ordinary prompt below.
    if (bSaving && nIDP == AFX_IDP_FAILED_DISK_FULL) {
        AfxReportDiskFull(lpszPathName, osError);
        return;
    }
    CString prompt;
    AfxFormatString1(prompt, nIDP, AfxGetFileName(lpszPathName ? lpszPathName : ""));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDP);
}

void CDocument::OnCloseDocument() {
    // Every frame showing the document goes (with its views); the document may not delete
    // itself while its views leave.
    const BOOL bAutoDelete = m_bAutoDelete;
    // Without this, removing the last view would reach OnChangedViewList, which would close and
    // delete the document inside this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        // The head is fetched afresh on each pass because destroying one frame can remove several
        // views. The check at the end of the pass takes the same view out if it is still first, so
        // the loop always advances.
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        if (CFrameWnd* frame = view->GetParentFrame()) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
        }
        // A view whose window could not go leaves the list anyway.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
            RemoveView(view);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // The delete comes last, after the contents are gone. With auto-delete off, the document
    // survives, empty and without views.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
    for (CView* view : ViewsOf(m_viewList)) {
        // With views in frames A and B, closing A is allowed without a question, as B still shows
        // the document. Only when no other frame is found does the save question decide.
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame != pFrameArg)
            return TRUE; // another frame still shows the document
    }
    return SaveModified();
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name;
    if (m_strPathName.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty())
            name.LoadString(AFX_IDS_UNTITLED);
    } else {
        name = AfxGetFileName(m_strPathName);
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDYES:
        // A cancelled Save As or a failed save answers FALSE here, which keeps the document open
        // just as Cancel does.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::DoFileSave() {
    // A document without a file, or whose file is missing or may not be written, asks where.
    const DWORD attributes =
        m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(m_strPathName);
    // An empty path was given the same value as a failed lookup, so one test covers both. A path
    // that names a directory also leads to the Save As question.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        CDocTemplate* pTemplate = GetDocTemplate();
        // The prompt starts from the current path if there is one. For a copy (bReplace FALSE) of
        // a document without a path it starts empty.
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // The title without what would make a poor file name, and the template's extension.
            newName = m_strTitle;
            // The title is cut at the first such character: "Report #2" has a space at index 6 and
            // becomes "Report", and a template extension of ".txt" makes it "Report.txt".
            const int bad = newName.FindOneOf(" #%;/\\");
            if (bad != -1)
                newName = newName.Left(bad);
            CString ext;
            if (pTemplate && pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
                newName += ext;
        }
        if (!AfxDoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                 OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
            return FALSE;
    }
    // A failed save has created no file (the file is replaced only when the save succeeds),
    // so there is nothing to remove.
    if (!OnSaveDocument(newName))
        return FALSE;
    // The new path and title are taken after the save has succeeded, so a failed Save As leaves
    // the document tied to its old file.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Commands.

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    // The null path forces the question even when the document already has a file.
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own message map comes first; a command it does not handle is offered to the
    // template, if there is one.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
