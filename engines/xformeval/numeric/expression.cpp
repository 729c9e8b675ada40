// The transform language's tokens and its recursive-descent parser.

#include "engines/xformeval/numeric/expression.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace xformeval {
namespace {

// Turns text into expression trees and writes names back into text. Tokenize first cuts the whole
// text into tokens, each with its line and position. TokenReader then walks that list with one
// index that never goes back and builds nodes by a chain of calls, from ReadComparison down to
// ReadPrimary, in which the method of a looser operator calls the next tighter one.
// ParseStatements and ParseExpression join the two stages. The character tests serve both Tokenize
// and WriteName, so a name written bare is read as one name. The first fault ends the work with an
// ExpressionError.
bool IsNameStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
// Digits may follow in a name but not begin it: "x2" is one name, while "2x" gives the number 2
// and then the name x.
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || std::isdigit(c);
}
// A newline does not count: Tokenize applies this test to the character after one to tell a
// continued line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Goes through unsigned char because std::tolower is undefined for the negative values a plain
// char may hold for bytes from 0x80 up.
std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Operators of two characters first, so that "<=" is not read as "<".
struct OperatorText {
    std::string_view text;
    TokenKind kind;
};
// Tokenize takes the first entry that matches, so the order matters for "==" too: after "=" it
// would be read as two Assign tokens.
constexpr OperatorText kOperators[] = {
    {"<=", TokenKind::Operator}, {">=", TokenKind::Operator},  {"==", TokenKind::Operator},
    {"!=", TokenKind::Operator}, {"<>", TokenKind::Operator},  {"+", TokenKind::Operator},
    {"-", TokenKind::Operator},  {"*", TokenKind::Operator},   {"/", TokenKind::Operator},
    {"^", TokenKind::Operator},  {"<", TokenKind::Operator},   {">", TokenKind::Operator},
    {"=", TokenKind::Assign},    {"(", TokenKind::Open},       {")", TokenKind::Close},
    {"{", TokenKind::OpenBrace}, {"}", TokenKind::CloseBrace}, {",", TokenKind::Comma},
};

struct ComparisonText {
    std::string_view text;
    BinaryOp op;
};
// Each text here must also stand in kOperators as an Operator, or ReadComparison never meets it.
constexpr ComparisonText kComparisons[] = {
    {"<", BinaryOp::Less},          {"<=", BinaryOp::LessEqual}, {">", BinaryOp::Greater},
    {">=", BinaryOp::GreaterEqual}, {"==", BinaryOp::Equal},     {"!=", BinaryOp::NotEqual},
    {"<>", BinaryOp::NotEqual},
};

// End and EndOfText carry no text, so they are put into words instead of an empty pair of quotes.
std::string Describe(const Token& token) {
    if (token.kind == TokenKind::End || token.kind == TokenKind::EndOfText)
        return "the end of the line";
    return "\"" + token.text + "\"";
}

// The place copied from the token is what lets a later fault in evaluating name its line and
// position.
std::unique_ptr<Node> MakeNode(NodeKind kind, const Token& at) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->line = at.line;
    node->position = at.position;
    return node;
}

// The place is the operator's, not the left operand's: in "a + b" the node stands at position 3.
// The left operand is children[0], which matters for "-", "/", "^" and the comparisons.
std::unique_ptr<Node> MakeBinary(BinaryOp op, const Token& at, std::unique_ptr<Node> left,
                                 std::unique_ptr<Node> right) {
    auto node = MakeNode(NodeKind::Binary, at);
    node->op = op;
    node->children.push_back(std::move(left));
    node->children.push_back(std::move(right));
    return node;
}

} // namespace

// Describe is static, so it can build the base's message before line_ and position_ are set.
ExpressionError::ExpressionError(int line, int position, const std::string& message)
    : std::runtime_error(Describe(line, position, message)), line_(line), position_(position) {}

std::string ExpressionError::Describe(int line, int position, const std::string& message) {
    return "line " + std::to_string(line) + ", position " + std::to_string(position) + ": " + message;
}

