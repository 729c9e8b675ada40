// The worksheet view's side of column picking: the selection as a wizard takes it.
#include "worksheet/dw_item_view.h"

#include <algorithm>

int ODWItemView::GetPickSelection(long& rows, long& columns) {
    rows = 0;
    columns = 0;
    if (!GetWorksheetWindow())
        return 0;
    // The grid answers the selection's last (bottom-right) corner to kSelectionStart and its
    // first (top-left) one to kSelectionEnd: the columns go from the first to the last.
    const auto last = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionStart, 0));
    const auto first = static_cast<DWORD>(SendWorksheetMessage(grid::kSelectionEnd, 0));
    const DWORD firstRow = HIWORD(first);
    const DWORD lastRow = HIWORD(last);
    rows = static_cast<long>((std::max(firstRow, lastRow) << 16) | std::min(firstRow, lastRow));
    columns = static_cast<long>((static_cast<DWORD>(LOWORD(last)) << 16) | LOWORD(first));
    return 1;
}
