#pragma once
// The application these tests run: a test application object (one per process), an MDI
// main frame with a status bar and two docking bars, a document template of test documents,
// child frames and views, each recording what reaches it. Its resources are a module of
// their own, so the program's tables stay as they are.

#include "platform/classlib/bars.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/win/modules.h"

#include <memory>
#include <string>
#include <vector>

namespace app_test {

// Commands every target answers with TRUE or FALSE as their row says.
constexpr UINT kRoute = 40001;    // every target records it and lets it go on
constexpr UINT kViewCmd = 40002;  // handled by the view alone
constexpr UINT kDocCmd = 40003;   // by the document
constexpr UINT kTemplCmd = 40004; // by the template
constexpr UINT kChildCmd = 40005; // by the child frame
constexpr UINT kAppCmd = 40006;   // by the application
constexpr UINT kMainCmd = 40007;  // by the main frame
constexpr UINT kNobody = 40008;   // by nobody
// Bars of the main frame.
constexpr UINT kBarA = 40101;
constexpr UINT kBarB = 40102;
constexpr UINT kBarButton1 = 40111;
constexpr UINT kBarButton2 = 40112;
// The template whose view class is not linked in.
constexpr UINT kBrokenTemplate = 131;

// What reached the targets, in order ("view:route", "Doc1 on"...).
std::vector<std::string>& journal();

// How the next start-up goes.
struct Options {
    bool failInitInstance = false;
    bool brokenTemplate = false;
};
Options& options();

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    CString m_text;

protected:
    BOOL OnRoute(UINT nID);
    void OnDocCmd();
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestDoc* GetDocument() const { return static_cast<CTestDoc*>(m_pDocument); }
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    int m_pagesPrinted = 0;

protected:
    BOOL OnRoute(UINT nID);
    void OnViewCmd();
    DECLARE_MESSAGE_MAP()
};

class CTestTemplate : public CMultiDocTemplate {
public:
    CTestTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                  CRuntimeClass* pViewClass);

protected:
    BOOL OnRoute(UINT nID);
    void OnTemplCmd();
    DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
protected:
    BOOL OnRoute(UINT nID);
    void OnChildCmd();
    DECLARE_MESSAGE_MAP()
};

// A bar of two buttons, 24 pixels each, laid out in a row or a column.
class CTestBar : public CControlBar {
public:
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, UINT nID, DWORD dwStyle);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int m_updates = 0;
    std::vector<bool> m_enabled = {false, false};
};

class CTestMain : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CTestMain)
public:
    CStatusBar m_wndStatusBar;
    CTestBar m_barA;
    CTestBar m_barB;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnRoute(UINT nID);
    void OnMainCmd();
    void OnButton1();
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    CTestTemplate* m_pTemplate = nullptr;
    int m_exitInstances = 0;

protected:
    BOOL OnRoute(UINT nID);
    void OnAppCmd();
    DECLARE_MESSAGE_MAP()
};

CTestApp& app();
CTestMain* mainFrame();

// The fixture: the test resources in place; Start() runs the application.
class AppTest : public testing::Session {
protected:
    void SetUp() override;
    void TearDown() override;
    bool Start(std::vector<std::string> arguments = {});
    // A file of the temporary folder, which the test removes.
    std::string TempPath(const std::string& name);

    std::unique_ptr<testing::AppSession> session;
    std::string folder;

private:
    std::unique_ptr<win::ModuleRegistration> resources_;
};

} // namespace app_test
