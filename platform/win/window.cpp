// Window classes, creating and destroying windows, the default procedure, procedure targets.
#include "platform/win/window.h"

#include "platform/win/controls/controls.h"
#include "platform/win/host.h"
#include "platform/win/session.h"
#include "platform/win/text_encoding.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cassert>

namespace win {
namespace {

// Nothing is ever taken out of this list, and lookups take the first match, so the system classes
// come first and keep their names. Windows share ownership of their class record.
std::vector<std::shared_ptr<const WindowClass>>& Classes() {
    static std::vector<std::shared_ptr<const WindowClass>> classes;
    return classes;
}

// Classes are pushed straight into the list here, because AddClass and FindClass both call this
// function themselves.
void EnsureSystemClasses() {
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a nested call returns at once instead of registering twice.
    done = true;
    for (WindowClass cls : {EditClass(), ButtonClass(), StaticClass(), ListBoxClass(), ComboBoxClass(),
                            TrackBarClass(), ProgressClass(), UpDownClass(), TreeViewClass(),
                            TabControlClass(), DialogClass(), RichEditClass()}) {
        PermanentAtom(cls.name);
        Classes().push_back(std::make_shared<const WindowClass>(std::move(cls)));
    }
    // The classes frames are made of.
    for (WindowClass cls : {FrameWindowClass(), MdiClientClass(), StatusBarClass()}) {
        PermanentAtom(cls.name);
        Classes().push_back(std::make_shared<const WindowClass>(std::move(cls)));
    }
}

// A class name argument is either a string or an atom packed into the pointer. Values below
// 0x10000 are atoms, so 0xC001 is looked up by number. Null also takes that path and is never read
// as a string.
std::string NameOf(LPCSTR name) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    if (value < 0x10000)
        return AtomName(static_cast<ATOM>(value));
    return name;
}

// Returns 0 for an empty name or one already taken, ignoring case: after "Foo", "FOO" is refused.
// System class names count as taken too.
ATOM AddClass(WindowClass cls) {
    EnsureSystemClasses();
    if (cls.name.empty() || FindClass(cls.name.c_str()))
        return 0;
    // The atom is made while cls still holds its name; the push below moves the record away.
    const ATOM atom = PermanentAtom(cls.name);
    if (atom)
        Classes().push_back(std::make_shared<const WindowClass>(std::move(cls)));
    return atom;
}

// The procedure of a window that has a target: it hands every message to the target.
LRESULT TargetProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LookUp(hWnd);
    if (!window)
        return 0;
    // With a target set, nothing falls through to the earlier procedure by itself. The target has
    // to call CallSuperProc for the default behaviour.
    if (window->target)
        return window->target->ReceiveMessage(hWnd, message, wParam, lParam);
    // Reached when the target was detached while another procedure sat on top of this one and
    // still calls down to it. superProc is kept in that case, so the chain goes on working.
    return CallWindowProc(window->superProc ? window->superProc : DefWindowProc, hWnd, message, wParam,
                          lParam);
}

void AssertUiThread() {
    // Passes when no application object exists yet, since there is no UI thread to compare with.
    assert(!QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread());
}

// Windows already being destroyed are skipped. DestroyWindow refuses those, so returning one would
// keep its loop over owned windows running forever.
HWND FirstOwnedBy(HWND owner) {
    for (HWND hWnd : AllWindows()) {
        const Window* window = LookUp(hWnd);
        if (window->owner == owner && !window->destroying)
            return hWnd;
    }
    return nullptr;
}

// WM_DESTROY to a window, then to its children, parents first. Children are listed again
// after every step, since handlers destroy windows themselves.
void SendDestroy(HWND hWnd) {
    Window* window = LookUp(hWnd);
    if (!window)
        return;
    // Marked before the message, so a handler calling DestroyWindow on this window gets FALSE
    // rather than a second teardown. The mark also ends the loop below, which looks for children
    // without it.
    window->destroying = true;
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    for (;;) {
        HWND next = nullptr;
        for (HWND child : ChildrenOf(hWnd))
            if (!LookUp(child)->destroying) {
                next = child;
                break;
            }
        if (!next)
            break;
        SendDestroy(next);
    }
}

