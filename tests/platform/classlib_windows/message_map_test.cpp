// Message maps: lookup order, row kinds, cracked parameters, control notifications and
// reflection, routing through OnCmdMsg overrides, commands checked on arrival.
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wm_rows.h"
#include "platform/classlib/wnd.h"

#include "test_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends, posts and simulates input to real windows, then checks which handler ran, what it was
// given and what the sender got back. The window and target classes record their calls in vectors,
// counters or fields, and the tests compare those records afterwards. Two fixtures open their
// window in SetUp and destroy it before the session ends, while the cracked-parameter tests make
// and destroy their own. Two window classes widen command routing with an OnCmdMsg override that
// asks a second target once their own map has declined.
constexpr UINT kShared = WM_USER + 1;
constexpr UINT kBaseOnly = WM_USER + 2;
constexpr UINT kUnmapped = WM_USER + 3;
constexpr UINT kFirstZoom = 32861;
// Both ends belong to the range row, so 32861 to 32865 makes five ids; the test also sends 32866,
// which no row takes.
constexpr UINT kLastZoom = 32865;
constexpr UINT kExCommand = 32870;
constexpr UINT kAppCommand = 32871;
constexpr UINT kDisabledCommand = 32872;
constexpr UINT kUnhandledCommand = 32873;
constexpr UINT kBaseCommand = 32874;

// Zero until its test registers the name. The map row refers to this variable, so the number has
// to be read when a message arrives: a copy taken while the map was built would stay 0.
UINT registeredMessage = 0;

class BaseWnd : public CWnd {
public:
    // Base and derived handlers write to the same list, so it shows the order in which rows of
    // both classes ran.
    std::vector<std::string> calls;

