#pragma once
// Excel workbooks (.xls): the first worksheet read into columns of cells as text data is, with
// its first row taken for titles when it holds only texts above data, or cell for cell.

#include "filters/impfilter/text_table.h"

#include <string>

namespace impfilter {

// A compound file that the workbook reader opens.
bool IsWorkbook(const char* path);

// The first worksheet of the workbook: false, with the reason in error, when it cannot be read.
bool ReadWorkbook(const char* path, const TextLimits& limits, TextTable& table, std::string& error);
// The first worksheet cell for cell: row r, column c of the table is the sheet's row r, column c,
// no row is taken for titles, and a column ends at its last value. False, with the reason in
// error, when it cannot be read.
bool ReadWorkbookCells(const char* path, const TextLimits& limits, TextTable& table, std::string& error);

} // namespace impfilter
