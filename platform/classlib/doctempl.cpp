/*
 * Turns file paths into comparable forms, splits resource strings into parts, and makes, lists,
 * saves and closes the documents of a template. The base class reaches documents only through
 * GetFirstDocPosition and GetNextDoc, so its loops work with whatever storage a derived template
 * keeps; CMultiDocTemplate keeps a pointer list. The back pointer in the document and the entry in
 * that list change together through the virtual AddDocument and RemoveDocument. Opening goes from
 * document to frame to contents to first update, and later steps rely on the earlier ones.
 */
#include "platform/classlib/doctempl.h"

#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

BEGIN_MESSAGE_MAP(CDocTemplate, CCmdTarget)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// Paths.

CString AfxFullPath(LPCSTR lpszFileIn) {
    if (!lpszFileIn || !*lpszFileIn)
        return CString();
    std::string path = lpszFileIn;
    // Outside Windows a backslash is an ordinary character to std::filesystem, so "docs\a.onb"
    // would count as one name; as "docs/a.onb" it has a directory and a file.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        return CString(path);
    // The part of the path that exists has its links followed and the rest is only tidied, so a
    // file not yet written also gets a full form. If the disk can't be queried, the fallback works
    // on the text alone.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(full, error);
    return CString(error ? full.lexically_normal().string() : canonical.string());
}

BOOL AfxComparePath(LPCSTR lpszPath1, LPCSTR lpszPath2) {
    // An empty path equals nothing, not even another empty one, so documents without a path never
    // match each other.
    if (!lpszPath1 || !lpszPath2 || !*lpszPath1 || !*lpszPath2)
        return FALSE;
    return AfxFullPath(lpszPath1) == AfxFullPath(lpszPath2);
}

CString AfxGetFileName(LPCSTR lpszPathName) {
    const CString path = lpszPathName;
    // ReverseFind gives -1 when nothing is found, so the larger result is the last separator of
    // either kind. For "a/b\c.txt" that is 3 and the name starts at 4; with no separator, -1 + 1
    // takes the whole text.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep) {
    rString.Empty();
    if (!lpszFullString || iSubString < 0)
        return FALSE;
    const std::string_view full(lpszFullString);
    std::size_t start = 0;
    // Each pass skips one part. In "\nNotebook\nPage" part 1 starts at 1 and ends before the
    // separator at 9, giving "Notebook". Part 0 is empty yet returns TRUE, so callers that need
    // text must test for empty as well.
    for (int i = 0; i < iSubString; ++i) {
        const std::size_t sep = full.find(chSep, start);
        if (sep == std::string_view::npos)
            return FALSE;
        start = sep + 1;
    }
    const std::size_t end = full.find(chSep, start);
    rString =
        CString(full.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CDocTemplate

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index));
}

// An open document with the same path wins over the extension. A null path matches neither and
// ends as yesAttemptForeign.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (AfxComparePath(doc->GetPathName(), lpszPathName)) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (lpszPathName && GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        const CString path = lpszPathName;
        const int dot = path.ReverseFind('.');
        const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
        // A point inside a directory name doesn't count: "my.dir/notes" has its point at 2 and its
        // slash at 6. With neither present, -1 > -1 fails and Mid is not reached. The compared
        // text includes the point, so filterExt must too.
        if (dot > slash && path.Mid(dot).CompareNoCase(ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document) {
        delete object;
        return nullptr;
    }
    // The call is virtual, so a derived template also lists the document here, before any frame
    // exists.
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on the stack and is passed by address, so the frame must not keep that
    // pointer after LoadFrame returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // A frame that fails deletes itself (PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
    std::vector<CDocument*> documents;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        documents.push_back(GetNextDoc(pos));
    return documents;
}

// Compares addresses without touching pDoc, so a pointer from an older snapshot may be passed even
// after its document was deleted.
BOOL CDocTemplate::HasDocument(const CDocument* pDoc) const {
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (GetNextDoc(pos) == pDoc)
            return TRUE;
    return FALSE;
}

// Stops at the first refusal; documents asked earlier keep the outcome of their own SaveModified.
BOOL CDocTemplate::SaveAllModified() {
    for (CDocument* doc : GetDocuments())
        if (HasDocument(doc) && !doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing a document may close or open others.
    for (CDocument* doc : GetDocuments())
        if (HasDocument(doc))
            doc->OnCloseDocument();
}

void CDocTemplate::SetContainerInfo(UINT nIDOleInPlaceContainer) {
    m_nIDContainerInPlace = nIDOleInPlaceContainer;
}

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer,
                                 CRuntimeClass* pOleFrameClass, CRuntimeClass* pOleViewClass) {
    m_nIDServerEmbedding = nIDOleEmbedding;
    m_nIDServerInPlace = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
}

// ---------------------------------------------------------------------------------------------
// CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(nIDResource));
    m_hMenuShared = ::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name);
    m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents still open go with their template.
    while (!m_docList.IsEmpty()) {
        // The head is read afresh on each pass because closing one document may remove others. If
        // doc is still at the head after OnCloseDocument, it is taken out by force, otherwise the
        // loop would never end. Until that test succeeds doc is only compared, as it may already
        // be deleted.
        auto* doc = static_cast<CDocument*>(m_docList.GetHead());
        doc->OnCloseDocument();
        if (!m_docList.IsEmpty() && m_docList.GetHead() == doc) {
            m_docList.RemoveHead();
            doc->m_pDocTemplate = nullptr;
            delete doc;
        }
    }
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    // A document is listed once however often it is added, so the single RemoveAt in
    // RemoveDocument is enough.
    if (!m_docList.Find(pDoc))
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    // The back pointer is cleared even if the document isn't in this list, so pass only documents
    // of this template.
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* document = CreateNewDocument();
    if (!document) {
        AfxNoteReportedDocumentFailure();
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // The document may not go while its frame is being made.
    const BOOL bAutoDelete = document->m_bAutoDelete;
    // A failing frame could otherwise delete the document along with itself, and both restoring
    // the flag and the delete below would touch freed memory.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = bAutoDelete;
    if (!frame) {
        AfxNoteReportedDocumentFailure();
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete document;
        return nullptr;
    }
    // Only a null path means a new document; an empty string goes to OnOpenDocument.
    if (!lpszPathName) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            // OnNewDocument told the user; the frame takes the document with it.
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted only on success, so a number is reused after a failure: with a count of 2, a
        // failed "Notebook3" leaves 3 for the next attempt.
        ++m_nUntitledCount;
    } else {
        if (!document->OnOpenDocument(lpszPathName)) {
            // OnOpenDocument reported the failure.
            frame->DestroyWindow();
            return nullptr;
        }
        // Set only after loading succeeded; from here MatchDocType can report this path as already
        // open.
        document->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (GetDocString(title, docName) && !title.IsEmpty()) {
        CString number;
        number.Format("%u", m_nUntitledCount + 1);
        title += number;
    } else {
        title.LoadString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(title);
}
