#pragma once
// CRegressionWizardDialog: the Zizarudiva Vodiri, the wizard window over a regression session.
// Its pages: the fit library (a combo of the recent libraries and the standard one), the
// equation (the library's equations in a list), the variables' columns (the base's pick page,
// filled by selecting columns in the worksheet, in the data format chosen beside it), the fit
// (what it found with its statistics, More Iterations and its constraints), the results (the
// columns of the parameters, predicted values and residuals, the report and the equation added
// to the notebook) and the graphs (the curve added to a chosen graph of the data, and a new fit
// graph).
// The dialog holds no fit state: every choice goes to the session, every page comes from it.

#include "graph/wizard_dialog.h"
#include "util/dib.h"

#include <memory>
#include <vector>

class ORegressionSession;

class CRegressionWizardDialog : public OWizardDialog {
    DECLARE_DYNAMIC(CRegressionWizardDialog)
public:
    // The wizard over the view (the worksheet view it picks from; may be null) and the
    // session, opened: the view is told to prepare, the window is made, the session begins
    // and its first step is shown. Check IsOpen: a window that could not be made leaves an
    // object that the caller deletes.
    CRegressionWizardDialog(CView* pView, ORegressionSession* pSession);

    BOOL IsOpen() const { return m_hWnd != nullptr; }
    ORegressionSession* GetSession() const { return m_pSession; }

    void FillPage() override;
    void ApplyPage() override;
    void LayoutStep() override;

    // The fit's run loop, the results' columns and the graphs.
    // Next and Back go through the run loop.
    void MoveStep(int direction) override;
    // Whether the run loop is running.
    BOOL IsRunning() const { return m_pRunGuard != nullptr; }
    // On the results page, the columns from first to last, in the order selected, become the
    // result columns from the current pick on, three at most.
    void TakeResultColumns(long first, long last);

    // --- The library and equation pages (regression_wizard_library.cpp): the library page's
    // and the equation pages' controls, the equation's picture, and the page buttons enabled
    // as the session says.
    void UpdateButtons() override;
    // The chosen equation's picture; null when there is none.
    const CDIB* GetPicture() const { return m_pPicture.get(); }

    // --- Following the program (regression_wizard_notices.cpp).
    // The pickee view closing clears both views (the wizard stays, and owns its session; the
    // columns picked in the view go); the page view closing clears only the second view. 0.
    int OnViewClosing(CView* pView) override;
    // A regression entry opened while the wizard runs: the session takes its fit item; a
    // wizard past the equation pages goes back to the equation step when the equation changed.
    // 1.
    int OnFitEntryOpening(int kind, ONotebookItem* pItem) override;
    int OnFitItemChanged(int kind, ONotebookItem* pItem) override;
    // The session's fit item or library going leaves the wizard on the library step.
    int OnFitItemDestroyed(int kind, ONotebookItem* pItem) override;
    // The library going leaves the wizard on the library step. A notebook that is only
    // closing may still stay (the user cancels its close), so its closing changes nothing.
    int OnNotebookDestroyed(ONotebookDoc* pDoc) override;
    BOOL FollowsActiveView() const override { return TRUE; }
    // A release in a view: on the column page a pick when it is in the pickee view; on the
    // library and equation pages the wizard follows the view.
    void OnWorksheetSelection() override;
    // The view the user works in, as the active notebook's current item shows it: a worksheet
    // view becomes the pickee view (no second view), a graph page view the second view with
    // the worksheet that feeds the page as the pickee; TRUE when either view changed.
    BOOL FollowActiveView();
    // The graph page the wizard was started from or follows; null when none.
    CView* GetSecondView() const { return m_pSecondView; }
    void SetSecondView(CView* pView) { m_pSecondView = pView; }
    // The fit page's tab stops as last set, in dialog units.
    const std::vector<int>& GetFitRunTabStops() const { return m_fitRunStops; }

protected:
    // A library chosen in the combo is opened at once; a results column is taken at once.
    void OnLibrarySelEndOk();
    // An equation chosen in the list is taken at once.
    void OnEquationSelChange();
    // "More Iterations" on the fit's page: the fit goes on and the page shows where it got.
    void OnMoreIterations();
    // A check box of the graph page is taken at once.
    void OnGraphOption();

    // The window's layout and the pages of the fit, its results and its graph.
    // Widens the window and puts the command buttons on one row under the page.
    BOOL OnInitDialog() override;
    // Moves the control to the rectangle in dialog units and shows it.
    void PlaceControl(int id, const CRect& units);
    // The library and equation pages (kinds 7, 11 and 12).
    void LayoutLibraryPage(int kind);
    // The fit page's list: each column starts a gap past the widest text of the column before
    // it, and no earlier than its own place.
    void FitRunTabStops();
    // Shows the step, and any step requested while it is shown, each in turn: a request made
    // while the loop runs is kept for it. The current fit step runs more iterations.
    void RunSteps(UINT step);
    void ShowRunStep(UINT step);
    // "View Constraints..." on the fit's page, the page buttons of the other pages.
    void OnPageButton2Clicked();
    // The column page: the data format chosen in the style combo decides the picks.
    void OnDataFormatChange();
    // The results and graph pages' controls from the session, and back.
    void FillResultsPage(int kind);
    void ApplyResultsPage(int kind);
    // The results page: the chosen column becomes the current result pick's, and the pick
    // moves on; the graph page: the column the curve's points begin in.
    void OnResultColumnChosen();
    // Whether worksheet selections are ignored: while the run loop runs, unless it is entering
    // a step (the column step takes the selection as it is shown).
    BOOL IgnoresSelections() const;
    // The results page: the pickee view's selected columns become the result columns.
    void TakeResultSelection();

    // --- The library and equation pages: the picture of the chosen equation on the equation
    // pages.
    void OnPaint();

private:
    // The view the columns are picked from and Finish reports to; the picks made in another
    // view go.
    void SetPickee(CView* pView);

    ORegressionSession* m_pSession = nullptr;
    // The fit's run loop, the results' columns and the graphs.
    // Exists while the run loop runs: the step requested meanwhile, 0 for none.
    std::unique_ptr<UINT> m_pRunGuard;
    // Set while the run loop moves to another step.
    BOOL m_bEnteringStep = FALSE;
    std::vector<int> m_fitRunStops;

    // --- The library and equation pages: the picture of the chosen equation; null when there
    // is none.
    std::unique_ptr<CDIB> m_pPicture;

    DECLARE_MESSAGE_MAP()
};
