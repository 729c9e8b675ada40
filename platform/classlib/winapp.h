#pragma once
// The application object and the program's entry routine.
//
// The program defines one global object of a class derived from CWinApp; it is built before
// main and registers itself for AfxGetApp (its constructor touches nothing of Qt). main calls
// ClassLibraryMain(argc, argv), which
//   1. makes the program's QApplication and installs the class library's hooks (message
//      pre-translation, idle time, focus, message boxes);
//   2. sets the names: application "Corvida", executable "CVD32", profile "CVD32.INI" in the
//      configuration folder, help file "CVD32.HLP" in the program's folder; keeps the command
//      line for ParseCommandLine;
//   3. runs InitInstance; when it answers FALSE, ExitInstance ends the program with its result;
//   4. runs Run: the main loop until WM_QUIT, then ExitInstance;
//   5. destroys any window still alive, drops what is queued, deletes the templates and the
//      QApplication.
// The main window (m_pMainWnd, which InitInstance sets) posts WM_QUIT when it is destroyed.
//
//     class CMyApp : public CWinApp {
//     public:
//         BOOL InitInstance() override {
//             LoadStdProfileSettings(4);
//             AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS_NAMED(CMyDoc),
//                                                  RUNTIME_CLASS_NAMED(CMyChildFrame),
//                                                  RUNTIME_CLASS_NAMED(CMyView)));
//             auto* frame = new CMyMainFrame;
//             if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
//                 return FALSE;
//             m_pMainWnd = frame;
//             frame->ShowWindow(m_nCmdShow);
//             return TRUE;
//         }
//     };
//     CMyApp theApp;
//
// Idle time: OnIdle(0) updates every shown frame, its bars and its title (WM_IDLEUPDATECMDUI
// to each top-level frame and all its descendants) and answers TRUE; OnIdle(1) answers FALSE.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/string.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/winapi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

// What the command line asks for. ParseCommandLine calls ParseParam for each argument: a
// flag (an argument starting with "-" or "/") without its first character, bFlag TRUE; bLast
// TRUE for the last argument.
class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // The flags "Embedding" and "Automation" (case-blind) start the program for a container
    // or an automation client without the logo; "p" prints the file, "pt" prints it to the
    // printer, driver and port that follow; "dde" waits for DDE. The first other argument is
    // the file; after the last one a named file turns FileNew into FileOpen.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing = -1 };

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

class CPrintDialog;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName null: the application's name ("Corvida").
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // --- Start-up, loop, shutdown.
    virtual BOOL InitInstance();
    // Saves the recent-file list; answers the program's exit code (the WM_QUIT code).
    virtual int ExitInstance();
    // The main loop until WM_QUIT, then ExitInstance.
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    // Sees every input and posted message before dispatch; the base offers it to the
    // windows it is for (AfxWalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one posted message and dispatches it (after pre-translation); FALSE on WM_QUIT,
    // which stays queued for the loop that ends on it.
    BOOL PumpMessage();
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // --- Command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FileNew: OnFileNew; FileOpen: OpenDocumentFile; the others do nothing. FALSE when the
    // command failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // --- Document templates and documents.
    // The application owns the template from now on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& rPosition) const;
    // An open document of that path (its first frame activated), or a new one opened by the
    // template that matches the path best; null after the failure was reported.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // Closes every document of every template (no questions).
    void CloseAllDocuments(BOOL bEndSession);
    // Asks every modified document whether to save it; FALSE as soon as one answers Cancel.
    virtual BOOL SaveAllModified();
    int GetOpenDocumentCount() const;
    // The open or save question for a document's file; FALSE on Cancel.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

    // --- Shell registration: the file type of each template with a file filter in the
    // registry (extension, type name, open command; with bCompat also its icon).
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    BOOL IsShellOpenEnabled() const { return m_bShellOpen; }

    // --- Commands (rows of the base map: 57665 exit, the recent files 57616-57631).
    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnAppExit();

    // --- The application's profile (m_pszProfileName in the configuration folder).
    // The recent-file list of nMaxMRU entries ("Recent File List", "File1"...) and the number
    // of preview pages ("Settings", "PreviewPages"); ExitInstance writes them back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // Binary values, kept as hexadecimal text. FALSE (and no bytes) when the value is missing
    // or unreadable.
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& bytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const std::vector<BYTE>& bytes);

    // --- User interface.
    // Every class-library message box (AfxMessageBox) comes here: a box owned by the active
    // window, else the main window, captioned with the application's name.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Help for the main window from the application's help file.
    virtual void WinHelp(ULONG_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // Hides the main window (and the windows it owns).
    void HideApplication();
    // The application's printer without asking: the one last chosen in DoPrintDialog, else
    // the system's default printer, put into the dialog's data; FALSE when there is none
    // (print_setup.cpp).
    BOOL GetPrinterDeviceDefaults(CPrintDialog* pDialog);
    // The print dialog; with OK its printer becomes the application's printer. IDOK or
    // IDCANCEL.
    int DoPrintDialog(CPrintDialog* pDialog);
    // Recorded settings for dialogs: three-dimensional controls, and the background and
    // text colours of dialogs.
    BOOL Enable3dControls();
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    BOOL Are3dControlsEnabled() const { return m_b3dControls; }
    BOOL HasDialogBkColor() const { return m_bDialogColors; }
    COLORREF GetDialogBkColor() const { return m_crDialogBk; }
    COLORREF GetDialogTextColor() const { return m_crDialogText; }

    // --- Members.
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0;
    // The command line, the program's name first.
    std::vector<std::string> m_arguments;

    // --- The run, for the entry routine and the test harness.
    // Step 2 of the entry routine: names, profile, help file, command line, hooks.
    void PrepareRun(const std::vector<std::string>& arguments);
    // Step 5 of the entry routine, after ExitInstance: windows still alive are destroyed,
    // the queue dropped, the templates deleted. Answers the windows that were still alive.
    int EndRun();
    // The exit code of the WM_QUIT that ended the main loop.
    int m_nExitCode = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::optional<ui::PrintAnswer> m_printer; // the printer chosen in DoPrintDialog
    CPtrList m_templateList;
    std::string m_profileName;
    std::string m_helpFile;
    std::string m_appName;
    BOOL m_b3dControls = FALSE;
    BOOL m_bDialogColors = FALSE;
    COLORREF m_crDialogBk = RGB(192, 192, 192);
    COLORREF m_crDialogText = 0;
    BOOL m_bShellOpen = FALSE;
    BOOL m_bInIdle = FALSE;
};

