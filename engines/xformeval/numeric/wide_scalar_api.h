#pragma once
// The wider number type the evaluator also computes in: binary floating point with a 113-bit
// significand (about 34 significant digits), for results that double precision cannot hold,
// such as residuals far below the rounding of the data they are taken from.
//
// A double that enters a wide computation (a worksheet value, a number of the text) stands for
// the shortest decimal that reads back as it: the value as it was typed, not its binary
// approximation. A missing value becomes a NaN.

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/eigen.hpp>

#include <Eigen/Core>

namespace xformeval {

using Wide = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<113, boost::multiprecision::digit_base_2, void, std::int16_t, -16382,
                                         16383>,
    boost::multiprecision::et_off>;

using WideVector = Eigen::Matrix<Wide, Eigen::Dynamic, 1>;
using WideMatrix = Eigen::Matrix<Wide, Eigen::Dynamic, Eigen::Dynamic>;

// The shortest decimal that reads back as the double, in the wider type.
Wide WideOfTyped(double value);

// e^x to within 1e-31 of it, several times faster than the general exp of the type (which it
// uses beyond the range of doubles, |x| >= 710).
Wide ExpOf(const Wide& x);

} // namespace xformeval
