#pragma once
// Painting a grid: on its window (with the selection, the cell cursor, the cell being edited,
// the footer and the scroll bars) or on a printed page (cells, headers and lines only).
// Only the rows and columns in view are read from the sheet.

#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_state.h"
#include "engines/sheetgrid/sheet_api.h"

#include "platform/win/wintypes.h"

#include <functional>
#include <string>

namespace sheetgrid {

struct GridPicture {
    const Sheet* sheet = nullptr;
    GridLayout layout;
    const GridState* state = nullptr; // null: no selection or cursor (printing)
    bool editing = false;
    std::string editText;
    bool focus = false;
    bool gridLines = true;
    bool headers = true; // column headers and row numbers
};

void PaintGrid(HDC dc, const GridPicture& picture);

// What a number, date or time shows in `room` pixels as widthOf measures its texts: its display
// text, else the longest shorter form of the same value that fits (see ShorterForms), else the
// fill mark; never a text cut into another value.
std::string FittingText(const CellValue& cell, const SheetSettings& settings, int room,
                        const std::function<int(const std::string&)>& widthOf);

// What a cell shows in `room` pixels: its display text, of a long text only the start that can
// show there (a character is at least a pixel wide), so that no text is laid out far beyond
// the cell however long it is.
std::string ShownText(const CellValue& cell, const SheetSettings& settings, int room);

// The text of a column's header: its title, else its number from 1.
std::string ColumnHeaderText(const Sheet& sheet, int column);
// The footer in `room` pixels: the cursor cell's place and what it holds, and the typing mode.
std::string FooterText(const Sheet& sheet, const GridState& state, int room);

} // namespace sheetgrid
