/*
 * Carries an application object from process entry to exit and gives it its templates, documents,
 * profile and recent files. ClassLibraryMain takes the object registered by its constructor,
 * creates the Qt application, and calls PrepareRun, InitInstance, then Run or ExitInstance, and
 * finally EndRun. Names from the command line, the file dialog and the recent list all reach
 * OpenDocumentFile, which lets the templates compete for the path. The recent list and the preview
 * page count are read by LoadStdProfileSettings and written back by ExitInstance. The global
 * helpers find the object through one pointer in this file.
 */
#include "platform/classlib/winapp.h"

#include "types/utf8.h"

#include "platform/classlib/hex_text.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/view.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/win/application.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// The first application object built takes this slot and holds it until destroyed. The null is set
// at compile time, so a global object in another source file can be constructed before this file's
// own start-up code runs.
CWinApp* theApp = nullptr;
bool controlContainer = false;

constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntry = "File%d";
constexpr const char* kPreviewSection = "Settings";
constexpr const char* kPreviewEntry = "PreviewPages";

int AppMessageBox(const char* text, UINT nType, UINT nIDHelp) {
    if (theApp)
        return theApp->DoMessageBox(text, nType, nIDHelp);
    return ::MessageBox(::GetActiveWindow(), text, AfxGetAppName(), nType);
}

