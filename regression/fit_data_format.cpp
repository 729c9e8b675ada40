/*
 * Turns picked worksheet columns into variable definitions inside a fit text, and reads
 * definitions and column references back. BuildFitVariableText composes an expression for each
 * variable and hands it to ReplaceVariableDefinition; that function and FindVariableDefinition
 * both locate their line through FindDefinition, so they agree on what a definition is. The
 * parsing functions go from text to a column, by number or by a title looked up in the data
 * block's name table. Columns are 0-based in the interface and 1-based in the text; Col and
 * NumberedColumn make the shift.
 */
#include "regression/fit_data_format.h"

#include "engines/xformeval/numeric/names_api.h"
#include "platform/win/window.h"
#include "worksheet/data_block.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <string>

namespace {

// The position in this table is the index FitDataFormat takes. The codes follow no order, so a
// code cannot serve as an index.
constexpr std::array<FitDataFormatRow, 9> kFormats{{
    {kFitFormatXYPair, kFitKindSingle, 525},
    {kFitFormatYOnly, kFitKindSingle, 528},
    {kFitFormatXYColMeans, kFitKindColumnMeans, 530},
    {kFitFormatYColMeans, kFitKindColumnMeans, 531},
    {kFitFormatXYZ, kFitKindThreeD, 532},
    {kFitFormatXYManyZ, kFitKindThreeD, 533},
    {kFitFormatManyZ, kFitKindThreeD, 534},
    {kFitFormatManyIndependent, kFitKindFree, 524},
    {kFitFormatFromCode, kFitKindFree, 535},
}};

// A fit-text column number of a 0-based column.
std::string Col(int column) {
    return std::to_string(column + 1);
}

std::string ColumnText(int column) {
    return "col(" + Col(column) + ")";
}

// The x values that put the k-th column of means at x = the k-th value of the x column.
std::string MeanOfColumn(int xColumn, int k, int yColumn) {
    const std::string cell = "col(" + Col(xColumn) + "," + std::to_string(k) + "," + std::to_string(k) + ")";
    return "data(" + cell + "," + cell + ",size(col(" + Col(yColumn) + ")))";
}

// The x values that put the k-th column at x = k when no x column was picked: k = 2 with column 3
// gives data(2,2,size(col(4))).
std::string IndexOfColumn(int k, int yColumn) {
    return "data(" + std::to_string(k) + "," + std::to_string(k) + ",size(col(" + Col(yColumn) + ")))";
}

// The vectors of the variables of one format, joined as "{a,b,...}".
struct Lists {
    // One slot for each independent variable, holding one expression for each data column in the
    // same order as dependent. The lists must stay equally long so that their parts pair up.
    std::vector<std::vector<std::string>> independents;
    std::vector<std::string> dependent;

    explicit Lists(std::size_t count) : independents(count) {}
    static std::string Braced(const std::vector<std::string>& parts) {
        std::string text = "{";
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i ? "," : "") + parts[i];
        return text + "}";
    }
};

// The columns from first to last, one at a time, upward or downward.
std::vector<int> Range(int first, int last) {
    std::vector<int> columns;
    // Equal ends give the step -1, but the loop stops before using it: Range(4, 2) gives 4, 3, 2
    // and Range(3, 3) gives 3.
    const int step = first < last ? 1 : -1;
    for (int z = first;; z += step) {
        columns.push_back(z);
        if (z == last)
            break;
    }
    return columns;
}

// An equation with fewer variables than the format fills is accepted: an index past the names does
// nothing, and whether a definition line was found is not reported.
void Replace(std::string& text, const std::vector<std::string>& names, std::size_t index,
             const std::string& value) {
    if (index < names.size())
        ReplaceVariableDefinition(text, names[index], value);
}

// Marks a continuation line by its first character. Line breaks do not count, or an empty line
// would be joined to the one before it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsSpace(char c) {
    // The cast keeps bytes above 127 from reaching isspace as negative values, for which it is
    // undefined.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits only, as a column number from 1: the 0-based column, or -1.
int NumberedColumn(std::string_view digits) {
    // Nine digits keep number within an int, as 999999999 is below INT_MAX.
    if (digits.empty() || digits.size() > 9)
        return -1;
    int number = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        number = number * 10 + (c - '0');
    }
    return number >= 1 ? number - 1 : -1;
}

// The lowest column whose title is title in any letter case, or -1.
int TitledColumn(DataBlock* block, std::string_view title) {
    NameBindingTable* table = block ? block->GetNameTable() : nullptr;
    if (!table || title.empty())
        return -1;
    int found = INT_MAX;
    for (NameBindingEntry* entry = table->GetFirst(); entry; entry = table->GetNext(entry))
        if (IsColumnKey(entry->key) && win::EqualNoCase(entry->name, title))
            found = std::min(found, ColumnOfKey(entry->key));
    return found == INT_MAX ? -1 : found;
}

// Where each logical line of text begins and ends; the one that defines name, or npos.
struct LogicalLine {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
    std::size_t equals = std::string::npos;
};

