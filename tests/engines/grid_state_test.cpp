// The grid's cell cursor, selection and keys.

#include "engines/sheetgrid/grid_state.h"

#include <gtest/gtest.h>

using sheetgrid::GridKey;
using sheetgrid::GridState;

TEST(GridState, KeysMoveTheCursorWithinTheSheet) {
    // The two cells make a used area whose last column, 6, and last row, 30, come from different
    // cells. Control+End therefore lands on the empty cell (6, 30), and End goes to column 6
    // although row 10 holds nothing.
    sheetgrid::Sheet sheet;
    sheet.SetCell(4, 30, CellValue(1.0));
    sheet.SetCell(6, 2, CellValue(1.0));
    struct Case {
        GridKey key;
        bool shift, control;
        int column, row; // from (2, 10)
    } cases[] = {
        {GridKey::Left, false, false, 1, 10},     {GridKey::Right, false, false, 3, 10},
        {GridKey::Up, false, false, 2, 9},        {GridKey::Down, false, false, 2, 11},
        {GridKey::Tab, false, false, 3, 10},      {GridKey::Tab, true, false, 1, 10},
        {GridKey::Enter, false, false, 2, 11},    {GridKey::Enter, true, false, 2, 9},
        {GridKey::Home, false, false, 0, 10},     {GridKey::Home, false, true, 0, 0},
        {GridKey::End, false, false, 6, 10},      {GridKey::End, false, true, 6, 30},
        {GridKey::PageDown, false, false, 2, 30}, {GridKey::PageUp, false, false, 2, 0},
    };
    for (const Case& c : cases) {
        // A new state for every case keeps the moves independent. With 20 rows to a page, PageDown
        // goes from row 10 to 30, and PageUp would reach -10 and is held at 0.
        GridState state;
        state.SetPageRows(20);
        state.SetCell(2, 10);
        state.Key(c.key, c.shift, c.control, sheet);
        EXPECT_EQ(state.CursorColumn(), c.column) << static_cast<int>(c.key) << c.shift << c.control;
        EXPECT_EQ(state.CursorRow(), c.row) << static_cast<int>(c.key) << c.shift << c.control;
        // Shift reverses Tab and Enter and does not extend the selection.
        EXPECT_FALSE(state.HasBlock());
    }
}

TEST(GridState, ShiftKeysGrowTheSelectionAndEdgesHold) {
    sheetgrid::Sheet sheet;
    GridState state;
    // The anchor stays at (3, 3) while the cursor goes to (4, 3), (4, 4), (4, 3) and (4, 2). It
    // crosses the anchor's row, so the range becomes rows 2 to 3.
    state.SetCell(3, 3);
    state.Key(GridKey::Right, true, false, sheet);
    state.Key(GridKey::Down, true, false, sheet);
    state.Key(GridKey::Up, true, false, sheet);
    state.Key(GridKey::Up, true, false, sheet);
    const sheetgrid::CellRange range = state.Selection();
    EXPECT_EQ(range.firstColumn, 3);
    EXPECT_EQ(range.lastColumn, 4);
    EXPECT_EQ(range.firstRow, 2);
    EXPECT_EQ(range.lastRow, 3);
    EXPECT_TRUE(state.HasBlock());

    state.SetCell(0, 0);
    state.Key(GridKey::Left, false, false, sheet);
    state.Key(GridKey::Up, false, false, sheet);
    EXPECT_EQ(state.CursorColumn(), 0);
    EXPECT_EQ(state.CursorRow(), 0);
    // Positions beyond the sheet are held at its last cell. Row 70000 does not fit in 16 bits and
    // would become 4464 if it were cut before being limited.
    state.SetCell(20000, 70000);
    EXPECT_EQ(state.CursorColumn(), 15999);
    EXPECT_EQ(state.CursorRow(), 63999);
    state.Key(GridKey::PageDown, false, false, sheet);
    EXPECT_EQ(state.CursorRow(), 63999);

    // Columns given in reverse are put in order, and whole columns reach the sheet's last row even
    // though the sheet is empty.
    state.SelectColumns(2, 1);
    EXPECT_EQ(state.Selection().firstColumn, 1);
    EXPECT_EQ(state.Selection().lastRow, 63999);
    state.SelectRows(5, 5);
    EXPECT_EQ(state.Selection().lastColumn, 15999);
    EXPECT_EQ(state.Selection().firstRow, 5);
}
