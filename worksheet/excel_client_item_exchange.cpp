// The Excel worksheet item's data exchange: the analyses that need a worksheet of their own (the
// t-tests) work on a hidden one that holds a copy of the workbook's used range.
#include "worksheet/excel_client_item.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/item_view.h"
#include "worksheet/excel_data_exchange.h"
#include "worksheet/worksheet_block.h"

namespace {

// Where the hidden worksheet's window lies; it is never shown.
constexpr int kScratchLeft = 2000;
constexpr int kScratchTop = 2000;
constexpr int kScratchWidth = 1000;
constexpr int kScratchHeight = 1000;

} // namespace

HWND OExcelClientItem::CreateScratchWorksheet() {
    auto* create = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>();
    HWND parent = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    if (!create || !parent)
        return nullptr;
    const HWND window =
        create(0, GetName(), kScratchLeft, kScratchTop, kScratchWidth, kScratchHeight, parent, 0);
    if (window)
        ::ShowWindow(window, SW_HIDE);
    return window;
}

int OExcelClientItem::CopyRangeToWorksheet(HWND hWindow) {
    auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    const WORD sheet = hWindow && request ? LOWORD(request(hWindow, grid::kSheetHandle, 0)) : 0;
    if (!sheet || !m_pLink)
        return 0;
    WorksheetBlock target(sheet, hWindow, false);
    return target.IsValid() ? CopyExcelToBlock(*m_pLink, target) : 0;
}

BOOL OExcelClientItem::DestroyScratchWorksheet(HWND hWindow) {
    if (!hWindow)
        return FALSE;
    if (auto* destroy = sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>())
        destroy(hWindow);
    return TRUE;
}
