/*
 * Stores a data block's cells in a sheet of the worksheet engine and passes them through a
 * WorksheetRef in runs down one column. Cells are prepared for the sheet before they are written.
 * A failure in the reference is sticky, and the next read or write turns it into an invalid block.
 * The used size is asked of the engine on each call, not kept here.
 */
#include "worksheet/worksheet_block.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "worksheet/worksheet_name_table.h"

#include <algorithm>
#include <new>

namespace {

// Cells move to and from the engine in runs of at most this many.
constexpr int kRun = 100;
// The engine addresses rows and columns with 16 bits.
constexpr int kMaxAddress = 0xFFFF;

LONG LastUsedRow(WORD handle) {
    auto* entry = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedRow>();
    return entry ? entry(handle) : 0;
}

LONG LastUsedColumn(WORD handle) {
    auto* entry = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedColumn>();
    return entry ? entry(handle) : 0;
}

LONG ColumnLength(WORD handle, int column) {
    auto* entry = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    return entry ? entry(handle, column) : 0;
}

LONG MaxColumns() {
    auto* entry = sheetgrid::Entry<sheetgrid::Ordinal::LastColumn>();
    int unused = 0;
    return entry ? entry(grid::kLimitsHandle, &unused, 0) : 0;
}

WORD NewSheet() {
    return EnsureWorksheet(0);
}

} // namespace

WorksheetBlock::WorksheetBlock(WORD handle, HWND window, bool owns)
    : ref_(EnsureWorksheet(handle), SelectIfWorksheet(handle, window)) {
    if (!ref_.IsGood()) {
        SetValid(false);
        return;
    }
    SetRowCount(LastUsedRow(grid::kLimitsHandle));
    SetColumnCount(MaxColumns());
    // The titles are those of the sheet the block holds, the one it made when given none.
    auto* table = new (std::nothrow) WorksheetNameTable(ref_.GetHandle());
    if (!table) {
        SetValid(false);
    }
    SetNameTable(table);
    SetOwnsStorageFlag(owns);
}

WorksheetBlock::WorksheetBlock(DataBlock& source) : ref_(NewSheet(), nullptr) {
    // Set before the first return, so the destructor releases the new sheet even when a later step
    // here fails.
    SetOwnsStorageFlag(ref_.GetHandle() != 0);
    if (!ref_.IsGood()) {
        SetValid(false);
        return;
    }
    SetRowCount(source.GetRowCount());
    SetColumnCount(source.GetColumnCount());
    auto* table = new (std::nothrow) WorksheetNameTable(ref_.GetHandle());
    if (!table) {
        SetValid(false);
        return;
    }
    SetNameTable(table);
    Assign(source);
}

WorksheetBlock::~WorksheetBlock() {
    if (OwnsStorageFlag()) {
        ReleaseStorage();
    }
}

WorksheetBlock& WorksheetBlock::Assign(DataBlock& source) {
    // Without this check the clear below would empty the source before it is copied.
    if (&source == this) {
        return *this;
    }
    const int usedColumns = GetColumnCount();
    if (usedColumns > 0) {
        // Clearing first keeps old cells beyond the source's size from staying behind. The row
        // bound is only a ceiling, which ClearRange lowers.
        ref_.ClearRange(0, usedColumns - 1, 0, kMaxAddress);
    }
    DataBlock::Assign(source);
    if (!IsValid()) {
        return *this;
    }
    const int rows = Rows();
    const int columns = Columns();
    if (rows > kMaxAddress || columns > kMaxAddress) {
        SetValid(false);
        return *this;
    }
    CellValue run[kRun];
    for (int column = 0; column < columns; ++column) {
        // 250 rows go as runs of 100, 100 and 50, starting at rows 0, 100 and 200. A failure part
        // way leaves the earlier runs in the sheet and the block invalid.
        for (int row = 0; row < rows; row += kRun) {
            const int count = std::min(kRun, rows - row);
            if (source.ReadCells(row, column, run, count) != kDataOk) {
                SetValid(false);
                return *this;
            }
            for (int i = 0; i < count; ++i) {
                run[i].PrepareForWorksheet();
            }
            if (!ref_.Write(row, column, run, count)) {
                SetValid(false);
                return *this;
            }
        }
    }
    return *this;
}

DataResult WorksheetBlock::WriteCells(int row, int column, const CellValue* cells, int count) {
    if (count < 0) {
        return kDataOutOfRange;
    }
    CellValue run[kRun];
    for (int done = 0; done < count && ref_.IsGood(); done += kRun) {
        const int n = std::min(kRun, count - done);
        for (int i = 0; i < n; ++i) {
            // Preparing acts on the cell itself, so the caller's const cells are copied first.
            run[i] = cells[done + i];
            run[i].PrepareForWorksheet();
        }
        // The result can be ignored: n is between 1 and 100, so a false answer comes with the
        // failed flag, which the loop and the check below read.
        ref_.Write(row + done, column, run, n);
    }
    if (!ref_.IsGood()) {
        SetValid(false);
        return kDataEngineRefused;
    }
    return kDataOk;
}

DataResult WorksheetBlock::ReadCells(int row, int column, CellValue* out, int count) {
    if (count < 0) {
        return kDataOutOfRange;
    }
    for (int done = 0; done < count && ref_.IsGood(); done += kRun) {
        ref_.Read(row + done, column, out + done, std::min(kRun, count - done));
    }
    if (!ref_.IsGood()) {
        SetValid(false);
        return kDataEngineRefused;
    }
    return kDataOk;
}

int WorksheetBlock::GetColumnLength(int column) {
    return ColumnLength(ref_.GetHandle(), column);
}

void WorksheetBlock::GetMaxDimensions(int* rows, int* columns) {
    ref_.GetMaxExtents(rows, columns);
}

void WorksheetBlock::ReleaseStorage() {
    ref_.Release();
}

// The handle becomes 0, so a later ReleaseStorage from the destructor finds no sheet to let go.
void WorksheetBlock::ForgetStorage() {
    ref_.Forget();
}

int WorksheetBlock::GetRowCount() {
    const WORD handle = ref_.GetHandle();
    const LONG lastRow = LastUsedRow(handle);
    // The last row counts from zero, so 11 means 12 rows, but 0 can mean one row or an empty
    // sheet. A used column past the first, or a length in column 0, then means one row.
    if (lastRow > 0) {
        return lastRow + 1;
    }
    return LastUsedColumn(handle) > 0 || ColumnLength(handle, 0) > 0 ? 1 : 0;
}

int WorksheetBlock::GetColumnCount() {
    const WORD handle = ref_.GetHandle();
    const LONG lastColumn = LastUsedColumn(handle);
    if (lastColumn > 0) {
        return lastColumn + 1;
    }
    // A last column of 0 is ambiguous in the same way; column 0's length tells one column from
    // none.
    return ColumnLength(handle, 0) > 0 ? 1 : 0;
}
