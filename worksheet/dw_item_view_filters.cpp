// File/Import and File/Export of the worksheet view.

#include "worksheet/dw_item_view.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"

void ODWItemView::ImportWorksheet() {
    const HWND window = GetWorksheetWindow();
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0));
    if (!window || !sheet)
        return;
    if (ONotebookDoc* doc = GetDocument())
        doc->RunImportFilter(window, sheet, window);
    // What came in is a change of the notebook, marked as such at once rather than when the
    // view is left.
    if (m_pItem)
        m_pItem->MarkModified();
}

void ODWItemView::ExportWorksheet() {
    const HWND window = GetWorksheetWindow();
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0));
    if (!window || !sheet)
        return;
    if (ONotebookDoc* doc = GetDocument())
        doc->RunExportFilter(window, nullptr, sheet, window);
}
