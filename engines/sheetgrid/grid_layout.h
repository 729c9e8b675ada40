#pragma once
// Where things are in a grid window or on a printed page: the corner, the column headers, the
// row numbers, the cells from the first row and column shown, the footer and the room the
// window's scroll bars take. Every column has the sheet's default width, so any place is
// found without walking the sheet.

#include "engines/sheetgrid/sheet_api.h"

#include "platform/win/wintypes.h"

namespace sheetgrid {

struct GridLayout {
    RECT area{};        // the whole surface drawn on
    double scale = 1.0; // device pixels per screen pixel
    int headerHeight = 0;
    int rowNumberWidth = 0;
    int rowHeight = 0;
    int columnWidth = 0;
    int footerHeight = 0; // 0: no footer
    int scrollBar = 0;    // the scroll bars' breadth; 0: no scroll bars
    int topRow = 0;
    int leftColumn = 0;

    // The part that shows cells.
    RECT CellArea() const;
    // Rows and columns in view, the last one perhaps in part.
    int VisibleRows() const;
    int VisibleColumns() const;
    // Rows and columns wholly in view (at least 1).
    int WholeRows() const;
    int WholeColumns() const;
    RECT CellRect(int column, int row) const;
    RECT ColumnHeaderRect(int column) const;
    RECT RowNumberRect(int row) const;
    RECT FooterRect() const;
    // Where the scroll bars go: beside and below the cells, above the footer.
    RECT VerticalBar() const;
    RECT HorizontalBar() const;

    enum class Hit { None, Corner, Cell, ColumnHeader, RowNumber, Footer };
    // What lies under the point; column and row of the cell, header or number under it.
    Hit HitTest(POINT point, int* column, int* row) const;
};

// Screen pixels of the parts at scale 1.
inline constexpr int kHeaderHeight = 20;
inline constexpr int kRowNumberWidth = 56;
inline constexpr int kRowHeight = 18;
inline constexpr int kCharacterWidth = 7;
// The widest column, in characters.
inline constexpr int kMostColumnWidth = 255;
inline constexpr int kCellPadding = 6;
inline constexpr int kFooterHeight = 20;

// The positions a scroll bar covers, within the limit: the last used one (of used) can come
// first in view, with a screenful from it, or what is shown from the first in view.
int ScrollRange(int used, int first, int visible, int limit);

// scrollBar: the breadth of the window's scroll bars (in the area's units), 0 for none.
GridLayout MakeLayout(const RECT& area, const SheetSettings& settings, double scale, bool footer,
                      int scrollBar, int topRow, int leftColumn);

} // namespace sheetgrid
