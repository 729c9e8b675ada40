// The fit text's sections and definition lines.

#include "engines/curvefit/numeric/fit_text.h"

#include "types/case_fold.h"

namespace curvefit {
namespace {

// The result is a view into the caller's characters, valid only as long as they are.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool EqualNames(std::string_view a, std::string_view b, bool caseBlind) {
    return caseBlind ? FoldCase(a) == FoldCase(b) : a == b;
}

// The end of the line that starts at `at` (the position after its line break).
std::size_t LineEnd(std::string_view text, std::size_t at) {
    const auto end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The header's name when the line is a section header "[Name]".
std::optional<std::string_view> HeaderName(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // The bracket must be the line's first character, so an indented "[Options]" is no header. The
    // size test comes first, which keeps front() and back() off an empty line.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']' || line.front() != '[')
        return std::nullopt;
    return Trim(trimmed.substr(1, trimmed.size() - 2));
}

// The logical line from `at`: its end after the continuation lines.
std::size_t LogicalLineEnd(std::string_view text, std::size_t at, std::size_t limit) {
    std::size_t end = LineEnd(text, at);
    // An empty line starts with its line break and so ends the definition, while a line of blanks
    // alone still continues it. The limit is tested before text[end] is read.
    while (end < limit && (text[end] == ' ' || text[end] == '\t'))
        end = LineEnd(text, end);
    return std::min(end, limit);
}

} // namespace

std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += "\r\n";
            // A "\r\n" pair is taken as one break, so text already in this form passes unchanged;
            // "a\rb\nc" becomes "a\r\nb\r\nc\r\n".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    // Empty text stays empty, so SetSection can clear a section without leaving a blank line.
    if (!result.empty() && result.back() != '\n')
        result += "\r\n";
    return result;
}

FitText::Span FitText::Find(std::string_view name) const {
    Span span;
    int line = 1;
    for (std::size_t at = 0; at < text_.size(); ++line) {
        const std::size_t end = LineEnd(text_, at);
        const auto header = HeaderName(std::string_view(text_).substr(at, end - at));
        if (header) {
            if (span.begin != std::string::npos) {
                span.end = at;
                return span;
            }
            if (EqualNames(*header, name, true)) {
                span.begin = end;
                span.firstLine = line + 1;
            }
        }
        at = end;
    }
    if (span.begin != std::string::npos)
        span.end = text_.size();
    return span;
}

std::string FitText::Section(std::string_view name) const {
    const Span span = Find(name);
    return span.begin == std::string::npos ? std::string() : text_.substr(span.begin, span.end - span.begin);
}

// Tells an absent section (0) from an empty one, which Section alone cannot.
int FitText::SectionFirstLine(std::string_view name) const {
    return Find(name).firstLine;
}

void FitText::SetSection(std::string_view name, std::string_view body) {
    // Copied before text_ changes, so body may itself be a view into the text.
    const std::string lines = WithCrLf(body);
    const Span span = Find(name);
    if (span.begin != std::string::npos) {
        text_.replace(span.begin, span.end - span.begin, lines);
        return;
    }
    // A header counts only at the start of a line, so an unfinished last line is ended first.
    if (!text_.empty() && text_.back() != '\n')
        text_ += "\r\n";
    text_ += "[" + std::string(name) + "]\r\n" + lines;
}

FitText::Line FitText::FindDefinition(const Span& span, std::string_view section,
                                      std::string_view name) const {
    const bool caseBlind = EqualNames(section, kOptionsSection, true);
    for (std::size_t at = span.begin; at < span.end;) {
        // Stepping by logical lines keeps an "=" inside a continuation line from being taken for a
        // definition of its own.
        const std::size_t end = LogicalLineEnd(text_, at, span.end);
        const std::string_view line = std::string_view(text_).substr(at, end - at);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && line[0] != ' ' && line[0] != '\t') {
            std::string_view left = line.substr(0, equals);
            // When nothing but blanks precedes the "=", npos + 1 wraps to 0 and the name is empty.
            left = left.substr(0, left.find_last_not_of(" \t") + 1);
            if (EqualNames(left, name, caseBlind))
                return {at, end, at + equals};
        }
        at = end;
    }
    return {};
}

std::optional<std::string> FitText::Definition(std::string_view section, std::string_view name) const {
    const Span span = Find(section);
    if (span.begin == std::string::npos)
        return std::nullopt;
    const Line line = FindDefinition(span, section, name);
    if (line.begin == std::string::npos)
        return std::nullopt;
    std::string value;
    // Only the line breaks go; the blanks that begin a continuation stay, so "1 +\r\n  2" is
    // returned as "1 +  2". A definition with nothing after its "=" gives "", not none.
    for (const char c : Trim(std::string_view(text_).substr(line.equals + 1, line.end - line.equals - 1)))
        if (c != '\r' && c != '\n')
            value += c;
    return value;
}

void FitText::SetDefinition(std::string_view section, std::string_view name, std::string_view value) {
    const Span span = Find(section);
    const std::string text = std::string(name) + " = " + std::string(value) + "\r\n";
    if (span.begin == std::string::npos) {
        SetSection(section, text);
        return;
    }
    const Line line = FindDefinition(span, section, name);
    if (line.begin != std::string::npos) {
        // The span includes the continuation lines; left behind, they would continue the new
        // value.
        text_.replace(line.begin, line.end - line.begin, text);
        return;
    }
    std::string insertion = text;
    // Only a section that ends the text can lack a final break, since a following header starts
    // its own line. Without the added break the definition would be glued to the last line.
    if (span.end > 0 && text_[span.end - 1] != '\n')
        insertion = "\r\n" + insertion;
    text_.insert(span.end, insertion);
}

} // namespace curvefit
