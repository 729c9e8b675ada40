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

// A value's elements and partials where they lie: in a BasicVectorValue, or in a compiled
// program's buffers (vector_program.h).
template <typename T>
struct BasicVectorView {
    const T* values = nullptr;
    Eigen::Index size = 0;
    // The partial of element i for seed firstSeed + s at partials[i * elementStride + s * seedStride].
    const T* partials = nullptr;
    Eigen::Index firstSeed = 0;
    Eigen::Index seeds = 0;
    Eigen::Index elementStride = 0;
    Eigen::Index seedStride = 1;

    BasicVectorView() = default;
    BasicVectorView(const T* elements, Eigen::Index count, const T* partialValues, Eigen::Index first,
                    Eigen::Index seedCount, Eigen::Index betweenElements, Eigen::Index betweenSeeds)
        : values(elements), size(count), partials(partialValues), firstSeed(first), seeds(seedCount),
          elementStride(betweenElements), seedStride(betweenSeeds) {}
    // The value must outlive the view.
    BasicVectorView(const BasicVectorValue<T>& value)
        : values(value.values.data()), size(value.Size()), partials(value.partials.data()),
          firstSeed(value.firstSeed), seeds(value.partials.rows()), elementStride(value.partials.rows()) {}

    bool HasPartials() const { return seeds > 0; }
    // Element i, a scalar standing for every element; missing past the end.
    T Element(Eigen::Index i) const {
        if (size == 1)
            return values[0];
        return i >= 0 && i < size ? values[i] : MissingOf<T>();
    }
    // The partials of element i (of the scalar's one element for a scalar), a row of `seeds`.
    Eigen::Map<const Eigen::Matrix<T, 1, Eigen::Dynamic>, 0, Eigen::InnerStride<>>
    PartialsOf(Eigen::Index i) const {
        return {partials + (size == 1 ? 0 : i) * elementStride, seeds, Eigen::InnerStride<>(seedStride)};
    }
};

using VectorView = BasicVectorView<double>;

} // namespace xformeval
