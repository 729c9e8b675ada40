// The product's application object: start-up, shutdown and the product's commands.
#include "app/cvd_notebook_app.h"

#include "app/about_dlg.h"
#include "app/class_ids.h"
#include "app/command_line_info.h"
#include "app/logo_wnd.h"
#include "app/main_frame.h"
#include "app/preferences_system_dlg.h"
#include "app/ui_metrics.h"
#include "engines/grafprop/grafprop_api.h"
#include "notebook/cvd_notebook_doc.h"
#include "page/enlarged_page.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/property_sheet.h"
#include "platform/win/help.h"
#include "platform/win/shell.h"
#include "util/module_directory.h"

#include <string>

IMPLEMENT_DYNAMIC(OCVDNotebookApp, ONotebookApp)

namespace {

constexpr UINT kSharedMenu = 226;
constexpr UINT kMainFrameResource = 128;
// Overlapped window, caption names the active document.
constexpr DWORD kMainFrameStyle = 0xCF8000;
constexpr UINT kServerEmbeddingMenu = 221;
constexpr UINT kServerInPlaceMenu = 220;
constexpr const char* kExternalMessage = "OV_CORVIDA_EXTERNAL_MESSAGE";

// AddDocTemplates passes these numbers to CMultiDocTemplate as resource ids, so each value has to
// match the resources of its kind of document.
enum TemplateId : UINT {
    kNotebookTemplate = 129,
    kWorksheetTemplate = 130,
    kPageTemplate = 131,
    kEmbeddedPageTemplate = 133,
    kColStatTemplate = 135,
    kReportTemplate = 136,
    kServerDocTemplate = 137,
    kExcelTemplate = 176,
};

// The document templates in the order the document manager keeps them, each with the setter
// that keeps it for the application. Their classes are found by name, so a kind of document
// whose code is not part of the program fails the class library's usual way when it is asked
// for.
struct TemplateRow {
    TemplateId id;
    const char* document;
    const char* frame;
    const char* view;
    UINT containerMenu; // 0: none
    void (OCVDNotebookApp::*keep)(CDocTemplate*);
};
// Six of the eight rows share OCVDNotebookDoc and differ in their frame, view or menu; the report
// and embedded page rows have document classes of their own.
constexpr TemplateRow kTemplates[] = {
    {kNotebookTemplate, "OCVDNotebookDoc", "OMDIFrameBrowser", "OCVDNotebookView", 6,
     &OCVDNotebookApp::SetNotebookTemplate},
    {kWorksheetTemplate, "OCVDNotebookDoc", "OMDIFrameDWView", "OCVDDWClientItemView", 0,
     &OCVDNotebookApp::SetWorksheetTemplate},
    {kPageTemplate, "OCVDNotebookDoc", "OMDIFrameBrat", "OCVDPageClientItemView", 0,
     &OCVDNotebookApp::SetPageTemplate},
    {kReportTemplate, "CReportPadDoc", "CMainFrame", "OCVDPadItemView", 0,
     &OCVDNotebookApp::SetReportTemplate},
    {kExcelTemplate, "OCVDNotebookDoc", "OMDIFrameBrat", "OCVDExcelClientItemView", 177,
     &OCVDNotebookApp::SetExcelTemplate},
    {kEmbeddedPageTemplate, "OEmbeddedPageDoc", "OMDIFrameBrat", "OCVDPageServerItemView", 0,
     &OCVDNotebookApp::SetEmbeddedPageTemplate},
    {kServerDocTemplate, "OCVDNotebookDoc", "OMDIFrameBrat", "OCVDPageServerItemView", 0,
     &OCVDNotebookApp::SetServerDocTemplate},
    {kColStatTemplate, "OCVDNotebookDoc", "OMDIFrameBrat", "OCVDColStatView", 0,
     &OCVDNotebookApp::SetColStatTemplate},
};

// Help files of the program's folder opened at their index.
void OpenHelpIndex(CWnd* mainWnd, const char* file) {
    constexpr int kPathBytes = 4096;
    char folder[kPathBytes] = {};
    GetModuleDirectory(nullptr, folder, sizeof(folder), 1);
    // The file name is appended without a separator, so the folder has to end with one.
    const std::string path = std::string(folder) + file;
    ::WinHelp(mainWnd ? mainWnd->GetSafeHwnd() : nullptr, path.c_str(), HELP_INDEX, 0);
}

} // namespace

