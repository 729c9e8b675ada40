// The page window's scrolling: scroll bars on its widget when the zoomed page is larger than
// the window, the wheel, the scroll requests, and the page centred where it fits.

#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/win/host.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace pagewin {

namespace {

constexpr double kLineStep = 20;   // pixels a line request or one wheel line moves the page
constexpr double kWheelTurn = 120; // a wheel's notch

int BarExtent() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

QSizeF PageWindow::PagePixels() const {
    const ObjectStore& store = PageEngine::Instance().Store();
    const double scale = kScreenDpi * Zoom() / 1000.0;
    return {store.SignedOf(page_, kPageWidth) * scale, store.SignedOf(page_, kPageHeight) * scale};
}

QSizeF PageWindow::Viewport() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const QSizeF page = PagePixels();
    const double extent = BarExtent();
    // A bar along one side narrows the other way, which may call for the other bar.
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = page.width() > client.right - (vertical ? extent : 0);
        vertical = page.height() > client.bottom - (horizontal ? extent : 0);
    }
    return {std::max(0.0, client.right - (vertical ? extent : 0)),
            std::max(0.0, client.bottom - (horizontal ? extent : 0))};
}

double PageWindow::ScrollLimit(bool vertical) const {
    const QSizeF page = PagePixels();
    const QSizeF view = Viewport();
    return std::max(0.0, vertical ? (page.height() - view.height()) / 2 : (page.width() - view.width()) / 2);
}

QPointF PageWindow::Offset() const {
    return {ScrollLimit(false) > 0 ? scroll_.x() : 0.0, ScrollLimit(true) > 0 ? scroll_.y() : 0.0};
}

QScrollBar* PageWindow::ScrollBar(bool vertical) const {
    QScrollBar* bar = bars_[vertical ? 1 : 0];
    return bar && !bar->isHidden() ? bar : nullptr;
}

void PageWindow::SyncScrollBars() {
    const win::Window* record = win::LookUp(hwnd_);
    QWidget* widget = record && record->host ? record->host->ClientWidget() : nullptr;
    const QSizeF view = Viewport();
    const int extent = BarExtent();
    for (const bool vertical : {false, true}) {
        double& offset = vertical ? scroll_.ry() : scroll_.rx();
        QPointer<QScrollBar>& bar = bars_[vertical ? 1 : 0];
        const double limit = ScrollLimit(vertical);
        if (limit <= 0) {
            offset = 0; // the page is centred
            if (bar)
                bar->hide();
            continue;
        }
        if (!widget)
            continue;
        if (!bar) {
            bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, widget);
            bar->setFocusPolicy(Qt::NoFocus);
            const HWND hwnd = hwnd_;
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [hwnd, vertical](int value) {
                if (PageWindow* window = From(hwnd))
                    window->ScrollBarMoved(vertical, value);
            });
        }
        // The value is how far the view's edge is from the page's; an offset a zoom about a
        // point left beyond the page's edge widens the range until the bar is moved.
        const int value = static_cast<int>(std::lround(limit - offset));
        const int span = static_cast<int>(std::lround(2 * limit));
        const QSignalBlocker blocker(bar);
        bar->setRange(std::min(0, value), std::max(span, value));
        bar->setPageStep(static_cast<int>(vertical ? view.height() : view.width()));
        bar->setSingleStep(static_cast<int>(kLineStep));
        bar->setValue(value);
        if (vertical)
            bar->setGeometry(static_cast<int>(view.width()), 0, extent, static_cast<int>(view.height()));
        else
            bar->setGeometry(0, static_cast<int>(view.height()), static_cast<int>(view.width()), extent);
        bar->show();
    }
}

void PageWindow::ScrollBarMoved(bool vertical, int value) {
    (vertical ? scroll_.ry() : scroll_.rx()) = ScrollLimit(vertical) - value;
    Repaint();
}

void PageWindow::ScrollBy(bool vertical, double pixels) {
    const double limit = ScrollLimit(vertical);
    double& offset = vertical ? scroll_.ry() : scroll_.rx();
    offset = std::clamp(offset + pixels, std::min(-limit, offset), std::max(limit, offset));
    Repaint();
}

void PageWindow::Scroll(bool vertical, int request) {
    const QSizeF view = Viewport();
    const double page = vertical ? view.height() : view.width();
    const double steps[] = {kLineStep, -kLineStep, page * 0.9, -page * 0.9}; // line up, down, page up, down
    if (request < 0 || request > 3)
        return;
    ScrollBy(vertical, steps[request]);
}

void PageWindow::Wheel(UINT message, WPARAM wParam) {
    const auto delta = static_cast<SHORT>(HIWORD(wParam));
    const double pixels = delta / kWheelTurn * QApplication::wheelScrollLines() * kLineStep;
    if (message == WM_MOUSEHWHEEL) // a tilt to the right shows more of the right
        ScrollBy(false, -pixels);
    else // turning the wheel away shows more of the top (or, with Shift, of the left)
        ScrollBy((LOWORD(wParam) & MK_SHIFT) == 0, pixels);
}

bool PageWindow::OnScrollBar(QPointF point) const {
    for (const bool vertical : {false, true})
        if (const QScrollBar* bar = ScrollBar(vertical))
            if (bar->isSliderDown() || bar->geometry().contains(point.toPoint()))
                return true;
    return false;
}

} // namespace pagewin
