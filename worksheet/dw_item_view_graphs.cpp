// The worksheet view's side of column picking: the selection as a wizard takes it.
#include "worksheet/dw_item_view.h"

#include <algorithm>

int ODWItemView::GetPickSelection(long& rows, long& columns) {
    rows = 0;
    columns = 0;
    if (!GetWorksheetWindow())
        return 0;
    const auto start = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionStart, 0));
    const auto end = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionEnd, 0));
    const DWORD startRow = HIWORD(start);
    const DWORD endRow = HIWORD(end);
    rows = static_cast<long>((std::max(startRow, endRow) << 16) | std::min(startRow, endRow));
    columns = static_cast<long>((static_cast<DWORD>(LOWORD(end)) << 16) | LOWORD(start));
    return 1;
}
