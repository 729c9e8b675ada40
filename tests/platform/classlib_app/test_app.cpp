/*
 * Builds a small MDI application whose document, view, template, child frame, main frame and
 * application object write what reaches them into one shared journal, so that tests can compare
 * the order of events. Commands arrive through the message maps: a handler for the routed command
 * records its target and returns FALSE to let it travel on, while the other handlers end the
 * route. AppTest::SetUp puts the resources in place first, Start() then runs InitInstance, which
 * makes the template and the main frame, and TearDown undoes it all in reverse. Journal, options
 * and application object last for the whole process.
 */
#include "test_app.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace app_test {

namespace {

// The same name adds the script, ties the module to it and removes it in TearDown, so the three
// uses must agree.
constexpr const char* kResourceSet = "classlib_app_test";

// The numbers tie the parts together: 128 is loaded by the main frame, 129 by the document
// template, 131 by the template added for brokenTemplate. In string 129 the fields are separated
// by line breaks, and its second field, "Doc", is the base of titles such as "Doc1".
constexpr const char* kResources = R"(
STRINGTABLE
BEGIN
    128 "Corvida"
    129 "\nDoc\nTest Document\nTest Files (*.tst)\n.TST\nCorvida.Test\nCorvida Test Document"
    131 "\nBroken\nBroken Document\n\n\n\n"
    57600 "Create a new document\nNew"
    57601 "Open an existing document\nOpen"
    57607 "Print the active document\nPrint"
    40001 "Send the command along its route\nRoute"
    40111 "The first button\nFirst"
    40112 "The second button\nSecond"
END

128 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N", 57600
        MENUITEM "&Open...", 57601
        MENUITEM SEPARATOR
        MENUITEM "Recent File", 57616, GRAYED
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 57665
    END
    POPUP "&Help"
    BEGIN
        MENUITEM "&About", 57664
    END
END

129 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N", 57600
        MENUITEM "&Close", 57602
        MENUITEM "&Save", 57603
        MENUITEM "&Print...", 57607
        MENUITEM SEPARATOR
        MENUITEM "Recent File", 57616, GRAYED
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 57665
    END
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Undo", 57643
        MENUITEM "&Route", 40001
        MENUITEM "&View command", 40002
    END
    POPUP "&Window"
    BEGIN
        MENUITEM "&New Window", 57648
        MENUITEM "&Cascade", 57650
    END
END

128 ACCELERATORS
BEGIN
    "N", 57600, VIRTKEY, CONTROL
END

129 ACCELERATORS
BEGIN
    "R", 40001, VIRTKEY, CONTROL
END
)";

} // namespace

// A function-local static is built on the first call, so use from another source file's static
// objects does not depend on initialisation order.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// InitInstance reads these, so a test must set them before it calls Start().
Options& options() {
    static Options value;
    return value;
}

// ---------------------------------------------------------------------------------------------
// The document.

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kDocCmd, OnDocCmd)
END_MESSAGE_MAP()

void CTestDoc::Serialize(CArchive& ar) {
    // One function serves both directions, so a field added here must be read in the same order as
    // it is written.
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void CTestDoc::DeleteContents() {
    m_text.Empty();
}

// FALSE tells the command routing that the command is not finished here, so the next target gets
// it too. TRUE would end the route and shorten the journal.
BOOL CTestDoc::OnRoute(UINT) {
    journal().push_back("document");
    return FALSE;
}

void CTestDoc::OnDocCmd() {
    // The title tells documents apart when several are open, as in "document:Doc1".
    journal().push_back("document:" + GetTitle().str());
}

// ---------------------------------------------------------------------------------------------
// The view.

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kViewCmd, OnViewCmd)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
END_MESSAGE_MAP()

void CTestView::OnDraw(CDC* pDC) {
    CRect rect(10, 10, 200, 100);
    pDC->Rectangle(&rect);
    // A view without a document draws an empty text instead of following a null pointer.
    const CString text = GetDocument() ? GetDocument()->m_text : CString();
    pDC->TextOut(20, 20, text, text.GetLength());
}

void CTestView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    // Written before the base class acts, giving entries such as "Doc1 on" and "Doc1 off", or "?
    // on" for a view without a document.
    journal().push_back((GetDocument() ? GetDocument()->GetTitle().str() : std::string("?")) +
                        (bActivate ? " on" : " off"));
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CTestView::OnPreparePrinting(CPrintInfo* pInfo) {
    // The page count is set before DoPreparePrinting so that the print question already carries it
    // as its upper limit.
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
}

