// The transform language's evaluator: element-wise operations with forward-mode partials,
// the function table, and the data functions col() and data().

#include "engines/xformeval/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

namespace xformeval {
namespace {

// The most values data() makes: more is surely a mistake, and would exhaust memory.
constexpr double kMaxDataValues = 16.0 * 1024 * 1024;

// Reports the error at the node's own place in the source. Being noreturn, it can end a branch of
// a function that must return a value.
[[noreturn]] void Fail(const Node& at, const std::string& message) {
    throw ExpressionError(at.line, at.position, message);
}

// f(x, y) with its partials (written only when dx is given).
using BinaryKernel = double (*)(double x, double y, double* dx, double* dy);
// f(x) with its derivative (written only when dx is given).
using UnaryKernel = double (*)(double x, double* dx);

double Add(double x, double y, double* dx, double* dy) {
    // Only dx is tested, in this kernel and the other binary ones, so a caller must pass both
    // pointers or neither.
    if (dx) {
        *dx = 1.0;
        *dy = 1.0;
    }
    return x + y;
}
double Subtract(double x, double y, double* dx, double* dy) {
    if (dx) {
        *dx = 1.0;
        *dy = -1.0;
    }
    return x - y;
}
double Multiply(double x, double y, double* dx, double* dy) {
    if (dx) {
        *dx = y;
        *dy = x;
    }
    return x * y;
}
// The partial for y is -x / y², written as -q / y to reuse the quotient: 6 / 3 gives q = 2, dx =
// 1/3 and dy = -2/3. A zero divisor is not caught; it follows floating-point rules to an infinity
// or NaN.
double Divide(double x, double y, double* dx, double* dy) {
    const double q = x / y;
    if (dx) {
        *dx = 1.0 / y;
        *dy = -q / y;
    }
    return q;
}
// x^y, by multiplication for the small whole powers that models use most.
double RaiseTo(double x, double y) {
    if (y == 2.0)
        return x * x;
    if (y == 3.0)
        return x * x * x;
    // Power asks for y - 1 when it forms a derivative, so a square comes through here.
    if (y == 1.0)
        return x;
    return std::pow(x, y);
}

// The partials are y * x^(y-1) and x^y * ln x. For y = 0 the first is set to 0 outright, as at x =
// 0 the formula would multiply 0 by infinity and give NaN. The logarithm needs x > 0, so elsewhere
// the partial for the exponent is taken as 0.
double Power(double x, double y, double* dx, double* dy) {
    const double p = RaiseTo(x, y);
    if (dx) {
        *dx = y == 0.0 ? 0.0 : y * RaiseTo(x, y - 1.0);
        *dy = x > 0.0 ? p * std::log(x) : 0.0;
    }
    return p;
}
// A comparison yields 1 or 0 and is flat on either side of its step, so its partials are 0. In a
// product such as (x < 3) * x the gradient therefore comes only through the other factor.
template <typename Compare>
double Comparison(double x, double y, double* dx, double* dy) {
    if (dx) {
        *dx = 0.0;
        *dy = 0.0;
    }
    return Compare{}(x, y) ? 1.0 : 0.0;
}

// The element-wise combination of a and b (a scalar pairs with every element).
template <BinaryKernel kernel>
VectorValue Combine(const VectorValue& a, const VectorValue& b) {
    const Eigen::Index na = a.Size();
    const Eigen::Index nb = b.Size();
    // A scalar takes the other operand's size, even 0. Otherwise the longer size wins: 3 elements
    // with 5 give 5, the last two missing.
    const Eigen::Index n = na == 1 ? nb : nb == 1 ? na : std::max(na, nb);
    VectorValue result;
    result.values.resize(n);
    // The run of seeds of the result covers both operands' runs.
    const Eigen::Index first = !a.HasPartials()   ? b.firstSeed
                               : !b.HasPartials() ? a.firstSeed
                                                  : std::min(a.firstSeed, b.firstSeed);
    // If a has seeds 2 and 3 and b has only seed 5, the run goes from 2 up to but not including 6.
    // That makes four seeds, with a at offset 0, b at offset 3 and seed 4 left at zero.
    const Eigen::Index end = std::max(a.HasPartials() ? a.EndSeed() : 0, b.HasPartials() ? b.EndSeed() : 0);
    const Eigen::Index seeds = a.HasPartials() || b.HasPartials() ? end - first : 0;
    const Eigen::Index sa = a.partials.rows();
    const Eigen::Index sb = b.partials.rows();
    if (seeds > 0) {
        // The zeros are needed: they fill gaps between the two runs, stand as the gradient of
        // missing elements, and give b's share something to add to.
        result.partials.setZero(seeds, n);
        result.firstSeed = first;
    }
    const double* pa = sa > 0 ? a.partials.data() : nullptr;
    const double* pb = sb > 0 ? b.partials.data() : nullptr;
    double* out = seeds > 0 ? result.partials.data() : nullptr;
    const Eigen::Index offsetA = a.firstSeed - first;
    const Eigen::Index offsetB = b.firstSeed - first;
    for (Eigen::Index i = 0; i < n; ++i) {
        const Eigen::Index ia = na == 1 ? 0 : i;
        const Eigen::Index ib = nb == 1 ? 0 : i;
        // The index tests come first, so that the shorter operand is never read past its end.
        if (ia >= na || ib >= nb || IsMissing(a.values[ia]) || IsMissing(b.values[ib])) {
            result.values[i] = Missing();
            continue;
        }
        // Without seeds the kernel gets null pointers and skips the derivative work.
        if (!out) {
            result.values[i] = kernel(a.values[ia], b.values[ib], nullptr, nullptr);
            continue;
        }
        double dx = 0.0;
        double dy = 0.0;
        result.values[i] = kernel(a.values[ia], b.values[ib], &dx, &dy);
        // The partials are walked as raw memory, with those of one element side by side, so
        // element i starts i * seeds numbers in.
        double* gradient = out + i * seeds;
        if (pa) {
            const double* from = pa + ia * sa;
            for (Eigen::Index s = 0; s < sa; ++s)
                gradient[offsetA + s] = dx * from[s];
        }
        // Added rather than assigned, because the runs may overlap: for x * x at x = 3, a gives 3
        // and b gives another 3, making the derivative 6.
        if (pb) {
            const double* from = pb + ib * sb;
            for (Eigen::Index s = 0; s < sb; ++s)
                gradient[offsetB + s] += dy * from[s];
        }
    }
    return result;
}

using Combination = VectorValue (*)(const VectorValue&, const VectorValue&);

// Indexed by BinaryOp.
constexpr Combination kCombinations[] = {
    &Combine<&Add>,
    &Combine<&Subtract>,
    &Combine<&Multiply>,
    &Combine<&Divide>,
    &Combine<&Power>,
    &Combine<&Comparison<std::less<double>>>,
    &Combine<&Comparison<std::less_equal<double>>>,
    &Combine<&Comparison<std::greater<double>>>,
    &Combine<&Comparison<std::greater_equal<double>>>,
    &Combine<&Comparison<std::equal_to<double>>>,
    &Combine<&Comparison<std::not_equal_to<double>>>,
};

// Applies the kernel to each element as outScale * f(inScale * x). The scales let trigonometric
// kernels work in radians while the user works in other units; a missing element stays missing
// with zero partials.
VectorValue Apply(const VectorValue& a, UnaryKernel kernel, double inScale = 1.0, double outScale = 1.0) {
    VectorValue result;
    result.values.resize(a.Size());
    if (a.HasPartials()) {
        result.partials.setZero(a.partials.rows(), a.Size());
        result.firstSeed = a.firstSeed;
    }
    for (Eigen::Index i = 0; i < a.Size(); ++i) {
        if (IsMissing(a.values[i])) {
            result.values[i] = Missing();
            continue;
        }
        if (!a.HasPartials()) {
            result.values[i] = kernel(a.values[i] * inScale, nullptr) * outScale;
            continue;
        }
        double dx = 0.0;
        result.values[i] = kernel(a.values[i] * inScale, &dx) * outScale;
        // The chain rule takes in both scales. For the sine of 60 degrees inScale is pi/180, so
        // the value is about 0.866 and the factor is 0.5 * pi/180, a slope per degree.
        const double factor = dx * inScale * outScale;
        const Eigen::Index seeds = a.partials.rows();
        const double* from = a.partials.data() + i * seeds;
        double* gradient = result.partials.data() + i * seeds;
        for (Eigen::Index s = 0; s < seeds; ++s)
            gradient[s] = factor * from[s];
    }
    return result;
}

double Negate(double x, double* dx) {
    if (dx)
        *dx = -1.0;
    return -x;
}
// With a derivative the sine and cosine come from one call (the C library's sincos).
double Sin(double x, double* dx) {
    if (!dx)
        return std::sin(x);
    double sine;
    double cosine;
    ::sincos(x, &sine, &cosine);
    *dx = cosine;
    return sine;
}
double Cos(double x, double* dx) {
    if (!dx)
        return std::cos(x);
    double sine;
    double cosine;
    ::sincos(x, &sine, &cosine);
    *dx = -sine;
    return cosine;
}
// The derivative 1 + tan² reuses the tangent instead of calling the cosine.
double Tan(double x, double* dx) {
    const double t = std::tan(x);
    if (dx)
        *dx = 1.0 + t * t;
    return t;
}
// Outside -1 to 1 both the value and the derivative are NaN; at either end the derivative is
// infinite.
double Asin(double x, double* dx) {
    if (dx)
        *dx = 1.0 / std::sqrt(1.0 - x * x);
    return std::asin(x);
}
double Acos(double x, double* dx) {
    if (dx)
        *dx = -1.0 / std::sqrt(1.0 - x * x);
    return std::acos(x);
}
double Atan(double x, double* dx) {
    if (dx)
        *dx = 1.0 / (1.0 + x * x);
    return std::atan(x);
}
double Exp(double x, double* dx) {
    const double e = std::exp(x);
    if (dx)
        *dx = e;
    return e;
}
// At 0 the value is minus infinity and the derivative infinite; below 0 the logarithm is NaN. No
// error is raised.
double Ln(double x, double* dx) {
    if (dx)
        *dx = 1.0 / x;
    return std::log(x);
}
double Log10(double x, double* dx) {
    if (dx)
        *dx = 1.0 / (x * std::numbers::ln10);
    return std::log10(x);
}
// The slope 1 / (2r) grows without bound towards 0 and is infinite at 0 itself.
double Sqrt(double x, double* dx) {
    const double r = std::sqrt(x);
    if (dx)
        *dx = 0.5 / r;
    return r;
}
// The absolute value has no derivative at 0; the slope 1 is used there.
double Abs(double x, double* dx) {
    if (dx)
        *dx = x < 0.0 ? -1.0 : 1.0;
    return std::abs(x);
}

// How a function meets the angle units: its argument is an angle, its result is one, or
// neither.
enum class Angle { None, Argument, Result };

struct UnaryFunction {
    std::string_view name;
    UnaryKernel kernel;
    Angle angle;
};

// In this language "log" is the logarithm to base 10 and "ln" the natural one. The angle column
// tells Call which side of the kernel needs scaling, so a new trigonometric function must set it.
constexpr UnaryFunction kUnaryFunctions[] = {
    {"sin", &Sin, Angle::Argument}, {"cos", &Cos, Angle::Argument}, {"tan", &Tan, Angle::Argument},
    {"asin", &Asin, Angle::Result}, {"acos", &Acos, Angle::Result}, {"atan", &Atan, Angle::Result},
    {"exp", &Exp, Angle::None},     {"ln", &Ln, Angle::None},       {"log", &Log10, Angle::None},
    {"sqrt", &Sqrt, Angle::None},   {"abs", &Abs, Angle::None},
};

// Multiplying by this turns an angle into radians and dividing turns radians back: 180 degrees and
// 200 grads both become pi.
double RadiansPerUnit(AngleUnits units) {
    switch (units) {
    case AngleUnits::Degrees:
        return std::numbers::pi / 180.0;
    case AngleUnits::Grads:
        return std::numbers::pi / 200.0;
    case AngleUnits::Radians:
        break;
    }
    return 1.0;
}

// Reductions over every non-missing element of their arguments. Each picks the element that
// decides its result (min, max) or combines them all (sum, mean).
enum class Reduction { Min, Max, Sum, Mean };

struct ReductionFunction {
    std::string_view name;
    Reduction kind;
};

constexpr ReductionFunction kReductions[] = {
    {"min", Reduction::Min},
    {"max", Reduction::Max},
    {"sum", Reduction::Sum},
    {"mean", Reduction::Mean},
};

// A result whose seed run covers every value's run, with zero partials for `size` elements
// (no partials when no value has any).
VectorValue WithSeedsOf(const std::vector<VectorValue>& values, Eigen::Index size) {
    // The new values are left unset by the resize, so each caller must fill them.
    VectorValue result;
    Eigen::Index first = 0;
    Eigen::Index end = 0;
    bool any = false;
    for (const VectorValue& value : values) {
        if (!value.HasPartials())
            continue;
        // The first run found sets the start; taking the minimum with the initial 0 would always
        // stretch the run down to seed 0.
        first = any ? std::min(first, value.firstSeed) : value.firstSeed;
        end = std::max(end, value.EndSeed());
        any = true;
    }
    result.values.resize(size);
    if (any) {
        result.partials.setZero(end - first, size);
        result.firstSeed = first;
    }
    return result;
}

// Column `column` of to's partials gets element i's partials of from (to's run covers from's).
void CopyPartials(const VectorValue& from, Eigen::Index i, VectorValue& to, Eigen::Index column) {
    // Clearing first matters when min or max replaces an earlier pick: that element may have had
    // seeds which the new one lacks.
    to.partials.col(column).setZero();
    if (from.HasPartials())
        to.partials.col(column).segment(from.firstSeed - to.firstSeed, from.partials.rows()) =
            from.partials.col(i);
}

// Treats all arguments as one long list, so min(a, b) gives a single number over both, not an
// element-wise minimum. Missing elements are passed over and do not enter the count.
VectorValue Reduce(const std::vector<VectorValue>& arguments, Reduction kind) {
    VectorValue result = WithSeedsOf(arguments, 1);
    result.values[0] = 0.0;
    const bool seeded = result.HasPartials();
    const bool picks = kind == Reduction::Min || kind == Reduction::Max;
    Eigen::Index count = 0;
    for (const VectorValue& argument : arguments) {
        for (Eigen::Index i = 0; i < argument.Size(); ++i) {
            const double v = argument.values[i];
            if (IsMissing(v))
                continue;
            // The first element found is always taken, so the starting 0 never competes.
            // Comparison is strict, so among equal elements the earliest one keeps its value and
            // partials: max over 2, 5, 5 follows the first 5.
            const bool take = !picks || count == 0 ||
                              (kind == Reduction::Min ? v < result.values[0] : v > result.values[0]);
            ++count;
            if (!take)
                continue;
            if (picks) {
                result.values[0] = v;
                if (seeded)
                    CopyPartials(argument, i, result, 0);
            } else {
                result.values[0] += v;
                if (argument.HasPartials())
                    result.partials.col(0).segment(argument.firstSeed - result.firstSeed,
                                                   argument.partials.rows()) += argument.partials.col(i);
            }
        }
    }
    // With nothing to reduce, a sum is 0 but min, max and mean are missing. Leaving here also
    // keeps the mean from dividing by zero.
    if (count == 0 && kind != Reduction::Sum)
        return VectorValue::Scalar(Missing());
    if (kind == Reduction::Mean) {
        // The partials are divided by the same count as the sum, since the mean is linear in its
        // elements.
        result.values[0] /= static_cast<double>(count);
        if (seeded)
            result.partials /= static_cast<double>(count);
    }
    return result;
}

// Sizes are added up first so that the result is allocated once; the parts then follow each other
// in argument order. Missing elements keep their places.
VectorValue Concatenate(const std::vector<VectorValue>& parts) {
    Eigen::Index size = 0;
    for (const VectorValue& part : parts)
        size += part.Size();
    VectorValue result = WithSeedsOf(parts, size);
    Eigen::Index at = 0;
    for (const VectorValue& part : parts) {
        result.values.segment(at, part.Size()) = part.values;
        // Parts without partials go through here too and get zero columns, as constants within a
        // seeded result.
        if (result.HasPartials())
            for (Eigen::Index i = 0; i < part.Size(); ++i)
                CopyPartials(part, i, result, at + i);
        at += part.Size();
    }
    return result;
}

// A number as a message shows it: whole numbers without a fraction, large ones in exponent form.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The finite test is needed because infinity equals its own floor. Callers rely on this before
// they cast to an integer.
bool IsWhole(double value) {
    return std::isfinite(value) && value == std::floor(value);
}

} // namespace

// Compares against the known units instead of casting blindly; for an unknown code *units is left
// untouched.
bool UnitsFromCode(int code, AngleUnits* units) {
    for (const AngleUnits candidate : {AngleUnits::Degrees, AngleUnits::Radians, AngleUnits::Grads}) {
        if (static_cast<int>(candidate) == code) {
            *units = candidate;
            return true;
        }
    }
    return false;
}

// Null tells an unset name from one holding an empty or missing value, and lets Evaluate and
// ColumnArgument try other meanings.
const VectorValue* Evaluator::Find(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : &found->second;
}

// Statements run in order and each sees the values set before it. The expression is evaluated
// before its target is looked up, so x = x + 1 uses the old x and fails if there is none. When a
// statement throws, the earlier assignments stay.
void Evaluator::Run(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements)
        variables_[statement.target] = Evaluate(*statement.expression);
}

