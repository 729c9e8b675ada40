/*
 * Carries a notebook document from creation or opening through saving to closing. Opening makes a
 * window when one is needed, then hands over to the framework's open or, for an embedding that
 * holds an OLE1 stream, to the conversion. DoSave settles the file name and calls OnSaveDocument,
 * which keeps the page items' source paths in step with the outcome. Loading and saving share
 * three flags: a pending conversion and a converted OLE1 object are cleared once the root is
 * written, while the class id override decides which class id is registered and reported.
 */
#include "notebook/cvd_notebook_doc.h"

#include "app/cvd_notebook_app.h"
#include "page/cvd_page_client_item.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/ole/compobj.h"
#include "platform/ole/file_root.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/help.h"
#include "util/wait_cursor.h"
#include "worksheet/dw_doc_item.h"

#include <cctype>
#include <vector>

IMPLEMENT_DYNCREATE(OCVDNotebookDoc, ONotebookDoc)

BEGIN_MESSAGE_MAP(OCVDNotebookDoc, ONotebookDoc)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(kFileTemplatesCommand, OnFileTemplates)
    ON_UPDATE_COMMAND_UI(kFileTemplatesCommand, OnUpdateFileTemplates)
    ON_COMMAND(kLinearRegressionCommand, OnLinearRegression)
    ON_UPDATE_COMMAND_UI(kLinearRegressionCommand, OnUpdateLinearRegression)
    ON_COMMAND(kHelpContentsCommand, OnHelpContents)
    ON_COMMAND(kHelpSearchCommand, OnHelpSearch)
    ON_COMMAND(kHelpTechnicalSupportCommand, OnHelpTechnicalSupport)
END_MESSAGE_MAP()

namespace {

// "Unable to register %1 for linking by other programs."
constexpr UINT kFailedToRegisterPrompt = 0xF185;

// The file types of the save dialog, in the order of their filter indexes.
constexpr const char* kNotebookFilter = "Corvida Notebook File|*.ONB|";
constexpr const char* kTemplateFilter = "Corvida Template File|*.ONT|";
constexpr const char* kLibraryFilter = "Corvida Regression Library|*.OFL|";
// Counts from one in the order PromptFileName joins the filters: notebook 1, template 2, library
// 3. Reordering that string means changing this number too.
constexpr DWORD kLibraryFilterIndex = 3;
constexpr const char* kNotebookExtension = "ONB";
constexpr const char* kLibraryExtension = "OFL";

// The characters a proposed file name stops before.
constexpr const char* kNameStops = " #%;/\\";

// Looks at what follows the last dot, so "fit.v2.ofl" is tested as "ofl". Only the name's letters
// are raised to upper case, so the extension passed in must be upper case already.
bool HasExtensionNoCase(const CString& name, const char* extension) {
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return false;
    const CString found = name.Mid(dot + 1);
    const std::string_view wanted(extension);
    if (static_cast<std::size_t>(found.GetLength()) != wanted.size())
        return false;
    // The cast to unsigned char matters because toupper is undefined for negative values, which
    // accented letters can have as plain char.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(found[static_cast<int>(i)])) != wanted[i])
            return false;
    return true;
}

} // namespace

ODWDocItem* OCVDNotebookDoc::NewDWDocItem() {
    auto* item = dynamic_cast<ODWDocItem*>(RUNTIME_CLASS_NAMED(OCVDDWClientItem)->CreateObject());
    // The item is already in the document when the caller gets it; a failed creation adds nothing
    // and answers null.
    if (item)
        AddItem(item);
    return item;
}

OCVDNotebookDoc::OCVDNotebookDoc() {
    // Each method of the interface part reaches the document through this pointer, so it must be
    // set before the interface is handed out.
    m_xCVDPersistFile.m_pThis = this;
}

OCVDNotebookDoc::~OCVDNotebookDoc() {
    if (ONotebookApp* app = GetNotebookApp())
        app->ForgetNotebook(this);
}

// ---------------------------------------------------------------------------------------------
// Opening, loading and saving.

BOOL OCVDNotebookDoc::OnNewDocument() {
    // With no path the call stops after taking the server and answers TRUE, so there is no result
    // to check.
    RegisterIfServerAttached(nullptr, FALSE);
    return ONotebookDoc::OnNewDocument();
}

