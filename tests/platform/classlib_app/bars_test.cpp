// The main frame's bars: prompts in the status bar, docking and floating, tool tips, the bar
// state in the profile, idle updates.
#include "test_app.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/frame_host.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace app_test {
namespace {

std::string StatusText() {
    CString text;
    mainFrame()->m_wndStatusBar.GetWindowText(text);
    return text.str();
}

QToolBar* SlotOf(UINT id) {
    QMainWindow* window = win::FrameMainWindow(mainFrame()->m_hWnd);
    return window ? window->findChild<QToolBar*>(QStringLiteral("bar-%1").arg(id)) : nullptr;
}

class Bars : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
    }
};

TEST_F(Bars, TheStatusBarShowsPromptsAndReadyAtIdleTime) {
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_EQ(win::StatusBarWidget(mainFrame()->m_wndStatusBar.m_hWnd),
              win::FrameMainWindow(mainFrame()->m_hWnd)->statusBar())
        << "the frame's QMainWindow status bar";

    // Hovering a menu item shows its prompt at once; the closing menu brings "Ready" back at
    // the next idle time.
    SendMessage(mainFrame()->m_hWnd, WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_HILITE), 0);
    EXPECT_EQ(StatusText(), "Create a new document");
    EXPECT_EQ(mainFrame()->m_nIDTracking, ID_FILE_NEW);
    EXPECT_TRUE(mainFrame()->IsTracking());
    SendMessage(mainFrame()->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(StatusText(), "Create a new document");
    testing::pump();
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_FALSE(mainFrame()->IsTracking());

    // A prompt by message, or a text.
    SendMessage(mainFrame()->m_hWnd, WM_SETMESSAGESTRING, ID_FILE_OPEN, 0);
    EXPECT_EQ(StatusText(), "Open an existing document");
    SendMessage(mainFrame()->m_hWnd, WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Reading a.tst"));
    EXPECT_EQ(StatusText(), "Reading a.tst");
    EXPECT_EQ(mainFrame()->m_wndStatusBar.GetPaneText(0), "Reading a.tst");

    // The key indicators stay empty; pane 0 stretches.
    testing::idle();
    CStatusBar& bar = mainFrame()->m_wndStatusBar;
    EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_DISABLED);
    RECT client;
    bar.GetClientRect(&client);
    RECT pane0;
    RECT pane3;
    bar.GetItemRect(0, &pane0);
    bar.GetItemRect(3, &pane3);
    EXPECT_GT(pane0.right - pane0.left, (pane3.right - pane3.left) * 3);
    EXPECT_LE(pane3.right, client.right);
    EXPECT_GT(pane3.right, client.right - 10);
}

TEST_F(Bars, BarsUpdateAgainstTheirFrameAtIdleTime) {
    const int before = mainFrame()->m_barA.m_updates;
    testing::idle();
    EXPECT_GT(mainFrame()->m_barA.m_updates, before);
    // Button 1 has a handler in the main frame, button 2 none.
    EXPECT_TRUE(mainFrame()->m_barA.m_enabled[0]);
    EXPECT_FALSE(mainFrame()->m_barA.m_enabled[1]);
    // A hidden bar is not updated.
    mainFrame()->ShowControlBar(&mainFrame()->m_barB, FALSE, FALSE);
    const int hidden = mainFrame()->m_barB.m_updates;
    testing::idle();
    EXPECT_EQ(mainFrame()->m_barB.m_updates, hidden);
    EXPECT_FALSE(mainFrame()->m_barB.IsVisible());
    EXPECT_TRUE(SlotOf(kBarB)->isHidden());
}

