// The cell cursor, the selection and the keys.

#include "engines/sheetgrid/grid_state.h"

#include <algorithm>

namespace sheetgrid {
namespace {

// Moves the two corners of a selection, an anchor and a cursor, and clamps the positions it is
// given to the sheet. SetCell puts both corners on one cell and ExtendTo moves only the cursor;
// Key works out a target from the cursor and hands it to one of the two. The corners are stored in
// no fixed order, so Selection sorts them on each call.
int ClampColumn(int column) {
    return std::clamp(column, 0, kMaxColumns - 1);
}

int ClampRow(int row) {
    return std::clamp(row, 0, kMaxRows - 1);
}

} // namespace

CellRange GridState::Selection() const {
    return {std::min(anchorColumn_, cursorColumn_), std::min(anchorRow_, cursorRow_),
            std::max(anchorColumn_, cursorColumn_), std::max(anchorRow_, cursorRow_)};
}

void GridState::SetCell(int column, int row) {
    anchorColumn_ = cursorColumn_ = ClampColumn(column);
    anchorRow_ = cursorRow_ = ClampRow(row);
}

void GridState::ExtendTo(int column, int row) {
    cursorColumn_ = ClampColumn(column);
    cursorRow_ = ClampRow(row);
}

void GridState::SelectColumns(int first, int last) {
    anchorColumn_ = ClampColumn(first);
    cursorColumn_ = ClampColumn(last);
    // Storing the bottom row as the anchor leaves the range itself unchanged: Selection still
    // gives rows 0 to kMaxRows - 1.
    anchorRow_ = kMaxRows - 1;
    cursorRow_ = 0;
}

void GridState::SelectRows(int first, int last) {
    anchorRow_ = ClampRow(first);
    cursorRow_ = ClampRow(last);
    anchorColumn_ = kMaxColumns - 1;
    cursorColumn_ = 0;
}

void GridState::SelectAll() {
    anchorColumn_ = kMaxColumns - 1;
    anchorRow_ = kMaxRows - 1;
    cursorColumn_ = 0;
    cursorRow_ = 0;
}

void GridState::Key(GridKey key, bool shift, bool control, const Sheet& sheet) {
    int column = cursorColumn_;
    int row = cursorRow_;
    bool extends = shift;
    switch (key) {
    case GridKey::Left:
        --column;
        break;
    case GridKey::Right:
        ++column;
        break;
    case GridKey::Up:
        --row;
        break;
    case GridKey::Down:
        ++row;
        break;
    case GridKey::Tab:
        column += shift ? -1 : 1;
        // Shift has already chosen the direction here, so it must not also grow the selection.
        extends = false;
        break;
    case GridKey::Enter:
        row += shift ? -1 : 1;
        extends = false;
        break;
    case GridKey::Home:
        column = 0;
        if (control)
            row = 0;
        break;
    case GridKey::End:
        // A sheet without cells answers 0, so End then goes to column 0.
        column = sheet.LastUsedColumn();
        if (control)
            row = sheet.LastUsedRow();
        break;
    case GridKey::PageUp:
        row -= pageRows_;
        break;
    case GridKey::PageDown:
        row += pageRows_;
        break;
    }
    // The target may lie off the sheet; both calls clamp it. Page up from row 5 with 20 page rows
    // gives -15, which becomes row 0.
    if (extends)
        ExtendTo(column, row);
    else
        SetCell(column, row);
}

} // namespace sheetgrid