    LRESULT OnShared(WPARAM, LPARAM) {
        calls.push_back("base shared");
        return 1;
    }
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
        calls.push_back("base only");
        return static_cast<LRESULT>(wParam) * 2;
    }
    void OnBaseCommand() { calls.push_back("base command"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_MESSAGE(kShared, OnShared)
    ON_MESSAGE(kBaseOnly, OnBaseOnly)
    ON_COMMAND(kBaseCommand, OnBaseCommand)
END_MESSAGE_MAP()

// A command target that is not a window, as the application is.
class AppTarget : public CCmdTarget {
public:
    std::vector<UINT> commands;

private:
    void OnAppCommand() { commands.push_back(kAppCommand); }
    // The _EX row passes the id in, and TRUE marks the command as handled, which ends the route
    // here.
    BOOL OnExCommand(UINT nID) {
        commands.push_back(nID);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AppTarget, CCmdTarget)
    ON_COMMAND(kAppCommand, OnAppCommand)
    ON_COMMAND_EX(kExCommand, OnExCommand)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    // Routes commands on to another target after its own map, as frames do.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        // The window's own rows and its bases' come first, and only FALSE from them lets the next
        // target see the command. With the two calls swapped, AppTarget's kExCommand row would
        // answer first and OnEx would not run.
        if (BaseWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // A null next ends the route with FALSE, the answer for a command nobody took.
        return next && next->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    CCmdTarget* next = nullptr;
    // What OnEx returns after logging: FALSE passes the command on, TRUE ends the route.
    BOOL exAnswer = FALSE;
    std::vector<UINT> zooms;
    std::vector<UINT> registered;
    int disabledRuns = 0;

private:
    // Private, and hiding the base's handler of the same message.
    LRESULT OnShared(WPARAM, LPARAM) {
        // Returning 2 against the base's 1 lets the sender tell which of the two handlers ran.
        calls.push_back("derived shared");
        return 2;
    }
    void OnZoom(UINT nID) { zooms.push_back(nID); }
    BOOL OnEx(UINT nID) {
        calls.push_back("derived ex " + std::to_string(nID));
        return exAnswer;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) {
        registered.push_back(static_cast<UINT>(wParam));
        return 7;
    }
    void OnDisabled() { ++disabledRuns; }
    // Gives kDisabledCommand a handler that exists and still must not run: the item's state is
    // asked for when the command arrives, and this answer stops it.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

    DECLARE_MESSAGE_MAP()
};

// Naming BaseWnd here chains the lookup: kShared is found in these rows first, while kBaseOnly and
// kBaseCommand are found in the base's map after these rows fail to match.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_MESSAGE(kShared, OnShared)
    ON_COMMAND_RANGE(kFirstZoom, kLastZoom, OnZoom)
    ON_COMMAND_EX(kExCommand, OnEx)
    ON_REGISTERED_MESSAGE(registeredMessage, OnRegistered)
    ON_COMMAND(kDisabledCommand, OnDisabled)
    ON_UPDATE_COMMAND_UI(kDisabledCommand, OnUpdateDisabled)
END_MESSAGE_MAP()

class MessageMaps : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        // A fatal assertion in SetUp makes googletest skip the test body, so no test runs without
        // its window.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "maps", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        wnd.next = &app;
    }
    void TearDown() override {
        // Reverse order of SetUp: the window goes while the session still stands.
        wnd.DestroyWindow();
        testing::Session::TearDown();
    }

    DerivedWnd wnd;
    AppTarget app;
};

TEST_F(MessageMaps, DerivedRowsComeFirstAndBaseRowsStillAnswer) {
    EXPECT_EQ(wnd.SendMessage(kShared), 2);
    EXPECT_EQ(wnd.SendMessage(kBaseOnly, 21), 42);
    EXPECT_EQ(wnd.SendMessage(kUnmapped), 0) << "what no row takes goes to DefWindowProc";
    // Two entries for three sends: the base's OnShared did not run after the derived one, and
    // kUnmapped logged nothing.
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived shared", "base only"}));

    // A base class's command row answers for the derived window too.
    EXPECT_TRUE(testing::runCommand(&wnd, kBaseCommand));
    EXPECT_EQ(wnd.calls.back(), "base command");
}

TEST_F(MessageMaps, RangeRowsGetTheirIdAndExRowsCanPassTheCommandOn) {
    for (UINT id : {kFirstZoom, kFirstZoom + 2, kLastZoom, kLastZoom + 1})
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(wnd.zooms, (std::vector<UINT>{kFirstZoom, kFirstZoom + 2, kLastZoom}));

    // FALSE from an _EX handler lets the route go on to the next target, which handles it.
    wnd.exAnswer = FALSE;
    // High word 0 and a null lParam make this a menu command, so it takes the route through
    // OnCmdMsg.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kExCommand, 0), 0);
    EXPECT_EQ(wnd.calls.back(), "derived ex " + std::to_string(kExCommand));
    EXPECT_EQ(app.commands, (std::vector<UINT>{kExCommand}));
    // TRUE stops it there.
    wnd.exAnswer = TRUE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kExCommand, 0), 0);
    // Still the single entry from the first send, because OnEx ended the route before app was
    // asked.
    EXPECT_EQ(app.commands.size(), 1u);

    // A command only the next target maps reaches it through the override.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kAppCommand, 0), 0);
    EXPECT_EQ(app.commands.back(), kAppCommand);
}

TEST_F(MessageMaps, RegisteredMessageRowsReadTheNumberWhenTheMessageArrives) {
    registeredMessage = RegisterWindowMessage("Corvida.Test.RegisteredRow");
    // Registered messages are numbered from 0xC000 up and a failed registration gives 0, so
    // stopping here keeps the sends below from using a number with another meaning.
    ASSERT_GE(registeredMessage, 0xC000u);
    EXPECT_EQ(wnd.SendMessage(registeredMessage, 5), 7);
    EXPECT_EQ(wnd.registered, std::vector<UINT>{5});
    // A second name gets a number of its own, which shows that the row compares with the variable
    // and does not accept registered messages in general.
    EXPECT_EQ(wnd.SendMessage(RegisterWindowMessage("Corvida.Test.Other")), 0);
    EXPECT_EQ(wnd.registered.size(), 1u);
}

