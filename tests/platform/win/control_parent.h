#pragma once
// Tests of controls: a session with a visible top-level window to be the controls' parent,
// which shows the test every message it receives before handling it itself.

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ControlTest : public testing::Session {
protected:
    // What the test does with a message to the parent; nothing answers it the parent's way.
    using Heard = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    // Opens the parent, width by height pixels at the screen's top-left corner.
    void OpenParent(int width, int height, Heard heard) {
        parent_ = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options()
                .Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE)
                .Rect({0, 0, width, height})
                .OnMessage([heard = std::move(heard)](HWND, UINT message, WPARAM wParam, LPARAM lParam)
                               -> std::optional<LRESULT> { return heard(message, wParam, lParam); }));
    }
    // Closes the parent, and with it the controls still in it, before the session ends.
    void TearDown() override {
        parent_.reset();
        testing::Session::TearDown();
    }

    std::unique_ptr<testing::RecordingWnd> parent_;
};
