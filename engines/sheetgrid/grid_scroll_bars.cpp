// The grid window's scroll bars: Qt scroll bars in the desktop's style, children of the
// window's widget, set from the rows and columns shown and the sheet's used part. Moving one
// scrolls the grid as the scroll requests do.

#include "engines/sheetgrid/grid_window.h"

#include "platform/win/host.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace sheetgrid {

int GridWindow::ScrollBarBreadth() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void GridWindow::SyncScrollBars() {
    const win::Window* record = win::LookUp(hwnd_);
    QWidget* widget = record && record->host ? record->host->ClientWidget() : nullptr;
    if (!widget)
        return;
    const GridLayout layout = Layout();
    for (const bool vertical : {false, true}) {
        QPointer<QScrollBar>& bar = bars_[vertical ? 1 : 0];
        if (!bar) {
            bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, widget);
            bar->setFocusPolicy(Qt::NoFocus);
            const HWND hwnd = hwnd_;
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [hwnd, vertical](int value) {
                if (GridWindow* window = From(hwnd))
                    window->Scroll(vertical, kScrollThumbTrack, value);
            });
        }
        const int first = vertical ? topRow_ : leftColumn_;
        const int page = vertical ? layout.WholeRows() : layout.WholeColumns();
        const int used =
            vertical ? (sheet_->IsEmpty() ? 0 : sheet_->LastUsedRow() + 1) : sheet_->LastColumn() + 1;
        const int range = ScrollRange(std::max(0, used), first, page, vertical ? kMaxRows : kMaxColumns);
        const QSignalBlocker blocker(bar);
        // While the user drags the thumb the range stays, so that the thumb stays under the
        // pointer.
        if (!bar->isSliderDown())
            bar->setRange(0, std::max(first, range - page));
        bar->setPageStep(page);
        bar->setSingleStep(1);
        bar->setValue(first);
        const RECT place = vertical ? layout.VerticalBar() : layout.HorizontalBar();
        bar->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
        bar->show();
    }
}

bool GridWindow::OnScrollBar(POINT point) const {
    for (const QPointer<QScrollBar>& bar : bars_)
        if (bar && bar->isVisible() && (bar->isSliderDown() || bar->geometry().contains(point.x, point.y)))
            return true;
    return false;
}

} // namespace sheetgrid
