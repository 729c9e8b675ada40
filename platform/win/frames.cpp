// Frame windows, MDI clients and MDI child windows, status bars.
#include "platform/win/frames.h"
#include "platform/win/frame_host.h"
#include "platform/win/host.h"
#include "platform/win/mdi.h"
#include "platform/win/window.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

#include <algorithm>
#include <vector>

namespace win {
namespace {

// Items of the window pop-up: at most this many children are listed.
constexpr int kListedChildren = 9;

QString QtText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string TextOf(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return window ? window->text : std::string();
}

bool Destroying(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return !window || window->destroying;
}

// A QMainWindow whose central widget is the client area; WM_SIZE follows the central widget.
class MainWindowPart {
public:
    explicit MainWindowPart(QMainWindow* mainWindow) : mainWindow_(mainWindow), central_(new QWidget) {
        mainWindow_->setCentralWidget(central_);
        // Tool bars are ours to place; Qt's own menu for them would bypass the frame.
        mainWindow_->setContextMenuPolicy(Qt::NoContextMenu);
    }

    QMainWindow* mainWindow() const { return mainWindow_; }
    QWidget* central() const { return central_; }

private:
    QMainWindow* mainWindow_;
    QWidget* central_;
};

// A frame: a QMainWindow, top-level or inside its parent.
class FrameHost final : public Host<QMainWindow>, public MainWindowPart {
public:
    FrameHost(HWND hWnd, QWidget* parent, Qt::WindowFlags flags)
        : Host<QMainWindow>(hWnd, false, parent, flags), MainWindowPart(this) {
        central()->installEventFilter(this);
    }

    QWidget* ClientWidget() const override { return central(); }
    void ShowText(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == central() && event->type() == QEvent::Resize && Handle())
            SendSizeAndMove(Handle());
        return QMainWindow::eventFilter(watched, event);
    }
};

class MdiChildHost;

// An MDI client: a QMdiArea holding the MDI child windows, and the record of the active one.
class MdiClientHost final : public Host<QMdiArea> {
public:
    MdiClientHost(HWND hWnd, QWidget* parent) : Host<QMdiArea>(hWnd, false, parent) {
        setActivationOrder(QMdiArea::ActivationHistoryOrder);
        connect(this, &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* sub) { ActivatedByQt(sub); });
    }

    HostBase* MakeChildHost(HWND hWndChild, const CREATESTRUCT& cs) override;

    // Activates a child: the record, WM_MDIACTIVATE to the one losing and the one gaining
    // activation, Qt's active sub-window, the window pop-up and the title.
    void Activate(HWND child);
    // A child asked to go: the next one is activated first.
    void DestroyChild(HWND child);
    // A child is gone.
    void ChildGone(HWND child);
    void StateChanged() {
        RefreshWindowMenu();
        RefreshTitle();
    }
    void RefreshTitle();
    void RefreshWindowMenu();
    // The client is gone: the window pop-up lists no children any more.
    void WindowDestroyed() override { ClearWindowMenu(windowMenu_); }

    HWND Active() const { return active_; }
    const std::vector<HWND>& Children() const { return children_; }
    MdiChildHost* SubWindowOf(HWND child) const;
    HWND NextChild(HWND from, bool previous) const;
    LRESULT SetMenus(HMENU frameMenu, HMENU windowMenu);
    void SetFirstChildId(UINT id) { firstChild_ = id; }
    UINT FirstChildId() const { return firstChild_; }
    void ArrangeIcons();

private:
    void ActivatedByQt(QMdiSubWindow* sub);
    // Takes the children's items (and the separator before them) out of a pop-up.
    void ClearWindowMenu(HMENU menu);
    // The most recently active live child other than `except`.
    HWND Successor(HWND except) const;

    std::vector<HWND> children_; // in creation order
    std::vector<HWND> history_;  // most recently active first
    HWND active_ = nullptr;
    HMENU windowMenu_ = nullptr;
    UINT firstChild_ = 0xFF00;
    bool separatorAdded_ = false;
    int qtChange_ = 0; // > 0 while the client moves Qt's active sub-window itself
};

