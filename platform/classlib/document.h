#pragma once
// CDocument: a document's views, title, path name and modified flag, its save question and
// closing, and the open and save of a document kept in a plain file (its Serialize).
//
// The open/save operations are virtual so that documents kept in compound files replace
// them. A plain document:
//   OnOpenDocument(path): the file opened for reading (share-deny-write); DeleteContents;
//     modified while loading; Serialize from an archive when the file is not empty;
//     unmodified. A failure is reported (ReportSaveLoadException, default 0xF101) and
//     answers FALSE with the contents deleted.
//   OnSaveDocument(path): Serialize into memory, then the file replaced at once (written
//     beside it, flushed, renamed over it); unmodified. A failure is reported (default
//     0xF102) and answers FALSE; the file on disk is as it was.
//   SaveModified: when modified, "Save changes to %1?" with Yes, No and Cancel: Yes saves
//     (DoFileSave), No answers TRUE, Cancel FALSE.
//   DoFileSave: DoSave with the path, or with the Save As question when there is none or
//     the file is read-only or missing. DoSave(path, bReplace) asks for a path when none is
//     given and, when replacing, takes the new path (SetPathName) after a successful save.
//   OnCloseDocument: every frame showing the document is destroyed, the contents deleted,
//     the document deleted (when auto-delete).

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/string.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CCmdUI;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    // Leaves its template's list.
    ~CDocument() override;

    // --- Title and path.
    const CString& GetTitle() const { return m_strTitle; }
    // Marks the frames showing the document for a title update at the next idle time.
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The canonical path; the title becomes the file name; with bAddToMRU the path enters the
    // application's recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // --- Modified flag.
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // --- Views.
    // The view joins the document (views join when they are created with a context naming
    // the document).
    void AddView(CView* pView);
    // The view leaves; a document left without views closes when it is auto-deleting.
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the frames showing the document (":1", ":2" when there are several) and marks
    // their titles for the next idle time.
    virtual void UpdateFrameCounts();
    // The menu to show while a frame of the document is active; null: the frame's own.
    virtual HMENU GetDefaultMenu();
    virtual HACCEL GetDefaultAccelerator();
    virtual void OnChangedViewList();

    // --- Document operations.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual BOOL SaveModified();
    virtual BOOL DoFileSave();
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    // TRUE when the frame may close: another frame shows the document, or the save question
    // let it go.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Shows the report of a failed open (bSaving FALSE) or save: the message chosen by the
    // exception's kind and cause, "%1" the file name of lpszPathName, else nIDPDefault.
    // A user exception shows nothing.
    virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // The file of a document: opened with nOpenFlags (CFile flags), or null with the cause in
    // pError; ReleaseFile closes it (bAbort: ignoring errors) and deletes it.
    virtual CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    // --- Commands of the File menu.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    // File/Send: the document saved into a copy of its own (a file in a private temporary
    // folder, left for the mail program to read) and a new message with it attached, through
    // the desktop's mail program (document_mail.cpp). Without one it is disabled, its menu
    // text saying why.
    virtual void OnFileSendMail();
    void OnUpdateFileSendMail(CCmdUI* pCmdUI);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;

protected:
    DECLARE_MESSAGE_MAP()
};

// How many failures to open, make or save a document the user has been told of (a user
// exception counts: whoever threw it told the user, or the user cancelled). A caller that gets
// no document back compares the count with the one from before to know whether anything is
// left to say, so one failure is told once.
UINT AfxReportedDocumentFailures();
void AfxNoteReportedDocumentFailure();

// A save that found the disk full, told once: the file, the cause (lOsError, ENOSPC or EDQUOT;
// any other value reads as ENOSPC) and that the file as it was is kept.
void AfxReportDiskFull(LPCSTR lpszPathName, LONG lOsError);
