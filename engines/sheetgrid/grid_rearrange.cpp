// Steps that move cells about: sorting, inserting and deleting cells, rows and columns, and
// column titles; and going to a cell.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/grid_dialog_ids.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"

#include <QString>

#include <algorithm>
#include <numeric>
#include <vector>

namespace sheetgrid {
namespace {

// Sorting order: numbers (dates among them) by value, then texts case-blind, then missing
// values, then empty cells; descending turns the numbers and texts around but keeps missing
// and empty cells last.
int Rank(const CellValue& cell) {
    // The numeric tags share one rank, so whole and fractional numbers are compared with each
    // other by value. Whatever is neither number, text nor empty falls through to rank 2.
    const int tag = cell.GetType();
    if (tag == CellValue::kTagDouble || tag == CellValue::kTagShort || tag == CellValue::kTagLong)
        return 0;
    if (cell.IsText())
        return 1;
    if (tag == CellValue::kTagEmpty)
        return 3;
    return 2;
}

QString TextOf(const CellValue& cell, const SheetSettings& settings) {
    return QString::fromStdString(DisplayText(cell, settings));
}

// Moves the rows of a band of one column to another column (cells leaving the sheet are
// lost); the source band is emptied.
void MoveBand(Sheet& sheet, int from, int to, int firstRow, int rows) {
    // The buffer carries the cells across, so the source can be cleared before the target is
    // written. The row count sizes it and must not be negative.
    std::vector<CellValue> cells(static_cast<std::size_t>(rows));
    sheet.ReadRun(from, firstRow, cells.data(), rows);
    sheet.ClearRun(from, firstRow, rows);
    if (to >= 0 && to < kMaxColumns)
        sheet.WriteRun(to, firstRow, cells.data(), rows);
}

// Whether any of the columns holds a cell in rows first..last.
bool HoldsCellsIn(const Sheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow) {
    // The inner loop stops at each column's length, so looking down to the sheet's last row costs
    // little for short columns.
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= std::min(lastRow, sheet.ColumnLength(column) - 1); ++row)
            if (sheet.Cell(column, row).GetType() != CellValue::kTagEmpty)
                return true;
    return false;
}

// Whether inserting rows x columns cells at the selection would push a cell (or a title)
// past the sheet's last row or column.
bool PushesOffTheSheet(const Sheet& sheet, const CellRange& selection, GridWindow::Shift shift) {
    const int rows = selection.lastRow - selection.firstRow + 1;
    const int columns = selection.lastColumn - selection.firstColumn + 1;
    switch (shift) {
    case GridWindow::Shift::Down:
    case GridWindow::Shift::Rows: {
        // Inserting whole rows moves every column, so all columns up to the last are checked, not
        // just the selected ones.
        const bool all = shift == GridWindow::Shift::Rows;
        const int first = all ? 0 : selection.firstColumn;
        const int last = all ? sheet.LastColumn() : selection.lastColumn;
        // Only the last `rows` rows can fall off: inserting 3 rows in a sheet of 100 would lose
        // those from 97 on. Cells above the selection do not move, so the check never starts
        // before its first row.
        const int edge = std::max(selection.firstRow, kMaxRows - rows);
        return HoldsCellsIn(sheet, first, last, edge, kMaxRows - 1);
    }
    case GridWindow::Shift::Right:
        return HoldsCellsIn(sheet, std::max(selection.firstColumn, kMaxColumns - columns), kMaxColumns - 1,
                            selection.firstRow, selection.lastRow);
    case GridWindow::Shift::Columns:
        // For whole columns LastColumn alone decides and no cell is looked at. Inserting 2 columns
        // in a sheet of 10 is refused if the last column is 8 or 9, or the selection's first
        // column if that is higher.
        return sheet.LastColumn() >= std::max(selection.firstColumn, kMaxColumns - columns);
    }
    return false;
}

} // namespace

void GridWindow::GoTo(int column, int row) {
    state_.SetCell(column, row);
    ShowCursor();
}

