#include "page/zoom_dialog.h"

#include "page/cvd_page_client_item_view.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNAMIC(OZoomDlg, CDialog)

BEGIN_MESSAGE_MAP(OZoomDlg, CDialog)
    ON_COMMAND_RANGE(IDC_ZOOM_400, IDC_ZOOM_CUSTOM, OnChoice)
    ON_WM_HSCROLL()
    ON_EN_CHANGE(IDC_ZOOM_PERCENT, OnPercentChange)
    ON_BN_CLICKED(IDC_ZOOM_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr ULONG_PTR kZoomHelpContext = 2002;
constexpr int kTrackLine = 5;
constexpr int kTrackPage = 25;

// Each choice's radio button, zoom index and the percentage shown with it.
struct ZoomChoice {
    int button;
    int index;
    int percent;
};
constexpr std::array<ZoomChoice, 7> kChoices{{
    {IDC_ZOOM_50, kZoom50, 50},
    {IDC_ZOOM_100, kZoom100, 100},
    {IDC_ZOOM_200, kZoom200, 200},
    {IDC_ZOOM_400, kZoom400, 400},
    {IDC_ZOOM_PAGE_WIDTH, kZoomFitIndex, 10},
    {IDC_ZOOM_FULL_SCREEN, kZoomFullScreen, 400},
    {IDC_ZOOM_CUSTOM, kZoomCustom, 0},
}};

} // namespace

OZoomDlg::OZoomDlg(OCVDPageClientItemView* pView, CWnd* pParent)
    : CDialog(IDD_ZOOM, pParent), m_pView(pView) {}

BOOL OZoomDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pView) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_bFilling = TRUE;
    const HWND track = ::GetDlgItem(m_hWnd, IDC_ZOOM_TRACK);
    ::SendMessage(track, TBM_SETRANGE, TRUE, MAKELPARAM(kCustomZoomLowest, kCustomZoomHighest));
    ::SendMessage(track, TBM_SETLINESIZE, 0, kTrackLine);
    ::SendMessage(track, TBM_SETPAGESIZE, 0, kTrackPage);
    m_nZoomIndex = m_pView->GetZoomIndex();
    // Full screen is never kept: a view showing it opens on 400 %.
    const ZoomChoice* shown = &kChoices[3];
    for (const ZoomChoice& choice : kChoices)
        if (choice.index == m_nZoomIndex && choice.index != kZoomFullScreen)
            shown = &choice;
    const int percent = shown->index == kZoomCustom ? m_pView->GetStoredZoomPercent() : shown->percent;
    ::CheckRadioButton(m_hWnd, IDC_ZOOM_400, IDC_ZOOM_CUSTOM, shown->button);
    ::SetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, static_cast<UINT>(percent), FALSE);
    ::SendMessage(track, TBM_SETPOS, TRUE, percent);
    m_bFilling = FALSE;
    return TRUE;
}

void OZoomDlg::OnChoice(UINT nID) {
    for (const ZoomChoice& choice : kChoices)
        if (choice.button == static_cast<int>(nID))
            m_nZoomIndex = choice.index;
}

void OZoomDlg::ChooseCustom() {
    if (m_nZoomIndex == kZoomCustom)
        return;
    m_nZoomIndex = kZoomCustom;
    ::CheckRadioButton(m_hWnd, IDC_ZOOM_400, IDC_ZOOM_CUSTOM, IDC_ZOOM_CUSTOM);
}

void OZoomDlg::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
    const HWND track = ::GetDlgItem(m_hWnd, IDC_ZOOM_TRACK);
    if (m_bFilling || !pScrollBar || pScrollBar->GetSafeHwnd() != track)
        return;
    ChooseCustom();
    const auto position = static_cast<int>(::SendMessage(track, TBM_GETPOS, 0, 0));
    m_bFilling = TRUE;
    ::SetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, static_cast<UINT>(position), FALSE);
    m_bFilling = FALSE;
}

void OZoomDlg::OnPercentChange() {
    if (m_bFilling)
        return;
    ChooseCustom();
    BOOL number = FALSE;
    const UINT value = ::GetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, &number, FALSE);
    if (!number)
        return;
    const UINT position =
        std::clamp(value, static_cast<UINT>(kCustomZoomLowest), static_cast<UINT>(kCustomZoomHighest));
    ::SendMessage(::GetDlgItem(m_hWnd, IDC_ZOOM_TRACK), TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
}

void OZoomDlg::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kZoomHelpContext);
}

void OZoomDlg::OnOK() {
    if (!m_pView) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_nZoomIndex == kZoomCustom) {
        const HWND edit = ::GetDlgItem(m_hWnd, IDC_ZOOM_PERCENT);
        BOOL number = FALSE;
        const UINT percent = ::GetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, &number, FALSE);
        if (!number || percent < static_cast<UINT>(kCustomZoomLowest) ||
            percent > static_cast<UINT>(kCustomZoomHighest)) {
            CString message;
            message.Format(CString::Loaded(IDS_CUSTOM_ZOOM_RANGE).GetString(), kCustomZoomLowest,
                           kCustomZoomHighest);
            AfxMessageBox(message.GetString(), MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(CWnd::FromHandle(edit));
            return;
        }
        m_pView->StoreZoomPercent(static_cast<int>(percent));
    }
    m_pView->SetZoomIndex(m_nZoomIndex);
    EndDialog(IDOK);
}
