// Showing, placing and measuring windows; invalidation.
#include "platform/win/host.h"
#include "platform/win/mdi.h"
#include "platform/win/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include <algorithm>

using namespace win;

namespace {

// Falls back to 1024 x 768 when Qt knows no screen, so measuring the desktop still gives a usable
// rectangle.
QRect ScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A RECT's right and bottom lie just outside the area, while QRect::right() names the last column
// inside. For left 10 and width 100, QRect::right() is 109 but the RECT needs 110, hence left plus
// width.
RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect FromRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Null means that the window has no host; the functions below take that as having no client area.
QWidget* ClientOf(HWND hWnd) {
    HostBase* host = WindowHost(hWnd);
    return host ? host->ClientWidget() : nullptr;
}

// Minimising with SW_MINIMIZE and the commands that show without activating are left out, so
// ShowWindow does not move the activation for them.
bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_SHOW ||
           command == SW_RESTORE || command == SW_SHOWDEFAULT || command == SW_SHOWMINIMIZED;
}

} // namespace

// Follows the WS_VISIBLE style up through the parents, so a window inside a hidden parent is not
// visible. Qt's own visibility is not asked.
BOOL IsWindowVisible(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    while (window) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        window = window->parent ? LookUp(window->parent) : nullptr;
    }
    // An unknown handle skips the loop altogether, so it is told apart from a fully visible chain
    // here.
    return LookUp(hWnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    HostBase* host = WindowHost(hWnd);
    return host && host->HasWindowStates() && host->Widget()->isMinimized() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    // A window minimised from maximised keeps both of Qt's states; it is not zoomed until
    // it is restored.
    HostBase* host = WindowHost(hWnd);
    return host && host->HasWindowStates() && host->Widget()->isMaximized() && !host->Widget()->isMinimized()
               ? TRUE
               : FALSE;
}

// The result tells whether the window was visible before, not whether the call worked. The steps
// run in order: WM_SHOWWINDOW, the style bit, the widget, then size and move messages, and
// activation last.
BOOL ShowWindow(HWND hWnd, int command) {
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd))
        return FALSE;
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // A message handler may destroy the window, so the pointer is looked up again rather than
        // reused. The same is done after the later steps.
        if ((window = LookUp(hWnd)) == nullptr)
            return wasVisible ? TRUE : FALSE;
    }
    if (show)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    QWidget* widget = window->widget;
    if (widget && window->host && window->host->HasWindowStates()) {
        switch (command) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_SHOWMAXIMIZED:
            widget->showMaximized();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            widget->showMinimized();
            break;
        case SW_RESTORE:
            // A minimised window comes back as it was before, or maximised when its
            // placement says so; a maximised one comes back to its normal size.
            if (widget->isMinimized()) {
                // Clears only the minimised bit, as setWindowState replaces the whole state and
                // the other bits should survive.
                Qt::WindowStates states = widget->windowState() & ~Qt::WindowMinimized;
                if (RestoresToMaximized(hWnd))
                    states |= Qt::WindowMaximized;
                widget->setWindowState(states);
                widget->show();
            } else {
                widget->showNormal();
            }
            break;
        case SW_SHOWNORMAL:
            widget->showNormal();
            break;
        // Commands such as SW_SHOW and SW_SHOWNOACTIVATE leave a minimised or maximised state as
        // it is.
        default:
            widget->show();
            break;
        }
    } else if (widget) {
        // Hosts without window states can only be shown or hidden, so even SW_MINIMIZE shows the
        // widget here.
        widget->setVisible(show);
    }
    // A window that just became visible needs its whole client area painted; one that was visible
    // already keeps its pending area.
    if (show && !wasVisible && (window = LookUp(hWnd)) != nullptr && window->host)
        window->pending += QRect(QPoint(0, 0), window->host->ClientWidget()->size());
    SendSizeAndMove(hWnd);
    window = LookUp(hWnd);
    if (show && Activates(command) && window && !(window->style & WS_CHILD))
        SetActiveWindow(hWnd);
    return wasVisible ? TRUE : FALSE;
}

