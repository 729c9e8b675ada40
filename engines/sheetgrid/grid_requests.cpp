// The program's requests to a grid window.

#include "engines/sheetgrid/grid_window.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <cmath>
#include <vector>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sheetgrid {
namespace {

int ColumnOf(LPARAM packed) {
    return static_cast<int>(packed & 0xFFFF);
}

int RowOf(LPARAM packed) {
    return static_cast<int>((packed >> 16) & 0xFFFF);
}

// A text argument cut to at most `limit` bytes on a character boundary.
std::string TextArgument(LPARAM argument, std::size_t limit) {
    const auto* text = reinterpret_cast<const char*>(argument);
    if (!text)
        return std::string();
    std::string_view view(text, strnlen(text, limit + 1));
    return std::string(view.substr(0, Utf8PrefixLength(view, limit)));
}

LRESULT CopyOut(const std::string& text, LPARAM buffer, int size) {
    if (!buffer)
        return static_cast<LRESULT>(text.size());
    return static_cast<LRESULT>(
        win::CopyTextCut(text, reinterpret_cast<char*>(buffer), static_cast<std::size_t>(size)));
}

// Rewrites the doubles of a range with a display-format mark.
void MarkDoubles(Sheet& sheet, const CellRange& range, std::uint8_t mark, std::uint8_t show) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        const int end = std::min(range.lastRow + 1, sheet.ColumnLength(column));
        if (end <= range.firstRow)
            continue;
        std::vector<CellValue> cells(static_cast<std::size_t>(end - range.firstRow));
        sheet.ReadRun(column, range.firstRow, cells.data(), static_cast<int>(cells.size()));
        for (CellValue& cell : cells)
            if (cell.GetType() == CellValue::kTagDouble && std::isfinite(cell.GetDouble()))
                cell.SetDateMarks(mark, show);
        sheet.WriteRun(column, range.firstRow, cells.data(), static_cast<int>(cells.size()));
    }
}

// Requests that read or change cells, move the cell cursor or change how an entry is read: an
// entry still being typed is entered first, and the request is refused while it cannot be.
constexpr WPARAM kEnteringFirst[] = {
    grid::kSetSelectionStart,
    grid::kSetSelectionEnd,
    grid::kInsertionCell,
    grid::kUsedExtents,
    grid::kSetZeroDate,
    grid::kSetDateFormat,
    grid::kSetTimeFormat,
    grid::kShowSelectionAsNumber,
    grid::kShowSelectionAsDate,
    grid::kSetInsertMode,
    grid::kBatchWrite,
    grid::kCut,
    grid::kCopy,
    grid::kPaste,
    grid::kClear,
    grid::kUndo,
    grid::kGoTo,
    grid::kSort,
    grid::kColumnTitles,
    grid::kInsertCells,
    grid::kDeleteCells,
    grid::kPrintRange,
    grid::kPrintAll,
    grid::kEnterEntry,
};

} // namespace

LRESULT GridWindow::StepDone(bool done) {
    if (done)
        return 1;
    // The name the program gave for the step names nothing; the program is told, so that it
    // shows none and the next step does not take it.
    nextStepName_.clear();
    Notify(grid::kNotifyEditStep, grid::kUnchangedStep, 0);
    return 0;
}

