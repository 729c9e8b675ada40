// The wait popup of long operations in the running program's main frame: in the status bar
// beside its message, or centred over the frame when the status bar is hidden.
#include "frame_scenario.h"
#include "recording_engines.h"

#include "app/main_frame.h"
#include "app/ui_metrics.h"
#include "app/wait_popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Checks the two shapes a WaitPopup takes, chosen by whether the frame's status bar is visible
// when Create() is called. With the status bar, the message goes into its first pane and the popup
// is a progress bar, a child window placed after the text. Without it, the popup is a captioned
// window owned by the frame. In both cases the window lives as long as the WaitPopup object, so
// the tests use inner blocks to look at what is left afterwards.
class WaitPopupTest : public testing::FrameScenario {
protected:
    void SetUp() override {
        testing::FrameScenario::SetUp();
        StartProgram();
    }

    // The message's width in the status bar's font.
    int MessageWidth(const char* message) {
        // A new device context measures with its own default font, so the status bar's font is
        // selected for the measuring and the former one put back before the context goes.
        CClientDC dc(&frame->m_wndStatusBar);
        CFont* previous = dc.SelectObject(frame->m_wndStatusBar.GetFont());
        const int width = dc.GetTextExtent(message, static_cast<int>(std::strlen(message))).cx;
        dc.SelectObject(previous);
        return width;
    }

    // A member, so it exists before SetUp() starts the program.
    app_test::RecordingEngines engines_;
};

TEST_F(WaitPopupTest, ShowsItsMessageAndABarBesideItInTheStatusBar) {
    const char* message = "Reading worksheet data...";
    const int perInch = GetUIMetrics()->m_nLogPixelsX;
    CRect pane;
    frame->m_wndStatusBar.GetItemRect(0, &pane);
    // Kept outside the block, so the window can be looked for after the popup is destroyed.
    HWND hBar = nullptr;
    {
        WaitPopup popup;
        ASSERT_TRUE(popup.Create(message));
        hBar = popup.GetSafeHwnd();
        EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), message);
        EXPECT_EQ(::GetParent(hBar), frame->m_wndStatusBar.GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(hBar));
        CRect bar;
        popup.GetWindowRect(&bar);
        frame->m_wndStatusBar.ScreenToClient(&bar);
        // The bar starts a tenth of an inch after the text. At 96 pixels per inch that is 9
        // pixels, and the width of one and a half inches is 144.
        EXPECT_EQ(bar.left, pane.left + MessageWidth(message) + perInch / 10);
        EXPECT_EQ(bar.top, pane.top + 1);
        EXPECT_EQ(bar.bottom, pane.bottom);
        EXPECT_EQ(bar.Width(), perInch * 3 / 2);

        // The operation drives the bar.
        popup.SetRange(0, 40);
        popup.SetPos(10);
        // StepIt() returns the position before the step: 10 here, with the default step of 10
        // leading to 20.
        EXPECT_EQ(popup.StepIt(), 10);
        EXPECT_EQ(popup.GetPos(), 20);
    }
    EXPECT_FALSE(::IsWindow(hBar));
    // Destroying the popup also takes its message out of the pane.
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "");
}

TEST_F(WaitPopupTest, AVeryLongMessageKeepsTheBarInsideThePane) {
    const std::string message(400, 'W');
    CRect pane;
    frame->m_wndStatusBar.GetItemRect(0, &pane);
    WaitPopup popup;
    ASSERT_TRUE(popup.Create(message.c_str()));
    CRect bar;
    popup.GetWindowRect(&bar);
    frame->m_wndStatusBar.ScreenToClient(&bar);
    EXPECT_GT(bar.Width(), 0);
    EXPECT_GE(bar.left, pane.left);
    EXPECT_EQ(bar.right, pane.right);
    // The text leaves no room, so the bar covers the last fifth of an inch of the pane: 19 pixels
    // at 96 per inch.
    EXPECT_EQ(bar.left, pane.right - GetUIMetrics()->m_nLogPixelsX / 5);
}

TEST_F(WaitPopupTest, WithoutAStatusBarIsACaptionedWindowCentredOnTheFrame) {
    // The last FALSE asks for no delay, so the bar is hidden before the popup is created.
    frame->ShowControlBar(&frame->m_wndStatusBar, FALSE, FALSE);
    ASSERT_FALSE(frame->m_wndStatusBar.IsWindowVisible());
    const char* message = "Normalizing...";
    HWND hPopup = nullptr;
    {
        WaitPopup popup;
        ASSERT_TRUE(popup.Create(message));
        hPopup = popup.GetSafeHwnd();
        // For a window that is neither a child nor WS_POPUP, GetParent() gives null even if it has
        // an owner, so the owner is asked for separately.
        EXPECT_EQ(::GetParent(hPopup), nullptr);
        EXPECT_EQ(::GetWindow(hPopup, GW_OWNER), frame->GetSafeHwnd());
        EXPECT_EQ(popup.GetStyle() & (WS_CHILD | WS_CAPTION | WS_VISIBLE), DWORD(WS_CAPTION | WS_VISIBLE));
        CString caption;
        popup.GetWindowText(caption);
        EXPECT_EQ(caption, message);
        CRect window, frameRect;
        popup.GetWindowRect(&window);
        frame->GetWindowRect(&frameRect);
        // Three inches wide, 288 pixels at 96 per inch, and two caption heights tall.
        EXPECT_EQ(window.Width(), 3 * GetUIMetrics()->m_nLogPixelsX);
        EXPECT_EQ(window.Height(), 2 * ::GetSystemMetrics(SM_CYCAPTION));
        // Centred, up to the platform's border around a captioned window.
        EXPECT_LE(std::abs(window.CenterPoint().x - frameRect.CenterPoint().x), 2);
        EXPECT_LE(std::abs(window.CenterPoint().y - frameRect.CenterPoint().y), 2);
        // The status bar's pane is left alone.
        EXPECT_NE(frame->m_wndStatusBar.GetPaneText(0), message);
    }
    EXPECT_FALSE(::IsWindow(hPopup));
}

} // namespace
