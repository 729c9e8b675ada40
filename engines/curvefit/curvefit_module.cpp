// The curve-fit engine's module: the table of open fits, the entries over it, and its row in
// the module table.

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/xformeval/sheet_column_source.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"

#include <map>
#include <memory>

namespace curvefit {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "curvefit version 4.01"};
// Handles run from 1 to 0xFFFE. Open never hands out 0 or 0xFFFF.
constexpr WORD kLastHandle = 0xFFFE;

// An open fit with the windows it works with.
struct FitSlot {
    CurveFit fit;
    // The window as SetWorksheet took it, kept so that Worksheet can answer it. It is set and
    // cleared together with columns.
    HWND worksheet = nullptr;
    HWND wizard = nullptr;
    // Owned here, while fit holds only the raw pointer given to SetColumns. Give fit another
    // pointer, or null, before this object is replaced or reset, or fit is left with a dangling
    // one.
    std::unique_ptr<xformeval::SheetColumnSource> columns;
};

// Built on first call, so it does not depend on the order in which static objects are initialised.
// Each slot is allocated on its own and stays at one address from Open to Close, which keeps
// pointers from Slot and FindFit good while other fits come and go.
std::map<WORD, std::unique_ptr<FitSlot>>& Fits() {
    static std::map<WORD, std::unique_ptr<FitSlot>> fits;
    return fits;
}

// Answers null for a handle that names no open fit; the entries turn that into their own empty
// answer, such as 0, an empty text, the missing value or kFailed.
FitSlot* Slot(WORD fit) {
    const auto found = Fits().find(fit);
    return found == Fits().end() ? nullptr : found->second.get();
}

// The answer is the length of the whole text without a terminator, whatever was copied. A null
// buffer or a size of 0 therefore just asks for the length, and an answer not below the size tells
// the caller of a cut: a text of 12 bytes with a size of 8 still answers 12.
int CopyOut(const std::string& text, LPSTR buffer, int size) {
    if (buffer && size > 0)
        win::CopyTextCut(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(text.size());
}

int Open(WORD* handle, HINSTANCE, int, int) {
    if (!handle)
        return kFailed;
    // Kept between calls, so a closed handle is not given out again until the numbers have gone
    // round. After opening 1 and 2 and closing 1, the next Open gives 3, and a stale 1 goes on
    // naming nothing.
    static WORD next = 1;
    // One try for each possible handle, so the search ends with kFailed when all 65534 are taken.
    for (int tries = 0; tries < kLastHandle; ++tries) {
        const WORD candidate = next;
        // Wraps from 0xFFFE to 1, stepping over 0xFFFF and 0.
        next = next == kLastHandle ? 1 : static_cast<WORD>(next + 1);
        if (!Slot(candidate)) {
            Fits()[candidate] = std::make_unique<FitSlot>();
            *handle = candidate;
            return kDone;
        }
    }
    return kFailed;
}

// Erasing destroys the slot with its fit and column source, so pointers obtained through FindFit
// end here. The erased count, 1 or 0, tells whether the handle named a fit.
int Close(WORD fit, int) {
    return Fits().erase(fit) ? kDone : kFailed;
}

int ParameterCount(WORD fit) {
    const FitSlot* slot = Slot(fit);
    if (!slot)
        return 0;
    return slot->fit.HasResults() ? slot->fit.ParameterCount()
                                  : static_cast<int>(slot->fit.ParameterNames().size());
}

// The accessor is a template argument, so each instantiation is a plain function with an address
// of its own, which the registration table can hold under an ordinal. The templates below work the
// same way.
template <int (CurveFit::*Count)() const>
int ResultCount(WORD fit) {
    const FitSlot* slot = Slot(fit);
    return slot ? (slot->fit.*Count)() : 0;
}

// The accessors answer their names by value, so each call builds the list anew just to count it.
template <std::vector<std::string> (CurveFit::*Names)() const>
int NameCount(WORD fit) {
    const FitSlot* slot = Slot(fit);
    return slot ? static_cast<int>((slot->fit.*Names)().size()) : 0;
}

int VariableCount(WORD fit) {
    return NameCount<&CurveFit::DependentNames>(fit) + NameCount<&CurveFit::IndependentNames>(fit);
}

template <std::vector<std::string> (CurveFit::*Names)() const>
int NameOf(WORD fit, int index, LPSTR buffer, int size) {
    const FitSlot* slot = Slot(fit);
    const std::vector<std::string> names = slot ? (slot->fit.*Names)() : std::vector<std::string>();
    // The index is checked while still signed; a negative one cast to size_t would become a huge
    // position. Outside the list the text is empty and the length 0.
    return CopyOut(index >= 0 && index < static_cast<int>(names.size())
                       ? names[static_cast<std::size_t>(index)]
                       : std::string(),
                   buffer, size);
}

// Only the handle is checked here. The index goes on as given, so its range is the accessor's to
// check.
template <double (CurveFit::*Value)(int) const>
double IndexedValue(WORD fit, int index) {
    const FitSlot* slot = Slot(fit);
    return slot ? (slot->fit.*Value)(index) : xformeval::Missing();
}

template <double (CurveFit::*Value)(int, int) const>
double PairValue(WORD fit, int first, int second) {
    const FitSlot* slot = Slot(fit);
    return slot ? (slot->fit.*Value)(first, second) : xformeval::Missing();
}

template <double (CurveFit::*Value)() const>
double FitValue(WORD fit) {
    const FitSlot* slot = Slot(fit);
    return slot ? (slot->fit.*Value)() : xformeval::Missing();
}

template <bool (CurveFit::*Flag)(int) const>
BOOL IndexFlag(WORD fit, int index) {
    const FitSlot* slot = Slot(fit);
    return slot && (slot->fit.*Flag)(index);
}

int ParameterText(WORD fit, int p, LPSTR buffer, int size) {
    const FitSlot* slot = Slot(fit);
    return CopyOut(slot ? slot->fit.ParameterText(p) : std::string(), buffer, size);
}

// A null out asks for the length alone. Otherwise the string is replaced, so for an unknown handle
// the caller gets an empty text and not what the string held before.
int TextOut(const std::string& text, std::string* out) {
    if (out)
        *out = text;
    return static_cast<int>(text.size());
}

int WholeText(WORD fit, std::string* text) {
    const FitSlot* slot = Slot(fit);
    return TextOut(slot ? slot->fit.Text().Text() : std::string(), text);
}

int TextToKeep(WORD fit, std::string* text, int withResults) {
    const FitSlot* slot = Slot(fit);
    if (!slot)
        return TextOut({}, text);
    return TextOut(withResults ? slot->fit.TextWithResults() : slot->fit.Text().Text(), text);
}

// The unnamed int is not read; it is there because these entries share FlaggedTextFn with
// TextToKeep.
template <const char* Section>
int SectionText(WORD fit, std::string* text, int) {
    const FitSlot* slot = Slot(fit);
    return TextOut(slot ? slot->fit.Text().Section(Section) : std::string(), text);
}

template <const char* Section>
int SetSectionText(WORD fit, LPCSTR text) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    slot->fit.SetSection(Section, text ? text : "");
    return kDone;
}

