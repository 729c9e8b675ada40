// The polynomial a plot's regression line draws and the half-widths of its 95 % bands, against
// values worked out by hand.
#include "engines/pagewin/render/regression_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using pagewin::PolynomialFit;

TEST(RegressionFit, AStraightLineAndItsBandsMatchTheTextbook) {
    // y = 1 + 1.2 x with residuals -0.2, 0.6, -1.6, 2.2, -1: s = sqrt(8.8 / 3), t(0.975, 3) =
    // 3.18245; the bands' half-widths are t s sqrt(h) and t s sqrt(1 + h) with
    // h = 1/5 + (x - 3)^2 / 10.
    const auto fit =
        PolynomialFit::Of(std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{2, 4, 3, 8, 6}, 1);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->At(0), 1.0, 1e-12);
    EXPECT_NEAR(fit->At(10), 13.0, 1e-12);
    struct Width {
        double x;
        bool prediction;
        double expected;
    };
    for (const Width& w : {Width{3, false, 2.4375682893}, Width{3, true, 5.9707985220},
                           Width{5, false, 4.2219921240}, Width{5, true, 6.8944842680}})
        EXPECT_NEAR(fit->HalfWidth(w.x, w.prediction), w.expected, 1e-8) << w.x << " " << w.prediction;
}

TEST(RegressionFit, TheOrderFollowsTheDataItHas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A parabola through six points is found exactly; its bands have no width.
    const auto parabola = PolynomialFit::Of(std::vector<double>{0, 1, 2, 3, 4, 5},
                                            std::vector<double>{1, 6, 17, 34, 57, 86}, 2);
    ASSERT_TRUE(parabola.has_value());
    EXPECT_NEAR(parabola->At(2.5), 1 + 2 * 2.5 + 3 * 2.5 * 2.5, 1e-9);
    EXPECT_NEAR(parabola->HalfWidth(2.5, true), 0, 1e-6);
    // An order of 5 over three distinct x (a pair left out for its NaN) is a parabola through
    // them, with no degree of freedom left for bands.
    const auto lowered =
        PolynomialFit::Of(std::vector<double>{0, 1, 2, nan}, std::vector<double>{1, 6, 17, 3}, 5);
    ASSERT_TRUE(lowered.has_value());
    EXPECT_NEAR(lowered->At(3), 34, 1e-9);
    EXPECT_TRUE(std::isnan(lowered->HalfWidth(1, false)));
    // Fewer than two distinct x make no line.
    EXPECT_FALSE(
        PolynomialFit::Of(std::vector<double>{2, 2, 2}, std::vector<double>{1, 2, 3}, 1).has_value());
    EXPECT_FALSE(PolynomialFit::Of(std::vector<double>{1, nan}, std::vector<double>{1, 2}, 1).has_value());
}

} // namespace
