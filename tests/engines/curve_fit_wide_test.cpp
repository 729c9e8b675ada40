// Fits whose residuals lie at the rounding of their data: the fitter carries them on in the
// wide type, so that data the model meets exactly, as typed, give parameters equal to the
// typed values and a sum of squares of nothing, where doubles leave residuals of about 1e-16.

#include "engines/curvefit/curve_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct ExactCase {
    const char* name;
    const char* model;   // over x, with parameters a and b
    const char* options; // extra lines of the text (constraints, weights)
    std::vector<double> x;
    std::vector<double> y;
    double a;
    double b;
};

std::string TextOf(const ExactCase& c) {
    return std::string("[Variables]\r\nx = col(1)\r\ny = col(2)\r\nw = col(3)\r\n"
                       "[Parameters]\r\na = 1\r\nb = 1\r\n[Equations]\r\nf = ") +
           c.model + "\r\n" + c.options;
}

} // namespace

TEST(CurveFitWide, DataTheModelMeetsAsTypedLeaveNoResidual) {
    const std::vector<double> x = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1};
    const ExactCase cases[] = {
        {"line",
         "a + b * x",
         "fit f to y\r\n",
         x,
         {0.37, 0.44, 0.51, 0.58, 0.65, 0.72, 0.79, 0.86, 0.93, 1.07},
         0.3,
         0.7},
        {"weighted line",
         "a + b * x",
         "fit f to y with weight w\r\n",
         x,
         {0.37, 0.44, 0.51, 0.58, 0.65, 0.72, 0.79, 0.86, 0.93, 1.07},
         0.3,
         0.7},
        // 3 / (0.5 + x): every value a short decimal
        {"rational",
         "a / (b + x)",
         "fit f to y\r\n",
         {0.5, 1, 1.5, 2.5, 3.5, 5.5, 7, 9.5, 14.5, 29.5},
         {3, 2, 1.5, 1, 0.75, 0.5, 0.4, 0.3, 0.2, 0.1},
         3,
         0.5},
    };
    for (const ExactCase& c : cases) {
        xformeval::MemoryColumnSource columns;
        columns.SetColumn(0, c.x);
        columns.SetColumn(1, c.y);
        columns.SetColumn(2, {1, 2, 0.5, 4, 1, 1, 3, 0.25, 1, 2});
        curvefit::CurveFit fit;
        fit.SetColumns(&columns);
        fit.SetText(TextOf(c));
        ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << c.name << ": " << fit.Message();
        EXPECT_NEAR(fit.Parameter(0), c.a, 1e-15 * c.a) << c.name;
        EXPECT_NEAR(fit.Parameter(1), c.b, 1e-15 * c.b) << c.name;
        EXPECT_LT(fit.Norm(), 1e-25) << c.name;
        // The covariance is that of the refined fit, not lost on the way.
        EXPECT_GT(fit.Covariance(0, 0), 0) << c.name;
        EXPECT_GT(fit.Covariance(1, 1), 0) << c.name;
        EXPECT_NEAR(fit.Covariance(0, 1), fit.Covariance(1, 0), 1e-12 * std::abs(fit.Covariance(0, 1)))
            << c.name;
    }
}

// Constraints hold whether the solution rests on them (the wide steps, which know nothing of
// them, are not taken) or lies inside them.
TEST(CurveFitWide, ConstraintsHoldOnTheRefinedFit) {
    struct Case {
        const char* constraint;
        bool bounds; // the solution rests on the constraint
    };
    const Case cases[] = {
        {"a <= 0.3\r\n", true},
        {"b >= 0.7\r\n", true},
        {"a + b <= 1\r\n", true},
        {"a <= 0.5\r\n", false},
    };
    xformeval::MemoryColumnSource columns;
    columns.SetColumn(0, {0.1, 0.2, 0.3, 0.4, 0.5});
    columns.SetColumn(1, {0.37, 0.44, 0.51, 0.58, 0.65});
    for (const Case& c : cases) {
        curvefit::CurveFit fit;
        fit.SetColumns(&columns);
        fit.SetText(
            std::string("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 0\r\nb = 0\r\n"
                        "[Equations]\r\nfit a + b * x to y\r\n[Constraints]\r\n") +
            c.constraint);
        ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << c.constraint << fit.Message();
        // Every constraint allows the exact solution a = 0.3, b = 0.7.
        EXPECT_NEAR(fit.Parameter(0), 0.3, 1e-12) << c.constraint;
        EXPECT_NEAR(fit.Parameter(1), 0.7, 1e-12) << c.constraint;
        EXPECT_EQ(fit.ConstraintActive(0), c.bounds) << c.constraint;
        // A bound the solution rests on keeps the fit in doubles; a free fit is carried on.
        EXPECT_LT(fit.Norm(), c.bounds ? 1e-13 : 1e-25) << c.constraint;
    }
}
