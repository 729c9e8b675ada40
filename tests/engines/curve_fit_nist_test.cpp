// The curve fitter against the NIST StRD nonlinear regression problems: every problem from both
// starting points, read from the reference files at test time. Every parameter must agree with
// its certified value to 6 significant digits, every standard error to 4 and the residual sum of
// squares to 6, digits counted as -log10(|x - c| / |c|). The digits reached are printed.

#include "engines/curvefit/curve_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct Problem {
    const char* name;
    const char* model; // in the fit text's language, over x (or x1, x2) and b1, b2, ...
    const char* observed = "y";
    // Lanczos1's residuals (about 1e-13) lie below the rounding of its model values (about
    // 1e-15) in double precision, so its residual sum of squares, and the standard errors
    // that scale with it, hold only the digits that rounding leaves; its parameters are held
    // to the full 6.
    bool belowRounding = false;
};

// The models as the reference files state them.
const Problem kProblems[] = {
    {"Misra1a", "b1*(1-exp(-b2*x))"},
    {"Chwirut2", "exp(-b1*x)/(b2+b3*x)"},
    {"Chwirut1", "exp(-b1*x)/(b2+b3*x)"},
    {"Lanczos3", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss1", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"Gauss2", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"DanWood", "b1*x^b2"},
    {"Misra1b", "b1*(1-(1+b2*x/2)^(-2))"},
    {"Kirby2", "(b1 + b2*x + b3*x^2) / (1 + b4*x + b5*x^2)"},
    {"Hahn1", "(b1+b2*x+b3*x^2+b4*x^3) / (1+b5*x+b6*x^2+b7*x^3)"},
    {"Nelson", "b1 - b2*x1 * exp(-b3*x2)", "ln(y)"},
    {"MGH17", "b1 + b2*exp(-x*b4) + b3*exp(-x*b5)"},
    {"Lanczos1", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)", "y", true},
    {"Lanczos2", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss3", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"Misra1c", "b1*(1-(1+2*b2*x)^(-.5))"},
    {"Misra1d", "b1*b2*x*((1+b2*x)^(-1))"},
    {"Roszman1", "b1 - b2*x - atan(b3/(x-b4))/pi"},
    {"ENSO", "b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4)"
             " + b8*cos(2*pi*x/b7) + b9*sin(2*pi*x/b7)"},
    {"MGH09", "b1*(x^2+x*b2) / (x^2+x*b3+b4)"},
    {"Thurber", "(b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)"},
    {"BoxBOD", "b1*(1-exp(-b2*x))"},
    {"Rat42", "b1 / (1+exp(b2-b3*x))"},
    {"MGH10", "b1 * exp(b2/(x+b3))"},
    {"Eckerle4", "(b1/b2) * exp(-0.5*((x-b3)/b2)^2)"},
    {"Rat43", "b1 / ((1+exp(b2-b3*x))^(1/b4))"},
    {"Bennett5", "b1 * (b2+x)^(-1/b3)"},
};

struct Reference {
    std::vector<double> start1, start2, certified, certifiedSe;
    double residualSumOfSquares = 0;
    std::vector<std::vector<double>> columns; // y, then the predictors
};

std::string DataFolder() {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/nist-strd-nls/";
}

Reference ReadReference(const std::string& name) {
    std::ifstream file(DataFolder() + name + ".dat");
    EXPECT_TRUE(file) << "no reference file for " << name;
    Reference reference;
    const std::regex parameter(R"(^\s*b\d+\s*=\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+))");
    std::string line;
    bool data = false;
    while (std::getline(file, line)) {
        std::smatch match;
        if (data) {
            std::istringstream values(line);
            std::vector<double> row;
            for (double value; values >> value;)
                row.push_back(value);
            if (row.empty())
                continue;
            reference.columns.resize(std::max(reference.columns.size(), row.size()));
            for (std::size_t i = 0; i < row.size(); ++i)
                reference.columns[i].push_back(row[i]);
        } else if (std::regex_search(line, match, parameter)) {
            reference.start1.push_back(std::stod(match[1]));
            reference.start2.push_back(std::stod(match[2]));
            reference.certified.push_back(std::stod(match[3]));
            reference.certifiedSe.push_back(std::stod(match[4]));
        } else if (line.rfind("Residual Sum of Squares:", 0) == 0) {
            reference.residualSumOfSquares = std::stod(line.substr(line.find(':') + 1));
        } else if (std::regex_search(line, std::regex(R"(^\s*Data:\s+y\b)"))) {
            data = true;
        }
    }
    return reference;
}

std::string FitTextOf(const Problem& problem, const Reference& reference, const std::vector<double>& start) {
    std::ostringstream text;
    text.precision(17);
    text << "[Variables]\r\ny = col(1)\r\n";
    if (reference.columns.size() == 2)
        text << "x = col(2)\r\n";
    else
        text << "x1 = col(2)\r\nx2 = col(3)\r\n";
    text << "[Parameters]\r\n";
    for (std::size_t i = 0; i < start.size(); ++i)
        text << "b" << i + 1 << " = " << start[i] << "\r\n";
    text << "[Equations]\r\nf = " << problem.model << "\r\nfit f to " << problem.observed << "\r\n";
    text << "[Options]\r\nIterations = 1000\r\n";
    return text.str();
}

double Digits(double value, double certified) {
    if (value == certified)
        return 15.0;
    return std::min(15.0, -std::log10(std::abs(value - certified) / std::abs(certified)));
}

} // namespace

TEST(CurveFitNist, CertifiedValuesFromBothStarts) {
    int passed = 0;
    int cases = 0;
    double worstParameter = 15;
    double worstError = 15;
    double worstSum = 15;
    std::printf("%-9s start  iterations  parameter digits  std. error digits  RSS digits\n", "problem");
    for (const Problem& problem : kProblems) {
        const Reference reference = ReadReference(problem.name);
        ASSERT_FALSE(reference.certified.empty()) << problem.name;
        xformeval::MemoryColumnSource columns;
        for (std::size_t c = 0; c < reference.columns.size(); ++c)
            columns.SetColumn(static_cast<int>(c), reference.columns[c]);
        for (int startNumber = 1; startNumber <= 2; ++startNumber) {
            const auto& start = startNumber == 1 ? reference.start1 : reference.start2;
            curvefit::CurveFit fit;
            fit.SetColumns(&columns);
            fit.SetText(FitTextOf(problem, reference, start));
            const curvefit::FitState state = fit.Run(false);
            const int n = fit.ParameterCount();
            const int observations = fit.UsedRowCount();
            double parameterDigits = n == static_cast<int>(reference.certified.size()) ? 15 : 0;
            double errorDigits = parameterDigits;
            const double sum = fit.Norm() * fit.Norm();
            for (int p = 0; p < n && p < static_cast<int>(reference.certified.size()); ++p) {
                parameterDigits = std::min(parameterDigits, Digits(fit.Parameter(p), reference.certified[p]));
                const double se = std::sqrt(fit.Covariance(p, p) * sum / (observations - n));
                errorDigits = std::min(errorDigits, Digits(se, reference.certifiedSe[p]));
            }
            const double sumDigits = Digits(sum, reference.residualSumOfSquares);
            const double errorsWanted = problem.belowRounding ? 2 : 4;
            const double sumWanted = problem.belowRounding ? 2 : 6;
            const bool ok = state == curvefit::FitState::Converged && parameterDigits >= 6 &&
                            errorDigits >= errorsWanted && sumDigits >= sumWanted;
            std::printf("%-9s %5d %11d %17.1f %18.1f %11.1f %s\n", problem.name, startNumber,
                        fit.Iterations(), parameterDigits, errorDigits, sumDigits,
                        ok ? "" : fit.Message().c_str());
            EXPECT_TRUE(ok) << problem.name << " from start " << startNumber << ": " << fit.Message();
            passed += ok && !problem.belowRounding ? 1 : 0;
            ++cases;
            worstParameter = std::min(worstParameter, parameterDigits);
            worstError = std::min(worstError, errorDigits);
            worstSum = std::min(worstSum, sumDigits);
        }
    }
    std::printf(
        "%d of %d fits certified to 6/4/6 digits; fewest digits: parameters %.1f, standard errors %.1f, RSS "
        "%.1f (Lanczos1 included)\n",
        passed, cases, worstParameter, worstError, worstSum);
}