TEST_F(MessageMaps, DisabledCommandsAreDroppedOnArrival) {
    // Posted as a menu does, and sent as an accelerator does (code 1).
    wnd.PostMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, 0), 0);
    // PostMessage only queues, so the queue has to be worked off before the count means anything;
    // SendMessage returns after the handling is done.
    testing::pump();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, 1), 0);
    EXPECT_EQ(wnd.disabledRuns, 0);
    EXPECT_FALSE(testing::runCommand(&wnd, kDisabledCommand));
    // A command nobody handles is disabled too, and runs nothing.
    const testing::CommandState unhandled = testing::commandState(&wnd, kUnhandledCommand);
    EXPECT_FALSE(unhandled.enabled);
    EXPECT_FALSE(unhandled.commandRowFound);
    EXPECT_FALSE(testing::runCommand(&wnd, kUnhandledCommand));
    // A control's notification with the same id is not a command and is not checked.
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 10, 10}, &wnd, kDisabledCommand));
    // BN_CLICKED is 0, so wParam equals that of the menu command posted above, and only the
    // non-null lParam marks a control's notification. An ON_COMMAND row also stands for code 0,
    // which is how the click finds OnDisabled.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, BN_CLICKED),
                    reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(wnd.disabledRuns, 1);
}

// Cracked parameters of the ON_WM_ rows.
class CrackingWnd : public CWnd {
public:
    std::vector<std::string> seen;
    int createAnswer = 0;

    int OnCreate(LPCREATESTRUCT cs) {
        // Runs inside CreateEx. The name must not be null, since a std::string is built from it;
        // the tests pass a title each time.
        seen.push_back("create " + std::string(cs->lpszName) + " " + std::to_string(cs->cx));
        return createAnswer;
    }
    void OnSize(UINT nType, int cx, int cy) {
        seen.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + " " + std::to_string(cy));
    }
    void OnMove(int x, int y) { seen.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
    void OnLButtonDown(UINT nFlags, CPoint point) {
        seen.push_back("ldown " + std::to_string(nFlags) + " " + std::to_string(point.x) + " " +
                       std::to_string(point.y));
    }
    void OnMouseMove(UINT, CPoint point) {
        seen.push_back("move at " + std::to_string(point.x) + " " + std::to_string(point.y));
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        seen.push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                       std::to_string(nFlags));
    }
    void OnTimer(UINT_PTR nIDEvent) { seen.push_back("timer " + std::to_string(nIDEvent)); }
    // Kept out of seen: the test compares the object itself, and an extra entry would break the
    // exact match with the expected list.
    void OnSetFocus(CWnd* pOldWnd) { focusFrom = pOldWnd; }
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
        activateState = nState;
        activateOther = pWndOther;
        activateMinimized = bMinimized;
    }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
        popup = pPopupMenu;
        seen.push_back("popup " + std::to_string(nIndex) + " " + std::to_string(bSysMenu));
    }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
        // The last number is 1 for a null menu handle, which together with flags of 0xFFFF is how
        // a closed menu reports itself.
        seen.push_back("select " + std::to_string(nItemID) + " " + std::to_string(nFlags) + " " +
                       std::to_string(hSysMenu == nullptr));
    }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
        seen.push_back("cursor " + std::to_string(pWnd == this) + " " + std::to_string(nHitTest) + " " +
                       std::to_string(message));
        return TRUE;
    }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { lpMMI->ptMinTrackSize = POINT{150, 120}; }

    CWnd* focusFrom = nullptr;
    // Activation states are 0, 1 and 2, so 99 tells a handler that never ran from one given
    // WA_INACTIVE.
    UINT activateState = 99;
    CWnd* activateOther = nullptr;
    BOOL activateMinimized = FALSE;
    CMenu* popup = nullptr;

    DECLARE_MESSAGE_MAP()
};

