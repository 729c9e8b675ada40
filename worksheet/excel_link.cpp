/*
 * Serves cell runs of an Excel sheet as a data block, asking the host for the sheet, its extent
 * and its state at each call rather than keeping copies. ReadCells prefers the host's stored
 * cells; otherwise it and WriteCells go through ForEachRun, which splits the request into ranges
 * and turns exceptions into a result code. Assign is built on WriteCells, so the runs it writes
 * also reach the linked graph pages.
 */
#include "worksheet/excel_link.h"

#include "app/wait_popup.h"
#include "platform/classlib/string.h"
#include "types/utf8.h"
#include "worksheet/excel_address.h"
#include "worksheet/excel_cell_values.h"
#include "worksheet/excel_drivers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr UINT IDS_COPYING_TO_EXCEL = 209;
constexpr UINT IDS_COLUMN = 461;

} // namespace

int CExcelLink::RowLimit() const {
    return ExcelRowLimit(host_.GetExcelVersionCode());
}

DataBlock& CExcelLink::Assign(DataBlock& source) {
    if (&source == this)
        return *this;
    if (IsReadOnly()) {
        SetValid(false);
        return *this;
    }
    const int sourceRows = source.GetRowCount();
    const int sourceColumns = source.GetColumnCount();
    const int columns = std::min(sourceColumns, kExcelColumnLimit);
    const int steps = std::max(1, sourceRows / kRunRows);
    const int rows = std::min(sourceRows, RowLimit());
    WaitPopup progress;
    const BOOL shown = progress.Create(CString::Loaded(IDS_COPYING_TO_EXCEL));
    if (shown)
        progress.SetRange32(0, columns * steps);
    CellValue run[kRunRows];
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; row += kRunRows) {
            if (shown)
                progress.SetPos(column * steps + row / kRunRows);
            const int count = std::min(kRunRows, rows - row);
            // The copy stops at the first run that cannot be read; the runs written before it stay
            // in the sheet.
            if (source.ReadCells(row, column, run, count) != kDataOk) {
                SetValid(false);
                return *this;
            }
            WriteCells(row, column, run, count);
        }
    }
    return *this;
}

// A count of 250 from row 10 gives offsets 0, 100 and 200 with 100, 100 and 50 cells: rows 10-109,
// 110-209 and 210-259. A failure ends the loop but undoes nothing already done.
template <class RunAction>
DataResult CExcelLink::ForEachRun(int row, int column, int count, RunAction action) {
    ExcelWorksheetDriver* sheet = host_.GetWorksheetDriver();
    if (!IsRunning() || !sheet)
        return kDataEngineRefused;
    try {
        for (int done = 0; done < count; done += kRunRows) {
            const int n = std::min(kRunRows, count - done);
            ExcelRangeDriver range =
                sheet->GetRange(ExcelRangeAddress(row + done, column, row + done + n - 1, column));
            if (!action(range, done, n))
                return kDataEngineRefused;
        }
    } catch (CException* e) {
        // An MFC exception caught by pointer must be deleted by the handler that ends it.
        e->Delete();
        return kDataEngineRefused;
    }
    return kDataOk;
}

DataResult CExcelLink::ReadCells(int row, int column, CellValue* out, int count) {
    if (DataBlock* cells = host_.GetWorkbookCells())
        return cells->ReadCells(row, column, out, count);
    return ForEachRun(row, column, count, [out](ExcelRangeDriver& range, int done, int n) {
        const VARIANT values = range.GetValue();
        CellValue* cells = out + done;
        // A range of one cell answers a bare value, so a run of 1, or the last of 101 cells, ends
        // here.
        if (values.vt != (VT_ARRAY | VT_VARIANT)) {
            ExcelValueToCell(values, cells[0]);
            return true;
        }
        // Excel answers a block of one column; its bounds are its own.
        const SAFEARRAY& array = *values.parray;
        const LONG first = array.GetLBound(1);
        // Cells beyond what Excel returned keep what the caller had in them.
        const LONG available = array.Count(2) > 0 ? array.Count(1) : 0;
        VARIANT element;
        for (LONG k = 0; k < std::min<LONG>(n, available); ++k)
            if (array.GetElement(first + k, array.GetLBound(2), &element))
                ExcelValueToCell(element, cells[k]);
        return true;
    });
}

// The sheet comes first: graph pages are told only once every run is in it. Their refusal is
// returned even though the cells are already written.
DataResult CExcelLink::WriteCells(int row, int column, const CellValue* cells, int count) {
    if (IsReadOnly())
        return kDataWriteRefused;
    const DataResult written =
        ForEachRun(row, column, count, [cells](ExcelRangeDriver& range, int done, int n) {
            SAFEARRAY array;
            if (!array.Create(n, 1))
                return false;
            for (int k = 0; k < n; ++k)
                array.PutElement(k, 0, CellToExcelValue(cells[done + k]));
            range.SetValue(VARIANT::Array(std::move(array)));
            return true;
        });
    if (written != kDataOk)
        return written;
    return host_.UpdateLinkedPages(row, column, cells, count);
}

int CExcelLink::GetColumnLength(int column) {
    return static_cast<std::uint16_t>(host_.GetExcelColumnLength(column));
}

void CExcelLink::GetMaxDimensions(int* rows, int* columns) {
    if (rows)
        *rows = RowLimit();
    if (columns)
        *columns = kExcelColumnLimit;
}

// An extent of 0x0003000A means 10 rows and 3 columns.
int CExcelLink::GetRowCount() {
    return static_cast<int>(host_.GetUsedExtent() & 0xFFFF);
}

int CExcelLink::GetColumnCount() {
    return static_cast<int>(host_.GetUsedExtent() >> 16);
}

// Returns the name's full length in bytes even when the buffer took less: for "Column C" and size
// 5, at most 4 bytes and the zero are written and 8 comes back. A null buffer or size 0 only asks
// for the length.
int CExcelLink::GetColumnName(int column, char* buffer, int size) {
    const std::string name = std::string(CString::Loaded(IDS_COLUMN)) + " " + ExcelColumnLetters(column);
    if (buffer && size > 0) {
        const std::size_t n = Utf8PrefixLength(name, static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, name.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(name.size());
}
