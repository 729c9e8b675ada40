/*
 * Keeps what was last read of a sheet's columns in a fixed array and measures whether a column has
 * changed. The cache only stores; ExcelColumnStamp works apart from it, has Excel compute the
 * number and leaves comparing and storing it to the caller.
 */
#include "worksheet/excel_column_cache.h"

#include "worksheet/excel_address.h"
#include "worksheet/excel_drivers.h"

#include <algorithm>

// A negative column clears the whole cache; one past the last clears nothing.
void ExcelColumnCache::ClearFrom(int column) {
    for (int c = std::max(column, 0); c < kColumns; ++c)
        columns_[c] = Column();
}

double ExcelColumnCache::GetStamp(int column) const {
    return Inside(column) ? columns_[column].stamp : 0.0;
}

void ExcelColumnCache::SetStamp(int column, double stamp) {
    if (Inside(column))
        columns_[column].stamp = stamp;
}

const CellValue* ExcelColumnCache::GetCells(int column, int* length) const {
    const bool inside = Inside(column);
    if (length)
        *length = inside ? columns_[column].length : 0;
    return inside ? columns_[column].cells.get() : nullptr;
}

// The stamp stays as it was, so the caller sets it separately. Null cells store a length of 0
// whatever length says.
bool ExcelColumnCache::SetCells(int column, std::unique_ptr<CellValue[]> cells, int length) {
    if (!Inside(column))
        return false;
    columns_[column].cells = std::move(cells);
    columns_[column].length = columns_[column].cells ? length : 0;
    return true;
}

double ExcelColumnStamp(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet, int column,
                        int length) {
    constexpr int kChunkRows = 200;
    double stamp = 0.0;
    try {
        for (int first = 0; first < length; first += kChunkRows) {
            const int last = std::min(first + kChunkRows, length) - 1;
            ExcelRangeDriver chunk = sheet.GetRange(ExcelRangeAddress(first, column, last, column));
            const VARIANT cells = VARIANT::Dispatch(chunk.GetDispatch());
            // Match type 0 gives each cell the position of its first equal in the chunk: 5, 7, 5
            // gives 1, 2, 1, and the sum is 5 + 14 + 5 = 24.
            const VARIANT positions = application.Match(cells, cells, VARIANT::Long(0));
            const VARIANT sum = application.SumProduct(cells, positions);
            if (sum.vt != VT_R8)
                return 0.0;
            stamp += sum.dblVal;
        }
    } catch (CException* e) {
        e->Delete();
        return 0.0;
    }
    return stamp;
}