// Each branch of the loop either moves i past what it has read or throws, so the loop ends. A text
// without tokens gives just EndOfText; otherwise an End stands before it, with or without a final
// newline.
std::vector<Token> Tokenize(std::string_view text, int firstLine) {
    std::vector<Token> tokens;
    int line = firstLine;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    // Reads line and lineStart by reference, so a token must be made before they move to the next
    // line. Positions count bytes: a tab counts one, a two-byte UTF-8 letter two.
    auto here = [&](std::size_t at) {
        Token token;
        token.line = line;
        token.position = static_cast<int>(at - lineStart) + 1;
        return token;
    };
    // The test on the last token keeps blank lines from adding an End of their own, also at the
    // start of the text.
    auto endLine = [&](std::size_t at) {
        if (!tokens.empty() && tokens.back().kind != TokenKind::End) {
            Token end = here(at);
            end.kind = TokenKind::End;
            tokens.push_back(end);
        }
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // A line that begins with a blank continues the logical line; else the line ends
            // here, where a fault at its end is reported.
            if (i + 1 >= text.size() || !IsBlank(text[i + 1]))
                endLine(i);
            ++i;
            // line and lineStart change together, so that the next character is position 1 of the
            // new line.
            ++line;
            lineStart = i;
            continue;
        }
        // A carriage return is dropped wherever it stands between tokens, so lines ending in CR LF
        // read like lines ending in LF.
        if (IsBlank(c) || c == '\r') {
            ++i;
            continue;
        }
        if (c == ';') {
            // Stops before the newline, not past it, so that the newline branch still decides
            // whether the logical line ends.
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        Token token = here(i);
        const auto u = static_cast<unsigned char>(c);
        // A point begins a number only when a digit follows: ".5" is a number, a lone "." ends in
        // the fault for an unexpected character.
        if (std::isdigit(u) ||
            (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            // The digits after the point may be missing: "3." is read whole as 3.
            if (end < text.size() && text[end] == '.') {
                ++end;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
            }
            // The exponent is taken only if a digit follows the letter and its optional sign. In
            // "2e+x" exponent reaches the x, end stays after the 2, and the e is read next as a
            // name.
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
                std::size_t exponent = end + 1;
                if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
                    ++exponent;
                if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
                    end = exponent;
                    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                        ++end;
                }
            }
            token.kind = TokenKind::Number;
            token.text = std::string(text.substr(i, end - i));
            token.number = std::strtod(token.text.c_str(), nullptr);
            tokens.push_back(std::move(token));
            i = end;
            continue;
        }
        if (IsNameStart(u)) {
            std::size_t end = i;
            while (end < text.size() && IsNameChar(static_cast<unsigned char>(text[end])))
                ++end;
            token.kind = TokenKind::Name;
            token.text = std::string(text.substr(i, end - i));
            tokens.push_back(std::move(token));
            i = end;
            continue;
        }
        if (c == '"') {
            std::string name;
            std::size_t at = i + 1;
            for (;;) {
                // token still holds the place of the opening quote, which is what this fault
                // names. A quoted name cannot run over a newline.
                if (at >= text.size() || text[at] == '\n')
                    throw ExpressionError(token.line, token.position, "a quoted name has no closing quote");
                if (text[at] == '"')
                    break;
                if (text[at] == '\\') {
                    // A backslash at the very end of the text gives '\0' here, which matches no
                    // escape and so throws instead of reading past the end.
                    const char escape = at + 1 < text.size() ? text[at + 1] : '\0';
                    if (escape == 'd')
                        name += '"';
                    else if (escape == 's')
                        name += '\'';
                    else if (escape == '\\')
                        name += '\\';
                    else
                        throw ExpressionError(line, static_cast<int>(at - lineStart) + 1,
                                              "unknown escape in a quoted name");
                    at += 2;
                    continue;
                }
                name += text[at++];
            }
            token.kind = TokenKind::Name;
            // The mark keeps the name from being read as a function call or matched by TakeWord.
            token.quoted = true;
            token.text = std::move(name);
            tokens.push_back(std::move(token));
            i = at + 1;
            continue;
        }
        bool matched = false;
        for (const OperatorText& op : kOperators) {
            // Near the end of the text substr gives only what is left, so a two-character operator
            // simply does not match.
            if (text.substr(i, op.text.size()) == op.text) {
                token.kind = op.kind;
                token.text = std::string(op.text);
                tokens.push_back(std::move(token));
                i += op.text.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            throw ExpressionError(token.line, token.position,
                                  "unexpected character \"" + std::string(1, c) + "\"");
    }
    // The last line may have no newline after it; when its End is already there, this adds
    // nothing.
    endLine(i);
    Token last = here(i);
    last.kind = TokenKind::EndOfText;
    tokens.push_back(last);
    return tokens;
}

// Guarantees a final EndOfText, which Peek and Take rely on to stay inside the list.
TokenReader::TokenReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
    if (tokens_.empty() || tokens_.back().kind != TokenKind::EndOfText)
        tokens_.push_back(Token{});
}

