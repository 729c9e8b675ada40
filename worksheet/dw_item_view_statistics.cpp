// View/Statistics: the worksheet's column statistics in a frame of their own.

#include "worksheet/dw_item_view.h"

#include "app/notebook_app.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"
#include "worksheet/col_stat_view.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/string.h"

// Shows the column statistics of this worksheet, one view at a time. If a statistics view is
// already attached, its frame is just activated. Otherwise OpenColumnStatistics builds a frame on
// the same notebook document, titled with the item's name, and the document's views are updated
// once that succeeds.
void ODWItemView::ShowStatistics() {
    if (m_pColStatView) {
        if (CFrameWnd* frame = m_pColStatView->GetParentFrame())
            frame->ActivateFrame();
        return;
    }
    ONotebookDoc* notebook = GetDocument();
    if (!notebook || !m_pItem)
        return;
    // Maximized child frames are restored first, since a new MDI child would otherwise open
    // maximized too.
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;) {
        CView* view = notebook->GetNextView(pos);
        auto* frame = view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
        if (frame && frame->IsZoomed())
            frame->MDIRestore();
    }
    if (OpenColumnStatistics(m_pItem->GetName()))
        notebook->UpdateAllViews(nullptr, 1);
}

BOOL ODWItemView::OpenColumnStatistics(const CString& itemName) {
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* statistics = app ? app->GetColStatTemplate() : nullptr;
    ONotebookDoc* notebook = GetDocument();
    if (!statistics || !notebook)
        return FALSE;
    CFrameWnd* frame = statistics->CreateNewFrame(notebook, nullptr);
    if (!frame)
        return FALSE;
    CString title = itemName;
    title += CString::Loaded(IDS_COLUMN_STATISTICS_TITLE);
    frame->SetWindowText(title.GetString());
    statistics->InitialUpdateFrame(frame, notebook, TRUE);
    // The active view is looked up only after InitialUpdateFrame, which activates it. It is given
    // its worksheet view before its statistics window is created.
    if (auto* view = dynamic_cast<OColStatView*>(frame->GetActiveView())) {
        view->SetWorksheetView(this);
        view->CreateStatisticsWindow();
    }
    return TRUE;
}
