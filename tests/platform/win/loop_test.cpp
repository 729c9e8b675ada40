// The main loop, modal loops, idle time and quitting.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/clock.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"

#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class Loops : public testing::Session {};

constexpr UINT kPoke = WM_USER + 10;

std::vector<long>& IdleCalls() {
    static std::vector<long> calls;
    return calls;
}

HWND idleTarget = nullptr;

// Idle is reported once per busy period: the hook runs with 0, 1... while it answers true,
// and then not again until something is dispatched.
TEST_F(Loops, MainLoopIdleRunsOncePerBusyPeriod) {
    RecordingWnd window;
    idleTarget = window.hwnd();
    IdleCalls().clear();
    win::SetIdleHook([](long count) {
        IdleCalls().push_back(count);
        if (IdleCalls().size() == 2)
            PostMessage(idleTarget, kPoke, 0, 0); // busy again
        if (IdleCalls().size() == 4)
            PostQuitMessage(0);
        return count == 0;
    });
    PostMessage(window.hwnd(), kPoke, 0, 0);
    EXPECT_EQ(win::RunMainLoop(), 0);
    EXPECT_EQ(IdleCalls(), (std::vector<long>{0, 1, 0, 1}));
    EXPECT_EQ(window.count(kPoke), 2u);
    EXPECT_EQ(win::OpenLoopCount(), 0);
}

TEST_F(Loops, DialogLoopReportsIdleToItsOwnerAndKicksTheDialog) {
    std::vector<LoggedMessage> journal;
    RecordingWnd owner(Options().Journal(&journal));
    RecordingWnd dialog(Options().Style(WS_POPUP | WS_CAPTION).Parent(owner.hwnd()).Journal(&journal));
    win::ModalLoop loop(win::LoopKind::Dialog, owner.hwnd(), dialog.hwnd());
    // The dialog wants three kicks; the third one posts, which ends the idle period.
    dialog.setHandler([](HWND hWnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_KICKIDLE) {
            if (lParam == 2)
                PostMessage(hWnd, kPoke, 0, 0);
            return lParam < 2 ? TRUE : FALSE;
        }
        return std::nullopt;
    });
    owner.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE && owner.count(WM_ENTERIDLE) == 2)
            loop.End(5);
        return std::nullopt;
    });
    journal.clear();
    EXPECT_EQ(loop.Run(), 5);
    std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> idle;
    for (const LoggedMessage& entry : journal)
        if (entry.message == WM_ENTERIDLE || entry.message == WM_KICKIDLE || entry.message == kPoke)
            idle.emplace_back(entry.hwnd, entry.message, entry.wParam, entry.lParam);
    const HWND o = owner.hwnd(), d = dialog.hwnd();
    const LPARAM dl = reinterpret_cast<LPARAM>(d);
    EXPECT_EQ(idle,
              (std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>>{{o, WM_ENTERIDLE, MSGF_DIALOGBOX, dl},
                                                                   {d, WM_KICKIDLE, MSGF_DIALOGBOX, 0},
                                                                   {d, WM_KICKIDLE, MSGF_DIALOGBOX, 1},
                                                                   {d, WM_KICKIDLE, MSGF_DIALOGBOX, 2},
                                                                   {d, kPoke, 0, 0},
                                                                   {o, WM_ENTERIDLE, MSGF_DIALOGBOX, dl}}));
}

// Waiting in a loop does not spin: with nothing dispatched, idle is reported once however
// long the loop waits.
TEST_F(Loops, WaitingLoopReportsIdleOnce) {
    RecordingWnd owner;
    win::ModalLoop loop(win::LoopKind::Box, owner.hwnd());
    QTimer::singleShot(50, [&] { loop.End(0); });
    loop.Run();
    EXPECT_EQ(owner.count(WM_ENTERIDLE), 1u);
    for (const LoggedMessage& entry : owner.log()) {
        if (entry.message == WM_ENTERIDLE) {
            EXPECT_EQ(entry.wParam, MSGF_DIALOGBOX);
            EXPECT_EQ(entry.lParam, 0);
        }
    }
}

