/*
 * Turns a test's click or key into Qt events and sends them straight to the widget that would
 * receive them. Delivery is synchronous, so the handlers have run when click() or key() returns.
 * Both take the modifiers from the window layer's key state, which is why a held Shift or Control
 * from an earlier key() call affects later input.
 */
#include "platform/classlib/testing/input.h"

#include "platform/win/application.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace testing {
namespace {

Qt::KeyboardModifiers Modifiers() {
    Qt::KeyboardModifiers modifiers;
    // GetKeyState sets the top bit of its result for a key that is down, which makes it negative.
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

QString KeyText(int vk, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (vk >= 'A' && vk <= 'Z') {
        // Control wins over Shift and gives the control character: 'C' is 67, so 67 - 65 + 1 = 3.
        // Without Control, 'C' gives "c", or "C" with Shift.
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(vk - 'A' + 1));
        return QString(QChar(shift ? vk : vk - 'A' + 'a'));
    }
    if (vk >= '0' && vk <= '9')
        return QString(QChar(vk));
    switch (vk) {
    case VK_SPACE:
        return QStringLiteral(" ");
    case VK_TAB:
        return QStringLiteral("\t");
    case VK_RETURN:
        return QStringLiteral("\r");
    case VK_BACK:
        return QStringLiteral("\b");
    case VK_ESCAPE:
        return QStringLiteral("\x1b");
    case VK_DELETE:
        return QStringLiteral("\x7f");
    default:
        return QString();
    }
}

} // namespace

void click(HWND hWnd, POINT point) {
    win::HostBase* host = win::WindowHost(hWnd);
    if (!host) {
        ADD_FAILURE() << "click: no window";
        return;
    }
    QWidget* client = host->ClientWidget();
    const QPoint at(point.x, point.y);
    // childAt is null where no child covers the point, so the client takes the click itself. For a
    // child at (10, 20), a click at (15, 26) arrives as (5, 6).
    QWidget* receiver = client->childAt(at);
    if (!receiver)
        receiver = client;
    const QPointF local = receiver->mapFrom(client, at);
    const QPointF global = client->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Modifiers());
    QCoreApplication::sendEvent(receiver, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Modifiers());
    QCoreApplication::sendEvent(receiver, &release);
}

void key(HWND hWnd, int virtualKey, bool down) {
    QWidget* widget = win::WindowWidget(hWnd);
    if (!widget) {
        ADD_FAILURE() << "key: no window";
        return;
    }
    QWidget* receiver = widget->focusProxy() ? widget->focusProxy() : widget;
    const int qtKey = win::QtKeyFromVirtualKey(virtualKey);
    if (!qtKey) {
        ADD_FAILURE() << "key: no Qt key for virtual key " << virtualKey;
        return;
    }
    const Qt::KeyboardModifiers modifiers = Modifiers();
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers,
                    KeyText(virtualKey, modifiers));
    QCoreApplication::sendEvent(receiver, &event);
}

} // namespace testing