// ON_WM_ rows take no arguments: each stands for a fixed method name and signature, so the
// handlers above must keep theirs exactly.
BEGIN_MESSAGE_MAP(CrackingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_SETCURSOR()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class CrackedParameters : public testing::Session {};

TEST_F(CrackedParameters, RowsCrackWordsPointsHandlesAndRecords) {
    CrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "cracked", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_FALSE(wnd.seen.empty());
    // The creation record holds the width asked for, 100, although the window ends up at least 150
    // wide.
    EXPECT_EQ(wnd.seen.front(), "create cracked 100");
    RECT window;
    wnd.GetWindowRect(&window);
    EXPECT_GE(window.right - window.left, 150) << "WM_GETMINMAXINFO's tracking size became the minimum";

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Creation logged entries of its own; clearing them leaves only the messages sent below.
    wnd.seen.clear();

    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200));
    // Packed as words, -20 and -30 are 65516 and 65506. The row has to extend the sign, or OnMove
    // would log those large numbers.
    wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(-20), static_cast<unsigned>(-30)));
    // 65535 - 6 = 65529, the word for -7, since 65529 - 65536 = -7.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<unsigned>(-5), 65535u - 6));
    // The low word, 3, is the repeat count and the high word becomes nFlags: scan code 0x3C stays
    // in the low byte and bit 30, the previous key state, moves down to bit 14. That gives 60 +
    // 16384 = 16444.
    wnd.SendMessage(WM_KEYDOWN, VK_F2, 3 | (0x3Cu << 16) | (1u << 30));
    wnd.SendMessage(WM_TIMER, 17, 0);
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), MAKELPARAM(4, 0));
    wnd.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // The handle is the window's own, so pWnd has to be the attached object and not a temporary
    // one. In the expected entry HTCLIENT is 1 and WM_MOUSEMOVE is 512.
    EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd),
                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    wnd.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(other.m_hWnd), 0);
    // The high word, 1, is the minimized flag, and the other window comes in lParam, unlike
    // WM_SETFOCUS, which has it in wParam.
    wnd.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), reinterpret_cast<LPARAM>(other.m_hWnd));

    const std::vector<std::string> expected{
        "size 2 300 200",
        "move -20 -30",
        "ldown " + std::to_string(MK_LBUTTON | MK_SHIFT) + " -5 -7",
        "key " + std::to_string(VK_F2) + " 3 " + std::to_string(0x3Cu | (1u << 14)),
        "timer 17",
        "popup 4 0",
        "select 0 65535 1",
        "cursor 1 1 512",
    };
    EXPECT_EQ(wnd.seen, expected);
    EXPECT_EQ(wnd.popup, &menu) << "the attached CMenu stands for its menu";
    EXPECT_EQ(wnd.focusFrom, &other);
    EXPECT_EQ(wnd.activateState, WA_CLICKACTIVE);
    EXPECT_EQ(wnd.activateOther, &other);
    EXPECT_TRUE(wnd.activateMinimized);
    other.DestroyWindow();
    wnd.DestroyWindow();
}

TEST_F(CrackedParameters, MouseInputLeftOfAndAboveTheWindowIsNegative) {
    CrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "mouse", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 120, nullptr,
                             nullptr));
    // Without the capture, a press outside the window would go to whatever lies under the pointer.
    // The window stands at 40, 40, so a point 12 left of and 3 above its client area is still on
    // the screen.
    wnd.SetCapture();
    wnd.seen.clear();
    testing::click(wnd.m_hWnd, POINT{-12, -3});
    ReleaseCapture();
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(wnd.seen.front(), "ldown " + std::to_string(MK_LBUTTON) + " -12 -3");
    wnd.DestroyWindow();
}

