#pragma once
// The framework's application object: what every part of the program reaches through
// GetNotebookApp(). It starts and ends the engine libraries, holds the document templates,
// the active notebook and the program-wide objects, and answers the application's commands
// (new, open, recent files).

#include "platform/classlib/winapp.h"

#include <array>
#include <string>

class CDocTemplate;
class CMultiDocTemplate;
class CCmdUI;
class ONotebookDoc;
class OCVDNotebookDoc;
class ONotebookEntry;
class OTransformRunner;
class ONonlinearRegression;
class OFitDocItem;
class OPickeeView;

// Bits of ONotebookApp's library flags: which engines were initialised (a bit is set before
// its library's initialisation runs, so a library whose start failed is still ended).
inline constexpr DWORD kPagewinStarted = 1;
inline constexpr DWORD kSheetgridStarted = 2;
inline constexpr DWORD kColmetricsStarted = 4;

// File type codes of ONotebookApp::GetFileTypeFromName.
inline constexpr int kFileTypeForeign = 1;
inline constexpr int kFileTypeNotebook = 2;
inline constexpr int kFileTypeGraph = 3;
inline constexpr int kFileTypeEarlierNotebook = 4;
inline constexpr int kFileTypeTemplateNotebook = 5;

// Commands of the application.
inline constexpr UINT kFileNewCommand = 57600;
inline constexpr UINT kFileOpenCommand = 57601;
inline constexpr UINT kFirstRecentFileCommand = 57616;
inline constexpr UINT kLastRecentFileCommand = 57631;
inline constexpr UINT kFileSaveAllCommand = 32771;
inline constexpr UINT kNewNotebookCommand = 32873;
inline constexpr UINT kWindowCloseAllCommand = 32827;
inline constexpr UINT kHelpOfficeCompatibleCommand = 32932;
inline constexpr UINT kHelpTutorialCommand = 32940;
// Tools/Options...: the preferences sheet.
inline constexpr UINT kToolsOptionsCommand = 32776;

// The number of import filters File/Open can offer.
inline constexpr int kMaxOpenFilters = 25;

class ONotebookApp : public CWinApp {
    DECLARE_DYNAMIC(ONotebookApp)
public:
    ONotebookApp();
    ~ONotebookApp() override;

    // --- Start-up and shutdown.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // --- Virtual operations of the framework.
    // The help context of a column picker's index; -2 for every index here.
    virtual int GetHelpContextId(int index);
    // The application's new-file operation: a new notebook.
    virtual void OnFileNew();
    // Opens the page-template notebook in the background; nothing here.
    virtual void OpenPageTemplate();
    // Runs the sheet "Options" of the program's preferences (preferences_sheet.cpp); answers 1.
    virtual BOOL DoPreferences();
    // Lets the background notebook go: one the user has in a window stays open as an
    // ordinary notebook, any other is closed (background_notebooks.cpp).
    virtual void ReleasePageTemplate();
    // Holds the notebook at the path (else at "FitTemplateFile") as the regression library,
    // opened in a window or in the background. 1 when it is held, 0 after a report.
    virtual int OpenRegressionLibrary(LPCSTR lpszPathName, BOOL bWithWindow);
    // File/New's menu text is "New" while no notebook is active.
    virtual void OnUpdateNewItem(CCmdUI* pCmdUI);
    // A new untitled notebook in a window.
    virtual void NewNotebook();
    // The type code of a file name by its extension (the kFileType... values).
    virtual int GetFileTypeFromName(LPCSTR lpszName);
    // OpenDocumentFile, with "Unable to open file..." shown when it gives nothing.
    virtual CDocument* ReportOpenFailure(LPCSTR lpszPathName);
    CDocument* OpenDocumentFile(LPCSTR lpszPathName) override;
    // The position of the sibling program's link suffix "-HDW:" in the path (any letter
    // case), or -1.
    static int FindLinkSuffix(LPCSTR lpszPathName);
    // Without a link suffix FALSE. Otherwise TRUE, after the notebook was asked for a
    // worksheet item over the engine's sheet the suffix names (server_lookups.cpp).
    BOOL AttachLinkedWorksheet(ONotebookDoc* pDoc, LPCSTR lpszPathName);

    // --- Templates.
    CDocTemplate* GetNotebookTemplate() const { return m_pNotebookTemplate; }
    CDocTemplate* GetWorksheetTemplate() const { return m_pWorksheetTemplate; }
    CDocTemplate* GetPageTemplate() const { return m_pPageTemplate; }
    CDocTemplate* GetReportTemplate() const { return m_pReportTemplate; }
    CDocTemplate* GetExcelTemplate() const { return m_pExcelTemplate; }
    CDocTemplate* GetColStatTemplate() const { return m_pColStatTemplate; }
    void SetNotebookTemplate(CDocTemplate* pTemplate) { m_pNotebookTemplate = pTemplate; }
    void SetWorksheetTemplate(CDocTemplate* pTemplate) { m_pWorksheetTemplate = pTemplate; }
    void SetPageTemplate(CDocTemplate* pTemplate) { m_pPageTemplate = pTemplate; }
    void SetExcelTemplate(CDocTemplate* pTemplate) { m_pExcelTemplate = pTemplate; }
    void SetColStatTemplate(CDocTemplate* pTemplate) { m_pColStatTemplate = pTemplate; }

