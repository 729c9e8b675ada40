// Command states: CCmdUI updates along the route, on menu items and on controls.
#include "platform/classlib/menu.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"

#include "test_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a command's enabled state, check mark and text are worked out by sending an update
// along the command route, and how the result reaches menu items and child controls. The route
// starts at a View window and falls through to the Document it holds, so an id is looked up in the
// view's message map first and in the document's only when the view returns FALSE. The fixture
// creates a new view window for each test, and the run counters in the two classes tell which
// object a command ended in.
constexpr UINT kUpdatedAndHandled = 33001; // update row disables it, command row exists
constexpr UINT kHandledOnly = 33002;       // command row only
constexpr UINT kNothing = 33003;           // neither
constexpr UINT kUpdatedOnly = 33004;       // update row enables it, no command row
constexpr UINT kPassedOn = 33005;          // update row continues the route
constexpr UINT kChecked = 33006;           // update row checks, sets text

class Document : public CCmdTarget {
public:
    int runs = 0;

private:
    void OnPassedOn() { ++runs; }
    // Reached only because the view's update row for the same id calls ContinueRouting. It sets
    // the enabled state and the check but no text, so the text set by the view has to survive. The
    // check value 2 is used by no other handler here, which makes it proof that this one ran.
    void OnUpdatePassedOn(CCmdUI* pCmdUI) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(2);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Document, CCmdTarget)
    ON_COMMAND(kPassedOn, OnPassedOn)
    ON_UPDATE_COMMAND_UI(kPassedOn, OnUpdatePassedOn)
END_MESSAGE_MAP()

