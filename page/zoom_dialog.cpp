/*
 * Lets the user choose a zoom and hands it to the page view on OK. The radio buttons set
 * m_nZoomIndex through the kChoices table, while the edit box and the track bar update each other
 * and switch the choice to Custom. Because filling one control raises notices like those of a
 * user's change, m_bFilling is set around such updates and the handlers then return early. The
 * view is written to only in OnOK, after a custom percentage has passed the range check.
 */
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
// OnInitDialog also picks entries by position, [3] for 400 % and [1] for 100 %, so the order of
// the rows matters.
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
    // Without a view there is no zoom to show, so the dialog ends as cancelled before any control
    // is filled.
    if (!m_pView) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Setting the edit text below raises EN_CHANGE; without this flag OnPercentChange would take
    // it for typing and choose Custom as the dialog opens.
    m_bFilling = TRUE;
    const HWND track = ::GetDlgItem(m_hWnd, IDC_ZOOM_TRACK);
    m_wndTrack.SubclassDlgItem(IDC_ZOOM_TRACK, this);
    ::SendMessage(track, TBM_SETRANGE, TRUE, MAKELPARAM(kCustomZoomLowest, kCustomZoomHighest));
    ::SendMessage(track, TBM_SETLINESIZE, 0, kTrackLine);
    ::SendMessage(track, TBM_SETPAGESIZE, 0, kTrackPage);
    m_wndTrack.SetFormat("%.0f");
    m_wndTrack.SetBuddy(this, IDC_ZOOM_PERCENT);
    m_nZoomIndex = m_pView->GetZoomIndex();
    // Full screen is never kept: a view showing it opens on 400 %.
    const ZoomChoice* shown = &kChoices[3];
    for (const ZoomChoice& choice : kChoices)
        if (choice.index == m_nZoomIndex && choice.index != kZoomFullScreen)
            shown = &choice;
    // A custom zoom shows the percentage drawn; a view that has none (it fits the page) shows
    // what the fixed zoom it is nearest would.
    int percent = shown->percent;
    if (shown->index == kZoomCustom) {
        // Tried in turn until one lies within 10 to 2500: the stored percentage, the view's
        // present one, then 100. A stored 0, for example, falls through to the second.
        percent = m_pView->GetStoredZoomPercent();
        if (percent < kCustomZoomLowest || percent > kCustomZoomHighest)
            percent = m_pView->GetZoomPercent();
        if (percent < kCustomZoomLowest || percent > kCustomZoomHighest)
            percent = kChoices[1].percent;
    }
    ::CheckRadioButton(m_hWnd, IDC_ZOOM_400, IDC_ZOOM_CUSTOM, shown->button);
    ::SetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, static_cast<UINT>(percent), FALSE);
    // Reads the edit box, so it has to follow the call that sets the text.
    m_wndTrack.UpdateFromBuddyText();
    m_bFilling = FALSE;
    return TRUE;
}

// Looks the button up in kChoices, so IDC_ZOOM_200 gives kZoom200. The percentage in the edit box
// is left alone.
void OZoomDlg::OnChoice(UINT nID) {
    for (const ZoomChoice& choice : kChoices)
        if (choice.button == static_cast<int>(nID))
            m_nZoomIndex = choice.index;
}

void OZoomDlg::ChooseCustom() {
    if (m_nZoomIndex == kZoomCustom)
        return;
    // CheckRadioButton sends no click notice, so OnChoice does not run and the index is set here.
    m_nZoomIndex = kZoomCustom;
    ::CheckRadioButton(m_hWnd, IDC_ZOOM_400, IDC_ZOOM_CUSTOM, IDC_ZOOM_CUSTOM);
}

// Handles only the zoom track bar; scroll messages of other controls, or without one, are ignored.
void OZoomDlg::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
    const HWND track = ::GetDlgItem(m_hWnd, IDC_ZOOM_TRACK);
    if (m_bFilling || !pScrollBar || pScrollBar->GetSafeHwnd() != track)
        return;
    ChooseCustom();
    // Writing the edit text raises EN_CHANGE, which would send OnPercentChange back to the track
    // bar in the middle of the user's move.
    m_bFilling = TRUE;
    m_wndTrack.UpdateBuddyText();
    m_bFilling = FALSE;
}

// Runs on each edit, so half-typed values pass through here; the range is checked only on OK.
void OZoomDlg::OnPercentChange() {
    if (m_bFilling)
        return;
    ChooseCustom();
    m_wndTrack.UpdateFromBuddyText();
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
        // Read signed, so that a negative percentage is refused as one, never taken as a
        // large unsigned number.
        BOOL number = FALSE;
        const int percent = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_ZOOM_PERCENT, &number, TRUE));
        // An empty or non-numeric box leaves number FALSE and is refused like 9 or 2501. The
        // dialog stays open with the focus on the edit box, and the view is unchanged.
        if (!number || percent < kCustomZoomLowest || percent > kCustomZoomHighest) {
            CString message;
            message.Format(CString::Loaded(IDS_CUSTOM_ZOOM_RANGE).GetString(), kCustomZoomLowest,
                           kCustomZoomHighest);
            AfxMessageBox(message.GetString(), MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(CWnd::FromHandle(edit));
            return;
        }
        // Stored ahead of SetZoomIndex, so the view already has the percentage when it is switched
        // to Custom.
        m_pView->StoreZoomPercent(percent);
    }
    m_pView->SetZoomIndex(m_nZoomIndex);
    EndDialog(IDOK);
}