// Walks the tree recursively, children before their operator, and returns each result by value,
// partials included.
VectorValue Evaluator::Evaluate(const Node& node) const {
    switch (node.kind) {
    case NodeKind::Number:
        return VectorValue::Scalar(node.number);
    case NodeKind::Value:
        return *node.value;
    case NodeKind::Name: {
        if (const VectorValue* value = Find(node.name))
            return *value;
        // An assigned variable called pi is found first and wins over the constant. A quoted "pi"
        // is only ever a variable's name.
        if (!node.quoted && node.name == "pi")
            return VectorValue::Scalar(std::numbers::pi);
        Fail(node, "\"" + node.name + "\" has no value");
    }
    case NodeKind::Negate:
        return Apply(Evaluate(*node.children[0]), &Negate);
    case NodeKind::Binary:
        // The operator's number is the index into the table, so the order of BinaryOp and of
        // kCombinations must stay the same.
        return kCombinations[static_cast<int>(node.op)](Evaluate(*node.children[0]),
                                                        Evaluate(*node.children[1]));
    case NodeKind::Call:
        return Call(node);
    case NodeKind::Concat: {
        std::vector<VectorValue> parts;
        parts.reserve(node.children.size());
        for (const auto& child : node.children)
            parts.push_back(Evaluate(*child));
        return Concatenate(parts);
    }
    }
    Fail(node, "unknown expression");
}

