#pragma once
// A data block's hold on a worksheet of the worksheet engine: the sheet's handle, the grid
// window that answers for it (none when the block made its own sheet) and a failed flag.
// Engine failures are sticky: once an operation through the reference has failed, reads,
// writes and clears do nothing.

#include "platform/win/wintypes.h"
#include "types/cell_value.h"

class WorksheetRef {
public:
    // Failed from the start when handle is 0.
    WorksheetRef(WORD handle, HWND window);

    // Move count cells down the column from row. Nothing happens while the reference has
    // failed or for a count of 0; a count outside 0..65535 is refused (false) without a call.
    // An engine refusal sets the failed flag. True when the run was moved.
    bool Read(int row, int column, CellValue* out, int count);
    bool Write(int row, int column, const CellValue* cells, int count);
    // Empties the columns firstColumn..lastColumn, rows firstRow..lastRow (capped at the last
    // used row + 1), with the window's redrawing held meanwhile.
    void ClearRange(int firstColumn, int lastColumn, int firstRow, int lastRow);
    // The largest sheet the grid window takes; 64000 x 16000 without a live window. Each only
    // when its pointer is given.
    void GetMaxExtents(int* rows, int* columns) const;
    // Lets the sheet go; the reference then holds none, so it is never released twice.
    void Release();
    // Drops the sheet and window without releasing them.
    void Forget();

    bool IsGood() const { return !failed_; }
    WORD GetHandle() const { return handle_; }
    HWND GetWindow() const { return window_; }

private:
    WORD handle_;
    HWND window_;
    bool failed_;
};

// handle, or a new sheet when it is 0 (0 when the engine gives none).
WORD EnsureWorksheet(WORD handle);
// window when handle names a sheet, else none.
HWND SelectIfWorksheet(WORD handle, HWND window);
