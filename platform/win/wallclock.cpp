/*
 * Answers the date and time either from the system clock or from an instant fixed by the caller.
 * The fixed state is one UTC millisecond count with a zone offset, shared by all threads under a
 * mutex; readers copy it and then work without the lock. Calendar fields are computed here by day
 * arithmetic while the clock is fixed, and local fields come from localtime_r otherwise.
 */
#include "platform/win/wallclock.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace win {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Milliseconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kFileTimeEpochOffsetMs = 11'644'473'600'000;

struct Fixed {
    std::int64_t utcMs;
    int offsetMinutes;
};

// Kept inside functions, the mutex and the state are built on first use, so they also work when
// called during static initialisation.
std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

// Hands out a bare reference: hold ClockMutex for as long as it is used.
std::optional<Fixed>& FixedClock() {
    static std::optional<Fixed> fixed;
    return fixed;
}

std::optional<Fixed> CurrentFixed() {
    std::lock_guard lock(ClockMutex());
    return FixedClock();
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. January 1970 thus belongs to
    // year 1969, and 1970-01-01 comes out as 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days gathered so far, leaving whole years of 365 days. For
    // day 0, doe is 135080 and yoe becomes 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Rounds towards minus infinity, where C++ division rounds towards zero. For b > 0 the remainder
// is then never negative: -1 ms falls on day -1 at 23:59:59.999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

SYSTEMTIME FromMilliseconds(std::int64_t ms) {
    const std::int64_t days = FloorDiv(ms, kMsPerDay);
    std::int64_t inDay = ms - days * kMsPerDay;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    // Adding 11, which is 4 + 7, keeps the sum positive for days before 1970: day -1 gives 10 % 7
    // = 3, Wednesday.
    t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    t.wHour = static_cast<WORD>(inDay / 3'600'000);
    inDay %= 3'600'000;
    t.wMinute = static_cast<WORD>(inDay / 60'000);
    inDay %= 60'000;
    t.wSecond = static_cast<WORD>(inDay / 1000);
    t.wMilliseconds = static_cast<WORD>(inDay % 1000);
    return t;
}

std::int64_t ToMilliseconds(const SYSTEMTIME& t) {
    return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * kMsPerDay + std::int64_t(t.wHour) * 3'600'000 +
           std::int64_t(t.wMinute) * 60'000 + std::int64_t(t.wSecond) * 1000 + t.wMilliseconds;
}

std::tm TmFromSystemTime(const SYSTEMTIME& t) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    tm.tm_wday = t.wDayOfWeek;
    // Counts from 0, as struct tm requires: 1 February gives 31.
    tm.tm_yday = static_cast<int>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) - DaysFromCivil(t.wYear, 1, 1));
    tm.tm_isdst = 0;
    return tm;
}

} // namespace

std::int64_t WallClockUtcMilliseconds() {
    if (const auto fixed = CurrentFixed()) {
        return fixed->utcMs;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

SYSTEMTIME WallClockNow() {
    if (const auto fixed = CurrentFixed()) {
        return FromMilliseconds(fixed->utcMs + std::int64_t(fixed->offsetMinutes) * 60'000);
    }
    // One reading supplies both the seconds and the milliseconds, so the two cannot straddle a
    // tick.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(local.tm_year + 1900);
    t.wMonth = static_cast<WORD>(local.tm_mon + 1);
    t.wDay = static_cast<WORD>(local.tm_mday);
    t.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    t.wHour = static_cast<WORD>(local.tm_hour);
    t.wMinute = static_cast<WORD>(local.tm_min);
    // The C library may report second 60 for a leap second; it is held at 59 to stay within the
    // usual range.
    t.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    t.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1'000'000);
    return t;
}

std::time_t WallClockTime() {
    // Floored so that times before 1970 stay in their own second: -1 ms gives -1, not 0.
    return static_cast<std::time_t>(FloorDiv(WallClockUtcMilliseconds(), 1000));
}

std::tm WallClockLocalTime(std::time_t time) {
    if (const auto fixed = CurrentFixed()) {
        return TmFromSystemTime(
            FromMilliseconds((std::int64_t(time) + std::int64_t(fixed->offsetMinutes) * 60) * 1000));
    }
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

void SetFixedWallClock(const SYSTEMTIME& local, int utcOffsetMinutes) {
    std::lock_guard lock(ClockMutex());
    // The offset is subtracted to reach UTC: 12:00 with an offset of 120 is stored as 10:00.
    FixedClock() = Fixed{ToMilliseconds(local) - std::int64_t(utcOffsetMinutes) * 60'000, utcOffsetMinutes};
}

void ClearFixedWallClock() {
    std::lock_guard lock(ClockMutex());
    FixedClock().reset();
}

} // namespace win

void GetLocalTime(LPSYSTEMTIME time) {
    if (time != nullptr) {
        *time = win::WallClockNow();
    }
}

void GetSystemTime(LPSYSTEMTIME time) {
    if (time != nullptr) {
        *time = win::FromMilliseconds(win::WallClockUtcMilliseconds());
    }
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    if (time == nullptr) {
        return;
    }
    // A file time counts 100 ns steps from 1601, 10,000 to the millisecond. The epoch shift comes
    // before the unsigned cast, so dates from 1601 to 1970 stay positive.
    const auto ticks =
        static_cast<std::uint64_t>(win::WallClockUtcMilliseconds() + win::kFileTimeEpochOffsetMs) * 10'000u;
    time->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}