// An MDI child window: a QMdiSubWindow holding a QMainWindow.
class MdiChildHost final : public Host<QMdiSubWindow>, public MainWindowPart {
public:
    MdiChildHost(HWND hWnd, MdiClientHost* client)
        : Host<QMdiSubWindow>(hWnd, false, nullptr), MainWindowPart(new QMainWindow), client_(client) {
        mainWindow()->setWindowFlags(Qt::Widget);
        setWidget(mainWindow());
        setAttribute(Qt::WA_DeleteOnClose, false);
        setOption(QMdiSubWindow::RubberBandResize, false);
        central()->installEventFilter(this);
        client->addSubWindow(this);
        connect(this, &QMdiSubWindow::windowStateChanged, this, [this] {
            if (client_)
                client_->StateChanged();
        });
    }

    QWidget* ClientWidget() const override { return central(); }
    QMenuBar* MenuBar() override { return nullptr; }
    bool HasWindowStates() const override { return true; }
    void ShowText(const QString& text) override {
        setWindowTitle(text);
        if (client_)
            client_->StateChanged();
    }
    void WindowDestroyed() override {
        if (client_)
            client_->ChildGone(Handle());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == central() && event->type() == QEvent::Resize && Handle())
            SendSizeAndMove(Handle());
        return QMdiSubWindow::eventFilter(watched, event);
    }
    // A child that was given no position is placed by the area in free room when first shown,
    // which may leave part of it outside the area's view: it is moved back in (up and left
    // first), and made smaller only where it is larger. A child given its place keeps it.
    void showEvent(QShowEvent* event) override {
        const bool placedByArea = !placed_ && property(kPlacedByArea).toBool();
        QMdiSubWindow::showEvent(event);
        placed_ = true;
        if (!placedByArea || isMaximized() || isMinimized() || !parentWidget())
            return;
        const QSize room = parentWidget()->size();
        if (room.isEmpty())
            return;
        QRect frame = geometry();
        frame.setSize(frame.size().boundedTo(room));
        frame.moveLeft(std::clamp(frame.left(), 0, room.width() - frame.width()));
        frame.moveTop(std::clamp(frame.top(), 0, room.height() - frame.height()));
        if (frame != geometry())
            setGeometry(frame);
    }

private:
    QPointer<MdiClientHost> client_;
    bool placed_ = false;
};

MdiClientHost* ClientHostOf(HWND hWnd) {
    return dynamic_cast<MdiClientHost*>(WindowHost(hWnd));
}

void FrameHost::ShowText(const QString& text) {
    // With an MDI client inside, the client composes the title (a maximised child shows in it).
    if (auto* client = central()->findChild<MdiClientHost*>(QString(), Qt::FindDirectChildrenOnly)) {
        client->RefreshTitle();
        return;
    }
    setWindowTitle(text);
}

HostBase* MdiClientHost::MakeChildHost(HWND hWndChild, const CREATESTRUCT&) {
    Window* window = LookUp(hWndChild);
    if (!window)
        return nullptr;
    window->exStyle |= WS_EX_MDICHILD;
    auto* host = new MdiChildHost(hWndChild, this);
    host->setWindowTitle(QtText(window->text));
    children_.push_back(hWndChild);
    return host;
}

MdiChildHost* MdiClientHost::SubWindowOf(HWND child) const {
    return dynamic_cast<MdiChildHost*>(WindowHost(child));
}

void MdiClientHost::Activate(HWND child) {
    if (child == active_ || std::find(children_.begin(), children_.end(), child) == children_.end() ||
        Destroying(child))
        return;
    const HWND old = active_;
    const HWND self = Handle();
    active_ = child;
    std::erase(history_, child);
    history_.insert(history_.begin(), child);
    if (MdiChildHost* sub = SubWindowOf(child); sub && activeSubWindow() != sub) {
        ++qtChange_;
        setActiveSubWindow(sub);
        --qtChange_;
    }
    if (old && LookUp(old))
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (LookUp(child) && LookUp(self) && active_ == child)
        SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (LookUp(self))
        StateChanged();
}

void MdiClientHost::ActivatedByQt(QMdiSubWindow* sub) {
    if (qtChange_ > 0 || !Handle() || Destroying(Handle()))
        return;
    // Qt reports no active window on deactivation and during teardown; the record keeps
    // the last active child while there is one.
    auto* host = dynamic_cast<MdiChildHost*>(sub);
    if (!host || !host->Handle())
        return;
    Activate(host->Handle());
}

