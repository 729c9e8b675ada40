// What the main frame's bars do for the graph page view that is active.

#include "app/main_frame.h"

#include "engines/pagewin/pagewin_api.h"
#include "page/page_client_item_view.h"
#include "page/page_view_tools.h"
#include "platform/classlib/cmdtarget.h"

namespace {

// Page views count zoom percentages in tens.
constexpr int kZoomUnit = 10;

} // namespace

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
    if (hView == m_hZoomBoxView)
        return;
    m_hZoomBoxView = hView;
    if (!view)
        return;
    const LRESULT tens = ::SendMessage(view->GetPageWindow(), pagewin::message::kGetZoom, 0, 0);
    m_wndToolBar.SetZoomControl(view->GetZoomIndex(), static_cast<int>(tens) * kZoomUnit);
}
