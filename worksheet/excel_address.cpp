/*
 * Zero-based indexes become A1 text in layers: a range joins two cell addresses, and a cell
 * address takes its letters from the column routine.
 */
#include "worksheet/excel_address.h"

int ExcelRowLimit(int versionCode) {
    return versionCode == 2 ? kExcel97RowLimit : kExcel95RowLimit;
}

std::string ExcelColumnLetters(int column) {
    if (column < 0 || column >= kExcelColumnLimit)
        return "Error";
    std::string letters;
    // Column 27 gives q = 1 and remainder 1, so "AB"; column 25 gives q = 0 and just "Z".
    if (const int q = column / 26; q > 0)
        letters += static_cast<char>('A' + q - 1);
    letters += static_cast<char>('A' + column % 26);
    return letters;
}

std::string ExcelCellAddress(int row, int column) {
    std::string address = ExcelColumnLetters(column);
    if (column >= 0 && column < kExcelColumnLimit && row != -1)
        address += std::to_string(row + 1);
    return address;
}

std::string ExcelRangeAddress(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return ExcelCellAddress(firstRow, firstColumn) + ":" + ExcelCellAddress(lastRow, lastColumn);
}