OCVDNotebookDoc* OCVDNotebookDoc::OpenInBackground(CDocTemplate* pNotebooks, LPCSTR lpszPathName) {
    auto* notebook = dynamic_cast<OCVDNotebookDoc*>(pNotebooks->CreateNewDocument());
    if (!notebook) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // Must come before OnOpenDocument, which makes a visible notebook frame unless this flag is
    // set.
    notebook->SetOpenedOnRequest(TRUE);
    if (!notebook->OnOpenDocument(lpszPathName)) {
        // The empty notebook must not stay behind in the template's list.
        notebook->OnCloseDocument();
        return nullptr;
    }
    // FALSE keeps a file opened in the background out of the recent file list.
    notebook->SetPathName(lpszPathName, FALSE);
    return notebook;
}

BOOL OCVDNotebookDoc::OnOpenDocument(LPCSTR lpszPathName) {
    m_bNewNotebook = FALSE;
    // The order of the tests matters: a frame is tried only when none of the three states rules it
    // out, and the open fails only if that attempt fails.
    if (!m_bOpenedOnRequest && !IsInRegression() && !m_bEmbeddedPage && !CreateNotebookFrame())
        return FALSE;
    if (lpszPathName && *lpszPathName)
        return ONotebookDoc::OnOpenDocument(lpszPathName);
    // An embedding: a storage the container marked for conversion is written back in the
    // current format at its next save.
    if (m_lpRootStg && GetConvertStg(m_lpRootStg) == S_OK)
        m_bConvertPending = TRUE;
    // Tested before the framework's open because such a root holds another program's native data
    // for OpenOle1Object to import. HoldsStream answers FALSE for a null root.
    if (HoldsStream(m_lpRootStg, kOle1NativeStream))
        return OpenOle1Object();
    return ONotebookDoc::OnOpenDocument(nullptr);
}

BOOL OCVDNotebookDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        CDocTemplate* pTemplate = GetDocTemplate();
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // The title is cut to length first and at a stop character second: "Assay results"
            // becomes "Assay re", then "Assay", and the template's extension is added. The
            // proposal is made only for a replacing save of a notebook without a path; a copy
            // starts from the current path as it is.
            newName = m_strTitle.Left(kProposedNameLength);
            const int stop = newName.FindOneOf(kNameStops);
            if (stop != -1)
                newName = newName.Left(stop);
            CString extension;
            if (pTemplate && pTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
                !extension.IsEmpty())
                newName += extension;
        }
        if (!PromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                            OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
            return FALSE;
    }
    PushWaitCursor();
    // A failed save leaves every file as it was (the file is replaced only when the save
    // succeeds), so there is nothing to remove here.
    if (!OnSaveDocument(newName)) {
        PopWaitCursor();
        return FALSE;
    }
    // A saved copy leaves the document's own path alone. The second argument puts the path in the
    // recent file list only when the notebook has a browser view.
    if (bReplace)
        SetPathName(newName, GetBrowserView() != nullptr);
    PopWaitCursor();
    return TRUE;
}

BOOL OCVDNotebookDoc::OnSaveDocument(LPCSTR lpszPathName) {
    // DoSave sets the path name only after this method returns, so GetPathName still answers the
    // old path here. Canonical forms are compared so that another spelling of the same file does
    // not count as a new path.
    const bool newPath = lpszPathName && *lpszPathName && m_bRemember &&
                         ole::CanonicalPath(lpszPathName) != ole::CanonicalPath(GetPathName().str());
    // Without a new path the loop never starts, both vectors stay empty and the restoring loops
    // below do nothing.
    std::vector<OCVDPageClientItem*> pages;
    for (POSITION pos = GetStartPosition(); newPath && pos;)
        if (auto* page = dynamic_cast<OCVDPageClientItem*>(GetNextItem(pos)))
            pages.push_back(page);
    // The pages are written with the path they are saved under; a failed save leaves them as
    // they were.
    std::vector<OCVDPageClientItem::SourceInfo> before;
    // Both vectors are filled in the same order, so before[i] belongs to pages[i] when the sources
    // are put back.
    for (OCVDPageClientItem* page : pages) {
        before.push_back(page->GetPageSourceInfo());
        page->SetPageSourceInfo(lpszPathName);
    }
    BOOL saved = FALSE;
    try {
        saved = ONotebookDoc::OnSaveDocument(lpszPathName);
    } catch (...) {
        // An exception needs the same restoring as a FALSE result; it is then passed on so the
        // caller still learns of the failure.
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i]->RestorePageSourceInfo(before[i]);
        throw;
    }
    if (!saved)
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i]->RestorePageSourceInfo(before[i]);
    return saved;
}