// The record leaves the table; what hangs on it goes.
void Release(HWND hWnd) {
    // The handle stops resolving here, while the record itself lives on in this local until the
    // cleanup below has used it.
    std::unique_ptr<Window> window = RemoveWindow(hWnd);
    if (!window)
        return;
    KillTimersOf(hWnd);
    DropQueuedMessagesFor(hWnd);
    ForgetWindowState(hWnd);
    WindowMenuGone(hWnd);
    ReleaseHostWidget(*window);
    // Read now because the record is freed on the next line. WindowGone comes last, and the target
    // is not touched after it, so a target may delete itself there.
    ProcTarget* target = window->target;
    window.reset();
    if (target)
        target->WindowGone(hWnd);
}

// WM_NCDESTROY children first, each record leaving the table after its message.
void SendNcDestroy(HWND hWnd) {
    for (;;) {
        // Listed afresh each round: the recursive call releases the child, and handlers may have
        // removed others. An old list could hold dead handles.
        const std::vector<HWND> children = ChildrenOf(hWnd);
        if (children.empty())
            break;
        SendNcDestroy(children.front());
    }
    // A child's handler may already have caused this window's release.
    if (!LookUp(hWnd))
        return;
    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    Release(hWnd);
}

// Returns null on failure, in two ways. Before AddWindow the record is simply dropped and the
// target hears nothing. After it, DestroyWindow does the teardown, so the target gets the destroy
// messages and WindowGone.
HWND Create(ProcTarget* target, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    AssertUiThread();
    std::shared_ptr<const WindowClass> cls = className ? FindClass(className) : nullptr;
    if (!cls)
        return nullptr;
    auto window = std::make_unique<Window>();
    // The parent argument has two meanings. A child needs a live parent other than the desktop,
    // and its menu argument is really its numeric id. For other windows the parent becomes the
    // owner.
    if (style & WS_CHILD) {
        if (!LookUp(parent) || IsDesktop(parent))
            return nullptr;
        window->parent = parent;
        window->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menu));
    } else if (parent && !IsDesktop(parent)) {
        if (!LookUp(parent))
            return nullptr;
        // Owners are top-level: passing a button inside a dialog makes the dialog the owner.
        window->owner = TopLevelOf(parent);
    }
    window->cls = cls;
    // WS_VISIBLE is set when the window is shown, after WM_CREATE.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->text = windowName ? windowName : "";
    window->instance = instance;
    window->proc = cls->proc ? cls->proc : DefWindowProc;
    // The target is put in place before the window enters the table, so it receives WM_NCCREATE
    // and WM_CREATE as well. The class procedure stays reachable as superProc.
    if (target) {
        window->target = target;
        window->superProc = window->proc;
        window->proc = TargetProc;
    }
    window->extra.resize(static_cast<std::size_t>(std::max(cls->wndExtra, 0)));
    const HWND hWnd = AddWindow(std::move(window));

    // Holds the caller's arguments unchanged, including WS_VISIBLE in the style. It lives on this
    // stack frame, so handlers must not keep its address.
    CREATESTRUCT cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    if (!CreateHostWidget(hWnd, cs)) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    // A top-level window's menu parameter is its menu bar.
    if (!(style & WS_CHILD) && menu)
        SetMenu(hWnd, menu);
    // Zero refuses the window. DefWindowProc answers TRUE, so a procedure that handles this
    // message itself must also return nonzero.
    if (!SendMessage(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    // The handler may have destroyed the window while still reporting success. The same check
    // follows WM_CREATE.
    if (!LookUp(hWnd))
        return nullptr;
    // Here only -1 means failure; the 0 that DefWindowProc returns lets creation go on.
    if (SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!LookUp(hWnd))
        return nullptr;
    // Limits are applied first because they can change the widget's size, and the forced WM_SIZE
    // should report the final one.
    SendMinMaxInfo(hWnd);
    SendSizeAndMove(hWnd, true);
    // Tests the argument, since the stored style had WS_VISIBLE removed.
    if ((style & WS_VISIBLE) && LookUp(hWnd))
        ShowWindow(hWnd, SW_SHOW);
    return LookUp(hWnd) ? hWnd : nullptr;
}

} // namespace

ATOM AddWindowClass(WindowClass cls) {
    return AddClass(std::move(cls));
}

// Both texts are read as UTF-8 and compared as Unicode, so letters outside ASCII match regardless
// of case too. The views need no terminating zero.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                            QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                            Qt::CaseInsensitive) == 0;
}

