// Window placement.
#include "platform/win/placement.h"
#include "platform/win/host.h"
#include "platform/win/window.h"

#include <QWidget>

#include <set>

namespace win {
namespace {

// Windows restored to maximised; handles are never reused, so a dead one does no harm.
std::set<HWND>& RestoreMaximized() {
    static std::set<HWND> windows;
    return windows;
}

RECT ToRect(const QRect& r) {
    // Right and bottom are computed because QRect::right() is one less than left plus width. A
    // QRect at left 10 of width 100 gives right 110 here, where r.right() would give 109.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

bool RestoresToMaximized(HWND hWnd) {
    return RestoreMaximized().count(hWnd) != 0;
}

void SetRestoresToMaximized(HWND hWnd, bool value) {
    if (value)
        RestoreMaximized().insert(hWnd);
    else
        RestoreMaximized().erase(hWnd);
}

} // namespace win

using namespace win;

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* placement) {
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT) || !LookUp(hWnd) || IsDesktop(hWnd))
        return FALSE;
    HostBase* host = WindowHost(hWnd);
    QWidget* widget = host ? host->Widget() : nullptr;
    placement->flags = 0;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // A window without a widget still answers TRUE, as a normal window with an empty rectangle.
    // SetWindowPlacement likewise answers TRUE for it and changes nothing.
    if (!widget) {
        placement->showCmd = SW_SHOWNORMAL;
        placement->rcNormalPosition = RECT{};
        return TRUE;
    }
    const bool states = host->HasWindowStates();
    // Minimised is tested before maximised because a Qt window can carry both states at once. Such
    // a window reads as minimised, and the maximised state shows only in the flag.
    if (states && widget->isMinimized()) {
        placement->showCmd = SW_SHOWMINIMIZED;
        if (widget->isMaximized() || RestoresToMaximized(hWnd))
            placement->flags |= WPF_RESTORETOMAXIMIZED;
    } else if (states && widget->isMaximized()) {
        placement->showCmd = SW_SHOWMAXIMIZED;
    } else {
        placement->showCmd = SW_SHOWNORMAL;
    }
    // The rectangle the window has when restored, its frame included.
    QRect normal = widget->isWindow() ? widget->normalGeometry() : widget->geometry();
    if (normal.isEmpty())
        normal = widget->geometry();
    // Qt's normal geometry leaves out the frame, so the current frame's measures are added. With
    // the client at (104, 130) sized 300 x 200 in a frame at (100, 100) sized 308 x 234, offset is
    // (4, 30) and frame is 8 x 34, which gives (100, 100) sized 308 x 234.
    if (widget->isWindow()) {
        const QSize frame = widget->frameGeometry().size() - widget->size();
        const QPoint offset = widget->geometry().topLeft() - widget->frameGeometry().topLeft();
        normal = QRect(normal.topLeft() - offset, normal.size() + frame);
    }
    placement->rcNormalPosition = ToRect(normal);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* placement) {
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT) || !LookUp(hWnd) || IsDesktop(hWnd))
        return FALSE;
    HostBase* host = WindowHost(hWnd);
    QWidget* widget = host ? host->Widget() : nullptr;
    if (!widget)
        return TRUE;
    const RECT& r = placement->rcNormalPosition;
    const bool restoreMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    // Recorded for every show command, so a call without the flag clears what an earlier call
    // left.
    SetRestoresToMaximized(hWnd, restoreMaximized);
    // The normal rectangle is set on a restored window, so Qt keeps it as the normal geometry.
    if (host->HasWindowStates() && (widget->isMinimized() || widget->isMaximized()))
        widget->setWindowState(widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // An empty or inverted rectangle leaves position and size as they are; the show command below
    // still runs.
    if (r.right > r.left && r.bottom > r.top)
        SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    switch (placement->showCmd) {
    case SW_HIDE:
        ShowWindow(hWnd, SW_HIDE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (restoreMaximized && host->HasWindowStates())
            widget->setWindowState(Qt::WindowMaximized);
        ShowWindow(hWnd, SW_SHOWMINIMIZED);
        break;
    case SW_SHOWMAXIMIZED:
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        break;
    default:
        // Commands without a case of their own show the window normally; SW_SHOWNOACTIVATE alone
        // passes through unchanged.
        ShowWindow(hWnd, placement->showCmd == SW_SHOWNOACTIVATE ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
        break;
    }
    return TRUE;
}
