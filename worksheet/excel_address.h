#pragma once
// Cell and range addresses in Excel's A1 form, built from zero-based rows and columns.

#include <string>

// Excel's widest sheet.
inline constexpr int kExcelColumnLimit = 256;
// The row limits: of an Excel 97 workbook (version code 2) and of the older ones.
inline constexpr int kExcel97RowLimit = 65535;
inline constexpr int kExcel95RowLimit = 16384;

int ExcelRowLimit(int versionCode);

// "A" ... "Z", "AA" ... "IV"; "Error" for a column outside 0-255.
std::string ExcelColumnLetters(int column);
// The column letters followed by row + 1; the letters alone for row -1; "Error" for a
// column outside 0-255.
std::string ExcelCellAddress(int row, int column);
// "first:last".
std::string ExcelRangeAddress(int firstRow, int firstColumn, int lastRow, int lastColumn);
