#pragma once
// The column statistics engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with colmetrics::Entry<colmetrics::Ordinal::...>(),
// which answers null when the module registered under kModuleName lacks it.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "platform/win/wintypes.h"

namespace colmetrics {

inline constexpr char kModuleName[] = "COLMETRICS";

enum class Ordinal : WORD {
    Initialise = 3,
    Terminate = 4,
    IsStatisticsWindow = 11,
    SetStatisticPosition = 12,
    GetStatistic = 28,
    CreateStatisticsWindow = 29,
};

// Answers of SetStatisticPosition and GetStatistic.
constexpr int kStatisticDone = 0;
constexpr int kNoStatisticsWindow = 1; // the window is no statistics window
constexpr int kNoSuchStatistic = 2;    // the id names no statistic: the walk of ids ends
constexpr int kBadPosition = 3;        // a position other than 0-31 and 0xFFFF

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
using TerminateFn = BOOL(HINSTANCE instance);
// Non-zero when the window is a column statistics window.
using IsStatisticsWindowFn = BOOL(HWND window);
// (window, statistic id, position, the statistic's name or null): moves the statistic to the
// position, 0-31, or hides it with 0xFFFF (statistics.h says what happens to the statistic
// that held the position). The name, when given, is the one GetStatistic gave for the id and
// changes nothing. kStatisticDone, or an error with nothing changed.
using SetStatisticPositionFn = int(HWND window, int id, int position, LPCSTR name);
// (window, statistic id, out position or null, out name or null, the name buffer's size):
// the statistic's position (0xFFFF when hidden) and its name, cut on a character boundary to
// fit the buffer. kStatisticDone for every id from 0 up to the last statistic, and
// kNoSuchStatistic beyond, so that a walk of the ids from 0 ends there.
using GetStatisticFn = int(HWND window, int id, WORD* position, LPSTR name, int size);

// (0, left, top, width, height, source worksheet window, parent window, flags): a statistics
// window, a child of the parent, showing the statistics of the source's columns and keeping
// them up to date; null when the source is no worksheet window or has a statistics window
// already. Requests to it are those of a worksheet window that concern its settings, its
// callback record (whose callback it asks, with the close request, to close the view that
// shows it once the source has gone), Copy and Print.
using CreateStatisticsWindowFn = HWND(int, int left, int top, int width, int height, HWND source, HWND parent,
                                      DWORD flags);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();

} // namespace colmetrics

template <>
struct engines::EntryType<colmetrics::Ordinal::Initialise> {
    using Type = colmetrics::InitialiseFn;
};
template <>
struct engines::EntryType<colmetrics::Ordinal::Terminate> {
    using Type = colmetrics::TerminateFn;
};
template <>
struct engines::EntryType<colmetrics::Ordinal::IsStatisticsWindow> {
    using Type = colmetrics::IsStatisticsWindowFn;
};
template <>
struct engines::EntryType<colmetrics::Ordinal::SetStatisticPosition> {
    using Type = colmetrics::SetStatisticPositionFn;
};
template <>
struct engines::EntryType<colmetrics::Ordinal::GetStatistic> {
    using Type = colmetrics::GetStatisticFn;
};
template <>
struct engines::EntryType<colmetrics::Ordinal::CreateStatisticsWindow> {
    using Type = colmetrics::CreateStatisticsWindowFn;
};
