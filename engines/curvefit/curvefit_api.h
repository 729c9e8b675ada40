#pragma once
// The curve-fit engine: the entries the program calls by ordinal through the module table,
// and their types. Reach an entry with curvefit::Entry<curvefit::Ordinal::...>(), which
// answers null when the module registered under kModuleName lacks it.
//
// Fits are named by 16-bit handles (from Open). Each keeps its fit text (fit_text.h says how
// it is laid out), the worksheet its col() expressions read, and the results of its last run.
// Per-row entries take engine rows: every row of the observed values, used or skipped; a
// value that does not exist (a skipped row's gradient, no results, an index out of range) is
// the missing value. Long texts travel as std::string, so no text is ever cut; names and
// values travel in the caller's buffer of the size given, cut on a character boundary, and
// the entry answers the whole text's length.

#include "engines/entry.h"
#include "platform/win/wintypes.h"

#include <string>

namespace curvefit {

inline constexpr char kModuleName[] = "CURVEFIT";

enum class Ordinal : WORD {
    Open = 15,
    Close = 16,
    ParameterCount = 18,
    RowCount = 19,
    ObservedValue = 21,
    PredictedValue = 22,
    IndependentValue = 23,
    Gradient = 24,
    Covariance = 25,
    ParameterValue = 26,
    ParameterText = 28,
    FitTextOf = 31,
    CompanionValue = 32,
    TextToKeep = 36,
    VariablesText = 37,
    ParametersText = 38,
    EquationsText = 39,
    ConstraintsText = 40,
    IterationsText = 42,
    StepSizeText = 43,
    ToleranceText = 44,
    Units = 45,
    SetVariablesText = 48,
    SetParametersText = 49,
    SetEquationsText = 50,
    SetConstraintsText = 51,
    SetIterations = 53,
    SetStepSize = 54,
    SetTolerance = 55,
    SetUnits = 56,
    SetFitText = 60,
    DependentCount = 61,
    IndependentCount = 62,
    VariableCount = 63,
    EndSession = 69,
    DependentName = 73,
    IndependentName = 74,
    WeightFactor = 75,
    SetWorksheet = 76,
    Worksheet = 77,
    SetWizardWindow = 78,
    Fit = 80,
    FitMessage = 81,
    ModelValues = 82,
    RowUsed = 83,
    Norm = 84,
    RSquare = 85,
    Iterations = 86,
    ConstraintActive = 87,
    UsedRowCount = 88,
    HasConstant = 89,
    TextFault = 90,
};

// What the last run came to; the codes are those of the Fit entry.
enum class FitState : int {
    NotRun = 0,
    Converged = 1,
    NotConverged = 2, // the iterations ran out: More Iterations continues
    Singular = 3,     // converged, but the data do not determine every parameter
    Infeasible = 4,   // the constraints cannot all be met
    TextError = 5,    // the fit text has a fault
    NoData = 6,       // no observation has every value
    NotFinite = 7,    // the model gives no finite value at the initial parameters
    NoParameters = 8, // the text defines no parameter or no fit statement
    // No step lowered the sum further though the gradient test was not met: the parameters
    // stand where the iterations stalled. More Iterations tries again.
    Stopped = 9,
};

// Answers of the entries that report success.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1; // a bad handle or argument: nothing changed

// (out handle, program instance, 0, 1): a new fit with an empty text; kDone, or kFailed
// when no handle is left or the out handle is null.
using OpenFn = int(WORD* handle, HINSTANCE instance, int, int);
// Ends the fit; kDone, or kFailed for a handle that names none.
using CloseFn = int(WORD fit, int);
// Counts: the parameters (the fitted ones after a run, else those the text defines), the
// engine rows, the used rows, the dependent, independent and all variables.
using CountFn = int(WORD fit);
// A value of a row.
using RowValueFn = double(WORD fit, int row);
// A value of (row or parameter, variable or parameter).
using PairValueFn = double(WORD fit, int first, int second);
// A value of a parameter.
using ParameterValueFn = double(WORD fit, int parameter);
// (index, buffer, size): a parameter's fitted value as the shortest text that reads back as the
// same double, or a variable's name; the whole text's length ("" and 0 beyond the last).
using IndexedTextFn = int(WORD fit, int index, LPSTR buffer, int size);
// The whole fit text, or a section's lines, or an option's value text; its length.
using TextFn = int(WORD fit, std::string* text);
// (text, flag): a section's lines; for TextToKeep with a non-zero flag, the fit text with the
// fitted values written into the parameters' definitions.
using FlaggedTextFn = int(WORD fit, std::string* text, int flag);
// Replaces a section's lines, an option's value, or (SetFitText) the whole text; a null text
// empties it. kDone or kFailed.
using SetTextFn = int(WORD fit, LPCSTR text);
// The trigonometric units: 90 degrees, 314 radians, 100 grads.
using UnitsFn = int(WORD fit);
using SetUnitsFn = int(WORD fit, int units);
// The session that used the fit ends: the fit lets go of its worksheet and wizard windows.
using EndSessionFn = int(WORD fit, void* state);
// The worksheet window whose sheet col() reads (null for none); kFailed for a window that is
// no worksheet grid.
using SetWindowFn = int(WORD fit, HWND window);
using WindowFn = HWND(WORD fit);
// Runs the fit from the initial parameters, or with `more` from where the last run stopped;
// answers the FitState code.
using FitFn = int(WORD fit, int more);
// The last run's state in words (a fault of the text names its line and position); answers
// the FitState code.
using FitMessageFn = int(WORD fit, std::string* text);
// (dependent, count, values of each independent variable one after the other, out): the
// fitted model at count points; kDone, or kFailed when it cannot be evaluated.
using ModelValuesFn = int(WORD fit, int dependent, int count, const double* independents, double* out);
// Whether a row (or a constraint) is used (holds as an equality at the solution).
using IndexFlagFn = BOOL(WORD fit, int index);
using FitValueFn = double(WORD fit);
// Whether the fitted model has a constant term (its parameters can shift every fitted value by
// one amount); FALSE without results.
using FitFlagFn = BOOL(WORD fit);
// The fault that keeps the fit text from being read, with its line and position ("line L,
// position P: ..."), into text; 1 when there is one, 0 (and an empty text) when it reads.
using TextFaultFn = int(WORD fit, std::string* text);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

class CurveFit;
// The fit a handle names, or null (not an entry: for benchmarks and tests, which reach the
// engine's class through its own header, curve_fit.h).
CurveFit* FindFit(WORD fit);

} // namespace curvefit

