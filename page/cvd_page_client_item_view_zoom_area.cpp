// Zoom Window: the user drags a rectangle over the page window and the page zooms onto it.
// While the view tracks the area, the page window's mouse notices come here and the page
// window takes no action of its own on them.
#include "page/cvd_page_client_item_view.h"

#include "page/zoom_area.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/notices_api.h"
#include "platform/classlib/globals.h"
#include "platform/win/host.h"
#include "platform/win/rect.h"
#include "platform/win/winapi.h"

#include <QRubberBand>
#include <QWidget>

#include <algorithm>

namespace {

constexpr UINT IDS_CUSTOM_ZOOM_ERROR = 32011;
// The cursor shown while an area is drawn.
const LPCSTR kZoomCursor = IDC_CROSS;
// A left and top of -1 mean that no press has come yet. As all edges are equal, DrawZoomBand takes
// it for a point and hides the band.
constexpr RECT kNoZoomRect{-1, -1, -1, -1};

// The coordinates are signed: with the mouse captured, a point left of or above the window is
// negative.
POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Inside the rectangle, its right and bottom edges included: the mouse may be held against
// the window's far edges.
BOOL Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

// Returns 0 on success and 1 when the stack is full, which leaves it unchanged.
int OCVDPageClientItemView::PushZoomState(int nMode, HCURSOR hCursor) {
    if (m_nZoomStackCount >= kZoomStackSize)
        return 1;
    m_zoomModes[static_cast<std::size_t>(m_nZoomStackCount)] = nMode;
    m_zoomCursors[static_cast<std::size_t>(m_nZoomStackCount)] = hCursor;
    ++m_nZoomStackCount;
    return 0;
}

// Takes back the latest pair pushed. On an empty stack it returns 1 and leaves both arguments as
// they were.
int OCVDPageClientItemView::PopZoomState(int& nMode, HCURSOR& hCursor) {
    if (m_nZoomStackCount <= 0)
        return 1;
    --m_nZoomStackCount;
    nMode = m_zoomModes[static_cast<std::size_t>(m_nZoomStackCount)];
    hCursor = m_zoomCursors[static_cast<std::size_t>(m_nZoomStackCount)];
    return 0;
}

RECT OCVDPageClientItemView::PageClientRect() const {
    RECT client{0, 0, 0, 0};
    if (m_hPageWindow)
        ::GetClientRect(m_hPageWindow, &client);
    return client;
}

// Captures the mouse and saves the mode and cursor before entering zoom mode; from then on
// TrackZoomArea receives the notices until FinishZoomArea restores them.
void OCVDPageClientItemView::BeginZoomArea() {
    if (!m_hPageWindow)
        return;
    ::SetWindowPos(m_hPageWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetCapture(m_hPageWindow);
    const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, kZoomCursor));
    // If the state cannot be saved, cursor and capture are given back and the mode stays as it
    // was.
    if (PushZoomState(m_nMode, previous) != 0) {
        AfxMessageBox(IDS_CUSTOM_ZOOM_ERROR);
        ::SetCursor(previous);
        ::ReleaseCapture();
        return;
    }
    // Escape reaches the page window, which passes it on as a key notice.
    ::SetFocus(m_hPageWindow);
    m_rcZoom = kNoZoomRect;
    m_nMode = kModeZoomArea;
}

// Returns TRUE for a notice that belongs to the area, which OnPageNotify answers with 1. Other
// notices go on to the usual handlers.
BOOL OCVDPageClientItemView::TrackZoomArea(UINT nCode, LPARAM lParam) {
    using pagewin::Notification;
    if (m_nMode != kModeZoomArea)
        return FALSE;
    const RECT client = PageClientRect();
    switch (static_cast<Notification>(nCode)) {
    case Notification::ButtonDown: {
        const POINT point = PointOf(lParam);
        if (Inside(client, point))
            m_rcZoom = RECT{point.x, point.y, point.x, point.y};
        else
            CancelZoomArea();
        return TRUE;
    }
    case Notification::MouseMove: {
        if (m_rcZoom.left == -1 && m_rcZoom.top == -1)
            return TRUE;
        POINT point = PointOf(lParam);
        // The band stops at the window's edge: a mouse at x = -20 gives a right edge of 0.
        point.x = std::clamp(point.x, client.left, client.right);
        point.y = std::clamp(point.y, client.top, client.bottom);
        m_rcZoom.right = point.x;
        m_rcZoom.bottom = point.y;
        DrawZoomBand();
        return TRUE;
    }
    case Notification::ButtonUp:
    case Notification::ButtonReleased:
        // A release before any press (the one that chose the command) is not the area's.
        if (m_rcZoom.left == -1 && m_rcZoom.top == -1)
            return TRUE;
        // A release outside cancels the area, even though the band was held at the edge while
        // dragging.
        if (Inside(client, PointOf(lParam)))
            FinishZoomArea();
        else
            CancelZoomArea();
        return TRUE;
    case Notification::KeyAction:
        // Other keys do nothing but are still taken, so they do not reach NoticeKeyOrTool.
        if (static_cast<WPARAM>(lParam) == VK_ESCAPE)
            CancelZoomArea();
        return TRUE;
    default:
        return FALSE;
    }
}

