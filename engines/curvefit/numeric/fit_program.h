#pragma once
// A fit text read into what the fitter runs: the data definitions, the parameters with their
// initial values, the model's statements, one fit statement per dependent variable, the
// constraints and the options.
//
// The Equations section holds assignments and fit statements:
//   fit <model> to <observed> [with weight <weight>]
// where the weight is the observation's weight (1/variance): its residual counts with the
// factor sqrt(weight). A constraint is a comparison of two expressions that are linear in the
// parameters (<, <=, >, >=; a strict one is held as the non-strict one). Options, each
// "name = value":
//   Iterations  the most steps one run takes (More Iterations runs as many again)
//   Step Size   the bound of the first step, relative to the size of the scaled parameters
//   Tolerance   the relative change of the parameters below which the fit has converged
//   Units       the angle units: 90 degrees, 314 radians, 100 grads, or the words

#include "engines/curvefit/numeric/fit_text.h"
#include "engines/xformeval/numeric/vector_program.h"

#include <memory>
#include <string>
#include <vector>

namespace curvefit {

struct FitOptions {
    int iterations = 100;
    double stepSize = 100;
    double tolerance = 1e-10;
    xformeval::AngleUnits units = xformeval::AngleUnits::Radians;
};

// The option names as the text writes them.
inline constexpr char kIterationsOption[] = "Iterations";
inline constexpr char kStepSizeOption[] = "Step Size";
inline constexpr char kToleranceOption[] = "Tolerance";
inline constexpr char kUnitsOption[] = "Units";

struct FitStatement {
    std::unique_ptr<xformeval::Node> model;
    std::unique_ptr<xformeval::Node> observed;
    std::unique_ptr<xformeval::Node> weight; // null: every weight is 1
    std::string dependent;                   // the observed variable's name
    int line = 0;
};

struct ConstraintStatement {
    std::unique_ptr<xformeval::Node> left;
    std::unique_ptr<xformeval::Node> right;
    bool atLeast = true; // left >= right; else left <= right
    int line = 0;
    int position = 0;
};

struct FitProgram {
    std::vector<xformeval::Statement> variables;
    std::vector<xformeval::Statement> parameters;
    std::vector<xformeval::Statement> equations;
    std::vector<FitStatement> fits;
    std::vector<ConstraintStatement> constraints;
    FitOptions options;
    std::vector<std::string> dependents;
    // The variables of the Variables section that the models read, in their order there.
    std::vector<std::string> independents;
};

// The units an option value names: a code (90, 314, 100) or a word (degrees, radians, grads).
bool ReadUnits(std::string_view value, xformeval::AngleUnits* units);

// Reads the text; an ExpressionError names the line (in the whole text) and position of a fault.
FitProgram ReadFitProgram(const FitText& text);

} // namespace curvefit
