#pragma once
// What the platform holds between tests, for the test harness to check and reset. Qt-free.

#include "platform/win/winapi.h"

#include <cstddef>
#include <vector>

namespace win {

// Live windows other than the desktop window, oldest first.
std::vector<HWND> LiveWindows();
// Posted messages waiting in the queue.
std::size_t QueuedMessageCount();
// Drops every waiting posted message.
void DropQueuedMessages();
// Loop frames running now (the main loop included).
int OpenLoopCount();
// Whether a loop could take a waiting message now (a WM_QUIT waits for a loop to end).
bool MessagesDeliverable();
// What a loop does when it is about to wait: when something was dispatched since the last
// idle time, queue the idle step. Answers whether an idle step is queued. processEvents()
// never waits, so a pump calls this itself.
bool ReportIdle();
// Something was done outside the loop (a test's own calls): the loop reports idle again at its
// next idle time, as after a dispatched message.
void MarkLoopBusy();
// The last sounds made with MessageBeep, oldest first (at most 16).
std::vector<UINT> RecentBeeps();
void ClearBeeps();

} // namespace win
