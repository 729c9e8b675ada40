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
