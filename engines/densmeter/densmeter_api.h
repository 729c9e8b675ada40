#pragma once
// The data-density meter engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with densmeter::Entry<densmeter::Ordinal::...>().
//
// No meter device exists on this system: the engine answers only IsAvailable (0), and the
// entries that drive a meter are absent, so the module table reports them missing and the
// commands that use them stay disabled.

#include "engines/entry.h"
#include "platform/win/wintypes.h"

namespace densmeter {

inline constexpr char kModuleName[] = "DENSMETER";

enum class Ordinal : WORD {
    Start = 2,
    Stop = 3,
    Attach = 4,
    IsRunning = 5,
    IsAvailable = 6,
    ShouldStart = 8,
};

// Non-zero when a data-density meter can be used. No meter device exists on this system,
// so the engine answers 0.
using IsAvailableFn = BOOL();
// Starts the meter on the page window: non-zero on success.
using StartFn = BOOL(HWND pageWindow);
// Stops the meter running on the page window.
using StopFn = BOOL(HWND pageWindow);
// Gives the running meter a new page window.
using AttachFn = BOOL(HWND pageWindow);
// Non-zero while the meter runs.
using IsRunningFn = BOOL();
// Non-zero when the meter should start with a new page window.
using ShouldStartFn = BOOL();

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace densmeter

template <>
struct engines::EntryType<densmeter::Ordinal::IsAvailable> {
    using Type = densmeter::IsAvailableFn;
};
template <>
struct engines::EntryType<densmeter::Ordinal::Start> {
    using Type = densmeter::StartFn;
};
template <>
struct engines::EntryType<densmeter::Ordinal::Stop> {
    using Type = densmeter::StopFn;
};
template <>
struct engines::EntryType<densmeter::Ordinal::Attach> {
    using Type = densmeter::AttachFn;
};
template <>
struct engines::EntryType<densmeter::Ordinal::IsRunning> {
    using Type = densmeter::IsRunningFn;
};
template <>
struct engines::EntryType<densmeter::Ordinal::ShouldStart> {
    using Type = densmeter::ShouldStartFn;
};