// The filter entry of a template: "Description|*.ext".
bool AppendFilter(std::string& filter, CDocTemplate* pTemplate) {
    CString name;
    CString ext;
    if (!pTemplate || !pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
        return false;
    // A name of "Text" and an extension of ".txt" add "Text|*.txt|". The extension brings its own
    // dot, and the closing bar lets the next pair follow directly.
    filter += name.str() + "|*" + ext.str() + "|";
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CCommandLineInfo

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // ParseLast is called for every argument but acts on the last one, when the whole line has
    // been seen.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
    const CString param = pszParam;
    // Case does not matter, and a switch not listed here is ignored.
    if (param.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (param.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (param.CompareNoCase("dde") == 0) {
        m_bShowSplash = FALSE;
        m_nShellCommand = FileDDE;
    } else if (param.CompareNoCase("Embedding") == 0) {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    } else if (param.CompareNoCase("Automation") == 0) {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
    // Plain arguments fill the file, printer, driver and port in that order. "/pt a.txt lp" gives
    // file "a.txt" and printer "lp"; in "a.txt lp /pt" the "lp" is dropped, because the command
    // was not yet FilePrintTo when it was read.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    if (!bLast)
        return;
    // A file name turns the default command into FileOpen, but "/p a.txt" stays FilePrint. With no
    // arguments at all this is never reached, and the command stays as it was.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

// ---------------------------------------------------------------------------------------------
// CWinApp: construction, start-up, loop, shutdown.

CWinApp::CWinApp(LPCSTR lpszAppName) {
    // Built before main: nothing of Qt here.
    if (!theApp)
        theApp = this;
    if (lpszAppName)
        m_appName = lpszAppName;
    // The pointer refers to this object's own copy, so the caller's string need not outlive the
    // constructor.
    m_pszAppName = lpszAppName ? m_appName.c_str() : nullptr;
    AfxSetMessageBoxHandler(&AppMessageBox);
}

CWinApp::~CWinApp() {
    // After a normal run the Qt application is gone and this returns at once. It does the work
    // when the object is destroyed while Qt still runs.
    EndRun();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (theApp == this) {
        theApp = nullptr;
        AfxSetMessageBoxHandler(nullptr);
    }
}

CWinApp* AfxGetApp() {
    return theApp;
}

CWnd* AfxGetMainWnd() {
    return theApp ? theApp->m_pMainWnd : nullptr;
}

void CWinApp::PrepareRun(const std::vector<std::string>& arguments) {
    m_arguments = arguments;
    if (m_appName.empty())
        m_appName = "Corvida";
    // The pointer is taken again after the string has its final value, since assigning to a string
    // can move its characters.
    m_pszAppName = m_appName.c_str();
    AfxSetAppName(m_pszAppName);
    m_pszExeName = "CVD32";
    m_profileName = "CVD32.INI";
    m_pszProfileName = m_profileName.c_str();
    m_helpFile = win::ProgramFolder();
    if (!m_helpFile.empty() && m_helpFile.back() != '/')
        m_helpFile += '/';
    // A program folder of "/opt/app" gives "/opt/app/CVD32.HLP".
    m_helpFile += "CVD32.HLP";
    m_pszHelpFilePath = m_helpFile.c_str();
    m_hInstance = AfxGetInstanceHandle();
    m_nExitCode = 0;
    AfxSetMessageBoxHandler(&AppMessageBox);
    AfxInstallWindowHooks();
}

int CWinApp::EndRun() {
    // Windows and deferred deletions need the Qt application, so without one there is nothing to
    // end.
    if (!QCoreApplication::instance())
        return 0;
    // Windows still alive go, children with their parents.
    int alive = 0;
    // Top-level windows go first and take their children along. IsWindow skips those an earlier
    // DestroyWindow already took, so a frame with three children counts as one in the result.
    for (HWND hWnd : win::LiveWindows())
        if (::IsWindow(hWnd) && !(::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD)) {
            ++alive;
            ::DestroyWindow(hWnd);
        }
    // What is left are child-style windows that no top-level window took with it.
    for (HWND hWnd : win::LiveWindows())
        if (::IsWindow(hWnd)) {
            ++alive;
            ::DestroyWindow(hWnd);
        }
    m_pMainWnd = nullptr;
    // Messages still queued could name windows that no longer exist.
    win::DropQueuedMessages();
    // Templates go with their documents.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    // Objects given to deleteLater normally go when control returns to an event loop; none will
    // run again here, so they are deleted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return alive;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // This also runs when InitInstance answered FALSE, so the settings are written on that path as
    // well.
    SaveStdProfileSettings();
    return m_nExitCode;
}

int CWinApp::Run() {
    // The code is stored before ExitInstance is called, because ExitInstance returns it.
    m_nExitCode = win::RunMainLoop();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // The user interface is updated on the first idle call, and TRUE asks for another. That call,
    // with a count of 1, answers FALSE and ends the idle work.
    if (lCount <= 0) {
        AfxIdleUpdate();
        return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return AfxWalkPreTranslateTree(pMsg);
}

BOOL CWinApp::PumpMessage() {
    MSG msg;
    // PeekMessage does not wait: an empty queue also answers TRUE, and FALSE is kept for a quit.
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return TRUE;
    if (msg.message == WM_QUIT) {
        // The loop that ends on it is outside: the quit waits for it again.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    // A message that was translated, such as an accelerator key, must not be dispatched too, or it
    // would act twice.
    if (!PreTranslateMessage(&msg))
        ::DispatchMessage(&msg);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Command line.

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    const std::size_t count = m_arguments.size();
    // Argument 0 is the program itself.
    for (std::size_t i = 1; i < count; ++i) {
        const std::string& argument = m_arguments[i];
        // "/" starts a switch as it did on the system the switches come from, unless the
        // argument is a path: it names another folder, or an existing file.
        const bool flag =
            !argument.empty() &&
            (argument[0] == '-' || (argument[0] == '/' && argument.find('/', 1) == std::string::npos &&
                                    !std::filesystem::exists(argument)));
        const BOOL last = i + 1 == count;
        // "-p" and "/p" both arrive as "p" with the flag set. "/tmp/a.txt" has a second slash, so
        // it arrives whole as a file name.
        rCmdInfo.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag ? TRUE : FALSE, last);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    // The printing and DDE commands answer TRUE with nothing done here, so TRUE does not mean that
    // a document is open.
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------------------------------------
// Templates and documents.

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // EndRun deletes what is in this list, so a template entered twice would be deleted twice.
    if (pTemplate && !m_templateList.Find(pTemplate))
        m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPosition) const {
    return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(rPosition));
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    // The path is made full before matching, so templates compare whole paths, whatever form the
    // user typed.
    const CString path = AfxFullPath(lpszFileName);
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocTemplate* bestTemplate = nullptr;
    CDocument* openDocument = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        const CDocTemplate::Confidence confidence = pTemplate->MatchDocType(path, match);
        // The comparison is strict, so of two templates with equal confidence the one added first
        // wins, and one that answers noAttempt is never chosen.
        if (confidence > best) {
            best = confidence;
            bestTemplate = pTemplate;
        }
        // The document is already open, so no other template needs to be asked.
        if (confidence == CDocTemplate::yesAlreadyOpen) {
            openDocument = match;
            break;
        }
    }
    if (openDocument) {
        // The open document's first frame comes to the front.
        POSITION pos = openDocument->GetFirstViewPosition();
        // A document without a view is still returned, with no frame to bring forward.
        if (pos)
            if (CView* view = openDocument->GetNextView(pos))
                if (CFrameWnd* frame = view->GetParentFrame()) {
                    frame->ActivateFrame();
                    // When the document's frame is not the main window, as with a frame inside it,
                    // the main window must come forward too.
                    if (auto* main = dynamic_cast<CFrameWnd*>(m_pMainWnd); main && main != frame)
                        main->ActivateFrame();
                }
        return openDocument;
    }
    if (!bestTemplate) {
        AfxNoteReportedDocumentFailure();
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return bestTemplate->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
    // The first refusal ends the loop, so templates after it are not asked.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

int CWinApp::GetOpenDocumentCount() const {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION doc = pTemplate->GetFirstDocPosition(); doc; pTemplate->GetNextDoc(doc))
            ++count;
    }
    return count;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    return AfxDoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

BOOL AfxDoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                         CDocTemplate* pTemplate) {
    ui::FileRequest request;
    request.open = bOpenFileDialog != FALSE;
    request.title = CString::Loaded(nIDSTitle).str();
    // Asking before overwriting concerns saving only, so the flag is added when the dialog is not
    // for opening.
    request.flags = lFlags | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT);
    CWnd* main = AfxGetMainWnd();
    request.owner = main ? main->m_hWnd : ::GetActiveWindow();
    std::string filter;
    if (pTemplate) {
        AppendFilter(filter, pTemplate);
        CString ext;
        // ".txt" gives the default extension "txt"; a lone "." gives none.
        if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext.GetLength() > 1)
            request.defaultExtension = ext.Mid(1).str();
    } else if (CWinApp* app = AfxGetApp()) {
        for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
            CDocTemplate* each = app->GetNextDocTemplate(pos);
            // AppendFilter must stand first in this condition: it has to run for every template,
            // even once an earlier one has supplied the default extension.
            if (AppendFilter(filter, each) && request.defaultExtension.empty()) {
                CString ext;
                each->GetDocString(ext, CDocTemplate::filterExt);
                request.defaultExtension = ext.Mid(1).str();
            }
        }
    }
    // Two bars end the list. One template and a loaded text of "All Files" give "Text|*.txt|All
    // Files|*.*||".
    filter += CString::Loaded(AFX_IDS_ALLFILTER).str() + "|*.*||";
    request.filter = filter;
    request.fileName = fileName.str();
    const ui::FileAnswer answer = ui::AskFile(request);
    // fileName is left as it was when the user cancels.
    if (!answer.ok || answer.paths.empty())
        return FALSE;
    fileName = answer.path();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Shell registration.

void CWinApp::EnableShellOpen() {
    m_bShellOpen = TRUE;
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat) {
    std::string program = win::ProgramFolder();
    if (!program.empty() && program.back() != '/')
        program += '/';
    program += m_pszExeName ? m_pszExeName : "CVD32";
    // The number advances in the loop's step, so it also counts skipped templates: if the second
    // of three has no filter, the third still gets icon 3. Icons therefore have to stand in the
    // order in which the templates were added.
    int icon = 1;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos; ++icon) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString typeId;
        CString typeName;
        CString ext;
        CString filter;
        // Only a template with a file filter is a type of file the user opens.
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty() ||
            !pTemplate->GetDocString(filter, CDocTemplate::filterName) || filter.IsEmpty())
            continue;
        pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        const auto set = [](const std::string& key, const std::string& value) {
            ::RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                          static_cast<DWORD>(value.size()));
        };
        set(typeId.str(), typeName.str());
        if (bCompat)
            set(typeId.str() + "\\DefaultIcon", program + "," + std::to_string(icon));
        set(typeId.str() + "\\shell\\open\\command", program + " \"%1\"");
        // The extension's key names the type, and the type's key holds the command. With ".txt"
        // and type "Text.Document", the shell goes from ".txt" to
        // "Text.Document\shell\open\command". The quotes around %1 there keep a path with spaces
        // in one argument.
        if (!ext.IsEmpty())
            set(ext.str(), typeId.str());
    }
}