BOOL OCVDNotebookDoc::PromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate*) {
    ui::FileRequest request;
    request.open = bOpenFileDialog != FALSE;
    CString title;
    title.LoadString(nIDSTitle);
    request.title = title.str();
    // The caller's flags are only added: the overwrite prompt stays on whatever is passed.
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags;
    CWnd* main = AfxGetMainWnd();
    request.owner = main ? main->GetSafeHwnd() : nullptr;
    CString allFiles;
    allFiles.LoadString(AFX_IDS_ALLFILTER);
    request.filter =
        std::string(kNotebookFilter) + kTemplateFilter + kLibraryFilter + allFiles.str() + "|*.*||";
    request.defaultExtension = kNotebookExtension;
    // Type and default extension change together, so that a library name typed without an
    // extension does not get the notebook's.
    if (HasExtensionNoCase(rFileName, kLibraryExtension)) {
        request.filterIndex = kLibraryFilterIndex;
        request.defaultExtension = kLibraryExtension;
    }
    request.fileName = rFileName.str();
    const ui::FileAnswer answer = ui::AskFile(request);
    // A cancelled dialog leaves the caller's name untouched.
    if (!answer.ok)
        return FALSE;
    rFileName = answer.path().c_str();
    return TRUE;
}

void OCVDNotebookDoc::LoadFromStorage() {
    // Runs first because it may set an earlier format's version, which the framework's load then
    // finds in place. The move to the current version waits until the contents are read.
    ReadStorageClass();
    ONotebookDoc::LoadFromStorage();
    if (m_bConvertPending) {
        SetVersion(OItemVersion::Current());
        RegisterNativeFormat(GetVersion());
    }
}

void OCVDNotebookDoc::SaveToStorage() {
    ONotebookDoc::SaveToStorage();
    RemoveConversionMarks();
}

void OCVDNotebookDoc::RemoveConversionMarks() {
    // The marks go after the notebook is written, and with it when the root is committed.
    const bool removed = m_bOle1Converted || m_bConvertPending;
    if (m_bOle1Converted) {
        // The results are ignored, so an object that has no item name stream does not stop the
        // save.
        m_lpRootStg->DestroyElement(kOle1NativeStream);
        m_lpRootStg->DestroyElement(kOle1ItemNameStream);
        m_bOle1Converted = FALSE;
    }
    if (m_bConvertPending) {
        SetConvertStg(m_lpRootStg, FALSE);
        m_bConvertPending = FALSE;
    }
    if (removed) {
        // STGC_ONLYIFCURRENT refuses the commit if someone else has committed changes to the
        // storage since it was opened. Anything but S_OK is thrown, so the save fails visibly.
        const HRESULT hr = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
        if (hr != S_OK)
            AfxThrowOleException(hr);
    }
}

void OCVDNotebookDoc::ReadStorageClass() {
    if (!m_lpRootStg)
        return;
    CLSID clsid = CLSID_NULL;
    if (FAILED(ReadClassStg(m_lpRootStg, &clsid)))
        return;
    const int index = FindFormatEntry(clsid);
    // The override is taken once and nothing here clears it. While it is set,
    // RegisterIfServerAttached leaves the native format alone and GetClassID answers the stored
    // id.
    if (index < 1 && !m_bClassIdOverridden) {
        SetVersion(GetFormatEntry(index).version);
        m_bClassIdOverridden = TRUE;
    }
}

