#pragma once
// The automation drivers of Excel's objects: one operation per property or method the
// program uses, each bound to its dispatch identifier. A refused call raises
// COleDispatchException (see COleDispatchDriver).

#include "platform/classlib/dispatch_driver.h"

#include <string>

// The direction of Range.End that goes up to the end of the data.
inline constexpr LONG kExcelDirectionUp = -4162;

class ExcelRangeDriver : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;

    // The first row and column, from 1.
    LONG GetRow();
    LONG GetColumn();
    LONG GetCount();
    ExcelRangeDriver GetRows();
    ExcelRangeDriver GetColumns();
    // One value for a single cell, else a two-dimensional array of values.
    VARIANT GetValue();
    void SetValue(const VARIANT& values);
    void Activate();
    // The cell at the end of the data in the direction.
    ExcelRangeDriver GetEnd(LONG direction);
};

class ExcelWorksheetDriver;

class ExcelApplicationDriver : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;

    // The worksheet of the workbook with the name or index (from 1).
    ExcelWorksheetDriver Worksheets(const VARIANT& which);
    ExcelRangeDriver GetActiveCell();
    // What is selected: a range when cells are.
    VARIANT GetSelection();
    // The worksheet functions MATCH(lookup, array, type) and SUMPRODUCT(a, b).
    VARIANT Match(const VARIANT& lookup, const VARIANT& array, const VARIANT& type);
    VARIANT SumProduct(const VARIANT& a, const VARIANT& b);
};

class ExcelWorkbookDriver : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;

    ExcelApplicationDriver GetParent();
};

class ExcelWorksheetDriver : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;

    // The workbook that holds the sheet.
    ExcelWorkbookDriver GetParent();
    ExcelRangeDriver GetUsedRange();
    // The cell at (row, column), both from 1; the row goes as the variant given.
    ExcelRangeDriver GetCells(const VARIANT& row, const VARIANT& column);
    // The range an A1 address text names.
    ExcelRangeDriver GetRange(const std::string& address);
};

// The dispatch object a call answers; an answer that is no object raises
// COleDispatchException.
IDispatch* ExcelDispatchOf(const VARIANT& value);