TEST_F(Loops, MenuLoopReportsIdleAsAMenu) {
    RecordingWnd owner;
    win::ModalLoop loop(win::LoopKind::Menu, owner.hwnd());
    owner.setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE)
            loop.End(static_cast<int>(wParam));
        return std::nullopt;
    });
    EXPECT_EQ(loop.Run(), static_cast<int>(MSGF_MENU));
}

// A timer of the owner keeps running while a dialog waits, and each tick makes the loop
// report idle again.
TEST_F(Loops, TimerTicksInAModalLoopBringIdleAgain) {
    std::vector<LoggedMessage> journal;
    RecordingWnd owner(Options().Journal(&journal));
    RecordingWnd dialog(Options().Style(WS_POPUP | WS_CAPTION).Parent(owner.hwnd()));
    SetTimer(owner.hwnd(), 60875, 1000, nullptr);
    win::ModalLoop loop(win::LoopKind::Dialog, owner.hwnd(), dialog.hwnd());
    owner.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE) {
            if (owner.count(WM_ENTERIDLE) < 3)
                win::AdvanceClock(1000);
            else
                loop.End(0);
        }
        return std::nullopt;
    });
    loop.Run();
    std::vector<UINT> order;
    for (const LoggedMessage& entry : journal)
        if (entry.message == WM_ENTERIDLE || entry.message == WM_TIMER)
            order.push_back(entry.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERIDLE, WM_TIMER, WM_ENTERIDLE, WM_TIMER, WM_ENTERIDLE}));
    KillTimer(owner.hwnd(), 60875);
}

// WM_QUIT ends a modal loop and is posted again, so the main loop ends with its code.
TEST_F(Loops, QuitEndsAModalLoopAndReachesTheMainLoop) {
    RecordingWnd owner;
    RecordingWnd dialog(Options().Style(WS_POPUP | WS_CAPTION).Parent(owner.hwnd()));
    int modalResult = 0;
    bool endedByQuit = false;
    int innerLoops = 0;
    owner.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kPoke) {
            win::ModalLoop loop(win::LoopKind::Dialog, owner.hwnd(), dialog.hwnd());
            modalResult = loop.Run();
            endedByQuit = loop.EndedByQuit();
        } else if (message == WM_ENTERIDLE) {
            innerLoops = win::OpenLoopCount();
            PostQuitMessage(9);
        }
        return std::nullopt;
    });
    PostMessage(owner.hwnd(), kPoke, 0, 0);
    EXPECT_EQ(win::RunMainLoop(), 9);
    EXPECT_EQ(innerLoops, 2);
    EXPECT_EQ(modalResult, -1);
    EXPECT_TRUE(endedByQuit);
    EXPECT_EQ(owner.count(WM_ENTERIDLE), 1u);
}

// Posts run inside modal loops: a handler that posts and then opens a dialog sees its
// message handled inside that dialog.
TEST_F(Loops, PostsAreDispatchedInsideModalLoops) {
    RecordingWnd owner;
    int loopsWhenHandled = -1;
    win::ModalLoop loop(win::LoopKind::Box, owner.hwnd());
    owner.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kPoke) {
            loopsWhenHandled = win::OpenLoopCount();
            loop.End(0);
        }
        return std::nullopt;
    });
    PostMessage(owner.hwnd(), kPoke, 0, 0);
    loop.Run();
    EXPECT_EQ(loopsWhenHandled, 1);
}

bool keepPosting = true;

// A handler that posts to itself for ever never lets a pump get quiet.
TEST_F(Loops, PumpFailsOnAMessageThatPostsItselfAgain) {
    keepPosting = true;
    RecordingWnd window(
        Options().OnMessage([](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == kPoke && keepPosting)
                PostMessage(hWnd, kPoke, 0, 0);
            return std::nullopt;
        }));
    PostMessage(window.hwnd(), kPoke, 0, 0);
    EXPECT_NONFATAL_FAILURE(testing::pump(), "did not get quiet");
    keepPosting = false;
    testing::pump();
    EXPECT_EQ(win::QueuedMessageCount(), 0u);
}

} // namespace
