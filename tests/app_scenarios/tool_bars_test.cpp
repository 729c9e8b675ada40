// The main frame's tool bars in the started application: the six bars and their places, the
// settings in "General", View/Toolbars, the bars following the commands, and the graph bars
// floated while an Excel worksheet is active in place.
#include "app/bar_ids.h"
#include "app/main_frame.h"
#include "app/toolbars_dlg.h"
#include "frame_scenario.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/scripted_ui.h"
#include "platform/win/controls/messages.h"
#include "platform/win/help.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the frame's tool bars from start-up to closing. Settings come from the profile when the
// program starts, live in the frame's flags while it runs, can be changed through the Toolbars
// dialog, and are written back when the frame closes. The flags decide each bar's image strip,
// button size and tool tip styles. FloatToolBars() and RedockToolBars() form a pair: the first
// remembers where the graph bars were docked, the second puts them back there.
constexpr const char* kProfile = "CVD32.INI";

class ToolBarScenario : public testing::FrameScenario {
protected:
    // Called by each test and not from SetUp(), so that a test can write profile settings before
    // the program reads them.
    void Start() { StartProgram(); }
    // The bars are members of the frame, so call this after Start() and do not keep the pointers
    // beyond the frame's life.
    std::vector<COldToolBar*> Bars() const {
        return {&frame->m_wndToolBar,    &frame->m_wnd2DGraphBar,    &frame->m_wnd3DGraphBar,
                &frame->m_wndDrawingBar, &frame->m_wndPropertiesBar, &frame->m_wndArrangingBar};
    }
};

