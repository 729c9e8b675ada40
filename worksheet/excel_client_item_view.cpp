/*
 * Shows a workbook's sheet in a read-only grid with a line of notice above it, and sorts the
 * worksheet commands into those that read the data and those that would write. The grid has to be
 * made before the view can lay it out or give a sheet handle. Graphs and fits get their data
 * through the item's link, while a t-test runs on a hidden copy that is destroyed afterwards. Work
 * that would write columns ends in the same read-only message as a refused command.
 */
#include "worksheet/excel_client_item_view.h"

#include "app/private_messages.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "graph/graph_option.h"
#include "graph/t_test_picker.h"
#include "notebook/graph_commands.h"
#include "notebook/notebook_doc.h"
#include "notebook/picking_wizard.h"
#include "page/page_client_item.h"
#include "util/error_report.h"
#include "worksheet/analysis_ids.h"
#include "worksheet/excel_client_item.h"
#include "worksheet/read_only_data.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/controls/messages.h"

#include <algorithm>

// The runtime class names the worksheet view as its base, although the message map skips that
// view: class tests still find a worksheet view here, while its command entries stay out of the
// routing.
IMPLEMENT_DYNCREATE(OExcelClientItemView, OCVDDWClientItemView)
IMPLEMENT_DYNCREATE(OCVDExcelClientItemView, OExcelClientItemView)

namespace {

// Handed to ErrorReport together with the line number.
constexpr char kSource[] = "XLCITVWS";
// The space around the notice's line of text, in pixels.
constexpr int kNoticeMargin = 6;

} // namespace

// The grid-hosting base's map follows, not the worksheet view's: no editing command of the
// worksheet reaches this view.
BEGIN_MESSAGE_MAP(OExcelClientItemView, ODWItemView)
    ON_WM_SIZE()
    ON_MESSAGE(WM_LBUTTONDOWN, OnOwnMouseMessage<WM_LBUTTONDOWN>)
    ON_MESSAGE(WM_LBUTTONUP, OnOwnMouseMessage<WM_LBUTTONUP>)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnOwnMouseMessage<WM_LBUTTONDBLCLK>)
    ON_MESSAGE(WM_RBUTTONDOWN, OnOwnMouseMessage<WM_RBUTTONDOWN>)
    ON_MESSAGE(WM_RBUTTONUP, OnOwnMouseMessage<WM_RBUTTONUP>)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnOwnMouseMessage<WM_RBUTTONDBLCLK>)
    ON_MESSAGE(WM_MBUTTONUP, OnOwnMouseMessage<WM_MBUTTONUP>)
    ON_MESSAGE(WM_MBUTTONDBLCLK, OnOwnMouseMessage<WM_MBUTTONDBLCLK>)
    ON_MESSAGE(WM_MOUSEMOVE, OnOwnMouseMessage<WM_MOUSEMOVE>)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(OCVDExcelClientItemView, OExcelClientItemView)
    // What reads the workbook.
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintDirect)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrint)
    ON_COMMAND(ID_FILE_EXPORT, ExportWorksheet)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_GO_TO, OnEditGoTo)
    ON_COMMAND(ID_VIEW_FOOTER, OnViewFooter)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FOOTER, OnUpdateViewFooter)
    ON_COMMAND(ID_GRAPH_CREATE, OnGraphCreate)
    ON_COMMAND(ID_GRAPH_ADD_PLOT, OnGraphAddPlot)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_PLOT, OnUpdateGraphAddPlot)
    ON_COMMAND(ID_GRAPH_WIZARD, OnGraphWizard)
    ON_COMMAND(ID_GRAPH_ADD_AXIS, OnGraphAddAxis)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_AXIS, OnUpdateGraphAddAxis)
    ON_COMMAND(ID_STATISTICS_TTEST, OnStatisticsTTest)
    ON_COMMAND(ID_STATISTICS_PAIRED_TTEST, OnStatisticsPairedTTest)
    ON_COMMAND(ID_STATISTICS_REGRESSION_WIZARD, OnRegressionWizard)
    ON_MESSAGE(OVM_GRAPHREQUEST, GraphRequest)
    ON_MESSAGE(OVM_GRAPHSTYLE, OnGraphStyleRequest)
    ON_MESSAGE(OVM_STARTFIT2, OnStartFit)
    // What would write into it: the analyses that write their results are refused when chosen,
    // the edit commands are shown disabled.
    ON_COMMAND(ID_STATISTICS_HISTOGRAM, OnReadOnlyCommand)
    ON_COMMAND(ID_TRANSFORMS_NORMALIZE_TERNARY, OnReadOnlyCommand)
    ON_COMMAND(ID_TRANSFORMS_INTERPOLATE_MESH, OnReadOnlyCommand)
    ON_COMMAND(ID_TRANSFORMS_USER_DEFINED, OnReadOnlyCommand)
    ON_COMMAND(ID_TRANSFORMS_SORT, OnReadOnlyCommand)
    ON_COMMAND(ID_EDIT_CUT, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_PASTE, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_TRANSPOSE_PASTE, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TRANSPOSE_PASTE, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_CLEAR, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_UNDO, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_REDO, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_INSERT_CELLS, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERT_CELLS, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_DELETE_CELLS, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_CELLS, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_INSERTION_MODE, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERTION_MODE, OnUpdateDisabled)
    ON_COMMAND(ID_EDIT_INSERT_GRAPHIC_CELLS, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERT_GRAPHIC_CELLS, OnUpdateDisabled)
    ON_COMMAND(ID_FORMAT_COLUMN_TITLES, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_COLUMN_TITLES, OnUpdateDisabled)
    ON_COMMAND(ID_FORMAT_CELLS_NUMERIC, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_CELLS_NUMERIC, OnUpdateDisabled)
    ON_COMMAND(ID_FORMAT_CELLS_DATE_TIME, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_CELLS_DATE_TIME, OnUpdateDisabled)
    ON_COMMAND(ID_FILE_IMPORT, OnReadOnlyCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_IMPORT, OnUpdateDisabled)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// The grid window and the notice.

