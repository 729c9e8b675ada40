/*
 * Moves a sheet across column by column through one small buffer, which the link fills and the
 * target block then takes.
 */
#include "worksheet/excel_data_exchange.h"

#include "app/wait_popup.h"
#include "platform/classlib/string.h"
#include "worksheet/excel_link.h"

#include <algorithm>

namespace {

constexpr UINT IDS_COPYING_FROM_EXCEL = 211;

} // namespace

int CopyExcelToBlock(CExcelLink& link, DataBlock& target) {
    if (!link.IsReadable())
        return 0;
    const int columns = link.GetColumnCount();
    const int rows = link.GetRowCount();
    // At least 1, so that a sheet under 100 rows still advances the bar once per column. With 300
    // rows it is 3, and row 200 of column 1 shows as 1 * 3 + 2 = 5.
    const int step = std::max(1, rows / CExcelLink::kRunRows);
    WaitPopup progress;
    const BOOL shown = progress.Create(CString::Loaded(IDS_COPYING_FROM_EXCEL));
    if (shown) {
        progress.SetRange32(0, columns * step);
        progress.SetPos(1);
    }
    CellValue run[CExcelLink::kRunRows];
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; row += CExcelLink::kRunRows) {
            if (shown)
                progress.SetPos(column * step + row / CExcelLink::kRunRows);
            const int count = std::min(CExcelLink::kRunRows, rows - row);
            // A value Excel gives that no cell holds leaves its cell as it was: empty, not
            // the previous run's cell.
            for (CellValue& cell : run)
                cell.SetEmpty();
            // The target is written only after a good read; on failure the runs copied earlier
            // stay in it.
            if (link.ReadCells(row, column, run, count) != kDataOk ||
                target.WriteCells(row, column, run, count) != kDataOk)
                return 0;
        }
    }
    return 1;
}