TEST_F(ToolBarScenario, StartUpMakesTheSixBarsInTheirPlaces) {
    Start();
    ASSERT_TRUE(frame->HasControlBars());
    // The bars exist already at this point. The checks below also show that this repeated call
    // leaves them in place.
    EXPECT_EQ(frame->CreateControlBars(), 0);
    EXPECT_EQ(frame->GetMainToolBar(), &frame->m_wndToolBar);
    // The side is the id of the dock bar that holds the bar, and the strip is the image resource's
    // number as text. The graph bars have 38 by 37 buttons, the other four 24 by 22.
    struct Expected {
        COldToolBar* bar;
        UINT id;
        const char* text;
        UINT side;
        const char* strip;
        CSize button;
    } const expected[] = {
        {&frame->m_wndToolBar, AFX_IDW_TOOLBAR, "Standard", AFX_IDW_DOCKBAR_TOP, "128", CSize(24, 22)},
        {&frame->m_wndDrawingBar, ID_DRAWING_BAR, "Drawing", AFX_IDW_DOCKBAR_LEFT, "239", CSize(24, 22)},
        {&frame->m_wndPropertiesBar, ID_PROPERTIES_BAR, "Properties", AFX_IDW_DOCKBAR_LEFT, "256",
         CSize(24, 22)},
        {&frame->m_wndArrangingBar, ID_ARRANGING_BAR, "Arranging", AFX_IDW_DOCKBAR_LEFT, "236",
         CSize(24, 22)},
        {&frame->m_wnd2DGraphBar, ID_2DGRAPH_BAR, "2D Graph", AFX_IDW_DOCKBAR_TOP, "259", CSize(38, 37)},
        {&frame->m_wnd3DGraphBar, ID_3DGRAPH_BAR, "3D Graph", AFX_IDW_DOCKBAR_TOP, "260", CSize(38, 37)},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(frame->GetControlBar(e.id), e.bar);
        EXPECT_EQ(TextOf(e.bar), e.text);
        // Stops the test here if the bar is not docked, since the next line goes through the
        // pointer.
        ASSERT_NE(e.bar->m_pDockBar, nullptr);
        EXPECT_EQ(e.bar->m_pDockBar->GetDlgCtrlID(), e.side);
        EXPECT_EQ(e.bar->m_strRsrcImageWell, e.strip);
        EXPECT_EQ(e.bar->m_sizeButton, e.button);
        EXPECT_TRUE(e.bar->IsVisible());
        // The mask leaves out the other style bits; the comparison then needs both flags to be
        // set, not just one.
        EXPECT_EQ(e.bar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), CBRS_TOOLTIPS | CBRS_FLYBY);
    }
    // Only the graph bars stay while a server is active in place.
    EXPECT_TRUE(frame->m_wndDrawingBar.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_FALSE(frame->m_wnd2DGraphBar.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_FALSE(frame->m_wnd3DGraphBar.GetBarStyle() & CBRS_HIDE_INPLACE);
    // Asks for the unstretched, horizontal layout, so cy is the height of the bar as a single row.
    EXPECT_EQ(frame->m_wnd2DGraphBar.CalcFixedLayout(FALSE, TRUE).cy, kGraphBarHeight);
    // The main tool bar lies in a row, with the zoom box.
    EXPECT_TRUE(frame->m_wndToolBar.IsRowList());
    EXPECT_TRUE(frame->m_wndToolBar.m_wndZoom.IsWindowVisible());
}

TEST_F(ToolBarScenario, TheSettingsChooseTheStripsAndTheGraphBarsIgnoreLargeButtons) {
    // These must be written before Start(). All three are the opposite of what the Toolbars dialog
    // shows for a start without them: colour on, large buttons off, tool tips on.
    WritePrivateProfileString("General", "Color", "0", kProfile);
    WritePrivateProfileString("General", "BigButtons", "1", kProfile);
    WritePrivateProfileString("General", "ToolTips", "0", kProfile);
    Start();
    // Without these settings the Drawing bar has strip "239" and 24 by 22 buttons.
    EXPECT_EQ(frame->m_wndDrawingBar.m_strRsrcImageWell, "276");
    EXPECT_EQ(frame->m_wndDrawingBar.m_sizeButton, CSize(32, 31));
    EXPECT_EQ(frame->m_wndToolBar.m_strRsrcImageWell, "274");
    // The graph bars do follow the colour setting, from "259" to "293" and from "260" to "294",
    // while their button size stays 38 by 37.
    EXPECT_EQ(frame->m_wnd2DGraphBar.m_strRsrcImageWell, "293");
    EXPECT_EQ(frame->m_wnd3DGraphBar.m_strRsrcImageWell, "294");
    EXPECT_EQ(frame->m_wnd2DGraphBar.m_sizeButton, CSize(38, 37));
    for (COldToolBar* bar : Bars())
        EXPECT_EQ(bar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), 0u) << TextOf(bar);
}

TEST_F(ToolBarScenario, TheBarsFollowTheCommandStatesAtIdleTime) {
    Start();
    // The buttons take over the command states only at idle time, so comparing before this could
    // find old states.
    testing::idle();
    int enabled = 0;
    for (COldToolBar* bar : Bars()) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            // A separator has no command whose state could be compared.
            if (bar->GetButtonStyle(i) & TBBS_SEPARATOR)
                continue;
            const UINT id = bar->GetItemID(i);
            const testing::CommandState state = testing::commandState(frame, id);
            // The button must agree with the command in both directions: enabled when it is
            // enabled, disabled when it is not.
            EXPECT_EQ((bar->GetButtonStyle(i) & TBBS_DISABLED) == 0, state.enabled) << id;
            // Counted so that the test cannot pass with every command disabled, where all the
            // comparisons would agree.
            enabled += state.enabled ? 1 : 0;
        }
    }
    // File Open is the application's from the start.
    EXPECT_GT(enabled, 0);
    const int open = frame->m_wndToolBar.CommandToIndex(57601);
    EXPECT_FALSE(frame->m_wndToolBar.GetButtonStyle(open) & TBBS_DISABLED);
}

