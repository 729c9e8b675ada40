#pragma once
// Painting a grid: on its window (with the selection, the cell cursor, the cell being edited,
// the footer and the scroll bars) or on a printed page (cells, headers and lines only).
// Only the rows and columns in view are read from the sheet.

#include "engines/sheetgrid/fitting_text_api.h"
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

// The grid's font for cells at the scale (device pixels per screen pixel); the caller deletes
// it.
HFONT CreateCellFont(double scale);
// The column width, in characters, at which every number, date and time of the range shows its
// whole display text in the grid's cells, measured in the context's selected font (at scale 1);
// 0 when the range holds none.
int ColumnWidthToShow(const Sheet& sheet, const CellRange& range, HDC dc);

// The text of a column's header: its title, else its number from 1.
std::string ColumnHeaderText(const Sheet& sheet, int column);
// The footer: the cursor cell's place and what it holds, and the typing mode.
std::string FooterText(const Sheet& sheet, const GridState& state);

} // namespace sheetgrid
