// The program's requests to a grid window.

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/grid_paint.h"
#include "engines/sheetgrid/grid_window.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <QFont>

#include <cmath>
#include <vector>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sheetgrid {
namespace {

// Answers the requests a program sends to a grid window. GridWindow::Request looks the sub-code up
// in kRequests, turns it away when the window is read-only and the request would change cells,
// enters an entry being typed where the row asks for it, and then calls the GridRequests handler.
// Handlers read their argument as a number, a packed cell or a pointer, depending on the sub-code,
// and work on the window's own state: its sheet settings, selection, undo step, batch count and
// callback. Edit commands that can end without a change pass their result through StepDone, so
// that a step name set beforehand does not outlive them.
int ColumnOf(LPARAM packed) {
    return static_cast<int>(packed & 0xFFFF);
}

// The mask after the shift matters for rows of 32768 and up: where LPARAM is 32 bits wide, such a
// value is negative and the shift fills with sign bits. Packed 0x00050003 gives column 3, row 5.
int RowOf(LPARAM packed) {
    return static_cast<int>((packed >> 16) & 0xFFFF);
}

// A text argument cut to at most `limit` bytes on a character boundary.
std::string TextArgument(LPARAM argument, std::size_t limit) {
    const auto* text = reinterpret_cast<const char*>(argument);
    // A null argument counts as empty text, which is how SetUndoName takes a name back.
    if (!text)
        return std::string();
    // Looks one byte past the limit, so text that is too long can be told from text that just
    // fits, without scanning a long string to its end. With a limit of 127, a 200-byte text gives
    // a view of 128 bytes, of which at most 127 are kept.
    std::string_view view(text, strnlen(text, limit + 1));
    return std::string(view.substr(0, Utf8PrefixLength(view, limit)));
}

// Without a buffer the answer is the whole length in bytes, terminator not counted, so a caller
// can measure first. With one, the text is cut to fit, and `size` is trusted to be the buffer's
// real size because the request carries no size of its own.
LRESULT CopyOut(const std::string& text, LPARAM buffer, int size) {
    if (!buffer)
        return static_cast<LRESULT>(text.size());
    return static_cast<LRESULT>(
        win::CopyTextCut(text, reinterpret_cast<char*>(buffer), static_cast<std::size_t>(size)));
}

// Rewrites the doubles of a range with a display-format mark.
void MarkDoubles(Sheet& sheet, const CellRange& range, std::uint8_t mark, std::uint8_t show) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        // `end` is one past the last row to touch, held to the column's length so that a tall
        // selection does not read or write rows the column does not have. For rows 2 to 9 in a
        // column of length 6, `end` is 6 and four cells, rows 2 to 5, are handled.
        const int end = std::min(range.lastRow + 1, sheet.ColumnLength(column));
        // The column stops above the range; without this the size below would be zero or negative
        // before its cast.
        if (end <= range.firstRow)
            continue;
        std::vector<CellValue> cells(static_cast<std::size_t>(end - range.firstRow));
        sheet.ReadRun(column, range.firstRow, cells.data(), static_cast<int>(cells.size()));
        for (CellValue& cell : cells)
            if (cell.GetType() == CellValue::kTagDouble && std::isfinite(cell.GetDouble()))
                cell.SetDateMarks(mark, show);
        // The whole run goes back, so cells that are not finite doubles are written with the value
        // just read.
        sheet.WriteRun(column, range.firstRow, cells.data(), static_cast<int>(cells.size()));
    }
}

} // namespace

// Wraps the edit commands that may change nothing, such as a dialog the user leaves. On success it
// only turns the result into 1; the name is dealt with here only when no step was made.
LRESULT GridWindow::StepDone(bool done) {
    if (done)
        return 1;
    // The name the program gave for the step names nothing; the program is told, so that it
    // shows none and the next step does not take it.
    nextStepName_.clear();
    Notify(grid::kNotifyEditStep, grid::kUnchangedStep, 0);
    return 0;
}

