// Host widgets: Qt events that are not input become messages; the paint bridge.
#include "platform/win/host.h"

#include "platform/win/gdi.h"
#include "platform/win/input_messages.h"
#include "platform/win/window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <memory>

namespace win {
namespace {

// The paint event a window is painting in.
struct PaintContext {
    HWND hwnd = nullptr;
    QWidget* widget = nullptr;
    QRegion region;
    std::unique_ptr<QPainter> painter;
    bool begun = false;     // BeginPaint has taken it
    bool eraseLeft = false; // WM_ERASEBKGND left the background to WM_PAINT
};

std::vector<PaintContext*>& PaintStack() {
    static std::vector<PaintContext*> stack;
    return stack;
}

PaintContext* PaintContextOf(HWND hWnd) {
    auto& stack = PaintStack();
    return !stack.empty() && stack.back()->hwnd == hWnd ? stack.back() : nullptr;
}

// The context BeginPaint and WM_ERASEBKGND hand out: over the paint event's painter or, for a
// WM_PAINT sent by code, an information context that draws nowhere.
HDC OpenPaintDC(QPainter* painter) {
    return painter ? CreatePainterDC(painter) : CreateIC("DISPLAY", nullptr, nullptr, nullptr);
}

void ClosePaintDC(HDC dc) {
    ReleasePainterDC(dc);
    DeleteDC(dc);
}

RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

HostBase::HostBase(QWidget* self, HWND hWnd, bool paintsThroughMessages)
    : self_(self), hwnd_(hWnd), paintsThroughMessages_(paintsThroughMessages) {}

HostBase::~HostBase() {
    if (Window* window = LookUp(hwnd_); window && window->host == this)
        window->host = nullptr;
}

void HostBase::ShowText(const QString& text) {
    if (self_->isWindow())
        self_->setWindowTitle(text);
}

QMenuBar* HostBase::MenuBar() {
    if (auto* mainWindow = qobject_cast<QMainWindow*>(self_))
        return mainWindow->menuBar();
    return nullptr;
}

bool HostBase::HasWindowStates() const {
    return self_->isWindow();
}

HostBase* HostBase::MakeChildHost(HWND, const CREATESTRUCT&) {
    return nullptr;
}

bool HostBase::HostEvent(QEvent* event) {
    if (!hwnd_ || !LookUp(hwnd_))
        return false;
    const QEvent::Type type = event->type();
    if (IsInputEvent(event)) {
        // Qt handles input only for the window it was delivered to; what it propagates to
        // the windows above stops here, so a message goes to one window.
        if (QtHandlingTarget() == hwnd_)
            return false;
        event->accept();
        return true;
    }
    switch (type) {
    case QEvent::Paint:
        if (!paintsThroughMessages_)
            return false;
        Paint(static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Resize:
        LookUp(hwnd_)->erasePending = true;
        SendSizeAndMove(hwnd_);
        return false;
    case QEvent::Move:
    case QEvent::WindowStateChange:
        SendSizeAndMove(hwnd_);
        return false;
    case QEvent::Close:
        // No Qt close destroys a window: the request becomes WM_CLOSE.
        event->ignore();
        SendMessage(hwnd_, WM_CLOSE, 0, 0);
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return HandleFileDrop(hwnd_, ClientWidget(), event);
    case QEvent::ApplicationPaletteChange:
        // The system's colours changed: top-level windows hear of it once each, after Qt
        // has finished passing the new palette around.
        if (const Window* window = LookUp(hwnd_); window && !window->parent && !(window->style & WS_CHILD))
            PostMessage(hwnd_, WM_SYSCOLORCHANGE, 0, 0);
        return false;
    default:
        return false;
    }
}

void HostBase::Paint(QPaintEvent* event) {
    const HWND hWnd = hwnd_;
    Window* window = LookUp(hWnd);
    const QRegion region = event->region() - window->validated;
    window->validated = QRegion();
    window->pending = QRegion();
    if (region.isEmpty())
        return;
    PaintContext context;
    context.hwnd = hWnd;
    context.widget = ClientWidget();
    context.region = region;
    PaintStack().push_back(&context);
    if (window->erasePending) {
        window->erasePending = false;
        HDC dc = OpenPaintDC(CurrentPaintPainter(hWnd));
        const LRESULT erased = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ClosePaintDC(dc);
        context.eraseLeft = erased == 0;
    }
    if (LookUp(hWnd))
        SendMessage(hWnd, WM_PAINT, 0, 0);
    PaintStack().pop_back();
}

HostBase* NearestHost(QWidget* widget) {
    for (QWidget* each = widget; each; each = each->parentWidget()) {
        if (auto* host = dynamic_cast<HostBase*>(each))
            return host;
        if (each->isWindow())
            break;
    }
    return nullptr;
}

HostBase* WindowHost(HWND hWnd) {
    Window* window = LookUp(hWnd);
    return window && window->widget ? window->host : nullptr;
}

QWidget* WindowWidget(HWND hWnd) {
    HostBase* host = WindowHost(hWnd);
    return host ? host->Widget() : nullptr;
}

QPainter* CurrentPaintPainter(HWND hWnd) {
    PaintContext* context = PaintContextOf(hWnd);
    if (!context)
        return nullptr;
    if (!context->painter) {
        context->painter = std::make_unique<QPainter>(context->widget);
        if (!context->painter->isActive())
            return nullptr;
        context->painter->setClipRegion(context->region);
    }
    return context->painter->isActive() ? context->painter.get() : nullptr;
}

bool CreateHostWidget(HWND hWnd, const CREATESTRUCT& cs) {
    Window* window = LookUp(hWnd);
    QWidget* parent = nullptr;
    HostBase* parentHost = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (window->parent) {
        parentHost = WindowHost(window->parent);
        if (!parentHost)
            return false;
        parent = parentHost->ClientWidget();
    } else {
        // An owned window is a Qt child of its owner's top-level widget, so it stays above it.
        if (QWidget* owner = WindowWidget(window->owner))
            parent = owner->window();
        if (window->exStyle & WS_EX_TOOLWINDOW)
            flags = Qt::Tool;
        else if (window->owner && (window->style & WS_POPUP))
            flags = Qt::Dialog;
        else
            flags = Qt::Window;
        if ((window->style & WS_POPUP) && (window->style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
    }
    HostBase* host = parentHost ? parentHost->MakeChildHost(hWnd, cs) : nullptr;
    if (!host)
        host = window->cls->factory ? window->cls->factory(hWnd, cs, parent, flags)
                                    : new Host<QWidget>(hWnd, true, parent, flags);
    if (!host)
        return false;
    QWidget* widget = host->Widget();
    window = LookUp(hWnd);
    window->widget = widget;
    window->host = host;
    widget->setMouseTracking(true);
    if (window->parent)
        widget->setObjectName(QString::number(window->id));
    else
        widget->setWindowTitle(QString::fromStdString(window->text));

    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (window->parent && host->HasWindowStates()) {
        // An MDI child window: by default three quarters of the client area, placed by the
        // area when first shown.
        if (cx == CW_USEDEFAULT) {
            const QSize area = parent && !parent->size().isEmpty() ? parent->size() : QSize(640, 480);
            cx = area.width() * 3 / 4;
            cy = area.height() * 3 / 4;
        }
        if (x != CW_USEDEFAULT)
            widget->move(x, y);
        else
            widget->setProperty(kPlacedByArea, true);
        widget->resize(std::max(cx, 0), std::max(cy, 0));
    } else if (window->parent) {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
        widget->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
    } else {
        if (cx == CW_USEDEFAULT) {
            QScreen* screen = QGuiApplication::primaryScreen();
            const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
            cx = available.width() * 3 / 4;
            cy = available.height() * 3 / 4;
        }
        if (x != CW_USEDEFAULT)
            widget->move(x, y);
        widget->resize(std::max(cx, 0), std::max(cy, 0));
    }
    // Explicitly hidden, so a child does not appear with its parent before it is shown.
    widget->setVisible(false);
    if (window->parent && (window->style & WS_DISABLED))
        widget->setEnabled(false);
    return true;
}

void ReleaseHostWidget(Window& window) {
    QWidget* widget = window.widget;
    if (!widget)
        return;
    if (window.host) {
        window.host->WindowDestroyed();
        window.host->Detach();
    }
    window.host = nullptr;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace win

using namespace win;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT paint) {
    if (!paint || !LookUp(hWnd))
        return nullptr;
    *paint = PAINTSTRUCT{};
    PaintContext* context = PaintContextOf(hWnd);
    if (context && !context->begun) {
        context->begun = true;
        paint->rcPaint = ToRect(context->region.boundingRect());
        paint->fErase = context->eraseLeft ? TRUE : FALSE;
        paint->hdc = OpenPaintDC(CurrentPaintPainter(hWnd));
    } else {
        // A WM_PAINT sent by code paints nothing: an empty update rectangle and no painter.
        paint->hdc = OpenPaintDC(nullptr);
    }
    return paint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        ClosePaintDC(paint->hdc);
    return TRUE;
}
