// The transform language's evaluator: element-wise operations with forward-mode partials,
// the function table, and the data functions col() and data(), for doubles and the wider type.

#include "engines/xformeval/numeric/evaluator.h"

#include "engines/xformeval/numeric/element_kernels.h"

#include <boost/math/constants/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <utility>

namespace xformeval {
namespace {

using namespace elementwise;

// The most values data() makes: more is surely a mistake, and would exhaust memory.
constexpr double kMaxDataValues = 16.0 * 1024 * 1024;

// Callers pass the node at fault, so the error points to its place in the text. Being noreturn, it
// can end a function that must return a value.
[[noreturn]] void Fail(const Node& at, const std::string& message) {
    throw ExpressionError(at.line, at.position, message);
}

// The element-wise combination of a and b (a scalar pairs with every element).
template <typename T, BinaryKernel<T> kernel>
BasicVectorValue<T> Combine(const BasicVectorValue<T>& a, const BasicVectorValue<T>& b) {
    const Eigen::Index na = a.Size();
    const Eigen::Index nb = b.Size();
    // A scalar takes the other operand's length, even 0. Otherwise the longer length counts: 3 and
    // 5 elements give 5, the last two missing.
    const Eigen::Index n = na == 1 ? nb : nb == 1 ? na : std::max(na, nb);
    BasicVectorValue<T> result;
    result.values.resize(n);
    // The run of seeds of the result covers both operands' runs.
    const Eigen::Index first = !a.HasPartials()   ? b.firstSeed
                               : !b.HasPartials() ? a.firstSeed
                                                  : std::min(a.firstSeed, b.firstSeed);
    // EndSeed is one past the last seed. With a's run at seeds 2 to 4 and b's at 5 to 6, first is
    // 2, end is 7 and the result has 5 rows of partials.
    const Eigen::Index end = std::max(a.HasPartials() ? a.EndSeed() : 0, b.HasPartials() ? b.EndSeed() : 0);
    const Eigen::Index seeds = a.HasPartials() || b.HasPartials() ? end - first : 0;
    const Eigen::Index sa = a.partials.rows();
    const Eigen::Index sb = b.partials.rows();
    if (seeds > 0) {
        // The zeros matter: missing elements skip the gradient code below, and a seed that lies in
        // neither operand's run is not written.
        result.partials.setZero(seeds, n);
        result.firstSeed = first;
    }
    const T* pa = sa > 0 ? a.partials.data() : nullptr;
    const T* pb = sb > 0 ? b.partials.data() : nullptr;
    T* out = seeds > 0 ? result.partials.data() : nullptr;
    // Where an operand's run starts within the result's: 0 for a and 3 for b in the case of seeds
    // 2 to 4 and 5 to 6. The offset of an operand without partials is not used, as its pointer is
    // null.
    const Eigen::Index offsetA = a.firstSeed - first;
    const Eigen::Index offsetB = b.firstSeed - first;
    for (Eigen::Index i = 0; i < n; ++i) {
        const Eigen::Index ia = na == 1 ? 0 : i;
        const Eigen::Index ib = nb == 1 ? 0 : i;
        // The length tests come first, so no element past the shorter operand's end is read.
        // Missing operands skip the kernel, because a comparison would otherwise turn them into 0
        // or 1.
        if (ia >= na || ib >= nb || IsMissing(a.values[ia]) || IsMissing(b.values[ib])) {
            result.values[i] = MissingOf<T>();
            continue;
        }
        if (!out) {
            result.values[i] = kernel(a.values[ia], b.values[ib], nullptr, nullptr);
            continue;
        }
        T dx(0);
        T dy(0);
        result.values[i] = kernel(a.values[ia], b.values[ib], &dx, &dy);
        // Partials are stored element by element, a run of seeds for each. The chain rule gives dx
        // times a's partials plus dy times b's; for x * y at 3 and 4, dx is 4 and dy is 3.
        T* gradient = out + i * seeds;
        if (pa) {
            const T* from = pa + ia * sa;
            for (Eigen::Index s = 0; s < sa; ++s)
                gradient[offsetA + s] = dx * from[s];
        }
        // b's share is added because the runs may overlap. a's share is assigned, so it has to be
        // written first.
        if (pb) {
            const T* from = pb + ib * sb;
            for (Eigen::Index s = 0; s < sb; ++s)
                gradient[offsetB + s] += dy * from[s];
        }
    }
    return result;
}

template <typename T>
using Combination = BasicVectorValue<T> (*)(const BasicVectorValue<T>&, const BasicVectorValue<T>&);

// Indexed by BinaryOp, as the kernels are.
template <typename T, std::size_t... ops>
constexpr auto CombinationsOf(std::index_sequence<ops...>) {
    // The kernel is a template argument, so each operator gets its own loop with a direct call.
    // Evaluate picks the entry by the operator's number, so the order of kBinaryKernels must
    // follow BinaryOp.
    return std::array<Combination<T>, sizeof...(ops)>{&Combine<T, kBinaryKernels<T>[ops]>...};
}
template <typename T>
constexpr auto kCombinations = CombinationsOf<T>(std::make_index_sequence<kBinaryKernels<T>.size()>());

// Computes kernel(a * inScale) * outScale for each element. The scales carry the angle units, so
// the kernels themselves work in radians only.
template <typename T>
BasicVectorValue<T> Apply(const BasicVectorValue<T>& a, UnaryKernel<T> kernel, const T& inScale = T(1),
                          const T& outScale = T(1)) {
    BasicVectorValue<T> result;
    result.values.resize(a.Size());
    if (a.HasPartials()) {
        result.partials.setZero(a.partials.rows(), a.Size());
        result.firstSeed = a.firstSeed;
    }
    for (Eigen::Index i = 0; i < a.Size(); ++i) {
        // A missing element stays missing and keeps the zero partials set above.
        if (IsMissing(a.values[i])) {
            result.values[i] = MissingOf<T>();
            continue;
        }
        if (!a.HasPartials()) {
            result.values[i] = kernel(a.values[i] * inScale, nullptr) * outScale;
            continue;
        }
        T dx(0);
        result.values[i] = kernel(a.values[i] * inScale, &dx) * outScale;
        // Both scales belong to the derivative as well. For sin of 30 degrees, inScale is pi/180,
        // the value 0.5 and the factor 0.866 * pi/180, about 0.0151.
        const T factor = dx * inScale * outScale;
        const Eigen::Index seeds = a.partials.rows();
        const T* from = a.partials.data() + i * seeds;
        T* gradient = result.partials.data() + i * seeds;
        for (Eigen::Index s = 0; s < seeds; ++s)
            gradient[s] = factor * from[s];
    }
    return result;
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
template <typename T>
BasicVectorValue<T> WithSeedsOf(const std::vector<BasicVectorValue<T>>& values, Eigen::Index size) {
    BasicVectorValue<T> result;
    Eigen::Index first = 0;
    Eigen::Index end = 0;
    bool any = false;
    for (const BasicVectorValue<T>& value : values) {
        if (!value.HasPartials())
            continue;
        // The first value with partials sets the start. Taking the minimum with the initial 0
        // instead would stretch every run down to seed 0.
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
template <typename T>
void CopyPartials(const BasicVectorValue<T>& from, Eigen::Index i, BasicVectorValue<T>& to,
                  Eigen::Index column) {
    // Reduce writes the same column again when a later element wins, so the partials of the
    // earlier pick have to be cleared first.
    to.partials.col(column).setZero();
    if (from.HasPartials())
        to.partials.col(column).segment(from.firstSeed - to.firstSeed, from.partials.rows()) =
            from.partials.col(i);
}

template <typename T>
BasicVectorValue<T> Reduce(const std::vector<BasicVectorValue<T>>& arguments, Reduction kind) {
    // One element whose seed run covers all arguments, so that partials from any of them fit in.
    BasicVectorValue<T> result = WithSeedsOf(arguments, 1);
    result.values[0] = T(0);
    const bool seeded = result.HasPartials();
    const bool picks = kind == Reduction::Min || kind == Reduction::Max;
    Eigen::Index count = 0;
    for (const BasicVectorValue<T>& argument : arguments) {
        for (Eigen::Index i = 0; i < argument.Size(); ++i) {
            const T& v = argument.values[i];
            if (IsMissing(v))
                continue;
            // The first element that is not missing is taken whatever its value, so the starting 0
            // cannot win a min or max. The comparison is strict: among equal elements the earliest
            // keeps its place, and its partials are the ones returned.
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
    // With nothing to reduce, a sum is 0, but min, max and mean have no meaningful result and give
    // missing.
    if (count == 0 && kind != Reduction::Sum)
        return BasicVectorValue<T>::Scalar(MissingOf<T>());
    // Missing elements are not in the divisor: the mean of 2, missing and 4 is 6 / 2 = 3. The
    // partials are a sum too, so they take the same divisor.
    if (kind == Reduction::Mean) {
        const T divisor(static_cast<double>(count));
        result.values[0] /= divisor;
        if (seeded)
            result.partials /= divisor;
    }
    return result;
}

// Joins the parts end to end, missing elements included. Parts of 2 and 3 elements land at 0 and
// 2.
template <typename T>
BasicVectorValue<T> Concatenate(const std::vector<BasicVectorValue<T>>& parts) {
    Eigen::Index size = 0;
    for (const BasicVectorValue<T>& part : parts)
        size += part.Size();
    BasicVectorValue<T> result = WithSeedsOf(parts, size);
    Eigen::Index at = 0;
    for (const BasicVectorValue<T>& part : parts) {
        result.values.segment(at, part.Size()) = part.values;
        // Once one part has partials, the result has a column for each element; CopyPartials
        // leaves it zero for parts without any.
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
    // At 15 digits the longest text, with sign, point and a three-digit exponent, has 22
    // characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Infinity equals its own floor, so the finite test is needed to refuse it. Callers rely on this,
// with a range check, before they cast to an integer.
bool IsWhole(double value) {
    return std::isfinite(value) && value == std::floor(value);
}

} // namespace

// Compares the code with the known units instead of casting it, so an unlisted code gives false
// and leaves *units as it was.
bool UnitsFromCode(int code, AngleUnits* units) {
    for (const AngleUnits candidate : {AngleUnits::Degrees, AngleUnits::Radians, AngleUnits::Grads}) {
        if (static_cast<int>(candidate) == code) {
            *units = candidate;
            return true;
        }
    }
    return false;
}

// Gives a pointer to the stored value, not a copy, or null when no variable has the name.
template <typename T>
const typename BasicEvaluator<T>::Value* BasicEvaluator<T>::Find(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : &found->second;
}

template <typename T>
void BasicEvaluator<T>::Run(const std::vector<Statement>& statements) {
    // Statements run in order and each sees the targets set before it. The right side is evaluated
    // before the target is stored, so x = x + 1 reads the old x. When a statement throws, earlier
    // results stay and its own target is unchanged.
    for (const Statement& statement : statements)
        variables_[statement.target] = Evaluate(*statement.expression);
}

// Walks the tree recursively: children become values first, then Apply, Combine or Concatenate
// joins them. Call decides for itself how its children are read.
template <typename T>
typename BasicEvaluator<T>::Value BasicEvaluator<T>::Evaluate(const Node& node) const {
    switch (node.kind) {
    case NodeKind::Number:
        return Value::Scalar(FromDouble<T>(node.number));
    case NodeKind::Value:
        return FromDoubles<T>(*node.value);
    case NodeKind::Name: {
        // Variables come before the constant, so an assignment to pi replaces it. A quoted "pi"
        // can only be a variable.
        if (const Value* value = Find(node.name))
            return *value;
        if (!node.quoted && node.name == "pi")
            return Value::Scalar(boost::math::constants::pi<T>());
        Fail(node, "\"" + node.name + "\" has no value");
    }
    case NodeKind::Negate:
        return Apply(Evaluate(*node.children[0]), &Negate<T>);
    case NodeKind::Binary:
        return kCombinations<T>[static_cast<int>(node.op)](Evaluate(*node.children[0]),
                                                           Evaluate(*node.children[1]));
    case NodeKind::Call:
        return Call(node);
    case NodeKind::Concat: {
        std::vector<Value> parts;
        parts.reserve(node.children.size());
        for (const auto& child : node.children)
            parts.push_back(Evaluate(*child));
        return Concatenate(parts);
    }
    }
    Fail(node, "unknown expression");
}

// Tries the one-argument functions, then the reductions, then size, col and data. The argument
// count is checked before any argument is evaluated.
template <typename T>
typename BasicEvaluator<T>::Value BasicEvaluator<T>::Call(const Node& node) const {
    const std::size_t count = node.children.size();
    for (const UnaryFunction<T>& function : kUnaryFunctions<T>) {
        if (function.name != node.name)
            continue;
        if (count != 1)
            Fail(node, node.name + "() takes one argument");
        // Angle arguments are multiplied by this scale and angle results divided by it: in degrees
        // asin(1) is pi/2 * 180/pi = 90. Other functions ignore it.
        const T scale = RadiansPerUnit<T>(units_);
        const Value argument = Evaluate(*node.children[0]);
        if (function.angle == Angle::Argument)
            return Apply(argument, function.kernel, scale, T(1));
        if (function.angle == Angle::Result)
            return Apply(argument, function.kernel, T(1), T(T(1) / scale));
        return Apply(argument, function.kernel);
    }
    for (const ReductionFunction& function : kReductions) {
        if (function.name != node.name)
            continue;
        if (count == 0)
            Fail(node, node.name + "() needs an argument");
        std::vector<Value> arguments;
        arguments.reserve(count);
        for (const auto& child : node.children)
            arguments.push_back(Evaluate(*child));
        return Reduce(arguments, function.kind);
    }
    if (node.name == "size") {
        if (count != 1)
            Fail(node, "size() takes one argument");
        // Missing elements count here, unlike in the reductions.
        return Value::Scalar(T(static_cast<double>(Evaluate(*node.children[0]).Size())));
    }
    // col and data get the node rather than evaluated arguments, since a name inside col() may be
    // a column title and not a variable.
    if (node.name == "col")
        return Column(node);
    if (node.name == "data")
        return Data(node);
    Fail(node, "unknown function \"" + node.name + "\"");
}

template <typename T>
T BasicEvaluator<T>::ScalarArgument(const Node& node, const char* what) const {
    const Value value = Evaluate(node);
    // The size is tested first, because an empty value has no element 0 to look at. Only the
    // number is returned, so partials of the argument are dropped.
    if (value.Size() != 1 || IsMissing(value.values[0]))
        Fail(node, std::string(what) + " must be a single number");
    return value.values[0];
}

// Gives a 0-based column from a title or a 1-based number. Column must have checked that columns_
// is set, as it is used here without a test.
template <typename T>
int BasicEvaluator<T>::ColumnArgument(const Node& node) const {
    if (node.kind == NodeKind::Name) {
        // A title wins over a variable of the same name. A name that is neither fails here, so pi
        // is not taken as the constant unless a variable holds it.
        const int titled = columns_->FindTitle(node.name);
        if (titled >= 0)
            return titled;
        if (!Find(node.name))
            Fail(node, "no column has the title \"" + node.name + "\"");
    }
    const auto number = static_cast<double>(ScalarArgument(node, "a column number"));
    // The range is checked on the double, before the cast to int; col(1) then reads column 0.
    if (!IsWhole(number) || number < 1 || number > columns_->ColumnLimit())
        Fail(node, "there is no column " + NumberText(number));
    return static_cast<int>(number) - 1;
}

template <typename T>
typename BasicEvaluator<T>::Value BasicEvaluator<T>::Column(const Node& node) const {
    const std::size_t count = node.children.size();
    if (count != 1 && count != 3)
        Fail(node, "col() takes a column, or a column and its first and last row");
    if (!columns_)
        Fail(node, "there is no worksheet to read columns from");
    const int column = ColumnArgument(*node.children[0]);
    int first = 0;
    // Without row arguments the column is read from its top to its last cell.
    int rows = columns_->ColumnLength(column);
    if (count == 3) {
        const auto from = static_cast<double>(ScalarArgument(*node.children[1], "the first row"));
        const auto to = static_cast<double>(ScalarArgument(*node.children[2], "the last row"));
        if (!IsWhole(from) || from < 1)
            Fail(*node.children[1], "the first row must be a whole number from 1");
        if (from > columns_->RowLimit())
            Fail(*node.children[1], "the worksheet has no row " + NumberText(from));
        if (!IsWhole(to))
            Fail(*node.children[2], "the last row must be a whole number");
        // The lower bound keeps the cast and the subtraction below within int, while still
        // allowing a last row before the first.
        if (to > columns_->RowLimit() || to < -1e9)
            Fail(*node.children[2], "the worksheet has no row " + NumberText(to));
        first = static_cast<int>(from) - 1;
        // Rows 3 to 7 give first = 2 and 7 - 2 = 5 rows. A last row before the first gives an
        // empty value, not an error.
        rows = std::max(0, static_cast<int>(to) - first);
    }
    Value result;
    // ReadColumn writes doubles, so they can go straight into the result only when T is double.
    // The wider type reads into a buffer and converts each cell.
    if constexpr (std::is_same_v<T, double>) {
        result.values.resize(rows);
        columns_->ReadColumn(column, first, rows, result.values.data());
    } else {
        Eigen::ArrayXd cells(rows);
        columns_->ReadColumn(column, first, rows, cells.data());
        result.values = cells.unaryExpr(&FromDouble<T>);
    }
    return result;
}

template <typename T>
typename BasicEvaluator<T>::Value BasicEvaluator<T>::Data(const Node& node) const {
    const std::size_t count = node.children.size();
    if (count != 2 && count != 3)
        Fail(node, "data() takes a first and a last value, and optionally a count");
    const T from = ScalarArgument(*node.children[0], "the first value");
    const T to = ScalarArgument(*node.children[1], "the last value");
    if (!std::isfinite(static_cast<double>(from)) || !std::isfinite(static_cast<double>(to)))
        Fail(node, "data() needs finite values");
    Value result;
    if (count == 2) {
        // The step is 1 towards the last value, which is reached only when the distance is whole:
        // data(1, 4.5) has floor(3.5) = 3 steps and gives 1, 2, 3, 4, and data(5, 1) counts down.
        // The limit is tested before the cast, so a huge or infinite distance fails there.
        const double steps = std::floor(std::abs(static_cast<double>(to - from)));
        if (steps + 1 > kMaxDataValues)
            Fail(node, "data() would make too many values");
        const T step = to < from ? T(-1) : T(1);
        result.values.resize(static_cast<Eigen::Index>(steps) + 1);
        // Each value comes from its index rather than from the one before, so rounding errors do
        // not add up.
        for (Eigen::Index i = 0; i < result.values.size(); ++i)
            result.values[i] = T(static_cast<double>(i)) * step + from;
        return result;
    }
    const auto n = static_cast<double>(ScalarArgument(*node.children[2], "the count"));
    // A count of 0 is allowed and gives an empty value.
    if (!IsWhole(n) || n < 0 || n > kMaxDataValues)
        Fail(*node.children[2], "the count must be a whole number from 0");
    const auto size = static_cast<Eigen::Index>(n);
    result.values.resize(size);
    // Spaces the values evenly with both ends included: data(0, 1, 5) gives 0, 0.25, 0.5, 0.75, 1.
    // A single value is the first one, as size - 1 would be a zero divisor.
    for (Eigen::Index i = 0; i < size; ++i)
        result.values[i] =
            size == 1 ? from
                      : T(from + (to - from) * T(static_cast<double>(i)) / T(static_cast<double>(size - 1)));
    return result;
}

// The member templates are defined in this source file, so each type the program uses has to be
// instantiated here to link.
template class BasicEvaluator<double>;
template class BasicEvaluator<Wide>;

} // namespace xformeval