// With SWP_NOZORDER set, the null insertAfter is ignored instead of being read as HWND_TOP.
BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hWnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!LookUp(hWnd) || IsDesktop(hWnd))
        return FALSE;
    if (!(flags & SWP_NOSIZE))
        SendMinMaxInfo(hWnd);
    // Looked up only after the size limits were asked for, because a handler of that message may
    // have destroyed the window.
    Window* window = LookUp(hWnd);
    if (!window)
        return FALSE;
    QWidget* widget = window->widget;
    if (!widget)
        return TRUE;
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    if (widget->isWindow()) {
        // The rectangle of a top-level window includes its frame, which the window system
        // tells only once the window exists there.
        if (!widget->testAttribute(Qt::WA_WState_Created))
            (void)widget->winId();
        // Qt resizes a widget without its frame, so the frame is subtracted: a requested width of
        // 400 with 16 pixels of frame gives a widget 384 wide. A result below 0 is held at 0.
        const QSize frame = widget->frameGeometry().size() - widget->size();
        if (!(flags & SWP_NOMOVE))
            widget->move(x, y);
        if (!(flags & SWP_NOSIZE))
            widget->resize(std::max(cx - frame.width(), 0), std::max(cy - frame.height(), 0));
    } else {
        if (!(flags & SWP_NOMOVE)) {
            widget->move(x, y);
            // An invalid QVariant removes the property, so a child moved explicitly no longer
            // carries this mark.
            widget->setProperty(kPlacedByArea, QVariant());
        }
        if (!(flags & SWP_NOSIZE))
            widget->resize(cx, cy);
    }
    // HWND_TOPMOST and HWND_NOTOPMOST only raise the window, as HWND_TOP does. Qt can stack a
    // widget only under a sibling, so an insertAfter with another parent leaves the order
    // unchanged.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_BOTTOM)
            widget->lower();
        else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
            widget->raise();
        else if (QWidget* above = WindowWidget(insertAfter);
                 above && above->parentWidget() == widget->parentWidget())
            widget->stackUnder(above);
    }
    // When both flags are given, showing wins.
    if (flags & SWP_SHOWWINDOW) {
        window->style |= WS_VISIBLE;
        widget->show();
    } else if (flags & SWP_HIDEWINDOW) {
        window->style &= ~WS_VISIBLE;
        widget->hide();
    }
    SendSizeAndMove(hWnd);
    window = LookUp(hWnd);
    // Activation here needs SWP_SHOWWINDOW as well; moving or resizing a top-level window alone
    // does not activate it.
    if (!(flags & SWP_NOACTIVATE) && (flags & SWP_SHOWWINDOW) && window && !(window->style & WS_CHILD))
        SetActiveWindow(hWnd);
    // An MDI child brought to the top without SWP_NOACTIVATE becomes the active child.
    if (!(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) && insertAfter == HWND_TOP && window &&
        (window->style & WS_CHILD))
        if (const Window* parent = LookUp(window->parent);
            parent && parent->cls && parent->cls->name == MDICLIENT_CLASS)
            SendMessage(window->parent, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    return TRUE;
}

namespace {

// The rectangle of a known window: the screen's for the desktop (the whole screen, or its size
// from the origin), else what `of` measures; FALSE for no rectangle or an unknown window.
template <class Measure>
BOOL MeasureWindow(HWND hWnd, LPRECT rect, bool screenAtOrigin, Measure of) {
    if (!rect || !LookUp(hWnd))
        return FALSE;
    // The desktop is answered from the screen, and `of` is not called for it.
    if (IsDesktop(hWnd))
        *rect =
            screenAtOrigin ? RECT{0, 0, ScreenRect().width(), ScreenRect().height()} : ToRect(ScreenRect());
    else
        *rect = of();
    return TRUE;
}

// A point mapped between the client area and the screen; unchanged for a window without a
// client area.
template <class Map>
BOOL MapClientPoint(HWND hWnd, LPPOINT point, Map map) {
    if (!point || !LookUp(hWnd))
        return FALSE;
    // Without a client area the point stays as it was and the call still succeeds.
    if (QWidget* client = ClientOf(hWnd)) {
        const QPoint mapped = map(*client, QPoint(point->x, point->y));
        *point = POINT{mapped.x(), mapped.y()};
    }
    return TRUE;
}

} // namespace