TEST_F(Bars, DockedBarsSitInSlotsOfTheirSide) {
    CTestBar& bar = mainFrame()->m_barA;
    QToolBar* slot = SlotOf(kBarA);
    ASSERT_NE(slot, nullptr);
    QMainWindow* window = win::FrameMainWindow(mainFrame()->m_hWnd);
    EXPECT_EQ(window->toolBarArea(slot), Qt::TopToolBarArea);
    ASSERT_NE(bar.m_pDockBar, nullptr);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(bar.m_pDockBar->GetBarStyle() & CBRS_ORIENT_HORZ);
    EXPECT_EQ(bar.GetDockingFrame(), mainFrame());
    RECT client;
    bar.GetClientRect(&client);
    EXPECT_EQ(client.right, 56);
    EXPECT_EQ(client.bottom, 26);

    // To the left: a column, and the bar's style says so.
    mainFrame()->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(window->toolBarArea(slot), Qt::LeftToolBarArea);
    EXPECT_EQ(bar.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_LEFT);
    bar.GetClientRect(&client);
    EXPECT_EQ(client.right, 26);
    EXPECT_EQ(client.bottom, 56);

    // Floated into a frame of its own, and docked back.
    mainFrame()->FloatControlBar(&bar, CPoint(300, 200), CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(SlotOf(kBarA), nullptr);
    CFrameWnd* floating = bar.GetParentFrame();
    ASSERT_NE(floating, mainFrame());
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    CString caption;
    floating->GetWindowText(caption);
    EXPECT_EQ(caption, "Bar A");
    EXPECT_EQ(bar.GetOwner(), mainFrame()) << "the bar still answers to its frame";
    const HWND floatingHandle = floating->m_hWnd;
    mainFrame()->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_FALSE(IsWindow(floatingHandle)) << "the empty floating frame goes";
    EXPECT_EQ(bar.GetParent(), mainFrame());
    ASSERT_NE(SlotOf(kBarA), nullptr);
    EXPECT_EQ(window->toolBarArea(SlotOf(kBarA)), Qt::TopToolBarArea);
}

// Bars docked without a place asked for go one below the other, each on a row of its own,
// so a frame is never held wider than its widest bar.
TEST_F(Bars, BarsDockedWithoutAPlaceTakeRowsOfTheirOwn) {
    QToolBar* first = SlotOf(kBarA);
    QToolBar* second = SlotOf(kBarB);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    testing::pump();
    EXPECT_EQ(first->x(), second->x());
    EXPECT_GE(second->y(), first->y() + first->height());
}

TEST_F(Bars, TheBarStateIsSavedAndRestoredThroughTheProfile) {
    mainFrame()->SaveBarState("General");
    const CString saved = app().GetProfileString("General", "BarState");
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_EQ(saved.SpanIncluding("0123456789ABCDEF"), saved) << "hexadecimal";

    mainFrame()->DockControlBar(&mainFrame()->m_barB, AFX_IDW_DOCKBAR_LEFT);
    mainFrame()->ShowControlBar(&mainFrame()->m_barA, FALSE, FALSE);
    QMainWindow* window = win::FrameMainWindow(mainFrame()->m_hWnd);
    ASSERT_EQ(window->toolBarArea(SlotOf(kBarB)), Qt::LeftToolBarArea);

    // A value that does not read changes nothing.
    app().WriteProfileString("Other", "BarState", "not hexadecimal");
    mainFrame()->LoadBarState("Other");
    mainFrame()->LoadBarState("Missing");
    EXPECT_EQ(window->toolBarArea(SlotOf(kBarB)), Qt::LeftToolBarArea);
    EXPECT_FALSE(mainFrame()->m_barA.IsVisible());

    mainFrame()->LoadBarState("General");
    EXPECT_EQ(window->toolBarArea(SlotOf(kBarB)), Qt::TopToolBarArea);
    EXPECT_EQ(mainFrame()->m_barB.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(mainFrame()->m_barB.GetBarStyle() & CBRS_ALIGN_TOP);
    EXPECT_TRUE(mainFrame()->m_barA.IsVisible());

    // The same through a dock state.
    CDockState state;
    mainFrame()->GetDockState(state);
    EXPECT_FALSE(state.IsEmpty());
    mainFrame()->ShowControlBar(&mainFrame()->m_barB, FALSE, FALSE);
    mainFrame()->SetDockState(state);
    EXPECT_TRUE(mainFrame()->m_barB.IsVisible());
}

TEST_F(Bars, ToolTipsAndFlyByPromptsComeFromTheOwner) {
    CTestBar& bar = mainFrame()->m_barA;
    QWidget* widget = win::WindowWidget(bar.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // The owner answers TTN_NEEDTEXT with the text after "\n".
    TOOLTIPTEXT request;
    request.hdr.hwndFrom = bar.m_hWnd;
    request.hdr.idFrom = kBarButton2;
    request.hdr.code = TTN_NEEDTEXT;
    SendMessage(mainFrame()->m_hWnd, WM_NOTIFY, kBarButton2, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ(request.lpszText, "Second");

    // A tool-tip request over the first button.
    const QPoint local(10, 10);
    QHelpEvent help(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "First");
    QToolTip::hideText();

    // Fly-by: the pointer over the second button, then leaving the bar.
    MSG move{};
    move.hwnd = bar.m_hWnd;
    move.message = WM_MOUSEMOVE;
    POINT over{40, 10};
    ClientToScreen(bar.m_hWnd, &over);
    move.pt = over;
    bar.PreTranslateMessage(&move);
    EXPECT_EQ(StatusText(), "The second button");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
    EXPECT_EQ(StatusText(), "Ready");
}

} // namespace
} // namespace app_test