BOOL OCVDNotebookDoc::RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage) {
    OCVDNotebookApp* app = GetCVDNotebookApp();
    CDocTemplate* serverTemplate = nullptr;
    if (app)
        serverTemplate = m_bEmbeddedPage ? app->GetEmbeddedPageTemplate() : app->GetServerDocTemplate();
    // A missing application, template or factory all end up as no server, which counts as success
    // and not as a failed registration.
    COleObjectFactory* server = serverTemplate ? serverTemplate->m_pAttachedFactory : nullptr;
    if (!server)
        return TRUE;
    // The format is registered again only when the server changes, so repeated calls for the same
    // server go straight on to the moniker.
    if (m_pFactory != server) {
        m_pFactory = server;
        // The current format's class id is the server's.
        if (!m_bClassIdOverridden)
            RegisterNativeFormat(GetVersion());
    }
    if (!lpszPathName || !*lpszPathName)
        return TRUE;
    if (!Register(server, lpszPathName)) {
        if (bMessage)
            ReportSaveLoadException(lpszPathName, nullptr, FALSE, kFailedToRegisterPrompt);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Windows and commands.

BOOL OCVDNotebookDoc::CreateNotebookFrame() {
    // An embedded document or one with a view answers TRUE without a new frame, so callers can
    // treat FALSE as a real failure.
    if (m_bEmbedded || GetFirstViewPosition())
        return TRUE;
    return AddNotebookFrame(TRUE);
}

BOOL OCVDNotebookDoc::AddNotebookFrame(BOOL bMakeVisible) {
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* notebookTemplate = app ? app->GetNotebookTemplate() : nullptr;
    if (!notebookTemplate)
        return FALSE;
    // A frame that fails half-way must not take the document with it.
    const BOOL autoDelete = m_bAutoDelete;
    // With auto-delete on, the framework deletes a document when its last view goes, which a
    // failed frame would trigger. The old value is put back before the result is tested, so both
    // outcomes restore it.
    m_bAutoDelete = FALSE;
    CFrameWnd* frame = notebookTemplate->CreateNewFrame(this, nullptr);
    m_bAutoDelete = autoDelete;
    if (!frame)
        return FALSE;
    // OpenOle1Object passes FALSE here: it needs the window's views for the import but must not
    // show them yet.
    notebookTemplate->InitialUpdateFrame(frame, this, bMakeVisible);
    return TRUE;
}

void OCVDNotebookDoc::OnFileClose() {
    // Read into locals before the close, because no member may be touched afterwards.
    const bool handsBackBackground = m_bOpenedOnRequest && GetBrowserView();
    ONotebookApp* app = GetNotebookApp();
    // The close may delete this notebook.
    ONotebookDoc::OnFileClose();
    if (handsBackBackground && app)
        app->OpenPageTemplate();
}

void OCVDNotebookDoc::OnHelpContents() {
    AfxGetApp()->WinHelp(kHelpContentsContext, HELP_FINDER);
}

void OCVDNotebookDoc::OnHelpSearch() {
    static const char kNoKeyword[] = "";
    // HELP_KEY expects a pointer to the keyword in the data argument, hence the cast; the string
    // is static so that it outlives the call.
    AfxGetApp()->WinHelp(reinterpret_cast<ULONG_PTR>(kNoKeyword), HELP_KEY);
}

void OCVDNotebookDoc::OnHelpTechnicalSupport() {
    AfxGetApp()->WinHelp(kHelpTechnicalSupportContext, HELP_CONTEXT);
}

BOOL OCVDNotebookDoc::SetNewFlag(BOOL bValue) {
    // The old value is answered so that a caller can change the mark for a while and put it back.
    const BOOL previous = m_bNewNotebook;
    m_bNewNotebook = bValue;
    return previous;
}

// ---------------------------------------------------------------------------------------------
// Interfaces.

HRESULT OCVDNotebookDoc::ExternalQueryInterface(REFIID iid, void** ppvObj) {
    // Answers with this class's part in place of the framework's m_xPersistFile, which still does
    // the work behind it. A null ppvObj and other interfaces go to the base.
    if (ppvObj && iid == IID_IPersistFile) {
        *ppvObj = static_cast<IPersistFile*>(&m_xCVDPersistFile);
        // COM requires a reference to be counted for each interface handed out; the caller
        // releases it.
        ExternalAddRef();
        return S_OK;
    }
    return ONotebookDoc::ExternalQueryInterface(iid, ppvObj);
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::GetClassID(CLSID* pClassID) {
    // The one method that differs from the framework's part: without an override it forwards as
    // the others do.
    if (!m_pThis->m_bClassIdOverridden)
        return m_pThis->m_xPersistFile.GetClassID(pClassID);
    if (!pClassID)
        return E_FAIL;
    *pClassID = *m_pThis->GetStoredClassId();
    return S_OK;
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::IsDirty() {
    return m_pThis->m_xPersistFile.IsDirty();
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::Load(LPCOLESTR pszFileName, DWORD dwMode) {
    return m_pThis->m_xPersistFile.Load(pszFileName, dwMode);
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::Save(LPCOLESTR pszFileName, BOOL fRemember) {
    return m_pThis->m_xPersistFile.Save(pszFileName, fRemember);
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::SaveCompleted(LPCOLESTR pszFileName) {
    return m_pThis->m_xPersistFile.SaveCompleted(pszFileName);
}

HRESULT OCVDNotebookDoc::XCVDPersistFile::GetCurFile(LPOLESTR* ppszFileName) {
    return m_pThis->m_xPersistFile.GetCurFile(ppszFileName);
}