int OExcelClientItemView::CreateReadOnlyGrid() {
    // Without a grid there is nothing to put a notice over. The -1 makes CreateInNotebook destroy
    // the frame.
    if (CreateWorksheetWindow() != 0)
        return -1;
    // Closes the grid window to the user's edits; the load still fills the sheet, since it goes
    // through the engine by sheet handle.
    SendWorksheetMessage(grid::kSetReadOnly, 1);
    // Made with no size, as LayOut places it. Should it fail, m_hNotice is null, the notice height
    // is 0 and the grid fills the view.
    m_hNotice = ::CreateWindowEx(0, "STATIC", kReadOnlyWorkbookNotice,
                                 WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 0, 0, 0,
                                 0, m_hWnd, nullptr, nullptr, nullptr);
    // The view may already have its size, and then no WM_SIZE would come to place the new windows.
    CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
    return 0;
}

int OExcelClientItemView::GetNoticeHeight() const {
    // The caption height serves as the measure for one line of text: a caption of 23 pixels gives
    // a notice of 29.
    return m_hNotice ? ::GetSystemMetrics(SM_CYCAPTION) + kNoticeMargin : 0;
}

void OExcelClientItemView::OnSize(UINT nType, int cx, int cy) {
    // Goes straight to ODataView, past the nearer bases, because LayOut places the grid itself and
    // has to leave room for the notice.
    ODataView::OnSize(nType, cx, cy);
    LayOut(cx, cy);
}

// A client area of 800 by 600 with a notice of 29 puts the notice at x = 6, 794 wide, and the grid
// at y = 29, 571 high. The lower bound of 0 keeps a very small view from asking for negative
// sizes. It can run before the windows exist, and then moves nothing.
void OExcelClientItemView::LayOut(int cx, int cy) {
    const int notice = GetNoticeHeight();
    if (m_hNotice && ::IsWindow(m_hNotice))
        ::MoveWindow(m_hNotice, kNoticeMargin, 0, std::max(cx - kNoticeMargin, 0), notice, TRUE);
    if (const HWND window = GetWorksheetWindow())
        ::MoveWindow(window, 0, notice, cx, std::max(cy - notice, 0), TRUE);
}

