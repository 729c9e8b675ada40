// Objects attached as a window's procedure: how the class library's windows take over
// windows they create and controls they subclass.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/proc_target.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testing::RecordingWnd;

class ProcTargets : public testing::Session {};

// Upper-cases what is typed into a subclassed edit, as a filtering control would.
class UpperCase final : public win::ProcTarget {
public:
    // The message is recorded first, then changed, then passed on, so the edit's own procedure
    // still does the work but sees the altered character: 'o' is 111, and 111 - 32 gives 79, 'O'.
    LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        if (message == WM_CHAR && wParam >= 'a' && wParam <= 'z')
            wParam -= 'a' - 'A';
        return win::CallSuperProc(hWnd, message, wParam, lParam);
    }
    void WindowGone(HWND) override { gone = true; }

    std::vector<UINT> messages;
    bool gone = false;
};

TEST_F(ProcTargets, SubclassedControlSeesEveryMessageAndKeepsItsBehaviour) {
    RecordingWnd parent(RecordingWnd::Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.hwnd(),
                               HandleFromNumber<HMENU>(5), nullptr, nullptr);
    // Noted before attaching, to prove later that attaching replaces the procedure and detaching
    // puts this very one back.
    const LONG_PTR editProc = GetWindowLongPtr(edit, GWLP_WNDPROC);
    UpperCase target;
    ASSERT_TRUE(win::AttachProcTarget(edit, &target));
    EXPECT_FALSE(win::AttachProcTarget(edit, &target)) << "one target per window";
    EXPECT_EQ(win::GetProcTarget(edit), &target);
    EXPECT_NE(GetWindowLongPtr(edit, GWLP_WNDPROC), editProc);

    SetFocus(edit);
    // The virtual-key code of a letter is its upper-case ASCII value, so 'O' names the key here
    // and not a typed capital.
    for (int vk : {'O', 'K'}) {
        testing::key(edit, vk, true);
        testing::key(edit, vk, false);
    }
    EXPECT_EQ(static_cast<QLineEdit*>(win::WindowWidget(edit))->text(), QStringLiteral("OK"));
    // The text goes through the target as WM_SETTEXT and must still reach the edit, which shows
    // that messages the target does not change keep their effect.
    SetWindowText(edit, "set");
    char text[8];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "set");
    EXPECT_NE(std::find(target.messages.begin(), target.messages.end(), WM_SETTEXT), target.messages.end());

    ASSERT_TRUE(win::DetachProcTarget(edit));
    EXPECT_EQ(GetWindowLongPtr(edit, GWLP_WNDPROC), editProc);
    // Emptied after detaching, so that a single message still routed to the target would show.
    target.messages.clear();
    SetWindowText(edit, "again");
    EXPECT_TRUE(target.messages.empty());
    DestroyWindow(edit);
    EXPECT_FALSE(target.gone) << "a detached target hears nothing of the window's end";
}

TEST_F(ProcTargets, TargetHearsOfTheEndAfterTheRecordIsGone) {
    // Both flags start with the opposite of what the test expects, so it fails if either call is
    // never made. The handle must still be valid during WM_NCDESTROY and no longer valid when
    // WindowGone runs.
    struct Watcher final : win::ProcTarget {
        LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_NCDESTROY)
                aliveAtNcDestroy = IsWindow(hWnd);
            return win::CallSuperProc(hWnd, message, wParam, lParam);
        }
        void WindowGone(HWND hWnd) override { aliveWhenGone = IsWindow(hWnd); }
        BOOL aliveAtNcDestroy = FALSE;
        BOOL aliveWhenGone = TRUE;
    } watcher;
    WNDCLASS cls;
    cls.lpfnWndProc = DefWindowProc;
    cls.lpszClassName = "Watched";
    ASSERT_NE(RegisterClass(&cls), 0);
    // The target is handed over at creation, so no separate AttachProcTarget call is needed.
    HWND hWnd = win::CreateWindowFor(&watcher, 0, "Watched", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    DestroyWindow(hWnd);
    EXPECT_TRUE(watcher.aliveAtNcDestroy);
    EXPECT_FALSE(watcher.aliveWhenGone);
}

} // namespace
