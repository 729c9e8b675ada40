// Timers on the manual clock.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/clock.h"
#include "platform/win/session.h"

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

// Checks timers on a clock that moves only when a test advances it, so exact tick times can be
// expected. testing::advance moves the clock and has the ticks handled on the way, while
// win::AdvanceClock leaves them waiting, where QueuedMessageCount can see them. RecordingWnd
// counts the WM_TIMER messages that reach the window.
class Timers : public testing::Session {};

TEST_F(Timers, TicksFireAtTheirOwnTimesInDeadlineOrder) {
    std::vector<std::pair<WPARAM, DWORD>> ticks; // timer id, tick count when handled
    RecordingWnd window(
        Options().OnMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER)
                ticks.emplace_back(wParam, GetTickCount());
            return std::nullopt;
        }));
    const DWORD start = GetTickCount();
    EXPECT_EQ(SetTimer(window.hwnd(), 1, 100, nullptr), 1u);
    EXPECT_EQ(SetTimer(window.hwnd(), 2, 250, nullptr), 2u);
    // One millisecond short of the first deadline; the 401 below completes 500.
    testing::advance(99);
    EXPECT_TRUE(ticks.empty());
    testing::advance(401);
    // Ticks due at the same time come in the order their timers were set.
    EXPECT_EQ(ticks, (std::vector<std::pair<WPARAM, DWORD>>{{1, start + 100},
                                                            {1, start + 200},
                                                            {2, start + 250},
                                                            {1, start + 300},
                                                            {1, start + 400},
                                                            {1, start + 500},
                                                            {2, start + 500}}));
    EXPECT_EQ(GetTickCount(), start + 500);
    KillTimer(window.hwnd(), 1);
    KillTimer(window.hwnd(), 2);
}

TEST_F(Timers, FourOneSecondTicksCostNoRealTime) {
    RecordingWnd window;
    SetTimer(window.hwnd(), 2, 1000, nullptr);
    testing::advance(4000);
    // Ticks come at 1000, 2000, 3000 and 4000, so a deadline at the very end of the advance
    // counts.
    EXPECT_EQ(window.count(WM_TIMER), 4u);
    KillTimer(window.hwnd(), 2);
}

TEST_F(Timers, OneTickWaitsAtATimeAndKillTimerTakesItBack) {
    RecordingWnd window;
    SetTimer(window.hwnd(), 7, 100, nullptr);
    win::AdvanceClock(1000); // ten deadlines pass with nothing dispatched
    EXPECT_EQ(win::QueuedMessageCount(), 1u);
    testing::pump();
    EXPECT_EQ(window.count(WM_TIMER), 1u);

    // The next tick is left in the queue on purpose, so that KillTimer has one to remove.
    win::AdvanceClock(100);
    EXPECT_EQ(win::QueuedMessageCount(), 1u);
    EXPECT_TRUE(KillTimer(window.hwnd(), 7));
    EXPECT_EQ(win::QueuedMessageCount(), 0u) << "a killed timer's waiting tick goes with it";
    EXPECT_FALSE(KillTimer(window.hwnd(), 7));
    testing::advance(1000);
    EXPECT_EQ(window.count(WM_TIMER), 1u);
}

TEST_F(Timers, SettingAgainReplacesTheTimer) {
    RecordingWnd window;
    SetTimer(window.hwnd(), 3, 100, nullptr);
    SetTimer(window.hwnd(), 3, 1000, nullptr);
    // Had the 100 ms timer survived, it would have ticked nine times by now.
    testing::advance(999);
    EXPECT_EQ(window.count(WM_TIMER), 0u);
    testing::advance(1);
    EXPECT_EQ(window.count(WM_TIMER), 1u);
    KillTimer(window.hwnd(), 3);
}

TEST_F(Timers, TimersDieWithTheirWindow) {
    // Held by pointer so that the window can be destroyed in mid-test; the handle is copied
    // because it is used afterwards.
    auto window = std::make_unique<RecordingWnd>();
    const HWND hWnd = window->hwnd();
    SetTimer(hWnd, 1, 100, nullptr);
    win::AdvanceClock(100);
    EXPECT_EQ(win::QueuedMessageCount(), 1u);
    window.reset();
    // Destroying the window has to drop the waiting tick, and the advance below shows that no new
    // one is queued either.
    EXPECT_EQ(win::QueuedMessageCount(), 0u);
    win::AdvanceClock(1000);
    EXPECT_EQ(win::QueuedMessageCount(), 0u);
    EXPECT_FALSE(KillTimer(hWnd, 1));
}

// A timer procedure is a plain function pointer, so the lambda passed as one cannot capture a
// local list. This static one outlives a test and is cleared before use.
std::vector<std::pair<HWND, UINT_PTR>>& ProcCalls() {
    static std::vector<std::pair<HWND, UINT_PTR>> calls;
    return calls;
}

TEST_F(Timers, TimerProcedureIsCalledInsteadOfTheWindow) {
    RecordingWnd window;
    ProcCalls().clear();
    SetTimer(window.hwnd(), 5, 100, [](HWND hWnd, UINT message, UINT_PTR id, DWORD) {
        if (message == WM_TIMER)
            ProcCalls().emplace_back(hWnd, id);
    });
    testing::advance(100);
    EXPECT_EQ(ProcCalls(), (std::vector<std::pair<HWND, UINT_PTR>>{{window.hwnd(), 5}}));
    EXPECT_EQ(window.count(WM_TIMER), 0u);
    // The clock stopped at the tick's deadline, so the message's time and the current time agree.
    EXPECT_EQ(GetMessageTime(), static_cast<LONG>(GetTickCount()));
    KillTimer(window.hwnd(), 5);
}

} // namespace