// Stays on EndOfText once there, so further calls give the same token again.
Token TokenReader::Take() {
    Token token = tokens_[index_];
    if (token.kind != TokenKind::EndOfText)
        ++index_;
    return token;
}

bool TokenReader::AtLineEnd() const {
    return Peek().kind == TokenKind::End || Peek().kind == TokenKind::EndOfText;
}

void TokenReader::ExpectLineEnd() {
    if (!AtLineEnd())
        Fail(Peek(), "unexpected " + Describe(Peek()));
    Take();
}

// Takes nothing when the word does not match, so a caller can try several words in turn.
bool TokenReader::TakeWord(std::string_view word) {
    if (Peek().kind != TokenKind::Name || Peek().quoted || Lower(Peek().text) != Lower(word))
        return false;
    Take();
    return true;
}

void TokenReader::Fail(const Token& at, const std::string& message) const {
    throw ExpressionError(at.line, at.position, message);
}

std::unique_ptr<Node> TokenReader::ReadExpression() {
    return ReadComparison();
}

// The target may be a quoted name and keeps its case. On return the End of the line is taken, so
// the next call begins at the next statement.
Statement TokenReader::ReadAssignment() {
    const Token name = Take();
    if (name.kind != TokenKind::Name)
        Fail(name, "a statement begins with a name, not " + Describe(name));
    if (Peek().kind != TokenKind::Assign)
        Fail(Peek(), "\"=\" expected after \"" + name.text + "\"");
    Take();
    Statement statement;
    statement.target = name.text;
    statement.line = name.line;
    statement.position = name.position;
    statement.expression = ReadExpression();
    ExpectLineEnd();
    return statement;
}

// Comparisons group from the left: "3 > 2 > 1" is (3 > 2) > 1, which is 1 > 1 and gives 0.
std::unique_ptr<Node> TokenReader::ReadComparison() {
    auto left = ReadSum();
    while (Peek().kind == TokenKind::Operator) {
        const ComparisonText* found = nullptr;
        for (const ComparisonText& comparison : kComparisons)
            if (Peek().text == comparison.text)
                found = &comparison;
        if (!found)
            break;
        const Token op = Take();
        left = MakeBinary(found->op, op, std::move(left), ReadSum());
    }
    return left;
}

// Each right operand is one product, so the loop groups from the left: "5 - 2 - 1" is (5 - 2) - 1
// = 2, not 4.
std::unique_ptr<Node> TokenReader::ReadSum() {
    auto left = ReadProduct();
    while (Peek().kind == TokenKind::Operator && (Peek().text == "+" || Peek().text == "-")) {
        const Token op = Take();
        left = MakeBinary(op.text == "+" ? BinaryOp::Add : BinaryOp::Subtract, op, std::move(left),
                          ReadProduct());
    }
    return left;
}

// The operands are unaries, so a sign may follow the operator, as in "6 / -3". Grouping is from
// the left: "12 / 3 * 2" is 8.
std::unique_ptr<Node> TokenReader::ReadProduct() {
    auto left = ReadUnary();
    while (Peek().kind == TokenKind::Operator && (Peek().text == "*" || Peek().text == "/")) {
        const Token op = Take();
        left = MakeBinary(op.text == "*" ? BinaryOp::Multiply : BinaryOp::Divide, op, std::move(left),
                          ReadUnary());
    }
    return left;
}

std::unique_ptr<Node> TokenReader::ReadUnary() {
    // Every nesting (parentheses, braces, arguments, signs, powers) passes here.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(depth_);
    // Only calls open at the same time count: "((1))" reaches 3, while the two sides of "1 + 1"
    // reach 1 each. The destructor of Level lowers the count on a return and on a throw alike.
    if (depth_ > kMaxNesting)
        Fail(Peek(), "the expression is nested too deeply");
    if (Peek().kind == TokenKind::Operator && (Peek().text == "-" || Peek().text == "+")) {
        const Token op = Take();
        auto operand = ReadUnary();
        if (op.text == "+")
            return operand;
        auto node = MakeNode(NodeKind::Negate, op);
        node->children.push_back(std::move(operand));
        return node;
    }
    return ReadPower();
}

