/*
 * Creates a window whose messages reach ReceiveMessage, which logs each one, copies it to the
 * shared journal if there is one, then asks the handler and falls back to CallSuperProc. The
 * window class is registered at the first construction. hwnd_ follows the window's life: the first
 * message or the finished creation sets it, WindowGone clears it, and the destructor reads it to
 * see what is left to undo.
 */
#include "platform/classlib/testing/recording_wnd.h"

#include "platform/win/loop.h"

#include <algorithm>

namespace testing {
namespace {

void RegisterOnce() {
    static const bool registered = [] {
        WNDCLASS cls;
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = DefWindowProc;
        cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
        cls.hbrBackground = HandleFromNumber<HBRUSH>(COLOR_WINDOW + 1);
        cls.lpszClassName = RecordingWnd::kClassName;
        return RegisterClass(&cls) != 0;
    }();
    (void)registered;
}

} // namespace

RecordingWnd::RecordingWnd(Options options)
    : journal_(options.journal), handler_(std::move(options.handler)) {
    RegisterOnce();
    const RECT& r = options.rect;
    hwnd_ = win::CreateWindowFor(this, options.exStyle, kClassName, options.text.c_str(), options.style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, options.parent,
                                 HandleFromNumber<HMENU>(static_cast<DWORD>(options.id)), nullptr, nullptr);
    created_ = hwnd_;
}

RecordingWnd::~RecordingWnd() {
    if (hwnd_)
        DestroyWindow(hwnd_);
    // WindowGone nulls hwnd_, so a handle still set here means that call did not come, and the
    // window must not keep this object as its target.
    if (hwnd_)
        win::DetachProcTarget(hwnd_);
}

std::vector<UINT> RecordingWnd::messages() const {
    std::vector<UINT> ids;
    for (const LoggedMessage& entry : log_)
        ids.push_back(entry.message);
    return ids;
}

std::size_t RecordingWnd::count(UINT message) const {
    return static_cast<std::size_t>(
        std::count_if(log_.begin(), log_.end(),
                      [message](const LoggedMessage& entry) { return entry.message == message; }));
}

LRESULT RecordingWnd::ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd_)
        hwnd_ = hWnd; // messages before CreateWindowFor returns
    const LoggedMessage entry{hWnd, message, wParam, lParam, win::CurrentMessagePosted()};
    // Logged before the handler runs, so messages the handler sends in turn are listed after this
    // one.
    log_.push_back(entry);
    if (journal_)
        journal_->push_back(entry);
    if (handler_)
        if (std::optional<LRESULT> answer = handler_(hWnd, message, wParam, lParam))
            return *answer;
    return win::CallSuperProc(hWnd, message, wParam, lParam);
}

void RecordingWnd::WindowGone(HWND) {
    hwnd_ = nullptr;
}

} // namespace testing