// Sorts the rows of the selection's used part by its first column; cells outside the selected
// columns stay where they are. The cells are copied out, a list of row indices is sorted by the
// keys, and each column is written back in that order. The sort is stable, so rows with equal keys
// keep their order in both directions.
void GridWindow::SortSelection(bool descending) {
    const CellRange range = UsedSelection();
    const int rows = range.lastRow - range.firstRow + 1;
    const int columns = range.lastColumn - range.firstColumn + 1;
    std::vector<std::vector<CellValue>> cells(static_cast<std::size_t>(columns),
                                              std::vector<CellValue>(static_cast<std::size_t>(rows)));
    for (int c = 0; c < columns; ++c)
        sheet_->ReadRun(range.firstColumn + c, range.firstRow, cells[c].data(), rows);
    const auto& keys = cells[0];
    std::vector<int> order(static_cast<std::size_t>(rows));
    // Sorting indices moves no cells yet: keys 30, 10, 20 turn 0, 1, 2 into 1, 2, 0, and that one
    // order then serves every column.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int rankA = Rank(keys[a]), rankB = Rank(keys[b]);
        // Decided without regard to the direction, so numbers stay ahead of texts in a descending
        // sort too.
        if (rankA != rankB)
            return rankA < rankB;
        int comparison = 0;
        if (rankA == 0) {
            const double x = keys[a].GetDouble(), y = keys[b].GetDouble();
            comparison = x < y ? -1 : x > y ? 1 : 0;
        } else if (rankA == 1) {
            comparison = QString::compare(TextOf(keys[a], sheet_->Settings()),
                                          TextOf(keys[b], sheet_->Settings()), Qt::CaseInsensitive);
        }
        // Both directions use a strict comparison, so equal keys give false either way, as
        // stable_sort requires. Negating the ascending answer would give true for equal keys.
        return descending ? comparison > 0 : comparison < 0;
    });
    // Opened once the order is known and before the sheet is first changed. Changes to the sheet
    // belong between BeginStep and EndStep, here and in the methods below.
    BeginStep(grid::kNotifyEditStep, grid::kSort, 0, range, false);
    std::vector<CellValue> sorted(static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            sorted[r] = cells[c][order[r]];
        sheet_->ClearRun(range.firstColumn + c, range.firstRow, rows);
        sheet_->WriteRun(range.firstColumn + c, range.firstRow, sorted.data(), rows);
    }
    EndStep(PageNotice::Cells);
}

void GridWindow::SetColumnTitle(int column, const std::string& title) {
    if (column < 0 || column >= kMaxColumns)
        return;
    // The last argument is true in the steps that can change titles, here and for whole columns,
    // and false where only cells move.
    BeginStep(grid::kNotifyEditStep, grid::kColumnTitles, 0, CellRange{column, 0, column, 0}, true);
    sheet_->SetTitle(column, title);
    EndStep(PageNotice::Titles);
}

