// The program's main frame in the started application: its placement in the profile, the
// status bar and its texts, the page engine's idle timer, the data-density menu item, help,
// and the external message of the sibling statistics program.
#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "engines/densmeter/densmeter_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "frame_scenario.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/win/help.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"
#include "util/process_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the started main frame against a prepared profile and checks window state, saved profile
// text and recorded calls. Profile values that start-up must see are written before Start; the
// saving tests instead close the session and read the text back. A placement is ten
// comma-separated numbers: flags, show command, the minimised and maximised points, then the
// normal rectangle. Engine calls are caught by registering a module that exports a function of the
// test, help calls through the log behind win::HelpRequests, and messages to another window
// through a RecordingWnd.
constexpr const char* kProfile = "CVD32.INI";

class MainFrameScenario : public testing::FrameScenario {
protected:
    // Called by each test itself and not from a SetUp, so that a test can first write the profile
    // values that start-up reads.
    void Start() { StartProgram(); }
};

// --- Placement.

TEST_F(MainFrameScenario, StartUpShowsTheSavedPlacement) {
    // Flags 0, show command 3 (maximised), both points -1,-1, then the rectangle 100,120 to
    // 700,520. The 3 is what makes the frame come up zoomed.
    WritePrivateProfileString("Settings", "WindowPos", "0,3,-1,-1,-1,-1,100,120,700,520", kProfile);
    Start();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());
}

// One number short of ten, the text is rejected as a whole: even the show command 3, which stands
// complete at its front, has no effect, and ReadWindowPlacement reports failure.
TEST_F(MainFrameScenario, StartUpIgnoresAPlacementOfNineNumbers) {
    WritePrivateProfileString("Settings", "WindowPos", "0,3,-1,-1,-1,-1,100,120,700", kProfile);
    Start();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->IsZoomed());
    EXPECT_FALSE(frame->IsIconic());
    WINDOWPLACEMENT placement;
    EXPECT_FALSE(frame->ReadWindowPlacement(&placement));
}

// Each row puts a saved text in the profile and a requested command in m_nCmdShow, then
// RestoreWindowPlacement settles the two and leaves the winner in m_nCmdShow. Normal, restore and
// maximise requests give way to the saved command; minimise and hide requests stand. So saved 3
// with SW_RESTORE ends maximised, while saved 3 with SW_HIDE stays hidden.
TEST_F(MainFrameScenario, TheRequestedShowCommandYieldsToTheSavedOneOnlyWhenItIsAPlainOne) {
    Start();
    enum class State { Normal, Minimised, Maximised, Hidden };
    struct Row {
        const char* saved;
        int requested;
        int effective; // the application's show command afterwards
        State state;
    };
    // The saved rectangles leave room for the tool bars: the frame is never smaller than its
    // bars' rows and columns.
    const Row rows[] = {
        {"0,2,-1,-1,-1,-1,100,120,1500,760", SW_SHOWNORMAL, SW_SHOWMINIMIZED, State::Minimised},
        {"0,3,-1,-1,-1,-1,100,120,1500,760", SW_RESTORE, SW_SHOWMAXIMIZED, State::Maximised},
        {"0,1,-1,-1,-1,-1,100,120,1500,760", SW_SHOWMAXIMIZED, SW_SHOWNORMAL, State::Normal},
        {"0,3,-1,-1,-1,-1,100,120,1500,760", SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, State::Minimised},
        {"0,3,-1,-1,-1,-1,100,120,1500,760", SW_HIDE, SW_HIDE, State::Hidden},
        {"0,2,-1,-1,-1,-1,100,120,1500,760", SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE, State::Minimised},
        // No usable placement: the requested show command as it is.
        {"0,3,-1,-1,-1,-1,100,120,1500", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, State::Maximised},
        {"", SW_SHOWNORMAL, SW_SHOWNORMAL, State::Normal},
    };
    CWinApp* app = session->app();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.saved) + " requested " + std::to_string(row.requested));
        // The row before may have left the frame minimised, maximised or hidden; every row has to
        // start from a visible, restored window or its result would depend on the order of the
        // table.
        frame->ShowWindow(SW_SHOWNORMAL);
        app->WriteProfileString("Settings", "WindowPos", row.saved);
        app->m_nCmdShow = row.requested;
        frame->RestoreWindowPlacement();
        testing::pump();
        EXPECT_EQ(app->m_nCmdShow, row.effective);
        EXPECT_EQ(frame->IsWindowVisible() != FALSE, row.state != State::Hidden);
        EXPECT_EQ(frame->IsIconic() != FALSE, row.state == State::Minimised);
        EXPECT_EQ(frame->IsZoomed() != FALSE, row.state == State::Maximised);
        // A window shown restored takes the saved rectangle.
        WINDOWPLACEMENT placement;
        ASSERT_TRUE(GetWindowPlacement(frame->m_hWnd, &placement));
        const std::optional<WINDOWPLACEMENT> saved = ParseWindowPlacement(row.saved);
        // Two rows end in the normal state, but the last of them has an empty saved text and so no
        // rectangle to compare. Only the row with saved command 1 gets here: its 100,120,1500,760
        // must be the frame's normal rectangle.
        if (saved && row.state == State::Normal) {
            EXPECT_EQ(placement.rcNormalPosition.left, saved->rcNormalPosition.left);
            EXPECT_EQ(placement.rcNormalPosition.top, saved->rcNormalPosition.top);
            EXPECT_EQ(placement.rcNormalPosition.right, saved->rcNormalPosition.right);
            EXPECT_EQ(placement.rcNormalPosition.bottom, saved->rcNormalPosition.bottom);
        }
    }
    app->m_nCmdShow = SW_SHOWNORMAL;
    frame->ShowWindow(SW_SHOWNORMAL);
}

