#pragma once
// Painting a grid with a painter: on its window (with the selection, the cell cursor, the cell
// being edited and the footer; the window's scroll bars are widgets of their own) or on a
// printed page (cells, headers and lines only). Only the rows and columns in view are read
// from the sheet. Places are the layout's, in the painter's units, so the painter's scale
// (a high-resolution screen, a printer) gives the same picture at that resolution.

#include "engines/sheetgrid/fitting_text_api.h"
#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_state.h"
#include "engines/sheetgrid/sheet_api.h"

#include <functional>
#include <string>

class QFont;
class QPainter;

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

void PaintGrid(QPainter& painter, const GridPicture& picture);
// The font of the grid's texts at the layout's scale.
QFont GridFont(double scale);

// The column width, in characters, at which every number, date and time of the range shows its
// whole display text in the grid's cells, measured in the font (the grid's at scale 1); 0 when
// the range holds none.
int ColumnWidthToShow(const Sheet& sheet, const CellRange& range, const QFont& font);

// What a cell shows in `room` pixels: its display text, of a long text only the start that can
// show there (a character is at least a pixel wide), so that no text is laid out far beyond
// the cell however long it is.
std::string ShownText(const CellValue& cell, const SheetSettings& settings, int room);

// The text of a column's header: its title, else its number from 1.
std::string ColumnHeaderText(const Sheet& sheet, int column);
// The footer in `room` pixels: the cursor cell's place and what it holds, and the typing mode.
std::string FooterText(const Sheet& sheet, const GridState& state, int room);

} // namespace sheetgrid
