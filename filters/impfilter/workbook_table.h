#pragma once
// Excel 97-2003 workbooks (.xls): the first worksheet read into columns of cells as text data
// is, with its first row taken for titles when it holds only texts above data.

#include "filters/impfilter/text_table.h"

#include <string>

namespace impfilter {

// A compound file that the workbook reader opens.
bool IsWorkbook(const char* path);

// The first worksheet of the workbook: false, with the reason in error, when it cannot be read.
bool ReadWorkbook(const char* path, const TextLimits& limits, TextTable& table, std::string& error);

} // namespace impfilter