TEST_F(MainFrameScenario, ClosingWhileMinimisedSavesShowCommandTwoAndNoFlags) {
    Start();
    // Minimised from maximised: the frame is not maximised at this moment.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->ShowWindow(SW_SHOWMINIMIZED);
    testing::pump();
    ASSERT_TRUE(frame->IsIconic());
    // Closing is what writes WindowPos, so the profile is read only after this call.
    session->close();
    const std::string saved = ProfileText("Settings", "WindowPos");
    // The first four characters hold the flags and the show command. Win32 marks a window
    // minimised from maximised with the flag WPF_RESTORETOMAXIMIZED, which is 2, so a plain copy
    // of the system's placement would begin "2,2,"; the frame writes 0 because it is not maximised
    // when it closes.
    EXPECT_EQ(saved.substr(0, 4), "0,2,") << saved;
    EXPECT_TRUE(ParseWindowPlacement(saved.c_str()).has_value()) << saved;
}

TEST_F(MainFrameScenario, ClosingWhileMaximisedSavesTheRestoreToMaximisedFlag) {
    Start();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetWindowPos(nullptr, 40, 50, 640, 480, SWP_NOZORDER);
    testing::pump();
    WINDOWPLACEMENT normal;
    // Taken before maximising, as the reference for the saved rectangle. The frame may not accept
    // 640 by 480, since its tool bars set a least size, so the test compares with what the window
    // really took and not with the numbers passed in.
    ASSERT_TRUE(GetWindowPlacement(frame->m_hWnd, &normal));
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    testing::pump();
    session->close();
    const std::optional<WINDOWPLACEMENT> saved =
        ParseWindowPlacement(ProfileText("Settings", "WindowPos").c_str());
    ASSERT_TRUE(saved.has_value());
    // 2 is WPF_RESTORETOMAXIMIZED. The rectangle checked below must still be the restored one, not
    // the maximised extent, or the next restore would have no smaller size to go back to.
    EXPECT_EQ(saved->flags, 2u);
    EXPECT_EQ(saved->showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(saved->rcNormalPosition.left, normal.rcNormalPosition.left);
    EXPECT_EQ(saved->rcNormalPosition.top, normal.rcNormalPosition.top);
    EXPECT_EQ(saved->rcNormalPosition.right, normal.rcNormalPosition.right);
    EXPECT_EQ(saved->rcNormalPosition.bottom, normal.rcNormalPosition.bottom);
}

// --- Bars and status texts.

TEST_F(MainFrameScenario, TheStatusBarIsMadeOnceWithItsFourPanes) {
    WritePrivateProfileString("General", "Color", "0", kProfile);
    // A value other than 0 or 1, to show that the setting is normalised: m_bBigButtons is compared
    // with TRUE, so a stored 7 would fail.
    WritePrivateProfileString("General", "BigButtons", "7", kProfile);
    Start();
    // "ToolTips" is absent: its default is on.
    EXPECT_EQ(frame->m_bColorButtons, FALSE);
    EXPECT_EQ(frame->m_bToolTips, TRUE);
    EXPECT_EQ(frame->m_bBigButtons, TRUE);

    CStatusBar& bar = frame->m_wndStatusBar;
    ASSERT_TRUE(IsWindow(bar.m_hWnd));
    EXPECT_EQ(bar.GetDlgCtrlID(), 59393);
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), 0u);
    EXPECT_EQ(bar.GetItemID(1), 59137u);
    EXPECT_EQ(bar.GetItemID(2), 59138u);
    EXPECT_EQ(bar.GetItemID(3), 59139u);

    // Remembered to prove that the second CreateControlBars call succeeds, returning 0, without
    // building another bar: the window handle has to stay the same.
    const HWND made = bar.m_hWnd;
    EXPECT_EQ(frame->CreateControlBars(), 0);
    EXPECT_EQ(bar.m_hWnd, made);
    EXPECT_TRUE(IsWindow(made));
    EXPECT_TRUE(frame->HasControlBars());
}