// The program's requests, one handler each; several sub-codes of one kind share one.
struct GridRequests {
    // Places the selection on one cell; SetSelectionEnd then stretches it, so a program selecting
    // a block sends this one first.
    static LRESULT SetSelectionStart(GridWindow& w, WPARAM, LPARAM argument) {
        w.state_.SetCell(ColumnOf(argument), RowOf(argument));
        w.Repaint();
        return 0;
    }

    static LRESULT SetSelectionEnd(GridWindow& w, WPARAM, LPARAM argument) {
        w.state_.ExtendTo(ColumnOf(argument), RowOf(argument));
        w.Repaint();
        return 0;
    }

    static LRESULT InsertionCell(GridWindow& w, WPARAM, LPARAM) {
        return grid::PackCell(w.state_.Selection().firstColumn, w.state_.Selection().firstRow);
    }

    // With columns 1 to 3 and rows 4 to 6 selected, this answers column 3, row 6 (0x00060003), and
    // SelectionEnd answers column 1, row 4 (0x00040001). Callers rely on this order, whatever the
    // names suggest.
    static LRESULT SelectionStart(GridWindow& w, WPARAM, LPARAM) {
        return grid::PackCell(w.state_.Selection().lastColumn, w.state_.Selection().lastRow);
    }

    static LRESULT SelectionEnd(GridWindow& w, WPARAM, LPARAM) {
        return grid::PackCell(w.state_.Selection().firstColumn, w.state_.Selection().firstRow);
    }

    // Answers the highest indexes, not counts, unlike UsedExtents.
    static LRESULT MaxExtents(GridWindow& w, WPARAM, LPARAM) {
        return grid::PackCell(kMaxColumns - 1, kMaxRows - 1);
    }

    static LRESULT UsedExtents(GridWindow& w, WPARAM, LPARAM) {
        if (w.sheet_->IsEmpty())
            return 0;
        // Turns last indexes into counts: a last used column of 2 and row of 9 answer 3 columns
        // and 10 rows, 0x000A0003. The empty sheet is handled above and answers 0.
        return grid::PackCell(w.sheet_->LastUsedColumn() + 1, w.sheet_->LastUsedRow() + 1);
    }

    static LRESULT SheetOfWindow(GridWindow& w, WPARAM, LPARAM) { return w.sheetId_; }

    static LRESULT SetColumnWidth(GridWindow& w, WPARAM, LPARAM argument) {
        // Only the low word counts, and a width of 0 becomes 1, so a column keeps at least one
        // character.
        w.sheet_->Settings().columnWidth =
            std::clamp(static_cast<int>(argument & 0xFFFF), 1, kMostColumnWidth);
        w.Repaint();
        return 0;
    }

    static LRESULT ColumnWidth(GridWindow& w, WPARAM, LPARAM) { return w.sheet_->Settings().columnWidth; }

    static LRESULT SetNumberFormat(GridWindow& w, WPARAM, LPARAM argument) {
        // Stored packed as it came, so NumberFormat can hand back the same word; notation 1 with 2
        // decimal places is 0x00010002.
        w.sheet_->Settings().numberFormat = static_cast<std::uint32_t>(argument);
        w.Repaint();
        return 0;
    }

    static LRESULT NumberFormat(GridWindow& w, WPARAM, LPARAM) { return w.sheet_->Settings().numberFormat; }

    // The value is filled in the caller's own cell and marked to show as a date; 0 means there was
    // no cell to fill.
    static LRESULT ZeroDate(GridWindow& w, WPARAM, LPARAM argument) {
        if (auto* out = reinterpret_cast<CellValue*>(argument)) {
            out->SetDouble(w.sheet_->Settings().zeroDate);
            out->SetDateMarks(CellValue::kDateTime, kShowDate);
            return 1;
        }
        return 0;
    }

    static LRESULT SetZeroDate(GridWindow& w, WPARAM, LPARAM argument) {
        // Anything but a finite double is refused with 0 and the earlier zero date stays, so
        // settings never take a NaN or infinity from here.
        if (const auto* in = reinterpret_cast<const CellValue*>(argument);
            in && in->GetType() == CellValue::kTagDouble && std::isfinite(in->GetDouble())) {
            w.sheet_->Settings().zeroDate = in->GetDouble();
            return 1;
        }
        return 0;
    }

