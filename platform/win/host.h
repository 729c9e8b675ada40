#pragma once
// The Qt side of a window: the host widget, which carries the window's handle and turns the
// Qt events that are not input (paint, resize, move, close) into messages. Input is
// translated by win::Application::notify().

#include "platform/win/winapi.h"

#include <QWidget>

#include <utility>

class QEvent;
class QMenuBar;
class QPainter;
class QPaintEvent;

namespace win {

// The widget property of an MDI child that was made without a position and has not been
// moved since: the client area places it when it is first shown.
inline constexpr char kPlacedByArea[] = "corvidaPlacedByArea";

class HostBase {
public:
    HostBase(QWidget* self, HWND hWnd, bool paintsThroughMessages);
    virtual ~HostBase();
    HostBase(const HostBase&) = delete;
    HostBase& operator=(const HostBase&) = delete;

    // Null once the window is destroyed; the widget then lives on only until deleteLater.
    HWND Handle() const { return hwnd_; }
    QWidget* Widget() const { return self_; }
    // Where the widgets of child windows go; the client rectangle is its rectangle.
    virtual QWidget* ClientWidget() const { return self_; }
    // The window's text changed.
    virtual void ShowText(const QString& text);
    // Where the window's menu (SetMenu) shows: a QMainWindow's menu bar, or a bar the host
    // keeps in its layout; null when the host shows none.
    virtual QMenuBar* MenuBar();
    // Whether the window is minimised, maximised and restored (ShowWindow, IsZoomed, WM_SIZE
    // kinds): top-level windows and MDI child windows.
    virtual bool HasWindowStates() const;
    // The host of a new child window, when this window makes its children's hosts itself (an
    // MDI client makes MDI child windows); null to let the child's class make it.
    virtual HostBase* MakeChildHost(HWND hWndChild, const CREATESTRUCT& cs);
    // The window is gone (its record left the table); the widget is about to be released.
    virtual void WindowDestroyed() {}

    void Detach() { hwnd_ = nullptr; }

protected:
    // Called first from the widget's event(); true when the event was taken.
    bool HostEvent(QEvent* event);

private:
    void Paint(QPaintEvent* event);

    QWidget* self_;
    HWND hwnd_;
    bool paintsThroughMessages_;
};

// The host widget of a window: QtBase is QWidget for a generic window, the Qt counterpart
// for a control (QLineEdit for an edit), later QMainWindow, QMdiSubWindow and others.
template <typename QtBase>
class Host : public QtBase, public HostBase {
public:
    template <typename... Args>
    Host(HWND hWnd, bool paintsThroughMessages, Args&&... args)
        : QtBase(std::forward<Args>(args)...), HostBase(this, hWnd, paintsThroughMessages) {}

protected:
    bool event(QEvent* event) override { return HostEvent(event) || QtBase::event(event); }
    // Tab moves nothing by itself: dialogs handle dialog keys before dispatch.
    bool focusNextPrevChild(bool) override { return false; }
};

// The host at or above a widget, inside the widget's top-level window.
HostBase* NearestHost(QWidget* widget);
// The host widget of a live window; null for a stale handle and the desktop window.
QWidget* WindowWidget(HWND hWnd);
HostBase* WindowHost(HWND hWnd);

// The painter of the paint event the window is painting in now, opened on the update region
// at the first call; null outside the window's paint event (a WM_PAINT sent by code).
QPainter* CurrentPaintPainter(HWND hWnd);

} // namespace win
