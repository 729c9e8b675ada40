// The road from a view to the application's Zizarudiva Vodiri.
#include "notebook/item_view.h"

#include "regression/fit_doc_item.h"

#include "app/notebook_app.h"

#include "platform/classlib/frame.h"

// A null view only skips the activation; the fit is still requested. FALSE also covers having no
// application object.
BOOL ActivateViewAndStartFit(OPickeeView* pView, OFitDocItem* pItem) {
    if (pView) {
        if (CFrameWnd* frame = pView->GetParentFrame())
            frame->ActivateFrame();
    }
    ONotebookApp* app = GetNotebookApp();
    return app ? app->RunNonlinearRegression(pView, pItem) : FALSE;
}

LRESULT StartFitFromMessage(OPickeeView* pView, LPARAM lParam) {
    auto* item = reinterpret_cast<OFitDocItem*>(lParam);
    // A null item is let through, while any other pointer must pass IsLive before it is used.
    if (item && !OFitDocItem::IsLive(item))
        return 1;
    ActivateViewAndStartFit(pView, item);
    return 1;
}
