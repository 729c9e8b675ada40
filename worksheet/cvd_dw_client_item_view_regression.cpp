// The product worksheet view's regression command: the Zizarudiva Vodiri over this worksheet.
#include "worksheet/cvd_dw_client_item_view.h"

void OCVDDWClientItemView::OnRegressionWizard() {
    ActivateViewAndStartFit(this, nullptr);
}

LRESULT OCVDDWClientItemView::OnStartFit(WPARAM, LPARAM lParam) {
    return StartFitFromMessage(this, lParam);
}