// Commands without an entry here go on to the map of ONotebookApp.
BEGIN_MESSAGE_MAP(OCVDNotebookApp, ONotebookApp)
    ON_COMMAND(kFileNewCommand, OnNewCommand)
    ON_COMMAND(kFileOpenCommand, OnOpenCommand)
    ON_COMMAND(kFileSaveAllCommand, OnFileSaveAll)
    ON_COMMAND(kWindowCloseAllCommand, OnWindowCloseAll)
    ON_COMMAND(kNewNotebookCommand, OnNewNotebook)
    ON_COMMAND(kHelpOfficeCompatibleCommand, OnHelpOfficeCompatible)
    ON_COMMAND(kHelpTutorialCommand, OnHelpTutorial)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    // Preferences.
    ON_COMMAND(kToolsOptionsCommand, OnToolsOptions)
END_MESSAGE_MAP()

OCVDNotebookApp::OCVDNotebookApp() = default;

// Defined here and not in the header, because m_pProductPage is a unique_ptr to a class the header
// only forward-declares, and deleting it needs the complete type.
OCVDNotebookApp::~OCVDNotebookApp() = default;

OCVDNotebookApp* GetCVDNotebookApp() {
    return dynamic_cast<OCVDNotebookApp*>(AfxGetApp());
}

// The order of the steps matters: the command line decides whether there is a normal start at all,
// the base class and the product's libraries come before the first window, and the templates exist
// before the servers that use them. Returning FALSE keeps the message loop from starting, but the
// class library still calls ExitInstance.
BOOL OCVDNotebookApp::InitInstance() {
    CreateUIMetrics();
    AfxEnableControlContainer();
    m_nSharedMenuId = kSharedMenu;

    OCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Registration is finished before the base class is initialised or a window is made. When both
    // switches are given, removal wins, because only m_bUnregServer is passed on.
    if (cmdInfo.m_bRegServer || cmdInfo.m_bUnregServer) {
        UpdateOleRegistration(cmdInfo.m_bUnregServer);
        return FALSE;
    }
    if (!ONotebookApp::InitInstance() || !StartProduct())
        return FALSE;

    const bool embedded = cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated;
    if (embedded)
        m_nCmdShow = SW_HIDE;
    OMainFrame* frame = CreateMainFrame(cmdInfo.m_bShowSplash);
    if (!frame)
        return FALSE;
    WriteDefaultAuthor();

    LoadStdProfileSettings(4);
    // Notebooks hold reports and regression equations: the New dialog and the notebook's tree
    // offer them.
    SetReportItemsEnabled(TRUE);
    SetEquationItemsEnabled(TRUE);
    // ConnectServers reads the embedded-page and server-document template pointers, which are set
    // by this call.
    AddDocTemplates();
    ConnectServers();
    // A start on behalf of OLE ends here with its class factories registered. It leaves the
    // registry alone, opens no page template, and skips the control bars, the shell command and
    // the first-run help.
    if (embedded)
        return TRUE;

    m_embeddedPageServer.UpdateRegistry(OAT_INPLACE_SERVER);
    m_notebookPageServer.UpdateRegistry(OAT_INPLACE_SERVER);
    COleObjectFactory::UpdateRegistryAll();
    // The desktop's copy of the same: a failure here leaves the start as it is.
    UpdateDesktopRegistration(FALSE, FALSE);
    OpenPageTemplate();
    ShowMainFrame(frame);
    RunShellCommand(cmdInfo);
    return TRUE;
}

// Each flag is set right after its step has succeeded, so ExitInstance undoes just the steps that
// ran. If the graph property library does not start, kTextOptionsRead is already set and the text
// options are still written back at exit.
BOOL OCVDNotebookApp::StartProduct() {
    ReadTextOptions();
    m_nProductFlags |= kTextOptionsRead;
    WriteDefaultFilterSections();
    auto* startGrafprop = grafprop::Entry<grafprop::Ordinal::Initialise>();
    if (!startGrafprop || !startGrafprop(m_hInstance))
        return FALSE;
    m_nProductFlags |= kGrafpropStarted;
    return TRUE;
}

OMainFrame* OCVDNotebookApp::CreateMainFrame(BOOL bShowSplash) {
    auto* frame = new OMainFrame;
    if (!frame->LoadFrame(kMainFrameResource, kMainFrameStyle)) {
        delete frame;
        return nullptr;
    }
    m_pMainWnd = frame;
    if (bShowSplash) {
        // The logo window belongs to itself; a failed one is gone already.
        auto* logo = new OLogoWnd;
        CString version;
        version.LoadString(IDS_ABOUT_VERSION);
        // The text is set before Create, because Create already shows and paints the window.
        logo->SetText(version);
        if (logo->Create(frame))
            SetLogoWindow(logo);
    }
    return frame;
}

