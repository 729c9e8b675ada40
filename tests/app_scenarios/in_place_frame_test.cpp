// The in-place frame of a graph page inside a container: its resize bar and drop target, the
// three bars it puts into the container's frame, and the bar settings kept under "General (In
// Place)".
#include "frame_scenario.h"

#include "app/bar_ids.h"
#include "app/in_place_frame.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/container_frame.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests seed an INI section, activate an in-place frame inside a test container, and then
// compare the frame's flags and bars, or the values written back, with what was seeded. Order
// matters: the profile has to be filled before activation, because the frame takes its settings
// then, and written values are read only after deactivation. Each test closes the container's
// scope before a final pump, so the container is destroyed while the program from the fixture
// still runs.
constexpr const char* kProfile = "CVD32.INI";
constexpr const char* kSection = "General (In Place)";

// A missing key and a key with an empty value both come back as "", which lets the tests use "" to
// mean that nothing was written. Text longer than 63 characters is cut, so compare only short
// values in full; for "BarState" only emptiness is checked.
std::string Setting(const char* key) {
    char buffer[64];
    GetPrivateProfileString(kSection, key, "", buffer, sizeof buffer, kProfile);
    return buffer;
}

class InPlace : public testing::FrameScenario {
protected:
    void SetUp() override {
        testing::FrameScenario::SetUp();
        StartProgram();
    }
};

