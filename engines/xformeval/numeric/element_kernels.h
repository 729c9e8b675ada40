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
#include <type_traits>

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

template <typename T>
T Add(T x, T y, T* dx, T* dy) {
    if (dx) {
        *dx = T(1);
        *dy = T(1);
    }
    return x + y;
}
template <typename T>
T Subtract(T x, T y, T* dx, T* dy) {
    if (dx) {
        *dx = T(1);
        *dy = T(-1);
    }
    return x - y;
}
template <typename T>
T Multiply(T x, T y, T* dx, T* dy) {
    if (dx) {
        *dx = y;
        *dy = x;
    }
    return x * y;
}
template <typename T>
T Divide(T x, T y, T* dx, T* dy) {
    const T q = x / y;
    if (dx) {
        *dx = T(1) / y;
        *dy = -q / y;
    }
    return q;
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
    if (dx) {
        using std::log;
        *dx = y == 0 ? T(0) : T(y * RaiseTo(x, T(y - 1)));
        *dy = x > 0 ? T(p * log(x)) : T(0);
    }
    return p;
}
template <typename T, typename Compare>
T Comparison(T x, T y, T* dx, T* dy) {
    if (dx) {
        *dx = T(0);
        *dy = T(0);
    }
    return Compare{}(x, y) ? T(1) : T(0);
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
    if (dx)
        *dx = T(-1);
    return -x;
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
template <typename T>
T Sin(T x, T* dx) {
    using std::sin;
    if (!dx)
        return sin(x);
    T sine;
    SinCos(x, sine, *dx);
    return sine;
}
template <typename T>
T Cos(T x, T* dx) {
    using std::cos;
    if (!dx)
        return cos(x);
    T sine;
    T cosine;
    SinCos(x, sine, cosine);
    *dx = -sine;
    return cosine;
}
template <typename T>
T Tan(T x, T* dx) {
    using std::tan;
    const T t = tan(x);
    if (dx)
        *dx = T(1) + t * t;
    return t;
}
template <typename T>
T Asin(T x, T* dx) {
    using std::asin;
    using std::sqrt;
    if (dx)
        *dx = T(1) / sqrt(T(1) - x * x);
    return asin(x);
}
template <typename T>
T Acos(T x, T* dx) {
    using std::acos;
    using std::sqrt;
    if (dx)
        *dx = T(-1) / sqrt(T(1) - x * x);
    return acos(x);
}
template <typename T>
T Atan(T x, T* dx) {
    using std::atan;
    if (dx)
        *dx = T(1) / (T(1) + x * x);
    return atan(x);
}
template <typename T>
T Exp(T x, T* dx) {
    T e;
    if constexpr (std::is_same_v<T, double>)
        e = std::exp(x);
    else
        e = ExpOf(x);
    if (dx)
        *dx = e;
    return e;
}
template <typename T>
T Ln(T x, T* dx) {
    using std::log;
    if (dx)
        *dx = T(1) / x;
    return log(x);
}
template <typename T>
T Log10(T x, T* dx) {
    using std::log10;
    if (dx)
        *dx = T(1) / (x * boost::math::constants::ln_ten<T>());
    return log10(x);
}
template <typename T>
T Sqrt(T x, T* dx) {
    using std::sqrt;
    const T r = sqrt(x);
    if (dx)
        *dx = T(0.5) / r;
    return r;
}
template <typename T>
T Abs(T x, T* dx) {
    using std::abs;
    if (dx)
        *dx = x < 0 ? T(-1) : T(1);
    return abs(x);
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
    {"sin", &Sin<T>, Angle::Argument},
    {"cos", &Cos<T>, Angle::Argument},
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
