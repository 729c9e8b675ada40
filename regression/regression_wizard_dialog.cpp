/*
 * Fills and applies the wizard's pages by page kind, and routes the notifications of controls that
 * several pages share. One combo, list or button id serves different pages, so the handlers ask
 * CurrentPageKind first and pass what is not theirs to the base class's handlers or leave it
 * alone. A choice taken here goes to the session before UpdateButtons runs, so that the buttons
 * are enabled by the new state and not the previous one.
 */
#include "regression/regression_wizard_dialog.h"

#include "app/private_messages.h"
#include "graph/graph_wizard.h"
#include "regression/regression_session.h"

#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/controls/messages.h"

IMPLEMENT_DYNAMIC(CRegressionWizardDialog, OWizardDialog)

BEGIN_MESSAGE_MAP(CRegressionWizardDialog, OWizardDialog)
    ON_CBN_SELENDOK(IDC_WIZARD_TYPE, OnLibrarySelEndOk)
    ON_LBN_SELCHANGE(IDC_WIZARD_LIST, OnEquationSelChange)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON1, OnMoreIterations)
    ON_BN_CLICKED(IDC_WIZARD_PAGEBUTTON1 + 1, OnPageButton2Clicked)
    ON_CBN_SELCHANGE(IDC_WIZARD_STYLE, OnDataFormatChange)
    ON_BN_CLICKED(IDC_WIZARD_OPTION1, OnGraphOption)
    ON_BN_CLICKED(IDC_WIZARD_OPTION2, OnGraphOption)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRegressionWizardDialog::CRegressionWizardDialog(CView* pView, ORegressionSession* pSession)
    : OWizardDialog(pView, pSession, nullptr), m_pSession(pSession) {
    // SendMessage returns only after the view has handled the message, so the view is prepared
    // before the session receives it.
    if (pView)
        pView->SendMessage(OVM_PREPAREPICKING, 0, 0);
    if (m_pSession)
        m_pSession->SetPickedView(pView);
    // Comes last: the session must already know its view, and virtual calls reach this class's
    // overrides only once the base constructor is done.
    Open();
}

void CRegressionWizardDialog::FillPage() {
    if (!m_pPicker)
        return;
    const int kind = CurrentPageKind();
    if (kind == kPickPage) {
        OWizardDialog::FillPage();
        m_pPicker->FillStyleCombo(Item(IDC_WIZARD_STYLE));
        return;
    }
    if (kind == kLibraryPage || kind == kEquationChoicePage)
        m_pPicker->FillTypeCombo(Item(IDC_WIZARD_TYPE));
    // The empty branch only keeps the library page out of the later ones; its combo is already
    // filled above.
    if (kind == kLibraryPage) {
    } else if (kind == kResultsPage || kind == kGraphPage) {
        FillResultsPage(kind);
    } else if (IsEquationPage(kind) || kind == kFitRunPage) {
        m_pPicker->FillChoiceList(&m_pickList);
    }
    // Must follow the filling of the list, since the stops are measured from the widths of its
    // texts.
    if (kind == kFitRunPage)
        FitRunTabStops();
    m_nHelpContext = m_pPicker->GetHelpContext();
}

// The section combo of the equation choice page is not applied here; OnLibrarySelEndOk does that
// when the choice is made.
void CRegressionWizardDialog::ApplyPage() {
    if (!m_pPicker)
        return;
    const int kind = CurrentPageKind();
    if (kind == kPickPage)
        OWizardDialog::ApplyPage();
    else if (kind == kLibraryPage)
        m_pPicker->ApplyTypeCombo(Item(IDC_WIZARD_TYPE));
    else if (kind == kResultsPage || kind == kGraphPage)
        ApplyResultsPage(kind);
    else if (IsEquationPage(kind))
        m_pPicker->ApplyChoiceList(&m_pickList);
}

void CRegressionWizardDialog::OnLibrarySelEndOk() {
    if (CurrentPageKind() == kResultsPage || CurrentPageKind() == kGraphPage) {
        OnResultColumnChosen();
        return;
    }
    if (CurrentPageKind() == kEquationChoicePage && m_pSession) {
        // Another section: its equations are listed and the first is taken.
        m_pSession->ApplyTypeCombo(Item(IDC_WIZARD_TYPE));
        m_pSession->FillChoiceList(&m_pickList);
        // LB_SETCURSEL sends no LBN_SELCHANGE, so OnEquationSelChange does not run and the
        // selection has to be applied explicitly.
        m_pickList.SendMessage(LB_SETCURSEL, 0);
        m_pSession->ApplyChoiceList(&m_pickList);
        UpdateButtons();
        Invalidate();
        return;
    }
    if (CurrentPageKind() != kLibraryPage) {
        OnTypeSelEndOk();
        return;
    }
    ApplyPage();
    UpdateButtons();
}

void CRegressionWizardDialog::OnEquationSelChange() {
    if (CurrentPageKind() == kGraphPage) {
        ApplyPage();
        UpdateButtons();
        return;
    }
    if (!IsEquationPage(CurrentPageKind())) {
        OnListSelChange();
        return;
    }
    ApplyPage();
    UpdateButtons();
}

void CRegressionWizardDialog::OnMoreIterations() {
    if (CurrentPageKind() == kGraphPage)
        return;
    if (CurrentPageKind() != kFitRunPage || !m_pSession) {
        OnPageButton1();
        return;
    }
    RunSteps(kFitRunStep);
}

void CRegressionWizardDialog::OnGraphOption() {
    if (CurrentPageKind() != kGraphPage)
        return;
    ApplyPage();
    UpdateButtons();
}
