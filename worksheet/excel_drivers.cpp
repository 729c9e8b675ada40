/*
 * Turns typed calls into calls on Excel's objects by dispatch number. Arguments go out as
 * variants; an answer that must be a number passes through AsLong, and one that must be an object
 * through ExcelDispatchOf and into the next driver, so a caller can walk from a sheet to its
 * workbook and on to the application. Both checks throw on a wrong type, so callers must be ready
 * to catch.
 */
#include "worksheet/excel_drivers.h"

namespace {

// One list serves the drivers of several objects: kParent is asked of both workbook and worksheet.
// The values must match Excel's own identifiers, since the calls carry the number alone.
enum ExcelDispatchId : DISPID {
    kActiveCell = 0x131,
    kSelection = 0x93,
    kMatch = 0x4040,
    kWorksheets = 0x1EE,
    kParent = 0x96,
    kSumProduct = 0x40E4,
    kRangeColumn = 0xF0,
    kRangeCount = 0x76,
    kRangeValuePut = 0x105,
    kRangeRow = 0x101,
    kRangeValue = 0x6,
    kActivate = 0x130,
    kRangeEnd = 0x1F4,
    kRangeColumns = 0xF6,
    kRangeRows = 0xF7,
    kUsedRange = 0x19C,
    kCells = 0xEE,
    kRange = 0xC5,
};

LONG AsLong(const VARIANT& value) {
    switch (value.vt) {
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    case VT_R8:
        return static_cast<LONG>(value.dblVal);
    default:
        AfxThrowOleDispatchException(DISP_E_TYPEMISMATCH, "A number was expected.");
    }
}

} // namespace

// The pointer is borrowed from value and must be used while value lives; the drivers here are
// built in the same expression, before the temporary goes.
IDispatch* ExcelDispatchOf(const VARIANT& value) {
    if (value.vt != VT_DISPATCH || !value.pdispVal)
        AfxThrowOleDispatchException(DISP_E_TYPEMISMATCH, "An object was expected.");
    return value.pdispVal.get();
}

LONG ExcelRangeDriver::GetRow() {
    return AsLong(GetProperty(kRangeRow));
}

LONG ExcelRangeDriver::GetColumn() {
    return AsLong(GetProperty(kRangeColumn));
}

LONG ExcelRangeDriver::GetCount() {
    return AsLong(GetProperty(kRangeCount));
}

ExcelRangeDriver ExcelRangeDriver::GetRows() {
    return ExcelRangeDriver(ExcelDispatchOf(GetProperty(kRangeRows)));
}

ExcelRangeDriver ExcelRangeDriver::GetColumns() {
    return ExcelRangeDriver(ExcelDispatchOf(GetProperty(kRangeColumns)));
}

VARIANT ExcelRangeDriver::GetValue() {
    return GetProperty(kRangeValue);
}

// Writing goes through a different identifier from the one GetValue reads.
void ExcelRangeDriver::SetValue(const VARIANT& values) {
    SetProperty(kRangeValuePut, values);
}

void ExcelRangeDriver::Activate() {
    InvokeHelper(kActivate, DISPATCH_METHOD);
}

ExcelRangeDriver ExcelRangeDriver::GetEnd(LONG direction) {
    return ExcelRangeDriver(
        ExcelDispatchOf(InvokeHelper(kRangeEnd, DISPATCH_PROPERTYGET, {VARIANT::Long(direction)})));
}

ExcelRangeDriver ExcelApplicationDriver::GetActiveCell() {
    return ExcelRangeDriver(ExcelDispatchOf(GetProperty(kActiveCell)));
}

// Left as a variant, since a selection need not be a range.
VARIANT ExcelApplicationDriver::GetSelection() {
    return GetProperty(kSelection);
}

VARIANT ExcelApplicationDriver::Match(const VARIANT& lookup, const VARIANT& array, const VARIANT& type) {
    return InvokeHelper(kMatch, DISPATCH_METHOD, {lookup, array, type});
}

VARIANT ExcelApplicationDriver::SumProduct(const VARIANT& a, const VARIANT& b) {
    return InvokeHelper(kSumProduct, DISPATCH_METHOD, {a, b});
}

ExcelWorksheetDriver ExcelApplicationDriver::Worksheets(const VARIANT& which) {
    return ExcelWorksheetDriver(ExcelDispatchOf(InvokeHelper(kWorksheets, DISPATCH_METHOD, {which})));
}

ExcelApplicationDriver ExcelWorkbookDriver::GetParent() {
    return ExcelApplicationDriver(ExcelDispatchOf(GetProperty(kParent)));
}

ExcelWorkbookDriver ExcelWorksheetDriver::GetParent() {
    return ExcelWorkbookDriver(ExcelDispatchOf(GetProperty(kParent)));
}

ExcelRangeDriver ExcelWorksheetDriver::GetUsedRange() {
    return ExcelRangeDriver(ExcelDispatchOf(GetProperty(kUsedRange)));
}

ExcelRangeDriver ExcelWorksheetDriver::GetCells(const VARIANT& row, const VARIANT& column) {
    return ExcelRangeDriver(ExcelDispatchOf(InvokeHelper(kCells, DISPATCH_PROPERTYGET, {row, column})));
}

// Excel's Range takes an optional second corner; the missing argument leaves the address to name
// the whole range.
ExcelRangeDriver ExcelWorksheetDriver::GetRange(const std::string& address) {
    return ExcelRangeDriver(ExcelDispatchOf(
        InvokeHelper(kRange, DISPATCH_PROPERTYGET, {VARIANT::Text(address), VARIANT::Missing()})));
}
