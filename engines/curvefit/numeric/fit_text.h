#pragma once
// The fit text of an equation, kept verbatim.
//
// A fit text is a text of lines ending "\r\n", in sections headed by a line "[Name]":
//   [Variables]    the data: x = col(1), y = col(2) ...
//   [Parameters]   the parameters and their initial values: a = 1 ...
//   [Equations]    the model: f = a*exp(-b*x), and fit f to y [with weight w]
//   [Constraints]  linear inequalities in the parameters: a > 0, a + b <= 10 ...
//   [Options]      Iterations = 100, Step Size = 100, Tolerance = 1e-10, Units = 314
// Lines before the first header, other sections, comments and blank lines are kept as
// written; the program rewrites single definitions and whole sections in place.
//
// A definition line `name = value` defines name when the line starts with the name at its
// first character and the part before its first "=", blanks removed at its end, equals the
// name; the lines after it that begin with a blank continue it.

#include <optional>
#include <string>
#include <string_view>

namespace curvefit {

inline constexpr char kVariablesSection[] = "Variables";
inline constexpr char kParametersSection[] = "Parameters";
inline constexpr char kEquationsSection[] = "Equations";
inline constexpr char kConstraintsSection[] = "Constraints";
inline constexpr char kOptionsSection[] = "Options";

class FitText {
public:
    FitText() = default;
    explicit FitText(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The lines of the section (header excluded), or "" when there is none.
    std::string Section(std::string_view name) const;
    // The line number (from 1, in the whole text) of the section's first line; 0 when absent.
    int SectionFirstLine(std::string_view name) const;
    // Replaces the section's lines (adding the section at the end when it is absent); each
    // line of body ends "\r\n" afterwards.
    void SetSection(std::string_view name, std::string_view body);

    // The value of the first definition of name in the section (compared case-blind for the
    // Options, exactly elsewhere), continuation lines joined; none when undefined.
    std::optional<std::string> Definition(std::string_view section, std::string_view name) const;
    // Replaces the first definition of name in the section, with its continuation lines, by
    // "name = value\r\n"; adds the line at the section's end when there is none.
    void SetDefinition(std::string_view section, std::string_view name, std::string_view value);

private:
    struct Span {
        std::size_t begin = std::string::npos; // the first line after the header
        std::size_t end = std::string::npos;   // the next header, or the text's end
        int firstLine = 0;
    };
    // A definition line: where it begins and ends (continuation lines included) and its "=".
    struct Line {
        std::size_t begin = std::string::npos;
        std::size_t end = std::string::npos;
        std::size_t equals = std::string::npos;
    };
    Span Find(std::string_view name) const;
    Line FindDefinition(const Span& span, std::string_view section, std::string_view name) const;

    std::string text_;
};

// The text with every line ending "\r\n" (a lone "\n" or "\r" becomes "\r\n").
std::string WithCrLf(std::string_view text);

} // namespace curvefit