// Ends through FinishZoomArea, so capture, cursor and mode are restored in the same way as after a
// finished drag.
void OCVDPageClientItemView::CancelZoomArea() {
    m_rcZoom = kNoZoomRect;
    DrawZoomBand();
    FinishZoomArea();
}

LRESULT OCVDPageClientItemView::OnPreparePicking(WPARAM, LPARAM) {
    // Picking must not start while the area still holds the mouse capture.
    if (m_nMode == kModeZoomArea)
        CancelZoomArea();
    return 0;
}

void OCVDPageClientItemView::FinishZoomArea() {
    const RECT client = PageClientRect();
    // The area is worked out before the rectangle is reset, since the reset is what hides the
    // band.
    const RECT area = MatchZoomArea(m_rcZoom, client);
    m_rcZoom = kNoZoomRect;
    DrawZoomBand();
    ::ReleaseCapture();
    // An area without width or height sends no zoom, but the steps below still restore the state.
    if (area.right != area.left && area.bottom != area.top && m_hPageWindow) {
        POINT first{area.left, area.top};
        POINT second{area.right, area.bottom};
        ::ClientToScreen(m_hPageWindow, &first);
        ::ClientToScreen(m_hPageWindow, &second);
        // The corners can come in any order. Screen points (300, 200) and (100, 50) become the
        // rectangle 100, 50, 300, 200.
        RECT screen{std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
                    std::max(first.y, second.y)};
        SendItemMessage(pagewin::message::kBeginZoomArea, 2, reinterpret_cast<LPARAM>(&screen));
        SendItemMessage(pagewin::message::kEndZoomArea, 0, reinterpret_cast<LPARAM>(&screen));
    }
    // Starts from the present mode; it changes only if the saved one can be popped.
    int mode = m_nMode;
    HCURSOR cursor = nullptr;
    if (PopZoomState(mode, cursor) != 0) {
        AfxMessageBox(IDS_CUSTOM_ZOOM_ERROR);
    } else {
        m_nMode = mode;
        ::SetCursor(cursor);
    }
    if (m_hPageWindow) {
        // A cancelled area leaves the zoom as it was, a fitted page fitted.
        StoreDrawnZoom();
        UpdateZoomBox();
    }
}

void OCVDPageClientItemView::DrawZoomBand() {
    // Both sides must be zero to count as a point, so a flat drag still shows a thin band.
    const bool point = m_rcZoom.right == m_rcZoom.left && m_rcZoom.bottom == m_rcZoom.top;
    QWidget* page = m_hPageWindow ? win::WindowWidget(m_hPageWindow) : nullptr;
    if (point || !page) {
        if (m_pZoomBand)
            m_pZoomBand->hide();
        return;
    }
    if (!m_pZoomBand || m_pZoomBand->parentWidget() != page)
        m_pZoomBand = new QRubberBand(QRubberBand::Rectangle, page);
    // A drag up or to the left leaves right below left or bottom below top, so the corners are
    // sorted. QRect includes both corners: from 10 to 20 it is 11 pixels wide.
    const QRect band =
        QRect(QPoint(std::min(m_rcZoom.left, m_rcZoom.right), std::min(m_rcZoom.top, m_rcZoom.bottom)),
              QPoint(std::max(m_rcZoom.left, m_rcZoom.right), std::max(m_rcZoom.top, m_rcZoom.bottom)));
    m_pZoomBand->setGeometry(band);
    m_pZoomBand->show();
}
