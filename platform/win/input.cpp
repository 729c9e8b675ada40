// The input path: win::Application::notify() turns mouse and key events into messages.
//
// Each mouse, wheel and key event goes to the nearest window at or above the widget Qt
// delivers it to. Its message passes the pre-translate hook once (not once per widget Qt
// would propagate it through) and then the window's procedure; Qt handles the event only
// when that procedure gives the message to DefWindowProc, and for a key with text only at
// the DefWindowProc of its first WM_CHAR, so a procedure that filters characters works.
#include "platform/win/application.h"
#include "platform/win/host.h"
#include "platform/win/input_messages.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"
#include "platform/win/window.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>
#include <atomic>
#include <utility>

namespace win {
namespace {

// Key and button state: bit 0x80 down, bit 0x01 toggled.
std::array<BYTE, 256> keyState{};
std::atomic<LONG> cursorX{0};
std::atomic<LONG> cursorY{0};
// The events Qt is handling for a message now; a widget may hand one on to another.
std::vector<const InputDelivery*> underQt;

struct KeyPair {
    int qt;
    int vk;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits on a US keyboard come as their symbols.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

bool IsMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

void SetKey(int vk, bool down) {
    BYTE& state = keyState[static_cast<std::size_t>(vk & 0xFF)];
    if (down && !(state & 0x80))
        state ^= 0x01;
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

void NoteModifiers(Qt::KeyboardModifiers modifiers) {
    SetKey(VK_SHIFT, modifiers & Qt::ShiftModifier);
    SetKey(VK_CONTROL, modifiers & Qt::ControlModifier);
    SetKey(VK_MENU, modifiers & Qt::AltModifier);
}

void NoteButtons(Qt::MouseButtons buttons) {
    SetKey(VK_LBUTTON, buttons & Qt::LeftButton);
    SetKey(VK_RBUTTON, buttons & Qt::RightButton);
    SetKey(VK_MBUTTON, buttons & Qt::MiddleButton);
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// The button message for a press, release or double click; 0 for other buttons.
UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button, HWND target) {
    int base;
    switch (button) {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        break;
    default:
        return 0;
    }
    if (type == QEvent::MouseButtonRelease)
        return static_cast<UINT>(base + 1);
    if (type == QEvent::MouseButtonDblClick) {
        // A class without CS_DBLCLKS gets a second button-down.
        const Window* window = LookUp(target);
        if (window && (window->cls->style & CS_DBLCLKS))
            return static_cast<UINT>(base + 2);
    }
    return static_cast<UINT>(base);
}

// Pre-translation, then the window's procedure; answers what notify() answers.
bool Deliver(MSG msg, InputDelivery& input, QEvent* event) {
    SetLastMessageTime(msg.time);
    if (PreTranslate(&msg)) {
        event->accept();
        return true;
    }
    CallProcedure(msg.hwnd, msg.message, msg.wParam, msg.lParam, true, &input);
    return false;
}

bool Finish(const InputDelivery& input, QEvent* event) {
    if (input.qtRan)
        return input.qtResult;
    // The procedure kept the event from Qt.
    event->accept();
    return true;
}

bool MouseInput(QWidget* receiver, QMouseEvent* event, HWND target) {
    const QPoint global = event->globalPosition().toPoint();
    const POINT point{global.x(), global.y()};
    const bool moved = point.x != cursorX.load() || point.y != cursorY.load();
    cursorX.store(point.x);
    cursorY.store(point.y);
    NoteButtons(event->buttons());
    NoteModifiers(event->modifiers());

    UINT message = WM_MOUSEMOVE;
    if (event->type() != QEvent::MouseMove) {
        message = ButtonMessage(event->type(), event->button(), target);
        if (!message)
            return qApp->QApplication::notify(receiver, event);
        if (event->type() != QEvent::MouseButtonRelease && TopLevelOf(target) != GetActiveWindow())
            SetActiveWindow(target);
        if (!LookUp(target))
            return true;
    }
    if (message != WM_MOUSEMOVE || moved)
        MarkBusy();
    HostBase* host = WindowHost(target);
    if (!host)
        return true;
    const QPoint client = host->ClientWidget()->mapFromGlobal(global);
    const LPARAM lParam = MAKELPARAM(static_cast<unsigned>(client.x()), static_cast<unsigned>(client.y()));
    if (message == WM_MOUSEMOVE && !GetCapture()) {
        SetCursorWidget(receiver);
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (!LookUp(target))
            return true;
    }
    InputDelivery input;
    input.receiver = receiver;
    input.event = event;
    input.hwnd = target;
    input.qtMessage = message;
    if (Deliver(StampedMessage(target, message, MouseKeys(event->buttons(), event->modifiers()), lParam),
                input, event))
        return true;
    return Finish(input, event);
}

bool WheelInput(QWidget* receiver, QWheelEvent* event, HWND target) {
    const QPoint angle = event->angleDelta();
    if (angle.isNull())
        return qApp->QApplication::notify(receiver, event);
    const QPoint global = event->globalPosition().toPoint();
    cursorX.store(global.x());
    cursorY.store(global.y());
    NoteModifiers(event->modifiers());
    MarkBusy();
    InputDelivery input;
    input.receiver = receiver;
    input.event = event;
    input.hwnd = target;
    const auto keys = static_cast<unsigned>(MouseKeys(event->buttons(), event->modifiers()));
    // The wheel's point is on the screen.
    const LPARAM lParam = MAKELPARAM(static_cast<unsigned>(global.x()), static_cast<unsigned>(global.y()));
    // A wheel turned, a wheel tilted, or a touchpad moved on a slant (both at once). The
    // system counts a tilt to the right positive, Qt a turn to the left.
    const std::pair<UINT, int> turns[] = {{WM_MOUSEWHEEL, angle.y()}, {WM_MOUSEHWHEEL, -angle.x()}};
    for (const auto& [message, delta] : turns) {
        if (delta == 0 || !LookUp(target))
            continue;
        input.qtMessage = message;
        const WPARAM wParam = MAKEWPARAM(keys, static_cast<unsigned>(static_cast<SHORT>(delta)));
        if (Deliver(StampedMessage(target, message, wParam, lParam), input, event))
            return true;
    }
    return Finish(input, event);
}

bool KeyInput(QWidget* receiver, QKeyEvent* event, HWND target) {
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    if (!vk)
        return qApp->QApplication::notify(receiver, event);
    const bool down = event->type() == QEvent::KeyPress;
    NoteModifiers(event->modifiers());
    SetKey(vk, down);
    MarkBusy();
    const bool alt = (event->modifiers() & Qt::AltModifier) || vk == VK_MENU;
    const bool system = alt || vk == VK_F10;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1 | (static_cast<LPARAM>(event->nativeScanCode() & 0xFF) << 16);
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (!down || event->isAutoRepeat())
        lParam |= LPARAM(1) << 30;
    if (!down)
        lParam |= LPARAM(1) << 31;

    // A key-down with text is followed by one WM_CHAR per character; Delete's text is not one.
    const QString text = down && event->text() != QStringLiteral("\x7f") ? event->text() : QString();
    const QList<uint> characters = text.toUcs4();

    InputDelivery input;
    input.receiver = receiver;
    input.event = event;
    input.hwnd = target;
    input.qtMessage = characters.isEmpty() || system ? message : WM_CHAR;
    if (Deliver(StampedMessage(target, message, static_cast<WPARAM>(vk), lParam), input, event))
        return true;
    if (!system)
        for (uint character : characters) {
            if (!LookUp(target))
                break;
            Deliver(StampedMessage(target, WM_CHAR, character, lParam), input, event);
        }
    return Finish(input, event);
}

bool UnderQt(const QEvent* event) {
    for (const InputDelivery* input : underQt)
        if (input->event == event)
            return true;
    return false;
}

// Input for a widget: the message, or the event straight to Qt.
bool DeliverInput(QWidget* receiver, QEvent* event) {
    if (UnderQt(event))
        return qApp->QApplication::notify(receiver, event);
    HostBase* host = NearestHost(receiver);
    HWND target = host ? host->Handle() : nullptr;
    // Widgets that belong to no window (Qt's own dialogs and menus) are left to Qt.
    if (!target || !LookUp(target))
        return qApp->QApplication::notify(receiver, event);
    if (IsMouse(event->type()) || event->type() == QEvent::Wheel) {
        if (HWND capture = GetCapture())
            target = capture;
    }
    if (IsInputBlocked(target) || IsInputBlocked(TopLevelOf(target))) {
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys go to the focus window, as Qt's focus may rest on a container of it (an MDI
        // child that Qt activated after the window focus moved into it).
        if (HWND focus = GetFocus(); focus && focus != target && IsChild(target, focus))
            target = focus;
        return KeyInput(receiver, static_cast<QKeyEvent*>(event), target);
    case QEvent::Wheel:
        return WheelInput(receiver, static_cast<QWheelEvent*>(event), target);
    default:
        return MouseInput(receiver, static_cast<QMouseEvent*>(event), target);
    }
}

} // namespace

bool IsInputEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

void RunQtHandling(InputDelivery* input, WPARAM wParam) {
    input->qtRan = true;
    if (!input->receiver)
        return;
    underQt.push_back(input);
    auto* key = input->qtMessage == WM_CHAR ? static_cast<QKeyEvent*>(input->event) : nullptr;
    const QList<uint> text = key ? key->text().toUcs4() : QList<uint>();
    if (key && (text.isEmpty() || text.front() != wParam)) {
        // A procedure changed the character: Qt types the changed one.
        const char32_t character = static_cast<char32_t>(wParam);
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), QString::fromUcs4(&character, 1),
                          key->isAutoRepeat(), static_cast<quint16>(key->count()));
        InputDelivery forChanged = *input;
        forChanged.event = &changed;
        underQt.push_back(&forChanged);
        input->qtResult = qApp->QApplication::notify(input->receiver, &changed);
        key->setAccepted(changed.isAccepted());
        underQt.pop_back();
    } else {
        input->qtResult = qApp->QApplication::notify(input->receiver, input->event);
    }
    underQt.pop_back();
}

HWND QtHandlingTarget() {
    return underQt.empty() ? nullptr : underQt.back()->hwnd;
}

POINT LastCursorPoint() {
    return POINT{cursorX.load(), cursorY.load()};
}

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& pair : kKeys)
        if (pair.qt == qtKey)
            return pair.vk;
    return 0;
}