    // Serves both picture requests, with the sub-code choosing which setting is written. A null
    // argument keeps the present picture, whereas a pointer to empty text replaces it.
    static LRESULT SetPicture(GridWindow& w, WPARAM subCode, LPARAM argument) {
        if (argument) {
            (subCode == grid::kSetDateFormat ? w.sheet_->Settings().dateFormat
                                             : w.sheet_->Settings().timeFormat) =
                TextArgument(argument, kMaxPicture);
            w.Repaint();
        }
        return 0;
    }

    static LRESULT DateFormat(GridWindow& w, WPARAM, LPARAM argument) {
        return CopyOut(w.sheet_->Settings().dateFormat, argument, grid::kPictureBuffer);
    }

    static LRESULT TimeFormat(GridWindow& w, WPARAM, LPARAM argument) {
        return CopyOut(w.sheet_->Settings().timeFormat, argument, grid::kPictureBuffer);
    }

    static LRESULT ShownText(GridWindow& w, WPARAM, LPARAM argument) {
        const auto* record = reinterpret_cast<const grid::ShownText*>(argument);
        // -1 sets a missing record or value apart from a value whose text is empty, which answers
        // 0.
        if (!record || !record->value)
            return -1;
        // A copy, so that the record's pictures apply to this one answer and leave the sheet's
        // settings alone.
        SheetSettings settings = w.sheet_->Settings();
        if (record->datePicture)
            settings.dateFormat = record->datePicture;
        if (record->timePicture)
            settings.timeFormat = record->timePicture;
        const std::string text = DisplayText(*record->value, settings);
        if (record->buffer && record->size > 0)
            win::CopyTextCut(text, record->buffer, static_cast<std::size_t>(record->size));
        // The length is that of the uncut text: 12 bytes shown into a buffer of 8 still answer 12,
        // so an answer of `size` or more tells the caller the text was cut.
        return static_cast<LRESULT>(text.size());
    }

    static LRESULT WidenToShowSelection(GridWindow& w, WPARAM, LPARAM) {
        // A reference into the settings, so assigning to it below changes the sheet's width
        // itself.
        int& width = w.sheet_->Settings().columnWidth;
        const int needed = ColumnWidthToShow(*w.sheet_, w.UsedSelection(), GridFont(1.0));
        // The width only grows here; a selection that would fit in less leaves it as it is. The
        // cap can leave a very long value still not fully shown.
        if (needed > width) {
            width = std::min(needed, kMostColumnWidth);
            w.Repaint();
        }
        return width;
    }

    static LRESULT ShowSelectionAs(GridWindow& w, WPARAM subCode, LPARAM argument) {
        // Only the low byte is read, as a signed number, so 0xFF becomes -1 and falls below
        // kShowDate.
        const auto code = static_cast<std::int8_t>(argument & 0xFF);
        // Checked before the step is opened, so a refused code leaves the undo step as it was. The
        // code is not looked at when showing as a number.
        if (subCode == grid::kShowSelectionAsDate && (code < kShowDate || code > kShowDateTime))
            return 0;
        const CellRange range = w.UsedSelection();
        // The step is opened over the same range that is marked, and before the marking, so that
        // it covers the cells as they were.
        w.BeginStep(0, 0, 0, range, false);
        if (subCode == grid::kShowSelectionAsNumber)
            MarkDoubles(*w.sheet_, range, CellValue::kFinite, kShowNumber);
        else
            MarkDoubles(*w.sheet_, range, CellValue::kDateTime, static_cast<std::uint8_t>(code));
        w.EndStep(PageNotice::Cells);
        return 0;
    }

    static LRESULT KeepStep(GridWindow& w, WPARAM, LPARAM argument) {
        const auto* range = reinterpret_cast<const grid::StepRange*>(argument);
        if (!range)
            return 0;
        w.KeepStep(CellRange{range->firstColumn, range->firstRow, range->lastColumn, range->lastRow},
                   range->titles);
        // Remembers that this step belongs to the open batch; it is false when no batch is open,
        // and BatchWrite resets it when the outermost batch closes.
        w.stepInBatch_ = w.batch_ > 0;
        return 1;
    }

