#pragma once
// A test session with the page engine running and a parent window of 700 x 500 pixels for the
// page windows the test makes; the page windows still alive at the end are destroyed.

#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engines_test {

class PageWindowSession : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_NE(pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule()), FALSE);
        parent_ = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options().Rect(RECT{0, 0, 700, 500}));
    }
    void TearDown() override {
        for (HWND w : made_)
            if (IsWindow(w)) {
                EXPECT_NE(pagewin::Entry<pagewin::Ordinal::DestroyPageWindow>()(w), FALSE);
            }
        parent_.reset();
        pagewin::Entry<pagewin::Ordinal::Terminate>()(win::ProgramModule());
        testing::Session::TearDown();
    }
    // A page window "Graph1" of 600 x 400 pixels in the parent.
    HWND MakeWindow() {
        HWND window = pagewin::Entry<pagewin::Ordinal::CreatePageWindow>()(parent_->hwnd(), "Graph1", 0, 0,
                                                                           600, 400, nullptr, 0x18000000);
        EXPECT_NE(window, nullptr);
        made_.push_back(window);
        return window;
    }

    // The parent shown, with a page window (window_) in it.
    void OpenShownWindow() {
        ShowWindow(parent_->hwnd(), SW_SHOW);
        window_ = MakeWindow();
        ASSERT_NE(window_, nullptr);
    }

    std::unique_ptr<testing::RecordingWnd> parent_;
    std::vector<HWND> made_;
    HWND window_ = nullptr;
};

} // namespace engines_test
