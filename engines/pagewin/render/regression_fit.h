#pragma once
// The least-squares polynomial a plot's regression line draws, with the half-widths of its 95 %
// bands: of the fitted mean (confidence) and of a new value (prediction).

#include <Eigen/Dense>

#include <optional>
#include <span>

namespace pagewin {

class PolynomialFit {
public:
    // The fit of the order (1: a straight line) through the finite pairs, its order lowered to
    // one below the number of distinct x; none with fewer than two distinct x.
    static std::optional<PolynomialFit> Of(std::span<const double> x, std::span<const double> y, int order);

    double At(double x) const;
    // Half the band's width at x; NaN when the fit leaves no degree of freedom for one.
    double HalfWidth(double x, bool prediction) const;

private:
    Eigen::VectorXd Powers(double x) const;

    Eigen::VectorXd coefficients_; // of the powers of (x - centre) / scale
    Eigen::MatrixXd inverse_;      // the inverse of the powers' normal matrix
    double centre_ = 0;
    double scale_ = 1;
    double spread_ = 0; // the t quantile times the residuals' standard deviation; NaN: no bands
};

} // namespace pagewin
