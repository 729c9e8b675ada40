#pragma once
// A value as a worksheet cell shows it in a given width: for the grid and for the windows that
// show values the way its cells do (the column statistics).

#include "engines/sheetgrid/sheet_api.h"

#include <functional>
#include <string>

namespace sheetgrid {

// What a number, date or time shows when no form of it fits its cell, as spreadsheets do.
inline constexpr char kFillMark[] = "###";

// What a number, date or time shows in `room` pixels as widthOf measures its texts: its display
// text by the settings (numbers by their number format, dates and times by the pictures its
// display byte names), else the longest shorter form of the same value that fits, else the
// fill mark "###"; never a text cut into another value.
std::string FittingText(const CellValue& cell, const SheetSettings& settings, int room,
                        const std::function<int(const std::string&)>& widthOf);

} // namespace sheetgrid
