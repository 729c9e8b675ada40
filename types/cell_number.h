#pragma once
// A cell read as a number, for those who compute with a column's values.

#include "types/cell_value.h"

// The cell's number: a double (a date or time too) as itself, infinities included, a short or
// long integer widened; the missing value (the all-ones pattern, a NaN) for any other cell.
inline double CellNumber(const CellValue& cell) {
    switch (cell.GetType()) {
    case CellValue::kTagLong:
        return cell.GetLong();
    case CellValue::kTagShort:
        return cell.GetShort();
    default:
        // GetDouble answers the missing value for every cell that holds no double.
        return cell.GetDouble();
    }
}