// The option's value as the text writes it, or the value in force when it does not.
template <const char* Option>
int OptionText(WORD fit, std::string* text) {
    const FitSlot* slot = Slot(fit);
    if (!slot)
        return TextOut({}, text);
    // A definition in the text wins and is answered exactly as written, without being parsed. Only
    // when there is none do the values of a fresh FitOptions stand in.
    if (const auto value = slot->fit.Text().Definition(kOptionsSection, Option))
        return TextOut(*value, text);
    const FitOptions defaults;
    // Made a std::string so that the comparisons below compare characters, not pointers.
    const std::string name = Option;
    if (name == kIterationsOption)
        return TextOut(std::to_string(defaults.iterations), text);
    char buffer[32];
    // Whatever is neither the iterations nor the step size is taken for the tolerance, so a
    // further option needs a branch of its own here.
    const double value = name == kStepSizeOption ? defaults.stepSize : defaults.tolerance;
    // Seventeen significant digits read back as the same double, at the price of texts such as
    // 0.10000000000000001 for 0.1. The longest such text has 24 characters, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return TextOut(buffer, text);
}

template <const char* Option>
int SetOptionText(WORD fit, LPCSTR text) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    std::string value = text ? text : "";
    // Line ends at the end of the text are dropped, so "100\r\n" is stored as "100".
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
        value.pop_back();
    // A break that remains would spread the value over more than one line of the options section.
    // "1\n2" is refused and the fit text stays as it was.
    if (value.find_first_of("\r\n") != std::string::npos)
        return kFailed;
    slot->fit.SetDefinition(kOptionsSection, Option, value);
    return kDone;
}

int Units(WORD fit) {
    const FitSlot* slot = Slot(fit);
    return static_cast<int>(slot ? slot->fit.Units() : xformeval::AngleUnits::Radians);
}

int SetUnits(WORD fit, int code) {
    FitSlot* slot = Slot(fit);
    xformeval::AngleUnits units;
    // The handle test comes first, and units is read only after UnitsFromCode has succeeded, since
    // it starts without a value.
    if (!slot || !xformeval::UnitsFromCode(code, &units))
        return kFailed;
    slot->fit.SetUnits(units);
    return kDone;
}

