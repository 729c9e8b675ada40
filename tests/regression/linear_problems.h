#pragma once
// The linear least-squares reference problems (tests/data/lls, made by make_reference.py with
// their reference values): read at run time, and the fit text of each from the standard
// library's kind of starts. Shared by the fitter's accuracy test and its benchmark.

#include <string>
#include <vector>

namespace linear {

struct Certified {
    std::string name;
    double value = 0;
    double error = 0;
};

struct LinearProblem {
    std::string model; // over the parameters and x1..xk
    std::vector<std::string> parameters;
    std::vector<std::string> starts;
    bool constant = true; // the model has a constant term
    bool weighted = false;
    std::vector<std::vector<double>> columns; // x1..xk, y, then w when weighted
    std::vector<Certified> certified;
    double residualSd = 0;
    double rSquare = 0;
};

// The problems' names, the hardest first.
const std::vector<std::string>& ProblemNames();

// The folder of the reference files: CORVIDA_TEST_DATA's "lls", else tests/data/lls.
std::string DataFolder();

// The problem's file NAME.txt in the folder; empty values when it cannot be read.
LinearProblem Read(const std::string& folder, const std::string& name);

// The fit text: x1..xk, y (and w) in columns 1, 2, ..., the model fitted to y (with weight w).
std::string FitTextOf(const LinearProblem& problem);

} // namespace linear
