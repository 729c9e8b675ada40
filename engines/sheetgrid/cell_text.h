#pragma once
// Cells as text: what the grid shows in a cell by the sheet's formats, and what a typed or
// pasted field becomes.

#include "engines/sheetgrid/fitting_text_api.h"
#include "engines/sheetgrid/sheet_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace sheetgrid {

// The cell as the grid shows it: numbers by the sheet's number format, dates and times by its
// pictures (by the display-format byte), missing values as "--", texts as they are.
std::string DisplayText(const CellValue& cell, const SheetSettings& settings);
// Shorter forms of the same value for a cell too narrow for its display text, longest first:
// a number in automatic notation with fewer significant digits; a time without the
// milliseconds, then the seconds, that are zero. Empty for other cells.
std::vector<std::string> ShorterForms(const CellValue& cell, const SheetSettings& settings);
// The cell as copied to the clipboard and opened for editing: numbers in full precision, and
// dates and times whole (the year with its century, the time to the fraction of a second it
// needs), so that a paste or an entry gives them back exactly; everything else as shown.
std::string ExchangeText(const CellValue& cell, const SheetSettings& settings);
// A typed or pasted field: empty, a number (the whole field, blanks around allowed), "--" for
// missing, otherwise the whole field as text (a NUL ends it).
CellValue ParseField(std::string_view field);
// A day number (with the time as a fraction) shown by a date or time picture: d dd M MM MMM
// yy yyyy for the date; h hh (0-23) m mm s ss ms for the time; other characters copied.
std::string FormatPicture(double dayNumber, std::string_view picture);

} // namespace sheetgrid
