// The notebooks the application holds open without asking the user: the page-template
// notebook (the source of template pages) and the regression library.

#include "app/cvd_notebook_app.h"
#include "notebook/cvd_notebook_doc.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/win/files.h"

namespace {

constexpr const char* kPageTemplateKey = "PageTemplateFile";
constexpr const char* kFitTemplateKey = "FitTemplateFile";
constexpr const char* kFitModule = "FIT";
constexpr const char* kFitEnding = "FIT";

constexpr UINT kLibraryNotFound = 122;   // "The Nonlinear Regression Library ... cannot be found. ..."
constexpr UINT kLibraryUnreadable = 145; // "Unable to read Regression Library"
constexpr UINT kLibraryAttributes = 146; // "The file attributes of the Nonlinear Regression Library ..."

// Only a plain file the program may write is held: not a missing or read-only file, not a
// folder.
bool HasUsableAttributes(DWORD attributes) {
    return attributes == FILE_ATTRIBUTE_NORMAL || attributes == FILE_ATTRIBUTE_ARCHIVE;
}

bool EndsInFit(const CString& path) {
    return path.GetLength() >= 3 && path.Right(3).CompareNoCase(kFitEnding) == 0;
}

} // namespace

void ONotebookApp::ForgetNotebook(CDocument* pDoc) {
    if (pDoc && pDoc == m_pBackgroundNotebook)
        m_pBackgroundNotebook = nullptr;
    if (pDoc && pDoc == m_pRegressionLibrary)
        m_pRegressionLibrary = nullptr;
    if (pDoc && pDoc == m_pRequestNotebook)
        m_pRequestNotebook = nullptr;
}

void OCVDNotebookApp::OpenPageTemplate() {
    const CString file = GetProfileString(kProfileApplication, kPageTemplateKey, "");
    if (OCVDNotebookDoc* held = GetBackgroundNotebook()) {
        if (held->GetPathName().CompareNoCase(AfxFullPath(file)) == 0)
            return;
    }
    if (!HasUsableAttributes(GetFileAttributes(file)))
        return;
    CDocTemplate* notebooks = GetNotebookTemplate();
    if (!notebooks)
        return;
    CDocument* open = nullptr;
    if (notebooks->MatchDocType(file, open) == CDocTemplate::yesAlreadyOpen) {
        auto* openNotebook = dynamic_cast<OCVDNotebookDoc*>(open);
        if (openNotebook && openNotebook != GetBackgroundNotebook()) {
            ReleasePageTemplate();
            SetBackgroundNotebook(openNotebook);
        }
        return;
    }
    OCVDNotebookDoc* notebook = OCVDNotebookDoc::OpenInBackground(notebooks, file);
    if (!notebook)
        return;
    ReleasePageTemplate();
    SetBackgroundNotebook(notebook);
}

void ONotebookApp::ReleasePageTemplate() {
    OCVDNotebookDoc* held = m_pBackgroundNotebook;
    m_pBackgroundNotebook = nullptr;
    if (!held)
        return;
    if (held->GetBrowserView())
        held->SetOpenedOnRequest(FALSE);
    else
        held->OnFileClose();
}

int ONotebookApp::OpenRegressionLibrary(LPCSTR lpszPathName, BOOL bWithWindow) {
    const CString path = lpszPathName && *lpszPathName
                             ? CString(lpszPathName)
                             : GetProfileString(kProfileApplication, kFitTemplateKey, "");
    CDocTemplate* notebooks = GetNotebookTemplate();
    if (!notebooks)
        return 0;
    CDocument* open = nullptr;
    if (notebooks->MatchDocType(path, open) == CDocTemplate::yesAlreadyOpen) {
        // A notebook the user has open in a window keeps its modified marks: it is held, not
        // marked.
        if (auto* notebook = dynamic_cast<ONotebookDoc*>(open); notebook && !notebook->GetBrowserView())
            notebook->SetSuppressFlag(TRUE);
        m_pRegressionLibrary = open;
        return 1;
    }
    const DWORD attributes = GetFileAttributes(path);
    if (!HasUsableAttributes(attributes)) {
        const bool missing = attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY);
        AfxMessageBox(missing ? kLibraryNotFound : kLibraryAttributes);
        return 0;
    }
    // A fit file comes in through the fit import.
    const std::string savedModule = m_pendingOpenModule;
    if (EndsInFit(path))
        m_pendingOpenModule = kFitModule;
    ONotebookDoc* notebook = nullptr;
    if (bWithWindow) {
        notebook = dynamic_cast<ONotebookDoc*>(ReportOpenFailure(path));
        if (!notebook) {
            m_pendingOpenModule = savedModule;
            return 0;
        }
        notebook->SetSuppressFlag(TRUE);
    } else {
        notebook = dynamic_cast<ONotebookDoc*>(notebooks->CreateNewDocument());
        if (!notebook) {
            m_pendingOpenModule = savedModule;
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return 0;
        }
        notebook->SetSuppressFlag(TRUE);
        // Only read, the library is shared with other programs that read it; the regression
        // session asks to write it when it saves an equation into it.
        notebook->SetOpenForReading(TRUE);
        if (!notebook->OnOpenDocument(path)) {
            // The empty notebook must not stay behind in the template's list.
            notebook->OnCloseDocument();
            AfxMessageBox(kLibraryUnreadable);
            m_pendingOpenModule = savedModule;
            return 0;
        }
    }
    m_pendingOpenModule = savedModule;
    notebook->SetPathName(path, bWithWindow);
    m_pRegressionLibrary = notebook;
    return 1;
}