// The base is a primary and the exponent a unary, which settles three cases: "-2^2" is -(2^2) =
// -4, "2^-1" is accepted, and "2^3^2" is 2^(3^2) = 512.
std::unique_ptr<Node> TokenReader::ReadPower() {
    auto base = ReadPrimary();
    if (Peek().kind == TokenKind::Operator && Peek().text == "^") {
        const Token op = Take();
        return MakeBinary(BinaryOp::Power, op, std::move(base), ReadUnary());
    }
    return base;
}

// The caller has already taken the opening token. An empty list is accepted, but a comma needs an
// item after it: in "{1,}" ReadExpression meets the brace and fails.
std::vector<std::unique_ptr<Node>> TokenReader::ReadList(TokenKind close) {
    std::vector<std::unique_ptr<Node>> items;
    if (Peek().kind == close) {
        Take();
        return items;
    }
    for (;;) {
        items.push_back(ReadExpression());
        const Token next = Take();
        if (next.kind == close)
            return items;
        if (next.kind != TokenKind::Comma)
            Fail(next, std::string(close == TokenKind::Close ? "\")\"" : "\"}\"") +
                           " or \",\" expected, not " + Describe(next));
    }
}

std::unique_ptr<Node> TokenReader::ReadPrimary() {
    const Token token = Take();
    switch (token.kind) {
    case TokenKind::Number: {
        auto node = MakeNode(NodeKind::Number, token);
        node->number = token.number;
        return node;
    }
    case TokenKind::Name: {
        // Blanks leave no tokens, so "sin (x)" is a call too. The function's name is lowered here,
        // while a variable's name keeps its case.
        if (!token.quoted && Peek().kind == TokenKind::Open) {
            Take();
            auto node = MakeNode(NodeKind::Call, token);
            node->name = Lower(token.text);
            node->children = ReadList(TokenKind::Close);
            return node;
        }
        auto node = MakeNode(NodeKind::Name, token);
        node->name = token.text;
        node->quoted = token.quoted;
        return node;
    }
    // Parentheses add no node: they start again from the loosest operator, and the shape of the
    // inner tree keeps the grouping.
    case TokenKind::Open: {
        auto inner = ReadExpression();
        const Token close = Take();
        if (close.kind != TokenKind::Close)
            Fail(close, "\")\" expected, not " + Describe(close));
        return inner;
    }
    case TokenKind::OpenBrace: {
        auto node = MakeNode(NodeKind::Concat, token);
        node->children = ReadList(TokenKind::CloseBrace);
        return node;
    }
    default:
        Fail(token, "a value expected, not " + Describe(token));
    }
}

// Each turn takes one logical line with its End, and blank lines give no End, so a turn starts at
// a statement or fails. One fault discards the statements read before it.
std::vector<Statement> ParseStatements(std::string_view text, int firstLine) {
    TokenReader reader(Tokenize(text, firstLine));
    std::vector<Statement> statements;
    while (reader.Peek().kind != TokenKind::EndOfText)
        statements.push_back(reader.ReadAssignment());
    return statements;
}

std::unique_ptr<Node> ParseExpression(std::string_view text) {
    TokenReader reader(Tokenize(text));
    if (reader.Peek().kind == TokenKind::EndOfText)
        reader.Fail(reader.Peek(), "the text holds no expression");
    auto expression = reader.ReadExpression();
    reader.ExpectLineEnd();
    // ExpectLineEnd passes the first logical line only; a second one is refused here.
    if (reader.Peek().kind != TokenKind::EndOfText)
        reader.Fail(reader.Peek(), "unexpected " + Describe(reader.Peek()));
    return expression;
}

// Writes the escapes that Tokenize reads: a"b becomes "a\db". A new escape has to be added in both
// places.
std::string QuoteName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"')
            quoted += "\\d";
        else if (c == '\'')
            quoted += "\\s";
        else if (c == '\\')
            quoted += "\\\\";
        else
            quoted += c;
    }
    return quoted + "\"";
}

// An empty name, "2x" and "a b" each fail a test and are quoted.
std::string WriteName(std::string_view name) {
    bool bare = !name.empty() && IsNameStart(static_cast<unsigned char>(name[0]));
    for (const char c : name)
        bare = bare && IsNameChar(static_cast<unsigned char>(c));
    return bare ? std::string(name) : QuoteName(name);
}

} // namespace xformeval
