/*
 * Fills a modal dialog with a picture and a version text, and opens two further windows from its
 * buttons. The bitmap loaded during initialisation is the shared state: painting reads it and
 * destruction frees it.
 */
#include "app/about_dlg.h"

#include "app/credits_wnd.h"
#include "app/diagnostics_dlg.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/wm_rows.h"
#include "util/bitmap_drawing.h"

IMPLEMENT_DYNAMIC(OAboutDlg, CDialog)

BEGIN_MESSAGE_MAP(OAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ABOUT_SYSTEM_INFO, OnSystemInfo)
    ON_BN_CLICKED(IDC_ABOUT_CREDITS, OnCredits)
END_MESSAGE_MAP()

OAboutDlg::OAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

BOOL OAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_bitmap.LoadBitmap(IDB_ABOUT)) {
        m_bitmap.DeleteObject();
        AfxThrowMemoryException();
    }
    CString version;
    version.LoadString(IDS_ABOUT_VERSION);
    SetDlgItemText(m_hWnd, IDC_ABOUT_VERSION, version);
    return TRUE;
}

void OAboutDlg::OnPaint() {
    CPaintDC dc(this);
    // The CPaintDC above has already validated the update region, so an early return does not
    // bring the same paint message back.
    if (::IsRectEmpty(&dc.m_ps.rcPaint) || !m_bitmap.GetSafeHandle())
        return;
    BITMAP info;
    m_bitmap.GetBitmap(&info);
    // A 300 by 200 picture gives an area of 318 by 218, which leaves 9 pixels on each side once it
    // is centred.
    const CRect area(0, 0, info.bmWidth + kAboutPictureMargin, info.bmHeight + kAboutPictureMargin);
    const HDC offscreen = CreateOffscreenDC(dc, &area);
    DrawBitmapCentered(offscreen, &area, m_bitmap, kAboutTransparent);
    FlushOffscreenDC(offscreen, dc, TRUE);
}

void OAboutDlg::OnDestroy() {
    m_bitmap.DeleteObject();
    CDialog::OnDestroy();
}

void OAboutDlg::OnSystemInfo() {
    ODiagnosticsDlg diagnostics(this);
    diagnostics.DoModal();
}

void OAboutDlg::OnCredits() {
    // The window belongs to itself from here on.
    auto* credits = new OCreditsWnd;
    credits->Create(this);
}
