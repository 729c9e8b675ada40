// The product worksheet view's regression command: the Zizarudiva Vodiri over this worksheet.
#include "worksheet/cvd_dw_client_item_view.h"

#include "app/notebook_app.h"

#include "platform/classlib/frame.h"

void OCVDDWClientItemView::OnRegressionWizard() {
    if (CFrameWnd* frame = GetParentFrame())
        frame->ActivateFrame();
    if (ONotebookApp* app = GetNotebookApp())
        app->RunNonlinearRegression(this, nullptr);
}
