// The wizard's fit: a standard equation over picked columns finds its parameters, and every way
// a run can go wrong leaves the user a message that says why, with no parameters to use.

#include "regression/wizard_fit.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"
#include "regression/fit_data_format.h"
#include "regression/standard_equations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A name that is not in the table fails the test without stopping it, and the caller still gets a
// valid reference, to an equation with empty text.
const StandardEquation& Equation(const char* section, const char* name) {
    for (const StandardEquation& equation : StandardEquations()) {
        if (equation.section == section && equation.name == name)
            return equation;
    }
    ADD_FAILURE() << section << "/" << name;
    // Static because the function returns a reference, which must outlive the call.
    static const StandardEquation none;
    return none;
}

class WizardFit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::Open>()(&fit, nullptr, 0, 1), curvefit::kDone);
    }
    void TearDown() override { curvefit::Entry<curvefit::Ordinal::Close>()(fit, 0); }

    // The columns the fit reads from now on (the text is given first, as the wizard does).
    void Columns(std::vector<std::vector<double>> columns) {
        // The fit is given a pointer to this member, so the columns must live in the fixture and
        // not in a local. Assigning new columns keeps the address the same.
        source = xformeval::MemoryColumnSource(std::move(columns));
        curvefit::FindFit(fit)->SetColumns(&source);
    }
    // Values arrive as text and are parsed here. A missing name records a failure and returns 0,
    // so a test expecting 0 still fails.
    double Value(const WizardFitOutcome& outcome, const char* name) {
        for (const WizardFitParameter& p : outcome.parameters) {
            if (p.name == name)
                return std::strtod(p.value.c_str(), nullptr);
        }
        ADD_FAILURE() << "no parameter " << name;
        return 0;
    }

    WORD fit = 0;
    xformeval::MemoryColumnSource source;
};

// The picked columns replace the equation's own: x from the third column, y from the first.
TEST_F(WizardFit, AStandardEquationFindsItsParametersInThePickedColumns) {
    std::string message;
    // The picked indexes count from 0 and follow the order of the format, x then y, so {2, 0} is
    // the third column for x and the first for y.
    ASSERT_TRUE(
        PrepareWizardFit(fit, Equation("Polynomial", "Linear").text, kFitFormatXYPair, {2, 0}, &message))
        << message;
    // The data is exactly y = 2 + 3x: x = 1 gives 5 and x = 5 gives 17. The zeros in the second
    // column would spoil the result if it were read by mistake.
    Columns({{5, 8, 11, 14, 17}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}});
    const WizardFitOutcome outcome = RunWizardFit(fit, FALSE);
    EXPECT_EQ(outcome.state, static_cast<int>(curvefit::FitState::Converged)) << outcome.message;
    EXPECT_TRUE(outcome.usable);
    // An assertion, since the next lines index the list and would run past its end if it were
    // shorter.
    ASSERT_EQ(outcome.parameters.size(), 2u);
    EXPECT_EQ(outcome.parameters[0].name, "y0");
    EXPECT_EQ(outcome.parameters[1].name, "a");
    EXPECT_NEAR(Value(outcome, "y0"), 2.0, 1e-9);
    EXPECT_NEAR(Value(outcome, "a"), 3.0, 1e-9);
}

TEST_F(WizardFit, TooFewColumnsForTheFormatLeaveNoFitText) {
    std::string message;
    EXPECT_FALSE(
        PrepareWizardFit(fit, Equation("Polynomial", "Linear").text, kFitFormatXYPair, {0}, &message));
    EXPECT_EQ(message, "Pick a column for every variable of the equation.");
    std::string text;
    // A refused preparation must leave the fit without text; the engine answers 0 when it has none
    // to give.
    EXPECT_EQ(curvefit::Entry<curvefit::Ordinal::FitTextOf>()(fit, &text), 0);
}

TEST_F(WizardFit, EveryFailedRunSaysWhyAndGivesNoParametersToUse) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<double>> columns;
        curvefit::FitState state;
        const char* words;
    };
    const std::string head = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\n";
    // Exactly y = 1 + 2x, so the cases using it fail because of their text and not because of the
    // data.
    const std::vector<std::vector<double>> line = {{1, 2, 3, 4}, {3, 5, 7, 9}};
    // In the singular case only the sum a + b affects the result, so no single pair of values is
    // best. The infeasible case asks for a above 2 and below 1 at once.
    const Case cases[] = {
        {"syntax", head + "[Equations]\r\nfit a + b * * x to y\r\n", line, curvefit::FitState::TextError,
         "line 8, position"},
        {"undefined name", head + "[Equations]\r\nfit a + q * x to y\r\n", line,
         curvefit::FitState::TextError, "\"q\" has no value"},
        {"no data",
         head + "[Equations]\r\nfit a + b * x to y\r\n",
         {{1, 2}, {}},
         curvefit::FitState::NoData,
         "No observation"},
        {"more parameters than observations",
         head + "c = 1\r\n[Equations]\r\nfit a + b * x + c * x^2 to y\r\n",
         {{1, 2}, {3, 5}},
         curvefit::FitState::Singular,
         "3 parameters but only 2 observations"},
        {"singular", head + "[Equations]\r\nfit (a + b) * x to y\r\n", line, curvefit::FitState::Singular,
         "singular"},
        {"infeasible", head + "[Equations]\r\nfit a + b * x to y\r\n[Constraints]\r\na > 2\r\na < 1\r\n",
         line, curvefit::FitState::Infeasible, "The constraints cannot all be met."},
    };
    for (const Case& c : cases) {
        std::string message;
        // Preparation succeeds even for text that cannot be parsed: the error shows up in the run.
        // All cases share one fit, so each preparation also has to replace what the failed run
        // before it left.
        ASSERT_TRUE(PrepareWizardFit(fit, c.text, kFitFormatXYPair, {0, 1}, &message)) << c.what << message;
        Columns(c.columns);
        const WizardFitOutcome outcome = RunWizardFit(fit, FALSE);
        EXPECT_EQ(outcome.state, static_cast<int>(c.state)) << c.what;
        EXPECT_NE(outcome.message.find(c.words), std::string::npos) << c.what << ": " << outcome.message;
        EXPECT_FALSE(outcome.usable) << c.what;
    }
}

TEST_F(WizardFit, ParameterNamesComeFromTheirDefinitionLines) {
    // The indented "+ 2" continues the line above and defines nothing, \d stands for a double
    // quote inside a quoted name, a line starting with a semicolon is skipped, and "c=x==1" is
    // split at its first equals sign.
    EXPECT_EQ(ParameterNamesOf("a = 1\r\n  + 2\r\n\"rate \\d1\\d\" = 3 ; a comment\r\n; b = 4\r\nc=x==1\r\n"),
              (std::vector<std::string>{"a", "rate \"1\"", "c"}));
}

} // namespace
