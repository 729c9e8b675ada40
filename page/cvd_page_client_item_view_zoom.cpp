// The page view's zoom: the fixed zooms, the level typed into the main tool bar's zoom box,
// the zoom dialog, Zoom Window and Full Screen, and the percentage the zoom box shows.

#include "page/cvd_page_client_item_view.h"

#include "page/enlarged_page.h"
#include "page/zoom_dialog.h"

#include "app/main_frame.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <QRubberBand>

namespace {

// Page windows zoom in tens of percent.
constexpr int kZoomUnit = 10;

} // namespace

OCVDPageClientItemView::~OCVDPageClientItemView() {
    if (m_nMode == kModeZoomArea && m_hPageWindow && ::GetCapture() == m_hPageWindow)
        ::ReleaseCapture();
    delete m_pZoomBand.data();
}

void OCVDPageClientItemView::UpdateZoomBox() {
    auto* frame = dynamic_cast<OMainFrame*>(AfxGetMainWnd());
    if (!frame || !frame->HasControlBars())
        return;
    frame->GetMainToolBar()->SetZoomControl(GetZoomIndex(), GetZoomPercent());
}

void OCVDPageClientItemView::SetZoomLevel(int nPercent) {
    if (nPercent < kCustomZoomLowest || nPercent > kCustomZoomHighest) {
        // A zoom of nothing or less, or beyond what a page can be drawn at, changes nothing.
        CString message;
        message.Format(CString::Loaded(IDS_CUSTOM_ZOOM_RANGE).GetString(), kCustomZoomLowest,
                       kCustomZoomHighest);
        AfxMessageBox(message.GetString(), MB_OK | MB_ICONINFORMATION);
    } else if (m_hPageWindow) {
        SendItemMessage(pagewin::message::kSetZoom, static_cast<WPARAM>(nPercent / kZoomUnit), 0);
        SetZoomIndex(kZoomCustom);
        StoreDrawnZoom();
    }
    UpdateZoomBox();
}

void OCVDPageClientItemView::StoreDrawnZoom() {
    const LRESULT tens = m_hPageWindow ? SendItemMessage(pagewin::message::kGetZoom, 0, 0) : 0;
    if (tens > 0) {
        StoreZoomPercent(static_cast<int>(tens) * kZoomUnit);
        return;
    }
    // The page is fitted to the window: its zoom is the fit, not a percentage.
    StoreZoomPercent(-1);
    if (GetZoomIndex() == kZoomCustom)
        SetZoomIndex(kZoomFitIndex);
}

int OCVDPageClientItemView::GetZoomPercent() {
    // The zoom drawn: pages zoom in whole tens of percent.
    const LRESULT tens = m_hPageWindow ? SendItemMessage(pagewin::message::kGetZoom, 0, 0) : 0;
    if (tens > 0)
        return static_cast<int>(tens) * kZoomUnit;
    return GetZoomIndex() == kZoomCustom && m_nZoomPercent > 0 ? m_nZoomPercent : 0;
}

void OCVDPageClientItemView::OnZoomFit() {
    StoreZoomPercent(-1);
    OPageClientItemView::OnZoomFit();
    UpdateZoomBox();
}
void OCVDPageClientItemView::OnZoom50() {
    StoreZoomPercent(-1);
    OPageClientItemView::OnZoom50();
    UpdateZoomBox();
}
void OCVDPageClientItemView::OnZoom100() {
    StoreZoomPercent(-1);
    OPageClientItemView::OnZoom100();
    UpdateZoomBox();
}
void OCVDPageClientItemView::OnZoom200() {
    StoreZoomPercent(-1);
    OPageClientItemView::OnZoom200();
    UpdateZoomBox();
}
void OCVDPageClientItemView::OnZoom400() {
    StoreZoomPercent(-1);
    OPageClientItemView::OnZoom400();
    UpdateZoomBox();
}

void OCVDPageClientItemView::OnViewZoom() {
    const int previous = GetZoomIndex();
    OZoomDlg dialog(this, this);
    dialog.DoModal();
    ApplyDialogZoom(previous);
}

void OCVDPageClientItemView::ApplyDialogZoom(int nPreviousIndex) {
    switch (GetZoomIndex()) {
    case kZoom50:
    case kZoom100:
    case kZoom200:
    case kZoom400:
    case kZoomFitIndex:
        StoreZoomPercent(-1);
        ApplyZoomIndex();
        UpdateZoomBox();
        break;
    case kZoomFullScreen:
        SetZoomIndex(nPreviousIndex);
        OnViewFullScreen();
        break;
    case kZoomCustom:
        if (m_nZoomPercent > 0)
            SendItemMessage(pagewin::message::kSetZoom, static_cast<WPARAM>(m_nZoomPercent / kZoomUnit), 0);
        StoreDrawnZoom();
        UpdateZoomBox();
        break;
    default:
        SetZoomIndex(nPreviousIndex);
        break;
    }
}

void OCVDPageClientItemView::OnZoomWindow() {
    if (!m_hPageWindow)
        return;
    SetZoomIndex(kZoomCustom);
    BeginZoomArea();
}

void OCVDPageClientItemView::OnViewFullScreen() {
    if (m_hPageWindow)
        ShowEnlargedPage(m_hPageWindow);
}
