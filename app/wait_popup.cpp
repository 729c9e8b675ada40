/*
 * Places a progress bar and its message according to whether the main frame's status bar is
 * visible. Create finds the bar, measures and shows the message, then makes the control as the
 * bar's child or as a captioned window over the frame. The destructor looks the bar up afresh,
 * since no pointer to it is kept.
 */
#include "app/wait_popup.h"

#include "app/ui_metrics.h"
#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/winapp.h"

#include <algorithm>
#include <cstring>

namespace {

// The control has no id of its own.
constexpr UINT kNoControlId = static_cast<UINT>(-1);
constexpr int kMessagePane = 0;

CStatusBar* MainStatusBar() {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return nullptr;
    auto* bar = dynamic_cast<CStatusBar*>(frame->GetMessageBar());
    // A bar object without a live window counts as no bar, so callers can use the result after a
    // null check alone.
    return bar && ::IsWindow(bar->GetSafeHwnd()) ? bar : nullptr;
}

// The screen's pixels per inch, across and down.
SIZE PixelsPerInch() {
    if (const OUIMetrics* metrics = GetUIMetrics())
        return {metrics->m_nLogPixelsX, metrics->m_nLogPixelsY};
    const HDC screen = ::GetDC(nullptr);
    const SIZE perInch{::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY)};
    ::ReleaseDC(nullptr, screen);
    return perInch;
}

} // namespace

WaitPopup::~WaitPopup() {
    if (CStatusBar* bar = MainStatusBar()) {
        bar->SetPaneText(kMessagePane, "");
        bar->UpdateWindow();
    }
    DestroyWindow();
}

BOOL WaitPopup::Create(LPCSTR lpszMessage) {
    if (!lpszMessage)
        lpszMessage = "";
    CWnd* frame = AfxGetMainWnd();
    const SIZE perInch = PixelsPerInch();
    BOOL created = FALSE;
    CStatusBar* bar = MainStatusBar();
    if (bar && bar->IsWindowVisible()) {
        CRect pane;
        bar->GetItemRect(kMessagePane, &pane);
        CSize text;
        {
            // Measured in the bar's own font: a fresh device context holds the default one, whose
            // width need not match the message as drawn.
            CClientDC dc(bar);
            CFont* previous = dc.SelectObject(bar->GetFont());
            text = dc.GetTextExtent(lpszMessage, static_cast<int>(std::strlen(lpszMessage)));
            dc.SelectObject(previous);
        }
        bar->SetPaneText(kMessagePane, lpszMessage);
        bar->UpdateWindow();

        // Beside the message, a tenth of an inch after it, at most an inch and a half wide
        // and never past the pane; a message that leaves no room gets the pane's last fifth
        // of an inch.
        CRect place(pane.left + text.cx + perInch.cx / 10, pane.top + 1, 0, pane.bottom);
        // At 96 pixels per inch, a pane from 0 to 300 and a message 200 wide give left 209 and
        // right min(353, 300) = 300. A message 295 wide gives left 304, past the pane's end, so
        // the control takes 281 to 300.
        place.right = std::min(place.left + perInch.cx * 3 / 2, pane.right);
        if (place.right <= place.left) {
            place.left = std::max(0, pane.right - perInch.cx / 5);
            place.right = pane.right;
        }
        created = CProgressCtrl::Create(WS_CHILD | WS_VISIBLE, place, bar, kNoControlId);
    } else {
        const int width = perInch.cx * 3;
        const int height = ::GetSystemMetrics(SM_CYCAPTION) * 2;
        CRect frameRect(0, 0, 0, 0);
        if (frame)
            frame->GetWindowRect(&frameRect);
        const int left = frameRect.left + (frameRect.Width() - width) / 2;
        const int top = frameRect.top + (frameRect.Height() - height) / 2;
        const CRect place(left, top, left + width, top + height);
        // Without WS_CHILD the rectangle is in screen coordinates, as GetWindowRect gave it.
        created = CProgressCtrl::Create(WS_VISIBLE | WS_CAPTION, place, frame, kNoControlId);
        if (created)
            SetWindowText(lpszMessage);
    }
    if (created)
        UpdateWindow();
    return created;
}