// Erases the background itself through the drawing context it is given.
class ErasingWnd : public CWnd {
public:
    bool hadDC = false;
    // Starts as TRUE, so the FALSE the test expects has to come from a paint.
    BOOL fErase = TRUE;

private:
    BOOL OnEraseBkgnd(CDC* pDC) {
        hadDC = pDC != nullptr;
        // TRUE claims the background as erased, which leaves fErase FALSE in the paint structure.
        return TRUE;
    }
    void OnPaint() {
        PAINTSTRUCT paint;
        // BeginPaint sends WM_ERASEBKGND when an erase is due, so OnEraseBkgnd runs inside this
        // call, before fErase is read.
        BeginPaint(m_hWnd, &paint);
        fErase = paint.fErase;
        EndPaint(m_hWnd, &paint);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ErasingWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(CrackedParameters, EraseGetsTheDrawingContextOfThePaint) {
    ErasingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "erase", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr));
    testing::pump();
    // The first paint may have set this already; resetting it ties the check to the repaint asked
    // for next.
    wnd.hadDC = false;
    // TRUE marks the background for erasing too, without which BeginPaint would send no erase
    // message. UpdateWindow then paints at once, with no pump needed.
    wnd.Invalidate(TRUE);
    wnd.UpdateWindow();
    EXPECT_TRUE(wnd.hadDC);
    EXPECT_FALSE(wnd.fErase) << "the handler erased the background";
    wnd.DestroyWindow();
}

TEST_F(CrackedParameters, CreateAnsweringMinusOneMakesNoWindow) {
    CrackingWnd wnd;
    wnd.createAnswer = -1;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "refused", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The object was attached while the creation messages ran, so a refused window has to clear
    // the handle again.
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// Control notifications: the control's object first (reflection), then the parent's map.
class ParentWnd : public CWnd {
public:
    std::vector<std::string> calls;
    CCmdTarget* next = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // Asked only for what the window's own map declined. The tests use this second target to
        // tell commands, which are passed on, from notifications, which are not.
        return next && next->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

private:
    void OnEditChange() { calls.push_back("parent change"); }
    void OnClicked() { calls.push_back("parent clicked"); }
    // The answer goes back through pResult: the 33 written here is what the sender of WM_NOTIFY
    // gets.
    void OnNotified(NMHDR* pNMHDR, LRESULT* pResult) {
        calls.push_back("parent notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 33;
    }
    DECLARE_MESSAGE_MAP()
};

constexpr int kEditId = 5;
constexpr int kButtonId = 6;
constexpr int kRoutedId = 7;
// The code field of NMHDR is unsigned, hence the cast: -550 becomes 4294966746 and compares equal
// on both sides.
constexpr UINT kNotifyCode = static_cast<UINT>(-550);

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
    ON_EN_CHANGE(kEditId, OnEditChange)
    ON_BN_CLICKED(kButtonId, OnClicked)
    ON_NOTIFY(kNotifyCode, kButtonId, OnNotified)
END_MESSAGE_MAP()

// A control that takes its own change notifications.
class ReflectingEdit : public CWnd {
public:
    // Points at the parent's list, so one vector holds the order across both objects. It has to be
    // set before the first notification, as the handlers use it unchecked.
    std::vector<std::string>* calls = nullptr;

private:
    void OnReflectedChange() { calls->push_back("edit reflected change"); }
    void OnReflectedNotify(NMHDR*, LRESULT* pResult) {
        calls->push_back("edit reflected notify");
        *pResult = 44;
    }
    DECLARE_MESSAGE_MAP()
};

// Reflection rows name no control id: the notification comes from this very control, so the code
// is enough.
BEGIN_MESSAGE_MAP(ReflectingEdit, CWnd)
    ON_CONTROL_REFLECT(EN_CHANGE, OnReflectedChange)
    ON_NOTIFY_REFLECT(kNotifyCode, OnReflectedNotify)
END_MESSAGE_MAP()

// A control that only watches what it sends.
class WatchingControl : public CWnd {
public:
    std::vector<std::string>* calls = nullptr;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        calls->push_back("control saw " + std::to_string(message));
        // Passing on the base's answer keeps this class an observer. It has no reflection rows, so
        // the parent's map still gets its turn; TRUE here would stop the notification.
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class ButtonCommand : public CCmdTarget {
public:
    int runs = 0;

private:
    void OnButtonCommand() { ++runs; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ButtonCommand, CCmdTarget)
    ON_COMMAND(kRoutedId, OnButtonCommand)
END_MESSAGE_MAP()

class ControlNotifications : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // A bare system control without a CWnd, so a test can attach the class it wants to watch.
        // For a child window the menu argument carries the id.
        edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                              HandleFromNumber<HMENU>(kEditId), nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        parent.DestroyWindow();
        testing::Session::TearDown();
    }

    ParentWnd parent;
    HWND edit = nullptr;
};

TEST_F(ControlNotifications, ReachTheControlFirstThenTheParentsMap) {
    WatchingControl control;
    control.calls = &parent.calls;
    ASSERT_TRUE(control.SubclassDlgItem(kEditId, &parent));
    // A single-line edit sends EN_CHANGE to its parent before this call returns, so no pump is
    // needed.
    SetWindowText(edit, "typed");
    EXPECT_EQ(parent.calls,
              (std::vector<std::string>{"control saw " + std::to_string(WM_COMMAND), "parent change"}));
}

TEST_F(ControlNotifications, ReflectedNotificationsStayWithTheControl) {
    ReflectingEdit control;
    control.calls = &parent.calls;
    ASSERT_TRUE(control.SubclassWindow(edit));
    SetWindowText(edit, "typed");
    // The parent has a row for EN_CHANGE from id 5, and yet only the control's entry is there: the
    // reflected row took the notification.
    EXPECT_EQ(parent.calls, std::vector<std::string>{"edit reflected change"});

    NMHDR header;
    header.hwndFrom = edit;
    header.idFrom = kEditId;
    header.code = kNotifyCode;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kEditId, reinterpret_cast<LPARAM>(&header)), 44);
    EXPECT_EQ(parent.calls.back(), "edit reflected notify");
}

