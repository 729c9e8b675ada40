/*
 * Measures a worksheet through Excel's own objects. Both functions catch the CException of a
 * refused call, delete it and answer 0.
 */
#include "worksheet/excel_sheet_extent.h"

#include "worksheet/excel_address.h"
#include "worksheet/excel_drivers.h"

std::uint32_t ExcelUsedExtent(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet) {
    try {
        ExcelRangeDriver activeCell = application.GetActiveCell();
        ExcelRangeDriver used = sheet.GetUsedRange();
        // First row plus count less 1: a used range of 5 rows starting at row 3 ends at row 7.
        const LONG rows = used.GetRow() + used.GetRows().GetCount() - 1;
        const LONG columns = used.GetColumn() + used.GetColumns().GetCount() - 1;
        activeCell.Activate();
        return (static_cast<std::uint32_t>(columns) & 0xFFFF) << 16 |
               (static_cast<std::uint32_t>(rows) & 0xFFFF);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int ExcelColumnLength(ExcelWorksheetDriver& sheet, int column, int versionCode) {
    const int limit = ExcelRowLimit(versionCode);
    // Older Excel takes a row number as a 16-bit integer.
    const VARIANT row =
        versionCode < 2 ? VARIANT::Short(static_cast<std::int16_t>(limit)) : VARIANT::Long(limit);
    try {
        // The caller counts columns from 0 and Excel from 1, hence the + 1.
        return static_cast<int>(
            sheet.GetCells(row, VARIANT::Long(column + 1)).GetEnd(kExcelDirectionUp).GetRow());
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}
