// MDI frames: activation, the menu bar, the Window pop-up, titles at idle time.
#include "test_app.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/testing/commands.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

CMDIChildWnd* FrameOf(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    return view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
}

std::string TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text.str();
}

class Mdi : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
    }
    CDocument* NewDocument() {
        CDocument* doc = app().m_pTemplate->OpenDocumentFile(nullptr);
        testing::pump();
        return doc;
    }
};

TEST_F(Mdi, ActivationDeactivatesTheOldViewFirstAndSwitchesTheMenuBar) {
    const HMENU own = GetMenu(mainFrame()->m_hWnd);
    EXPECT_EQ(own, mainFrame()->m_hMenuDefault);
    CDocument* a = NewDocument();
    CDocument* b = NewDocument();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(b));
    EXPECT_EQ(GetMenu(mainFrame()->m_hWnd), app().m_pTemplate->m_hMenuShared) << "the child's shared menu";

    journal().clear();
    mainFrame()->MDIActivate(FrameOf(a));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Doc2 off", "Doc1 on"}));
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(a));
    EXPECT_EQ(mainFrame()->GetActiveDocument(), a) << "the main frame answers for the active child";
    EXPECT_EQ(GetFocus(), mainFrame()->GetActiveView()->m_hWnd) << "the activated view has the focus";

    // The focus entering the other view makes its frame the active child.
    journal().clear();
    CView* viewB = FrameOf(b)->GetActiveView();
    viewB->SetFocus();
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(b));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Doc1 off", "Doc2 on"}));

    // The Window pop-up lists the children, the active one checked.
    const std::vector<testing::MenuItemState> window = testing::openMenu(mainFrame(), "Window");
    ASSERT_EQ(window.size(), 5u);
    EXPECT_TRUE(window[2].separator);
    EXPECT_EQ(window[3].text, "&1 Doc1");
    EXPECT_EQ(window[3].id, AFX_IDM_FIRST_MDICHILD);
    EXPECT_FALSE(window[3].checked);
    EXPECT_EQ(window[4].text, "&2 Doc2");
    EXPECT_TRUE(window[4].checked);
    // Choosing an item activates that child.
    SendMessage(mainFrame()->m_hWnd, WM_COMMAND, MAKEWPARAM(AFX_IDM_FIRST_MDICHILD, 0), 0);
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(a));

    // Closing both: the last one leaves the frame's own menu.
    b->OnCloseDocument();
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(a));
    EXPECT_EQ(GetMenu(mainFrame()->m_hWnd), app().m_pTemplate->m_hMenuShared);
    a->OnCloseDocument();
    testing::pump();
    EXPECT_EQ(mainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(GetMenu(mainFrame()->m_hWnd), own);
    EXPECT_EQ(GetMenuItemCount(mainFrame()->GetWindowMenuPopup(app().m_pTemplate->m_hMenuShared)), 2)
        << "the children's items are gone from the shared menu";
}

TEST_F(Mdi, TitlesFollowAtIdleTime) {
    CDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* first = FrameOf(doc);
    EXPECT_EQ(TextOf(mainFrame()), "Corvida - Doc1");
    EXPECT_EQ(TextOf(first), "Doc1");

    // A second window on the document: both are numbered.
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_WINDOW_NEW));
    testing::pump();
    CMDIChildWnd* second = mainFrame()->MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_EQ(TextOf(first), "Doc1:1");
    EXPECT_EQ(TextOf(second), "Doc1:2");
    EXPECT_EQ(TextOf(mainFrame()), "Corvida - Doc1");

    // A new title shows at the next idle time, not before.
    doc->SetTitle("Renamed");
    EXPECT_EQ(TextOf(second), "Doc1:2");
    testing::pump();
    EXPECT_EQ(TextOf(second), "Renamed:2");
    EXPECT_EQ(TextOf(mainFrame()), "Corvida - Renamed");

    // A maximised child: the frame's text is the application's, the top-level window shows
    // the child.
    second->MDIMaximize();
    testing::pump();
    BOOL maximized = FALSE;
    EXPECT_EQ(mainFrame()->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(second->IsZoomed());
    EXPECT_EQ(TextOf(mainFrame()), "Corvida");
    EXPECT_EQ(testing::shownTitle(mainFrame()->m_hWnd), "Corvida - [Renamed:2]");
    // Activating the other child keeps the children maximised.
    first->MDIActivate();
    testing::pump();
    EXPECT_EQ(testing::shownTitle(mainFrame()->m_hWnd), "Corvida - [Renamed:1]");
    first->MDIRestore();
    testing::pump();
    EXPECT_EQ(TextOf(mainFrame()), "Corvida - Renamed");
    EXPECT_EQ(testing::shownTitle(mainFrame()->m_hWnd), "Corvida - Renamed");

    // One window left: no number.
    second->DestroyWindow();
    testing::pump();
    EXPECT_EQ(TextOf(first), "Renamed");
}

TEST_F(Mdi, ANewChildIsMaximisedWhenTheActiveOneIs) {
    CDocument* a = NewDocument();
    ASSERT_NE(a, nullptr);
    FrameOf(a)->MDIMaximize();
    CDocument* b = NewDocument();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(FrameOf(b)->IsZoomed());
    EXPECT_EQ(mainFrame()->MDIGetActive(), FrameOf(b));
}

TEST_F(Mdi, ClosingAChildFrameAsksOnlyForItsLastWindow) {
    CDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_WINDOW_NEW));
    testing::pump();
    // Another window shows the document: no question.
    CMDIChildWnd* second = mainFrame()->MDIGetActive();
    SendMessage(second->m_hWnd, WM_CLOSE, 0, 0);
    testing::pump();
    EXPECT_TRUE(ui.questions().empty());
    // Its last window asks; Cancel keeps it.
    CMDIChildWnd* first = FrameOf(doc);
    ASSERT_NE(first, nullptr);
    ui.expectMessageBox("Save changes to Doc1?", IDCANCEL);
    SendMessage(first->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(FrameOf(doc), first);
    ui.expectMessageBox("Save changes to Doc1?", IDNO);
    SendMessage(first->m_hWnd, WM_CLOSE, 0, 0);
    testing::pump();
    EXPECT_EQ(mainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(app().GetOpenDocumentCount(), 0);
}

} // namespace
} // namespace app_test