TEST_F(ToolBarScenario, ViewToolbarsIsNeverChecked) {
    Start();
    const testing::CommandState state = testing::commandState(frame, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(state.enabled);
    // The command opens a dialog for all the bars and is no switch for one, so it has no check
    // mark even with the bars visible.
    EXPECT_EQ(state.check, 0);
    EXPECT_TRUE(state.updateRowFound);
}

TEST_F(ToolBarScenario, TheToolbarsDialogShowsTheSettingsAndAppliesThem) {
    Start();
    // Hides one bar first, so that its unchecked box proves the dialog reads the bars' present
    // state and not a fixed default.
    frame->ShowBar(FALSE, ID_ARRANGING_BAR);
    ui.expectDialog(IDD_TOOLBARS, [](HWND dialog) {
        // Filled from the frame.
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TOOLBARS_STANDARD), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TOOLBARS_ARRANGING), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TOOLBARS_COLOR), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TOOLBARS_LARGE), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TOOLBARS_TOOLTIPS), BST_CHECKED);
        // The Drawing, Properties and 2D Graph boxes are not touched, so those bars should stay as
        // they are when OK is applied.
        CheckDlgButton(dialog, IDC_TOOLBARS_STANDARD, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_ARRANGING, BST_CHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_3DGRAPH, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_COLOR, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_LARGE, BST_CHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_TOOLTIPS, BST_UNCHECKED);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
    // Lets waiting messages be handled before the bars are looked at.
    testing::pump();
    EXPECT_FALSE(frame->m_bColorButtons);
    EXPECT_TRUE(frame->m_bBigButtons);
    EXPECT_FALSE(frame->m_bToolTips);
    EXPECT_FALSE(frame->m_wndToolBar.IsVisible());
    EXPECT_FALSE(frame->m_wnd3DGraphBar.IsVisible());
    EXPECT_TRUE(frame->m_wndArrangingBar.IsVisible());
    EXPECT_TRUE(frame->m_wnd2DGraphBar.IsVisible());
    // The bars change while the program runs: the main bar goes from strip "128" to "274" and its
    // buttons from 24 by 22 to 32 by 31.
    EXPECT_EQ(frame->m_wndToolBar.m_strRsrcImageWell, "274");
    EXPECT_EQ(frame->m_wndToolBar.m_sizeButton, CSize(32, 31));
    EXPECT_EQ(frame->m_wndPropertiesBar.m_strRsrcImageWell, "279");
    EXPECT_EQ(frame->m_wnd2DGraphBar.m_strRsrcImageWell, "293");
    EXPECT_EQ(frame->m_wnd2DGraphBar.m_sizeButton, CSize(38, 37));
    for (COldToolBar* bar : Bars())
        EXPECT_EQ(bar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), 0u) << TextOf(bar);
    // The profile learns of it when the frame closes.
    EXPECT_EQ(ProfileText("General", "Color"), "");

    // Cancel changes nothing.
    ui.expectDialog(IDD_TOOLBARS, [](HWND dialog) {
        // Both boxes are set against the present state, Standard hidden and large buttons on, so
        // applying them by mistake would show below.
        CheckDlgButton(dialog, IDC_TOOLBARS_STANDARD, BST_CHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_LARGE, BST_UNCHECKED);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
    EXPECT_TRUE(frame->m_bBigButtons);
    EXPECT_FALSE(frame->m_wndToolBar.IsVisible());
}

TEST_F(ToolBarScenario, TheToolbarsDialogsHelpButtonOpensItsTopic) {
    Start();
    // Requests are kept in a list, so earlier ones must go before the check for exactly one.
    win::ClearHelpRequests();
    ui.expectDialog(IDD_TOOLBARS, [](HWND dialog) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOOLBARS_HELP, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TOOLBARS_HELP)));
        // Help leaves the dialog open, so it has to be closed separately or the command would not
        // return.
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
    const std::vector<win::HelpRequest> requests = win::HelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(requests[0].data, kToolbarsHelpContext);
}