std::shared_ptr<const WindowClass> FindClass(LPCSTR name) {
    EnsureSystemClasses();
    const std::string wanted = NameOf(name);
    for (const auto& cls : Classes())
        if (EqualNoCase(cls->name, wanted))
            return cls;
    return nullptr;
}

bool IsDesktop(HWND hWnd) {
    // The null test comes first, so asking about a null handle does not create the desktop record.
    return hWnd && hWnd == GetDesktopWindow();
}

// Climbs parents only, never owners: from a button in a panel in a dialog it gives the dialog,
// even if a frame owns that dialog. An unknown handle gives null.
HWND TopLevelOf(HWND hWnd) {
    Window* window = LookUp(hWnd);
    while (window && window->parent) {
        hWnd = window->parent;
        window = LookUp(hWnd);
    }
    return window ? hWnd : nullptr;
}

// Sends WM_SIZE and WM_MOVE only for what differs from the last values stored in the record; force
// sends both regardless. Windows without a widget or host are ignored.
void SendSizeAndMove(HWND hWnd, bool force) {
    Window* window = LookUp(hWnd);
    if (!window || !window->widget || !window->host)
        return;
    QWidget* widget = window->widget;
    QWidget* client = window->host->ClientWidget();
    WPARAM kind = SIZE_RESTORED;
    if (window->host->HasWindowStates()) {
        if (widget->isMinimized())
            kind = SIZE_MINIMIZED;
        else if (widget->isMaximized())
            kind = SIZE_MAXIMIZED;
        // The style of a shown window tells its state too.
        if (widget->isVisible()) {
            // While the widget is hidden these bits are left alone, so a state asked for in the
            // style is not lost before the window is shown.
            window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            if (kind == SIZE_MINIMIZED)
                window->style |= WS_MINIMIZE;
            else if (kind == SIZE_MAXIMIZED)
                window->style |= WS_MAXIMIZE;
        }
    }
    const QSize size = client->size();
    if (force || size != window->lastSize || kind != window->lastSizeKind) {
        // Stored before sending, so an unforced nested call from the WM_SIZE handler finds nothing
        // new and does not send the same size again.
        window->lastSize = size;
        window->lastSizeKind = kind;
        // The size is that of the client area, width in the low word: 640 by 480 gives 0x01E00280.
        SendMessage(hWnd, WM_SIZE, kind, MAKELPARAM(size.width(), size.height()));
        // The handler may have destroyed the window, so the record is looked up again before the
        // move is handled.
        window = LookUp(hWnd);
        if (!window || !window->widget)
            return;
    }
    // Top-level windows report the screen position of their client area, children their position
    // inside the parent widget.
    const QPoint pos = widget->isWindow() ? client->mapToGlobal(QPoint(0, 0)) : widget->pos();
    if (force || pos != window->lastPos) {
        // Each coordinate keeps its low 16 bits, so -8 travels as 0xFFF8 and the receiver must
        // read the words as signed.
        window->lastPos = pos;
        SendMessage(hWnd, WM_MOVE, 0,
                    MAKELPARAM(static_cast<unsigned>(pos.x()), static_cast<unsigned>(pos.y())));
    }
}

// Tracking sizes become the widget's minimum and maximum.
void SendMinMaxInfo(HWND hWnd) {
    Window* window = LookUp(hWnd);
    if (!window || !window->widget)
        return;
    // Children take part only if they have a sizing frame.
    if ((window->style & WS_CHILD) && !(window->style & WS_THICKFRAME))
        return;
    QWidget* widget = window->widget;
    // Tracking sizes include the window frame while Qt's limits do not. The difference is added
    // before the message and subtracted from the answer.
    const QSize frame = widget->frameGeometry().size() - widget->size();
    const QRect screen = widget->screen() ? widget->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    MINMAXINFO info;
    info.ptMaxSize = {screen.width(), screen.height()};
    info.ptMaxPosition = {0, 0};
    info.ptMinTrackSize = {widget->minimumWidth() + frame.width(), widget->minimumHeight() + frame.height()};
    // Keeps the sum within QWIDGETSIZE_MAX. With a frame of 16, a maximum of 800 becomes 816, and
    // an unlimited one stays at QWIDGETSIZE_MAX.
    const auto limit = [](int value, int extra) { return std::min(value, QWIDGETSIZE_MAX - extra) + extra; };
    info.ptMaxTrackSize = {limit(widget->maximumWidth(), frame.width()),
                           limit(widget->maximumHeight(), frame.height())};
    SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    window = LookUp(hWnd);
    if (!window || !window->widget)
        return;
    const auto clamp = [](LONG value, int extra) {
        // Handlers may write anything, and Qt wants sizes from 0 to QWIDGETSIZE_MAX. A minimum of
        // 10 with a frame of 16 would be -6 and becomes 0.
        return std::clamp(static_cast<int>(value) - extra, 0, QWIDGETSIZE_MAX);
    };
    window->widget->setMinimumSize(clamp(info.ptMinTrackSize.x, frame.width()),
                                   clamp(info.ptMinTrackSize.y, frame.height()));
    window->widget->setMaximumSize(clamp(info.ptMaxTrackSize.x, frame.width()),
                                   clamp(info.ptMaxTrackSize.y, frame.height()));
}

} // namespace win