// ---------------------------------------------------------------------------------------------
// Commands.

void CWinApp::OnFileNew() {
    // The kind of document File/New makes: the first template that names one.
    CDocTemplate* chosen = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos && !chosen;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString name;
        if (pTemplate->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty())
            chosen = pTemplate;
    }
    // If no template names a new document, the first one added is used.
    if (!chosen && !m_templateList.IsEmpty())
        chosen = static_cast<CDocTemplate*>(m_templateList.GetHead());
    if (chosen)
        chosen->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    // The menu commands are numbered in sequence, so the distance from the first one is the
    // position in the list.
    const int index = static_cast<int>(nID) - static_cast<int>(ID_FILE_MRU_FILE1);
    // FALSE tells the command routing that this was not handled here.
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A copy is taken because opening a document can reorder the list, and a reference to the
    // entry would then show another path.
    const CString path = (*m_pRecentFileList)[index];
    // A file that cannot be opened leaves the list. The command still counts as handled, so the
    // answer below is TRUE.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (!m_pRecentFileList)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnAppExit() {
    // WM_CLOSE takes the same way out as closing the window by hand, so whatever the window does
    // on closing happens here too.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---------------------------------------------------------------------------------------------
// Profile.

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Zero leaves the list as it is, which means no recent files if none was made before. Larger
    // requests stop at 16, the number of commands in the message map's range: 30 gives 16.
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry,
                                                static_cast<int>(std::min<UINT>(nMaxMRU, 16)));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // A count of zero is not written, as it equals the default used when reading.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kPreviewSection, kPreviewEntry, static_cast<int>(m_nNumPreviewPages));
}

