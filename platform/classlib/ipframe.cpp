/*
 * Lays out and paints the border round an in-place frame, and keeps that frame a plain child
 * window. During layout the resize bar covers the whole rectangle it is given, then shrinks that
 * rectangle by kEdge on each side for the window placed after it. DoPaint draws with the same
 * kEdge, so picture and layout agree. Requests for the status bar pass on to m_pMainFrame while
 * its window exists.
 */
#include "platform/classlib/ipframe.h"

#include "platform/classlib/wm_rows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COleResizeBar, CControlBar)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(COleResizeBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParentResize)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// COleResizeBar

COleResizeBar::COleResizeBar() {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

COleResizeBar::~COleResizeBar() = default;

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // The CBRS_ bits describe the bar and stay in m_dwStyle; the window gets the others. Its empty
    // rectangle is filled in by the layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(nullptr, nullptr, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CSize COleResizeBar::CalcFixedLayout(BOOL, BOOL) {
    CRect rect;
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&rect);
    return rect.Size();
}

LRESULT COleResizeBar::OnSizeParentResize(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || !(GetStyle() & WS_VISIBLE))
        return 0;
    const CRect whole(layout->rect);
    // Without hDWP the pass only measures: the rectangle still shrinks, but the bar does not move.
    if (layout->hDWP)
        MoveWindow(&whole);
    // The view lies inside the edge, above the bar.
    layout->rect.left += kEdge;
    layout->rect.top += kEdge;
    // Keeps the width from going negative in a tiny frame: edges 0 and 6 give left 4 and right
    // max(4, 2) = 4.
    layout->rect.right = std::max(layout->rect.left, layout->rect.right - kEdge);
    layout->rect.bottom = std::max(layout->rect.top, layout->rect.bottom - kEdge);
    return 0;
}

void COleResizeBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    // A hatched edge with a handle at each corner and the middle of each side.
    const COLORREF edge = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF handle = ::GetSysColor(COLOR_WINDOWTEXT);
    for (int x = rect.left; x < rect.right; x += 2) {
        pDC->FillSolidRect(x, rect.top, 1, kEdge, edge);
        pDC->FillSolidRect(x, rect.bottom - kEdge, 1, kEdge, edge);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        pDC->FillSolidRect(rect.left, y, kEdge, 1, edge);
        pDC->FillSolidRect(rect.right - kEdge, y, kEdge, 1, edge);
    }
    // For a client width of 100 the handles start at x = 0, 48 and 96. The loop skips the pair of
    // middle values, which would lie in the centre of the view.
    const int xs[] = {rect.left, (rect.left + rect.right - kEdge) / 2, rect.right - kEdge};
    const int ys[] = {rect.top, (rect.top + rect.bottom - kEdge) / 2, rect.bottom - kEdge};
    for (int x : xs)
        for (int y : ys)
            if (x != xs[1] || y != ys[1])
                pDC->FillSolidRect(x, y, kEdge, kEdge, handle);
}

void COleResizeBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// ---------------------------------------------------------------------------------------------
// COleDropTarget

COleDropTarget::~COleDropTarget() {
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    if (!pWnd || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    // Only the handle is kept, so a second Register replaces the first.
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    m_hWnd = nullptr;
}

// ---------------------------------------------------------------------------------------------
// COleIPFrameWnd

BOOL COleIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
    cs.style &= ~(WS_CAPTION | WS_THICKFRAME);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    return TRUE;
}

void COleIPFrameWnd::SaveBarState() {}

CWnd* COleIPFrameWnd::GetMessageBar() {
    if (m_pMainFrame && ::IsWindow(m_pMainFrame->m_hWnd))
        return m_pMainFrame->GetMessageBar();
    return CFrameWnd::GetMessageBar();
}