using namespace win;

ATOM RegisterClass(const WNDCLASS* wndClass) {
    if (!wndClass || !wndClass->lpszClassName)
        return 0;
    WindowClass cls;
    // The name is copied, so the caller's string need not outlive the call.
    cls.name = NameOf(wndClass->lpszClassName);
    cls.style = wndClass->style;
    cls.proc = wndClass->lpfnWndProc;
    cls.wndExtra = wndClass->cbWndExtra;
    cls.instance = wndClass->hInstance;
    cls.cursor = wndClass->hCursor;
    cls.background = wndClass->hbrBackground;
    return AddClass(std::move(cls));
}

ATOM RegisterClassEx(const WNDCLASSEX* wndClass) {
    // cbSize must be filled in by the caller; any other size is refused. The class name is checked
    // by RegisterClass.
    if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEX))
        return 0;
    WNDCLASS plain;
    plain.style = wndClass->style;
    plain.lpfnWndProc = wndClass->lpfnWndProc;
    plain.cbClsExtra = wndClass->cbClsExtra;
    plain.cbWndExtra = wndClass->cbWndExtra;
    plain.hInstance = wndClass->hInstance;
    plain.hIcon = wndClass->hIcon;
    plain.hCursor = wndClass->hCursor;
    plain.hbrBackground = wndClass->hbrBackground;
    plain.lpszMenuName = wndClass->lpszMenuName;
    plain.lpszClassName = wndClass->lpszClassName;
    return RegisterClass(&plain);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return Create(nullptr, exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                  param);
}

HWND win::CreateWindowFor(ProcTarget* target, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          LPVOID param) {
    return Create(target, exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                  param);
}

// A window takes one target at a time, so a second attach fails until the first is detached. The
// procedure in use at this moment becomes superProc.
BOOL win::AttachProcTarget(HWND hWnd, ProcTarget* target) {
    Window* window = LookUp(hWnd);
    if (!window || !target || window->target || IsDesktop(hWnd))
        return FALSE;
    window->target = target;
    window->superProc = window->proc;
    window->proc = TargetProc;
    return TRUE;
}

BOOL win::DetachProcTarget(HWND hWnd) {
    Window* window = LookUp(hWnd);
    if (!window || !window->target)
        return FALSE;
    window->target = nullptr;
    // If another procedure has been installed on top since, it stays, and superProc is kept for
    // TargetProc to fall back on.
    if (window->proc == TargetProc) {
        window->proc = window->superProc ? window->superProc : DefWindowProc;
        window->superProc = nullptr;
    }
    return TRUE;
}

ProcTarget* win::GetProcTarget(HWND hWnd) {
    Window* window = LookUp(hWnd);
    return window ? window->target : nullptr;
}

// For a target to pass on a message it does not fully handle. It goes to the procedure below
// TargetProc, not back to the target, so it does not loop.
LRESULT win::CallSuperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LookUp(hWnd);
    if (!window)
        return 0;
    return CallWindowProc(window->superProc ? window->superProc : DefWindowProc, hWnd, message, wParam,
                          lParam);
}

// Takes ownership; null just removes the current companion. If the handle is unknown, the
// companion passed in is destroyed on return.
BOOL win::SetWindowCompanion(HWND hWnd, std::unique_ptr<Companion> companion) {
    Window* window = LookUp(hWnd);
    if (!window)
        return FALSE;
    // The old one goes after the record holds the new one: its destructor may look.
    std::swap(window->companion, companion);
    return TRUE;
}

