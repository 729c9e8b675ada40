// Timers and the tick clock.
//
// A timer posts WM_TIMER into the message queue unless one for it already waits there.
// With the real clock a QTimer drives it; with the manual clock it fires only when the clock
// is advanced past its deadline.
#include "platform/win/clock.h"
#include "platform/win/window.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace win {
namespace {

// The shortest interval a timer runs at.
constexpr UINT kMinimumInterval = 10;

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t deadline = 0; // manual clock only
    std::uint64_t order = 0;    // ties fire in the order the timers were set
    std::unique_ptr<QTimer> qtTimer;
};

std::vector<std::unique_ptr<Timer>>& Timers() {
    static std::vector<std::unique_ptr<Timer>> timers;
    return timers;
}

std::atomic<bool> manual{false};
std::atomic<std::uint64_t> manualNow{0};
std::uint64_t nextOrder = 0;
std::atomic<DWORD> lastMessageTime{0};

std::uint64_t Now() {
    if (manual.load())
        return manualNow.load();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void StartQtTimer(Timer& timer) {
    timer.qtTimer = std::make_unique<QTimer>();
    timer.qtTimer->setInterval(static_cast<int>(std::min<UINT>(timer.interval, INT32_MAX)));
    const HWND hWnd = timer.hwnd;
    const UINT_PTR id = timer.id;
    const TIMERPROC proc = timer.proc;
    QObject::connect(timer.qtTimer.get(), &QTimer::timeout,
                     [hWnd, id, proc] { QueueTimerMessage(hWnd, id, proc); });
    timer.qtTimer->start();
}

} // namespace

void KillTimersOf(HWND hWnd) {
    std::erase_if(Timers(), [hWnd](const auto& timer) { return timer->hwnd == hWnd; });
}

void DropAllTimers() {
    Timers().clear();
}

void SetLastMessageTime(DWORD time) {
    lastMessageTime.store(time);
}

void UseManualClock(DWORD start) {
    manual.store(true);
    manualNow.store(start);
    for (auto& timer : Timers()) {
        timer->qtTimer.reset();
        timer->deadline = start + timer->interval;
    }
}

bool ManualClockInUse() {
    return manual.load();
}

bool AdvanceToNextTimer(DWORD& remaining) {
    const std::uint64_t now = manualNow.load();
    const std::uint64_t limit = now + remaining;
    const Timer* next = nullptr;
    for (const auto& timer : Timers())
        if (timer->deadline <= limit && (!next || timer->deadline < next->deadline ||
                                         (timer->deadline == next->deadline && timer->order < next->order)))
            next = timer.get();
    if (!next) {
        manualNow.store(limit);
        remaining = 0;
        return false;
    }
    const std::uint64_t due = std::max(next->deadline, now);
    manualNow.store(due);
    remaining = static_cast<DWORD>(limit - due);
    // Every timer due now, in the order they were set.
    std::vector<Timer*> firing;
    for (const auto& timer : Timers())
        if (timer->deadline <= due)
            firing.push_back(timer.get());
    std::sort(firing.begin(), firing.end(),
              [](const Timer* a, const Timer* b) { return a->order < b->order; });
    for (Timer* timer : firing) {
        timer->deadline = due + timer->interval;
        QueueTimerMessage(timer->hwnd, timer->id, timer->proc);
    }
    return true;
}

void AdvanceClock(DWORD ms) {
    while (AdvanceToNextTimer(ms)) {
    }
}

} // namespace win

using namespace win;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    // Timers belong to windows; one without a window has nothing to post to.
    if (!LookUp(hWnd) || IsDesktop(hWnd))
        return 0;
    KillTimer(hWnd, id);
    auto timer = std::make_unique<Timer>();
    timer->hwnd = hWnd;
    timer->id = id;
    timer->interval = std::max(elapse, kMinimumInterval);
    timer->proc = proc;
    timer->order = nextOrder++;
    timer->deadline = Now() + timer->interval;
    if (!manual.load())
        StartQtTimer(*timer);
    Timers().push_back(std::move(timer));
    return id ? id : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR id) {
    auto& timers = Timers();
    const auto it = std::find_if(timers.begin(), timers.end(),
                                 [&](const auto& timer) { return timer->hwnd == hWnd && timer->id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    RemoveTimerMessages(hWnd, id);
    return TRUE;
}

DWORD GetTickCount() {
    return static_cast<DWORD>(Now());
}

LONG GetMessageTime() {
    return static_cast<LONG>(lastMessageTime.load());
}
