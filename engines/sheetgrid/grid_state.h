#pragma once
// What a grid window knows beside its sheet: the cell cursor and the selection, the number of
// rows a page moves, and the moves of the keys a spreadsheet user expects. Kept apart from the
// window so that the rules can be tried without one.

#include "engines/sheetgrid/sheet_api.h"

namespace sheetgrid {

// Keys of the grid (the virtual-key codes the window receives).
enum class GridKey { Left, Right, Up, Down, Tab, Enter, Home, End, PageUp, PageDown };

class GridState {
public:
    // The cell cursor (the selection's second corner) and the anchor (its first).
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    int AnchorColumn() const { return anchorColumn_; }
    int AnchorRow() const { return anchorRow_; }
    // The selection as a range (corners ordered).
    CellRange Selection() const;
    bool HasBlock() const { return anchorColumn_ != cursorColumn_ || anchorRow_ != cursorRow_; }

    // Places the anchor and the cursor on one cell (clamped to the sheet).
    void SetCell(int column, int row);
    // Moves the cursor, keeping the anchor (a block from it).
    void ExtendTo(int column, int row);
    // Whole columns or rows from first to last, and the whole sheet. The cursor, where typing
    // goes, stands on the first row of the last column (the first column of the last row, the
    // first cell): the far end of the sheet stays the anchor, never the cell typed into.
    void SelectColumns(int first, int last);
    void SelectRows(int first, int last);
    void SelectAll();

    // A key with its shift and control states. With shift the selection grows from the
    // anchor; without it the cursor moves alone. Tab moves right (with shift left), Enter down
    // (with shift up); Home goes to column 0 (with control to cell (0, 0)); End to the last
    // used column of the row's sheet (with control to the last used cell); Page keys move by
    // the page.
    void Key(GridKey key, bool shift, bool control, const Sheet& sheet);
    void SetPageRows(int rows) { pageRows_ = rows > 1 ? rows : 1; }

private:
    int anchorColumn_ = 0;
    int anchorRow_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    int pageRows_ = 20;
};

} // namespace sheetgrid
