#pragma once
// The tick clock behind GetTickCount, message times and timers. Tests switch it to a manual
// clock and move it on by hand, so timed behaviour costs no real time. Qt-free.

#include "platform/win/winapi.h"

namespace win {

// From now on GetTickCount answers `start` until the clock is advanced; timers stop
// following real time and fire only when the clock passes their deadlines.
void UseManualClock(DWORD start);
bool ManualClockInUse();

// One step of the manual clock within `remaining` ms: to the earliest timer deadline in
// reach, firing every timer due then (its WM_TIMER joins the queue unless one already
// waits), and answers true; `remaining` shrinks by the step. Without a timer in reach the
// clock moves on by all of `remaining` and the answer is false. Calling it until false,
// dispatching in between, runs each tick at its own time.
bool AdvanceToNextTimer(DWORD& remaining);
// Moves the manual clock on by `ms`, firing due timers in deadline order.
void AdvanceClock(DWORD ms);

} // namespace win
