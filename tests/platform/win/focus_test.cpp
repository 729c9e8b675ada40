// Focus, activation and capture are the platform's own state, exact offscreen.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/loop.h"

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class Focus : public testing::Session {};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTop = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// Reduces a journal to the focus messages in their order. In each, wParam names the other window:
// the one gaining the focus in WM_KILLFOCUS, the one losing it in WM_SETFOCUS.
std::vector<std::tuple<HWND, UINT, WPARAM>> FocusMessages(const std::vector<LoggedMessage>& journal) {
    std::vector<std::tuple<HWND, UINT, WPARAM>> found;
    for (const LoggedMessage& entry : journal)
        if (entry.message == WM_SETFOCUS || entry.message == WM_KILLFOCUS)
            found.emplace_back(entry.hwnd, entry.message, entry.wParam);
    return found;
}

WPARAM W(HWND hWnd) {
    return reinterpret_cast<WPARAM>(hWnd);
}

TEST_F(Focus, SetFocusSendsKillThenSetWithTheOtherWindow) {
    // All three windows write to one journal, which gives the order of messages between windows.
    // It is declared before them and so outlives them, as they hold a pointer to it.
    std::vector<LoggedMessage> journal;
    RecordingWnd top(Options().Style(kTop).Journal(&journal));
    RecordingWnd a(Options().Style(kChild).Parent(top.hwnd()).Journal(&journal));
    RecordingWnd b(Options().Style(kChild).Parent(top.hwnd()).Journal(&journal));
    SetFocus(a.hwnd());
    // The messages of the first focus change are dropped, leaving only the move from a to b.
    journal.clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b.hwnd()), a.hwnd());
    EXPECT_EQ(GetFocus(), b.hwnd());
    EXPECT_EQ(FocusMessages(journal),
              (std::vector<std::tuple<HWND, UINT, WPARAM>>{{a.hwnd(), WM_KILLFOCUS, W(b.hwnd())},
                                                           {b.hwnd(), WM_SETFOCUS, W(a.hwnd())}}));

    journal.clear();
    EXPECT_EQ(SetFocus(b.hwnd()), b.hwnd());
    EXPECT_TRUE(FocusMessages(journal).empty()) << "the focus window again: nothing happens";

    // A focus message sent or posted by code only runs the handler.
    SendMessage(a.hwnd(), WM_SETFOCUS, 0, 0);
    PostMessage(a.hwnd(), WM_SETFOCUS, 0, 0);
    // A posted message waits in the queue, so it has to be delivered before the focus is checked.
    testing::pump();
    EXPECT_EQ(GetFocus(), b.hwnd());

    EXPECT_EQ(SetFocus(nullptr), b.hwnd());
    EXPECT_EQ(GetFocus(), nullptr);
    // The focus left b once in this test, when it was set to no window, so the count over the
    // whole log is one.
    EXPECT_EQ(b.count(WM_KILLFOCUS), 1u);
}

TEST_F(Focus, HandlerPassingTheFocusOnEndsThere) {
    std::vector<LoggedMessage> journal;
    RecordingWnd frame(Options().Style(kTop).Journal(&journal));
    RecordingWnd view(Options().Style(kChild).Parent(frame.hwnd()).Journal(&journal));
    // A value returned by the handler is the message's result, while std::nullopt leaves the
    // message to the normal processing.
    frame.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SETFOCUS) {
            SetFocus(view.hwnd());
            return 0;
        }
        return std::nullopt;
    });
    // With no focus window at the start, the frame's WM_SETFOCUS carries 0 as the other window and
    // nobody gets a WM_KILLFOCUS first.
    SetFocus(nullptr);
    journal.clear();
    // The handler calls SetFocus again while this call is still running. The frame therefore gets
    // its WM_KILLFOCUS before the outer call returns, and that call must not set the focus back to
    // the frame.
    SetFocus(frame.hwnd());
    EXPECT_EQ(GetFocus(), view.hwnd());
    EXPECT_EQ(FocusMessages(journal),
              (std::vector<std::tuple<HWND, UINT, WPARAM>>{{frame.hwnd(), WM_SETFOCUS, 0},
                                                           {frame.hwnd(), WM_KILLFOCUS, W(view.hwnd())},
                                                           {view.hwnd(), WM_SETFOCUS, W(frame.hwnd())}}));
    testing::pump();
    EXPECT_EQ(GetFocus(), view.hwnd()) << "Qt's focus events do not take it back";
}

