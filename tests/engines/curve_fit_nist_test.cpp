// The curve fitter against the NIST StRD nonlinear regression problems: every problem from both
// starting points, read from the reference files at test time. Every parameter must agree with
// its certified value to 6 significant digits, every standard error to 4 and the residual sum of
// squares to 6, digits counted as -log10(|x - c| / |c|). The digits reached are printed.

#include "nist_problems.h"

#include "engines/curvefit/curve_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The folder comes from CORVIDA_TEST_DATA when that is set; otherwise the path is relative, so the
// test must then run from the directory that holds tests/data.
std::string DataFolder() {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/nist-strd-nls";
}

// Counts agreeing digits from the relative error: 2.001 against 2 gives 0.001 / 2 = 5e-4, about
// 3.3 digits. An error larger than the certified value itself gives a negative count.
double Digits(double value, double certified) {
    if (value == certified)
        return 15.0;
    // The cap of 15 keeps a nearly exact match, close to the limit of a double, from outranking an
    // exact one.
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
    for (const nist::Problem& problem : nist::Problems()) {
        const nist::Reference reference = nist::ReadReference(DataFolder(), problem.name);
        // A reference without certified values ends the whole test here, since there would be
        // nothing to compare against.
        ASSERT_FALSE(reference.certified.empty()) << problem.name;
        xformeval::MemoryColumnSource columns;
        for (std::size_t c = 0; c < reference.columns.size(); ++c)
            columns.SetColumn(static_cast<int>(c), reference.columns[c]);
        for (int startNumber = 1; startNumber <= 2; ++startNumber) {
            const auto& start = startNumber == 1 ? reference.start1 : reference.start2;
            // A new fitter for each start, so the second run takes nothing over from the first;
            // both read the same columns, which outlive them.
            curvefit::CurveFit fit;
            fit.SetColumns(&columns);
            fit.SetText(nist::FitTextOf(problem, reference, start));
            const curvefit::FitState state = fit.Run(false);
            const int n = fit.ParameterCount();
            const int observations = fit.UsedRowCount();
            // A parameter count that differs from the reference starts at 0 digits, and as later
            // steps only take minimums, the case must fail.
            double parameterDigits = n == static_cast<int>(reference.certified.size()) ? 15 : 0;
            double errorDigits = parameterDigits;
            const double sum = fit.Norm() * fit.Norm();
            for (int p = 0; p < n && p < static_cast<int>(reference.certified.size()); ++p) {
                parameterDigits = std::min(parameterDigits, Digits(fit.Parameter(p), reference.certified[p]));
                // The covariance is the bare inverse of the normal matrix, so it is scaled by the
                // residual variance first: an entry of 0.04 with a sum of 12 over 14 observations
                // and 2 parameters gives sqrt(0.04 * 12 / 12) = 0.2.
                const double se = std::sqrt(fit.Covariance(p, p) * sum / (observations - n));
                errorDigits = std::min(errorDigits, Digits(se, reference.certifiedSe[p]));
            }
            const double sumDigits = Digits(sum, reference.residualSumOfSquares);
            const bool ok = state == curvefit::FitState::Converged && parameterDigits >= 6 &&
                            errorDigits >= 4 && sumDigits >= 6;
            std::printf("%-9s %5d %11d %17.1f %18.1f %11.1f %s\n", problem.name, startNumber,
                        fit.Iterations(), parameterDigits, errorDigits, sumDigits,
                        ok ? "" : fit.Message().c_str());
            // A failed case doesn't stop the loop, so the table and the totals still cover the
            // remaining problems.
            EXPECT_TRUE(ok) << problem.name << " from start " << startNumber << ": " << fit.Message();
            passed += ok ? 1 : 0;
            ++cases;
            worstParameter = std::min(worstParameter, parameterDigits);
            worstError = std::min(worstError, errorDigits);
            worstSum = std::min(worstSum, sumDigits);
        }
    }
    std::printf(
        "%d of %d fits certified to 6/4/6 digits; fewest digits: parameters %.1f, standard errors %.1f, RSS "
        "%.1f\n",
        passed, cases, worstParameter, worstError, worstSum);
}
