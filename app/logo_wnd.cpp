#include "app/logo_wnd.h"

#include "app/cvd_notebook_app.h"
#include "app/picture_popup.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wm_rows.h"
#include "util/bitmap_drawing.h"

IMPLEMENT_DYNAMIC(OLogoWnd, CWnd)

BEGIN_MESSAGE_MAP(OLogoWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Where the text goes beside the picture, before it is measured.
constexpr RECT kTextArea = {317, 32, 317 + 140, 32 + 100};
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX;
// The size the window is made with; it takes the picture's size while it is created.

constexpr const char* kNoLogoBitmap = "Not Enough Memory to Load Logo Bitmap";

} // namespace

UINT ChooseLogoBitmap(int nColorDepth) {
    constexpr int kPaletteDepth = 8;
    if (nColorDepth > kPaletteDepth)
        return IDB_LOGO;
    if (nColorDepth == kPaletteDepth)
        return IDB_LOGO_256;
    return IDB_LOGO_FEW_COLORS;
}

BOOL OLogoWnd::Create(CWnd* pParentWnd) {
    return CreatePicturePopup(*this, pParentWnd);
}

int OLogoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    {
        CClientDC screen(this);
        m_nColorDepth = screen.GetDeviceCaps(BITSPIXEL) * screen.GetDeviceCaps(PLANES);
    }
    m_nBitmapId = ChooseLogoBitmap(m_nColorDepth);
    if (!m_bitmap.LoadBitmap(m_nBitmapId)) {
        AfxMessageBox(kNoLogoBitmap);
        return -1;
    }
    BITMAP info;
    m_bitmap.GetBitmap(&info);
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(&m_rectWindow);

    m_rectText = kTextArea;
    if (!m_strText.IsEmpty()) {
        CClientDC dc(this);
        dc.SelectStockObject(ANSI_VAR_FONT);
        dc.DrawText(m_strText, -1, &m_rectText, kTextFormat | DT_CALCRECT);
    }
    SetTimer(kLogoTimer, kLogoTickInterval);
    return 0;
}

void OLogoWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The display has true colour, so the 256-colour picture's palette needs no realising:
    // every picture is drawn the same way.
    if (!DrawBitmapCentered(dc, &client, m_bitmap, kLogoTransparent)) {
        ::MessageBeep(0);
        return;
    }
    if (m_strText.IsEmpty())
        return;
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(ANSI_VAR_FONT);
    CRect text = m_rectText;
    dc.DrawText(m_strText, -1, &text, kTextFormat);
}

void OLogoWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kLogoTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nTicks < kLogoTicksBeforeClose) {
        ++m_nTicks;
        return;
    }
    // The window and this object are gone when the close returns.
    SendMessage(WM_CLOSE);
}

void OLogoWnd::OnDestroy() {
    if (OCVDNotebookApp* app = GetCVDNotebookApp(); app && app->GetLogoWindow() == this)
        app->SetLogoWindow(nullptr);
    KillTimer(kLogoTimer);
    m_bitmap.DeleteObject();
    CWnd::OnDestroy();
}

void OLogoWnd::PostNcDestroy() {
    delete this;
}
