#include "util/wait_cursor.h"

#include "platform/win/winapi.h"

#include <vector>

namespace {

struct Pushed {
    HCURSOR replaced = nullptr;
    bool raisedShowCount = false;
};

std::vector<Pushed>& Stack() {
    static std::vector<Pushed> stack;
    return stack;
}

} // namespace

int PushWaitCursor(WPARAM, LPARAM) {
    Pushed pushed;
    pushed.replaced = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (GetSystemMetrics(SM_MOUSEPRESENT) == 0) {
        ShowCursor(TRUE);
        pushed.raisedShowCount = true;
    }
    Stack().push_back(pushed);
    return 1;
}

int PopWaitCursor() {
    std::vector<Pushed>& stack = Stack();
    if (stack.empty()) {
        return 1;
    }
    const Pushed pushed = stack.back();
    stack.pop_back();
    // The show count goes back down only where this push raised it, whatever the system
    // reports now.
    if (pushed.raisedShowCount) {
        ShowCursor(FALSE);
    }
    SetCursor(pushed.replaced);
    return 1;
}
