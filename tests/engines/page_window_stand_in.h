#pragma once
// A window that answers the page message as a page window does, with the page the caller
// keeps in `page` (read at each message, so the caller may change it).

#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"

#include <memory>
#include <optional>

namespace engines_test {

inline std::unique_ptr<testing::RecordingWnd> MakePageWindow(const pagewin::Handle& page) {
    return std::make_unique<testing::RecordingWnd>(testing::RecordingWnd::Options().OnMessage(
        [&page](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == pagewin::message::kPage)
                return static_cast<LRESULT>(page);
            return std::nullopt;
        }));
}

} // namespace engines_test
