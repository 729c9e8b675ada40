// Keyboard focus, activation, mouse capture and enabling.
//
// Focus is the platform's own state, changed synchronously with WM_KILLFOCUS and
// WM_SETFOCUS; Qt is asked to focus the widget afterwards. So GetFocus and the focus
// messages are exact offscreen, where Qt gives no focus events to an inactive window. A
// focus message sent by code only runs its handler.
#include "platform/win/host.h"
#include "platform/win/loop.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QWidget>

using namespace win;

namespace {

HWND focus = nullptr;
HWND active = nullptr;
win::FocusHook focusHook = nullptr;
HWND capture = nullptr;
// Set while we move Qt's focus ourselves, so the FocusIn it causes is not taken for the user's.
bool movingQtFocus = false;

void GiveQtFocus(HWND hWnd) {
    QWidget* widget = WindowWidget(hWnd);
    if (!widget)
        return;
    QWidget* current = QApplication::focusWidget();
    if (current && (current == widget || widget->isAncestorOf(current)))
        return;
    movingQtFocus = true;
    widget->setFocus(Qt::OtherFocusReason);
    movingQtFocus = false;
}

} // namespace

namespace win {

void ForgetWindowState(HWND hWnd) {
    if (focus == hWnd)
        focus = nullptr;
    if (active == hWnd)
        active = nullptr;
    if (capture == hWnd) {
        capture = nullptr;
        if (QWidget* widget = WindowWidget(hWnd))
            widget->releaseMouse();
    }
}

bool IsInputBlocked(HWND hWnd) {
    for (const Window* window = LookUp(hWnd); window; window = LookUp(window->parent))
        if (window->style & WS_DISABLED)
            return true;
    return false;
}

void FocusFromQt(HWND hWnd) {
    if (movingQtFocus || hWnd == focus || !LookUp(hWnd))
        return;
    SetFocus(hWnd);
}

} // namespace win

HWND SetFocus(HWND hWnd) {
    const HWND previous = focus;
    if (!hWnd) {
        focus = nullptr;
        if (previous && LookUp(previous))
            SendMessage(previous, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    if (!LookUp(hWnd) || IsDesktop(hWnd))
        return nullptr;
    if (hWnd == previous)
        return previous;
    focus = hWnd;
    if (previous && LookUp(previous))
        SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // A handler may have moved the focus on already.
    if (focus != hWnd || !LookUp(hWnd))
        return previous;
    SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    if (focus != hWnd || !LookUp(hWnd))
        return previous;
    SetActiveWindow(TopLevelOf(hWnd));
    if (focus == hWnd)
        GiveQtFocus(hWnd);
    if (focus == hWnd && focusHook)
        focusHook(hWnd);
    return previous;
}

void win::SetFocusHook(FocusHook hook) {
    focusHook = hook;
}

HWND GetFocus() {
    return LookUp(focus) ? focus : nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
    const HWND top = TopLevelOf(hWnd);
    if (!top || IsDesktop(top))
        return nullptr;
    const HWND previous = LookUp(active) ? active : nullptr;
    if (top == previous)
        return previous;
    active = top;
    if (previous) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
        if (active != top || !LookUp(top))
            return previous;
    }
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(top) ? 1 : 0),
                reinterpret_cast<LPARAM>(previous));
    if (active == top)
        if (QWidget* widget = WindowWidget(top); widget && widget->isVisible()) {
            movingQtFocus = true;
            widget->activateWindow();
            movingQtFocus = false;
        }
    return previous;
}

HWND GetActiveWindow() {
    return LookUp(active) ? active : nullptr;
}

HWND SetCapture(HWND hWnd) {
    const HWND previous = LookUp(capture) ? capture : nullptr;
    if (!LookUp(hWnd) || IsDesktop(hWnd))
        return previous;
    capture = hWnd;
    if (previous && previous != hWnd) {
        if (QWidget* widget = WindowWidget(previous))
            widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    }
    if (QWidget* widget = WindowWidget(hWnd); widget && widget->isVisible() && capture == hWnd)
        widget->grabMouse();
    return previous;
}

BOOL ReleaseCapture() {
    const HWND previous = capture;
    capture = nullptr;
    if (previous && LookUp(previous)) {
        if (QWidget* widget = WindowWidget(previous))
            widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    return LookUp(capture) ? capture : nullptr;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// A disabled top-level window keeps its looks and only loses its input (a modal dialog's
// owner); a disabled child is greyed as well.
BOOL EnableWindow(HWND hWnd, BOOL enable) {
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd))
        return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (!enable) {
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        if ((window = LookUp(hWnd)) == nullptr)
            return FALSE;
        window->style |= WS_DISABLED;
        if (focus && (focus == hWnd || IsChild(hWnd, focus)))
            SetFocus(nullptr);
    } else {
        window->style &= ~WS_DISABLED;
    }
    if ((window = LookUp(hWnd)) == nullptr)
        return wasDisabled ? TRUE : FALSE;
    if (window->widget && !window->widget->isWindow())
        window->widget->setEnabled(enable != FALSE);
    SendMessage(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}
