// The zoom level typed into the main tool bar's zoom box, and the percentage the box shows.

#include "page/cvd_page_client_item_view.h"

#include "app/main_frame.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"

namespace {

// Page windows zoom in tens of percent; a typed level is taken from 10 % to 2500 %.
constexpr int kZoomUnit = 10;
constexpr int kLowestZoomLevel = 10;
constexpr int kHighestZoomLevel = 2500;

} // namespace

void OCVDPageClientItemView::SetZoomLevel(int nPercent) {
    if (nPercent >= kLowestZoomLevel && nPercent <= kHighestZoomLevel && m_hPageWindow) {
        ::SendMessage(m_hPageWindow, pagewin::message::kSetZoom, static_cast<WPARAM>(nPercent / kZoomUnit),
                      0);
        SetZoomIndex(kZoomCustom);
        m_nZoomPercent = nPercent;
    }
    auto* frame = dynamic_cast<OMainFrame*>(AfxGetMainWnd());
    if (!frame || !frame->HasControlBars())
        return;
    frame->GetMainToolBar()->SetZoomControl(GetZoomIndex(), GetZoomPercent());
}

int OCVDPageClientItemView::GetZoomPercent() {
    if (GetZoomIndex() == kZoomCustom && m_nZoomPercent)
        return m_nZoomPercent;
    const LRESULT tens = m_hPageWindow ? ::SendMessage(m_hPageWindow, pagewin::message::kGetZoom, 0, 0) : 0;
    return static_cast<int>(tens) * kZoomUnit;
}
