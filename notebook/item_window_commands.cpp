// Bringing the windows of the notebook's current items to the front.

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"

#include "platform/classlib/frame.h"

namespace {

// A minimised item window is restored first; then its frame becomes the front window of
// its kind (the active child of the main window).
void BringItemWindowForward(ONotebookItem* pItem) {
    if (pItem->IsFrameIconic())
        pItem->ShowFrame(SW_RESTORE);
    OItemView* view = pItem->GetView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
        return;
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->MDIActivate();
    else
        ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace

void ONotebookDoc::ShowCurrentWorksheet() {
    if (ONotebookItem* data = GetCurrentDataItem())
        BringItemWindowForward(data);
}

void ONotebookDoc::ShowCurrentPage() {
    if (m_pCurrentOther)
        BringItemWindowForward(m_pCurrentOther);
}