TEST_F(ControlNotifications, NotificationsGoToTheParentsMapOnlyNeverAlongTheRoute) {
    ButtonCommand commands;
    parent.next = &commands;
    CWnd button;
    // A plain CWnd has no reflection rows of its own, so the parent's map decides.
    ASSERT_TRUE(button.Create(nullptr, "", WS_VISIBLE, RECT{0, 30, 40, 50}, &parent, kButtonId));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(parent.calls, std::vector<std::string>{"parent clicked"});

    NMHDR header;
    header.hwndFrom = button.m_hWnd;
    header.idFrom = kButtonId;
    header.code = kNotifyCode;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 33);
    EXPECT_EQ(parent.calls.back(), "parent notify " + std::to_string(kButtonId));

    // A control whose id only a later target of the route maps: its click is not a command.
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "", WS_VISIBLE, RECT{50, 30, 90, 50}, &parent, kRoutedId));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kRoutedId, BN_CLICKED), reinterpret_cast<LPARAM>(other.m_hWnd));
    // As BN_CLICKED is 0, a click that entered the route would look just like command 7 and run
    // OnButtonCommand; a count of 0 shows it stayed out.
    EXPECT_EQ(commands.runs, 0);
    // The same id from a menu is routed there.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kRoutedId, 0), 0);
    EXPECT_EQ(commands.runs, 1);
}

// Owner-draw messages are offered to the control's object before the parent's map.
class OwnerDrawnControl : public CWnd {
public:
    int measured = 0;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message != WM_MEASUREITEM)
            return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        // lParam points at the sender's own structure, so the height written here is how the
        // answer gets back.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 21;
        ++measured;
        *pResult = TRUE;
        // TRUE ends the handling before the parent's map is asked, and *pResult becomes what
        // SendMessage returns.
        return TRUE;
    }
};

TEST_F(ControlNotifications, OwnerDrawMessagesGoToTheControlFirst) {
    OwnerDrawnControl control;
    ASSERT_TRUE(control.SubclassWindow(edit));
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = kEditId;
    EXPECT_EQ(parent.SendMessage(WM_MEASUREITEM, kEditId, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measure.itemHeight, 21u);
    EXPECT_EQ(control.measured, 1);
    // Menus are the parent's own.
    measure.CtlType = ODT_MENU;
    // Clears the 21 left by the first send, so the check below sees only what the menu case
    // writes.
    measure.itemHeight = 0;
    // CtlID still holds 5, the control's id, so only the type ODT_MENU keeps the control from
    // being asked.
    parent.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(control.measured, 1);
    EXPECT_EQ(measure.itemHeight, 0u);
}

} // namespace
