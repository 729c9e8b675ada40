#pragma once
// The graph property engine: the entries the program calls by ordinal through the module
// table, and their types. Reach an entry with grafprop::Entry<grafprop::Ordinal::...>(),
// which answers null when the module registered under kModuleName lacks it.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "platform/win/wintypes.h"

namespace grafprop {

inline constexpr char kModuleName[] = "GRAFPROP";

enum class Ordinal : WORD {
    InsertGraphicCells = 9,
    Initialise = 10,
    Terminate = 11,
};

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
using TerminateFn = BOOL(HINSTANCE instance);
// The Insert Graphic Cells dialog over a worksheet grid window: the chosen symbol, line or
// fill pattern names written down from the window's insertion cell. 1 when cells were
// written, 0 when cancelled or when the window has no sheet.
using InsertGraphicCellsFn = int(HWND worksheet, int);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();

} // namespace grafprop

template <>
struct engines::EntryType<grafprop::Ordinal::InsertGraphicCells> {
    using Type = grafprop::InsertGraphicCellsFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::Initialise> {
    using Type = grafprop::InitialiseFn;
};
template <>
struct engines::EntryType<grafprop::Ordinal::Terminate> {
    using Type = grafprop::TerminateFn;
};
