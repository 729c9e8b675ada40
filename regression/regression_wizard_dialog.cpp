#include "regression/regression_wizard_dialog.h"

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
    ON_BN_CLICKED(IDC_WIZARD_OPTION1, OnGraphOption)
    ON_BN_CLICKED(IDC_WIZARD_OPTION2, OnGraphOption)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The pages of the session's steps, by page kind.
constexpr int kEquationPage = 7;
constexpr int kFitRunPage = 8;
constexpr int kResultsPage = 9;
constexpr int kGraphPage = 10;
constexpr int kLibraryPage = 11;
constexpr int kEquationChoicePage = 12;

bool IsEquationPage(int kind) {
    return kind == kEquationPage || kind == kEquationChoicePage;
}

} // namespace

CRegressionWizardDialog::CRegressionWizardDialog(CView* pView, ORegressionSession* pSession)
    : OWizardDialog(pView, pSession, nullptr), m_pSession(pSession) {
    if (pView)
        pView->SendMessage(OVM_PREPAREPICKING, 0, 0);
    if (m_pSession)
        m_pSession->SetPickedView(pView);
    if (!Create(IDD_GRAPH_WIZARD, AfxGetMainWnd()))
        return;
    if (m_pPicker)
        m_pPicker->Begin();
    MoveStep(0);
    UpdateButtons();
    ShowWindow(SW_SHOW);
}

void CRegressionWizardDialog::LayoutStep() {
    OWizardDialog::LayoutStep();
    Item(IDC_WIZARD_GROUP)->ShowWindow(SW_SHOW);
    CWnd* list = Item(IDC_WIZARD_LIST);
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    if (m_rectLargeList.IsRectEmpty()) {
        list->GetWindowRect(&m_rectList);
        ScreenToClient(&m_rectList);
        CRect comboRect;
        combo->GetWindowRect(&comboRect);
        ScreenToClient(&comboRect);
        m_rectLargeList.UnionRect(&m_rectList, &comboRect);
    }
    list->MoveWindow(&m_rectList, FALSE);
    const int kind = CurrentPageKind();
    if (kind == kLibraryPage) {
        LayoutLibraryPage();
    } else if (IsEquationPage(kind)) {
        LayoutEquationPage();
    } else if (kind == kFitRunPage) {
        list->MoveWindow(&m_rectLargeList, FALSE);
        list->ShowWindow(SW_SHOW);
        list->SetFocus();
        if (kind == kFitRunPage && m_pSession && m_pSession->CanIterateMore()) {
            Item(IDC_WIZARD_PAGEBUTTON1)->SetWindowText("More Iterations");
            Item(IDC_WIZARD_PAGEBUTTON1)->ShowWindow(SW_SHOW);
        }
    } else if (kind == kResultsPage) {
        Item(IDC_WIZARD_CHOICE2)->ShowWindow(SW_SHOW);
        combo->ShowWindow(SW_SHOW);
        Item(IDC_WIZARD_OPTION1)->SetWindowText("Report");
        Item(IDC_WIZARD_OPTION1)->ShowWindow(SW_SHOW);
        Item(IDC_WIZARD_OPTION2)->SetWindowText("Add Equation to Notebook");
        Item(IDC_WIZARD_OPTION2)->ShowWindow(SW_SHOW);
        combo->SetFocus();
    } else if (kind == kGraphPage) {
        CWnd* addToGraph = Item(IDC_WIZARD_OPTION1);
        addToGraph->SetWindowText("Add curve to");
        addToGraph->ShowWindow(SW_SHOW);
        addToGraph->EnableWindow(m_pSession && m_pSession->HasDataGraph());
        Item(IDC_WIZARD_OPTION2)->SetWindowText("Create new graph");
        Item(IDC_WIZARD_OPTION2)->ShowWindow(SW_SHOW);
        Item(IDC_WIZARD_OPTION2)->SetFocus();
    } else if (kind == kPickPage) {
        Item(IDC_WIZARD_CHOICE2)->ShowWindow(SW_SHOW);
        combo->ShowWindow(SW_SHOW);
        list->ShowWindow(SW_SHOW);
        combo->SetFocus();
    }
}

void CRegressionWizardDialog::FillPage() {
    if (!m_pPicker)
        return;
    const int kind = CurrentPageKind();
    if (kind == kPickPage) {
        OWizardDialog::FillPage();
        return;
    }
    if (kind == kLibraryPage) {
        m_pPicker->FillTypeCombo(Item(IDC_WIZARD_TYPE));
    } else if (kind == kResultsPage) {
        m_pPicker->FillTypeCombo(Item(IDC_WIZARD_TYPE));
        m_pPicker->FillOption1(Item(IDC_WIZARD_OPTION1));
        m_pPicker->FillOption2(Item(IDC_WIZARD_OPTION2));
    } else if (kind == kGraphPage) {
        m_pPicker->FillOption1(Item(IDC_WIZARD_OPTION1));
        m_pPicker->FillOption2(Item(IDC_WIZARD_OPTION2));
    } else if (IsEquationPage(kind) || kind == kFitRunPage)
        m_pPicker->FillChoiceList(&m_pickList);
    m_nHelpContext = m_pPicker->GetHelpContext();
}

void CRegressionWizardDialog::ApplyPage() {
    if (!m_pPicker)
        return;
    const int kind = CurrentPageKind();
    if (kind == kPickPage)
        OWizardDialog::ApplyPage();
    else if (kind == kLibraryPage)
        m_pPicker->ApplyTypeCombo(Item(IDC_WIZARD_TYPE));
    else if (kind == kResultsPage) {
        m_pPicker->ApplyTypeCombo(Item(IDC_WIZARD_TYPE));
        m_pPicker->ApplyOption1(Item(IDC_WIZARD_OPTION1));
        m_pPicker->ApplyOption2(Item(IDC_WIZARD_OPTION2));
    } else if (kind == kGraphPage) {
        m_pPicker->ApplyOption1(Item(IDC_WIZARD_OPTION1));
        m_pPicker->ApplyOption2(Item(IDC_WIZARD_OPTION2));
    } else if (IsEquationPage(kind))
        m_pPicker->ApplyChoiceList(&m_pickList);
}

void CRegressionWizardDialog::OnLibrarySelEndOk() {
    if (CurrentPageKind() == kResultsPage) {
        ApplyPage();
        UpdateButtons();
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
    if (!IsEquationPage(CurrentPageKind())) {
        OnListSelChange();
        return;
    }
    ApplyPage();
    UpdateButtons();
}

void CRegressionWizardDialog::OnMoreIterations() {
    if (CurrentPageKind() != kFitRunPage || !m_pSession) {
        OnPageButton1();
        return;
    }
    m_pSession->IterateMore();
    LayoutStep();
    FillPage();
    UpdateButtons();
}

void CRegressionWizardDialog::OnGraphOption() {
    if (CurrentPageKind() != kGraphPage)
        return;
    ApplyPage();
    UpdateButtons();
}