LRESULT GridWindow::Request(WPARAM subCode, LPARAM argument) {
    SheetSettings& settings = sheet_->Settings();
    if (editing_ && std::find(std::begin(kEnteringFirst), std::end(kEnteringFirst), subCode) !=
                        std::end(kEnteringFirst)) {
        // A name the program gave for the step it asks for now is not the entry's.
        std::string pending = std::move(nextStepName_);
        nextStepName_.clear();
        const bool entered = CommitEdit();
        nextStepName_ = std::move(pending);
        if (!entered)
            return 0;
    }
    switch (subCode) {
    case grid::kSetSelectionStart:
        state_.SetCell(ColumnOf(argument), RowOf(argument));
        Repaint();
        return 0;
    case grid::kSetSelectionEnd:
        state_.ExtendTo(ColumnOf(argument), RowOf(argument));
        Repaint();
        return 0;
    case grid::kInsertionCell:
        return grid::PackCell(state_.Selection().firstColumn, state_.Selection().firstRow);
    case grid::kSelectionStart:
        return grid::PackCell(state_.Selection().lastColumn, state_.Selection().lastRow);
    case grid::kSelectionEnd:
        return grid::PackCell(state_.Selection().firstColumn, state_.Selection().firstRow);
    case grid::kMaxExtents:
        return grid::PackCell(kMaxColumns - 1, kMaxRows - 1);
    case grid::kUsedExtents:
        if (sheet_->IsEmpty())
            return 0;
        return grid::PackCell(sheet_->LastUsedColumn() + 1, sheet_->LastUsedRow() + 1);
    case grid::kSheetHandle:
        return sheetId_;

    case grid::kSetColumnWidth:
        settings.columnWidth = std::clamp(static_cast<int>(argument & 0xFFFF), 1, 255);
        Repaint();
        return 0;
    case grid::kColumnWidth:
        return settings.columnWidth;
    case grid::kSetNumberFormat:
        settings.numberFormat = static_cast<std::uint32_t>(argument);
        Repaint();
        return 0;
    case grid::kNumberFormat:
        return settings.numberFormat;
    case grid::kZeroDate:
        if (auto* out = reinterpret_cast<CellValue*>(argument)) {
            out->SetDouble(settings.zeroDate);
            out->SetDateMarks(CellValue::kDateTime, kShowDate);
            return 1;
        }
        return 0;
    case grid::kSetZeroDate:
        if (const auto* in = reinterpret_cast<const CellValue*>(argument);
            in && in->GetType() == CellValue::kTagDouble && std::isfinite(in->GetDouble())) {
            settings.zeroDate = in->GetDouble();
            return 1;
        }
        return 0;
    case grid::kSetDateFormat:
    case grid::kSetTimeFormat:
        if (argument) {
            (subCode == grid::kSetDateFormat ? settings.dateFormat : settings.timeFormat) =
                TextArgument(argument, kMaxPicture);
            Repaint();
        }
        return 0;
    case grid::kDateFormat:
        return CopyOut(settings.dateFormat, argument, grid::kPictureBuffer);
    case grid::kTimeFormat:
        return CopyOut(settings.timeFormat, argument, grid::kPictureBuffer);
    case grid::kShowSelectionAsNumber:
    case grid::kShowSelectionAsDate: {
        const auto code = static_cast<std::int8_t>(argument & 0xFF);
        if (subCode == grid::kShowSelectionAsDate && (code < kShowDate || code > kShowDateTime))
            return 0;
        const CellRange range = UsedSelection();
        BeginStep(0, 0, 0, range, false);
        if (subCode == grid::kShowSelectionAsNumber)
            MarkDoubles(*sheet_, range, CellValue::kFinite, kShowNumber);
        else
            MarkDoubles(*sheet_, range, CellValue::kDateTime, static_cast<std::uint8_t>(code));
        EndStep(PageNotice::Cells);
        return 0;
    }

    case grid::kSetInsertMode:
        settings.insertMode = argument != 0;
        Repaint();
        return 0;
    case grid::kInsertMode:
        return settings.insertMode ? 1 : 0;
    case grid::kBatchWrite:
        if ((argument & 0xFF) == 0xFF) {
            ++batch_;
        } else if (batch_ > 0 && --batch_ == 0) {
            // The writes of the batch went past the undo step, which no longer fits the sheet.
            undo_.Forget();
            Notify(grid::kNotifyClearUndoName, 0, 0);
            modified_ = true;
            NotifyPages(PageNotice::Sheet);
            Repaint();
        }
        return 0;
    case grid::kSetFrameTitle:
        if (argument) {
            SetWindowText(hwnd_, reinterpret_cast<LPCSTR>(argument));
            Notify(grid::kNotifyNameChanged, 0, argument);
        }
        return 0;
    case grid::kSetModified:
        modified_ = argument != 0;
        return 0;
    case grid::kShowFooter:
    case grid::kHideFooter:
        settings.footer = subCode == grid::kShowFooter;
        Repaint();
        return 0;
    case grid::kFooterState:
        return settings.footer ? grid::kFooterShown : 0;
    case grid::kIsModified:
        // An entry being typed is a change the sheet does not hold yet.
        return modified_ || editing_ ? 1 : 0;
    case grid::kEnterEntry:
        return editing_ ? 0 : 1;

    case grid::kCut:
        return StepDone(Cut());
    case grid::kCopy:
        // Copying changes nothing: the name the program gave it names no step.
        nextStepName_.clear();
        return Copy() ? 1 : 0;
    case grid::kPaste:
        return StepDone(Paste(argument != 0));
    case grid::kCanPaste:
        return CanPaste() ? 1 : 0;
    case grid::kClear:
        ClearSelection();
        return 1;
    case grid::kSetUndoName:
        nextStepName_ = TextArgument(argument, grid::kUndoNameBuffer - 1);
        return 0;
    case grid::kUndo:
        return ToggleUndo() ? 1 : 0;
    case grid::kUndoName:
        return CopyOut(undo_.Name(), argument, grid::kUndoNameBuffer);

    case grid::kGoTo:
        return GoToDialog() ? 1 : 0;
    case grid::kSort:
        return StepDone(SortDialog());
    case grid::kColumnTitles:
        return StepDone(ColumnTitlesDialog());
    case grid::kInsertCells:
        return StepDone(InsertCellsDialog());
    case grid::kDeleteCells:
        return StepDone(DeleteCellsDialog());

    case grid::kPrintSetup:
        printRangeSet_ = false;
        return 0;
    case grid::kPrintExtents: {
        const int columns = ColumnOf(argument);
        const int rows = RowOf(argument);
        printRangeSet_ = columns > 0 && rows > 0;
        printRange_ = CellRange{0, 0, std::min(columns, kMaxColumns) - 1, std::min(rows, kMaxRows) - 1};
        return 0;
    }
    case grid::kPrintRange:
        return Print(reinterpret_cast<void*>(argument), false) ? 1 : 0;
    case grid::kPrintAll:
        return Print(reinterpret_cast<void*>(argument), true) ? 1 : 0;

    case grid::kPageChanged:
    case grid::kPageTitle:
    case grid::kPageSheet:
    case grid::kPageDestroyed: {
        static constexpr WPARAM kOrder[] = {grid::kPageChanged, grid::kPageTitle, grid::kPageSheet,
                                            grid::kPageDestroyed};
        const auto slot =
            static_cast<std::size_t>(std::find(std::begin(kOrder), std::end(kOrder), subCode) - kOrder);
        pageEntries_[slot] = reinterpret_cast<PageNotifyEntry>(argument);
        return 0;
    }
    case grid::kSetCallback:
        if (const auto* record = reinterpret_cast<const grid::CallbackRecord*>(argument)) {
            callback_ = *record;
            callbackSet_ = true;
        } else {
            callbackSet_ = false;
        }
        return 0;
    case grid::kSetFrameWindow:
        frameWindow_ = reinterpret_cast<HWND>(argument);
        return 0;
    case grid::kCallbackRecord:
        if (auto* record = reinterpret_cast<grid::ViewRecord*>(argument)) {
            record->view = callbackSet_ ? callback_.view : nullptr;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace sheetgrid
