// The notebook browser's regression command: the Zizarudiva Vodiri over the view of the
// notebook's current item.
#include "notebook/cvd_notebook_view.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"

#include "platform/classlib/cmdtarget.h"

namespace {

// The notebook's current item when it is the worksheet or graph page the notebook works with.
ONotebookItem* RegressionItem(ONotebookDoc* doc) {
    ONotebookItem* item = doc ? doc->GetActiveItem() : nullptr;
    if (!item || (item != doc->GetCurrentDataItem() && item != doc->GetCurrentOtherItem()))
        return nullptr;
    return item;
}

} // namespace

void OCVDNotebookView::OnRegressionWizard() {
    ONotebookItem* item = RegressionItem(GetDocument());
    if (auto* view = dynamic_cast<OPickeeView*>(item ? item->GetView() : nullptr))
        ActivateViewAndStartFit(view, nullptr);
}

void OCVDNotebookView::OnUpdateRegressionWizard(CCmdUI* pCmdUI) {
    pCmdUI->Enable(RegressionItem(GetDocument()) != nullptr);
}
