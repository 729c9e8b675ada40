/*
 * Prepares an equation for the curve-fit engine, runs it and collects the outcome. The engine
 * keeps the text and results under the fit handle, so PrepareWizardFit must succeed on a handle
 * before RunWizardFit is called with it. Engine functions are looked up by ordinal at each use,
 * and a lookup that yields nothing is treated as a failure or an empty answer.
 */
#include "regression/wizard_fit.h"

#include "engines/curvefit/curvefit_api.h"
#include "regression/fit_data_format.h"

#include <cstdio>

using curvefit::FitState;
using curvefit::Ordinal;

namespace {

constexpr char kTooFewColumns[] = "Pick a column for every variable of the equation.";
constexpr char kUnreadableText[] = "The equation's text could not be given to the fit.";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Without this, a blank text would reach substr with npos as its start, which throws.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <Ordinal O>
std::vector<std::string> NamesOf(WORD fit, int count) {
    std::vector<std::string> names;
    auto entry = curvefit::Entry<O>();
    for (int i = 0; entry && i < count; ++i) {
        // The first call, without a buffer, only asks for the length; the second fills a buffer
        // with room for the terminating zero, which the resize then drops. A name of 2 characters
        // takes a buffer of 3.
        const int length = entry(fit, i, nullptr, 0);
        std::string name(static_cast<std::size_t>(length) + 1, '\0');
        entry(fit, i, name.data(), length + 1);
        name.resize(static_cast<std::size_t>(length));
        names.push_back(std::move(name));
    }
    return names;
}

template <Ordinal O>
int CountOf(WORD fit) {
    auto entry = curvefit::Entry<O>();
    return entry ? entry(fit) : 0;
}

BOOL SetText(WORD fit, const char* text) {
    auto set = curvefit::Entry<Ordinal::SetFitText>();
    return set && set(fit, text) == curvefit::kDone;
}

} // namespace

// Reads one definition per line, so "a = 1", an indented "b = 2" and "c = 3" give a and c.
std::vector<std::string> ParameterNamesOf(const std::string& parametersSection) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < parametersSection.size()) {
        auto end = parametersSection.find('\n', start);
        if (end == std::string::npos)
            end = parametersSection.size();
        std::string line = parametersSection.substr(start, end - start);
        start = end + 1;
        // The comment goes first, so that an equals sign inside it does not make the line a
        // definition.
        if (const auto comment = line.find(';'); comment != std::string::npos)
            line.erase(comment);
        const auto equals = line.find('=');
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || equals == std::string::npos)
            continue;
        std::string name = Trimmed(line.substr(0, equals));
        // The size check keeps a lone quote, which is both front and back, from being taken for a
        // quoted name.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = UnquoteName(std::string_view(name).substr(1, name.size() - 2));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

BOOL PrepareWizardFit(WORD fit, const std::string& equationText, int formatCode,
                      const std::vector<int>& columns, std::string* message) {
    // The text is set twice: first as given, so that the engine can name its variables, then with
    // their definitions rewritten for the picked columns.
    if (!SetText(fit, equationText.c_str())) {
        if (message)
            *message = kUnreadableText;
        return FALSE;
    }
    FitVariableNames names;
    names.independents = NamesOf<Ordinal::IndependentName>(fit, CountOf<Ordinal::IndependentCount>(fit));
    names.dependents = NamesOf<Ordinal::DependentName>(fit, CountOf<Ordinal::DependentCount>(fit));
    std::string text = equationText;
    if (!BuildFitVariableText(text, formatCode, columns, names)) {
        // Clears the unrewritten text, which would otherwise stay in the fit and could be run.
        SetText(fit, nullptr);
        if (message)
            *message = kTooFewColumns;
        return FALSE;
    }
    return SetText(fit, text.c_str());
}

WizardFitOutcome RunWizardFit(WORD fit, BOOL bMore) {
    WizardFitOutcome outcome;
    auto run = curvefit::Entry<Ordinal::Fit>();
    auto words = curvefit::Entry<Ordinal::FitMessage>();
    if (!run || !words)
        return outcome;
    outcome.state = run(fit, bMore ? 1 : 0);
    // Fetched before the state is judged, so that a run that failed still returns its words.
    words(fit, &outcome.message);
    const auto state = static_cast<FitState>(outcome.state);
    if (state != FitState::Converged && state != FitState::NotConverged && state != FitState::Singular &&
        state != FitState::Stopped)
        return outcome;

    const int parameterCount = CountOf<Ordinal::ParameterCount>(fit);
    const int used = CountOf<Ordinal::UsedRowCount>(fit);
    // Equal counts pass: 3 parameters need at least 3 used rows. With fewer, the engine's state is
    // kept, but its message is replaced and no parameters are returned.
    if (used < parameterCount) {
        // Fewer observations than parameters cannot determine them, whatever the solver found.
        char text[160];
        std::snprintf(text, sizeof text,
                      "The equation has %d parameters but only %d observations: more observations "
                      "are needed to determine them.",
                      parameterCount, used);
        outcome.message = text;
        return outcome;
    }
    std::string section;
    if (auto parameters = curvefit::Entry<Ordinal::ParametersText>())
        parameters(fit, &section, 0);
    // Names come from the definitions and values from the engine by index, so they are paired by
    // position; a value beyond the last name gets an empty one.
    const std::vector<std::string> names = ParameterNamesOf(section);
    auto value = curvefit::Entry<Ordinal::ParameterText>();
    for (int p = 0; value && p < parameterCount; ++p) {
        const int length = value(fit, p, nullptr, 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        value(fit, p, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        outcome.parameters.push_back(
            {p < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(p)] : std::string(), text});
    }
    // A singular fit still lists its values, but they are not to be used.
    outcome.usable = state != FitState::Singular;
    return outcome;
}