TEST_F(ToolBarScenario, ClosingKeepsTheSettingsAndTheBarStateInGeneral) {
    Start();
    ui.expectDialog(IDD_TOOLBARS, [](HWND dialog) {
        // The tool tips box is left alone, which is why "ToolTips" is expected as "1" below, while
        // the colour and size settings change.
        CheckDlgButton(dialog, IDC_TOOLBARS_DRAWING, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_COLOR, BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_TOOLBARS_LARGE, BST_CHECKED);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
    // The frame is closed with the graph bars still floating, so the bar state is saved from that
    // situation.
    frame->FloatToolBars();
    session->close();
    EXPECT_EQ(ProfileText("General", "Color"), "0");
    EXPECT_EQ(ProfileText("General", "BigButtons"), "1");
    EXPECT_EQ(ProfileText("General", "ToolTips"), "1");
    // The state the next start loads: the Drawing bar hidden, the graph bars docked again.
    const std::string state = ProfileText("General", "BarState");
    EXPECT_FALSE(state.empty());
}

TEST_F(ToolBarScenario, TheGraphBarsFloatOnceAndComeBackWhereTheyWere) {
    Start();
    // Measured before floating, because this docked place is what the frame has to remember.
    CRect before2D;
    frame->m_wnd2DGraphBar.GetWindowRect(&before2D);
    frame->FloatToolBars();
    // One bit for each bar that was really floated; RedockToolBars() clears them again.
    EXPECT_EQ(frame->m_nFloatedBars, kFloated2DGraphBar | kFloated3DGraphBar);
    for (COldToolBar* bar : {&frame->m_wnd2DGraphBar, &frame->m_wnd3DGraphBar}) {
        EXPECT_TRUE(bar->IsFloating());
        // Floated as a column, and kept from docking at the top meanwhile.
        EXPECT_TRUE(bar->GetBarStyle() & CBRS_ALIGN_RIGHT);
        EXPECT_FALSE(bar->m_dwDockStyle & CBRS_ALIGN_TOP);
    }
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // The remembered place is relative to the frame's top left corner. With the frame at (100,
    // 50), a bar at (104, 120) on the screen is stored at (4, 70), which stays right if the frame
    // moves.
    CRect stored = before2D;
    stored.OffsetRect(-frameRect.left, -frameRect.top);
    EXPECT_EQ(frame->m_rect2DGraphBar, stored);

    // A second call changes nothing.
    const CRect kept = frame->m_rect2DGraphBar;
    frame->FloatToolBars();
    EXPECT_EQ(frame->m_rect2DGraphBar, kept);

    frame->RedockToolBars();
    testing::pump();
    EXPECT_EQ(frame->m_nFloatedBars, 0u);
    for (COldToolBar* bar : {&frame->m_wnd2DGraphBar, &frame->m_wnd3DGraphBar}) {
        EXPECT_FALSE(bar->IsFloating());
        ASSERT_NE(bar->m_pDockBar, nullptr);
        EXPECT_EQ(bar->m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
        // All four sides are allowed again, including the top that was taken away while the bars
        // floated.
        EXPECT_EQ(bar->m_dwDockStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_ANY);
    }
}

TEST_F(ToolBarScenario, AGraphBarDockedLowOrHiddenStays) {
    Start();
    // Two cases at once: a bar docked at the bottom and a bar that is hidden. Neither is floated,
    // so no bit is set in m_nFloatedBars.
    frame->DockControlBar(&frame->m_wnd2DGraphBar, AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowBar(FALSE, ID_3DGRAPH_BAR);
    testing::pump();
    frame->FloatToolBars();
    EXPECT_EQ(frame->m_nFloatedBars, 0u);
    EXPECT_FALSE(frame->m_wnd2DGraphBar.IsFloating());
    EXPECT_FALSE(frame->m_wnd3DGraphBar.IsFloating());
    // Still kept from the top while the worksheet is active.
    EXPECT_FALSE(frame->m_wnd2DGraphBar.m_dwDockStyle & CBRS_ALIGN_TOP);
    frame->RedockToolBars();
    // The top is given back to a bar that was never floated, so restoring the dock style must not
    // depend on m_nFloatedBars.
    EXPECT_TRUE(frame->m_wnd2DGraphBar.m_dwDockStyle & CBRS_ALIGN_TOP);
}

} // namespace
