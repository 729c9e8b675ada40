// The in-place frame of a graph page inside a container: its resize bar and drop target, and
// the bar settings kept under "General (In Place)".
#include "app/in_place_frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/container_frame.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kProfile = "CVD32.INI";
constexpr const char* kSection = "General (In Place)";
// A start that opens no document: the shell's DDE start waits for its request.
const std::vector<std::string> kNoDocument{"/dde"};

std::string Setting(const char* key) {
    char buffer[64];
    GetPrivateProfileString(kSection, key, "", buffer, sizeof buffer, kProfile);
    return buffer;
}

class InPlace : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        session = std::make_unique<testing::AppSession>(kNoDocument);
        ASSERT_TRUE(session->started());
    }
    void TearDown() override {
        session.reset();
        testing::Session::TearDown();
    }

    std::unique_ptr<testing::AppSession> session;
};

TEST_F(InPlace, EditingReadsTheBarSettingsEachTimeAndWritesThemBackAsRead) {
    WritePrivateProfileString(kSection, "Color", "0", kProfile);
    WritePrivateProfileString(kSection, "BigButtons", "3", kProfile);
    {
        testing::ContainerFrame container;
        auto* frame = dynamic_cast<OInPlaceFrame*>(container.activate(RUNTIME_CLASS(OInPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        // "ToolTips" is absent: its default is on.
        EXPECT_EQ(frame->m_nBarFlags, kInPlaceToolTips | kInPlaceBigButtons);
        EXPECT_EQ(frame->m_pContainerFrame, container.frame());

        // The resize bar and the drop target belong to the frame.
        ASSERT_TRUE(IsWindow(frame->m_wndResizeBar.m_hWnd));
        EXPECT_EQ(frame->m_wndResizeBar.GetDlgCtrlID(), 59395);
        EXPECT_EQ(GetParent(frame->m_wndResizeBar.m_hWnd), frame->m_hWnd);
        EXPECT_EQ(frame->m_dropTarget.GetRegisteredWindow(), frame->m_hWnd);

        container.deactivate();
        EXPECT_EQ(Setting("Color"), "0");
        EXPECT_EQ(Setting("ToolTips"), "1");
        EXPECT_EQ(Setting("BigButtons"), "1");
        EXPECT_FALSE(Setting("BarState").empty()) << "the container frame's bar state is kept";

        // A second editing reads the profile again.
        WritePrivateProfileString(kSection, "Color", "1", kProfile);
        WritePrivateProfileString(kSection, "ToolTips", "0", kProfile);
        frame = dynamic_cast<OInPlaceFrame*>(container.activate(RUNTIME_CLASS(OInPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_nBarFlags, kInPlaceColorButtons | kInPlaceBigButtons);
        container.deactivate();
        EXPECT_EQ(Setting("Color"), "1");
        EXPECT_EQ(Setting("ToolTips"), "0");
        EXPECT_EQ(Setting("BigButtons"), "1");
    }
    testing::pump();
}

TEST_F(InPlace, AFrameThatNeverMadeItsBarsLeavesTheSettingsAlone) {
    WritePrivateProfileString(kSection, "Color", "1", kProfile);
    {
        testing::ContainerFrame container;
        auto* frame = new OInPlaceFrame;
        ASSERT_TRUE(frame->CreateEx(0, FRAMEWINDOW_CLASS, nullptr, WS_CHILD, CRect(0, 0, 200, 100),
                                    container.documentWindow(), AFX_IDW_PANE_FIRST));
        frame->SaveBarState();
        frame->DestroyWindow();
    }
    testing::pump();
    EXPECT_EQ(Setting("Color"), "1");
    EXPECT_EQ(Setting("ToolTips"), "");
    EXPECT_EQ(Setting("BigButtons"), "");
    EXPECT_EQ(Setting("BarState"), "");
}

} // namespace