void CTestView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    // Called once for each printed page, so the count shows how many pages of the chosen range
    // were really printed.
    ++m_pagesPrinted;
    CString page;
    page.Format("Page %u", pInfo->m_nCurPage);
    pDC->TextOut(100, 100, page, page.GetLength());
    OnDraw(pDC);
}

BOOL CTestView::OnRoute(UINT) {
    journal().push_back("view");
    return FALSE;
}

void CTestView::OnViewCmd() {
    journal().push_back("view:" + (GetDocument() ? GetDocument()->GetTitle().str() : std::string()));
}

// ---------------------------------------------------------------------------------------------
// The template.

BEGIN_MESSAGE_MAP(CTestTemplate, CMultiDocTemplate)
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kTemplCmd, OnTemplCmd)
END_MESSAGE_MAP()

CTestTemplate::CTestTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                             CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

BOOL CTestTemplate::OnRoute(UINT) {
    journal().push_back("template");
    return FALSE;
}

void CTestTemplate::OnTemplCmd() {
    journal().push_back("template");
}

// ---------------------------------------------------------------------------------------------
// The child frame.

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kChildCmd, OnChildCmd)
END_MESSAGE_MAP()

BOOL CTestChild::OnRoute(UINT) {
    journal().push_back("child");
    return FALSE;
}

void CTestChild::OnChildCmd() {
    journal().push_back("child");
}

// ---------------------------------------------------------------------------------------------
// The bars.

BOOL CTestBar::Create(CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
    // The bar style is kept in the member only; the window itself gets plain child styles. It
    // starts with an empty rectangle, as its size comes later from CalcFixedLayout.
    m_dwStyle = dwStyle & CBRS_ALL;
    m_nCount = 2;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CSize CTestBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    // Two buttons of 24 pixels plus a margin of 4 at each end make 56 along the bar; the other
    // side is 26. OnToolHitTest relies on the same measures.
    return bHorz ? CSize(2 * 24 + 8, 26) : CSize(26, 2 * 24 + 8);
}

int CTestBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    // The orientation picks the coordinate that runs along the bar, so one calculation serves rows
    // and columns.
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const int along = horz ? point.x : point.y;
    const int index = (along - 4) / 24;
    // At 30 the index is (30 - 4) / 24 = 1, the second button; at 52 it is 2, past the end. The
    // test for less than 4 is needed because division rounds towards zero: at 2, -2 / 24 gives 0
    // and would pass for the first button.
    if (along < 4 || index > 1)
        return -1;
    const int id = static_cast<int>(index == 0 ? kBarButton1 : kBarButton2);
    // A caller that wants just the button's id may pass null.
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = static_cast<UINT_PTR>(id);
        // The text is not stored here; the tooltip asks for it by notification when it is about to
        // show.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        // For index 1 in a row this runs from 28 to 52, the same span that the index calculation
        // gives.
        pTI->rect = horz ? RECT{4 + 24 * index, 0, 28 + 24 * index, 26}
                         : RECT{0, 4 + 24 * index, 26, 28 + 24 * index};
    }
    return id;
}

void CTestBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    ++m_updates;
    // Stands in for a real control: the enabled state that routing finds goes into m_enabled,
    // through the reference, where tests can read it.
    class ButtonState : public CCmdUI {
    public:
        explicit ButtonState(std::vector<bool>& enabled) : enabled_(enabled) {}
        void Enable(BOOL bOn) override {
            // Marks the state as set, so that DoUpdate does not replace a handler's answer with
            // its own default.
            m_bEnableChanged = TRUE;
            enabled_[m_nIndex] = bOn != FALSE;
        }
        void SetCheck(int) override {}
        void SetText(LPCSTR) override {}

    private:
        std::vector<bool>& enabled_;
    } state(m_enabled);
    state.m_pOther = this;
    state.m_nIndexMax = 2;
    for (state.m_nIndex = 0; state.m_nIndex < 2; ++state.m_nIndex) {
        // Routing goes by id, so it must be set before each DoUpdate. The main frame handles
        // kBarButton1, which enables it; kBarButton2 has no handler and is disabled when
        // bDisableIfNoHndler is set.
        state.m_nID = state.m_nIndex == 0 ? kBarButton1 : kBarButton2;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// ---------------------------------------------------------------------------------------------
// The main frame.

IMPLEMENT_DYNAMIC(CTestMain, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTestMain, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kMainCmd, OnMainCmd)
    ON_COMMAND(kBarButton1, OnButton1)
END_MESSAGE_MAP()

int CTestMain::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 from WM_CREATE makes the window's creation fail, and with it LoadFrame in
    // InitInstance.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4))
        return -1;
    if (!m_barA.Create(this, kBarA, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_barB.Create(this, kBarB, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY))
        return -1;
    m_barA.SetWindowText("Bar A");
    m_barB.SetWindowText("Bar B");
    // Docking has to be allowed by the bars and by the frame before DockControlBar can place them.
    m_barA.EnableDocking(CBRS_ALIGN_ANY);
    m_barB.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_barA);
    DockControlBar(&m_barB);
    return 0;
}

