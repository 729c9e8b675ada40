/*
 * Supplies windows whose behaviour tests can inspect: two window classes with a menu bar in their
 * Qt host, and a CWnd that keeps a log of its messages. RegisterMenuHostClasses binds each class
 * name to a factory for its host, so it has to run before a window of either class is created.
 * LoggingWnd records a message first, then offers it to the handler, and passes it to CWnd if the
 * handler gives no answer.
 */
#include "test_windows.h"

#include "platform/win/host.h"
#include "platform/win/loop.h"
#include "platform/win/window.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace classlib_test {

const char* const kMainWindowClass = "TestMainWindowHost";
const char* const kBarLayoutClass = "TestBarLayoutHost";

namespace {

class MainWindowHost final : public win::Host<QMainWindow> {
public:
    MainWindowHost(HWND hWnd, QWidget* parent, Qt::WindowFlags flags)
        : Host<QMainWindow>(hWnd, true, parent, flags) {
        // Created without a parent because setCentralWidget hands it to the main window, which
        // then deletes it.
        client_ = new QWidget;
        setCentralWidget(client_);
    }
    QWidget* ClientWidget() const override { return client_; }

private:
    QWidget* client_;
};

class BarLayoutHost final : public win::Host<QWidget> {
public:
    BarLayoutHost(HWND hWnd, QWidget* parent, Qt::WindowFlags flags)
        : Host<QWidget>(hWnd, true, parent, flags) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        bar_ = new QMenuBar(this);
        // A layout's menu bar sits above its items and takes its height from them, so the client
        // widget starts below the bar.
        layout->setMenuBar(bar_);
        client_ = new QWidget(this);
        layout->addWidget(client_);
    }
    QWidget* ClientWidget() const override { return client_; }
    QMenuBar* MenuBar() override { return bar_; }

private:
    QMenuBar* bar_;
    QWidget* client_;
};

// Each instantiation is an ordinary function with the factory's signature, so its address can go
// into the class table.
template <typename H>
win::HostBase* Make(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    return new H(hWnd, parent, flags);
}

} // namespace

void RegisterMenuHostClasses() {
    // The static initialiser runs once per process, so tests may call this repeatedly without
    // registering the classes twice.
    static const bool done = [] {
        for (auto [name, factory] : {std::pair{kMainWindowClass, &Make<MainWindowHost>},
                                     std::pair{kBarLayoutClass, &Make<BarLayoutHost>}}) {
            win::WindowClass cls;
            cls.name = name;
            cls.proc = DefWindowProc;
            cls.factory = factory;
            win::AddWindowClass(cls);
        }
        return true;
    }();
    (void)done;
}

BOOL LoggingWnd::CreateTopLevel(LPCSTR className, DWORD style, HWND owner) {
    return CreateEx(0, className, "logging", style, 10, 10, 300, 200, owner, nullptr);
}

std::size_t LoggingWnd::count(UINT message) const {
    return of(message).size();
}

std::vector<Logged> LoggingWnd::of(UINT message) const {
    std::vector<Logged> found;
    for (const Logged& entry : log)
        if (entry.message == message)
            found.push_back(entry);
    return found;
}

LRESULT LoggingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Logging comes before the handler, so answered messages are recorded too, and messages sent
    // from within the handler appear after the one that caused them.
    log.push_back(Logged{message, wParam, lParam, win::CurrentMessagePosted()});
    if (handler)
        if (std::optional<LRESULT> answer = handler(message, wParam, lParam))
            return *answer;
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace classlib_test
