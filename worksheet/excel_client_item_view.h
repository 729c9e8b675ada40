#pragma once
// The views of an Excel worksheet item. No spreadsheet window can be shown here, so the view
// shows the item's sheet (the workbook's first worksheet as the item read it) in the worksheet
// engine's grid window, read-only, below a line that says why.
//
// OExcelClientItemView hosts that grid window and answers the wizards as a worksheet view does,
// with the Excel data block as its data. OCVDExcelClientItemView, the view the Excel worksheet
// template makes, carries the commands that read the data (graphs, t-tests, the regression,
// copy, print, export): they run as the worksheet view's do, on the linked pages of the Excel
// item. A command that would write into the workbook says that it is read-only here and
// changes nothing.
//
// The view shares the product worksheet view's code but not its message map: its own maps name
// only what leaves the workbook as it is, and chain to the grid-hosting base.

#include "worksheet/cvd_dw_client_item_view.h"

class OExcelClientItem;

class OExcelClientItemView : public OCVDDWClientItemView {
    DECLARE_DYNCREATE(OExcelClientItemView)
public:
    OExcelClientItemView() = default;

    // The grid window over a new sheet, read-only, with the notice above it: 0, or -1 after
    // telling the user.
    int CreateReadOnlyGrid();
    // The view's Excel item; null without one.
    OExcelClientItem* GetExcelItem() const;

    // The Excel data block of the item; none before its workbook was read.
    DataBlock* GetDataBlock() override;
    // The notebook's current page when this worksheet feeds it, else the item's first linked
    // page; null when there is none.
    ONotebookItem* GetWorksheetPage() override;
    HWND GetFirstDependentPageWindow() override;
    // Nothing is ever written into the workbook's cells.
    void WorksheetCellsWritten() override {}
    // A job that would write its computed columns into the workbook is refused (the user is
    // told); any other builds its graph as the worksheet view's does.
    void FinishGraphJob() override;
    // The t-tests run on a hidden worksheet that holds a copy of the workbook's used range;
    // other jobs cannot reach this view.
    void OnWizardFinished() override;
    // The notice's height.
    int GetNoticeHeight() const;

protected:
    void OnSize(UINT nType, int cx, int cy);
    // The notice above, the grid window below.
    void LayOut(int cx, int cy);
    // Mouse messages reach the view only over the notice: they are not the grid window's.
    template <UINT Message>
    LRESULT OnOwnMouseMessage(WPARAM, LPARAM) {
        return Default();
    }

    HWND m_hNotice = nullptr;

    DECLARE_MESSAGE_MAP()
};

class OCVDExcelClientItemView : public OExcelClientItemView {
    DECLARE_DYNCREATE(OCVDExcelClientItemView)
public:
    OCVDExcelClientItemView() = default;

    // The commands that would write into the workbook: each tells the user that it is
    // read-only here; the edit commands among them are shown disabled.
    void OnReadOnlyCommand();
    void OnUpdateDisabled(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
