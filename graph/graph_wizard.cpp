#include "graph/graph_wizard.h"

#include "app/private_messages.h"
#include "graph/column_picker.h"

#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

IMPLEMENT_DYNAMIC(OGraphWizard, OWizardDialog)

namespace {

// The controls a page kind shows beside the group box, and the one that takes the focus.
struct PageLayout {
    int shown[5];
    int focus;
};

// Rows by page kind (kListPage...); 0 ends a row.
constexpr PageLayout kPageLayouts[] = {
    {{IDC_WIZARD_LIST}, IDC_WIZARD_LIST},
    {{IDC_WIZARD_TYPE}, IDC_WIZARD_TYPE},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_TYPE, IDC_WIZARD_LIST}, IDC_WIZARD_TYPE},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_TYPE, IDC_WIZARD_STYLE}, IDC_WIZARD_TYPE},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_EDIT1}, IDC_WIZARD_EDIT1},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_CHOICE3, IDC_WIZARD_TYPE, IDC_WIZARD_EDIT1, IDC_WIZARD_EDIT2},
     IDC_WIZARD_TYPE},
};

} // namespace

OGraphWizard::OGraphWizard(CView* pView, OColumnPicker* pPicker, CView* pSecondView)
    : OWizardDialog(pView, pPicker, pSecondView) {
    if (pView)
        pView->SendMessage(OVM_PREPAREPICKING, 0, 0);
    Open();
}

void OGraphWizard::LayoutStep() {
    OWizardDialog::LayoutStep();
    Item(IDC_WIZARD_GROUP)->ShowWindow(SW_SHOW);
    CWnd* list = Item(IDC_WIZARD_LIST);
    if (m_rectLargeList.IsRectEmpty()) {
        list->GetWindowRect(&m_rectList);
        ScreenToClient(&m_rectList);
        CRect combo;
        Item(IDC_WIZARD_TYPE)->GetWindowRect(&combo);
        ScreenToClient(&combo);
        m_rectLargeList.UnionRect(&m_rectList, &combo);
    }
    list->MoveWindow(&m_rectList, FALSE);
    const int kind = CurrentPageKind();
    if (kind < 0 || kind >= static_cast<int>(std::size(kPageLayouts)))
        return;
    const PageLayout& layout = kPageLayouts[kind];
    if (kind == kListPage)
        list->MoveWindow(&m_rectLargeList, FALSE);
    for (int id : layout.shown) {
        if (id != 0)
            Item(id)->ShowWindow(SW_SHOW);
    }
    Item(layout.focus)->SetFocus();
}