// Tries the single-argument functions, then the reductions, then size, col and data. The argument
// count is checked before anything is evaluated, so a wrong count is reported ahead of errors
// inside the arguments.
VectorValue Evaluator::Call(const Node& node) const {
    const std::size_t count = node.children.size();
    for (const UnaryFunction& function : kUnaryFunctions) {
        if (function.name != node.name)
            continue;
        if (count != 1)
            Fail(node, node.name + "() takes one argument");
        const double scale = RadiansPerUnit(units_);
        const VectorValue argument = Evaluate(*node.children[0]);
        if (function.angle == Angle::Argument)
            return Apply(argument, function.kernel, scale, 1.0);
        // The inverse functions give radians, so the result is divided by the scale: in degrees
        // asin(1) is pi/2 * 180/pi = 90.
        if (function.angle == Angle::Result)
            return Apply(argument, function.kernel, 1.0, 1.0 / scale);
        return Apply(argument, function.kernel);
    }
    for (const ReductionFunction& function : kReductions) {
        if (function.name != node.name)
            continue;
        if (count == 0)
            Fail(node, node.name + "() needs an argument");
        std::vector<VectorValue> arguments;
        arguments.reserve(count);
        for (const auto& child : node.children)
            arguments.push_back(Evaluate(*child));
        return Reduce(arguments, function.kind);
    }
    if (node.name == "size") {
        if (count != 1)
            Fail(node, "size() takes one argument");
        // Counts every element, missing ones included, unlike the reductions.
        return VectorValue::Scalar(static_cast<double>(Evaluate(*node.children[0]).Size()));
    }
    if (node.name == "col")
        return Column(node);
    if (node.name == "data")
        return Data(node);
    Fail(node, "unknown function \"" + node.name + "\"");
}

