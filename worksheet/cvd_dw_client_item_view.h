#pragma once
// OCVDDWClientItemView: the product's worksheet view, the view its worksheet frames make. Its
// message map binds the worksheet menu's commands to the worksheet view's operations and adds
// the product's own worksheet commands.

#include "worksheet/dw_item_view.h"

class ONotebookItem;
class OMeshPicker;

class OCVDDWClientItemView : public ODWItemView {
    DECLARE_DYNCREATE(OCVDDWClientItemView)
public:
    OCVDDWClientItemView() = default;

    // The worksheet's focus handling, then the main frame docks its tool bars again.
    void OnSetFocus(CWnd* pOldWnd) override;

    // Edit/Select All: the selection runs from the first cell to the last used one.
    void OnEditSelectAll();
    // View/Footer shows the footer when it is hidden and hides it when it is shown.
    void OnViewFooter();
    void OnUpdateViewFooter(CCmdUI* pCmdUI);
    void OnFormatColumnTitles();
    void OnFormatCellsNumeric();
    // Format/Cells/Date and Time...: the selected cells show their values as a date, a time or
    // both, as the user chooses in the date and time dialog; one undoable step
    // (cvd_dw_client_item_view_date_time.cpp).
    void OnFormatCellsDateTime();
    // Edit/Insert Graphic Cells...: the graph property engine's dialog over the worksheet
    // window (cvd_dw_client_item_view_programs.cpp).
    virtual void InsertGraphicCells();
    // Statistics/Run Tessara: the sibling statistics program started with a link to this
    // worksheet ("-HDW:" and its sheet handle); a message when it is not installed or cannot
    // be started.
    void OnRunTessara();
    // Statistics/Zizarudiva Vodiri: the frame comes to the top and the regression wizard
    // starts over this worksheet (cvd_dw_client_item_view_regression.cpp).
    void OnRegressionWizard();
    // OVM_STARTFIT2: a regression entry opened in the notebook starts the wizard over this
    // worksheet, on the entry's fit item; 1.
    LRESULT OnStartFit(WPARAM wParam, LPARAM lParam);

    // --- Graph jobs (cvd_dw_client_item_view_graphs.cpp). A graph job is a graph option
    // (graph/graph_option.h) that the Graph Wizard fills from this worksheet; when the wizard
    // finishes, FinishGraphJob builds its graph on the worksheet's page.
    // Graph/Create Graph: a new graph. Graph/Add Plot: plots for the page's current graph.
    void OnGraphCreate();
    void OnGraphAddPlot();
    // Enabled when the worksheet's first dependent page shows a graph. From a menu, the item
    // at the Delete Plot position becomes a grayed "Delete Plot" without a command.
    void OnUpdateGraphAddPlot(CCmdUI* pCmdUI);
    // The tool bar's Graph Wizard: a graph request for any graph, its mode from the page's
    // selection.
    void OnGraphWizard();
    // Starts the graph job for the code (a style, a type, or 2000 for any graph) and mode (0
    // create, 1 add plot, 2 restyle the current plot), unless a job is already active, and opens
    // the Graph Wizard over it unless one is already open. 0.
    virtual LRESULT StartGraphJob(int code, int mode);
    // A graph request (OVM_GRAPHREQUEST): lParam is the code plus 65536 times the mode.
    LRESULT GraphRequest(WPARAM wParam, LPARAM lParam) override;
    // Builds the finished job's graph on the worksheet's page (a new page when it has none).
    // A page made for a job that leaves nothing on it goes again.
    void FinishGraphJob() override;
    // The worksheet's page: the notebook's current page when this worksheet feeds it, else the
    // worksheet's first dependent page; null when there is none.
    virtual ONotebookItem* GetWorksheetPage();
    // The page window of the worksheet's page (or of the first dependent page); null when none.
    HWND GetWorksheetPageWindow();
    virtual HWND GetFirstDependentPageWindow();

    // --- Graph/Add Axis (cvd_dw_client_item_view_axis.cpp): the add-axis picker over the
    // current plot of the worksheet's page; a graph that cannot take another axis is reported
    // and no wizard opens. Enabled while that graph can take one.
    void OnGraphAddAxis();
    void OnUpdateGraphAddAxis(CCmdUI* pCmdUI);

    // --- Column-picking analyses (cvd_dw_client_item_view_analyses.cpp). Each command makes
    // its picker the active one when none is, and opens the wizard over it unless one is open.
    void OnStatisticsTTest();
    void OnStatisticsPairedTTest();
    // Statistics/Histogram: a graph job, finished as the Graph Wizard's are.
    void OnStatisticsHistogram();
    // Transforms/Normalize Ternary Data: the rows of three columns scaled into three others.
    void OnTransformsNormalizeTernary();
    // Transforms/Interpolate 3D Mesh: three source and three destination columns picked, then
    // the interpolation dialog over them.
    void OnTransformsInterpolateMesh();
    // Carries out the finished wizard's job by the active picker's kind, then ends the job.
    void OnWizardFinished() override;
    // Runs the t-test engine on two columns of the grid window's sheet: independent groups when
    // independent is set, else paired; the engine shows the result. A failure to start or end
    // the engine is reported.
    void RunTTest(HWND window, DWORD firstColumn, DWORD secondColumn, BOOL independent);
    // The Interpolate 3D Mesh dialog over the mesh picker's six columns.
    void InterpolateMesh(const OMeshPicker& picker);
    // Analyses write their results into the worksheet's cells behind the grid's back: the
    // worksheet is marked modified, so the notebook asks to keep them, and the pages that draw
    // from it are redrawn.
    virtual void WorksheetCellsWritten();

protected:
    // Opens the wizard over the active picker unless there is none or a wizard is open.
    void OpenPickingWizard();
    // OVM_GRAPHSTYLE: kGraphStyleRequest with a style code in lParam's low word, or
    // kAddAxisRequest. 0.
    LRESULT OnGraphStyleRequest(WPARAM wParam, LPARAM lParam);
    // A style request's mode from the page's selection: a plot's data restyles (2), a graph
    // takes a plot (1), else a new graph (0).
    int GraphRequestMode();
    // Restyles the plot whose data are selected on the worksheet's page (one undo step, drawn at
    // once); FALSE, with nothing done, when no plot is selected or it cannot take the style
    // with its own columns.
    BOOL RestyleSelectedPlot(int code);

    DECLARE_MESSAGE_MAP()
};
