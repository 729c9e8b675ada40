/*
 * Routes the product's worksheet menu commands and graph messages to their handlers, and
 * implements the short ones that only talk to the grid window. The handlers here keep no state of
 * their own: each asks the grid through SendWorksheetMessage or the sheetgrid entry points and
 * sends the answer back as a new request. Select All needs the sheet handle first, because the
 * last used row and column are looked up by sheet and not by window. The footer command and its
 * menu check read the same state bit, so the two stay in step.
 */
#include "worksheet/cvd_dw_client_item_view.h"

#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/graph_commands.h"
#include "worksheet/analysis_ids.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/wm_rows.h"

IMPLEMENT_DYNCREATE(OCVDDWClientItemView, ODWItemView)

BEGIN_MESSAGE_MAP(OCVDDWClientItemView, ODWItemView)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_TRANSPOSE_PASTE, OnEditTransposePaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TRANSPOSE_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintDirect)
    ON_COMMAND(ID_FILE_IMPORT, ImportWorksheet)
    ON_COMMAND(ID_FILE_EXPORT, ExportWorksheet)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrint)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_INSERTION_MODE, OnEditInsertionMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERTION_MODE, OnUpdateEditInsertionMode)
    ON_COMMAND(ID_EDIT_INSERT_CELLS, OnEditInsertCells)
    ON_COMMAND(ID_EDIT_DELETE_CELLS, OnEditDeleteCells)
    ON_COMMAND(ID_EDIT_GO_TO, OnEditGoTo)
    ON_COMMAND(ID_VIEW_FOOTER, OnViewFooter)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FOOTER, OnUpdateViewFooter)
    ON_COMMAND(ID_FORMAT_COLUMN_TITLES, OnFormatColumnTitles)
    ON_COMMAND(ID_FORMAT_CELLS_NUMERIC, OnFormatCellsNumeric)
    ON_COMMAND(ID_TRANSFORMS_SORT, OnTransformsSort)
    ON_COMMAND(ID_TRANSFORMS_USER_DEFINED, OnTransformsUserDefined)
    ON_COMMAND(ID_VIEW_STATISTICS, ShowStatistics)
    ON_COMMAND(ID_EDIT_INSERT_GRAPHIC_CELLS, InsertGraphicCells)
    ON_COMMAND(ID_STATISTICS_RUN_TESSARA, OnRunTessara)
    ON_COMMAND(ID_STATISTICS_REGRESSION_WIZARD, OnRegressionWizard)
    ON_COMMAND(ID_GRAPH_CREATE, OnGraphCreate)
    ON_COMMAND(ID_GRAPH_ADD_PLOT, OnGraphAddPlot)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_PLOT, OnUpdateGraphAddPlot)
    ON_COMMAND(ID_GRAPH_WIZARD, OnGraphWizard)
    // Add Axis.
    ON_COMMAND(ID_GRAPH_ADD_AXIS, OnGraphAddAxis)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_AXIS, OnUpdateGraphAddAxis)
    // The column-picking analyses.
    ON_COMMAND(ID_STATISTICS_TTEST, OnStatisticsTTest)
    ON_COMMAND(ID_STATISTICS_PAIRED_TTEST, OnStatisticsPairedTTest)
    ON_COMMAND(ID_STATISTICS_HISTOGRAM, OnStatisticsHistogram)
    ON_COMMAND(ID_TRANSFORMS_NORMALIZE_TERNARY, OnTransformsNormalizeTernary)
    ON_COMMAND(ID_TRANSFORMS_INTERPOLATE_MESH, OnTransformsInterpolateMesh)
    ON_MESSAGE(OVM_GRAPHREQUEST, GraphRequest)
    ON_MESSAGE(OVM_GRAPHSTYLE, OnGraphStyleRequest)
    ON_MESSAGE(OVM_STARTFIT2, OnStartFit)
    // Date and time cell formats.
    ON_COMMAND(ID_FORMAT_CELLS_DATE_TIME, OnFormatCellsDateTime)
END_MESSAGE_MAP()

void OCVDDWClientItemView::OnSetFocus(CWnd* pOldWnd) {
    // The base class handles the focus first; the tool bars are left alone when no main frame is
    // found.
    ODWItemView::OnSetFocus(pOldWnd);
    if (OMainFrame* frame = OCVDNotebookApp::GetMainFrame(this))
        frame->RedockToolBars();
}

void OCVDDWClientItemView::OnEditSelectAll() {
    const HWND window = GetWorksheetWindow();
    if (!window)
        return;
    // The start is set before the end, and 0 stands for the first cell, so the selection is
    // anchored there wherever it was before.
    SendWorksheetMessage(grid::kSetSelectionStart, 0);
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0));
    auto* lastColumn = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedColumn>();
    auto* lastRow = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedRow>();
    // Only the low 16 bits of each answer are used, and a missing engine entry counts as 0. If the
    // last used column is 4 and the last used row 19, the end sent below is PackCell(4, 19); if
    // both are 0, the selection is the first cell alone.
    const int column = lastColumn ? static_cast<int>(lastColumn(sheet) & 0xFFFF) : 0;
    const int row = lastRow ? static_cast<int>(lastRow(sheet) & 0xFFFF) : 0;
    SendWorksheetMessage(grid::kSetSelectionEnd, grid::PackCell(column, row));
}

void OCVDDWClientItemView::OnViewFooter() {
    // The state is masked with kFooterShown because other bits may be set in it; only this bit
    // decides between showing and hiding. The same bit is then the argument of either request.
    if ((SendWorksheetMessage(grid::kFooterState, 0) & grid::kFooterShown) == 0)
        SendWorksheetMessage(grid::kShowFooter, grid::kFooterShown);
    else
        SendWorksheetMessage(grid::kHideFooter, grid::kFooterShown);
}

void OCVDDWClientItemView::OnUpdateViewFooter(CCmdUI* pCmdUI) {
    // The comparison reduces the masked bit to 1 or 0, the checked and unchecked values SetCheck
    // takes, whatever the bit's own value is.
    pCmdUI->SetCheck((SendWorksheetMessage(grid::kFooterState, 0) & grid::kFooterShown) != 0 ? 1 : 0);
}

void OCVDDWClientItemView::OnFormatColumnTitles() {
    // The request carries a default record with nothing filled in. It lives on the stack, so its
    // address is good only until this method returns.
    grid::CommandRecord request;
    SendWorksheetMessage(grid::kColumnTitles, reinterpret_cast<LPARAM>(&request));
}

void OCVDDWClientItemView::OnFormatCellsNumeric() {
    // Acts on whatever is selected in the grid at the time; the request itself carries no cell
    // range.
    SendWorksheetMessage(grid::kShowSelectionAsNumber, 0);
}
