#pragma once
// The transform language's syntax: tokens, expression trees and statements.
//
// A text is a sequence of logical lines; a line that begins with a blank continues the one
// before it. ";" starts a comment that runs to the end of its line. A statement is
// `name = expression`; names are identifiers (letters, digits and "_", not starting with a
// digit) or quoted names ("..." with \d for a double quote, \s for a single quote and \\ for
// a backslash), so that any text can name a variable.
//
// Expressions: numbers, names, function calls name(args), {e1, e2, ...} concatenation,
// unary minus and plus, ^ (right-associative, binding tighter than unary minus), * /, + -,
// and the comparisons < <= > >= == != (also <>), which give 1 or 0.
//
// Every fault is a ExpressionError that names the line and position (both from 1) where it lies.

#include "engines/xformeval/numeric/names_api.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xformeval {

// A fault in a text: its place (line and position from 1) and what is wrong.
class ExpressionError : public std::runtime_error {
public:
    ExpressionError(int line, int position, const std::string& message);
    int Line() const { return line_; }
    int Position() const { return position_; }
    // "line L, position P: message"
    static std::string Describe(int line, int position, const std::string& message);

private:
    int line_;
    int position_;
};

enum class TokenKind {
    Number,
    Name,
    Operator,
    Open,
    Close,
    OpenBrace,
    CloseBrace,
    Comma,
    Assign,
    End,
    EndOfText
};

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    std::string text; // the name (unquoted), the operator, or the number's text
    double number = 0.0;
    bool quoted = false; // a quoted name
    int line = 1;
    int position = 1;
};

// Splits a text into tokens. End marks the end of a logical line (and comes once for a run of
// blank or comment lines); EndOfText comes last.
std::vector<Token> Tokenize(std::string_view text, int firstLine = 1);

enum class NodeKind { Number, Name, Negate, Binary, Call, Concat, Value };

template <typename T>
struct BasicVectorValue;
using VectorValue = BasicVectorValue<double>;

enum class BinaryOp {
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Equal,
    NotEqual
};

struct Node {
    NodeKind kind = NodeKind::Number;
    int line = 1;
    int position = 1;
    double number = 0.0;
    std::string name; // Name: the variable; Call: the function, lower case
    bool quoted = false;
    BinaryOp op = BinaryOp::Add;
    std::vector<std::unique_ptr<Node>> children;
    // Value: a part of an expression that was worked out once (Evaluator::FoldConstants).
    std::shared_ptr<const VectorValue> value;
};

struct Statement {
    std::string target;
    int line = 1;
    int position = 1;
    std::unique_ptr<Node> expression;
};

// Reads expressions and statements from a token list.
class TokenReader {
public:
    explicit TokenReader(std::vector<Token> tokens);

    const Token& Peek() const { return tokens_[index_]; }
    // The token `ahead` places after the next one (the last token at the end).
    const Token& PeekAt(std::size_t ahead) const {
        return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
    }
    Token Take();
    bool AtLineEnd() const;
    // Takes the end of the current logical line, or fails naming what stands there instead.
    void ExpectLineEnd();
    // The next token is the name `word` (unquoted, compared case-blind): takes it.
    bool TakeWord(std::string_view word);

    std::unique_ptr<Node> ReadExpression();
    // `name = expression` up to the end of its line.
    Statement ReadAssignment();

    [[noreturn]] void Fail(const Token& at, const std::string& message) const;

private:
    std::unique_ptr<Node> ReadComparison();
    std::unique_ptr<Node> ReadSum();
    std::unique_ptr<Node> ReadProduct();
    std::unique_ptr<Node> ReadUnary();
    std::unique_ptr<Node> ReadPower();
    std::unique_ptr<Node> ReadPrimary();
    std::vector<std::unique_ptr<Node>> ReadList(TokenKind close);

    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    int depth_ = 0; // expressions open inside each other now
};

// The deepest nesting of expressions a text may have: deeper texts are refused, so that
// neither reading nor evaluating them can exhaust the stack.
inline constexpr int kMaxNesting = 200;

// A whole text of statements.
std::vector<Statement> ParseStatements(std::string_view text, int firstLine = 1);
// One expression that fills the whole text.
std::unique_ptr<Node> ParseExpression(std::string_view text);

} // namespace xformeval
