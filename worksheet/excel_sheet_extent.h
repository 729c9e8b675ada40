#pragma once
// What the Excel worksheet item measures of its sheet: the used extent and the length of a
// column's data.

#include <cstdint>

class ExcelApplicationDriver;
class ExcelWorksheetDriver;

// Rows in the low word, columns in the high word: the last row and column of the sheet's used
// range, both counted from 1. Excel's active cell is activated again afterwards. 0 when Excel
// refuses.
std::uint32_t ExcelUsedExtent(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet);
// The row (from 1) at which the column's data ends, found upward from the row limit of the
// version code; 0 when Excel refuses.
int ExcelColumnLength(ExcelWorksheetDriver& sheet, int column, int versionCode);
