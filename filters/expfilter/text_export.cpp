// Worksheet blocks as delimited text.

#include "filters/expfilter/text_export.h"

#include "types/civil_date.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace expfilter {
namespace {

constexpr std::uint8_t kShowTime = 2;

// Setting bit 0x20 folds the case of ASCII letters: 'C' (0x43) and 'c' (0x63) both give 0x63. The
// loop stops at the shorter text, and the last comparison holds only if both ended there, so "CS"
// does not match "CSV".
bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

std::string DateText(const CellValue& cell) {
    const double value = cell.GetDouble();
    // The display format is read straight from byte 10 of the cell, so this line depends on the
    // memory layout of CellValue and must change with it.
    const int format = reinterpret_cast<const unsigned char*>(&cell)[10];
    // The value counts days. Floor keeps the fraction from going negative: -0.25 is day -1 plus
    // 0.75, which is 18:00:00.
    double whole = std::floor(value);
    long long ms = std::llround((value - whole) * 86400000.0);
    // Rounding can reach a full day: a fraction of 0.999999999999 gives 86400000 ms. The carry
    // makes that midnight of the next day instead of 24:00:00.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    char text[64];
    std::string out;
    if (format != kShowTime) {
        const CivilDate date = CivilOf(static_cast<long long>(whole));
        std::snprintf(text, sizeof text, "%04lld-%02d-%02d", date.year, date.month, date.day);
        out = text;
    }
    // A date at exact midnight shows no time, while a cell in the time format shows 00:00:00. The
    // value 1.5 in the time format gives 12:00:00, its whole day left out.
    if (format == kShowTime || ms != 0) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", ms / 3600000, ms / 60000 % 60,
                      ms / 1000 % 60);
        if (!out.empty())
            out += ' ';
        out += text;
        if (ms % 1000) {
            std::snprintf(text, sizeof text, ".%03lld", ms % 1000);
            out += text;
        }
    }
    return out;
}

std::string NumberText(double value, char decimalMark) {
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // with '.' whatever the locale. The longest such text is 24 characters, so the buffer
    // suffices.
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    if (decimalMark != '.')
        for (char& c : out)
            if (c == '.')
                c = decimalMark;
    return out;
}

// Whether a text is quoted depends on the format: a,b is quoted for CSV but not for TAB. Leading
// or trailing spaces also bring quotes, and an inner quote is doubled, so a"b becomes "a""b".
void AppendQuoted(std::string& out, const std::string& text, const TextFormat& format) {
    const bool quote = text.find_first_of(std::string("\"\r\n") + format.separator) != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

// The format is left untouched when the answer is false.
bool FormatOfKind(const char* kind, TextFormat& format) {
    if (!kind)
        return false;
    if (EqualsNoCase(kind, "CSV"))
        format = {',', '.'};
    else if (EqualsNoCase(kind, "TAB"))
        format = {'\t', '.'};
    else if (EqualsNoCase(kind, "SEMICOLON"))
        format = {';', ','};
    else
        return false;
    return true;
}

void AppendField(std::string& out, const CellValue& cell, const TextFormat& format) {
    switch (cell.GetType()) {
    case CellValue::kTagEmpty:
        return;
    case CellValue::kTagMissing:
        out += "--";
        return;
    case CellValue::kTagDouble:
        // Numbers and dates skip the quoting. That holds because the formats of FormatOfKind never
        // use the same character as separator and decimal mark.
        out += cell.IsDateTime() ? DateText(cell) : NumberText(cell.GetDouble(), format.decimalMark);
        return;
    case CellValue::kTagLong:
        out += std::to_string(cell.GetLong());
        return;
    case CellValue::kTagShort:
        out += std::to_string(cell.GetShort());
        return;
    default:
        break;
    }
    if (cell.IsText()) {
        // The first GetText call asks for the length alone. The extra character makes room for the
        // terminator, which pop_back removes again.
        std::string text(static_cast<std::size_t>(cell.GetText(nullptr, 0)) + 1, '\0');
        cell.GetText(text.data(), static_cast<int>(text.size()));
        text.pop_back();
        // A text that would read back as something else keeps its quotes.
        AppendQuoted(out, text, format);
    }
}

std::string WriteTextTable(const std::vector<std::string>& titles,
                           const std::vector<std::vector<CellValue>>& columns, const TextFormat& format) {
    std::string out;
    std::size_t rows = 0;
    for (const auto& column : columns)
        rows = std::max(rows, column.size());
    // An estimate of 12 characters a cell that saves reallocations; a longer text still grows as
    // needed.
    out.reserve(rows * columns.size() * 12);
    // One title that is not empty is enough for the title line, where the other columns then get
    // empty fields.
    bool titled = false;
    for (const std::string& title : titles)
        titled = titled || !title.empty();
    if (titled) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                out += format.separator;
            AppendQuoted(out, i < titles.size() ? titles[i] : std::string(), format);
        }
        out += "\r\n";
    }
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                out += format.separator;
            // A column shorter than the longest still gets its separator, so later fields stay in
            // their own columns.
            if (r < columns[i].size())
                AppendField(out, columns[i][r], format);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace expfilter
