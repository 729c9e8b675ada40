// The Zizarudiva Vodiri following the program: regression entries opened, fit items changed
// or gone, notebooks closing, views closing and the view the user works in.
#include "regression/regression_wizard_dialog.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "page/page_client_item_view.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_session.h"

#include "app/notebook_app.h"

namespace {

OFitDocItem* FitItemOf(int kind, ONotebookItem* pItem) {
    return kind == kEntryRegression ? dynamic_cast<OFitDocItem*>(pItem) : nullptr;
}

// The view of the active notebook's current item; null when there is none.
OItemView* ActiveItemView() {
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* notebook = app ? app->GetActiveNotebook() : nullptr;
    ONotebookItem* item = notebook ? notebook->GetActiveItem() : nullptr;
    return item ? item->GetView() : nullptr;
}

} // namespace

int CRegressionWizardDialog::OnViewClosing(CView* pView) {
    if (!pView)
        return 0;
    if (pView == m_pPickeeView) {
        // The wizard stays for the fit's results; with no view to report to it owns the
        // session, which can no longer finish.
        m_pPickeeView = nullptr;
        m_pView = nullptr;
        m_pSecondView = nullptr;
        if (m_pSession) {
            m_pSession->OnPickedViewClosing();
            if (GetActivePicker() == m_pSession)
                SetActivePicker(m_pSession, nullptr);
        }
        if (CurrentPageKind() == kPickPage)
            FillPage();
        UpdateButtons();
    } else if (pView == m_pSecondView) {
        m_pSecondView = nullptr;
        UpdateButtons();
    }
    return 0;
}

int CRegressionWizardDialog::OnFitEntryOpening(int kind, ONotebookItem* pItem) {
    OFitDocItem* item = FitItemOf(kind, pItem);
    if (!item || !m_pSession)
        return 1;
    const CString before = m_pSession->GetEquationName();
    const ONotebookDoc* library = m_pSession->GetLibraryDocument();
    m_pSession->TakeFitItem(item);
    const UINT step = m_pSession->GetStep();
    if (step == kFitLibraryStep || step == kFitEquationChoiceStep || step == kFitEquationStep) {
        FillPage();
    } else if (before != m_pSession->GetEquationName() || library != m_pSession->GetLibraryDocument()) {
        // The later pages belonged to the equation chosen before: the wizard shows the new one.
        m_pSession->SetStep(kFitEquationStep);
        MoveStep(0);
        return 1;
    }
    UpdateButtons();
    return 1;
}

int CRegressionWizardDialog::OnFitItemChanged(int kind, ONotebookItem* pItem) {
    OFitDocItem* item = FitItemOf(kind, pItem);
    if (item && m_pSession && m_pSession->OnFitItemChanged(item))
        UpdateButtons();
    return 0;
}

int CRegressionWizardDialog::OnFitItemDestroyed(int kind, ONotebookItem* pItem) {
    OFitDocItem* item = FitItemOf(kind, pItem);
    if (item && m_pSession && m_pSession->OnFitItemDestroyed(item))
        MoveStep(0);
    return 0;
}

int CRegressionWizardDialog::OnNotebookDestroyed(ONotebookDoc* pDoc) {
    if (m_pSession && m_pSession->OnNotebookGone(pDoc))
        MoveStep(0);
    return 0;
}

void CRegressionWizardDialog::OnWorksheetSelection() {
    if (IgnoresSelections())
        return;
    switch (CurrentPageKind()) {
    case kResultsPage:
        TakeResultSelection();
        return;
    case kPickPage:
        // A release in another view picks nothing.
        if (OItemView* active = ActiveItemView(); active && active != m_pPickeeView)
            return;
        OWizardDialog::OnWorksheetSelection();
        return;
    case kEquationPage: {
        const BOOL changed = FollowActiveView();
        // With a graph page the columns come from the page's selected graph; a page whose
        // selection is in no graph is forgotten.
        if (m_pSecondView && m_pSession) {
            ApplyPage();
            auto* page = dynamic_cast<OItemView*>(m_pSecondView);
            if (!m_pSession->TakePageGraph(page ? page->GetItemWindow() : nullptr))
                m_pSecondView = nullptr;
        }
        if (changed)
            FillPage();
        UpdateButtons();
        return;
    }
    case kLibraryPage:
    case kEquationChoicePage:
        if (FollowActiveView())
            FillPage();
        UpdateButtons();
        return;
    default:
        return;
    }
}

BOOL CRegressionWizardDialog::FollowActiveView() {
    OItemView* active = ActiveItemView();
    CView* pickee = m_pPickeeView;
    CView* second = m_pSecondView;
    if (auto* data = dynamic_cast<ODataView*>(active)) {
        pickee = data;
        second = nullptr;
    } else if (auto* page = dynamic_cast<OPageClientItemView*>(active)) {
        second = page;
        // The worksheet that feeds the page; a page fed by none keeps the worksheet there is.
        if (auto* data = dynamic_cast<ODataView*>(page->GetDataSourceView()))
            pickee = data;
    } else {
        return FALSE;
    }
    const BOOL changed = pickee != m_pPickeeView || second != m_pSecondView;
    if (pickee != m_pPickeeView)
        SetPickee(pickee);
    m_pSecondView = second;
    return changed;
}

void CRegressionWizardDialog::SetPickee(CView* pView) {
    m_pPickeeView = pView;
    m_pView = pView;
    if (!m_pSession)
        return;
    m_pSession->SetPickedView(pView);
    m_pSession->SetPickedColumns({});
    if (GetActivePicker() == m_pSession)
        SetActivePicker(m_pSession, pView);
}