namespace {

const char* ProfileOf(const CWinApp* app) {
    // The fixed name serves calls made before PrepareRun has set the profile name.
    return app->m_pszProfileName ? app->m_pszProfileName : "CVD32.INI";
}

} // namespace

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, ProfileOf(this));
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    std::vector<char> buffer(4096);
    for (;;) {
        const DWORD copied =
            ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buffer.data(),
                                      static_cast<DWORD>(buffer.size()), ProfileOf(this));
        // A result that comes near the buffer's size may have been cut, so the read is repeated
        // with four times the room. With 4096 bytes, 4093 characters are accepted and 4094 lead to
        // a second read with 16384. At 16 MB the text is returned as it is, which bounds the loop.
        if (copied + 2 < buffer.size() || buffer.size() >= (1u << 24))
            return CString(buffer.data(), static_cast<int>(copied));
        buffer.resize(buffer.size() * 4);
    }
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    // The longest int, "-2147483648", takes 12 characters with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", nValue);
    return ::WritePrivateProfileString(lpszSection, lpszEntry, text, ProfileOf(this));
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    // A null entry removes the whole section and a null value removes the one entry;
    // CRecentFileList::WriteList relies on the first.
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, ProfileOf(this));
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& bytes) {
    const CString text = GetProfileString(lpszSection, lpszEntry);
    // A missing entry, an empty one and text that is not valid hex all answer FALSE with no bytes,
    // so the caller never sees what a failed conversion left behind.
    if (text.IsEmpty() || !FromHex(text.str(), bytes)) {
        bytes.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const std::vector<BYTE>& bytes) {
    return WriteProfileString(lpszSection, lpszEntry, ToHex(bytes).c_str());
}

// ---------------------------------------------------------------------------------------------
// User interface.

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    // An exclamation mark unless the caller chose an icon, as for every box of the library.
    if ((nType & MB_ICONMASK) == 0) {
        // Boxes with other button sets, such as retry and cancel, keep showing no icon.
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        default:
            break;
        }
    }
    // The active window owns the box, so a box raised from a dialog blocks that dialog; the main
    // window stands in when none is active.
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd)
        owner = m_pMainWnd->m_hWnd;
    return ::MessageBox(owner, lpszPrompt, m_pszAppName ? m_pszAppName : AfxGetAppName(), nType);
}

