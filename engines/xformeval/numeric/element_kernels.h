#pragma once
// The element-wise functions of the transform language, each with its derivative: the binary
// operators and the one-argument functions, shared by the evaluator and the compiled programs
// (vector_program.h), for doubles and the wider type.

#include "engines/xformeval/numeric/evaluator.h"
#include "engines/xformeval/numeric/wide_scalar_api.h"

#include <boost/math/constants/constants.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace xformeval::elementwise {

// f(x, y) with its partials (written only when dx is given).
template <typename T>
using BinaryKernel = T (*)(T x, T y, T* dx, T* dy);
// f(x) with its derivative (written only when dx is given).
template <typename T>
using UnaryKernel = T (*)(T x, T* dx);

// A double of the data or the text in the type computed in (see wide_scalar_api.h).
template <typename T>
T FromDouble(double value) {
    if constexpr (std::is_same_v<T, double>)
        return value;
    else
        return WideOfTyped(value);
}

template <typename T>
BasicVectorValue<T> FromDoubles(const VectorValue& value) {
    if constexpr (std::is_same_v<T, double>) {
        return value;
    } else {
        BasicVectorValue<T> result;
        result.values = value.values.unaryExpr(&FromDouble<T>);
        result.partials = value.partials.unaryExpr(&FromDouble<T>);
        result.firstSeed = value.firstSeed;
        return result;
    }
}

// The value, with the partials the function gives (asked for only when dx is given).
template <typename T, typename Partials>
T WithPartials(T value, T* dx, T* dy, Partials partials) {
    if (dx)
        std::tie(*dx, *dy) = partials();
    return value;
}
// The value, with the derivative the function gives (asked for only when dx is given).
template <typename T, typename Slope>
T WithSlope(T value, T* dx, Slope slope) {
    if (dx)
        *dx = slope();
    return value;
}

template <typename T>
T Add(T x, T y, T* dx, T* dy) {
    return WithPartials(x + y, dx, dy, [] { return std::pair{T(1), T(1)}; });
}
template <typename T>
T Subtract(T x, T y, T* dx, T* dy) {
    return WithPartials(x - y, dx, dy, [] { return std::pair{T(1), T(-1)}; });
}
template <typename T>
T Multiply(T x, T y, T* dx, T* dy) {
    return WithPartials(x * y, dx, dy, [&] { return std::pair{y, x}; });
}
template <typename T>
T Divide(T x, T y, T* dx, T* dy) {
    const T q = x / y;
    return WithPartials(q, dx, dy, [&] { return std::pair{T(T(1) / y), T(-q / y)}; });
}
// x^y, by multiplication for the small whole powers that models use most.
template <typename T>
T RaiseTo(const T& x, const T& y) {
    if (y == 2)
        return x * x;
    if (y == 3)
        return x * x * x;
    if (y == 1)
        return x;
    using std::pow;
    return pow(x, y);
}

template <typename T>
T Power(T x, T y, T* dx, T* dy) {
    const T p = RaiseTo(x, y);
    return WithPartials(p, dx, dy, [&] {
        using std::log;
        return std::pair{y == 0 ? T(0) : T(y * RaiseTo(x, T(y - 1))), x > 0 ? T(p * log(x)) : T(0)};
    });
}
template <typename T, typename Compare>
T Comparison(T x, T y, T* dx, T* dy) {
    return WithPartials(Compare{}(x, y) ? T(1) : T(0), dx, dy, [] { return std::pair{T(0), T(0)}; });
}

// Indexed by BinaryOp.
template <typename T>
inline constexpr auto kBinaryKernels = std::to_array<BinaryKernel<T>>({
    &Add<T>,
    &Subtract<T>,
    &Multiply<T>,
    &Divide<T>,
    &Power<T>,
    &Comparison<T, std::less<T>>,
    &Comparison<T, std::less_equal<T>>,
    &Comparison<T, std::greater<T>>,
    &Comparison<T, std::greater_equal<T>>,
    &Comparison<T, std::equal_to<T>>,
    &Comparison<T, std::not_equal_to<T>>,
});

