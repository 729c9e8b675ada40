// Reading a fit text into its statements, constraints and options.

#include "engines/curvefit/numeric/fit_program.h"

#include "types/case_fold.h"

#include <cmath>
#include <set>

namespace curvefit {
namespace {

using xformeval::ExpressionError;
using xformeval::Node;
using xformeval::NodeKind;
using xformeval::TokenKind;
using xformeval::TokenReader;

TokenReader ReaderOf(const FitText& text, const char* section) {
    return TokenReader(
        xformeval::Tokenize(text.Section(section), std::max(1, text.SectionFirstLine(section))));
}

std::vector<xformeval::Statement> ReadAssignments(const FitText& text, const char* section) {
    TokenReader reader = ReaderOf(text, section);
    std::vector<xformeval::Statement> statements;
    while (reader.Peek().kind != TokenKind::EndOfText)
        statements.push_back(reader.ReadAssignment());
    return statements;
}

void ReadEquations(const FitText& text, FitProgram& program) {
    TokenReader reader = ReaderOf(text, kEquationsSection);
    while (reader.Peek().kind != TokenKind::EndOfText) {
        const xformeval::Token first = reader.Peek();
        // The word fit opens a fit statement only when it is unquoted and no "=" follows, so "fit
        // = 2*x" stays an assignment to a variable of that name. TakeWord stands last because it
        // consumes the word, which an assignment still needs as its target.
        if (first.kind != TokenKind::Name || first.quoted || reader.PeekAt(1).kind == TokenKind::Assign ||
            !reader.TakeWord("fit")) {
            program.equations.push_back(reader.ReadAssignment());
            continue;
        }
        FitStatement fit;
        fit.line = first.line;
        fit.model = reader.ReadExpression();
        if (!reader.TakeWord("to"))
            reader.Fail(reader.Peek(), "\"to\" expected: fit <model> to <observed values>");
        fit.observed = reader.ReadExpression();
        if (reader.TakeWord("with")) {
            if (!reader.TakeWord("weight"))
                reader.Fail(reader.Peek(), "\"weight\" expected after \"with\"");
            fit.weight = reader.ReadExpression();
        }
        reader.ExpectLineEnd();
        // A bare observed name becomes the dependent's name; any other expression gets "y" and the
        // statement's number. With "fit f to y" and then "fit g to 2*z", the names are "y" and
        // "y2". The count is taken before the push below, hence the + 1, and dependents stays
        // parallel to fits.
        fit.dependent = fit.observed->kind == NodeKind::Name ? fit.observed->name
                                                             : "y" + std::to_string(program.fits.size() + 1);
        program.dependents.push_back(fit.dependent);
        program.fits.push_back(std::move(fit));
    }
}

void ReadConstraints(const FitText& text, FitProgram& program) {
    TokenReader reader = ReaderOf(text, kConstraintsSection);
    while (reader.Peek().kind != TokenKind::EndOfText) {
        const xformeval::Token first = reader.Peek();
        auto comparison = reader.ReadExpression();
        reader.ExpectLineEnd();
        using xformeval::BinaryOp;
        // Only the topmost operator counts, and a binary node is what lets the two children be
        // moved out below.
        const bool isComparison =
            comparison->kind == NodeKind::Binary &&
            (comparison->op == BinaryOp::Less || comparison->op == BinaryOp::LessEqual ||
             comparison->op == BinaryOp::Greater || comparison->op == BinaryOp::GreaterEqual);
        if (!isComparison)
            throw ExpressionError(first.line, first.position,
                                  "a constraint compares two expressions with <, <=, > or >=");
        ConstraintStatement constraint;
        // Strictness is dropped here: a > 0 and a >= 0 both give atLeast = true, a < 0 and a <= 0
        // both give false. The sides keep their written order.
        constraint.atLeast = comparison->op == BinaryOp::Greater || comparison->op == BinaryOp::GreaterEqual;
        constraint.line = comparison->line;
        constraint.position = comparison->position;
        constraint.left = std::move(comparison->children[0]);
        constraint.right = std::move(comparison->children[1]);
        program.constraints.push_back(std::move(constraint));
    }
}

// A whole number of at least 1, a positive number, or units by code or name.
void SetIterations(FitOptions& options, const xformeval::Token& at, double value) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // upper limit of 1e9 keeps the cast below within an int.
    if (!(value >= 1 && value <= 1e9) || value != std::floor(value))
        throw ExpressionError(at.line, at.position, "Iterations must be a whole number from 1");
    options.iterations = static_cast<int>(value);
}
void SetStepSize(FitOptions& options, const xformeval::Token& at, double value) {
    // The first test refuses NaN along with zero and negatives, the second infinity.
    if (!(value > 0) || !std::isfinite(value))
        throw ExpressionError(at.line, at.position, "Step Size must be a number above 0");
    options.stepSize = value;
}
void SetTolerance(FitOptions& options, const xformeval::Token& at, double value) {
    // Unlike the step size, zero is accepted.
    if (!(value >= 0) || !std::isfinite(value))
        throw ExpressionError(at.line, at.position, "Tolerance must be a number from 0");
    options.tolerance = value;
}
void SetUnits(FitOptions& options, const xformeval::Token& at, double value) {
    // NaN differs from its own floor and infinity exceeds the limit, so the cast only sees whole
    // numbers of at most 1e6 in size.
    if (value != std::floor(value) || std::abs(value) > 1e6 ||
        !xformeval::UnitsFromCode(static_cast<int>(value), &options.units))
        throw ExpressionError(at.line, at.position,
                              "Units must be 90 (degrees), 314 (radians) or 100 (grads)");
}

// Ties an option's name to its setter. The setters share one signature, so ReadOptions can check
// and store a value without knowing the option; a new option needs a setter and a row in the
// table.
struct OptionRow {
    const char* name;
    void (*set)(FitOptions&, const xformeval::Token&, double);
};
constexpr OptionRow kOptions[] = {
    {kIterationsOption, &SetIterations},
    {kStepSizeOption, &SetStepSize},
    {kToleranceOption, &SetTolerance},
    {kUnitsOption, &SetUnits},
};

struct UnitsWord {
    const char* word;
    xformeval::AngleUnits units;
};
constexpr UnitsWord kUnitsWords[] = {
    {"degrees", xformeval::AngleUnits::Degrees},
    {"radians", xformeval::AngleUnits::Radians},
    {"grads", xformeval::AngleUnits::Grads},
};

// Leaves *units untouched when no word matches, so a caller's earlier value survives.
bool UnitsOfWord(std::string_view word, xformeval::AngleUnits* units) {
    for (const UnitsWord& candidate : kUnitsWords) {
        if (FoldCase(candidate.word) == FoldCase(word)) {
            *units = candidate.units;
            return true;
        }
    }
    return false;
}

void ReadOptions(const FitText& text, FitOptions& options) {
    TokenReader reader = ReaderOf(text, kOptionsSection);
    while (reader.Peek().kind != TokenKind::EndOfText) {
        const xformeval::Token first = reader.Peek();
        std::string key;
        // An option name may be several words. They are joined by one blank whatever the spacing
        // in the text, so "Step   Size" still matches "Step Size".
        while (reader.Peek().kind == TokenKind::Name)
            key += (key.empty() ? "" : " ") + reader.Take().text;
        if (reader.Peek().kind != TokenKind::Assign)
            reader.Fail(reader.Peek(), "an option is written \"name = value\"");
        reader.Take();
        const OptionRow* row = nullptr;
        for (const OptionRow& option : kOptions)
            if (FoldCase(option.name) == FoldCase(key))
                row = &option;
        if (!row)
            throw ExpressionError(first.line, first.position, "unknown option \"" + key + "\"");
        const xformeval::Token valueToken = reader.Peek();
        // A units word is not an expression, so it is caught before the evaluator sees it. A name
        // with an opening token after it is a call and goes on to be evaluated, as does a number:
        // 90 and 9*10 both reach SetUnits as 90.
        if (row->set == &SetUnits && valueToken.kind == TokenKind::Name &&
            reader.PeekAt(1).kind != TokenKind::Open) {
            if (!UnitsOfWord(valueToken.text, &options.units))
                reader.Fail(valueToken, "Units must be degrees, radians or grads");
            reader.Take();
            reader.ExpectLineEnd();
            continue;
        }
        // The evaluator is a fresh one and receives nothing from the Variables or Parameters
        // sections.
        const auto value = xformeval::Evaluator().Evaluate(*reader.ReadExpression());
        reader.ExpectLineEnd();
        // Must precede the use of values[0], as the result may be a vector or empty. The error
        // points at valueToken because the reader has already moved past the line.
        if (value.Size() != 1)
            reader.Fail(valueToken, "an option's value is a single number");
        // A repeated option simply overwrites the earlier value, so the last one in the text
        // holds.
        row->set(options, valueToken, value.values[0]);
    }
}

void CollectNames(const Node& node, std::set<std::string>& names) {
    if (node.kind == NodeKind::Name)
        names.insert(node.name);
    for (const auto& child : node.children)
        CollectNames(*child, names);
}

// The Variables names that the models read, directly or through the equations' statements.
std::vector<std::string> Independents(const FitProgram& program) {
    std::set<std::string> read;
    for (const FitStatement& fit : program.fits)
        CollectNames(*fit.model, read);
    // Walking backwards lets one pass follow chains of assignments. With g = a*x, then f = g + c,
    // and a fit of f, the set grows from f to g and c, and then to a and x. Going forwards, g
    // would be passed over before f had asked for it.
    for (auto statement = program.equations.rbegin(); statement != program.equations.rend(); ++statement)
        if (read.count(statement->target))
            CollectNames(*statement->expression, read);
    std::set<std::string> parameters;
    for (const auto& parameter : program.parameters)
        parameters.insert(parameter.target);
    std::vector<std::string> independents;
    // Looping over the variables, not the set, keeps the order of the Variables section. A name
    // that is also a parameter counts as a parameter, and one assigned twice is listed once.
    // Observed values and weights were not collected, so a variable used only there is left out.
    for (const auto& variable : program.variables)
        if (read.count(variable.target) && !parameters.count(variable.target) &&
            std::find(independents.begin(), independents.end(), variable.target) == independents.end())
            independents.push_back(variable.target);
    return independents;
}

} // namespace

