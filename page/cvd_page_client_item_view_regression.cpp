// The product page view's regression command: the Zizarudiva Vodiri with this page.
#include "page/cvd_page_client_item_view.h"

void OCVDPageClientItemView::OnRegressionWizard() {
    ActivateViewAndStartFit(this, nullptr);
}

LRESULT OCVDPageClientItemView::OnStartFit(WPARAM, LPARAM lParam) {
    return StartFitFromMessage(this, lParam);
}
