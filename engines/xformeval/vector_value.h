#pragma once
// The value of an expression: a vector of numbers (doubles, or the wider type of wide_scalar_api.h),
// a scalar being a vector of one element.
//
// A value may also carry the partial derivatives of every element with respect to a set of
// seeds (forward-mode automatic differentiation): the curve fitter seeds its parameters and
// reads the exact Jacobian of the model from the result. A value without partials is a
// constant with respect to every seed.
//
// The worksheet's missing value (all 64 bits set) marks a missing element; it propagates
// through every operation, and its partials are 0. A wider type has no such bit pattern: there
// every NaN is missing.

#include <Eigen/Core>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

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

// Missing for any NaN of a type other than double.
template <typename T>
bool IsMissing(const T& value) {
    using std::isnan;
    return isnan(value);
}

// The missing value of the type.
template <typename T>
T MissingOf() {
    if constexpr (std::is_same_v<T, double>)
        return Missing();
    else
        return std::numeric_limits<T>::quiet_NaN();
}

template <typename T>
struct BasicVectorValue {
    using Array = Eigen::Array<T, Eigen::Dynamic, 1>;
    Array values;
    // The partials with respect to the seeds firstSeed, firstSeed + 1, ...: one row per seed
    // of that run by values.size() columns (each column the gradient of one element), or no
    // row at all for a constant. Seeds outside the run have partial 0, so a term that reads
    // one parameter carries one row however many parameters the model has.
    Eigen::Array<T, Eigen::Dynamic, Eigen::Dynamic> partials;
    Eigen::Index firstSeed = 0;

    BasicVectorValue() = default;
    explicit BasicVectorValue(Array v) : values(std::move(v)) {}

    static BasicVectorValue Scalar(T value) {
        BasicVectorValue result;
        result.values.setConstant(1, value);
        return result;
    }
    // A scalar that is seed number `seed`: its partial is 1 for that seed.
    static BasicVectorValue Seed(T value, Eigen::Index seed) {
        BasicVectorValue result = Scalar(std::move(value));
        result.partials.setOnes(1, 1);
        result.firstSeed = seed;
        return result;
    }

    Eigen::Index Size() const { return values.size(); }
    bool HasPartials() const { return partials.rows() > 0; }
    // One past the last seed of the run.
    Eigen::Index EndSeed() const { return firstSeed + partials.rows(); }
    // The partial of element i with respect to a seed (0 outside the run).
    T Partial(Eigen::Index seed, Eigen::Index i) const {
        return seed >= firstSeed && seed < EndSeed() ? partials(seed - firstSeed, i) : T(0);
    }
};

using VectorValue = BasicVectorValue<double>;

} // namespace xformeval