TEST_F(InPlace, EditingReadsTheBarSettingsEachTimeAndWritesThemBackAsRead) {
    WritePrivateProfileString(kSection, "Color", "0", kProfile);
    // Any value but 0 or 1 serves here: 3 must read as on and be written back as 1, which shows
    // that the setting passes through a flag and is not copied as text.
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
        // The registration is on the in-place frame's own window, not on the container's.
        EXPECT_EQ(frame->m_dropTarget.GetRegisteredWindow(), frame->m_hWnd);

        container.deactivate();
        EXPECT_EQ(Setting("Color"), "0");
        EXPECT_EQ(Setting("ToolTips"), "1");
        EXPECT_EQ(Setting("BigButtons"), "1");
        EXPECT_FALSE(Setting("BarState").empty()) << "the container frame's bar state is kept";

        // A second editing reads the profile again.
        WritePrivateProfileString(kSection, "Color", "1", kProfile);
        // "BigButtons" is not seeded again, so the second editing finds the 1 that the first one
        // wrote. With "Color" now 1 and "ToolTips" now 0, the expected flags are color and big
        // buttons only.
        WritePrivateProfileString(kSection, "ToolTips", "0", kProfile);
        frame = dynamic_cast<OInPlaceFrame*>(container.activate(RUNTIME_CLASS(OInPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_nBarFlags, kInPlaceColorButtons | kInPlaceBigButtons);
        container.deactivate();
        EXPECT_EQ(Setting("Color"), "1");
        EXPECT_EQ(Setting("ToolTips"), "0");
        EXPECT_EQ(Setting("BigButtons"), "1");
    }
    // Messages still queued after the container is gone are handled here, before the fixture tears
    // down.
    testing::pump();
}

// The frame is created directly as a child window rather than activated by the container, so
// saving has no bars to describe and must write nothing.
TEST_F(InPlace, AFrameThatNeverMadeItsBarsLeavesTheSettingsAlone) {
    WritePrivateProfileString(kSection, "Color", "1", kProfile);
    {
        testing::ContainerFrame container;
        auto* frame = new OInPlaceFrame;
        ASSERT_TRUE(frame->CreateEx(0, FRAMEWINDOW_CLASS, nullptr, WS_CHILD, CRect(0, 0, 200, 100),
                                    container.documentWindow(), AFX_IDW_PANE_FIRST));
        frame->SaveBarState();
        // There is no delete for the frame: an MFC frame window frees itself when its window is
        // destroyed, so the pointer is dead after this call.
        frame->DestroyWindow();
    }
    testing::pump();
    // The seeded key proves that nothing was overwritten, and the three absent ones that nothing
    // was added.
    EXPECT_EQ(Setting("Color"), "1");
    EXPECT_EQ(Setting("ToolTips"), "");
    EXPECT_EQ(Setting("BigButtons"), "");
    EXPECT_EQ(Setting("BarState"), "");
}

TEST_F(InPlace, TheThreeBarsGoIntoTheContainersFrameAndAnswerToTheInPlaceFrame) {
    WritePrivateProfileString(kSection, "Color", "0", kProfile);
    WritePrivateProfileString(kSection, "BigButtons", "1", kProfile);
    WritePrivateProfileString(kSection, "ToolTips", "0", kProfile);
    {
        testing::ContainerFrame container;
        auto* frame = dynamic_cast<OInPlaceFrame*>(container.activate(RUNTIME_CLASS(OInPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        struct Expected {
            COldToolBar* bar;
            UINT id;
            const char* strip;
        } const expected[] = {
            {&frame->m_wndDrawingBar, ID_DRAWING_BAR, "276"},
            {&frame->m_wndPropertiesBar, ID_PROPERTIES_BAR, "279"},
            {&frame->m_wndArrangingBar, ID_ARRANGING_BAR, "282"},
        };
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.id);
            EXPECT_EQ(container.frame()->GetControlBar(e.id), e.bar);
            // The container's frame holds the bar, but the owner receives its commands and button
            // updates, so this link is what brings them to the in-place frame.
            EXPECT_EQ(e.bar->GetOwner(), frame);
            EXPECT_EQ(e.bar->m_strRsrcImageWell, e.strip);
            EXPECT_EQ(e.bar->m_sizeButton, CSize(32, 31));
            // Follows from "ToolTips" seeded as 0; the button size above goes with "BigButtons" as
            // 1.
            EXPECT_EQ(e.bar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), 0u);
            EXPECT_FALSE(e.bar->GetBarStyle() & CBRS_HIDE_INPLACE);
            ASSERT_NE(e.bar->m_pDockBar, nullptr);
            EXPECT_EQ(e.bar->m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
        }
        // The buttons follow the in-place frame's commands: nothing there handles them yet.
        testing::idle();
        // Button states are refreshed in idle processing, so this can only be read after the idle
        // call.
        EXPECT_TRUE(frame->m_wndDrawingBar.GetButtonStyle(0) & TBBS_DISABLED);
        container.deactivate();
    }
    testing::pump();
}

TEST_F(InPlace, ViewToolbarsHidesTheBarsWhileOneShowsAndShowsThemAllOtherwise) {
    {
        testing::ContainerFrame container;
        auto* frame = dynamic_cast<OInPlaceFrame*>(container.activate(RUNTIME_CLASS(OInPlaceFrame)));
        ASSERT_NE(frame, nullptr);
        const auto shown = [frame] {
            return std::vector<bool>{frame->m_wndDrawingBar.IsVisible() != FALSE,
                                     frame->m_wndPropertiesBar.IsVisible() != FALSE,
                                     frame->m_wndArrangingBar.IsVisible() != FALSE};
        };
        EXPECT_EQ(testing::commandState(frame, ID_VIEW_TOOLBAR).check, 1);
        // With only one shown, all go.
        container.frame()->ShowControlBar(&frame->m_wndDrawingBar, FALSE, FALSE);
        // FALSE as the last argument applies the change at once instead of delaying it. Only the
        // properties bar is left, yet the command stays checked.
        container.frame()->ShowControlBar(&frame->m_wndArrangingBar, FALSE, FALSE);
        EXPECT_EQ(testing::commandState(frame, ID_VIEW_TOOLBAR).check, 1);
        EXPECT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
        // From hidden, shown, hidden the command goes to all hidden; flipping each bar separately
        // would have given shown, hidden, shown.
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(testing::commandState(frame, ID_VIEW_TOOLBAR).check, 0);
        // With none shown, all come.
        EXPECT_TRUE(testing::runCommand(frame, ID_VIEW_TOOLBAR));
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
        container.deactivate();
    }
    testing::pump();
}

} // namespace
