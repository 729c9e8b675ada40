#pragma once
// Evaluates the transform language's expressions and statements over vectors.
//
// Operations work element by element; a scalar pairs with every element of the other side,
// and where two vectors differ in length the missing elements of the shorter count as missing
// values. The functions:
//   sin cos tan asin acos atan   in the evaluator's angle units (degrees, radians or grads)
//   exp ln log sqrt abs          (log is to base 10)
//   min max mean sum             over all elements of all arguments, missing values skipped
//   size(v)                      the number of elements
//   col(n)                       worksheet column n (from 1), down to its last cell
//   col(n, r1, r2)               rows r1 to r2 (from 1) of column n; rows past the column's
//                                end are missing values
//   col(title)                   the column with that title (a bare or quoted name)
//   data(a, b)                   a, a+1, ... up to b (or down to b when b < a)
//   data(a, b, n)                n values evenly spaced from a to b (n copies of a when b = a)
// and the name pi. Every fault is an ExpressionError naming the line and position of the
// expression part at fault.
//
// The evaluator computes in doubles (Evaluator), or in the wider type of wide_scalar_api.h
// (BasicEvaluator<Wide>, built in evaluator.cpp); the wide one takes the worksheet's values
// and the text's numbers as the decimals they were typed as.

#include "engines/xformeval/numeric/column_source.h"
#include "engines/xformeval/numeric/expression.h"
#include "engines/xformeval/numeric/vector_value.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace xformeval {

// The angle units of the trigonometric functions, by their codes.
enum class AngleUnits : int { Degrees = 90, Radians = 314, Grads = 100 };

// The units of a code, or false for a code that names none.
bool UnitsFromCode(int code, AngleUnits* units);

template <typename T>
class BasicEvaluator {
public:
    using Value = BasicVectorValue<T>;

    explicit BasicEvaluator(const ColumnSource* columns = nullptr, AngleUnits units = AngleUnits::Radians)
        : columns_(columns), units_(units) {}

    void SetColumns(const ColumnSource* columns) { columns_ = columns; }
    void SetUnits(AngleUnits units) { units_ = units; }
    AngleUnits Units() const { return units_; }

    void Set(const std::string& name, Value value) { variables_[name] = std::move(value); }
    // The variable's value, or null when it has none.
    const Value* Find(const std::string& name) const;
    void Clear() { variables_.clear(); }

    Value Evaluate(const Node& node) const;
    // Runs the statements in order, each assignment visible to the ones after it.
    void Run(const std::vector<Statement>& statements);

    // Works out once, with the values the evaluator holds now, every part of the expression
    // that reads no name for which `varies` is true, and puts its value in its place, so that
    // evaluating the expression again and again (as a fit does) repeats only what varies.
    // Answers whether the expression varies. The values put in place are doubles.
    template <typename Varies>
    bool FoldConstants(Node& node, const Varies& varies) const requires std::is_same_v<T, double>;

private:
    Value Call(const Node& node) const;
    Value Column(const Node& node) const;
    Value Data(const Node& node) const;
    T ScalarArgument(const Node& node, const char* what) const;
    int ColumnArgument(const Node& node) const;

    const ColumnSource* columns_;
    AngleUnits units_;
    std::unordered_map<std::string, Value> variables_;
};

using Evaluator = BasicEvaluator<double>;
extern template class BasicEvaluator<double>;

template <typename T>
template <typename Varies>
bool BasicEvaluator<T>::FoldConstants(Node& node,
                                      const Varies& varies) const requires std::is_same_v<T, double> {
    switch (node.kind) {
    case NodeKind::Number:
    case NodeKind::Value:
        return false;
    case NodeKind::Name:
        return varies(node.name);
    default:
        break;
    }
    bool anyVaries = false;
    for (auto& child : node.children)
        anyVaries = FoldConstants(*child, varies) || anyVaries;
    if (anyVaries)
        return true;
    auto value = std::make_shared<const VectorValue>(Evaluate(node));
    node.children.clear();
    node.kind = NodeKind::Value;
    node.value = std::move(value);
    return false;
}

} // namespace xformeval