    static LRESULT DiscardKeptStep(GridWindow& w, WPARAM, LPARAM) { return w.DiscardKeptStep() ? 1 : 0; }

    static LRESULT SetInsertMode(GridWindow& w, WPARAM, LPARAM argument) {
        w.sheet_->Settings().insertMode = argument != 0;
        w.Repaint();
        return 0;
    }

    static LRESULT InsertMode(GridWindow& w, WPARAM, LPARAM) {
        return w.sheet_->Settings().insertMode ? 1 : 0;
    }

    // Batches nest by count. After two opens, the first close only takes batch_ from 2 to 1, and
    // the second does the closing work once for all the writes. A low byte other than 0xFF closes,
    // and a close with no batch open is ignored, so the count does not go below zero.
    static LRESULT BatchWrite(GridWindow& w, WPARAM, LPARAM argument) {
        if ((argument & 0xFF) == 0xFF) {
            ++w.batch_;
        } else if (w.batch_ > 0 && --w.batch_ == 0) {
            // Writes of the batch that went past the undo step leave a step that no longer fits
            // the sheet; writes the program kept a step for do not. A name given for a next
            // step goes with the batch.
            if (w.writtenInBatch_) {
                // The kept state from before the step goes too, since it belongs to the step being
                // forgotten.
                w.undo_.Forget();
                w.beforeKept_.reset();
            }
            w.Notify(grid::kNotifyClearUndoName, 0, 0);
            w.stepInBatch_ = false;
            // Both flags are cleared only after writtenInBatch_ has been read above, so the next
            // batch starts afresh.
            w.writtenInBatch_ = false;
            w.modified_ = true;
            w.NotifyPages(PageNotice::Sheet);
            w.Repaint();
        }
        return 0;
    }

    static LRESULT SetFrameTitle(GridWindow& w, WPARAM, LPARAM argument) {
        if (argument) {
            SetWindowText(w.hwnd_, reinterpret_cast<LPCSTR>(argument));
            w.Notify(grid::kNotifyNameChanged, 0, argument);
        }
        return 0;
    }

    static LRESULT SetModified(GridWindow& w, WPARAM, LPARAM argument) {
        w.modified_ = argument != 0;
        return 0;
    }

    // Handles both the show and the hide request; any sub-code other than kShowFooter hides.
    static LRESULT ShowFooter(GridWindow& w, WPARAM subCode, LPARAM) {
        w.sheet_->Settings().footer = subCode == grid::kShowFooter;
        w.Repaint();
        return 0;
    }

    static LRESULT FooterState(GridWindow& w, WPARAM, LPARAM) {
        return w.sheet_->Settings().footer ? grid::kFooterShown : 0;
    }

    static LRESULT IsModified(GridWindow& w, WPARAM, LPARAM) {
        // An entry being typed is a change the sheet does not hold yet.
        return w.modified_ || w.editing_ ? 1 : 0;
    }

    // The entering itself happens in Request, because this request's row has enteringFirst set. If
    // the sheet does not take the entry, Request answers 0 and this is not reached.
    static LRESULT EnterEntry(GridWindow& w, WPARAM, LPARAM) { return w.editing_ ? 0 : 1; }

    static LRESULT SetReadOnly(GridWindow& w, WPARAM, LPARAM argument) {
        w.readOnly_ = argument != 0;
        // An open entry is dropped, not entered. The table row leaves enteringFirst false for this
        // reason: entering first would write the cell just as the window is being closed to
        // changes.
        if (w.readOnly_ && w.editing_)
            w.CancelEdit();
        return 0;
    }

    static LRESULT ReadOnly(GridWindow& w, WPARAM, LPARAM) { return w.readOnly_ ? 1 : 0; }

    static LRESULT Cut(GridWindow& w, WPARAM, LPARAM) { return w.StepDone(w.Cut()); }