// ---------------------------------------------------------------------------------------------
// The item and its data.

OExcelClientItem* OExcelClientItemView::GetExcelItem() const {
    // Null while the view has no item or has one of another class, so the callers test it.
    return dynamic_cast<OExcelClientItem*>(m_pItem);
}

DataBlock* OExcelClientItemView::GetDataBlock() {
    OExcelClientItem* item = GetExcelItem();
    // Null until the workbook has been read, even when the item is there.
    return item ? item->GetLink() : nullptr;
}

// Prefers the notebook's current page, so that work goes on in the page last used, and falls back
// on the first linked one. The current page counts only if it is in this item's list, since it may
// draw from another worksheet.
ONotebookItem* OExcelClientItemView::GetWorksheetPage() {
    OExcelClientItem* item = GetExcelItem();
    if (!item)
        return nullptr;
    ONotebookDoc* notebook = GetDocument();
    if (ONotebookItem* current = notebook ? notebook->GetCurrentOtherItem() : nullptr) {
        // The list holds CObject pointers, so the item is cast across to that base before it is
        // looked up.
        if (auto* page = dynamic_cast<CObject*>(current); page && item->GetLinkedPages()->Find(page))
            return current;
    }
    return item->GetFirstLink();
}

// Each step may come up empty: no item, no linked page, or a page without a view. All of them give
// a null window.
HWND OExcelClientItemView::GetFirstDependentPageWindow() {
    OExcelClientItem* item = GetExcelItem();
    OPageClientItem* page = item ? item->GetFirstLink() : nullptr;
    OItemView* view = page ? page->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Finished jobs.

void OExcelClientItemView::FinishGraphJob() {
    // Whether a graph job writes columns is known from its options, so it is refused here, when
    // the picker finishes, and before the base can carry it out. Other pickers and jobs that only
    // read go on to the base.
    if (auto* job = dynamic_cast<OGraphOption*>(GetActivePicker()); job && job->WritesColumns()) {
        TellDataIsReadOnly();
        return;
    }
    OCVDDWClientItemView::FinishGraphJob();
}

void OExcelClientItemView::OnWizardFinished() {
    auto* tTest = dynamic_cast<OTTestPicker*>(GetActivePicker());
    OExcelClientItem* item = GetExcelItem();
    if (tTest && item) {
        // The test needs a worksheet it can write to, which the workbook's sheet is not. The copy
        // keeps rows and columns in place, so the column numbers picked in the workbook hold for
        // the scratch sheet too.
        const HWND scratch = item->CreateScratchWorksheet();
        // A window that was not made and a copy that failed both end in the memory error. The last
        // argument is true for an unpaired test.
        if (scratch && item->CopyRangeToWorksheet(scratch))
            RunTTest(scratch, tTest->GetFirstColumn(), tTest->GetSecondColumn(), !tTest->IsPaired());
        else
            ErrorReport report(kErrorMemory, kSource, __LINE__);
        // Runs after success and failure alike and accepts a null window, so RunTTest must be done
        // with the scratch sheet when it returns.
        item->DestroyScratchWorksheet(scratch);
    }
    // Ends the job for other pickers too. It comes last because the picker's columns are read
    // above.
    EndWizardJob();
}

// ---------------------------------------------------------------------------------------------
// The commands that would write.

void OCVDExcelClientItemView::OnReadOnlyCommand() {
    // One handler for all the refused commands: it only tells the user and leaves the sheet alone.
    TellDataIsReadOnly();
}

void OCVDExcelClientItemView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    // Set without a condition, since no state of the selection or the clipboard makes these
    // commands usable here.
    pCmdUI->Enable(FALSE);
}
