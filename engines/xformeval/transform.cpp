// User-defined transforms: their statements, and their run over columns that are only read.

#include "engines/xformeval/transform.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace xformeval {
namespace {

// The columns as the transform has left them so far: a column it wrote reads as written, any
// other as the worksheet holds it.
class WrittenColumns : public ColumnSource {
public:
    // Both arguments are kept by reference, so they must outlive this object. Because the map is
    // referenced and not copied, a column added to it later is seen by the next read.
    WrittenColumns(const ColumnSource& base, const ColumnWrites& writes) : base_(base), writes_(writes) {}

    int ColumnLimit() const override { return base_.ColumnLimit(); }
    int RowLimit() const override { return base_.RowLimit(); }
    int ColumnLength(int column) const override {
        const auto it = writes_.find(column);
        return it == writes_.end() ? base_.ColumnLength(column) : static_cast<int>(it->second.size());
    }
    void ReadColumn(int column, int first, int count, double* out) const override {
        const auto it = writes_.find(column);
        if (it == writes_.end()) {
            base_.ReadColumn(column, first, count, out);
            return;
        }
        // Rows outside the written values read as missing. With three values written, a read of
        // three rows from row 2 gives the third value and then two missing ones.
        const auto& values = it->second;
        for (int i = 0; i < count; ++i) {
            const auto row = static_cast<std::size_t>(first + i);
            out[i] = first + i >= 0 && row < values.size() ? values[row] : Missing();
        }
    }
    // Titles come from the base alone, since a write replaces a column's values and not its title.
    int FindTitle(std::string_view title) const override { return base_.FindTitle(title); }

private:
    const ColumnSource& base_;
    const ColumnWrites& writes_;
};

// Up to 15 significant digits without trailing zeros, so 300 reads as "300" and 2.5 as "2.5". The
// longest such text fits well within the buffer.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

[[noreturn]] void Fail(const Node& at, const std::string& message) {
    throw ExpressionError(at.line, at.position, message);
}

// The 0-based column that col(argument) names as a target, as col() names the column it reads.
int TargetColumn(const Node& argument, const ColumnSource& columns, const Evaluator& evaluator) {
    // A bare name is tried as a column title first, so a title wins over a variable of the same
    // name. A name that is no title must be a variable, whose value is then taken as the column
    // number below.
    if (argument.kind == NodeKind::Name) {
        const int titled = columns.FindTitle(argument.name);
        if (titled >= 0)
            return titled;
        if (!evaluator.Find(argument.name))
            Fail(argument, "no column has the title \"" + argument.name + "\"");
    }
    const VectorValue value = evaluator.Evaluate(argument);
    if (value.Size() != 1)
        Fail(argument, "a column number must be a single number");
    const double number = value.values[0];
    // The tests leave a whole number from 1 to the column limit, so the cast to int loses nothing.
    // 3 gives column 2, while 2.5, 0 and a missing value fail.
    if (IsMissing(number) || !std::isfinite(number) || std::floor(number) != number || number < 1 ||
        number > columns.ColumnLimit())
        Fail(argument, "there is no column " + (IsMissing(number) ? std::string("--") : NumberText(number)));
    return static_cast<int>(number) - 1;
}

} // namespace

std::vector<TransformStatement> ParseTransform(std::string_view text) {
    TokenReader reader(Tokenize(text));
    std::vector<TransformStatement> statements;
    for (;;) {
        // Empty lines leave End tokens of their own, which are passed over before a statement or
        // the end of the text is looked for.
        while (reader.Peek().kind == TokenKind::End)
            reader.Take();
        if (reader.Peek().kind == TokenKind::EndOfText)
            return statements;
        // Copied before the reader moves on, since it gives the statement its line and position
        // and marks the place of a bad target.
        const Token first = reader.Peek();
        // The target reads as an expression, which stops before the "=".
        std::unique_ptr<Node> target = reader.ReadExpression();
        TransformStatement statement;
        statement.line = first.line;
        statement.position = first.position;
        if (target->kind == NodeKind::Name) {
            statement.variable = target->name;
        } else if (target->kind == NodeKind::Call && target->name == "col" && target->children.size() == 1) {
            // The argument is taken out of the call and kept unevaluated, as it may name a
            // variable that has its value when the statements run.
            statement.column = std::move(target->children[0]);
        } else {
            reader.Fail(first, "a statement assigns to a name or to col(column)");
        }
        if (reader.Peek().kind != TokenKind::Assign)
            reader.Fail(reader.Peek(), "\"=\" expected after the statement's target");
        reader.Take();
        statement.expression = reader.ReadExpression();
        reader.ExpectLineEnd();
        statements.push_back(std::move(statement));
    }
}

ColumnWrites RunTransform(const std::vector<TransformStatement>& statements, const ColumnSource& columns,
                          AngleUnits units) {
    // The order of these three matters: the view refers to the map and the evaluator points to the
    // view, so each must exist before the next and be destroyed after it.
    ColumnWrites writes;
    const WrittenColumns written(columns, writes);
    Evaluator evaluator(&written, units);
    for (const TransformStatement& statement : statements) {
        // The right side is worked out in full before the column is replaced, so col(1) = col(1) *
        // 2 reads the old values of column 1.
        VectorValue value = evaluator.Evaluate(*statement.expression);
        if (!statement.column) {
            evaluator.Set(statement.variable, std::move(value));
            continue;
        }
        const int column = TargetColumn(*statement.column, written, evaluator);
        // A throw here drops the local map with the columns written so far, so the caller gets
        // none of them.
        if (value.Size() > written.RowLimit())
            throw ExpressionError(statement.line, statement.position,
                                  "the result has " + std::to_string(value.Size()) +
                                      " rows; a column holds at most " + std::to_string(written.RowLimit()));
        // A second write to the same column replaces the first whole. An empty result still leaves
        // an entry, which means a column to be emptied.
        writes[column].assign(value.values.data(), value.values.data() + value.Size());
    }
    return writes;
}

} // namespace xformeval