    // --- Program-wide objects.
    ONotebookDoc* GetActiveNotebook() const { return m_pActiveNotebook; }
    // Stores the active notebook without telling anyone (active_notebook.cpp).
    void SetActiveNotebookPtr(ONotebookDoc* pDoc) { m_pActiveNotebook = pDoc; }
    // Asks the active notebook, when it is another one, to step back (CloseIfIdle), then makes
    // the notebook the active one and tells it so; null only lets the active notebook go (a
    // notebook that closes clears the pointer itself). FALSE, changing nothing, when the
    // active notebook refuses.
    BOOL SetActiveNotebook(ONotebookDoc* pDoc);
    // A notebook going away that is the active one hands over to the first other notebook of
    // the template that may take it; the active notebook becomes null when none may.
    void ChooseActiveNotebook(ONotebookDoc* pClosing);
    OTransformRunner* GetTransformRunner() const { return m_pTransformRunner; }
    void SetTransformRunner(OTransformRunner* pRunner) { m_pTransformRunner = pRunner; }
    ONonlinearRegression* GetRegression() const { return m_pRegression; }
    // The road to a Zizarudiva Vodiri over the view (and a fit item, or null): the regression
    // object made on first use (none is kept when the engine does not open), the question
    // whether to go on without a data worksheet (Cancel lets the regression object go), then
    // the wizard. TRUE when a picking wizard is up afterwards (run_nonlinear_regression.cpp).
    virtual BOOL RunNonlinearRegression(OPickeeView* pView, OFitDocItem* pItem);
    void SetRegression(ONonlinearRegression* pRegression) { m_pRegression = pRegression; }
    OCVDNotebookDoc* GetBackgroundNotebook() const { return m_pBackgroundNotebook; }
    void SetBackgroundNotebook(OCVDNotebookDoc* pDoc) { m_pBackgroundNotebook = pDoc; }
    CDocument* GetRegressionLibrary() const { return m_pRegressionLibrary; }
    // A notebook going away is no longer held as the background or regression library.
    void ForgetNotebook(CDocument* pDoc);
    // The notebook the sibling program's last request opened (opened on request); a
    // notebook going away is forgotten here too.
    ONotebookDoc* GetRequestNotebook() const { return m_pRequestNotebook; }
    void SetRequestNotebook(ONotebookDoc* pDoc) { m_pRequestNotebook = pDoc; }
    ONotebookEntry* GetCopiedEntry() const { return m_pCopiedEntry; }
    void SetCopiedEntry(ONotebookEntry* pEntry) { m_pCopiedEntry = pEntry; }

    // --- Item kinds the notebook offers besides worksheets and pages.
    void SetEquationItemsEnabled(BOOL bEnabled) { m_bEquationItems = bEnabled; }
    void SetReportItemsEnabled(BOOL bEnabled) { m_bReportItems = bEnabled; }
    BOOL AreEquationItemsEnabled() const { return m_bEquationItems; }
    BOOL AreReportItemsEnabled() const { return m_bReportItems; }

    // --- Settings and state read by other parts.
    HMENU GetSharedMenu() const { return m_hSharedMenu; }
    UINT GetSharedMenuId() const { return m_nSharedMenuId; }
    DWORD GetLibraryFlags() const { return m_nLibraryFlags; }
    int Get3dControlsSetting() const { return m_nCtl3d; }
    UINT GetExternalMessageId() const { return m_nExternalMessage; }
    BOOL GetAddToRecentFileList() const { return m_bAddToRecentFileList; }
    void SetAddToRecentFileList(BOOL bAdd) { m_bAddToRecentFileList = bAdd; }
    const std::string& GetPendingOpenExtension() const { return m_pendingOpenExtension; }
    const std::string& GetPendingOpenModule() const { return m_pendingOpenModule; }
    // The filter module the next open reads its file with ("" for the file's own kind).
    void SetPendingOpenModule(const std::string& module) { m_pendingOpenModule = module; }
    int GetOpenFilterCount() const { return m_nOpenFilterCount; }
    const std::string& GetOpenFilterModule(int index) const {
        return m_openFilterModules.at(static_cast<std::size_t>(index));
    }
    BOOL GetRetainNotebookAppearance();

    // --- Commands (the application's message map).
    void OnNewCommand();
    void OnUpdateNewCommand(CCmdUI* pCmdUI);
    void OnOpenCommand();
    BOOL OnOpenRecentFile(UINT nID);

protected:
    UINT m_nSharedMenuId = 0;
    UINT m_nExternalMessage = 0;

private:
    DECLARE_MESSAGE_MAP()

    HMENU m_hSharedMenu = nullptr;
    BOOL m_bEquationItems = FALSE;
    BOOL m_bReportItems = FALSE;
    CDocTemplate* m_pNotebookTemplate = nullptr;
    CDocTemplate* m_pWorksheetTemplate = nullptr;
    CDocTemplate* m_pPageTemplate = nullptr;
    CDocTemplate* m_pExcelTemplate = nullptr;
    CDocTemplate* m_pColStatTemplate = nullptr;
    ONotebookDoc* m_pActiveNotebook = nullptr;
    OTransformRunner* m_pTransformRunner = nullptr;
    ONonlinearRegression* m_pRegression = nullptr;
    std::array<std::string, kMaxOpenFilters> m_openFilterModules;
    int m_nOpenFilterCount = 0;
    BOOL m_bAddToRecentFileList = FALSE;
    int m_nCtl3d = 0;
    DWORD m_nLibraryFlags = 0;
    OCVDNotebookDoc* m_pBackgroundNotebook = nullptr;
    CDocument* m_pRegressionLibrary = nullptr;
    ONotebookEntry* m_pCopiedEntry = nullptr;
    ONotebookDoc* m_pRequestNotebook = nullptr;
    std::string m_pendingOpenExtension;
    std::string m_pendingOpenModule;

protected:
    // The report template is the product's; the base only keeps it.
    CDocTemplate* m_pReportTemplate = nullptr;
};

// The application object as the framework's application; null without one.
ONotebookApp* GetNotebookApp();