int SetFitText(WORD fit, LPCSTR text) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    // kDone tells only that the text was handed over; whether it can be read is for TextFault or
    // the next Fit to say.
    slot->fit.SetText(text ? text : "");
    return kDone;
}

int EndSession(WORD fit, void*) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    // The fit must drop its pointer before the next line destroys the source. The handle stays
    // open with its text, and Close is still needed.
    slot->fit.SetColumns(nullptr);
    slot->columns.reset();
    slot->worksheet = nullptr;
    slot->wizard = nullptr;
    return kDone;
}

int SetWorksheet(WORD fit, HWND window) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    // The new source is built aside, so a window that fails the test below leaves the current
    // worksheet in place. For a null window it stays null, which detaches the sheet.
    std::unique_ptr<xformeval::SheetColumnSource> columns;
    if (window) {
        auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
        // A missing grid entry and a window that answers no sheet handle both give 0, and both are
        // refused.
        const WORD sheet = request ? LOWORD(request(window, grid::kSheetHandle, 0)) : 0;
        if (sheet == 0)
            return kFailed;
        columns = std::make_unique<xformeval::SheetColumnSource>(sheet);
    }
    // The order matters: the fit gets the new pointer while the old source still lives, and the
    // move then destroys the old one. After the move, columns.get() would be null.
    slot->fit.SetColumns(columns.get());
    slot->columns = std::move(columns);
    slot->worksheet = window;
    return kDone;
}

HWND Worksheet(WORD fit) {
    const FitSlot* slot = Slot(fit);
    return slot ? slot->worksheet : nullptr;
}

int SetWizardWindow(WORD fit, HWND window) {
    FitSlot* slot = Slot(fit);
    if (!slot)
        return kFailed;
    slot->wizard = window;
    return kDone;
}

int Fit(WORD fit, int more) {
    FitSlot* slot = Slot(fit);
    return static_cast<int>(slot ? slot->fit.Run(more != 0) : FitState::NotRun);
}

// Reports the stored state without running anything; the text and the code are both read from the
// same fit.
int FitMessage(WORD fit, std::string* text) {
    const FitSlot* slot = Slot(fit);
    TextOut(slot ? slot->fit.Message() : std::string(), text);
    return static_cast<int>(slot ? slot->fit.State() : FitState::NotRun);
}

BOOL HasConstant(WORD fit) {
    const FitSlot* slot = Slot(fit);
    // Results are asked for first, so HasConstant is not consulted before there are any.
    return slot && slot->fit.HasResults() && slot->fit.HasConstant();
}

int TextFault(WORD fit, std::string* text) {
    const FitSlot* slot = Slot(fit);
    const std::string fault = slot ? slot->fit.TextFault() : std::string();
    TextOut(fault, text);
    return fault.empty() ? 0 : 1;
}

int ModelValues(WORD fit, int dependent, int count, const double* independents, double* out) {
    const FitSlot* slot = Slot(fit);
    // A count of 0 is valid and needs neither array.
    if (!slot || count < 0 || (count > 0 && !out))
        return kFailed;
    const auto variables = static_cast<std::size_t>(slot->fit.IndependentNames().size());
    if (variables > 0 && count > 0 && !independents)
        return kFailed;
    std::vector<std::vector<double>> values(variables);
    // The input holds one block of count values per independent variable. With two variables and a
    // count of 3, the first takes elements 0 to 2 and the second 3 to 5. The order of the blocks
    // is that of IndependentNames.
    for (std::size_t v = 0; v < variables; ++v)
        values[v].assign(independents + v * static_cast<std::size_t>(count),
                         independents + (v + 1) * static_cast<std::size_t>(count));
    std::vector<double> model;
    // On failure out has not been written to.
    if (!slot->fit.ModelValues(dependent, values, model))
        return kFailed;
    // Writes exactly count values: points beyond the end of a shorter model result get the missing
    // value, and surplus results are ignored.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::size_t>(i) < model.size() ? model[static_cast<std::size_t>(i)]
                                                            : xformeval::Missing();
    return kDone;
}

