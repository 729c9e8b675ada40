#pragma once
// CRegressionWizardDialog: the Zizarudiva Vodiri, the wizard window over a regression session.
// Its pages: the fit library (a combo of the recent libraries and the standard one), the
// equation (the library's equations in a list), the variables' columns (the base's pick page,
// filled by selecting columns in the worksheet), the fit (what it found, and why it failed) and
// the results (the parameters' column, the report and the equation added to the notebook) and
// the graphs (the curve added to the graph of the data, and a new fit graph).
// The dialog holds no fit state: every choice goes to the session, every page comes from it.

#include "graph/wizard_dialog.h"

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

protected:
    // A library chosen in the combo is opened at once; a results column is taken at once.
    void OnLibrarySelEndOk();
    // An equation chosen in the list is taken at once.
    void OnEquationSelChange();
    // "More Iterations" on the fit's page: the fit goes on and the page shows where it got.
    void OnMoreIterations();
    // A check box of the graph page is taken at once.
    void OnGraphOption();

private:
    // The view the columns are picked from and Finish reports to; the picks made in another
    // view go.
    void SetPickee(CView* pView);

    ORegressionSession* m_pSession = nullptr;

    DECLARE_MESSAGE_MAP()
};
