#pragma once
// What a typed entry becomes in a cell: a number, a missing value ("--"), a date, a time or
// both read by the sheet's date and time pictures, or else a text.

#include "engines/sheetgrid/sheet_api.h"
#include "types/civil_date.h"

#include <string>
#include <string_view>

namespace sheetgrid {

CellValue ParseEntry(std::string_view text, const SheetSettings& settings);

// The order of day, month and year in a date picture ("Mdy", "dMy", ...; "Mdy" when the
// picture does not name all three).
std::string DateOrder(std::string_view picture);

// The Julian day number of a date, as the sheet keeps dates.
using ::DayNumberOf;

} // namespace sheetgrid
