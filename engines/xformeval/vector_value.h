#pragma once
// The value of an expression: a vector of doubles, a scalar being a vector of one element.
//
// A value may also carry the partial derivatives of every element with respect to a set of
// seeds (forward-mode automatic differentiation): the curve fitter seeds its parameters and
// reads the exact Jacobian of the model from the result. A value without partials is a
// constant with respect to every seed.
//
// The worksheet's missing value (all 64 bits set) marks a missing element; it propagates
// through every operation, and its partials are 0.

#include <Eigen/Core>

#include <cstdint>
#include <cstring>

namespace xformeval {

inline bool IsMissing(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == ~std::uint64_t{0};
}

inline double Missing() {
    const std::uint64_t bits = ~std::uint64_t{0};
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct VectorValue {
    Eigen::ArrayXd values;
    // One row per seed by values.size() columns (each column the gradient of one element),
    // or no row at all for a constant.
    Eigen::ArrayXXd partials;

    VectorValue() = default;
    explicit VectorValue(Eigen::ArrayXd v) : values(std::move(v)) {}

    static VectorValue Scalar(double value) {
        VectorValue result;
        result.values.setConstant(1, value);
        return result;
    }
    // A scalar that is seed number `seed` of `seeds`: its partial is 1 for that seed.
    static VectorValue Seed(double value, int seed, int seeds) {
        VectorValue result = Scalar(value);
        result.partials.setZero(seeds, 1);
        result.partials(seed, 0) = 1.0;
        return result;
    }

    Eigen::Index Size() const { return values.size(); }
    bool HasPartials() const { return partials.rows() > 0; }
    Eigen::Index Seeds() const { return partials.rows(); }
};

} // namespace xformeval