// Fails at the argument's own node, so the error points at the argument and not at the whole call.
// Any partials of the value are dropped.
double Evaluator::ScalarArgument(const Node& node, const char* what) const {
    const VectorValue value = Evaluate(node);
    if (value.Size() != 1 || IsMissing(value.values[0]))
        Fail(node, std::string(what) + " must be a single number");
    return value.values[0];
}

// Returns a 0-based column. A name is tried as a column title first, so a title wins over a
// variable of the same name; a variable then has to hold a column number. columns_ must not be
// null, which Column checks before calling.
int Evaluator::ColumnArgument(const Node& node) const {
    if (node.kind == NodeKind::Name) {
        const int titled = columns_->FindTitle(node.name);
        if (titled >= 0)
            return titled;
        if (!Find(node.name))
            Fail(node, "no column has the title \"" + node.name + "\"");
    }
    const double number = ScalarArgument(node, "a column number");
    // Checked as a double before the cast, since a value out of an int's range must not be
    // converted.
    if (!IsWhole(number) || number < 1 || number > columns_->ColumnLimit())
        Fail(node, "there is no column " + NumberText(number));
    return static_cast<int>(number) - 1;
}

VectorValue Evaluator::Column(const Node& node) const {
    const std::size_t count = node.children.size();
    if (count != 1 && count != 3)
        Fail(node, "col() takes a column, or a column and its first and last row");
    if (!columns_)
        Fail(node, "there is no worksheet to read columns from");
    const int column = ColumnArgument(*node.children[0]);
    int first = 0;
    // With a column alone, all its rows are read; the three-argument form replaces both first and
    // rows.
    int rows = columns_->ColumnLength(column);
    if (count == 3) {
        const double from = ScalarArgument(*node.children[1], "the first row");
        const double to = ScalarArgument(*node.children[2], "the last row");
        if (!IsWhole(from) || from < 1)
            Fail(*node.children[1], "the first row must be a whole number from 1");
        if (from > columns_->RowLimit())
            Fail(*node.children[1], "the worksheet has no row " + NumberText(from));
        if (!IsWhole(to))
            Fail(*node.children[2], "the last row must be a whole number");
        // The lower bound keeps the cast to int in range. A last row of 0 or below is not an
        // error, it just selects nothing.
        if (to > columns_->RowLimit() || to < -1e9)
            Fail(*node.children[2], "the worksheet has no row " + NumberText(to));
        first = static_cast<int>(from) - 1;
        // Rows are given from 1 with the last included: 3 to 5 gives first = 2 and rows = 3. A
        // last row before the first gives 0 rows, not an error.
        rows = std::max(0, static_cast<int>(to) - first);
    }
    // Only the values are filled, so worksheet data enters the calculation as constants without
    // partials.
    VectorValue result;
    result.values.resize(rows);
    columns_->ReadColumn(column, first, rows, result.values.data());
    return result;
}

