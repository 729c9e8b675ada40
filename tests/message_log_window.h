#pragma once
// A top-level window of the test's own that logs the messages it receives: a stand-in for a
// wizard or a palette the program keeps open.

#include "platform/classlib/wnd.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace testing {

class MessageLogWindow : public CWnd {
public:
    MessageLogWindow(const char* title, const RECT& place) {
        CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, nullptr, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::size_t count(UINT message) const {
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }
    std::vector<UINT> messages;
};

} // namespace testing