class View : public CWnd {
public:
    // Updates and commands both take this path. The view's own message map is tried first; FALSE
    // from it means no row matched or the handler asked to continue, and then the document gets
    // the same id, code and extra data.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return document.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    Document document;
    // Three command ids map to OnRun, so this counts that some view command ran, not which one.
    int runs = 0;

private:
    void OnRun() { ++runs; }
    void OnUpdateDisable(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateEnable(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // The view has no command row for this id, so the command itself also falls through to the
    // document.
    void OnUpdateContinue(CCmdUI* pCmdUI) {
        pCmdUI->SetText("from the view");
        pCmdUI->ContinueRouting();
    }
    // Leaves the enabled state alone. An item with this id is therefore enabled through the
    // ON_COMMAND row, not through this handler. The tab in the text separates a menu label from
    // its shortcut.
    void OnUpdateChecked(CCmdUI* pCmdUI) {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Checked\tCtrl+K");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(View, CWnd)
    ON_COMMAND(kUpdatedAndHandled, OnRun)
    ON_UPDATE_COMMAND_UI(kUpdatedAndHandled, OnUpdateDisable)
    ON_COMMAND(kHandledOnly, OnRun)
    ON_UPDATE_COMMAND_UI(kUpdatedOnly, OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(kPassedOn, OnUpdateContinue)
    ON_COMMAND(kChecked, OnRun)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
END_MESSAGE_MAP()

class CommandStates : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    }
    // The window goes first, while both the view object and the session it was created in still
    // exist.
    void TearDown() override {
        view.DestroyWindow();
        testing::Session::TearDown();
    }
    View view;
};

TEST_F(CommandStates, UpdateRowsWinCommandRowsAloneEnableAndNothingDisables) {
    struct Case {
        UINT id;
        bool enabled;
        bool updateRow;
        bool commandRow;
    };
    // An update row has the last word: kUpdatedAndHandled ends disabled although OnRun could
    // handle it, and kUpdatedOnly ends enabled although nothing can. With no update row the
    // command row decides, so kHandledOnly is enabled and kNothing is not.
    for (const Case& c : {Case{kUpdatedAndHandled, false, true, true}, Case{kHandledOnly, true, false, true},
                          Case{kNothing, false, false, false}, Case{kUpdatedOnly, true, true, false}}) {
        const testing::CommandState state = testing::commandState(&view, c.id);
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
        EXPECT_EQ(state.updateRowFound, c.updateRow) << c.id;
        EXPECT_EQ(state.commandRowFound, c.commandRow) << c.id;
    }
    EXPECT_FALSE(testing::runCommand(&view, kUpdatedAndHandled));
    EXPECT_FALSE(testing::runCommand(&view, kNothing));
    EXPECT_FALSE(testing::runCommand(&view, kUpdatedOnly)) << "enabled, but nothing handles it";
    EXPECT_TRUE(testing::runCommand(&view, kHandledOnly));
    // The four commands ran through the same view, so a count of 1 also shows that the disabled
    // kUpdatedAndHandled never reached OnRun.
    EXPECT_EQ(view.runs, 1);
}

TEST_F(CommandStates, UpdatesFollowTheRouteAndMayPassItOn) {
    // One state collects what both handlers set: the text comes from the view, the check and the
    // enabled state from the document.
    const testing::CommandState passed = testing::commandState(&view, kPassedOn);
    EXPECT_TRUE(passed.enabled);
    EXPECT_EQ(passed.check, 2) << "the document's update ran after the view passed it on";
    EXPECT_EQ(passed.text, "from the view");
    EXPECT_TRUE(testing::runCommand(&view, kPassedOn));
    EXPECT_EQ(view.document.runs, 1) << "the command reached the document through the view";

    // This update ends at the view, since its handler does not ask to continue.
    const testing::CommandState checked = testing::commandState(&view, kChecked);
    EXPECT_EQ(checked.check, 1);
    EXPECT_EQ(checked.text, "Checked\tCtrl+K");
}

TEST_F(CommandStates, WithoutDisablingNoHandlerLeavesTheItemAlone) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING | MF_GRAYED, kHandledOnly, "Handled");
    menu.AppendMenu(MF_STRING, kNothing, "Nothing");
    // The same menu serves both passes, so FALSE has to come first: it expects the items as they
    // were appended, the first grayed and the second not. The TRUE pass then flips both, because
    // kHandledOnly has a command row and kNothing has none.
    for (BOOL disable : {FALSE, TRUE}) {
        for (UINT index : {0u, 1u}) {
            CCmdUI ui;
            ui.m_pMenu = &menu;
            ui.m_nIndex = index;
            ui.m_nIndexMax = 2;
            ui.m_nID = menu.GetMenuItemID(static_cast<int>(index));
            // The result tells whether an update row handled the id, not whether the item changed.
            // Neither id has such a row, so it is FALSE even in the pass that changes both items.
            EXPECT_FALSE(ui.DoUpdate(&view, disable));
        }
        const bool firstGrayed = menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED;
        const bool secondGrayed = menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED;
        EXPECT_EQ(firstGrayed, !disable) << "a handled command is enabled only when asked";
        EXPECT_EQ(secondGrayed, disable == TRUE) << "a command nobody handles is disabled only when asked";
    }
}

TEST_F(CommandStates, MenuItemsChangeByIndexAndKeepWhatTheUpdateDoesNotTouch) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 1, "inner");
    menu.AppendMenu(MF_STRING, kUpdatedAndHandled, "Disabled");
    menu.AppendMenu(MF_STRING | MF_GRAYED, kChecked, "Old text");
    // Detach gives the handle to the parent menu, which destroys its pop-ups together with itself.
    // Without it the destructor of sub would destroy the same menu a second time.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Sub");

    for (UINT index = 0; index < 3; ++index) {
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = index;
        ui.m_nIndexMax = 3;
        ui.m_pSubMenu = menu.GetSubMenu(static_cast<int>(index));
        // A pop-up has no command id of its own, so it is updated under the id of its first item,
        // here 1. The view handles no such command, which would gray an ordinary item.
        ui.m_nID =
            ui.m_pSubMenu ? ui.m_pSubMenu->GetMenuItemID(0) : menu.GetMenuItemID(static_cast<int>(index));
        ui.DoUpdate(&view, TRUE);
    }
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), MF_GRAYED | MF_DISABLED);
    const UINT checked = menu.GetMenuState(1, MF_BYPOSITION);
    // The item was appended grayed and OnUpdateChecked never calls Enable, so it is the command
    // row for kChecked that clears the gray state.
    EXPECT_EQ(checked & (MF_GRAYED | MF_DISABLED), 0u) << "its handler enables it";
    EXPECT_TRUE(checked & MF_CHECKED);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Checked\tCtrl+K");
    EXPECT_EQ(menu.GetMenuItemID(1), kChecked) << "a new text keeps the command";
    EXPECT_EQ(menu.GetMenuState(2, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), 0u)
        << "a pop-up is not disabled through the command it holds";

    // Radio marks by index.
    CCmdUI radio;
    radio.m_pMenu = &menu;
    radio.m_nIndex = 0;
    radio.m_nID = kUpdatedAndHandled;
    // SetRadio is called directly, without DoUpdate, so the menu, index and id must be filled in
    // beforehand. Clearing the mark is judged by MF_CHECKED alone.
    radio.SetRadio(TRUE);
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_CHECKED | MFT_RADIOCHECK),
              MF_CHECKED | MFT_RADIOCHECK);
    radio.SetRadio(FALSE);
    EXPECT_FALSE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(CommandStates, ControlsAreEnabledCheckedAndRenamedThroughTheirWindows) {
    testing::RecordingWnd button(testing::RecordingWnd::Options()
                                     .Style(WS_CHILD | WS_VISIBLE)
                                     .Parent(view.m_hWnd)
                                     .Id(kUpdatedAndHandled));
    testing::RecordingWnd other(
        testing::RecordingWnd::Options().Style(WS_CHILD | WS_VISIBLE).Parent(view.m_hWnd).Id(kChecked));
    testing::RecordingWnd idle(
        testing::RecordingWnd::Options().Style(WS_CHILD | WS_VISIBLE).Parent(view.m_hWnd).Id(kNothing));
    // The child's control id serves as the command id. One call therefore disables button through
    // its update row, enables and changes other, and disables idle because nothing handles it.
    view.UpdateDialogControls(&view, TRUE);
    EXPECT_FALSE(IsWindowEnabled(button.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(other.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(idle.hwnd()));
    // An assertion on the exact count, since the loop below would pass without checking anything
    // if no BM_SETCHECK had been logged.
    ASSERT_EQ(other.count(BM_SETCHECK), 1u);
    for (const testing::LoggedMessage& entry : other.log()) {
        if (entry.message == BM_SETCHECK) {
            EXPECT_EQ(entry.wParam, BST_CHECKED);
        }
    }
    char text[32];
    GetWindowText(other.hwnd(), text, sizeof text);
    EXPECT_STREQ(text, "Checked\tCtrl+K");

    // Without disabling, a control nobody handles keeps its state.
    EnableWindow(idle.hwnd(), TRUE);
    view.UpdateDialogControls(&view, FALSE);
    EXPECT_TRUE(IsWindowEnabled(idle.hwnd()));
}

} // namespace
