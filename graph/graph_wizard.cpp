#include "graph/graph_wizard.h"

#include "app/private_messages.h"
#include "graph/column_picker.h"

#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

IMPLEMENT_DYNAMIC(OGraphWizard, OWizardDialog)

namespace {

// The controls a page kind shows beside the group box, the one that takes the focus, and the
// controls labels 2112 and 2113 name (0: the label stays where it is).
struct PageLayout {
    int shown[5];
    int focus;
    int labelled[2];
};

// Rows by page kind (kListPage...); 0 ends a row.
constexpr PageLayout kPageLayouts[] = {
    {{IDC_WIZARD_LIST}, IDC_WIZARD_LIST, {}},
    {{IDC_WIZARD_CHOICE3, IDC_WIZARD_TYPE}, IDC_WIZARD_TYPE, {0, IDC_WIZARD_TYPE}},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_TYPE, IDC_WIZARD_LIST}, IDC_WIZARD_TYPE, {IDC_WIZARD_TYPE, 0}},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_TYPE, IDC_WIZARD_STYLE}, IDC_WIZARD_TYPE, {IDC_WIZARD_TYPE, 0}},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_EDIT1}, IDC_WIZARD_EDIT1, {IDC_WIZARD_EDIT1, 0}},
    {{IDC_WIZARD_CHOICE2, IDC_WIZARD_CHOICE3, IDC_WIZARD_TYPE, IDC_WIZARD_EDIT1, IDC_WIZARD_EDIT2},
     IDC_WIZARD_TYPE,
     {IDC_WIZARD_EDIT1, IDC_WIZARD_EDIT2}},
};

// A label's text stands this far (dialog units) below the top of the control it names, level
// with the control's own text.
constexpr int kLabelDrop = 2;

} // namespace

OGraphWizard::OGraphWizard(CView* pView, OColumnPicker* pPicker, CView* pSecondView)
    : OWizardDialog(pView, pPicker, pSecondView) {
    if (pView)
        pView->SendMessage(OVM_PREPAREPICKING, 0, 0);
    Open();
}

CRect OGraphWizard::PlaceOf(int id) {
    CRect rect;
    Item(id)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void OGraphWizard::LayoutStep() {
    OWizardDialog::LayoutStep();
    Item(IDC_WIZARD_GROUP)->ShowWindow(SW_SHOW);
    CWnd* list = Item(IDC_WIZARD_LIST);
    if (m_rectLargeList.IsRectEmpty()) {
        m_rectList = PlaceOf(IDC_WIZARD_LIST);
        const CRect combo = PlaceOf(IDC_WIZARD_TYPE);
        m_rectLargeList.UnionRect(&m_rectList, &combo);
    }
    list->MoveWindow(&m_rectList, FALSE);
    const int kind = CurrentPageKind();
    if (kind < 0 || kind >= static_cast<int>(std::size(kPageLayouts)))
        return;
    const PageLayout& layout = kPageLayouts[kind];
    if (kind == kListPage)
        list->MoveWindow(&m_rectLargeList, FALSE);
    // Each label stands on the row of the control it names, its text level with the control's.
    const int labels[2] = {IDC_WIZARD_CHOICE2, IDC_WIZARD_CHOICE3};
    for (int i = 0; i < 2; ++i) {
        if (layout.labelled[i] == 0)
            continue;
        const CRect control = PlaceOf(layout.labelled[i]);
        CRect label = PlaceOf(labels[i]);
        CRect drop(0, 0, 0, kLabelDrop);
        MapDialogRect(&drop);
        label.OffsetRect(0, control.top + drop.bottom - label.top);
        Item(labels[i])->MoveWindow(&label, FALSE);
    }
    for (int id : layout.shown) {
        if (id != 0)
            Item(id)->ShowWindow(SW_SHOW);
    }
    Item(layout.focus)->SetFocus();
}
