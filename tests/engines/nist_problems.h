#pragma once
// The NIST StRD nonlinear regression problems: their models in the fit text's language, and
// the reference files (starting values, certified values, data) read at run time. Shared by the
// curve fitter's accuracy test and its benchmark.

#include <string>
#include <vector>

namespace nist {

struct Problem {
    const char* name;
    const char* model; // in the fit text's language, over x (or x1, x2) and b1, b2, ...
    const char* observed = "y";
    // Lanczos1's residuals (about 1e-13) are only some hundred times the error of its data
    // stored as doubles (its 2.5134 is off by 1.4e-16), so in any double-precision fit its
    // residual sum of squares, and the standard errors that scale with it, hold only 2-3
    // digits; its parameters are held to the full 6.
    bool belowRounding = false;
};

// The 27 problems, lower difficulty first.
const std::vector<Problem>& Problems();

struct Reference {
    std::vector<double> start1, start2, certified, certifiedSe;
    double residualSumOfSquares = 0;
    std::vector<std::vector<double>> columns; // y, then the predictors
};

// The problem's file NAME.dat in the folder; empty values when it cannot be read.
Reference ReadReference(const std::string& folder, const std::string& name);

// A fit text for the problem from the given start: y in column 1, the predictors after it.
std::string FitTextOf(const Problem& problem, const Reference& reference, const std::vector<double>& start);

} // namespace nist
