// The wait popup of long operations in the running program's main frame: in the status bar
// beside its message, or centred over the frame when the status bar is hidden.
#include "recording_engines.h"

#include "app/main_frame.h"
#include "app/ui_metrics.h"
#include "app/wait_popup.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const std::vector<std::string> kNoDocument{"/dde"};

class WaitPopupTest : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        app_ = std::make_unique<testing::AppSession>(kNoDocument);
        ASSERT_TRUE(app_->started());
        frame_ = dynamic_cast<OMainFrame*>(app_->mainWindow());
        ASSERT_NE(frame_, nullptr);
        testing::pump();
    }
    void TearDown() override {
        app_.reset();
        testing::Session::TearDown();
    }

    // The message's width in the status bar's font.
    int MessageWidth(const char* message) {
        CClientDC dc(&frame_->m_wndStatusBar);
        CFont* previous = dc.SelectObject(frame_->m_wndStatusBar.GetFont());
        const int width = dc.GetTextExtent(message, static_cast<int>(std::strlen(message))).cx;
        dc.SelectObject(previous);
        return width;
    }

    app_test::RecordingEngines engines_;
    std::unique_ptr<testing::AppSession> app_;
    OMainFrame* frame_ = nullptr;
};

TEST_F(WaitPopupTest, ShowsItsMessageAndABarBesideItInTheStatusBar) {
    const char* message = "Reading worksheet data...";
    const int perInch = GetUIMetrics()->m_nLogPixelsX;
    CRect pane;
    frame_->m_wndStatusBar.GetItemRect(0, &pane);
    HWND hBar = nullptr;
    {
        WaitPopup popup;
        ASSERT_TRUE(popup.Create(message));
        hBar = popup.GetSafeHwnd();
        EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), message);
        EXPECT_EQ(::GetParent(hBar), frame_->m_wndStatusBar.GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(hBar));
        CRect bar;
        popup.GetWindowRect(&bar);
        frame_->m_wndStatusBar.ScreenToClient(&bar);
        EXPECT_EQ(bar.left, pane.left + MessageWidth(message) + perInch / 10);
        EXPECT_EQ(bar.top, pane.top + 1);
        EXPECT_EQ(bar.bottom, pane.bottom);
        EXPECT_EQ(bar.Width(), perInch * 3 / 2);

        // The operation drives the bar.
        popup.SetRange(0, 40);
        popup.SetPos(10);
        EXPECT_EQ(popup.StepIt(), 10);
        EXPECT_EQ(popup.GetPos(), 20);
    }
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), "");
}

TEST_F(WaitPopupTest, AVeryLongMessageKeepsTheBarInsideThePane) {
    const std::string message(400, 'W');
    CRect pane;
    frame_->m_wndStatusBar.GetItemRect(0, &pane);
    WaitPopup popup;
    ASSERT_TRUE(popup.Create(message.c_str()));
    CRect bar;
    popup.GetWindowRect(&bar);
    frame_->m_wndStatusBar.ScreenToClient(&bar);
    EXPECT_GT(bar.Width(), 0);
    EXPECT_GE(bar.left, pane.left);
    EXPECT_EQ(bar.right, pane.right);
    EXPECT_EQ(bar.left, pane.right - GetUIMetrics()->m_nLogPixelsX / 5);
}

TEST_F(WaitPopupTest, WithoutAStatusBarIsACaptionedWindowCentredOnTheFrame) {
    frame_->ShowControlBar(&frame_->m_wndStatusBar, FALSE, FALSE);
    ASSERT_FALSE(frame_->m_wndStatusBar.IsWindowVisible());
    const char* message = "Normalizing...";
    HWND hPopup = nullptr;
    {
        WaitPopup popup;
        ASSERT_TRUE(popup.Create(message));
        hPopup = popup.GetSafeHwnd();
        EXPECT_EQ(::GetParent(hPopup), nullptr);
        EXPECT_EQ(::GetWindow(hPopup, GW_OWNER), frame_->GetSafeHwnd());
        EXPECT_EQ(popup.GetStyle() & (WS_CHILD | WS_CAPTION | WS_VISIBLE), DWORD(WS_CAPTION | WS_VISIBLE));
        CString caption;
        popup.GetWindowText(caption);
        EXPECT_EQ(caption, message);
        CRect window, frame;
        popup.GetWindowRect(&window);
        frame_->GetWindowRect(&frame);
        EXPECT_EQ(window.Width(), 3 * GetUIMetrics()->m_nLogPixelsX);
        EXPECT_EQ(window.Height(), 2 * ::GetSystemMetrics(SM_CYCAPTION));
        // Centred, up to the platform's border around a captioned window.
        EXPECT_LE(std::abs(window.CenterPoint().x - frame.CenterPoint().x), 2);
        EXPECT_LE(std::abs(window.CenterPoint().y - frame.CenterPoint().y), 2);
        // The status bar's pane is left alone.
        EXPECT_NE(frame_->m_wndStatusBar.GetPaneText(0), message);
    }
    EXPECT_FALSE(::IsWindow(hPopup));
}

} // namespace