// Two arguments count in steps of one from the first value; a third sets how many evenly spaced
// values to make. The size is checked before anything is allocated.
VectorValue Evaluator::Data(const Node& node) const {
    const std::size_t count = node.children.size();
    if (count != 2 && count != 3)
        Fail(node, "data() takes a first and a last value, and optionally a count");
    const double from = ScalarArgument(*node.children[0], "the first value");
    const double to = ScalarArgument(*node.children[1], "the last value");
    if (!std::isfinite(from) || !std::isfinite(to))
        Fail(node, "data() needs finite values");
    VectorValue result;
    if (count == 2) {
        // The last value is reached only if it lies a whole number of steps away: data(1, 3.5) has
        // floor(2.5) = 2 steps and gives 1, 2, 3.
        const double steps = std::floor(std::abs(to - from));
        if (steps + 1 > kMaxDataValues)
            Fail(node, "data() would make too many values");
        // Counts down when the last value is the smaller, so data(5, 2) gives 5, 4, 3, 2.
        const double step = to < from ? -1.0 : 1.0;
        result.values =
            Eigen::ArrayXd::LinSpaced(static_cast<Eigen::Index>(steps) + 1, 0.0, steps) * step + from;
        return result;
    }
    const double n = ScalarArgument(*node.children[2], "the count");
    if (!IsWhole(n) || n < 0 || n > kMaxDataValues)
        Fail(*node.children[2], "the count must be a whole number from 0");
    const auto size = static_cast<Eigen::Index>(n);
    result.values.resize(size);
    // Both ends are included: data(0, 10, 5) gives 0, 2.5, 5, 7.5, 10. A count of 1 gives just the
    // first value, which avoids dividing by size - 1 = 0, and a count of 0 gives an empty result.
    for (Eigen::Index i = 0; i < size; ++i)
        result.values[i] =
            size == 1 ? from : from + (to - from) * static_cast<double>(i) / static_cast<double>(size - 1);
    return result;
}

} // namespace xformeval
