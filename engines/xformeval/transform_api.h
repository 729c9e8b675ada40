#pragma once
// The transform evaluator's entries for user-defined transforms: the program starts the
// evaluator, opens a handle on it, runs the transform dialog over a worksheet window with that
// handle, and closes and stops it again. Reach an entry with
// xformeval::Entry<xformeval::TransformOrdinal::...>(), which answers null when the module
// registered under kModuleName lacks it.

#include "engines/entry.h"
#include "engines/xformeval/xformeval_api.h"
#include "platform/win/wintypes.h"

#include <vector>

namespace xformeval {

enum class TransformOrdinal : WORD {
    Run = 18,
    Start = 19,
    Stop = 20,
    Open = 61,
    Close = 62,
};

// Answers of Open, Close and Run.
inline constexpr int kTransformDone = 0;
inline constexpr int kTransformNotStarted = 1;  // Open before Start, or a null handle address
inline constexpr int kTransformBadHandle = 2;   // a handle that is not open
inline constexpr int kTransformNoWorksheet = 3; // Run over a window that is no worksheet window
inline constexpr int kTransformNoDialog = 4;    // the dialog could not be shown

// Starts the evaluator for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Stop.
using StartFn = BOOL(HINSTANCE instance);
// Ends one start: non-zero when there was one to end.
using StopFn = BOOL(HINSTANCE instance);
// (out handle, instance, owner window, reserved): a new handle in *handle and kTransformDone,
// or an error with *handle left 0.
using OpenFn = int(DWORD* handle, HINSTANCE instance, HWND window, int);
// (handle, reserved): kTransformDone, or kTransformBadHandle.
using CloseFn = int(DWORD handle, int);
// (handle, owner window, worksheet window, help context, reserved): the transform dialog over
// the worksheet window's sheet, modal to the owner, until the user closes it. Every run the
// user makes reads the sheet as it is then and writes its columns as one undoable step.
// kTransformDone when the dialog was closed, or an error with nothing shown.
using RunFn = int(DWORD handle, HWND owner, HWND worksheet, DWORD helpContext, int);

constexpr const char* ModuleNameOf(TransformOrdinal) {
    return kModuleName;
}

template <TransformOrdinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The module-table rows of these entries (the module's registration lists them).
std::vector<win::ModuleEntry> TransformEntries();

} // namespace xformeval

template <>
struct engines::EntryType<xformeval::TransformOrdinal::Run> {
    using Type = xformeval::RunFn;
};
template <>
struct engines::EntryType<xformeval::TransformOrdinal::Start> {
    using Type = xformeval::StartFn;
};
template <>
struct engines::EntryType<xformeval::TransformOrdinal::Stop> {
    using Type = xformeval::StopFn;
};
template <>
struct engines::EntryType<xformeval::TransformOrdinal::Open> {
    using Type = xformeval::OpenFn;
};
template <>
struct engines::EntryType<xformeval::TransformOrdinal::Close> {
    using Type = xformeval::CloseFn;
};
