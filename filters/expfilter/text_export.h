#pragma once
// Worksheet blocks written as delimited text that spreadsheets and other programs read: an
// optional first line of column titles, one record a row, fields quoted where they hold the
// separator, a quote or a line break, numbers that read back to the same value, dates and times
// in ISO form, "--" for missing values.

#include "types/cell_value.h"

#include <string>
#include <vector>

namespace expfilter {

struct TextFormat {
    char separator = ',';
    char decimalMark = '.';
};

// The format an export kind names: "CSV" (comma), "TAB" (tab), "SEMICOLON" (semicolon and
// decimal comma), compared without regard to case; false for any other kind.
bool FormatOfKind(const char* kind, TextFormat& format);

// One cell as a field of the format (quoted when it must be).
void AppendField(std::string& out, const CellValue& cell, const TextFormat& format);

// The block given as columns of cells (each as long as the block's rows; the titles may be
// empty): the text of the file.
std::string WriteTextTable(const std::vector<std::string>& titles,
                           const std::vector<std::vector<CellValue>>& columns, const TextFormat& format);

} // namespace expfilter
