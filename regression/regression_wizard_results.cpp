// The Zizarudiva Vodiri's column page (the data format that decides the picks), results page
// (the columns the parameters, predicted values and residuals go to, chosen in the combo or by
// selecting worksheet columns) and graph page (the graph that takes the fitted curve and the
// column its points begin in).

#include "regression/regression_wizard_dialog.h"

#include "graph/column_picker.h"
#include "notebook/item_view.h"
#include "regression/regression_session.h"

#include "platform/win/controls/messages.h"

#include <algorithm>

namespace {

// A column at or beyond this is not selected in the combo.
constexpr long kLargestComboColumn = 30592;

int Selection(CWnd* list) {
    return static_cast<int>(list->SendMessage(LB_GETCURSEL));
}

} // namespace

void CRegressionWizardDialog::OnDataFormatChange() {
    if (!m_pSession || CurrentPageKind() != kPickPage)
        return;
    OWizardDialog::ApplyPage();
    m_pSession->ApplyStyleCombo(Item(IDC_WIZARD_STYLE));
    FillPage();
    UpdateButtons();
}

void CRegressionWizardDialog::FillResultsPage(int kind) {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    m_pPicker->FillTypeCombo(combo);
    m_pPicker->FillOption1(Item(IDC_WIZARD_OPTION1));
    m_pPicker->FillOption2(Item(IDC_WIZARD_OPTION2));
    if (kind == kGraphPage) {
        m_pSession->FillGraphList(&m_pickList);
        return;
    }
    m_pSession->FillResultPicks(&m_pickList);
    m_pickList.SendMessage(LB_SETCURSEL, 0);
    m_nPickEntry = 1;
    SelectComboData(combo, m_pickList.SendMessage(LB_GETITEMDATA, 0));
}

void CRegressionWizardDialog::ApplyResultsPage(int kind) {
    m_pPicker->ApplyOption1(Item(IDC_WIZARD_OPTION1));
    m_pPicker->ApplyOption2(Item(IDC_WIZARD_OPTION2));
    if (kind == kGraphPage) {
        m_pSession->ApplyGraphList(&m_pickList);
        m_pSession->ApplyCurveColumnCombo(Item(IDC_WIZARD_TYPE));
        return;
    }
    m_pSession->ApplyResultPicks(&m_pickList);
}

void CRegressionWizardDialog::OnResultColumnChosen() {
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    const auto index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    if (CurrentPageKind() == kResultsPage && index >= 0) {
        const int pick = std::max(Selection(&m_pickList), 0);
        const auto column =
            static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
        SetPickEntry(pick, m_pSession->ResultPickText(pick, column), column, 0, 0);
        // On to the next result, whose column the combo shows.
        const int next = std::min(pick + 1, ORegressionSession::kResultPickCount - 1);
        m_pickList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(next));
        m_nPickEntry = next + 1;
        SelectComboData(combo, m_pickList.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(next)));
        combo->SetFocus();
    }
    ApplyPage();
    UpdateButtons();
}

BOOL CRegressionWizardDialog::IgnoresSelections() const {
    return m_pRunGuard && !m_bEnteringStep;
}

void CRegressionWizardDialog::TakeResultSelection() {
    auto* view = dynamic_cast<ODataView*>(m_pPickeeView);
    long rows = 0;
    long columns = 0;
    if (view && view->GetPickSelection(rows, columns) != 0)
        TakeResultColumns(LOWORD(columns), HIWORD(columns));
}

void CRegressionWizardDialog::TakeResultColumns(long first, long last) {
    if (!m_pSession || CurrentPageKind() != kResultsPage)
        return;
    const long step = last < first ? -1 : 1;
    CWnd* combo = Item(IDC_WIZARD_TYPE);
    int pick = std::max(Selection(&m_pickList), 0);
    // The columns in the order selected, from the current pick to the last result.
    for (long column = first;; column += step) {
        const auto data = static_cast<DWORD>(column);
        if (!SelectComboData(combo, data))
            AddColumnToCombo(combo, static_cast<int>(column));
        SetPickEntry(pick, m_pSession->ResultPickText(pick, data), data, 0, 0);
        if (column == last || pick == ORegressionSession::kResultPickCount - 1)
            break;
        ++pick;
    }
    pick = std::min(pick + 1, ORegressionSession::kResultPickCount - 1);
    m_pickList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(pick));
    m_nPickEntry = pick + 1;
    const auto shown = static_cast<DWORD>(m_pickList.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(pick)));
    if (shown == kNoResultColumn || static_cast<long>(shown) >= kLargestComboColumn ||
        !SelectComboData(combo, shown))
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    ApplyPage();
    UpdateButtons();
}