TEST_F(Focus, DestroyedFocusWindowLeavesNoFocus) {
    RecordingWnd top(Options().Style(kTop));
    auto child = std::make_unique<RecordingWnd>(Options().Style(kChild).Parent(top.hwnd()));
    SetFocus(child->hwnd());
    // Destroys the window while it has the focus; GetFocus must not go on returning the dead
    // handle.
    child.reset();
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, ClickingAnEditFocusesIt) {
    std::vector<LoggedMessage> journal;
    RecordingWnd top(Options().Style(kTop).Journal(&journal));
    RecordingWnd other(Options().Style(kChild).Parent(top.hwnd()).Journal(&journal));
    // The last parameters give the edit the id 7, by which its notifications are picked out of the
    // parent's log below.
    HWND edit = CreateWindowEx(0, "EDIT", "", kChild, 0, 50, 100, 20, top.hwnd(), HandleFromNumber<HMENU>(7),
                               nullptr, nullptr);
    SetFocus(other.hwnd());
    testing::click(edit, POINT{5, 5});
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(other.count(WM_KILLFOCUS), 1u);
    std::vector<WORD> notifications;
    for (const LoggedMessage& entry : top.log())
        if (entry.message == WM_COMMAND && LOWORD(entry.wParam) == 7)
            notifications.push_back(HIWORD(entry.wParam));
    EXPECT_EQ(notifications, std::vector<WORD>{EN_SETFOCUS});
    SetFocus(other.hwnd());
    // Only the local list is emptied. The loop reads the parent's whole log again, so the
    // EN_SETFOCUS of the click is expected once more before the new EN_KILLFOCUS.
    notifications.clear();
    for (const LoggedMessage& entry : top.log())
        if (entry.message == WM_COMMAND && LOWORD(entry.wParam) == 7)
            notifications.push_back(HIWORD(entry.wParam));
    EXPECT_EQ(notifications, (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
    DestroyWindow(edit);
}

TEST_F(Focus, ActivationMessagesAndFocusFollowTheActiveWindow) {
    std::vector<LoggedMessage> journal;
    // Two top-level windows are needed, as activation passes between those. The later one, b, is
    // active once it is shown.
    RecordingWnd a(Options().Style(kTop).Journal(&journal));
    RecordingWnd b(Options().Style(kTop).Journal(&journal));
    RecordingWnd inA(Options().Style(kChild).Parent(a.hwnd()).Journal(&journal));
    ASSERT_EQ(GetActiveWindow(), b.hwnd()) << "the last shown";
    journal.clear();
    EXPECT_EQ(SetActiveWindow(a.hwnd()), b.hwnd());
    // All four values are kept, because WM_ACTIVATE tells its state in wParam and the other window
    // in lParam.
    std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> activation;
    for (const LoggedMessage& entry : journal)
        if (entry.message == WM_ACTIVATE || entry.message == WM_NCACTIVATE)
            activation.emplace_back(entry.hwnd, entry.message, entry.wParam, entry.lParam);
    const auto L = [](HWND hWnd) { return reinterpret_cast<LPARAM>(hWnd); };
    // The old window hears of its loss completely before the new one is told, and for each window
    // the title bar message comes before WM_ACTIVATE.
    EXPECT_EQ(activation, (std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>>{
                              {b.hwnd(), WM_NCACTIVATE, FALSE, 0},
                              {b.hwnd(), WM_ACTIVATE, WA_INACTIVE, L(a.hwnd())},
                              {a.hwnd(), WM_NCACTIVATE, TRUE, 0},
                              {a.hwnd(), WM_ACTIVATE, WA_ACTIVE, L(b.hwnd())}}));
    EXPECT_EQ(GetFocus(), a.hwnd()) << "DefWindowProc(WM_ACTIVATE) focuses the window";

    // Focusing a window inside an inactive top-level window activates it.
    SetActiveWindow(b.hwnd());
    // The target is a child of a, while b is active. The activation of a would focus a itself, yet
    // the focus must end at the child that was asked for.
    SetFocus(inA.hwnd());
    EXPECT_EQ(GetActiveWindow(), a.hwnd());
    EXPECT_EQ(GetFocus(), inA.hwnd());
}

TEST_F(Focus, CaptureChangesAreAnnounced) {
    RecordingWnd top(Options().Style(kTop));
    RecordingWnd a(Options().Style(kChild).Parent(top.hwnd()));
    RecordingWnd b(Options().Style(kChild).Parent(top.hwnd()));
    EXPECT_EQ(SetCapture(a.hwnd()), nullptr);
    EXPECT_EQ(GetCapture(), a.hwnd());
    EXPECT_EQ(SetCapture(b.hwnd()), a.hwnd());
    // Losing the capture to another window sends one WM_CAPTURECHANGED, whose lParam names the
    // window that takes it. The ASSERT also makes sure that the loop below finds an entry to
    // check.
    ASSERT_EQ(a.count(WM_CAPTURECHANGED), 1u);
    for (const LoggedMessage& entry : a.log()) {
        if (entry.message == WM_CAPTURECHANGED) {
            EXPECT_EQ(entry.lParam, reinterpret_cast<LPARAM>(b.hwnd()));
        }
    }
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // Giving the capture up with ReleaseCapture is announced too, not only losing it to another
    // window.
    EXPECT_EQ(b.count(WM_CAPTURECHANGED), 1u);

    // A modal loop starting cancels the capture: WM_CANCELMODE, and DefWindowProc releases it.
    SetCapture(a.hwnd());
    // End() comes before Run(), so Run() returns at once. The capture set above is still held for
    // the second loop.
    win::ModalLoop loop(win::LoopKind::Box, top.hwnd());
    loop.End(0);
    loop.Run();
    EXPECT_EQ(a.count(WM_CANCELMODE), 0u) << "a loop ended before it ran does not start";
    win::ModalLoop running(win::LoopKind::Box, top.hwnd());
    // Nothing else in the test ends the second loop: the handler does so when WM_CANCELMODE
    // arrives, and the value given to End() becomes the result of Run().
    a.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CANCELMODE)
            running.End(1);
        // The message must go on to the default processing even after the loop has been ended,
        // because that is what releases the capture.
        return std::nullopt;
    });
    EXPECT_EQ(running.Run(), 1);
    EXPECT_EQ(a.count(WM_CANCELMODE), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