BOOL CTestMain::OnRoute(UINT) {
    journal().push_back("main");
    return FALSE;
}

void CTestMain::OnMainCmd() {
    journal().push_back("main");
}

void CTestMain::OnButton1() {
    journal().push_back("button 1");
}

// ---------------------------------------------------------------------------------------------
// The application.

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_EX(kRoute, OnRoute)
    ON_COMMAND(kAppCmd, OnAppCmd)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CTestApp::InitInstance() {
    // Recorded before the options are looked at, so a start made to fail leaves this entry as
    // well.
    journal().push_back("InitInstance");
    if (options().failInitInstance)
        return FALSE;
    LoadStdProfileSettings(4);
    m_pTemplate =
        new CTestTemplate(129, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestView));
    // The application takes over the template and deletes it; m_pTemplate is just a way for tests
    // to reach it.
    AddDocTemplate(m_pTemplate);
    if (options().brokenTemplate)
        AddDocTemplate(new CMultiDocTemplate(kBrokenTemplate, RUNTIME_CLASS(CTestDoc),
                                             RUNTIME_CLASS(CTestChild), RUNTIME_CLASS_NAMED(CNoSuchView)));
    auto* frame = new CTestMain;
    if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    // Set once the frame has loaded; until then mainFrame() returns null.
    m_pMainWnd = frame;
    frame->DragAcceptFiles(TRUE);
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

int CTestApp::ExitInstance() {
    ++m_exitInstances;
    journal().push_back("ExitInstance");
    return CWinApp::ExitInstance();
}

BOOL CTestApp::OnRoute(UINT) {
    journal().push_back("application");
    return FALSE;
}

void CTestApp::OnAppCmd() {
    journal().push_back("application");
}

namespace {

// The test program's application object, as the program has its own.
CTestApp theApp;

} // namespace

CTestApp& app() {
    return theApp;
}

CTestMain* mainFrame() {
    // Gives null when there is no main window or it is of another class.
    return dynamic_cast<CTestMain*>(theApp.m_pMainWnd);
}

// ---------------------------------------------------------------------------------------------
// The fixture.

void AppTest::SetUp() {
    testing::Session::SetUp();
    // The journal outlives a test, so entries of an earlier one would otherwise show up in this
    // one.
    journal().clear();
    win::AddResourceScript(kResourceSet, "test_app.rc", kResources);
    resources_ =
        std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{"CLASSLIBTEST", kResourceSet, {}});
    // From here on the class library looks up menus, strings and accelerators in the test module.
    AfxSetResourceHandle(resources_->handle());
    folder = (std::filesystem::temp_directory_path() / "classlib-app-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards folder holds the name of the directory it
    // made.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
}

void AppTest::TearDown() {
    // The order matters: the application ends while its resources still exist, then the resource
    // handle is reset before the registration it came from goes, and the script goes last.
    if (session && !session->closed())
        session->close();
    session.reset();
    AfxSetResourceHandle(nullptr);
    resources_.reset();
    win::RemoveResourceScripts(kResourceSet);
    // The overload with an error code does not throw, so a folder that can't be removed does not
    // break the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    testing::Session::TearDown();
}

bool AppTest::Start(std::vector<std::string> arguments) {
    session = std::make_unique<testing::AppSession>(std::move(arguments), folder);
    // Handles the messages left by start-up, so that tests begin with settled windows.
    testing::pump();
    return session->started();
}

std::string AppTest::TempPath(const std::string& name) {
    // Forms the name only and creates no file; TearDown removes the folder with whatever was put
    // in it.
    return folder + "/" + name;
}

} // namespace app_test