HWND MdiClientHost::Successor(HWND except) const {
    for (HWND each : history_)
        if (each != except && !Destroying(each))
            return each;
    for (HWND each : children_)
        if (each != except && !Destroying(each))
            return each;
    return nullptr;
}

void MdiClientHost::DestroyChild(HWND child) {
    if (std::find(children_.begin(), children_.end(), child) == children_.end())
        return;
    if (child == active_) {
        if (HWND next = Successor(child)) {
            Activate(next);
        } else {
            // The last child: it is told it lost activation, and none is active.
            active_ = nullptr;
            SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        }
    }
    if (LookUp(child))
        DestroyWindow(child);
}

void MdiClientHost::ChildGone(HWND child) {
    std::erase(children_, child);
    std::erase(history_, child);
    if (!Handle() || Destroying(Handle())) {
        if (active_ == child)
            active_ = nullptr;
        return;
    }
    if (active_ == child) {
        active_ = nullptr;
        if (HWND next = Successor(child)) {
            Activate(next);
            return;
        }
    }
    StateChanged();
}

HWND MdiClientHost::NextChild(HWND from, bool previous) const {
    std::vector<HWND> live;
    for (HWND each : children_)
        if (!Destroying(each))
            live.push_back(each);
    if (live.empty())
        return nullptr;
    auto at = std::find(live.begin(), live.end(), from ? from : active_);
    if (at == live.end())
        return live.front();
    const auto index = static_cast<std::size_t>(at - live.begin());
    const std::size_t count = live.size();
    return live[previous ? (index + count - 1) % count : (index + 1) % count];
}

void MdiClientHost::RefreshTitle() {
    QWidget* top = window();
    auto* frame = dynamic_cast<HostBase*>(top);
    if (!frame || !frame->Handle())
        return;
    QString title = QtText(TextOf(frame->Handle()));
    if (active_ && IsZoomed(active_))
        title += QStringLiteral(" - [") + QtText(TextOf(active_)) + QStringLiteral("]");
    top->setWindowTitle(title);
}

