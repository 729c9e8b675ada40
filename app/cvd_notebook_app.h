#pragma once
// The product's application object: the framework's application plus the OLE servers of
// embedded graph pages and notebook pages, the report and embedded-page templates, the graph
// property library, the default text attributes and the logo window.

#include "app/notebook_app.h"
#include "platform/classlib/ole_server.h"

#include <memory>

class CPropertyPage;
class CPropertySheet;
class CWnd;
class OCommandLineInfo;
class OMainFrame;

// Bits of OCVDNotebookApp's product flags.
inline constexpr DWORD kGrafpropStarted = 1;
inline constexpr DWORD kTextOptionsRead = 2;

class OCVDNotebookApp : public ONotebookApp {
    DECLARE_DYNAMIC(OCVDNotebookApp)
public:
    OCVDNotebookApp();
    ~OCVDNotebookApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    int GetHelpContextId(int index) override;
    // Closes the logo first, so that no message box is ever hidden behind it.
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    // Every message of the user-interface thread before it is dispatched
    // (message_prefilter.cpp): a click outside the open graph-style palette closes it and goes
    // no further; a left-button release inside the active item's window is sent to that window
    // as a range pick, and a released Delete or Backspace key as range picking.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // An open background or regression-library notebook gets its notebook window.
    CDocument* OpenDocumentFile(LPCSTR lpszPathName) override;
    // Reads the page-template notebook named in the profile into the background.
    void OpenPageTemplate() override;

    // The window's top-level frame when it is the main frame, else null.
    static OMainFrame* GetMainFrame(CWnd* pWnd);

    CDocTemplate* GetEmbeddedPageTemplate() const { return m_pEmbeddedPageTemplate; }
    CDocTemplate* GetServerDocTemplate() const { return m_pServerDocTemplate; }
    void SetEmbeddedPageTemplate(CDocTemplate* pTemplate) { m_pEmbeddedPageTemplate = pTemplate; }
    void SetServerDocTemplate(CDocTemplate* pTemplate) { m_pServerDocTemplate = pTemplate; }
    void SetReportTemplate(CDocTemplate* pTemplate) { m_pReportTemplate = pTemplate; }
    DWORD GetProductFlags() const { return m_nProductFlags; }
    CWnd* GetLogoWindow() const { return m_pLogoWnd; }
    void SetLogoWindow(CWnd* pLogo) { m_pLogoWnd = pLogo; }

    // --- OLE registration from the key files beside the program, and class conversion of
    // the earlier version's objects.
    BOOL UpdateOleRegistration(BOOL bUnregister);
    int ProcessKeyFile(BOOL bUnregister, LPCSTR lpszProgramPath, LPCSTR lpszScriptFile, LPCSTR lpszBackupKey);
    void SetClassEmulation();
    void ClearCurrentClassEmulation();
    void RemoveClassEmulation();
    // The same registration with the Linux desktop (desktop_registration.cpp): the desktop
    // entry, the MIME types of the program's files and its icon, written or removed. A failure
    // is shown in a message box when asked; answers whether it succeeded.
    BOOL UpdateDesktopRegistration(BOOL bUnregister, BOOL bReportFailure);

    // --- The page engine's default text attributes, kept in "Text Options".
    void ReadTextOptions();
    // A new profile gets the file types of File/Open and File/Import (filter_sections.cpp).
    void WriteDefaultFilterSections();
    void WriteTextOptions();

    // --- Commands.
    void OnNewCommand();
    void OnOpenCommand();
    void OnNewNotebook();
    void OnFileSaveAll();
    void OnWindowCloseAll();
    void OnHelpOfficeCompatible();
    void OnHelpTutorial();
    void OnAppAbout();
    // Tools/Options...: the preferences sheet.
    void OnToolsOptions();
    // The graph property library's page of the defaults of new graphs, kept until the next
    // sheet asks for it again or the application goes.
    void AddProductPreferencePages(HWND hPageWnd, CPropertySheet& sheet);

private:
    DECLARE_MESSAGE_MAP()

    // The steps of start-up. The product's settings are read and the graph property library
    // started (FALSE when it does not start).
    BOOL StartProduct();
    // The main frame, and the logo over it when asked for; null when the frame cannot be made.
    OMainFrame* CreateMainFrame(BOOL bShowSplash);
    // The document templates, each kept by its setter.
    void AddDocTemplates();
    // The OLE servers of embedded pages and notebook pages, and the shell's file types.
    void ConnectServers();
    // The main frame takes dropped files, gets its bars and its last placement, and shows.
    void ShowMainFrame(OMainFrame* frame);
    // What the command line asks for (a new notebook, a file), then the first-run help.
    void RunShellCommand(const OCommandLineInfo& cmdInfo);

    COleTemplateServer m_embeddedPageServer;
    COleTemplateServer m_notebookPageServer;
    CDocTemplate* m_pEmbeddedPageTemplate = nullptr;
    CDocTemplate* m_pServerDocTemplate = nullptr;
    DWORD m_nProductFlags = 0;
    CWnd* m_pLogoWnd = nullptr;
    std::unique_ptr<CPropertyPage> m_pProductPage;
};

// The application object as the product's application; null without one.
OCVDNotebookApp* GetCVDNotebookApp();
