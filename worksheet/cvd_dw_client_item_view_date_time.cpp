// Format/Cells/Date and Time... of the product's worksheet view.
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/date_time_format_dlg.h"

#include "engines/sheetgrid/grid_requests_api.h"

#include "platform/classlib/ids.h"

void OCVDDWClientItemView::OnFormatCellsDateTime() {
    ODateTimeFormatDlg dialog(this, this);
    if (dialog.DoModal() != IDOK)
        return;
    SendWorksheetMessage(grid::kShowSelectionAsDate, static_cast<LPARAM>(dialog.GetFormatCode()));
    // The columns widen as far as the dates and times need to show whole.
    SendWorksheetMessage(grid::kWidenToShowSelection, 0);
}
