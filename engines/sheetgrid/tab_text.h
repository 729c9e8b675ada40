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
// The range a block covers when pasted with its first cell at (column, row), cut to the
// sheet's limits.
CellRange PasteRange(const TextBlock& block, int column, int row);
// Writes the block over its paste range (cells the block leaves empty become empty) and
// answers that range.
CellRange PasteBlock(Sheet& sheet, const TextBlock& block, int column, int row);
// The range's cells as text (see ExchangeText).
std::string WriteTabText(const Sheet& sheet, const CellRange& range);

} // namespace sheetgrid