std::size_t LineEnd(std::string_view text, std::size_t begin) {
    const std::size_t newline = text.find('\n', begin);
    return newline == std::string::npos ? text.size() : newline + 1;
}

// Compares what stands before the first equals sign, trailing blanks aside, with the name, letter
// case included. In a search for x, the line "x2 = col(1)" begins with x but its left side is x2,
// so the search goes on. The name must stand at the very start of the line, and equals is returned
// as a position in the whole text.
LogicalLine FindDefinition(std::string_view text, std::string_view name) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = LineEnd(text, begin);
        while (end < text.size() && IsBlank(text[end]))
            end = LineEnd(text, end);
        const std::string_view line = text.substr(begin, end - begin);
        const std::size_t equals = line.find('=');
        if (!name.empty() && equals != std::string::npos && line.substr(0, name.size()) == name) {
            std::string_view left = line.substr(0, equals);
            while (!left.empty() && IsBlank(left.back()))
                left.remove_suffix(1);
            if (left == name)
                return {begin, end, begin + equals};
        }
        begin = end;
    }
    return {};
}

} // namespace

int FitDataFormatCount() {
    return static_cast<int>(kFormats.size());
}

const FitDataFormatRow& FitDataFormat(int index) {
    return kFormats.at(static_cast<std::size_t>(index));
}

int FitDataFormatCode(int index) {
    return FitDataFormat(index).code;
}

int FitDataFormatKind(int index) {
    return FitDataFormat(index).kind;
}

int BuildFitVariableText(std::string& text, int formatCode, const std::vector<int>& columns,
                         const FitVariableNames& names) {
    const auto n = static_cast<int>(columns.size());
    auto needs = [n](int count) { return n >= count; };
    // The replacements go into a copy, which is moved into text only when the format's rule has
    // run to its end.
    std::string result = text;
    const auto& x = names.independents;
    const auto& d = names.dependents;
    switch (formatCode) {
    case kFitFormatXYPair:
        if (!needs(2))
            return 0;
        Replace(result, x, 0, ColumnText(columns[0]));
        Replace(result, d, 0, ColumnText(columns[1]));
        break;
    case kFitFormatYOnly:
        if (!needs(1))
            return 0;
        // With no x column the row numbers serve as x: column 2 gives data(1,size(col(3))).
        Replace(result, x, 0, "data(1,size(col(" + Col(columns[0]) + ")))");
        Replace(result, d, 0, ColumnText(columns[0]));
        break;
    case kFitFormatXYColMeans:
    case kFitFormatYColMeans: {
        const bool withX = formatCode == kFitFormatXYColMeans;
        if (!needs(withX ? 2 : 1))
            return 0;
        Lists lists(1);
        // k counts the y columns from 1 whether or not an x column leads the list. Columns 0, 2
        // and 3 with x give the dependent list {col(3),col(4)}, and the second x part is
        // data(col(1,2,2),col(1,2,2),size(col(4))).
        for (int i = withX ? 1 : 0, k = 1; i < n; ++i, ++k) {
            lists.independents[0].push_back(withX ? MeanOfColumn(columns[0], k, columns[i])
                                                  : IndexOfColumn(k, columns[i]));
            lists.dependent.push_back(ColumnText(columns[i]));
        }
        Replace(result, x, 0, Lists::Braced(lists.independents[0]));
        Replace(result, d, 0, Lists::Braced(lists.dependent));
        break;
    }
    case kFitFormatXYZ:
        if (!needs(3))
            return 0;
        Replace(result, x, 0, ColumnText(columns[0]));
        Replace(result, x, 1, ColumnText(columns[1]));
        Replace(result, d, 0, ColumnText(columns[2]));
        break;
    case kFitFormatXYManyZ:
    case kFitFormatManyZ: {
        const bool withXY = formatCode == kFitFormatXYManyZ;
        if (!needs(withXY ? 4 : 2))
            return 0;
        // The picks name the two ends of the z range; Range fills in the columns between them, and
        // further picks are not read.
        const std::vector<int> zs = withXY ? Range(columns[2], columns[3]) : Range(columns[0], columns[1]);
        Lists lists(2);
        int k = 1;
        // For each z column the first list runs over the rows while the second repeats a single
        // value, both as long as that z column.
        for (int z : zs) {
            lists.independents[0].push_back(withXY
                                                ? "col(" + Col(columns[0]) + ",1,size(col(" + Col(z) + ")))"
                                                : "data(1,size(col(" + Col(z) + ")))");
            lists.independents[1].push_back(withXY ? MeanOfColumn(columns[1], k, z) : IndexOfColumn(k, z));
            lists.dependent.push_back(ColumnText(z));
            ++k;
        }
        Replace(result, x, 0, Lists::Braced(lists.independents[0]));
        Replace(result, x, 1, Lists::Braced(lists.independents[1]));
        Replace(result, d, 0, Lists::Braced(lists.dependent));
        break;
    }
    case kFitFormatManyIndependent: {
        // Checked before the loops index columns through next, which runs on from the independent
        // variables into the dependent ones.
        if (!needs(names.Total()))
            return 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            Replace(result, x, i, ColumnText(columns[next++]));
        for (std::size_t m = 0; m < d.size(); ++m)
            Replace(result, d, m, ColumnText(columns[next++]));
        break;
    }
    // The definitions already written in the fit text are kept, so this succeeds with text as it
    // was.
    case kFitFormatFromCode:
        return 1;
    default:
        return 0;
    }
    text = std::move(result);
    return 1;
}