// Client coordinates start at 0, so right and bottom equal the width and height. Without a client
// area the rectangle is all zeros.
BOOL GetClientRect(HWND hWnd, LPRECT rect) {
    return MeasureWindow(hWnd, rect, true, [hWnd] {
        QWidget* client = ClientOf(hWnd);
        return client ? RECT{0, 0, client->width(), client->height()} : RECT{};
    });
}

BOOL GetWindowRect(HWND hWnd, LPRECT rect) {
    return MeasureWindow(hWnd, rect, false, [hWnd] {
        QWidget* widget = WindowWidget(hWnd);
        if (!widget)
            return RECT{};
        // A top-level window is measured with its frame, already in screen coordinates. A child's
        // position is relative to its parent and has to be mapped: 80 x 20 at screen point (300,
        // 200) gives 300, 200, 380, 220.
        if (widget->isWindow())
            return ToRect(widget->frameGeometry());
        return ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    });
}

BOOL ClientToScreen(HWND hWnd, LPPOINT point) {
    return MapClientPoint(hWnd, point, [](const QWidget& client, QPoint p) { return client.mapToGlobal(p); });
}

BOOL ScreenToClient(HWND hWnd, LPPOINT point) {
    return MapClientPoint(hWnd, point,
                          [](const QWidget& client, QPoint p) { return client.mapFromGlobal(p); });
}

namespace {

// Marks the part of the window's client area a rectangle names (all of it for none): FALSE
// when the handle names no window, TRUE (nothing marked) when it has no client area.
template <class Mark>
BOOL MarkClientArea(HWND hWnd, const RECT* rect, Mark mark) {
    Window* window = LookUp(hWnd);
    if (!window)
        return FALSE;
    QWidget* client = ClientOf(hWnd);
    if (!client)
        return TRUE;
    mark(*window, *client, rect ? FromRect(*rect) : client->rect());
    return TRUE;
}

} // namespace

// Without a window, every window but the desktop is invalidated in full, whatever rect says.
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase) {
    if (!hWnd) {
        for (HWND each : AllWindows())
            if (!IsDesktop(each))
                InvalidateRect(each, nullptr, erase);
        return TRUE;
    }
    return MarkClientArea(hWnd, rect, [erase](Window& window, QWidget& client, const QRect& area) {
        // An erase once asked for stays asked for, even if a later call passes FALSE.
        window.erasePending = window.erasePending || erase;
        // An area is added to one region and taken out of the other, here and in ValidateRect, so
        // pending and validated never overlap through these calls. update() only queues a paint;
        // UpdateWindow paints at once.
        window.pending += area;
        window.validated -= area;
        client.update(area);
    });
}

// An update already queued with Qt is not cancelled; the area is recorded in validated, and
// UpdateWindow no longer counts it as pending.
BOOL ValidateRect(HWND hWnd, const RECT* rect) {
    return MarkClientArea(hWnd, rect, [](Window& window, QWidget&, const QRect& area) {
        window.validated += area;
        window.pending -= area;
    });
}

BOOL UpdateWindow(HWND hWnd) {
    Window* window = LookUp(hWnd);
    if (!window)
        return FALSE;
    QWidget* client = ClientOf(hWnd);
    // repaint() paints before it returns, unlike update(). A hidden window or one with nothing
    // pending is skipped, and the call still returns TRUE.
    if (client && client->isVisible() && !window->pending.isEmpty())
        client->repaint(window->pending);
    return TRUE;
}
