// The tab control (WC_TABCONTROL) over QTabBar: tabs with a text, one selected. The user's
// click on another tab is offered to the parent first (TCN_SELCHANGING), then reported
// (TCN_SELCHANGE); selections made with messages notify nobody.
#include "platform/win/controls/controls.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

namespace win {
namespace {

// Lets a tab bar change its selection by two paths that share Select. TabControlProc calls it
// directly for TCM_SETCURSEL, while a left press on another tab asks the parent first and calls it
// when the answer is 0. Qt's signals are blocked around insertion, selection and clearing, so the
// notifications come from mousePressEvent alone.
class TabControl : public Host<QTabBar> {
public:
    TabControl(HWND hWnd, QWidget* parent) : Host<QTabBar>(hWnd, false, parent), hwnd_(hWnd) {
        setFocusPolicy(Qt::NoFocus);
        setExpanding(false);
        setDrawBase(true);
    }

    int Insert(int index, const QString& text) {
        const QSignalBlocker quiet(this);
        // Clamped to the existing tabs: with three tabs, 9 appends at 3 and -1 inserts at 0.
        return insertTab(std::clamp(index, 0, static_cast<int>(count())), text);
    }
    int Select(int index) {
        if (index < 0 || index >= count())
            return -1;
        // Read before the change, as the caller gets the former selection; -1 stands for an index
        // out of range or for no former selection.
        const int previous = currentIndex();
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
        return previous;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || index < 0 || index == currentIndex())
            return;
        // Copied to the stack because the parent may destroy the control while answering; after
        // that hwnd_ must not be read, and IsWindow on the copy tells.
        const HWND hWnd = hwnd_;
        NMHDR header;
        if (SendNotify(hWnd, TCN_SELCHANGING, &header) != 0 || !IsWindow(hWnd))
            return;
        Select(index);
        SendNotify(hWnd, TCN_SELCHANGE, &header);
    }

private:
    HWND hwnd_;
};

HostBase* MakeTabControl(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    auto* tabs = new TabControl(hWnd, parent);
    ApplyTopLevelFlags(tabs, parent, flags);
    return tabs;
}

LRESULT TabControlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tabs = dynamic_cast<TabControl*>(WindowHost(hWnd));
    if (!tabs)
        return ControlDefProc(hWnd, message, wParam, lParam);
    switch (message) {
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!item)
            return -1;
        const QString text =
            (item->mask & TCIF_TEXT) && item->pszText ? QString::fromUtf8(item->pszText) : QString();
        return tabs->Insert(static_cast<int>(wParam), text);
    }
    case TCM_GETITEMCOUNT:
        return tabs->count();
    case TCM_DELETEALLITEMS: {
        // Removing the current tab makes Qt select a neighbour, which would signal for each step
        // of the loop.
        const QSignalBlocker quiet(tabs);
        while (tabs->count() > 0)
            tabs->removeTab(0);
        return TRUE;
    }
    case TCM_GETCURSEL:
        return tabs->currentIndex();
    case TCM_SETCURSEL:
        return tabs->Select(static_cast<int>(wParam));
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass TabControlClass() {
    return ControlClass(WC_TABCONTROL, 0, TabControlProc, MakeTabControl);
}

} // namespace win
