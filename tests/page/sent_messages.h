#pragma once
// The messages a recording window was sent, as the page tests compare them: only those of the
// kinds asked for, in the order sent.

#include "platform/classlib/testing/recording_wnd.h"

#include <initializer_list>
#include <vector>

namespace pagetest {

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
};

inline std::vector<Sent> SentOf(const testing::RecordingWnd& window, std::initializer_list<UINT> messages) {
    std::vector<Sent> sent;
    for (const testing::LoggedMessage& logged : window.log())
        for (UINT message : messages)
            if (logged.message == message)
                sent.push_back({logged.message, logged.wParam, logged.lParam});
    return sent;
}

} // namespace pagetest
