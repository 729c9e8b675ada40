#pragma once
// Values between Excel and the program's cells. Excel's dates count days from 30 December
// 1899 whatever date system the workbook shows; the program's dates are day numbers, so a
// date moves by the day number of that day on its way in and back on its way out.

#include "platform/ole/automation.h"
#include "types/cell_value.h"

// The day number of Excel's day 0.
double ExcelDateOrigin();

// Empty, integers, reals, dates (marked as dates) and strings; any other value leaves the
// cell as it was.
void ExcelValueToCell(const VARIANT& value, CellValue& cell);
// Text as a string, a date-marked double as a date, a double, 16- and 32-bit integers; empty,
// missing and every other kind as an empty value.
VARIANT CellToExcelValue(const CellValue& cell);