void OCVDNotebookApp::AddDocTemplates() {
    for (const TemplateRow& row : kTemplates) {
        auto* pTemplate =
            new CMultiDocTemplate(row.id, CRuntimeClass::Named(row.document), CRuntimeClass::Named(row.frame),
                                  CRuntimeClass::Named(row.view));
        // Two rows have a container menu, the notebook with 6 and Excel with 177; for the others
        // the call is left out.
        if (row.containerMenu)
            pTemplate->SetContainerInfo(row.containerMenu);
        // The class library owns the template from here on and deletes it with the application;
        // the pointer stored by the row's setter is for lookup and must not be deleted.
        AddDocTemplate(pTemplate);
        (this->*row.keep)(pTemplate);
    }
}

void OCVDNotebookApp::ConnectServers() {
    // One running program serves every object of each class.
    m_embeddedPageServer.ConnectTemplate(kEmbeddedPageClsid, m_pEmbeddedPageTemplate, FALSE);
    m_notebookPageServer.ConnectTemplate(kNotebookPageClsid, m_pServerDocTemplate, FALSE);
    for (CDocTemplate* server : {m_pEmbeddedPageTemplate, m_pServerDocTemplate})
        server->SetServerInfo(kServerEmbeddingMenu, kServerInPlaceMenu,
                              CRuntimeClass::Named("OInPlaceFrame"));
    RegisterEnlargedPageClass(m_hInstance);
    // The factories are registered with OLE only after ConnectTemplate has given them a class id
    // and a template, since OLE may ask for an object as soon as a factory is registered.
    COleObjectFactory::RegisterAll();
    EnableShellOpen();
    RegisterShellFileTypes(FALSE);
}

void OCVDNotebookApp::ShowMainFrame(OMainFrame* frame) {
    DragAcceptFiles(frame->GetSafeHwnd(), TRUE);
    // The bars are created before the placement is restored, so the window appears with its layout
    // in place.
    frame->CreateControlBars();
    frame->RestoreWindowPlacement();
    frame->UpdateWindow();
}

void OCVDNotebookApp::RunShellCommand(const OCommandLineInfo& cmdInfo) {
    // Shell commands other than these two open nothing here.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        NewNotebook();
    else if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        OpenDocumentFile(cmdInfo.m_strFileName);

    // Windows returns the same number to every program that registers this string, so the text
    // must match the sender's exactly.
    m_nExternalMessage = RegisterWindowMessage(kExternalMessage);

    // A missing entry reads as 1 and counts as already run. Only a stored value other than 1, such
    // as 0, opens the first help topic; the 1 written below then keeps the next start from showing
    // it again.
    if (GetProfileInt("Application", "HaveIRunYet", 1) != 1) {
        const CString topic = GetProfileString("Application", "FirstHelpTopic", "Contents");
        WinHelp(reinterpret_cast<ULONG_PTR>(topic.GetString()), HELP_KEY);
    }
    WriteProfileInt("Application", "HaveIRunYet", 1);
}

// Also runs after a failed start, so the flags decide what is undone. The product's parts are shut
// down before the base class, and the UI metrics, created first in InitInstance, go last.
int OCVDNotebookApp::ExitInstance() {
    if (m_nProductFlags & kGrafpropStarted)
        if (auto* endGrafprop = grafprop::Entry<grafprop::Ordinal::Terminate>())
            endGrafprop(m_hInstance);
    if (m_nProductFlags & kTextOptionsRead)
        WriteTextOptions();
    // With the flags cleared, a second call would neither end the library nor write the options
    // again.
    m_nProductFlags = 0;
    const int result = ONotebookApp::ExitInstance();
    DestroyUIMetrics();
    return result;
}

int OCVDNotebookApp::GetHelpContextId(int index) {
    static constexpr int kContexts[] = {1417, 1415, 1300,   1303,   1104,  1501,
                                        1502, 1523, 100001, 100000, 100002};
    // This is also the number of entries in kContexts, so a new table entry has to move it.
    // Indexes 0 to 10 read the table and 11 to 17 are computed: 13 gives 50000 + 13 - 11 = 50002.
    // Anything else, such as -1 or 18, gives -2.
    constexpr int kFirstPickerPage = 11;
    constexpr int kLastPickerPage = 17;
    constexpr int kFirstPickerPageContext = 50000;
    if (index >= 0 && index < kFirstPickerPage)
        return kContexts[index];
    if (index >= kFirstPickerPage && index <= kLastPickerPage)
        return kFirstPickerPageContext + index - kFirstPickerPage;
    return -2;
}

int OCVDNotebookApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    // SendMessage returns only after the logo has handled the close, so the box opens afterwards.
    // A non-null pointer is taken to be a live window.
    if (m_pLogoWnd)
        m_pLogoWnd->SendMessage(WM_CLOSE, 0, 0);
    return ONotebookApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

OMainFrame* OCVDNotebookApp::GetMainFrame(CWnd* pWnd) {
    if (!pWnd)
        return nullptr;
    return dynamic_cast<OMainFrame*>(pWnd->GetTopLevelFrame());
}

void OCVDNotebookApp::OnNewCommand() {
    ONotebookApp::OnNewCommand();
}

void OCVDNotebookApp::OnOpenCommand() {
    ONotebookApp::OnOpenCommand();
}

void OCVDNotebookApp::OnNewNotebook() {
    NewNotebook();
}

void OCVDNotebookApp::OnFileSaveAll() {
    CDocTemplate* notebooks = GetNotebookTemplate();
    if (!notebooks)
        return;
    // Membership is checked again before each save, so a document that has left the template in
    // the meantime is skipped.
    for (CDocument* document : notebooks->GetDocuments())
        if (notebooks->HasDocument(document))
            document->DoFileSave();
}

void OCVDNotebookApp::OnWindowCloseAll() {
    CDocTemplate* notebooks = GetNotebookTemplate();
    if (!notebooks)
        return;
    // Closing takes documents out of the list and the page template comes back into it.
    for (CDocument* document : notebooks->GetDocuments()) {
        if (!notebooks->HasDocument(document))
            continue;
        // A refusal, such as Cancel in the save prompt, stops the whole command; documents closed
        // earlier in the loop stay closed.
        if (!document->SaveModified())
            return;
        auto* notebook = dynamic_cast<ONotebookDoc*>(document);
        if (notebook && notebook->IsOpenedOnRequest()) {
            // The page-template notebook stays in the background unless the user has it in a
            // window; closed, it is read again into the background.
            if (notebook->GetBrowserView()) {
                // The close has to come first: while the notebook is still held under the
                // profile's path, OpenPageTemplate returns without reading anything.
                notebook->OnCloseDocument();
                OpenPageTemplate();
            }
        } else if (notebook && notebook->IsInRegression()) {
            // A notebook in use by a regression is closed only if it has a browser; without one it
            // stays open for the regression.
            if (notebook->GetBrowserView())
                notebook->OnCloseDocument();
        } else {
            // Documents that are not notebooks come here as well, because the cast above gives
            // null for them.
            document->OnCloseDocument();
        }
    }
}

CDocument* OCVDNotebookApp::OpenDocumentFile(LPCSTR lpszPathName) {
    CDocTemplate* notebooks = GetNotebookTemplate();
    CDocument* open = nullptr;
    // A null or empty path is caught before MatchDocType sees it. These cases, and a file that is
    // not open yet, take the base class's normal route.
    if (!notebooks || !lpszPathName || !*lpszPathName ||
        notebooks->MatchDocType(lpszPathName, open) != CDocTemplate::yesAlreadyOpen)
        return ONotebookApp::OpenDocumentFile(lpszPathName);
    // A notebook held in the background (the page template, the regression library) gets
    // its window now; one that has a window already is returned as it is.
    auto* notebook = dynamic_cast<OCVDNotebookDoc*>(open);
    // A document that has a view, is not a notebook of this class, or is held for neither purpose
    // is returned without a new window.
    if (!notebook || open->GetFirstViewPosition() ||
        (!notebook->IsOpenedOnRequest() && !notebook->IsInRegression()))
        return open;
    if (!notebook->CreateNotebookFrame()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // A notebook opened on request becomes the active one once it has its window; one held only
    // for a regression gets the window and leaves the active notebook unchanged.
    if (notebook->IsOpenedOnRequest()) {
        SetActiveNotebookPtr(notebook);
        notebook->OnOpenComplete();
    }
    return open;
}

void OCVDNotebookApp::OnHelpOfficeCompatible() {
    // The main window may be null here; OpenHelpIndex then passes a null handle to WinHelp.
    OpenHelpIndex(m_pMainWnd, "ofchelp.hlp");
}

void OCVDNotebookApp::OnAppAbout() {
    OAboutDlg about;
    about.DoModal();
}

void OCVDNotebookApp::OnHelpTutorial() {
    OpenHelpIndex(m_pMainWnd, "tutorial.hlp");
}