// The pointer is borrowed: it is good until the companion is replaced or the window is released.
Companion* win::GetWindowCompanion(HWND hWnd) {
    Window* window = LookUp(hWnd);
    return window ? window->companion.get() : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
    AssertUiThread();
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd) || window->destroying)
        return FALSE;
    // Set before any handler can run, so nested calls for this window return FALSE. Owner and
    // active state are read now because the record is gone by the end.
    window->destroying = true;
    const HWND owner = window->owner;
    const bool wasActive = GetActiveWindow() == hWnd;

    // Owned windows go first.
    while (HWND owned = FirstOwnedBy(hWnd))
        DestroyWindow(owned);
    // Handlers of the owned windows can bring this one down too, for instance by destroying its
    // parent. The work is then already done.
    if ((window = LookUp(hWnd)) == nullptr)
        return TRUE;
    if (window->widget)
        window->widget->hide();
    window->style &= ~WS_VISIBLE;
    // Covers the whole subtree before the first WM_DESTROY, so handlers run with that state
    // already dropped.
    for (HWND each : AllWindows())
        if (each == hWnd || IsChild(hWnd, each))
            ForgetWindowState(each);

    // Two passes: in WM_DESTROY a parent still has its children, while by WM_NCDESTROY they have
    // been released.
    SendDestroy(hWnd);
    SendNcDestroy(hWnd);
    if (wasActive && owner && IsWindowVisible(owner))
        SetActiveWindow(owner);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return LookUp(hWnd) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hWnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The input message being delivered: Qt handles its event now.
    if (InputDelivery* input = CurrentInput(hWnd, message)) {
        RunQtHandling(input, wParam);
        return 0;
    }
    Window* window = LookUp(hWnd);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        // A procedure that wants to stay open handles WM_CLOSE without passing it here.
        DestroyWindow(hWnd);
        return 0;
    case WM_SETTEXT:
        window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (window->host && window->widget)
            window->host->ShowText(QString::fromStdString(window->text));
        return TRUE;
    case WM_GETTEXT:
        return static_cast<LRESULT>(CopyTextCut(window->text, reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        // Counts bytes of UTF-8, not characters: "é" counts as 2.
        return static_cast<LRESULT>(window->text.size());
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hWnd, &paint);
        EndPaint(hWnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Brushes named by a system colour fill with it.
        const auto brush = reinterpret_cast<std::uintptr_t>(window->cls->background);
        QPainter* painter = CurrentPaintPainter(hWnd);
        // Such a brush is the colour index plus one, so that 0 can mean none: COLOR_WINDOW, 5, is
        // stored as 6. Real brush handles lie outside the range and return 0, meaning nothing was
        // erased.
        if (!painter || brush < 1 || brush > COLOR_INFOBK + 1)
            return 0;
        const COLORREF colour = GetSysColor(static_cast<int>(brush) - 1);
        painter->fillRect(painter->clipBoundingRect().toAlignedRect(),
                          QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        return 1;
    }
    case WM_SETCURSOR:
        // The parent decides first; then the class cursor shows in the client area.
        if (window->parent && SendMessage(window->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // Looked up again because the parent's handler may have destroyed this window.
        if ((window = LookUp(hWnd)) != nullptr && LOWORD(lParam) == HTCLIENT && window->cls->cursor) {
            SetCursor(window->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_ACTIVATE:
        // The high word is set for a minimized window, which gets no focus. Focus already on this
        // window or a descendant stays where it is.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            HWND focus = GetFocus();
            if (!focus || (focus != hWnd && !IsChild(hWnd, focus)))
                SetFocus(hWnd);
        }
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    default:
        return 0;
    }
}

std::vector<HWND> win::LiveWindows() {
    std::vector<HWND> live = AllWindows();
    // The desktop has a record in the table like other windows, but callers here want only the
    // created ones.
    std::erase(live, GetDesktopWindow());
    return live;
}

HWND GetDesktopWindow() {
    // Made on first use and then kept. It has no widget or host, and its class is not in the class
    // list, so CreateWindowEx cannot make another one.
    static HWND desktop = [] {
        auto window = std::make_unique<Window>();
        auto cls = std::make_shared<WindowClass>();
        cls->name = "#32769";
        window->cls = cls;
        window->style = WS_VISIBLE | WS_POPUP | WS_CLIPCHILDREN;
        window->proc = DefWindowProc;
        return AddWindow(std::move(window));
    }();
    return desktop;
}
