#pragma once
// User-defined transforms: a text of statements that read and write worksheet columns.
//
// Each statement is `target = expression` on a logical line of its own (the evaluator's lines,
// blanks and ";" comments). The target is a variable name, or `col(n)` with a column number
// from 1, or `col(title)` with a titled column's bare or quoted name. Writing a column replaces
// it: the expression's elements go down from its first row and the rows below them are
// emptied; a missing element is a missing cell. Statements run in order, and a column written
// reads back as written in the statements after it.
//
// A transform is all or nothing: RunTransform works every statement out against the columns
// without touching them and hands back the columns to write, or fails with the line and
// position of the first fault.

#include "engines/xformeval/numeric/column_source.h"
#include "engines/xformeval/numeric/evaluator.h"
#include "engines/xformeval/numeric/expression.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace xformeval {

struct TransformStatement {
    // The variable assigned, or empty when a column is.
    std::string variable;
    // The argument of col(...) when a column is assigned.
    std::unique_ptr<Node> column;
    int line = 1;
    int position = 1;
    std::unique_ptr<Node> expression;
};

// Reads a whole transform text; an ExpressionError names the place of the first fault.
std::vector<TransformStatement> ParseTransform(std::string_view text);

// The columns a transform writes (0-based), each with its new values from the first row.
using ColumnWrites = std::map<int, std::vector<double>>;

// Runs the statements over the columns, which it only reads, with the angle units of the
// trigonometric functions; an ExpressionError names the place of the first fault, and then
// nothing is to be written.
ColumnWrites RunTransform(const std::vector<TransformStatement>& statements, const ColumnSource& columns,
                          AngleUnits units = AngleUnits::Radians);

} // namespace xformeval
