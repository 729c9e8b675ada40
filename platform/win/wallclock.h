#pragma once
// The wall clock: the date and time of day for "today" and for time stamps. Tests fix it
// (win::SetFixedWallClock) so that nothing they check depends on when they run.
//
// This is the calendar clock only; the tick count and timers have their own clock.

#include "platform/win/wintypes.h"

#include <cstdint>
#include <ctime>

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;     // 1-12
    WORD wDayOfWeek = 0; // 0 Sunday - 6 Saturday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);

namespace win {

// Milliseconds since 1 January 1970 UTC.
std::int64_t WallClockUtcMilliseconds();

// The local date and time now.
SYSTEMTIME WallClockNow();

// The equivalents of the C library's time() and localtime(): seconds since 1970 (UTC) and the
// local calendar fields of such a time (in the fixed clock's zone while the clock is fixed).
std::time_t WallClockTime();
std::tm WallClockLocalTime(std::time_t time);

// Fixes the clock at a local date and time whose zone is utcOffsetMinutes east of UTC (the
// day of week is worked out; the field given is ignored). The clock stands still until cleared.
void SetFixedWallClock(const SYSTEMTIME& local, int utcOffsetMinutes = 0);
void ClearFixedWallClock();

} // namespace win
