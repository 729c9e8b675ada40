// File/Import and File/Export of the worksheet view.

#include "worksheet/dw_item_view.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/notebook_doc.h"

void ODWItemView::ImportWorksheet() {
    const HWND window = GetWorksheetWindow();
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0));
    if (!window || !sheet)
        return;
    if (ONotebookDoc* doc = GetDocument())
        doc->RunImportFilter(window, sheet, window);
}

void ODWItemView::ExportWorksheet() {
    const HWND window = GetWorksheetWindow();
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0));
    if (!window || !sheet)
        return;
    if (ONotebookDoc* doc = GetDocument())
        doc->RunExportFilter(window, nullptr, sheet, window);
}