// The old line break goes with the old definition, so the new one ends in a CR LF even where the
// last line had none. Name and value are copied before text changes, so they may point into it.
int ReplaceVariableDefinition(std::string& text, std::string_view name, std::string_view value) {
    const LogicalLine line = FindDefinition(text, name);
    if (line.begin == std::string::npos)
        return 0;
    text.replace(line.begin, line.end - line.begin, std::string(name) + " = " + std::string(value) + "\r\n");
    return 1;
}

// A null value merely asks whether the name is defined. Otherwise value must not be the string
// that text views, because it is cleared before the characters are read. Blanks that begin a
// continuation line stay in the joined value.
BOOL FindVariableDefinition(std::string_view text, std::string_view name, std::string* value) {
    const LogicalLine line = FindDefinition(text, name);
    if (line.begin == std::string::npos)
        return FALSE;
    if (value) {
        value->clear();
        // The continuation lines join the first with their line breaks dropped.
        for (char c : text.substr(line.equals + 1, line.end - line.equals - 1))
            if (c != '\r' && c != '\n')
                *value += c;
        *value = std::string(Trim(*value));
    }
    return TRUE;
}

int FormatColumnReference(std::string& out, int formatCode, DataBlock* block, int column) {
    if (formatCode != kFitFormatFromCode)
        return 0;
    char title[NameBindingEntry::kMaxNameBytes + 2] = {};
    // A title length of 0, or one that reaches the buffer's size, falls back to the number: column
    // 4 gives col(5).
    const int length = block ? block->GetColumnName(column, title, sizeof title) : 0;
    out = "col(" +
          (length > 0 && length < static_cast<int>(sizeof title) ? std::string(title) : Col(column)) + ")";
    return 1;
}

// Nothing but blanks may stand before col, which is matched in lower case, or after the closing
// bracket.
int ParseColumnReference(std::string_view text, DataBlock* block, int* column) {
    const std::size_t at = text.find("col");
    if (at == std::string_view::npos || !Trim(text.substr(0, at)).empty())
        return 0;
    std::string_view rest = text.substr(at + 3);
    while (!rest.empty() && IsSpace(rest.front()))
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '(')
        return 0;
    rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.front()))
        rest.remove_prefix(1);
    std::size_t tokenEnd = 0;
    // The token ends at the first blank, so col(my data) is refused: after my comes a d where the
    // closing bracket is needed.
    while (tokenEnd < rest.size() && !IsSpace(rest[tokenEnd]) && rest[tokenEnd] != ')')
        ++tokenEnd;
    const std::string_view token = rest.substr(0, tokenEnd);
    rest.remove_prefix(tokenEnd);
    while (!rest.empty() && IsSpace(rest.front()))
        rest.remove_prefix(1);
    if (token.empty() || rest.empty() || rest.front() != ')' || !Trim(rest.substr(1)).empty())
        return 0;
    // Digits alone are read as a number and not as a title: col(12) is column 11 even if another
    // column is titled 12.
    const bool digits = token.find_first_not_of("0123456789") == std::string_view::npos;
    const int found = digits ? NumberedColumn(token) : TitledColumn(block, token);
    if (found < 0)
        return 0;
    *column = found;
    return 1;
}

int ParseColumnTitle(std::string_view text, DataBlock* block, int* column) {
    const std::string_view trimmed = Trim(text);
    int found = -1;
    // A failed number is not the end: "Column A" gives -1 here and is then looked up as a title.
    if (trimmed.substr(0, 6) == "Column")
        found = NumberedColumn(Trim(trimmed.substr(6)));
    if (found < 0)
        found = TitledColumn(block, text);
    if (found < 0)
        return 0;
    *column = found;
    return 1;
}

std::string QuoteName(std::string_view name) {
    // The fit text's quoting is the evaluator's own.
    return xformeval::QuoteName(name);
}

std::string UnquoteName(std::string_view quoted) {
    std::string name;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\') {
            name += quoted[i];
            continue;
        }
        // A backslash at the very end yields a zero character, which is no known escape, so
        // decoding stops there as well.
        const char next = i + 1 < quoted.size() ? quoted[i + 1] : '\0';
        if (next == 'd')
            name += '"';
        else if (next == 's')
            name += '\'';
        else if (next == '\\')
            name += '\\';
        else
            break;
        // Steps over the escape's second character, so that the second backslash of a pair does
        // not start another escape.
        ++i;
    }
    return name;
}
