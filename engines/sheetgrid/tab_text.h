#pragma once
// Blocks of cells as tab-separated text: rows end with a line feed (a carriage return before
// it is dropped), fields are separated by tabs.

#include "engines/sheetgrid/sheet_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace sheetgrid {

// A block read from text, column by column. Short rows leave their last cells empty.
struct TextBlock {
    int columns = 0;
    int rows = 0;
    bool cut = false;                          // rows or fields beyond the limits were dropped
    std::vector<std::vector<CellValue>> cells; // [column][row]
};

// Reads at most maxColumns fields of at most maxRows lines. Each field becomes what typing it
// into a sheet with these settings gives (dates and times read by its pictures).
TextBlock ReadTabText(std::string_view text, int maxColumns, int maxRows,
                      const SheetSettings& settings = SheetSettings{});
// The range pasting the text with its first cell at (column, row) covers, cut to the sheet's
// limits: its lines go down the sheet, or across when transposed. Columns without a field
// count, rows without a line do not; false for a text without lines.
bool TabTextRange(std::string_view text, int column, int row, bool transposed, CellRange& range);
// Writes the text over its paste range (cells the text leaves empty become empty), reading and
// writing a batch of lines at a time, so that no more than a batch of cells is held beside the
// sheet. Answers the range (false as TabTextRange does).
bool PasteTabText(Sheet& sheet, std::string_view text, int column, int row, bool transposed,
                  CellRange& range);
// The range's cells as text (see ExchangeText).
std::string WriteTabText(const Sheet& sheet, const CellRange& range);

} // namespace sheetgrid