    static LRESULT CopySelection(GridWindow& w, WPARAM, LPARAM) {
        // Copying changes nothing: the name the program gave it names no step.
        w.nextStepName_.clear();
        return w.Copy() ? 1 : 0;
    }

    static LRESULT Paste(GridWindow& w, WPARAM, LPARAM argument) {
        return w.StepDone(w.Paste(argument != 0));
    }

    static LRESULT CanPaste(GridWindow& w, WPARAM, LPARAM) { return w.CanPaste() ? 1 : 0; }

    static LRESULT Clear(GridWindow& w, WPARAM, LPARAM) {
        w.ClearSelection();
        return 1;
    }

    static LRESULT SetUndoName(GridWindow& w, WPARAM, LPARAM argument) {
        // One byte less than the buffer UndoName fills, leaving room for the terminator, so a name
        // stored here comes back whole.
        w.nextStepName_ = TextArgument(argument, grid::kUndoNameBuffer - 1);
        return 0;
    }

    static LRESULT Undo(GridWindow& w, WPARAM, LPARAM) { return w.ToggleUndo() ? 1 : 0; }

    static LRESULT UndoName(GridWindow& w, WPARAM, LPARAM argument) {
        return CopyOut(w.undo_.Name(), argument, grid::kUndoNameBuffer);
    }

    static LRESULT GoTo(GridWindow& w, WPARAM, LPARAM) { return w.GoToDialog() ? 1 : 0; }

    static LRESULT Sort(GridWindow& w, WPARAM, LPARAM) { return w.StepDone(w.SortDialog()); }

    static LRESULT ColumnTitles(GridWindow& w, WPARAM, LPARAM) { return w.StepDone(w.ColumnTitlesDialog()); }

    static LRESULT InsertCells(GridWindow& w, WPARAM, LPARAM) { return w.StepDone(w.InsertCellsDialog()); }

    static LRESULT DeleteCells(GridWindow& w, WPARAM, LPARAM) { return w.StepDone(w.DeleteCellsDialog()); }

    // Drops a range set by an earlier PrintExtents, so a program setting one sends that request
    // after this.
    static LRESULT PrintSetup(GridWindow& w, WPARAM, LPARAM) {
        w.printRangeSet_ = false;
        return 0;
    }

    static LRESULT PrintExtents(GridWindow& w, WPARAM, LPARAM argument) {
        const int columns = ColumnOf(argument);
        const int rows = RowOf(argument);
        w.printRangeSet_ = columns > 0 && rows > 0;
        // Counts become last indexes: 3 columns and 10 rows give columns 0 to 2 and rows 0 to 9. A
        // count of 0 gives a last index of -1, so the range means something only while
        // printRangeSet_ is true.
        w.printRange_ = CellRange{0, 0, std::min(columns, kMaxColumns) - 1, std::min(rows, kMaxRows) - 1};
        return 0;
    }

    static LRESULT PrintRange(GridWindow& w, WPARAM, LPARAM argument) {
        return w.Print(reinterpret_cast<void*>(argument), false) ? 1 : 0;
    }

    static LRESULT PrintAll(GridWindow& w, WPARAM, LPARAM argument) {
        return w.Print(reinterpret_cast<void*>(argument), true) ? 1 : 0;
    }

    static LRESULT SetPageEntry(GridWindow& w, WPARAM subCode, LPARAM argument) {
        static constexpr WPARAM kOrder[] = {grid::kPageChanged, grid::kPageTitle, grid::kPageSheet,
                                            grid::kPageDestroyed};
        // The sub-code's place in kOrder is its slot in pageEntries_, so the order must match what
        // readers of that array expect. The search finds a match because kRequests sends only
        // these four here; a fifth routed here without a kOrder entry would get slot 4.
        const auto slot =
            static_cast<std::size_t>(std::find(std::begin(kOrder), std::end(kOrder), subCode) - kOrder);
        w.pageEntries_[slot] = reinterpret_cast<PageNotifyEntry>(argument);
        return 0;
    }

