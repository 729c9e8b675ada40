// Linear least-squares problems of several kinds (with and without a constant term, a degree-10
// polynomial on x from -9 to -3, a quadratic with x in the millions, six related regressors, an
// exact quintic, a weighted line, a plane), fitted from the starts the standard library uses
// (y0 = mean(y), the rest 0) through the curve-fit engine and the statistics record the report
// prints. Every parameter, standard error, residual standard deviation and R^2 must agree with
// the reference values to 6 significant digits, digits counted as -log10(|x - c| / |c|) (or
// -log10(|x|) where the reference is 0). The references are the exact least-squares solutions
// of the data as written, worked out with mpmath at 80 digits (tests/data/lls/make_reference.py).

#include "linear_problems.h"
#include "results_engine_fit.h"

#include "regression/regression_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using linear::LinearProblem;

namespace {

// Significant digits of agreement; a reference of nothing (an exact fit's errors) counts the
// digits by which the value is nothing.
double Digits(double value, double certified) {
    if (value == certified)
        return 15;
    if (std::abs(certified) < 1e-40)
        return std::min(15.0, -std::log10(std::abs(value)));
    return std::min(15.0, -std::log10(std::abs(value - certified) / std::abs(certified)));
}

} // namespace

TEST(LinearAccuracy, ReferenceProblemsToSixDigitsFromTheLibrarysStarts) {
    std::printf("%-17s parameter  std. error  residual sd  R^2\n", "problem");
    for (const std::string& name : linear::ProblemNames()) {
        SCOPED_TRACE(name);
        const LinearProblem problem = linear::Read(linear::DataFolder(), name);
        ASSERT_FALSE(problem.certified.empty());
        ASSERT_EQ(problem.certified.size(), problem.parameters.size());
        regression_test::ResultsEngineFit fit(linear::FitTextOf(problem), problem.columns);
        ASSERT_EQ(fit.state, static_cast<int>(curvefit::FitState::Converged))
            << curvefit::FindFit(fit.handle)->Message();
        const std::unique_ptr<ORegressionStatistics> statistics = ComputeFitStatistics(fit.handle);
        ASSERT_NE(statistics, nullptr);
        EXPECT_EQ(statistics->HasConstantTerm(), problem.constant);
        double parameterDigits = 15;
        double errorDigits = 15;
        for (std::size_t p = 0; p < problem.certified.size(); ++p) {
            const int index = static_cast<int>(p);
            const double value = statistics->CoeffReg(index);
            const double error = statistics->StdErr(index);
            EXPECT_GE(Digits(value, problem.certified[p].value), 6)
                << problem.certified[p].name << " = " << value;
            EXPECT_GE(Digits(error, problem.certified[p].error), 6)
                << problem.certified[p].name << " std. error " << error;
            parameterDigits = std::min(parameterDigits, Digits(value, problem.certified[p].value));
            errorDigits = std::min(errorDigits, Digits(error, problem.certified[p].error));
        }
        const double sdDigits = Digits(statistics->StdErrEst(), problem.residualSd);
        const double rDigits = Digits(statistics->RSquare(), problem.rSquare);
        EXPECT_GE(sdDigits, 6) << statistics->StdErrEst();
        EXPECT_GE(rDigits, 6) << statistics->RSquare();
        // The fit page's R^2 is the report's.
        const double engineR2 = curvefit::Entry<curvefit::Ordinal::RSquare>()(fit.handle);
        EXPECT_GE(Digits(engineR2, problem.rSquare), 6) << engineR2;
        // No report prints a negative sum of squares or F; without a constant term the totals
        // are taken about zero, with a degree of freedom for every observation.
        EXPECT_GE(statistics->RegrSS(), 0);
        EXPECT_GE(statistics->RegrF(), 0);
        const int n = statistics->GetNData();
        const int coefficients = statistics->GetNCoeff();
        EXPECT_EQ(statistics->RegrDF(), problem.constant ? coefficients - 1 : coefficients);
        EXPECT_EQ(statistics->TotDF(), problem.constant ? n - 1 : n);
        std::printf("%-17s %9.1f %11.1f %12.1f %4.1f\n", name.c_str(), parameterDigits, errorDigits, sdDigits,
                    rDigits);
    }
}
