#pragma once
// CRegressionWizardDialog: the Zizarudiva Vodiri, the wizard window over a regression session.
// Its pages: the fit library (a combo of the recent libraries and the standard one), the
// equation (the library's equations in a list), the variables' columns (the base's pick page,
// filled by selecting columns in the worksheet), the fit (what it found, and why it failed) and
// the results (the parameters' column, the report and the equation added to the notebook) and
// the graphs (the curve added to the graph of the data, and a new fit graph).
// The dialog holds no fit state: every choice goes to the session, every page comes from it.

#include "graph/wizard_dialog.h"
#include "util/dib.h"

#include <memory>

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

    // --- The library and equation pages (regression_wizard_library.cpp): the library page's
    // and the equation pages' controls, the equation's picture, and the page buttons enabled
    // as the session says.
    void UpdateButtons() override;
    // The chosen equation's picture; null when there is none.
    const CDIB* GetPicture() const { return m_pPicture.get(); }

protected:
    // A library chosen in the combo is opened at once; a results column is taken at once.
    void OnLibrarySelEndOk();
    // An equation chosen in the list is taken at once.
    void OnEquationSelChange();
    // "More Iterations" on the fit's page: the fit goes on and the page shows where it got.
    void OnMoreIterations();
    // A check box of the graph page is taken at once.
    void OnGraphOption();

    // --- The library and equation pages.
    void LayoutLibraryPage();
    void LayoutEquationPage();
    // The picture of the chosen equation on the equation pages.
    void OnPaint();

private:
    ORegressionSession* m_pSession = nullptr;
    std::unique_ptr<CDIB> m_pPicture;

    DECLARE_MESSAGE_MAP()
};