TEST_F(MainFrameScenario, StatusTextsByIdAndByText) {
    Start();
    CWnd& bar = frame->m_wndStatusBar;
    // SetStatusText takes either text or a string id packed by MAKEINTRESOURCE in the same
    // parameter, and both kinds are tried here.
    frame->SetStatusText(MAKEINTRESOURCE(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(TextOf(&bar), "Ready");
    frame->SetStatusText(MAKEINTRESOURCE(1234));
    EXPECT_EQ(TextOf(&bar), "I 1234");
    frame->SetStatusText("Reading a.onb");
    EXPECT_EQ(TextOf(&bar), "Reading a.onb");
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "Reading a.onb");

    // From a window inside the frame.
    SetFrameStatusText(CWnd::FromHandle(frame->m_hWndMDIClient), "From inside");
    EXPECT_EQ(TextOf(&bar), "From inside");
    // A window outside it has no main frame: nothing changes.
    testing::RecordingWnd outside;
    SetFrameStatusText(CWnd::FromHandle(outside.hwnd()), "From outside");
    // The text of the call before is still there, which shows that the outside window's request
    // was dropped and did not clear the bar.
    EXPECT_EQ(TextOf(&bar), "From inside");
}

// --- The page engine's idle time.

int idleCalls = 0;

// Takes the place of the page engine's Idle export. An export is a plain function pointer and
// cannot capture anything, so the count lives in the namespace variable idleCalls.
BOOL RecordIdle() {
    ++idleCalls;
    return FALSE;
}

TEST_F(MainFrameScenario, ThePageEngineIdlesOnceASecondAfterTheLastDialogIdleReport) {
    Start();
    // The counter outlives the test, so it is set back here in case the test runs more than once
    // in the process.
    idleCalls = 0;
    const win::ModuleRegistration recorder(
        {pagewin::kModuleName, "", {engines::Export<pagewin::Ordinal::Idle>(&RecordIdle)}});

    SendMessage(frame->m_hWnd, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
    testing::advance(600);
    SendMessage(frame->m_hWnd, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
    // Now 1599 ms have passed since the first report but only 999 since the second. A timer still
    // running from the first would have fired at 1000; the next single millisecond completes the
    // second's own 1000.
    testing::advance(999);
    EXPECT_EQ(idleCalls, 0) << "the second report restarted the second";
    testing::advance(1);
    EXPECT_EQ(idleCalls, 1);
    testing::advance(5000);
    EXPECT_EQ(idleCalls, 1) << "the timer fires once";

    // A menu's idle report does not start it.
    SendMessage(frame->m_hWnd, WM_ENTERIDLE, MSGF_MENU, 0);
    // Twice the delay, so a timer wrongly started by the menu report would have fired by now.
    testing::advance(2000);
    EXPECT_EQ(idleCalls, 1);
}

// --- Menus.

BOOL MeterAvailable() {
    return TRUE;
}

TEST_F(MainFrameScenario, TheDataDensityItemGoesWhenNoMeterIsAvailable) {
    Start();
    // Builds a fresh popup for each call, because the frame removes the item from the menu it is
    // handed and a reused menu could not show it again. The ids left after WM_INITMENUPOPUP are
    // the result.
    const auto openPopup = [&] {
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, kDataDensityCommand, "Start/Stop &Data Density Meter");
        AppendMenu(popup, MF_STRING, ID_FILE_NEW, "&New");
        SendMessage(frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(2, 0));
        std::vector<UINT> ids;
        for (const testing::MenuItemState& item : testing::menuItems(popup))
            ids.push_back(item.id);
        // The popup belongs to no window or menu bar, so nothing else would free it.
        DestroyMenu(popup);
        return ids;
    };
    EXPECT_EQ(openPopup(), (std::vector<UINT>{ID_FILE_NEW}));
    {
        const win::ModuleRegistration meter(
            {densmeter::kModuleName,
             "",
             {engines::Export<densmeter::Ordinal::IsAvailable>(&MeterAvailable)}});
        EXPECT_EQ(openPopup(), (std::vector<UINT>{kDataDensityCommand, ID_FILE_NEW}));
    }
}

// --- Help.

TEST_F(MainFrameScenario, HelpRequestsOfTheMainFrame) {
    Start();
    // With an empty log this gives a blank request, so a missing help call shows up as a failed
    // comparison and not as a read from an empty vector.
    const auto lastRequest = [] {
        const std::vector<win::HelpRequest> requests = win::HelpRequests();
        return requests.empty() ? win::HelpRequest{} : requests.back();
    };
    win::ClearHelpRequests();

    // F1 with nothing tracked: the general context.
    EXPECT_EQ(SendMessage(frame->m_hWnd, WM_COMMANDHELP, 0, 0), 1);
    EXPECT_EQ(lastRequest().command, HELP_CONTEXT);
    EXPECT_EQ(lastRequest().data, 1000u);

    // F1 on a menu item: that command's help.
    SendMessage(frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(ID_FILE_OPEN, MF_HILITE), 0);
    EXPECT_EQ(SendMessage(frame->m_hWnd, WM_COMMANDHELP, 0, 0), 1);
    EXPECT_EQ(lastRequest().data, ID_FILE_OPEN);
    // High word 0xFFFF with a null menu is how Win32 reports that the menu has closed. It ends the
    // tracking of ID_FILE_OPEN before the next help request.
    SendMessage(frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    testing::pump();

    // With a message box's help context pending the class library answers, with the frame's
    // own help.
    SetHelpContextProperty(4321);
    EXPECT_EQ(SendMessage(frame->m_hWnd, WM_COMMANDHELP, 0, 0), 1);
    SetHelpContextProperty(0);
    // The pending 4321 is not used as the context here, unlike in the child frames, where the same
    // property supplies the help context itself.
    EXPECT_EQ(lastRequest().data, HID_BASE_RESOURCE + 128);

    // Help at a context asked for by message.
    EXPECT_EQ(SendMessage(frame->m_hWnd, kHelpContextMessage, 0, 777), 1);
    EXPECT_EQ(lastRequest().command, HELP_CONTEXT);
    EXPECT_EQ(lastRequest().data, 777u);

    struct Row {
        UINT command;
        UINT help;
    };
    for (const Row row : {Row{ID_HELP_INDEX, HELP_INDEX}, Row{ID_DEFAULT_HELP, HELP_INDEX},
                          Row{ID_HELP_USING, HELP_HELPONHELP}}) {
        // Two rows in a row expect HELP_INDEX. Without clearing, the first one's request would let
        // the second pass even if its command asked for nothing.
        win::ClearHelpRequests();
        EXPECT_TRUE(testing::runCommand(frame, row.command)) << row.command;
        EXPECT_EQ(lastRequest().command, row.help) << row.command;
    }
}

// --- The sibling program's requests.

TEST_F(MainFrameScenario, TheExternalMessageAnswersAWindowRequestWithTheFrame) {
    Start();
    // RegisterWindowMessage gives every program that registers the same name the same id, which is
    // how two separate programs can agree on this message.
    const UINT external = RegisterWindowMessage("OV_CORVIDA_EXTERNAL_MESSAGE");
    ASSERT_NE(external, 0u);
    ASSERT_EQ(GetNotebookApp()->GetExternalMessageId(), external);
    testing::RecordingWnd sender;

    // wParam carries the request code and lParam the window to answer. No messages are pumped
    // before the check, so the answer must be sent back before this call returns.
    SendMessage(frame->m_hWnd, external, kExternalWindowRequest, reinterpret_cast<LPARAM>(sender.hwnd()));
    ASSERT_EQ(sender.count(external), 1u);
    const testing::LoggedMessage& answer = sender.log().back();
    EXPECT_EQ(answer.wParam, kExternalWindowAnswer);
    EXPECT_EQ(answer.lParam, reinterpret_cast<LPARAM>(frame->m_hWnd));
    EXPECT_FALSE(answer.posted);

    // Other requests are not answered.
    sender.clear();
    SendMessage(frame->m_hWnd, external, 7, reinterpret_cast<LPARAM>(sender.hwnd()));
    // The log was cleared after the first answer, so a count of 0 speaks for request 7 alone.
    EXPECT_EQ(sender.count(external), 0u);
}

} // namespace
