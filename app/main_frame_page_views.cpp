// What the main frame's bars do for the graph page view that is active.

#include "app/main_frame.h"

#include "page/cvd_page_client_item_view.h"
#include "page/page_view_tools.h"
#include "platform/classlib/cmdtarget.h"

OPageClientItemView* OMainFrame::GetActivePageView() {
    CFrameWnd* child = GetActiveFrame();
    return child && child != this ? dynamic_cast<OPageClientItemView*>(child->GetActiveView()) : nullptr;
}

BOOL OMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    OPageClientItemView* view = GetActivePageView();
    if (!view)
        return FALSE;
    OPageViewTools tools(*view);
    return tools.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void OMainFrame::OnUpdateZoomControl(CCmdUI* pCmdUI) {
    OPageClientItemView* view = GetActivePageView();
    pCmdUI->Enable(view != nullptr);
    HWND hView = view ? view->GetSafeHwnd() : nullptr;
    const int index = view ? view->GetZoomIndex() : -1;
    // Every graph page view the program makes is the product's, which knows the typed level.
    auto* product = dynamic_cast<OCVDPageClientItemView*>(view);
    const int percent = product ? product->GetZoomPercent() : -1;
    // The box is set only on a change, so a level being typed into it stays until committed.
    if (hView == m_hZoomBoxView && index == m_nZoomBoxIndex && percent == m_nZoomBoxPercent)
        return;
    m_hZoomBoxView = hView;
    m_nZoomBoxIndex = index;
    m_nZoomBoxPercent = percent;
    if (view)
        m_wndToolBar.SetZoomControl(index, percent);
}
