// Statistics/Linear Regression: a regression line on the current graph.

#include "notebook/cvd_notebook_doc.h"

#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "worksheet/dw_doc_item.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/frame.h"
#include "platform/win/winapi.h"

namespace {

// A null page and a page whose view is of another class both give null, so callers have a single
// case to test.
OCVDPageClientItemView* ViewOfPage(OPageClientItem* pPage) {
    return pPage ? dynamic_cast<OCVDPageClientItemView*>(pPage->GetView()) : nullptr;
}

// The current page's view, else the view of the first page the current worksheet feeds.
OCVDPageClientItemView* RegressionPageView(OCVDNotebookDoc& doc) {
    // A current item that is not a page fails the cast and gives null, which leads on to the
    // worksheet lookup below.
    if (OCVDPageClientItemView* view = ViewOfPage(dynamic_cast<OPageClientItem*>(doc.GetCurrentOtherItem())))
        return view;
    auto* worksheet = dynamic_cast<ODWDocItem*>(doc.GetCurrentDataItem());
    return worksheet ? ViewOfPage(dynamic_cast<OPageClientItem*>(worksheet->GetFirstDependent())) : nullptr;
}

} // namespace

void OCVDNotebookDoc::OnLinearRegression() {
    OCVDPageClientItemView* view = RegressionPageView(*this);
    if (!view)
        return;
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, so the frame only comes to the top,
    // before the view's dialog opens.
    if (CFrameWnd* frame = view->GetParentFrame())
        ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    view->RunPropertyDialog();
}

void OCVDNotebookDoc::OnUpdateLinearRegression(CCmdUI* pCmdUI) {
    OCVDPageClientItemView* view = RegressionPageView(*this);
    // This is the lookup the command itself makes, so the item is grayed wherever the command
    // would return without doing anything.
    pCmdUI->Enable(view && view->CanAddLinearRegression());
}