int QtKeyFromVirtualKey(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
    for (const KeyPair& pair : kKeys)
        if (pair.vk == virtualKey)
            return pair.qt;
    return 0;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    const QPoint cursor = QCursor::pos();
    cursorX.store(cursor.x());
    cursorY.store(cursor.y());
    CreateLoopAgent();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { ReportIdle(); });
}

Application::~Application() {
    DropAllTimers();
    DestroyLoopAgent();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (IsInputEvent(event) && receiver->isWidgetType())
        return DeliverInput(static_cast<QWidget*>(receiver), event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (receiver->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool result = QApplication::notify(receiver, event);
            // Focus the user moved (a click, Tab) moves the window focus; Qt's other focus
            // changes follow the window focus and are not taken back.
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                if (HostBase* host = NearestHost(static_cast<QWidget*>(receiver)); host && host->Handle())
                    FocusFromQt(host->Handle());
            return result;
        }
        break;
    case QEvent::FocusOut:
        if (receiver->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool result = QApplication::notify(receiver, event);
            // A menu opening, or the program losing the active window, leaves the window focus
            // where it is, but ends what the focus window was in the middle of (an entry being
            // typed, a drag), as a mode is cancelled.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                if (HostBase* host = NearestHost(static_cast<QWidget*>(receiver)); host && host->Handle())
                    if (const HWND focus = GetFocus();
                        focus && (focus == host->Handle() || IsChild(host->Handle(), focus)))
                        SendMessage(focus, WM_CANCELMODE, 0, 0);
            return result;
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

} // namespace win

using namespace win;

SHORT GetKeyState(int virtualKey) {
    const BYTE state = keyState[static_cast<std::size_t>(virtualKey & 0xFF)];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
    const BYTE state = keyState[static_cast<std::size_t>(virtualKey & 0xFF)];
    return static_cast<SHORT>((state & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = LastCursorPoint();
    return TRUE;
}
