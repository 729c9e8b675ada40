// The worksheet view's window messages: most go on to the grid window after the class
// library's own handling, so that the grid window sees the view's input, focus and state.
#include "worksheet/dw_item_view.h"

#include "worksheet/col_stat_view.h"

#include "app/mdi_frame_dw_view.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "util/message_box.h"
#include "util/process_property.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/winapi.h"

// The scroll, key and mouse messages reach the grid window with the view's own parameters:
// the grid window fills the view, so the view's client coordinates are the grid window's.
BEGIN_MESSAGE_MAP(ODWItemView, ODataView)
    ON_MESSAGE(WM_HSCROLL, OnForwardMessage<WM_HSCROLL>)
    ON_WM_SIZE()
    ON_MESSAGE(WM_VSCROLL, OnForwardMessage<WM_VSCROLL>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, OnForwardMessage<WM_ERASEBKGND>)
    ON_MESSAGE(WM_KEYDOWN, OnForwardMessage<WM_KEYDOWN>)
    ON_MESSAGE(WM_KEYUP, OnForwardMessage<WM_KEYUP>)
    ON_MESSAGE(WM_CHAR, OnForwardMessage<WM_CHAR>)
    ON_MESSAGE(WM_LBUTTONDOWN, OnForwardMessage<WM_LBUTTONDOWN>)
    ON_MESSAGE(WM_LBUTTONUP, OnForwardMessage<WM_LBUTTONUP>)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnForwardMessage<WM_LBUTTONDBLCLK>)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnForwardMessage<WM_RBUTTONDBLCLK>)
    ON_MESSAGE(WM_RBUTTONDOWN, OnForwardMessage<WM_RBUTTONDOWN>)
    ON_MESSAGE(WM_RBUTTONUP, OnForwardMessage<WM_RBUTTONUP>)
    ON_MESSAGE(WM_MOUSEMOVE, OnForwardMessage<WM_MOUSEMOVE>)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, OnForwardMessage<WM_SETFONT>)
    ON_MESSAGE(WM_SETREDRAW, OnForwardMessage<WM_SETREDRAW>)
    ON_MESSAGE(WM_SYSCOMMAND, OnForwardMessage<WM_SYSCOMMAND>)
    ON_MESSAGE(grid::kRequestMessage, OnWorksheetRequest)
    ON_MESSAGE(WM_QUERYDRAGICON, OnForwardMessage<WM_QUERYDRAGICON>)
    ON_MESSAGE(WM_MBUTTONUP, OnForwardMessage<WM_MBUTTONUP>)
    ON_MESSAGE(WM_MBUTTONDBLCLK, OnForwardMessage<WM_MBUTTONDBLCLK>)
    ON_MESSAGE(WM_MDIACTIVATE, OnForwardMessage<WM_MDIACTIVATE>)
    ON_MESSAGE(WM_QUERYENDSESSION, OnForwardMessage<WM_QUERYENDSESSION>)
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_WM_SETFOCUS()
    // The grid window has the keys while the view has the focus: the focus leaving the view,
    // or a menu opening over it, ends what is typed into the grid.
    ON_MESSAGE(WM_KILLFOCUS, OnForwardMessage<WM_KILLFOCUS>)
    ON_MESSAGE(WM_CANCELMODE, OnForwardMessage<WM_CANCELMODE>)
END_MESSAGE_MAP()

void ODWItemView::OnSetFocus(CWnd* pOldWnd) {
    ODataView::OnSetFocus(pOldWnd);
    SendToWorksheet(WM_SETFOCUS, reinterpret_cast<WPARAM>(pOldWnd ? pOldWnd->GetSafeHwnd() : nullptr), 0);
}

void ODWItemView::OnSize(UINT nType, int cx, int cy) {
    ODataView::OnSize(nType, cx, cy);
    if (const HWND window = GetWorksheetWindow())
        ::MoveWindow(window, 0, 0, cx, cy, TRUE);
}

void ODWItemView::OnPaint() {
    { CPaintDC dc(this); }
    SendToWorksheet(WM_PAINT, 0, 0);
}

void ODWItemView::OnDestroy() {
    // The statistics of the worksheet go with it.
    if (OColStatView* statistics = m_pColStatView) {
        m_pColStatView = nullptr;
        statistics->SetWorksheetView(nullptr);
        statistics->OnFileClose();
    }
    ODataView::OnDestroy();
    if (const HWND window = GetWorksheetWindow()) {
        if (auto* destroy = sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>())
            destroy(window);
    }
    m_hWorksheet = nullptr;
}

LRESULT ODWItemView::OnWorksheetRequest(WPARAM wParam, LPARAM lParam) {
    return SendWorksheetMessage(wParam, lParam);
}

LRESULT ODWItemView::OnCloseMessage(WPARAM, LPARAM lParam) {
    // Closing a worksheet that the sibling statistics program is linked to breaks the link.
    auto* frame = dynamic_cast<OMDIFrameDWView*>(GetParentFrame());
    if (frame && frame->GetLinkLevel() > 0) {
        SetMessageBoxModule(AfxGetResourceHandle());
        const int answer = ResMessageBox(m_hWnd, nullptr, kLevelAlways, MB_OKCANCEL, kHelpContextUnchanged,
                                         MAKEINTRESOURCE(IDS_CLOSING_BREAKS_LINK));
        if (answer != IDOK)
            return 0;
    }
    SendToWorksheet(WM_SYSCOMMAND, SC_CLOSE, lParam);
    return 0;
}