void CWinApp::WinHelp(ULONG_PTR dwData, UINT nCmd) {
    const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ::WinHelp(owner, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::HideApplication() {
    // The owner test below compares with this handle, so it has to belong to a live window.
    if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd))
        return;
    // The windows the main window owns are hidden with it.
    for (HWND hWnd : win::LiveWindows())
        if (::GetWindow(hWnd, GW_OWNER) == m_pMainWnd->m_hWnd)
            ::ShowWindow(hWnd, SW_HIDE);
    m_pMainWnd->ShowWindow(SW_HIDE);
}

BOOL CWinApp::Enable3dControls() {
    m_b3dControls = TRUE;
    return TRUE;
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    m_bDialogColors = TRUE;
    m_crDialogBk = clrCtlBk;
    m_crDialogText = clrCtlText;
}

// ---------------------------------------------------------------------------------------------
// Global helpers.

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
    const HINSTANCE resources = AfxGetResourceHandle();
    // A separate resource module is searched first, by numeric id. Resources named by a string,
    // and types not listed below, go straight to the program's own module.
    if (resources != AfxGetInstanceHandle() && IS_INTRESOURCE(lpszName)) {
        const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszName));
        bool found = false;
        if (lpszType == RT_MENU)
            found = win::FindMenuResource(resources, id) != nullptr;
        else if (lpszType == RT_ACCELERATOR)
            found = win::FindAcceleratorResource(resources, id) != nullptr;
        else if (lpszType == RT_DIALOG)
            found = win::FindDialogResource(resources, id) != nullptr;
        else if (lpszType == RT_STRING)
            found = win::FindStringResource(resources, id).has_value();
        else if (lpszType == RT_BITMAP)
            found = !win::FindBitmapResource(resources, id).empty();
        if (found)
            return resources;
    }
    // This is also the answer when the resource was found nowhere, so the caller's own lookup can
    // still fail.
    return AfxGetInstanceHandle();
}

void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString) {
    std::string result;
    const std::string_view format = lpszFormat ? lpszFormat : "";
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // "%1 of %2" with "3" and "7" gives "3 of 7". A "%" without a digit from 1 to 9 after it
        // is copied as it stands. Inserted text is not scanned again, so a file name containing
        // "%2" comes through unchanged.
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const int index = format[i + 1] - '1';
            // A placeholder with no string to go with it disappears from the result.
            if (index < nString && rglpsz[index])
                result += rglpsz[index];
            ++i;
            continue;
        }
        result += c;
    }
    // The result is built apart and assigned last, so the format and the strings may point into
    // rString itself.
    rString = CString(std::move(result));
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    const LPCSTR strings[] = {lpsz1};
    AfxFormatStrings(rString, CString::Loaded(nIDS), strings, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    const LPCSTR strings[] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, CString::Loaded(nIDS), strings, 2);
}