template <typename T>
T Negate(T x, T* dx) {
    return WithSlope(T(-x), dx, [] { return T(-1); });
}
// The sine and cosine together: for a double from one call (the C library's sincos).
template <typename T>
void SinCos(T x, T& sine, T& cosine) {
    using std::cos;
    using std::sin;
    if constexpr (std::is_same_v<T, double>) {
        ::sincos(x, &sine, &cosine);
    } else {
        sine = sin(x);
        cosine = cos(x);
    }
}
// With a derivative the sine and cosine come from one SinCos.
template <typename T, bool kCosine>
T SineOrCosine(T x, T* dx) {
    using std::cos;
    using std::sin;
    if (!dx)
        return kCosine ? cos(x) : sin(x);
    T sine;
    T cosine;
    SinCos(x, sine, cosine);
    *dx = kCosine ? T(-sine) : cosine;
    return kCosine ? cosine : sine;
}
template <typename T>
inline constexpr UnaryKernel<T> Sin = &SineOrCosine<T, false>;
template <typename T>
inline constexpr UnaryKernel<T> Cos = &SineOrCosine<T, true>;
template <typename T>
T Tan(T x, T* dx) {
    using std::tan;
    const T t = tan(x);
    return WithSlope(t, dx, [&] { return T(T(1) + t * t); });
}
template <typename T>
T Asin(T x, T* dx) {
    using std::asin;
    using std::sqrt;
    return WithSlope(T(asin(x)), dx, [&] { return T(T(1) / sqrt(T(1) - x * x)); });
}
template <typename T>
T Acos(T x, T* dx) {
    using std::acos;
    using std::sqrt;
    return WithSlope(T(acos(x)), dx, [&] { return T(T(-1) / sqrt(T(1) - x * x)); });
}
template <typename T>
T Atan(T x, T* dx) {
    using std::atan;
    return WithSlope(T(atan(x)), dx, [&] { return T(T(1) / (T(1) + x * x)); });
}
template <typename T>
T Exp(T x, T* dx) {
    T e;
    if constexpr (std::is_same_v<T, double>)
        e = std::exp(x);
    else
        e = ExpOf(x);
    return WithSlope(e, dx, [&] { return e; });
}
template <typename T>
T Ln(T x, T* dx) {
    using std::log;
    return WithSlope(T(log(x)), dx, [&] { return T(T(1) / x); });
}
template <typename T>
T Log10(T x, T* dx) {
    using std::log10;
    return WithSlope(T(log10(x)), dx, [&] { return T(T(1) / (x * boost::math::constants::ln_ten<T>())); });
}
template <typename T>
T Sqrt(T x, T* dx) {
    using std::sqrt;
    const T r = sqrt(x);
    return WithSlope(r, dx, [&] { return T(T(0.5) / r); });
}
template <typename T>
T Abs(T x, T* dx) {
    using std::abs;
    return WithSlope(T(abs(x)), dx, [&] { return x < 0 ? T(-1) : T(1); });
}

// How a function meets the angle units: its argument is an angle, its result is one, or
// neither.
enum class Angle { None, Argument, Result };

template <typename T>
struct UnaryFunction {
    std::string_view name;
    UnaryKernel<T> kernel;
    Angle angle;
};

template <typename T>
inline constexpr auto kUnaryFunctions = std::to_array<UnaryFunction<T>>({
    {"sin", Sin<T>, Angle::Argument},
    {"cos", Cos<T>, Angle::Argument},
    {"tan", &Tan<T>, Angle::Argument},
    {"asin", &Asin<T>, Angle::Result},
    {"acos", &Acos<T>, Angle::Result},
    {"atan", &Atan<T>, Angle::Result},
    {"exp", &Exp<T>, Angle::None},
    {"ln", &Ln<T>, Angle::None},
    {"log", &Log10<T>, Angle::None},
    {"sqrt", &Sqrt<T>, Angle::None},
    {"abs", &Abs<T>, Angle::None},
});

template <typename T>
T RadiansPerUnit(AngleUnits units) {
    switch (units) {
    case AngleUnits::Degrees:
        return boost::math::constants::pi<T>() / 180;
    case AngleUnits::Grads:
        return boost::math::constants::pi<T>() / 200;
    case AngleUnits::Radians:
        break;
    }
    return T(1);
}

} // namespace xformeval::elementwise
