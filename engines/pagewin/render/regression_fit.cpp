/*
 * Fits a least-squares polynomial to the finite pairs, then gives its value and band half-width at
 * an x. Of does all the solving and stores the results. Powers builds the row of powers for both
 * the fit and the later evaluation, so the coefficients and the inverse stay in the same shifted
 * and scaled variable.
 */
#include "engines/pagewin/render/regression_fit.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pagewin {

std::optional<PolynomialFit> PolynomialFit::Of(std::span<const double> x, std::span<const double> y,
                                               int order) {
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i])) {
            xs.push_back(x[i]);
            ys.push_back(y[i]);
        }
    std::vector<double> distinct = xs;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // With a single distinct x, scale_ would be 0, and Powers divides by it.
    if (distinct.size() < 2)
        return std::nullopt;
    PolynomialFit fit;
    // Counts the constant term too: order 3 with three distinct x gives min(3, 2) + 1 = 3 terms, a
    // parabola.
    const int terms = std::min(std::max(order, 1), static_cast<int>(distinct.size()) - 1) + 1;
    // Powers of x moved to [-1, 1] keep the normal matrix well conditioned.
    fit.centre_ = (distinct.front() + distinct.back()) / 2;
    fit.scale_ = (distinct.back() - distinct.front()) / 2;
    const auto n = static_cast<Eigen::Index>(xs.size());
    Eigen::MatrixXd powers(n, terms);
    Eigen::VectorXd values(n);
    // Must come before the loop, as must centre_ and scale_: Powers reads all three.
    fit.coefficients_ = Eigen::VectorXd::Zero(terms); // its size is the number of powers
    for (Eigen::Index i = 0; i < n; ++i) {
        powers.row(i) = fit.Powers(xs[static_cast<std::size_t>(i)]).transpose();
        values(i) = ys[static_cast<std::size_t>(i)];
    }
    fit.coefficients_ = powers.colPivHouseholderQr().solve(values);
    fit.inverse_ = (powers.transpose() * powers).inverse();
    const Eigen::Index freedom = n - terms;
    // As many terms as points leave no residual scatter to estimate; At still works, while the NaN
    // carries through HalfWidth.
    if (freedom <= 0) {
        fit.spread_ = std::numeric_limits<double>::quiet_NaN();
        return fit;
    }
    const double deviation = std::sqrt((values - powers * fit.coefficients_).squaredNorm() / double(freedom));
    const boost::math::students_t t(static_cast<double>(freedom));
    // 2.5 % in the upper tail leaves 95 % between the two limits; with 8 degrees of freedom the
    // quantile is about 2.306.
    fit.spread_ = deviation * boost::math::quantile(boost::math::complement(t, 0.025));
    return fit;
}

Eigen::VectorXd PolynomialFit::Powers(double x) const {
    const auto terms = coefficients_.size();
    Eigen::VectorXd powers(terms);
    const double u = (x - centre_) / scale_;
    double power = 1;
    for (Eigen::Index k = 0; k < terms; ++k, power *= u)
        powers(k) = power;
    return powers;
}

double PolynomialFit::At(double x) const {
    return Powers(x).dot(coefficients_);
}

double PolynomialFit::HalfWidth(double x, bool prediction) const {
    const Eigen::VectorXd powers = Powers(x);
    // The added 1 is the new value's own scatter, on top of the uncertainty of the fitted mean.
    return spread_ * std::sqrt((prediction ? 1.0 : 0.0) + powers.dot(inverse_ * powers));
}

} // namespace pagewin
