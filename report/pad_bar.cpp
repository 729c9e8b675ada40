/*
 * Creates the bar's window, with the CBRS bits kept for the layout and masked out of the window
 * style.
 */
#include "report/pad_bar.h"

BOOL CPadBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCSTR className =
        AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
    return CWnd::Create(className, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                        pParentWnd, nID);
}

CSize CPadBar::CalcFixedLayout(BOOL, BOOL) {
    // Asks for more width than a frame has; the layout limits it.
    return CSize(32767, m_nHeight);
}