// The check for lost cells comes before any step is begun, so a refusal shows the message, returns
// false and leaves the sheet as it was. Otherwise each case begins a step over the cells it can
// change and then moves them; the one EndStep below serves all four.
bool GridWindow::InsertCells(Shift shift) {
    const CellRange selection = state_.Selection();
    if (PushesOffTheSheet(*sheet_, selection, shift)) {
        AfxMessageBox(kInsertPastLimitsMessage, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int rows = selection.lastRow - selection.firstRow + 1;
    const int columns = selection.lastColumn - selection.firstColumn + 1;
    // Raised to 0 when LastColumn is negative, so the ranges and ShiftRows get a real column.
    const int lastColumn = std::max(sheet_->LastColumn(), 0);
    switch (shift) {
    case Shift::Down:
        // The range runs to the sheet's last row because everything below the selection moves, not
        // only the selected rows.
        BeginStep(grid::kNotifyEditStep, grid::kInsertCells, 0,
                  CellRange{selection.firstColumn, selection.firstRow, selection.lastColumn, kMaxRows - 1},
                  false);
        sheet_->ShiftRows(selection.firstColumn, selection.lastColumn, selection.firstRow, rows);
        break;
    case Shift::Rows:
        BeginStep(grid::kNotifyEditStep, grid::kInsertRowsStep, 0,
                  CellRange{0, selection.firstRow, lastColumn, kMaxRows - 1}, false);
        sheet_->ShiftRows(0, lastColumn, selection.firstRow, rows);
        break;
    case Shift::Right:
        BeginStep(grid::kNotifyEditStep, grid::kInsertCells, 0,
                  CellRange{selection.firstColumn, selection.firstRow,
                            std::min(lastColumn + columns, kMaxColumns - 1), selection.lastRow},
                  false);
        // Goes from right to left so that each target has already been moved away. Shifting
        // columns 2 to 4 by one moves 4 to 5, then 3 to 4, then 2 to 3; starting at 2 would
        // overwrite column 3 before it was read.
        for (int column = lastColumn; column >= selection.firstColumn; --column)
            MoveBand(*sheet_, column, column + columns, selection.firstRow, rows);
        break;
    case Shift::Columns:
        BeginStep(grid::kNotifyEditStep, grid::kInsertColumnsStep, 0,
                  CellRange{selection.firstColumn, 0, std::min(lastColumn + columns, kMaxColumns - 1),
                            kMaxRows - 1},
                  true);
        sheet_->ShiftColumns(selection.firstColumn, columns);
        break;
    }
    EndStep(shift == Shift::Columns ? PageNotice::Sheet : PageNotice::Cells);
    return true;
}

// The Shift values are those of InsertCells with the movement reversed: Down closes the gap from
// below, Right closes it from the right. Nothing is pushed off the sheet, so there is no check and
// no result.
void GridWindow::DeleteCells(Shift shift) {
    const CellRange selection = state_.Selection();
    const int rows = selection.lastRow - selection.firstRow + 1;
    const int columns = selection.lastColumn - selection.firstColumn + 1;
    // Includes the selection's last column even when it lies past the last column of the sheet's
    // contents, so the step's range is never narrower than the selection.
    const int lastColumn = std::max(sheet_->LastColumn(), selection.lastColumn);
    switch (shift) {
    case Shift::Down:
        BeginStep(grid::kNotifyEditStep, grid::kDeleteCells, 0,
                  CellRange{selection.firstColumn, selection.firstRow, selection.lastColumn, kMaxRows - 1},
                  false);
        sheet_->ShiftRows(selection.firstColumn, selection.lastColumn, selection.firstRow, -rows);
        break;
    case Shift::Rows:
        BeginStep(grid::kNotifyEditStep, grid::kDeleteRowsStep, 0,
                  CellRange{0, selection.firstRow, lastColumn, kMaxRows - 1}, false);
        sheet_->ShiftRows(0, lastColumn, selection.firstRow, -rows);
        break;
    case Shift::Right:
        BeginStep(grid::kNotifyEditStep, grid::kDeleteCells, 0,
                  CellRange{selection.firstColumn, selection.firstRow, lastColumn, selection.lastRow}, false);
        // MoveBand writes only as many columns as there are to the right. With columns 2 to 4
        // selected and 5 the last, only column 2 is refilled, and 3 and 4 would keep their deleted
        // cells without this.
        sheet_->ClearRange(
            CellRange{selection.firstColumn, selection.firstRow, selection.lastColumn, selection.lastRow});
        // Left to right, the opposite of inserting. With columns 2 and 3 deleted, 4 goes to 2 and
        // 5 to 3, and then 6 goes to 4, which its own move has emptied.
        for (int column = selection.lastColumn + 1; column <= lastColumn; ++column)
            MoveBand(*sheet_, column, column - columns, selection.firstRow, rows);
        break;
    case Shift::Columns:
        BeginStep(grid::kNotifyEditStep, grid::kDeleteColumnsStep, 0,
                  CellRange{selection.firstColumn, 0, lastColumn, kMaxRows - 1}, true);
        sheet_->ShiftColumns(selection.firstColumn, -columns);
        break;
    }
    // Whole columns are announced as a change of the sheet, the other shifts as a change of cells,
    // just as in InsertCells.
    EndStep(shift == Shift::Columns ? PageNotice::Sheet : PageNotice::Cells);
}

} // namespace sheetgrid
