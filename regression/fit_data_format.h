#pragma once
// The data formats of a fit: how the worksheet columns the user picked become the definitions of
// the equation's variables in its fit text, and how a column reference is read back out of a
// definition. Also the quoting of names inside fit text.
//
// Column numbers given to these functions are 0-based; the fit text counts columns from 1.

#include "platform/win/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

class DataBlock;

// Codes of the data formats (the graph factory's code family).
inline constexpr int kFitFormatXYPair = 3;
inline constexpr int kFitFormatYOnly = 14;
inline constexpr int kFitFormatXYColMeans = 5;
inline constexpr int kFitFormatYColMeans = 1;
inline constexpr int kFitFormatXYZ = 27;
inline constexpr int kFitFormatXYManyZ = 28;
inline constexpr int kFitFormatManyZ = 26;
inline constexpr int kFitFormatManyIndependent = 32;
inline constexpr int kFitFormatFromCode = 55;

// Kinds that group the formats.
inline constexpr int kFitKindSingle = 1;
inline constexpr int kFitKindColumnMeans = 5;
inline constexpr int kFitKindThreeD = 1000;
inline constexpr int kFitKindFree = 2000;

struct FitDataFormatRow {
    int code;
    int kind;
    UINT stringId; // the name the wizard shows
};

// The formats in the order the wizard lists them.
int FitDataFormatCount();
const FitDataFormatRow& FitDataFormat(int index);
int FitDataFormatCode(int index);
int FitDataFormatKind(int index);

// The variables of the current equation: independent ones first, each in index order.
struct FitVariableNames {
    std::vector<std::string> independents;
    std::vector<std::string> dependents;
    int Total() const { return static_cast<int>(independents.size() + dependents.size()); }
};

// Rewrites the definitions of the variables in text for the format and the picked columns:
// 1, or 0 (text unchanged) when the columns are too few for the format or the format has no
// rule. A variable without a definition line is left out without failing.
int BuildFitVariableText(std::string& text, int formatCode, const std::vector<int>& columns,
                         const FitVariableNames& names);

// Replaces the first logical line (a line with the lines after it that begin with a blank) that
// defines name by "name = value\r\n"; 1, or 0 with text unchanged when no line defines name.
int ReplaceVariableDefinition(std::string& text, std::string_view name, std::string_view value);

// The value of the first logical line that defines name, its continuation lines joined; FALSE
// when no line defines it.
BOOL FindVariableDefinition(std::string_view text, std::string_view name, std::string* value);

// For the From Code format only: "col(title)", or "col(n)" for a column without a title; 1, or
// 0 with out untouched for any other format.
int FormatColumnReference(std::string& out, int formatCode, DataBlock* block, int column);

// Reads "col(n)" or "col(title)" (blanks allowed around each part): 1 and the 0-based column,
// or 0 with column untouched.
int ParseColumnReference(std::string_view text, DataBlock* block, int* column);

// Reads "Column n", or else the whole text as a column title: 1 and the 0-based column, or 0.
int ParseColumnTitle(std::string_view text, DataBlock* block, int* column);

// A name between double quotes, with '"' written "\d", '\'' "\s" and '\' "\\".
std::string QuoteName(std::string_view name);
// The reverse of the escapes (the caller has removed the quotes); decoding stops at an unknown
// escape with what was decoded so far.
std::string UnquoteName(std::string_view quoted);
