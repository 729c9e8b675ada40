#pragma once
// The fit the Zizarudiva Vodiri runs: the chosen equation's text with its variables defined by
// the picked columns, run by the curve-fit engine, and what the run found in words and values.
// The engine's worksheet (the columns col() reads) is set by the caller.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct WizardFitParameter {
    std::string name;
    std::string value; // the fitted value as the shortest text that reads back the same
};

struct WizardFitOutcome {
    int state = 0; // the engine's FitState code
    // The run's state in words; a fault of the text names its line and position.
    std::string message;
    // The parameters with their fitted values; empty when the run found none.
    std::vector<WizardFitParameter> parameters;
    // TRUE when the parameters may be used: the fit converged, ran out of iterations or
    // stopped short of its tolerance (the report says how it ended).
    BOOL usable = FALSE;
};

// Gives the fit the equation's text with the variables' definitions rewritten for the data
// format and the picked columns (0-based). FALSE with the reason in message when the text
// cannot be read or the columns are too few for the format; the fit's text is then empty.
BOOL PrepareWizardFit(WORD fit, const std::string& equationText, int formatCode,
                      const std::vector<int>& columns, std::string* message);

// Runs the prepared fit from its initial parameters, or with bMore from where the last run
// stopped.
WizardFitOutcome RunWizardFit(WORD fit, BOOL bMore);

// The names the parameters' definitions give, in the order of the lines.
std::vector<std::string> ParameterNamesOf(const std::string& parametersSection);
