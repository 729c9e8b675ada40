#pragma once
// The t-test engine: the entries the program calls by ordinal through the module table, and
// their types. Reach an entry with ttester::Entry<ttester::Ordinal::...>().
//
// A run compares two columns of the worksheet behind a grid window: Student's t-test of two
// independent groups (pooled variance, with the F test of equal variances), or the paired
// t-test of the rows where both columns hold numbers. When the variances of the groups differ,
// the result also gives Welch's t-test. The result is shown to the user in a message box over
// the window and kept as the engine's last result.

#include "engines/entry.h"
#include "engines/ttester/numeric/t_test_result_api.h"
#include "platform/win/wintypes.h"

#include <string>

namespace ttester {

inline constexpr char kModuleName[] = "TTESTER";

enum class Ordinal : WORD {
    RunTest = 3,
    Initialise = 5,
    Terminate = 6,
};

// The kind of test RunTest is asked for.
inline constexpr int kPairedTest = 0;
inline constexpr int kIndependentTest = 1;

// The caption of the result and failure boxes.
inline constexpr char kResultCaption[] = "t-test";

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end.
using TerminateFn = BOOL(HINSTANCE instance);
// (instance, grid window the columns are read from, window that owns the result box, kind of
// test (kIndependentTest or kPairedTest), first column, second column (0-based), help
// context): runs the test and shows its result. Non-zero when a result was shown; 0 when the
// engine is not started, a window is no grid window or the columns cannot be tested (a box
// says why).
using RunTestFn = BOOL(HINSTANCE instance, HWND sheetWindow, HWND owner, int independent, int firstColumn,
                       int secondColumn, DWORD helpContext);

// The result of the last run that showed one, and the text it showed; a run that failed
// leaves both as they were. For diagnostics and tests.
const TestResult* LastResult();
const std::string& LastResultText();

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace ttester

template <>
struct engines::EntryType<ttester::Ordinal::Initialise> {
    using Type = ttester::InitialiseFn;
};
template <>
struct engines::EntryType<ttester::Ordinal::Terminate> {
    using Type = ttester::TerminateFn;
};
template <>
struct engines::EntryType<ttester::Ordinal::RunTest> {
    using Type = ttester::RunTestFn;
};