void MdiClientHost::ClearWindowMenu(HMENU menu) {
    if (IsMenu(menu)) {
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            const UINT id = GetMenuItemID(menu, i);
            if (id != 0xFFFFFFFFu && id >= firstChild_ && id < firstChild_ + 0x100)
                RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
        const int count = GetMenuItemCount(menu);
        if (separatorAdded_ && count > 0 &&
            (GetMenuState(menu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
            RemoveMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
    }
    separatorAdded_ = false;
}

void MdiClientHost::RefreshWindowMenu() {
    if (!IsMenu(windowMenu_))
        return;
    // Take out what was listed before.
    ClearWindowMenu(windowMenu_);
    std::vector<HWND> listed;
    for (HWND each : children_)
        if (!Destroying(each) && IsWindowVisible(each) && static_cast<int>(listed.size()) < kListedChildren)
            listed.push_back(each);
    if (listed.empty())
        return;
    if (GetMenuItemCount(windowMenu_) > 0) {
        AppendMenu(windowMenu_, MF_SEPARATOR, 0, nullptr);
        separatorAdded_ = true;
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        std::string text = "&" + std::to_string(i + 1) + " ";
        for (char c : TextOf(listed[i])) {
            text += c;
            if (c == '&')
                text += '&'; // shown as itself
        }
        const UINT flags = MF_STRING | (listed[i] == active_ ? MF_CHECKED : MF_UNCHECKED);
        AppendMenu(windowMenu_, flags, firstChild_ + i, text.c_str());
    }
}

LRESULT MdiClientHost::SetMenus(HMENU frameMenu, HMENU windowMenu) {
    HWND frame = GetParent(Handle());
    const HMENU before = GetMenu(frame);
    if (windowMenu && windowMenu != windowMenu_) {
        // The old pop-up no longer lists the children.
        ClearWindowMenu(windowMenu_);
        windowMenu_ = windowMenu;
    }
    if (frameMenu && frameMenu != before && frame)
        SetMenu(frame, frameMenu);
    RefreshWindowMenu();
    if (frame)
        DrawMenuBar(frame);
    return reinterpret_cast<LRESULT>(before);
}

void MdiClientHost::ArrangeIcons() {
    // Minimised children in a row along the bottom of the client area.
    int x = 0;
    for (HWND each : children_) {
        MdiChildHost* sub = SubWindowOf(each);
        if (!sub || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        sub->move(x, std::max(0, height() - size.height()));
        x += size.width();
    }
}

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClientHost* client = ClientHostOf(hWnd);
    if (!client)
        return DefWindowProc(hWnd, message, wParam, lParam);
    const auto child = reinterpret_cast<HWND>(wParam);
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpCreateParams) {
            const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            client->SetFirstChildId(ccs->idFirstChild);
            if (ccs->hWindowMenu)
                client->SetMenus(nullptr, ccs->hWindowMenu);
        }
        return 0;
    }
    case WM_MDIACTIVATE:
        client->Activate(child);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = client->Active() && IsZoomed(client->Active()) ? TRUE : FALSE;
        return reinterpret_cast<LRESULT>(client->Active());
    case WM_MDIDESTROY:
        client->DestroyChild(child);
        return 0;
    case WM_MDIMAXIMIZE:
        if (client->SubWindowOf(child))
            ShowWindow(child, SW_SHOWMAXIMIZED);
        return 0;
    case WM_MDIRESTORE:
        if (client->SubWindowOf(child))
            ShowWindow(child, SW_RESTORE);
        return 0;
    case WM_MDINEXT:
        if (HWND next = client->NextChild(child, lParam != 0))
            client->Activate(next);
        return 0;
    case WM_MDICASCADE:
        client->cascadeSubWindows();
        return TRUE;
    case WM_MDITILE:
        client->tileSubWindows();
        return TRUE;
    case WM_MDIICONARRANGE:
        client->ArrangeIcons();
        return 0;
    case WM_MDISETMENU:
        return client->SetMenus(reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam));
    case WM_MDIREFRESHMENU:
        client->RefreshWindowMenu();
        return reinterpret_cast<LRESULT>(GetMenu(GetParent(hWnd)));
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

// A status bar: a QStatusBar painted through WM_PAINT.
class StatusBarHost final : public Host<QStatusBar> {
public:
    StatusBarHost(HWND hWnd, QWidget* parent) : Host<QStatusBar>(hWnd, true, parent) {
        setSizeGripEnabled(false);
    }
};

HostBase* MakeFrameHost(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    return new FrameHost(hWnd, parent, flags);
}

HostBase* MakeMdiClientHost(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    auto* host = new MdiClientHost(hWnd, parent);
    if (!parent)
        host->setWindowFlags(flags);
    return host;
}

HostBase* MakeStatusBarHost(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    auto* host = new StatusBarHost(hWnd, parent);
    // Under a frame's client area: the frame's status bar.
    if (parent)
        if (auto* mainWindow = qobject_cast<QMainWindow*>(parent->parentWidget());
            mainWindow && mainWindow->centralWidget() == parent)
            mainWindow->setStatusBar(host);
    if (!parent)
        host->setWindowFlags(flags);
    return host;
}

} // namespace

WindowClass FrameWindowClass() {
    WindowClass cls;
    cls.name = FRAMEWINDOW_CLASS;
    cls.style = CS_DBLCLKS;
    cls.proc = DefWindowProc;
    cls.factory = MakeFrameHost;
    return cls;
}

WindowClass MdiClientClass() {
    WindowClass cls;
    cls.name = MDICLIENT_CLASS;
    cls.proc = MdiClientProc;
    cls.background = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
    cls.factory = MakeMdiClientHost;
    return cls;
}

WindowClass StatusBarClass() {
    WindowClass cls;
    cls.name = STATUSCLASSNAME;
    cls.proc = DefWindowProc;
    cls.factory = MakeStatusBarHost;
    return cls;
}

QMainWindow* FrameMainWindow(HWND hWnd) {
    HostBase* host = WindowHost(hWnd);
    if (auto* frame = dynamic_cast<FrameHost*>(host))
        return frame;
    if (auto* child = dynamic_cast<MdiChildHost*>(host))
        return child->mainWindow();
    return nullptr;
}

QMdiArea* MdiArea(HWND hWndClient) {
    return ClientHostOf(hWndClient);
}

QStatusBar* StatusBarWidget(HWND hWnd) {
    return dynamic_cast<StatusBarHost*>(WindowHost(hWnd));
}

} // namespace win