BOOL AfxOleInit() {
    return TRUE;
}

void AfxEnableControlContainer() {
    controlContainer = true;
}

BOOL AfxIsControlContainerEnabled() {
    return controlContainer ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// The entry routine.

namespace {

// Memory the program frees is kept for its next use instead of going back to the system at
// once: a large step (an import, a graph of a million points) then reuses the pages an earlier
// step touched, where fresh pages cost a fault each, many times over on a busy machine. Blocks
// up to 32 MB come from the heap, and up to 128 MB of freed heap is kept.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Setting these values also stops glibc from adjusting the thresholds by itself while the
    // program runs.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

} // namespace

int ClassLibraryMain(int argc, char** argv) {
    // This comes first so that the allocations of Qt's start-up already follow the new limits.
    KeepFreedMemory();
    CWinApp* app = AfxGetApp();
    // The object must be a global, or otherwise be built before this call; without one there is
    // nothing to run.
    if (!app) {
        std::fprintf(stderr, "%s: no application object\n", argc > 0 && argv[0] ? argv[0] : "CVD32");
        return 1;
    }
    int exitCode = 0;
    {
        // The inner block destroys the Qt application before the return, and after EndRun has
        // destroyed the windows that depend on it.
        auto application = std::make_unique<win::Application>(argc, argv);
        // The program ends by its own quit message. Qt would otherwise quit by itself when, say, a
        // start-up dialog closes before the main window is shown.
        application->setQuitOnLastWindowClosed(false);
        std::vector<std::string> arguments;
        for (int i = 0; i < argc; ++i)
            arguments.emplace_back(argv[i] ? argv[i] : "");
        app->PrepareRun(arguments);
        if (!app->InitInstance())
            exitCode = app->ExitInstance();
        else
            exitCode = app->Run();
        app->EndRun();
        // The hooks are taken out while the Qt application still exists, so none is called during
        // its destruction.
        win::SetPreTranslateHook(nullptr);
        win::SetIdleHook(nullptr);
        win::SetFocusHook(nullptr);
    }
    return exitCode;
}

// ---------------------------------------------------------------------------------------------
// CRecentFileList

namespace {

// A profile key of the list: "%d" in the format replaced by the entry's number.
CString EntryName(const CString& format, int number) {
    CString key = format;
    // "File%d" and 3 give "File3".
    key.Replace("%d", std::to_string(number).c_str());
    return key;
}

} // namespace

// A size below 1 becomes 1, because Add and UpdateMenu use entry 0 without a test. The array has
// exactly m_nSize entries from here on, with unused ones empty, and the other methods index it on
// that basis.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(std::max(nSize, 1)), m_arrNames(static_cast<std::size_t>(std::max(nSize, 1))),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

int CRecentFileList::GetCount() const {
    return static_cast<int>(std::count_if(m_arrNames.begin(), m_arrNames.end(),
                                          [](const CString& name) { return !name.IsEmpty(); }));
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    if (!lpszPathName || !*lpszPathName)
        return;
    const CString path = AfxFullPath(lpszPathName);
    // The entry it matches moves up; otherwise the last entry drops off.
    int index = 0;
    // The last entry is not compared: whether it matches or not, it is the one overwritten. With A
    // B C D, adding C gives C A B D, and adding E gives E A B C.
    for (; index < m_nSize - 1; ++index)
        if (AfxComparePath(m_arrNames[static_cast<std::size_t>(index)], path))
            break;
    for (; index > 0; --index)
        m_arrNames[static_cast<std::size_t>(index)] = m_arrNames[static_cast<std::size_t>(index - 1)];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // An empty entry at the end restores the fixed size.
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[static_cast<std::size_t>(nIndex)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[static_cast<std::size_t>(nIndex)];
    // A file of the current folder shows by its name.
    if (lpszCurDir && nCurDir > 0 && path.GetLength() > nCurDir &&
        path.Left(nCurDir) == CString(lpszCurDir, nCurDir)) {
        // nCurDir includes the closing slash: in "/home/u/", "/home/u/a.txt" shows as "a.txt" and
        // "/home/u/docs/b.txt" as "docs/b.txt".
        strName = path.Mid(nCurDir);
        return TRUE;
    }
    const CString name = AfxGetFileName(path);
    // Length is measured in characters, not bytes, so a name with accented letters is not
    // shortened too early.
    const auto codePoints = [](const CString& text) {
        return static_cast<int>(CountUtf8CodePoints(text.str()));
    };
    if (codePoints(path) <= m_nMaxDisplayLength) {
        strName = path;
        return TRUE;
    }
    // The first folder, "...", and the name, when that fits; else the name alone.
    const int second = path.Find('/', 1);
    if (second > 0) {
        const CString shortened = path.Left(second + 1) + ".../" + name;
        if (codePoints(shortened) <= m_nMaxDisplayLength) {
            strName = shortened;
            return TRUE;
        }
    }
    // Without bAtLeastName the text is empty but the answer is still TRUE, since FALSE is kept for
    // an entry that does not exist.
    strName = bAtLeastName ? name : CString();
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    // The item's own text is saved once, before a file name replaces it, so that it can return
    // when the list becomes empty.
    if (m_strOriginal.IsEmpty() && menu)
        menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames[0].IsEmpty()) {
        // No files: the item shows its own text, greyed; entries shown before go.
        if (menu)
            for (int i = 1; i < m_nSize; ++i)
                menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        // Items were deleted, so the count is refreshed to keep the menu update from running past
        // the end.
        if (menu)
            pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
        return;
    }
    if (!menu) {
        pCmdUI->Enable(TRUE);
        return;
    }
    // The item being updated is deleted too; the loop below puts the entries in at its place.
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    char cwd[4096];
    std::string currentDir = getcwd(cwd, sizeof cwd) ? cwd : "";
    if (!currentDir.empty() && currentDir.back() != '/')
        currentDir += '/';
    // The key before each name is the last digit of its number. With m_nStart at 0, the first
    // entry gets "&1", the tenth "&0" and the eleventh "&1" again.
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        // The first empty entry ends the menu, even if ReadList has filled later ones.
        if (!GetDisplayName(name, i, currentDir.c_str(), static_cast<int>(currentDir.size())))
            break;
        // An "&" in a name shows as itself.
        std::string text = "&" + std::to_string((i + 1 + static_cast<int>(m_nStart)) % 10) + " ";
        for (char c : name.str()) {
            text += c;
            if (c == '&')
                text += '&';
        }
        // Position and command number advance together, which keeps the commands in list order for
        // OnOpenRecentFile. Three entries starting at position 5 take 5, 6 and 7 and leave
        // m_nIndex at 8, which is then stepped back to 7.
        menu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, text.c_str());
    }
    // The update goes on after the last entry added.
    --pCmdUI->m_nIndex;
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    // This marks the enabled state as decided, so the menu update does not work it out again for
    // the item.
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const CString key = EntryName(m_strEntryFormat, i + 1);
        // A missing key reads as empty text, which overwrites whatever the entry held.
        m_arrNames[static_cast<std::size_t>(i)] = app->GetProfileString(m_strSectionName, key);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The whole section is removed first; otherwise keys of files no longer listed would remain
    // and be read back next time.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[static_cast<std::size_t>(i)].IsEmpty())
            continue;
        // The key's number is the entry's position, so ReadList puts each path back where it was.
        const CString key = EntryName(m_strEntryFormat, i + 1);
        app->WriteProfileString(m_strSectionName, key, m_arrNames[static_cast<std::size_t>(i)]);
    }
}