    static LRESULT SetCallback(GridWindow& w, WPARAM, LPARAM argument) {
        if (const auto* record = reinterpret_cast<const grid::CallbackRecord*>(argument)) {
            // The record is copied, so the caller need not keep it. Without a record only the flag
            // is cleared and the old copy stays behind, which is why callbackSet_ must be checked
            // before callback_ is used.
            w.callback_ = *record;
            w.callbackSet_ = true;
        } else {
            w.callbackSet_ = false;
        }
        return 0;
    }

    static LRESULT SetFrameWindow(GridWindow& w, WPARAM, LPARAM argument) {
        w.frameWindow_ = reinterpret_cast<HWND>(argument);
        return 0;
    }

    static LRESULT CallbackRecord(GridWindow& w, WPARAM, LPARAM argument) {
        if (auto* record = reinterpret_cast<grid::ViewRecord*>(argument)) {
            // Null here means that no callback is set, or that it was set with a null view; the
            // answer is 1 in both cases.
            record->view = w.callbackSet_ ? w.callback_.view : nullptr;
            return 1;
        }
        return 0;
    }
};

namespace {

// One row a sub-code: whether an entry being typed is entered first (the request is refused
// while it cannot be), and what the request does.
struct RequestRow {
    WPARAM subCode;
    // Set for requests that act on or report cells or the selection as they stand after the entry,
    // and left false where an open entry makes no difference or must stay open, as for
    // kIsModified.
    bool enteringFirst;
    LRESULT (*handle)(GridWindow&, WPARAM, LPARAM);
};

// Searched from the top by sub-code, so row order carries no meaning but a sub-code must appear
// once: a second row for it would never be reached. A new request that changes cells also needs a
// place in kCellChangingRequests.
constexpr RequestRow kRequests[] = {
    {grid::kSetSelectionStart, true, &GridRequests::SetSelectionStart},
    {grid::kSetSelectionEnd, true, &GridRequests::SetSelectionEnd},
    {grid::kInsertionCell, true, &GridRequests::InsertionCell},
    {grid::kSelectionStart, false, &GridRequests::SelectionStart},
    {grid::kSelectionEnd, false, &GridRequests::SelectionEnd},
    {grid::kMaxExtents, false, &GridRequests::MaxExtents},
    {grid::kUsedExtents, true, &GridRequests::UsedExtents},
    {grid::kSheetHandle, false, &GridRequests::SheetOfWindow},
    {grid::kSetColumnWidth, false, &GridRequests::SetColumnWidth},
    {grid::kColumnWidth, false, &GridRequests::ColumnWidth},
    {grid::kSetNumberFormat, false, &GridRequests::SetNumberFormat},
    {grid::kNumberFormat, false, &GridRequests::NumberFormat},
    {grid::kZeroDate, false, &GridRequests::ZeroDate},
    {grid::kSetZeroDate, true, &GridRequests::SetZeroDate},
    {grid::kSetDateFormat, true, &GridRequests::SetPicture},
    {grid::kSetTimeFormat, true, &GridRequests::SetPicture},
    {grid::kDateFormat, false, &GridRequests::DateFormat},
    {grid::kTimeFormat, false, &GridRequests::TimeFormat},
    {grid::kShowSelectionAsNumber, true, &GridRequests::ShowSelectionAs},
    {grid::kShowSelectionAsDate, true, &GridRequests::ShowSelectionAs},
    {grid::kShownText, false, &GridRequests::ShownText},
    {grid::kWidenToShowSelection, true, &GridRequests::WidenToShowSelection},
    {grid::kSetInsertMode, true, &GridRequests::SetInsertMode},
    {grid::kInsertMode, false, &GridRequests::InsertMode},
    {grid::kBatchWrite, true, &GridRequests::BatchWrite},
    {grid::kSetFrameTitle, false, &GridRequests::SetFrameTitle},
    {grid::kSetModified, false, &GridRequests::SetModified},
    {grid::kShowFooter, false, &GridRequests::ShowFooter},
    {grid::kHideFooter, false, &GridRequests::ShowFooter},
    {grid::kFooterState, false, &GridRequests::FooterState},
    {grid::kIsModified, false, &GridRequests::IsModified},
    {grid::kEnterEntry, true, &GridRequests::EnterEntry},
    {grid::kSetReadOnly, false, &GridRequests::SetReadOnly},
    {grid::kReadOnly, false, &GridRequests::ReadOnly},
    {grid::kCut, true, &GridRequests::Cut},
    {grid::kCopy, true, &GridRequests::CopySelection},
    {grid::kPaste, true, &GridRequests::Paste},
    {grid::kCanPaste, false, &GridRequests::CanPaste},
    {grid::kClear, true, &GridRequests::Clear},
    {grid::kSetUndoName, false, &GridRequests::SetUndoName},
    {grid::kUndo, true, &GridRequests::Undo},
    {grid::kUndoName, false, &GridRequests::UndoName},
    {grid::kKeepStep, true, &GridRequests::KeepStep},
    {grid::kDiscardKeptStep, false, &GridRequests::DiscardKeptStep},
    {grid::kGoTo, true, &GridRequests::GoTo},
    {grid::kSort, true, &GridRequests::Sort},
    {grid::kColumnTitles, true, &GridRequests::ColumnTitles},
    {grid::kInsertCells, true, &GridRequests::InsertCells},
    {grid::kDeleteCells, true, &GridRequests::DeleteCells},
    {grid::kPrintSetup, false, &GridRequests::PrintSetup},
    {grid::kPrintExtents, false, &GridRequests::PrintExtents},
    {grid::kPrintRange, true, &GridRequests::PrintRange},
    {grid::kPrintAll, true, &GridRequests::PrintAll},
    {grid::kPageChanged, false, &GridRequests::SetPageEntry},
    {grid::kPageTitle, false, &GridRequests::SetPageEntry},
    {grid::kPageSheet, false, &GridRequests::SetPageEntry},
    {grid::kPageDestroyed, false, &GridRequests::SetPageEntry},
    {grid::kSetCallback, false, &GridRequests::SetCallback},
    {grid::kSetFrameWindow, false, &GridRequests::SetFrameWindow},
    {grid::kCallbackRecord, false, &GridRequests::CallbackRecord},
};

// The requests a read-only window refuses: each would change cells (or, for kCanPaste, offer to).
constexpr WPARAM kCellChangingRequests[] = {
    grid::kShowSelectionAsNumber,
    grid::kShowSelectionAsDate,
    grid::kKeepStep,
    grid::kDiscardKeptStep,
    grid::kCut,
    grid::kPaste,
    grid::kCanPaste,
    grid::kClear,
    grid::kUndo,
    grid::kSort,
    grid::kColumnTitles,
    grid::kInsertCells,
    grid::kDeleteCells,
};

} // namespace

LRESULT GridWindow::Request(WPARAM subCode, LPARAM argument) {
    const auto row = std::find_if(std::begin(kRequests), std::end(kRequests),
                                  [&](const RequestRow& r) { return r.subCode == subCode; });
    // An unknown sub-code answers 0, the same as many ordinary answers, and leaves an open entry
    // untouched.
    if (row == std::end(kRequests))
        return 0;
    // Comes before the entering below, so a refused request has no side effect on the entry or the
    // pending step name.
    if (readOnly_ && std::find(std::begin(kCellChangingRequests), std::end(kCellChangingRequests), subCode) !=
                         std::end(kCellChangingRequests))
        return 0;
    if (editing_ && row->enteringFirst) {
        // A name the program gave for the step it asks for now is not the entry's.
        std::string pending = std::move(nextStepName_);
        // A moved-from string has no promised content, so it is cleared to make sure the entry's
        // own step starts without a name.
        nextStepName_.clear();
        const bool entered = CommitEdit();
        // Put back before the result is looked at, so the program's name survives even when the
        // entry is refused and the request ends with 0.
        nextStepName_ = std::move(pending);
        if (!entered)
            return 0;
    }
    return row->handle(*this, subCode, argument);
}

} // namespace sheetgrid