bool ReadUnits(std::string_view value, xformeval::AngleUnits* units) {
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    value = value.substr(first, last - first + 1);
    if (UnitsOfWord(value, units))
        return true;
    // A value that cannot be parsed or evaluated is an ordinary "no" for this function, so the
    // ExpressionError ends here.
    try {
        const auto number = xformeval::Evaluator().Evaluate(*xformeval::ParseExpression(value));
        // The order matters: one element before values[0] is read, then whole and in range before
        // the cast to int.
        return number.Size() == 1 && number.values[0] == std::floor(number.values[0]) &&
               std::abs(number.values[0]) < 1e6 &&
               xformeval::UnitsFromCode(static_cast<int>(number.values[0]), units);
    } catch (const ExpressionError&) {
        return false;
    }
}

// Sections are read in this fixed order, wherever they stand in the text, so with several faults
// the first in this order is reported. The exception leaves no partial program behind.
FitProgram ReadFitProgram(const FitText& text) {
    FitProgram program;
    program.variables = ReadAssignments(text, kVariablesSection);
    program.parameters = ReadAssignments(text, kParametersSection);
    ReadEquations(text, program);
    ReadConstraints(text, program);
    ReadOptions(text, program.options);
    // Has to come after the variables, parameters and equations are read, since it searches all
    // three.
    program.independents = Independents(program);
    return program;
}

} // namespace curvefit
