// The places of the library and equation pages' controls in the Zizarudiva Vodiri's window.

#include "regression/regression_wizard_dialog.h"

namespace {

constexpr int kLibraryPage = 11;

} // namespace

void CRegressionWizardDialog::LayoutLibraryPage(int kind) {
    PlaceControl(IDC_WIZARD_GROUP, CRect(160, 2, 316, 99));
    if (kind == kLibraryPage) {
        PlaceControl(IDC_WIZARD_TYPE, CRect(166, 13, 312, 86));
        Item(IDC_WIZARD_TYPE)->SetFocus();
        return;
    }
    PlaceControl(IDC_WIZARD_LIST, CRect(166, 13, 312, 93));
    Item(IDC_WIZARD_LIST)->SetFocus();
}