#define CURVEFIT_ENTRY(ordinal, type)                                                                        \
    template <>                                                                                              \
    struct engines::EntryType<curvefit::Ordinal::ordinal> {                                                  \
        using Type = curvefit::type;                                                                         \
    };
CURVEFIT_ENTRY(Open, OpenFn)
CURVEFIT_ENTRY(Close, CloseFn)
CURVEFIT_ENTRY(ParameterCount, CountFn)
CURVEFIT_ENTRY(RowCount, CountFn)
CURVEFIT_ENTRY(ObservedValue, RowValueFn)
CURVEFIT_ENTRY(PredictedValue, RowValueFn)
CURVEFIT_ENTRY(IndependentValue, PairValueFn)
CURVEFIT_ENTRY(Gradient, PairValueFn)
CURVEFIT_ENTRY(Covariance, PairValueFn)
CURVEFIT_ENTRY(ParameterValue, ParameterValueFn)
CURVEFIT_ENTRY(ParameterText, IndexedTextFn)
CURVEFIT_ENTRY(FitTextOf, TextFn)
CURVEFIT_ENTRY(CompanionValue, ParameterValueFn)
CURVEFIT_ENTRY(TextToKeep, FlaggedTextFn)
CURVEFIT_ENTRY(VariablesText, FlaggedTextFn)
CURVEFIT_ENTRY(ParametersText, FlaggedTextFn)
CURVEFIT_ENTRY(EquationsText, FlaggedTextFn)
CURVEFIT_ENTRY(ConstraintsText, FlaggedTextFn)
CURVEFIT_ENTRY(IterationsText, TextFn)
CURVEFIT_ENTRY(StepSizeText, TextFn)
CURVEFIT_ENTRY(ToleranceText, TextFn)
CURVEFIT_ENTRY(Units, UnitsFn)
CURVEFIT_ENTRY(SetVariablesText, SetTextFn)
CURVEFIT_ENTRY(SetParametersText, SetTextFn)
CURVEFIT_ENTRY(SetEquationsText, SetTextFn)
CURVEFIT_ENTRY(SetConstraintsText, SetTextFn)
CURVEFIT_ENTRY(SetIterations, SetTextFn)
CURVEFIT_ENTRY(SetStepSize, SetTextFn)
CURVEFIT_ENTRY(SetTolerance, SetTextFn)
CURVEFIT_ENTRY(SetUnits, SetUnitsFn)
CURVEFIT_ENTRY(SetFitText, SetTextFn)
CURVEFIT_ENTRY(DependentCount, CountFn)
CURVEFIT_ENTRY(IndependentCount, CountFn)
CURVEFIT_ENTRY(VariableCount, CountFn)
CURVEFIT_ENTRY(EndSession, EndSessionFn)
CURVEFIT_ENTRY(DependentName, IndexedTextFn)
CURVEFIT_ENTRY(IndependentName, IndexedTextFn)
CURVEFIT_ENTRY(WeightFactor, RowValueFn)
CURVEFIT_ENTRY(SetWorksheet, SetWindowFn)
CURVEFIT_ENTRY(Worksheet, WindowFn)
CURVEFIT_ENTRY(SetWizardWindow, SetWindowFn)
CURVEFIT_ENTRY(Fit, FitFn)
CURVEFIT_ENTRY(FitMessage, FitMessageFn)
CURVEFIT_ENTRY(ModelValues, ModelValuesFn)
CURVEFIT_ENTRY(RowUsed, IndexFlagFn)
CURVEFIT_ENTRY(Norm, FitValueFn)
CURVEFIT_ENTRY(RSquare, FitValueFn)
CURVEFIT_ENTRY(Iterations, CountFn)
CURVEFIT_ENTRY(ConstraintActive, IndexFlagFn)
CURVEFIT_ENTRY(UsedRowCount, CountFn)
CURVEFIT_ENTRY(HasConstant, FitFlagFn)
CURVEFIT_ENTRY(TextFault, TextFaultFn)
#undef CURVEFIT_ENTRY
