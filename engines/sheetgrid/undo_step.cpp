// The one undoable step.

#include "engines/sheetgrid/undo_step.h"

#include <algorithm>

namespace sheetgrid {

UndoStep::Kept UndoStep::Keep(const Sheet& sheet) const {
    Kept kept;
    for (int column = range_.firstColumn; column <= range_.lastColumn; ++column) {
        // Only the stored part of the column is kept: the rest of the range is empty.
        const int end = std::min(range_.lastRow + 1, sheet.ColumnLength(column));
        std::vector<CellValue> cells;
        if (end > range_.firstRow) {
            cells.resize(end - range_.firstRow);
            sheet.ReadRun(column, range_.firstRow, cells.data(), end - range_.firstRow);
        }
        kept.columns.push_back(std::move(cells));
        if (titles_)
            kept.titles.push_back(sheet.Title(column));
    }
    return kept;
}

void UndoStep::Restore(Sheet& sheet, const Kept& kept) const {
    sheet.ClearRange(range_);
    for (int column = range_.firstColumn; column <= range_.lastColumn; ++column) {
        const auto& cells = kept.columns[column - range_.firstColumn];
        sheet.WriteRun(column, range_.firstRow, cells.data(), static_cast<int>(cells.size()));
        if (titles_)
            sheet.SetTitle(column, kept.titles[column - range_.firstColumn]);
    }
}

void UndoStep::Begin(const Sheet& sheet, const CellRange& range, bool titles, std::string name) {
    range_ = range;
    range_.firstColumn = std::clamp(range_.firstColumn, 0, kMaxColumns - 1);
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
