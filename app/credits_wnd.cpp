/*
 * Scrolls a picture by copying a moving section of an off-screen drawing into the window. Creation
 * draws the picture once and starts a timer; each tick raises the row offset and asks for a
 * repaint. The last tick and a mouse click both end in WM_CLOSE, after which OnDestroy releases
 * the drawing resources and PostNcDestroy deletes the object, so it has to be allocated with new.
 */
#include "app/credits_wnd.h"

#include "app/picture_popup.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wm_rows.h"
#include "util/bitmap_drawing.h"

IMPLEMENT_DYNAMIC(OCreditsWnd, CWnd)

BEGIN_MESSAGE_MAP(OCreditsWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char* kNoCreditsBitmap = "Not Enough Memory to load Credits Bitmap";

} // namespace

BOOL OCreditsWnd::Create(CWnd* pParentWnd) {
    return CreatePicturePopup(*this, pParentWnd);
}

int OCreditsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_bitmap.LoadBitmap(IDB_CREDITS)) {
        m_bitmap.DeleteObject();
        AfxMessageBox(kNoCreditsBitmap);
        return -1;
    }
    BITMAP info;
    m_bitmap.GetBitmap(&info);
    SetWindowPos(nullptr, 0, 0, info.bmWidth, kCreditsWindowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_rectPicture.SetRect(0, 0, info.bmWidth, info.bmHeight);
    m_nPictureHeight = info.bmHeight;

    m_hWindowDC = ::GetDC(m_hWnd);
    m_hPictureDC = CreateOffscreenDC(m_hWindowDC, &m_rectPicture);
    DrawBitmapCentered(m_hPictureDC, &m_rectPicture, m_bitmap, kCreditsTransparent);
    m_nScroll = 0;
    SetTimer(kCreditsTimer, kCreditsTickInterval);
    return 0;
}

void OCreditsWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::BitBlt(dc, 0, 0, client.Width(), client.Height(), m_hPictureDC, 0, m_nScroll, SRCCOPY);
}

void OCreditsWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kCreditsTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // A picture 1000 pixels high reaches offset 1000 on tick 1000 and closes on tick 1001, after
    // about 100 seconds.
    if (m_nScroll >= m_nPictureHeight) {
        // The window and this object are gone when the close returns.
        SendMessage(WM_CLOSE);
        return;
    }
    // The picture moves up one pixel.
    ++m_nScroll;
    // FALSE skips the background erase, which would flicker between ticks.
    Invalidate(FALSE);
}

void OCreditsWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    SendMessage(WM_CLOSE);
}

void OCreditsWnd::OnDestroy() {
    // Both handles are still null when creation stopped at the bitmap. The flush takes the window
    // DC as an argument, so that DC is released after it.
    if (m_hPictureDC)
        FlushOffscreenDC(m_hPictureDC, m_hWindowDC, TRUE);
    m_hPictureDC = nullptr;
    if (m_hWindowDC)
        ::ReleaseDC(m_hWnd, m_hWindowDC);
    m_hWindowDC = nullptr;
    KillTimer(kCreditsTimer);
    m_bitmap.DeleteObject();
    CWnd::OnDestroy();
}

void OCreditsWnd::PostNcDestroy() {
    delete this;
}
