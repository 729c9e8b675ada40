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
ENGINE_ENTRY(Ordinal::Open, OpenFn);
// Ends the fit; kDone, or kFailed for a handle that names none.
using CloseFn = int(WORD fit, int);
ENGINE_ENTRY(Ordinal::Close, CloseFn);
// Counts: the parameters (the fitted ones after a run, else those the text defines), the
// engine rows, the used rows, the dependent, independent and all variables.
using CountFn = int(WORD fit);
ENGINE_ENTRY(Ordinal::ParameterCount, CountFn);
ENGINE_ENTRY(Ordinal::RowCount, CountFn);
ENGINE_ENTRY(Ordinal::DependentCount, CountFn);
ENGINE_ENTRY(Ordinal::IndependentCount, CountFn);
ENGINE_ENTRY(Ordinal::VariableCount, CountFn);
ENGINE_ENTRY(Ordinal::Iterations, CountFn);
ENGINE_ENTRY(Ordinal::UsedRowCount, CountFn);
// A value of a row.
using RowValueFn = double(WORD fit, int row);
ENGINE_ENTRY(Ordinal::ObservedValue, RowValueFn);
ENGINE_ENTRY(Ordinal::PredictedValue, RowValueFn);
ENGINE_ENTRY(Ordinal::WeightFactor, RowValueFn);
// A value of (row or parameter, variable or parameter).
using PairValueFn = double(WORD fit, int first, int second);
ENGINE_ENTRY(Ordinal::IndependentValue, PairValueFn);
ENGINE_ENTRY(Ordinal::Gradient, PairValueFn);
ENGINE_ENTRY(Ordinal::Covariance, PairValueFn);
// A value of a parameter.
using ParameterValueFn = double(WORD fit, int parameter);
ENGINE_ENTRY(Ordinal::ParameterValue, ParameterValueFn);
ENGINE_ENTRY(Ordinal::CompanionValue, ParameterValueFn);
// (index, buffer, size): a parameter's fitted value as the shortest text that reads back as the
// same double, or a variable's name; the whole text's length ("" and 0 beyond the last).
using IndexedTextFn = int(WORD fit, int index, LPSTR buffer, int size);
ENGINE_ENTRY(Ordinal::ParameterText, IndexedTextFn);
ENGINE_ENTRY(Ordinal::DependentName, IndexedTextFn);
ENGINE_ENTRY(Ordinal::IndependentName, IndexedTextFn);
// The whole fit text, or a section's lines, or an option's value text; its length.
using TextFn = int(WORD fit, std::string* text);
ENGINE_ENTRY(Ordinal::FitTextOf, TextFn);
ENGINE_ENTRY(Ordinal::IterationsText, TextFn);
ENGINE_ENTRY(Ordinal::StepSizeText, TextFn);
ENGINE_ENTRY(Ordinal::ToleranceText, TextFn);
// (text, flag): a section's lines; for TextToKeep with a non-zero flag, the fit text with the
// fitted values written into the parameters' definitions.
using FlaggedTextFn = int(WORD fit, std::string* text, int flag);
ENGINE_ENTRY(Ordinal::TextToKeep, FlaggedTextFn);
ENGINE_ENTRY(Ordinal::VariablesText, FlaggedTextFn);
ENGINE_ENTRY(Ordinal::ParametersText, FlaggedTextFn);
ENGINE_ENTRY(Ordinal::EquationsText, FlaggedTextFn);
ENGINE_ENTRY(Ordinal::ConstraintsText, FlaggedTextFn);
// Replaces a section's lines, an option's value, or (SetFitText) the whole text; a null text
// empties it. kDone or kFailed.
using SetTextFn = int(WORD fit, LPCSTR text);
ENGINE_ENTRY(Ordinal::SetVariablesText, SetTextFn);
ENGINE_ENTRY(Ordinal::SetParametersText, SetTextFn);
ENGINE_ENTRY(Ordinal::SetEquationsText, SetTextFn);
ENGINE_ENTRY(Ordinal::SetConstraintsText, SetTextFn);
ENGINE_ENTRY(Ordinal::SetIterations, SetTextFn);
ENGINE_ENTRY(Ordinal::SetStepSize, SetTextFn);
ENGINE_ENTRY(Ordinal::SetTolerance, SetTextFn);
ENGINE_ENTRY(Ordinal::SetFitText, SetTextFn);
// The trigonometric units: 90 degrees, 314 radians, 100 grads.
using UnitsFn = int(WORD fit);
ENGINE_ENTRY(Ordinal::Units, UnitsFn);
using SetUnitsFn = int(WORD fit, int units);
ENGINE_ENTRY(Ordinal::SetUnits, SetUnitsFn);
// The session that used the fit ends: the fit lets go of its worksheet and wizard windows.
using EndSessionFn = int(WORD fit, void* state);
ENGINE_ENTRY(Ordinal::EndSession, EndSessionFn);
// The worksheet window whose sheet col() reads (null for none); kFailed for a window that is
// no worksheet grid.
using SetWindowFn = int(WORD fit, HWND window);
ENGINE_ENTRY(Ordinal::SetWorksheet, SetWindowFn);
ENGINE_ENTRY(Ordinal::SetWizardWindow, SetWindowFn);
using WindowFn = HWND(WORD fit);
ENGINE_ENTRY(Ordinal::Worksheet, WindowFn);
// Runs the fit from the initial parameters, or with `more` from where the last run stopped;
// answers the FitState code.
using FitFn = int(WORD fit, int more);
ENGINE_ENTRY(Ordinal::Fit, FitFn);
// The last run's state in words (a fault of the text names its line and position); answers
// the FitState code.
using FitMessageFn = int(WORD fit, std::string* text);
ENGINE_ENTRY(Ordinal::FitMessage, FitMessageFn);
// (dependent, count, values of each independent variable one after the other, out): the
// fitted model at count points; kDone, or kFailed when it cannot be evaluated.
using ModelValuesFn = int(WORD fit, int dependent, int count, const double* independents, double* out);
ENGINE_ENTRY(Ordinal::ModelValues, ModelValuesFn);
// Whether a row (or a constraint) is used (holds as an equality at the solution).
using IndexFlagFn = BOOL(WORD fit, int index);
ENGINE_ENTRY(Ordinal::RowUsed, IndexFlagFn);
ENGINE_ENTRY(Ordinal::ConstraintActive, IndexFlagFn);
using FitValueFn = double(WORD fit);
ENGINE_ENTRY(Ordinal::Norm, FitValueFn);
ENGINE_ENTRY(Ordinal::RSquare, FitValueFn);
// Whether the fitted model has a constant term (its parameters can shift every fitted value by
// one amount); FALSE without results.
using FitFlagFn = BOOL(WORD fit);
ENGINE_ENTRY(Ordinal::HasConstant, FitFlagFn);
// The fault that keeps the fit text from being read, with its line and position ("line L,
// position P: ..."), into text; 1 when there is one, 0 (and an empty text) when it reads.
using TextFaultFn = int(WORD fit, std::string* text);
ENGINE_ENTRY(Ordinal::TextFault, TextFaultFn);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

using engines::Entry;

class CurveFit;
// The fit a handle names, or null (not an entry: for benchmarks and tests, which reach the
// engine's class through its own header, curve_fit.h).
CurveFit* FindFit(WORD fit);

} // namespace curvefit

#undef CURVEFIT_ENTRY