// Constructed at program start, which enters the module under its name. A new entry needs an
// Ordinal, its CURVEFIT_ENTRY type in curvefit_api.h and an Export here; without the Export,
// callers get null from Entry.
const win::ModuleRegistration
    registration({kModuleName,
                  "",
                  {win::VersionEntry<kVersion>(),
                   engines::Export<Ordinal::Open>(&Open),
                   engines::Export<Ordinal::Close>(&Close),
                   engines::Export<Ordinal::ParameterCount>(&ParameterCount),
                   engines::Export<Ordinal::RowCount>(&ResultCount<&CurveFit::RowCount>),
                   engines::Export<Ordinal::UsedRowCount>(&ResultCount<&CurveFit::UsedRowCount>),
                   engines::Export<Ordinal::Iterations>(&ResultCount<&CurveFit::Iterations>),
                   engines::Export<Ordinal::ObservedValue>(&IndexedValue<&CurveFit::Observed>),
                   engines::Export<Ordinal::PredictedValue>(&IndexedValue<&CurveFit::Predicted>),
                   engines::Export<Ordinal::WeightFactor>(&IndexedValue<&CurveFit::WeightFactor>),
                   engines::Export<Ordinal::IndependentValue>(&PairValue<&CurveFit::Independent>),
                   engines::Export<Ordinal::Gradient>(&PairValue<&CurveFit::Gradient>),
                   engines::Export<Ordinal::Covariance>(&PairValue<&CurveFit::Covariance>),
                   engines::Export<Ordinal::ParameterValue>(&IndexedValue<&CurveFit::Parameter>),
                   engines::Export<Ordinal::CompanionValue>(&IndexedValue<&CurveFit::Companion>),
                   engines::Export<Ordinal::ParameterText>(&ParameterText),
                   engines::Export<Ordinal::FitTextOf>(&WholeText),
                   engines::Export<Ordinal::TextToKeep>(&TextToKeep),
                   engines::Export<Ordinal::VariablesText>(&SectionText<kVariablesSection>),
                   engines::Export<Ordinal::ParametersText>(&SectionText<kParametersSection>),
                   engines::Export<Ordinal::EquationsText>(&SectionText<kEquationsSection>),
                   engines::Export<Ordinal::ConstraintsText>(&SectionText<kConstraintsSection>),
                   engines::Export<Ordinal::IterationsText>(&OptionText<kIterationsOption>),
                   engines::Export<Ordinal::StepSizeText>(&OptionText<kStepSizeOption>),
                   engines::Export<Ordinal::ToleranceText>(&OptionText<kToleranceOption>),
                   engines::Export<Ordinal::Units>(&Units),
                   engines::Export<Ordinal::SetVariablesText>(&SetSectionText<kVariablesSection>),
                   engines::Export<Ordinal::SetParametersText>(&SetSectionText<kParametersSection>),
                   engines::Export<Ordinal::SetEquationsText>(&SetSectionText<kEquationsSection>),
                   engines::Export<Ordinal::SetConstraintsText>(&SetSectionText<kConstraintsSection>),
                   engines::Export<Ordinal::SetIterations>(&SetOptionText<kIterationsOption>),
                   engines::Export<Ordinal::SetStepSize>(&SetOptionText<kStepSizeOption>),
                   engines::Export<Ordinal::SetTolerance>(&SetOptionText<kToleranceOption>),
                   engines::Export<Ordinal::SetUnits>(&SetUnits),
                   engines::Export<Ordinal::SetFitText>(&SetFitText),
                   engines::Export<Ordinal::DependentCount>(&NameCount<&CurveFit::DependentNames>),
                   engines::Export<Ordinal::IndependentCount>(&NameCount<&CurveFit::IndependentNames>),
                   engines::Export<Ordinal::VariableCount>(&VariableCount),
                   engines::Export<Ordinal::EndSession>(&EndSession),
                   engines::Export<Ordinal::DependentName>(&NameOf<&CurveFit::DependentNames>),
                   engines::Export<Ordinal::IndependentName>(&NameOf<&CurveFit::IndependentNames>),
                   engines::Export<Ordinal::SetWorksheet>(&SetWorksheet),
                   engines::Export<Ordinal::Worksheet>(&Worksheet),
                   engines::Export<Ordinal::SetWizardWindow>(&SetWizardWindow),
                   engines::Export<Ordinal::Fit>(&Fit),
                   engines::Export<Ordinal::FitMessage>(&FitMessage),
                   engines::Export<Ordinal::ModelValues>(&ModelValues),
                   engines::Export<Ordinal::RowUsed>(&IndexFlag<&CurveFit::RowUsed>),
                   engines::Export<Ordinal::Norm>(&FitValue<&CurveFit::Norm>),
                   engines::Export<Ordinal::RSquare>(&FitValue<&CurveFit::RSquare>),
                   engines::Export<Ordinal::ConstraintActive>(&IndexFlag<&CurveFit::ConstraintActive>),
                   engines::Export<Ordinal::HasConstant>(&HasConstant),
                   engines::Export<Ordinal::TextFault>(&TextFault)}});

} // namespace

// The pointer is borrowed from the slot and ends with Close. It lies outside the unnamed namespace
// because the header declares it for other sources.
CurveFit* FindFit(WORD fit) {
    FitSlot* slot = Slot(fit);
    return slot ? &slot->fit : nullptr;
}

} // namespace curvefit