// The recent-file list: the paths the user opened and saved last, newest first, shown as
// menu items 57616 onwards and kept in the application's profile.
class CRecentFileList {
public:
    // lpszEntryFormat: the profile keys, with "%d" for 1, 2...
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int nIndex) const { return m_arrNames[static_cast<std::size_t>(nIndex)]; }
    // Adds a path at the top (canonical form; one that is there already moves up), keeping
    // at most GetSize() entries.
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The entries' menu texts where the command's item is ("&1 name"...), or the item
    // greyed when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // The text shown for an entry: its file name, with as much of its folder as fits the
    // display length; FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    virtual void ReadList();
    virtual void WriteList();
    int GetCount() const;

    int m_nSize;
    std::vector<CString> m_arrNames; // m_nSize entries; empty ones at the end
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the item's text before the list filled it
};

CWinApp* AfxGetApp();
// The main window of the application, null without one.
CWnd* AfxGetMainWnd();
// The module holding a resource: the resource module when it has the resource, else the
// program's module. lpszType is RT_MENU, RT_STRING, RT_ACCELERATOR, RT_DIALOG or RT_BITMAP.
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
// "%1" in the string nIDS replaced by lpsz1 ("%2" by lpsz2).
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
// "%1" and "%2" in a text replaced.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);
// The component services are this class library's own: always TRUE.
BOOL AfxOleInit();
// Recorded: whether OLE controls may be contained.
void AfxEnableControlContainer();
BOOL AfxIsControlContainerEnabled();
// Windows 4.0 resource kinds for AfxFindResourceHandle.
inline LPCSTR const RT_STRING = MAKEINTRESOURCE(6);
inline LPCSTR const RT_MENU = MAKEINTRESOURCE(4);
inline LPCSTR const RT_ACCELERATOR = MAKEINTRESOURCE(9);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCE(5);
inline LPCSTR const RT_BITMAP = MAKEINTRESOURCE(2);

// The question for a document's file: an Open question (bOpenFileDialog) listing the
// templates' file types, or a Save As question for the template's type, titled with string
// nIDSTitle (0: the question's own title), starting at fileName; the chosen path in fileName.
// FALSE when cancelled. CWinApp::DoPromptFileName asks this.
BOOL AfxDoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                         CDocTemplate* pTemplate);

// The idle update of the window layer: WM_IDLEUPDATECMDUI to every shown top-level frame and
// all its descendants. Not re-entrant.
void AfxIdleUpdate();
// Installs the class library's hooks into the window system: message pre-translation
// (through the application, or the window walk without one), idle time (through OnIdle, or
// the idle update without an application) and the focus (a view the focus enters becomes its
// frame's active view). Frames install them when created.
void AfxInstallWindowHooks();

// The entry routine of the program (see the top of this file).
int ClassLibraryMain(int argc, char** argv);
