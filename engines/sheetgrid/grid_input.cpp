// Keys, typing, the mouse, the wheel and the scroll requests of a grid window.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/cell_text.h"
#include "types/utf8.h"

#include <algorithm>

namespace sheetgrid {
namespace {

// Turns keyboard, mouse and scroll input into changes of the selection, the edited text and the
// first visible row and column. Text being typed lives in editText_ and is written to the cursor's
// cell by CommitEdit, so keys and clicks that move the cursor commit first and stop if that fails.
// Scrolling changes topRow_ and leftColumn_ only, while ShowCursor brings them back to the cursor
// after a key. A mouse drag is remembered in drag_ between button down and button up.
bool Down(int key) {
    return GetKeyState(key) < 0;
}

// The UTF-8 form of a code point; nothing for one that is not a character.
std::string Utf8(unsigned long code) {
    std::string out;
    // Surrogates and values past 0x10FFFF give an empty text, which Char ignores.
    if (code < 0x110000 && (code < 0xD800 || code >= 0xE000))
        AppendUtf8(out, static_cast<char32_t>(code));
    return out;
}

// Drops the last character of a UTF-8 text.
void DropLastCharacter(std::string& text) {
    if (!text.empty()) {
        // The cut falls on a character boundary at or before the last byte, so a two-byte letter
        // goes as a whole.
        text.resize(Utf8PrefixLength(text, text.size() - 1));
    }
}

// On false, out is left unset, so the caller may read it only after true.
bool MoveKey(WPARAM key, GridKey* out) {
    switch (key) {
    case VK_LEFT:
        *out = GridKey::Left;
        return true;
    case VK_RIGHT:
        *out = GridKey::Right;
        return true;
    case VK_UP:
        *out = GridKey::Up;
        return true;
    case VK_DOWN:
        *out = GridKey::Down;
        return true;
    case VK_TAB:
        *out = GridKey::Tab;
        return true;
    case VK_RETURN:
        *out = GridKey::Enter;
        return true;
    case VK_HOME:
        *out = GridKey::Home;
        return true;
    case VK_END:
        *out = GridKey::End;
        return true;
    case VK_PRIOR:
        *out = GridKey::PageUp;
        return true;
    case VK_NEXT:
        *out = GridKey::PageDown;
        return true;
    default:
        return false;
    }
}

} // namespace

void GridWindow::KeyDown(WPARAM key) {
    if (editing_) {
        switch (key) {
        case VK_ESCAPE:
            CancelEdit();
            return;
        case VK_BACK:
            DropLastCharacter(editText_);
            Repaint();
            return;
        case VK_RETURN:
        case VK_TAB:
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            // A refused commit, as in insertion mode with a full column, leaves the text in
            // editing and the cursor in place. After a successful one the same key goes on to move
            // the cursor below.
            if (!CommitEdit())
                return;
            break;
        default:
            return;
        }
    }
    GridKey move;
    if (MoveKey(key, &move)) {
        state_.Key(move, Down(VK_SHIFT), Down(VK_CONTROL), *sheet_);
        ShowCursor();
        Repaint();
        return;
    }
    // Moving comes before this test, so a read-only window can still be navigated.
    if (readOnly_)
        return;
    if (key == VK_DELETE) {
        ClearSelection();
    } else if (key == VK_F2) {
        // Editing starts from the exchange text, not the shown one, so that committing it
        // unchanged does not lose digits or a fraction of a second.
        const CellValue& cell = sheet_->Cell(state_.CursorColumn(), state_.CursorRow());
        StartEdit(cell.GetType() == CellValue::kTagEmpty ? std::string()
                                                         : ExchangeText(cell, sheet_->Settings()));
    }
}

void GridWindow::Char(WPARAM character) {
    // Control characters come with keys handled on their way down; a read-only window takes no
    // typing.
    if (readOnly_ || character < 0x20 || character == 0x7F)
        return;
    const std::string text = Utf8(static_cast<unsigned long>(character));
    if (text.empty())
        return;
    // Typing starts from an empty text and so replaces the cell's content, while F2 starts from
    // what the cell holds.
    if (!editing_)
        StartEdit(std::string());
    editText_ += text;
    Repaint();
}

void GridWindow::MouseDown(POINT point, WPARAM keys) {
    // The commit must come before the selection changes, because CommitEdit writes to the cell
    // under the cursor.
    if (!CommitEdit())
        return;
    const GridLayout layout = Layout();
    int column = 0, row = 0;
    const bool extend = (keys & MK_SHIFT) != 0;
    switch (layout.HitTest(point, &column, &row)) {
    case GridLayout::Hit::Cell:
        if (extend)
            state_.ExtendTo(column, row);
        else
            state_.SetCell(column, row);
        drag_ = Drag::Cells;
        break;
    case GridLayout::Hit::ColumnHeader:
        // With Shift the anchor stays and the range grows from it; without it the clicked column
        // becomes both ends.
        state_.SelectColumns(extend ? state_.AnchorColumn() : column, column);
        drag_ = Drag::Columns;
        break;
    case GridLayout::Hit::RowNumber:
        state_.SelectRows(extend ? state_.AnchorRow() : row, row);
        drag_ = Drag::Rows;
        break;
    case GridLayout::Hit::Corner:
        state_.SelectAll();
        break;
    default:
        return;
    }
    // With the capture, moves and the button's release arrive here even outside the window.
    SetCapture(hwnd_);
    Repaint();
}

void GridWindow::MouseMove(POINT point, WPARAM keys) {
    if (drag_ == Drag::None || !(keys & MK_LBUTTON))
        return;
    int column = 0, row = 0;
    Layout().HitTest(point, &column, &row);
    // An index below zero is raised to the first column or row, so a drag past the start still
    // selects from there.
    column = std::max(column, 0);
    row = std::max(row, 0);
    if (drag_ == Drag::Cells)
        state_.ExtendTo(column, row);
    else if (drag_ == Drag::Columns)
        state_.SelectColumns(state_.AnchorColumn(), column);
    else
        state_.SelectRows(state_.AnchorRow(), row);
    Repaint();
}

void GridWindow::MouseUp() {
    // The capture is released only while this window still holds it; the drag ends either way.
    if (drag_ != Drag::None && GetCapture() == hwnd_)
        ReleaseCapture();
    drag_ = Drag::None;
}

void GridWindow::Scroll(bool vertical, int code, int position) {
    const GridLayout layout = Layout();
    // A reference, so each case below changes the window's own position directly.
    int& first = vertical ? topRow_ : leftColumn_;
    const int page = vertical ? layout.WholeRows() : layout.WholeColumns();
    const int limit = vertical ? kMaxRows : kMaxColumns;
    const int used = vertical ? sheet_->LastUsedRow() + 1 : sheet_->LastColumn() + 1;
    switch (code) {
    case kScrollLineUp:
        --first;
        break;
    case kScrollLineDown:
        ++first;
        break;
    case kScrollPageUp:
        first -= page;
        break;
    case kScrollPageDown:
        first += page;
        break;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
        first = position;
        break;
    case kScrollTop:
        first = 0;
        break;
    case kScrollBottom:
        // The last used row or column lands at the end of the page: 100 used rows and 20 visible
        // ones give 80.
        first = std::max(0, used - page);
        break;
    default:
        return;
    }
    // The cases may overshoot either end; this one clamp corrects them. The inner max keeps the
    // upper bound from falling below 0 when a page is larger than the sheet.
    first = std::clamp(first, 0, std::max(0, limit - page));
    Repaint();
}

void GridWindow::Wheel(bool tilted, int delta, WPARAM keys) {
    // A notch scrolls three rows or one column, as spreadsheets do; turned away from the user
    // it goes up (or left), tilted to the right it goes right.
    constexpr int kNotch = 120;
    constexpr int kRowsANotch = 3;
    const bool vertical = !tilted && !(keys & MK_SHIFT);
    // Each direction keeps its own remainder, so fine wheel movements add up to whole steps.
    int& rest = vertical ? wheelRows_ : wheelColumns_;
    rest += tilted ? delta : -delta;
    const int unit = vertical ? kNotch / kRowsANotch : kNotch;
    // A row takes 40 units, so a delta of 120 gives -3 rows. Two deltas of 30 give no step at
    // first, then -60 / 40 = -1 with -20 left over.
    const int steps = rest / unit;
    rest -= steps * unit;
    if (steps != 0)
        Scroll(vertical, kScrollThumbPosition, (vertical ? topRow_ : leftColumn_) + steps);
}

void GridWindow::ShowCursor() {
    const GridLayout layout = Layout();
    const int rows = layout.WholeRows();
    const int columns = layout.WholeColumns();
    const int row = state_.CursorRow();
    const int column = state_.CursorColumn();
    // Scrolls no further than needed: with 20 whole rows from row 0, a cursor on row 25 sets the
    // top to 25 - 20 + 1 = 6.
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + rows)
        topRow_ = row - rows + 1;
    if (column < leftColumn_)
        leftColumn_ = column;
    else if (column >= leftColumn_ + columns)
        leftColumn_ = column - columns + 1;
    Repaint();
}

} // namespace sheetgrid
