// The one undoable step.

#include "engines/sheetgrid/undo_step.h"

#include <algorithm>

namespace sheetgrid {

// Begin keeps a range's cells, and Toggle swaps them with what the sheet holds there, so two calls
// in a row bring the sheet back. Keep and Restore both walk range_ and follow titles_, so neither
// may change while kept_ is in use. Entry i of a kept vector belongs to column firstColumn + i.
UndoStep::Kept UndoStep::Keep(const Sheet& sheet) const {
    Kept kept;
    for (int column = range_.firstColumn; column <= range_.lastColumn; ++column) {
        // The cells are shared with the sheet until it changes them.
        kept.columns.push_back(sheet.Cells(column).Rows(range_.firstRow, range_.lastRow));
        if (titles_)
            kept.titles.push_back(sheet.Title(column));
    }
    return kept;
}

void UndoStep::Restore(Sheet& sheet, const Kept& kept) const {
    for (int column = range_.firstColumn; column <= range_.lastColumn; ++column) {
        sheet.RestoreRows(column, kept.columns[column - range_.firstColumn], range_.firstRow, range_.lastRow);
        if (titles_)
            sheet.SetTitle(column, kept.titles[column - range_.firstColumn]);
    }
}

void UndoStep::Begin(const Sheet& sheet, const CellRange& range, bool titles, std::string name) {
    range_ = range;
    range_.firstColumn = std::clamp(range_.firstColumn, 0, kMaxColumns - 1);
    // The first column is clamped before it serves as the lower bound here, so columns -3 to -1
    // become 0 to 0 and a reversed range shrinks to its first column.
    range_.lastColumn = std::clamp(range_.lastColumn, range_.firstColumn, kMaxColumns - 1);
    range_.firstRow = std::clamp(range_.firstRow, 0, kMaxRows - 1);
    range_.lastRow = std::clamp(range_.lastRow, range_.firstRow, kMaxRows - 1);
    titles_ = titles;
    name_ = std::move(name);
    kept_ = Keep(sheet);
    state_ = State::CanUndo;
}

bool UndoStep::Toggle(Sheet& sheet) {
    if (state_ == State::None)
        return false;
    // Taken before Restore overwrites the cells, or the opposite step would be lost.
    Kept now = Keep(sheet);
    Restore(sheet, kept_);
    kept_ = std::move(now);
    state_ = state_ == State::CanUndo ? State::CanRedo : State::CanUndo;
    return true;
}

void UndoStep::Forget() {
    state_ = State::None;
    kept_ = Kept();
    name_.clear();
}

} // namespace sheetgrid
