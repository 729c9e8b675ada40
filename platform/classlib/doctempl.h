#pragma once
// Document templates: which document, frame and view classes make up one kind of document,
// with its resources (the frame's title and document string, the shared menu and
// accelerators of the resource id).
//
// Classes are named by runtime class. A template may name classes that are not linked into
// the program (RUNTIME_CLASS_NAMED): a document, frame or view that cannot be created makes
// OpenDocumentFile show 61700 ("Failed to create empty document.") and leave nothing behind.
//
// OpenDocumentFile(path): a new document (in the template's list), a new frame for it
// (CreateNewFrame: LoadFrame with a CCreateContext naming the view class, the document and
// the template; the frame's OnCreateClient creates the view, which joins the document), then
// OnNewDocument without a path or OnOpenDocument with one (which reports its own failure),
// then SetPathName, then InitialUpdateFrame (WM_INITIALUPDATE to the views, the first view
// active, the frame shown). Whatever was made is destroyed when a step fails.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/string.h"

#include <vector>

class CDocTemplate;
class CDocument;
class COleObjectFactory;
class CFrameWnd;
class CView;
class CWnd;

// What a new frame is made with: it travels as the frame's creation parameter.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;

    // The parts of the document string (string nIDResource, split at "\n").
    enum DocStringIndex {
        windowTitle,     // the frame's title (single-document frames)
        docName,         // the base of "Untitled" names ("Notebook" gives "Notebook1")
        fileNewName,     // the name in a list of kinds of new documents
        filterName,      // the file-open filter's description
        filterExt,       // the extension, with its point (".ONB")
        regFileTypeId,   // the registry's file type ("Ostrel.ONB.Page.2")
        regFileTypeName, // the registry's name of that type
    };
    // FALSE and empty when the string has no such part.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // How well a path suits this template.
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen, // rpDocMatch is the open document
    };
    // yesAlreadyOpen when a document of this template has the path (canonical paths compared
    // exactly); yesAttemptNative when the path ends in the template's extension (letter case
    // ignored); yesAttemptForeign otherwise.
    virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);

    // The template's documents, in the order they were made.
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // A new document of the template's class in its list; null (and nothing made) when the
    // class cannot be created.
    virtual CDocument* CreateNewDocument();
    // A new frame for the document, created from the resource id with the template's view;
    // null when the frame or its view cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new (or opened) document with its frame and view; null after a failure was reported.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // The default title of a new document: docName and a number ("Untitled" without one).
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // The template's documents as they are now: a snapshot to walk while the walk's own work
    // opens or closes documents.
    std::vector<CDocument*> GetDocuments() const;
    // Whether the document is still one of the template's.
    BOOL HasDocument(const CDocument* pDoc) const;
    // SaveModified on each document; FALSE when one answers FALSE.
    virtual BOOL SaveAllModified();
    // OnCloseDocument on each document.
    virtual void CloseAllDocuments(BOOL bEndSession);

    // The resources a document uses when it is shown in place in a container or embedded,
    // kept for the component layer.
    void SetContainerInfo(UINT nIDOleInPlaceContainer);
    void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer = 0,
                       CRuntimeClass* pOleFrameClass = nullptr, CRuntimeClass* pOleViewClass = nullptr);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    UINT m_nIDContainerInPlace = 0;
    UINT m_nIDServerEmbedding = 0;
    UINT m_nIDServerInPlace = 0;
    CRuntimeClass* m_pOleFrameClass = nullptr;
    CRuntimeClass* m_pOleViewClass = nullptr;
    // The server that makes this template's documents available to other programs (set by
    // COleTemplateServer::ConnectTemplate); null when there is none.
    COleObjectFactory* m_pAttachedFactory = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

    DECLARE_MESSAGE_MAP()
};

// A template whose documents each have frames of their own inside the MDI frame.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    // The shared menu and accelerators of resource nIDResource are loaded now (null when the
    // resources have none).
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CPtrList m_docList;
    UINT m_nUntitledCount = 0; // the number of the last untitled document
};

// The canonical form of a path: absolute, with "." and ".." resolved and symbolic links
// followed as far as the path exists.
CString AfxFullPath(LPCSTR lpszFileIn);
// Whether two paths name the same file: their canonical forms compared exactly.
BOOL AfxComparePath(LPCSTR lpszPath1, LPCSTR lpszPath2);
// The file name of a path (after the last "/" or "\").
CString AfxGetFileName(LPCSTR lpszPathName);
// The n-th part of a text split at a separator; FALSE when there is no such part.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');
