// The grid's undoable steps: typing, the clipboard, clearing, and the one step of undo.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/entry_text.h"
#include "engines/sheetgrid/grid_dialog_ids.h"
#include "engines/sheetgrid/tab_text.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"
#include "platform/win/clipboard_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace sheetgrid {
namespace {

// The clipboard's text, read where the clipboard keeps it while the object lives (the
// clipboard stays open meanwhile); none when it holds no text.
class ClipboardText {
public:
    explicit ClipboardText(HWND owner) {
        if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner))
            return;
        open_ = true;
        memory_ = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
        if (const auto* data = memory_ ? static_cast<const char*>(GlobalLock(memory_)) : nullptr)
            text_ = std::string_view(data, strnlen(data, GlobalSize(memory_)));
    }
    ~ClipboardText() {
        if (text_)
            GlobalUnlock(memory_);
        if (open_)
            CloseClipboard();
    }
    ClipboardText(const ClipboardText&) = delete;
    ClipboardText& operator=(const ClipboardText&) = delete;

    const std::optional<std::string_view>& Text() const { return text_; }

private:
    bool open_ = false;
    HGLOBAL memory_ = nullptr;
    std::optional<std::string_view> text_;
};

} // namespace

void GridWindow::BeginStep(UINT notify, WPARAM opCode, LPARAM argument, const CellRange& range, bool titles) {
    // A step the program asked for was named just before; any other is named by the program
    // when the grid tells it what is about to happen.
    if (nextStepName_.empty() && notify)
        Notify(notify, opCode, argument);
    beforeKept_.reset();
    undo_.Begin(*sheet_, range, titles, std::move(nextStepName_));
    nextStepName_.clear();
}

void GridWindow::KeepStep(const CellRange& range, bool titles) {
    BeforeKept before{std::move(undo_), modified_};
    BeginStep(0, 0, 0, range, titles);
    beforeKept_ = std::move(before);
}

bool GridWindow::DiscardKeptStep() {
    if (!beforeKept_ || undo_.GetState() != UndoStep::State::CanUndo)
        return false;
    if (editing_)
        CancelEdit();
    undo_.Toggle(*sheet_);
    undo_ = std::move(beforeKept_->step);
    modified_ = beforeKept_->modified;
    beforeKept_.reset();
    NotifyPages(PageNotice::Sheet);
    Repaint();
    return true;
}

void GridWindow::EndStep(PageNotice notice) {
    modified_ = true;
    NotifyPages(notice);
    Repaint();
}

bool GridWindow::ToggleUndo() {
    if (editing_)
        CancelEdit();
    beforeKept_.reset();
    if (!undo_.Toggle(*sheet_))
        return false;
    EndStep(PageNotice::Sheet);
    return true;
}

void GridWindow::StartEdit(std::string text) {
    editing_ = true;
    editText_ = std::move(text);
    ShowCursor();
    Repaint();
}

void GridWindow::CancelEdit() {
    editing_ = false;
    editText_.clear();
    Repaint();
}

bool GridWindow::CommitEdit(bool tellWhy) {
    if (!editing_)
        return true;
    const int column = state_.CursorColumn();
    const int row = state_.CursorRow();
    // Typing inserts in insertion mode: the cells from the cursor down move one row, which a
    // column holding its last row cannot do without losing that cell.
    const bool inserting = sheet_->Settings().insertMode;
    if (inserting && sheet_->ColumnLength(column) >= kMaxRows) {
        if (tellWhy)
            AfxMessageBox(kColumnFullMessage, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    editing_ = false;
    const CellValue value = ParseEntry(editText_, sheet_->Settings());
    editText_.clear();
    if (inserting) {
        BeginStep(grid::kNotifyInsertingValues, 0, 0, CellRange{column, row, column, kMaxRows - 1}, false);
        sheet_->ShiftRows(column, column, row, 1);
    } else {
        BeginStep(grid::kNotifyInsertingValues, 0, 0, CellRange{column, row, column, row}, false);
    }
    sheet_->SetCell(column, row, value);
    EndStep(PageNotice::Cells);
    return true;
}

CellRange GridWindow::UsedSelection() const {
    CellRange range = state_.Selection();
    range.lastColumn = std::min(range.lastColumn, std::max(range.firstColumn, sheet_->LastColumn()));
    range.lastRow = std::min(range.lastRow, std::max(range.firstRow, sheet_->LastUsedRow()));
    return range;
}

bool GridWindow::Copy() const {
    return win::PutClipboardText(hwnd_, WriteTabText(*sheet_, UsedSelection()));
}

bool GridWindow::Cut() {
    const CellRange range = UsedSelection();
    if (!Copy())
        return false;
    BeginStep(grid::kNotifyClipboardStep, grid::kCut, 0, range, false);
    sheet_->ClearRange(range);
    EndStep(PageNotice::Cells);
    return true;
}

bool GridWindow::CanPaste() const {
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

bool GridWindow::Paste(bool transposed) {
    const ClipboardText clipboard(hwnd_);
    const std::optional<std::string_view>& text = clipboard.Text();
    if (!text)
        return false;
    const int column = state_.Selection().firstColumn;
    const int row = state_.Selection().firstRow;
    // Nothing is read beyond what fits between the first cell and the sheet's limits.
    CellRange range;
    if (!TabTextRange(*text, column, row, transposed, range))
        return false;
    BeginStep(grid::kNotifyClipboardStep, grid::kPaste, transposed ? 1 : 0, range, false);
    PasteTabText(*sheet_, *text, column, row, transposed, range);
    state_.SetCell(range.firstColumn, range.firstRow);
    state_.ExtendTo(range.lastColumn, range.lastRow);
    EndStep(PageNotice::Cells);
    return true;
}

void GridWindow::ClearSelection() {
    const CellRange range = UsedSelection();
    BeginStep(grid::kNotifyClipboardStep, grid::kClear, 0, range, false);
    sheet_->ClearRange(range);
    EndStep(PageNotice::Cells);
}

} // namespace sheetgrid
