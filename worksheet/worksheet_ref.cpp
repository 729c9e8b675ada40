/*
 * Wraps the engine's calls on one sheet and remembers a failed read, write or clear, for which a
 * missing engine entry counts too. The class has no destructor of its own, so its holder must call
 * Release to free the sheet or Forget to leave it.
 */
#include "worksheet/worksheet_ref.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/winapi.h"

#include <algorithm>

namespace {

// New sheets are asked for with these flags.
constexpr int kNewSheetFlags = 0xC0;
// Redrawing is held while a range is cleared.
constexpr int kHoldUpdates = 0;
// The longest run the engine moves in one call.
constexpr int kMaxRun = 0xFFFF;

} // namespace

WorksheetRef::WorksheetRef(WORD handle, HWND window)
    : handle_(handle), window_(window), failed_(handle == 0) {}

bool WorksheetRef::Read(int row, int column, CellValue* out, int count) {
    // A count out of range returns false but leaves the failed flag alone, so later calls still
    // work.
    if (count < 0 || count > kMaxRun) {
        return false;
    }
    if (failed_ || count == 0) {
        return !failed_;
    }
    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    // The engine takes the column before the row, the reverse of this method's parameters.
    if (!read || read(handle_, out, column, row, count) != sheetgrid::kCellsDone) {
        failed_ = true;
    }
    return !failed_;
}

bool WorksheetRef::Write(int row, int column, const CellValue* cells, int count) {
    if (count < 0 || count > kMaxRun) {
        return false;
    }
    if (failed_ || count == 0) {
        return !failed_;
    }
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    if (!write || write(handle_, cells, column, row, count) != sheetgrid::kCellsDone) {
        failed_ = true;
    }
    return !failed_;
}

void WorksheetRef::ClearRange(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    if (failed_) {
        return;
    }
    auto* setMode = sheetgrid::Entry<sheetgrid::Ordinal::SetUpdateMode>();
    auto* lastUsedRow = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedRow>();
    auto* clear = sheetgrid::Entry<sheetgrid::Ordinal::ClearCells>();
    // The three entries are checked before the update mode changes, so a missing one cannot leave
    // redrawing held.
    if (!setMode || !lastUsedRow || !clear) {
        failed_ = true;
        return;
    }
    const int oldMode = setMode(handle_, kHoldUpdates);
    // With a lastRow of 65535 and a last used row of 41 the bound becomes 42, so from row 0 each
    // column clears 43 rows.
    lastRow = std::min(lastRow, static_cast<int>(lastUsedRow(handle_)) + 1);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const LONG answer = clear(handle_, column, firstRow, lastRow - firstRow + 1);
        if (answer != sheetgrid::kCellsDone && answer != sheetgrid::kNothingToClear) {
            failed_ = true;
            // Leaves the loop rather than the method, so the old update mode is still restored.
            break;
        }
    }
    setMode(handle_, oldMode);
}

void WorksheetRef::GetMaxExtents(int* rows, int* columns) const {
    int maxRows = grid::kDefaultMaxRows;
    int maxColumns = grid::kDefaultMaxColumns;
    // A window that has gone answers nothing; it counts as none.
    if (window_ && IsWindow(window_)) {
        const auto answer =
            static_cast<DWORD>(SendMessage(window_, grid::kRequestMessage, grid::kMaxExtents, 0));
        // Each half carries a zero-based last index: 999 in the high word and 49 in the low give
        // 1000 rows and 50 columns.
        maxRows = HIWORD(answer) + 1;
        maxColumns = LOWORD(answer) + 1;
    }
    if (rows) {
        *rows = maxRows;
    }
    if (columns) {
        *columns = maxColumns;
    }
}

void WorksheetRef::Release() {
    if (handle_) {
        if (auto* release = sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()) {
            release(handle_, window_);
        }
    }
    Forget();
}

void WorksheetRef::Forget() {
    handle_ = 0;
    window_ = nullptr;
}

WORD EnsureWorksheet(WORD handle) {
    if (handle) {
        return handle;
    }
    auto* newSheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>();
    return newSheet ? newSheet(0, 0, 0, kNewSheetFlags) : 0;
}

HWND SelectIfWorksheet(WORD handle, HWND window) {
    return handle ? window : nullptr;
}
