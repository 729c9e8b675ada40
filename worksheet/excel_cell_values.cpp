/*
 * Converts single values in both directions, choosing by the type tag of the source. Dates use the
 * same origin both ways, so a date that goes in and comes out again keeps its value.
 */
#include "worksheet/excel_cell_values.h"

#include "types/utf8.h"
#include "util/day_number.h"

#include <vector>

double ExcelDateOrigin() {
    double origin = 0;
    // The arguments run month, day, year.
    DateToDayNumber(12, 30, 1899, &origin);
    return origin;
}

void ExcelValueToCell(const VARIANT& value, CellValue& cell) {
    switch (value.vt) {
    case VT_EMPTY:
        cell.SetEmpty();
        break;
    case VT_I2:
        cell.SetLong(value.iVal);
        break;
    case VT_I4:
        cell.SetLong(value.lVal);
        break;
    case VT_R4:
        cell.SetDouble(value.fltVal);
        break;
    case VT_R8:
        cell.SetDouble(value.dblVal);
        break;
    case VT_DATE:
        // An Excel date of 1.5, noon on 31 December 1899, becomes the origin plus 1.5.
        cell.SetDouble(value.dblVal + ExcelDateOrigin());
        cell.MarkAsDate();
        break;
    case VT_BSTR:
        cell.SetText(Utf16ToUtf8(value.bstrVal).c_str());
        break;
    default:
        break;
    }
}

VARIANT CellToExcelValue(const CellValue& cell) {
    if (cell.IsText()) {
        // Preparing changes the value, so it is done on a copy.
        CellValue text(cell);
        text.PrepareForWorksheet();
        // The first call, without a buffer, asks for the length; the extra char holds the
        // terminator.
        std::vector<char> buffer(static_cast<std::size_t>(text.GetText(nullptr, 0)) + 1);
        text.GetText(buffer.data(), static_cast<int>(buffer.size()));
        return VARIANT::Text(buffer.data());
    }
    switch (cell.GetType()) {
    case CellValue::kTagDouble:
        return cell.IsDateTime() ? VARIANT::Date(cell.GetDouble() - ExcelDateOrigin())
                                 : VARIANT::Double(cell.GetDouble());
    case CellValue::kTagShort:
        return VARIANT::Short(cell.GetShort());
    case CellValue::kTagLong:
        return VARIANT::Long(cell.GetLong());
    default:
        return VARIANT();
    }
}
