/*
 * Keeps a report window's place, maximised state and bar layout in the shared editor services, so
 * that they outlast the window. OnCreate makes the two bars, the first ActivateFrame applies what
 * the services hold, and OnDestroy writes the current state back. The bar layout goes both ways
 * through BarLayout, which finds it by the active view's report, so without such a view the bars
 * are neither restored nor stored.
 */
#include "report/pad_frame.h"

#include "report/pad_item_view.h"
#include "report/pad_services.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/wm_rows.h"

IMPLEMENT_DYNCREATE(CMainFrame, OMDIFrameBrat)

BEGIN_MESSAGE_MAP(CMainFrame, OMDIFrameBrat)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_VIEW_RULER, ID_VIEW_FORMATBAR, OnViewBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_RULER, ID_VIEW_FORMATBAR, OnUpdateViewBar)
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (OMDIFrameBrat::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bars take their strips from the top in this order: formats, then the ruler.
    if (!m_wndFormatBar.Create(this, CBRS_TOP, kFormatBarId) || !m_wndRuler.Create(this, CBRS_TOP, kRulerId))
        return -1;
    return 0;
}

void CMainFrame::OnViewBar(UINT nID) {
    CControlBar& bar = nID == ID_VIEW_RULER ? static_cast<CControlBar&>(m_wndRuler) : m_wndFormatBar;
    ShowControlBar(&bar, !bar.IsVisible(), FALSE);
}

void CMainFrame::OnUpdateViewBar(CCmdUI* pCmdUI) {
    const CControlBar& bar =
        pCmdUI->m_nID == ID_VIEW_RULER ? static_cast<const CControlBar&>(m_wndRuler) : m_wndFormatBar;
    pCmdUI->SetCheck(bar.IsVisible() ? 1 : 0);
}

CDockState* CMainFrame::BarLayout() {
    CPadServices* services = GetPadServices();
    const auto* view = dynamic_cast<OCVDPadItemView*>(GetActiveView());
    const CReportPadDoc* doc = view ? view->GetReportDoc() : nullptr;
    if (!services || !doc)
        return nullptr;
    // Rich reports show their bars as the primary layout says, text reports as the other.
    return &services->GetDockState(doc->GetDocType(), doc->IsRichFormat());
}

void CMainFrame::ActivateFrame(int nCmdShow) {
    // Later activations leave the window where the user has put it.
    if (!m_bPlaced) {
        m_bPlaced = TRUE;
        if (const CPadServices* services = GetPadServices()) {
            if (const CRect place = services->GetFrameRect(); !place.IsRectEmpty())
                MoveWindow(&place);
            // An explicit show command wins over the remembered state; only the default -1 gives
            // way to it.
            if (services->IsMaximized() && nCmdShow == -1)
                nCmdShow = SW_SHOWMAXIMIZED;
        }
        if (const CDockState* layout = BarLayout())
            SetDockState(*layout);
    }
    OMDIFrameBrat::ActivateFrame(nCmdShow);
}

void CMainFrame::OnDestroy() {
    if (CDockState* layout = BarLayout())
        GetDockState(*layout);
    if (CPadServices* services = GetPadServices()) {
        services->SetMaximized(IsZoomed());
        // The rectangle of a maximised or minimised window is not its normal place, so the one
        // stored before is kept.
        if (!IsZoomed() && !IsIconic()) {
            CRect place;
            GetWindowRect(&place);
            // GetWindowRect answers in screen coordinates, but MoveWindow places a child window in
            // its parent's client coordinates.
            if (CWnd* parent = GetParent())
                parent->ScreenToClient(&place);
            services->SetFrameRect(place);
        }
    }
    OMDIFrameBrat::OnDestroy();
}
