// The grid's scroll bars are Qt's own, in the desktop's style: beside and below the cells,
// covering the used rows and columns and a screenful beyond, following every way the grid
// scrolls, and scrolling the grid when the user moves or clicks them.
#include "grid_fixture.h"

#include "engines/sheetgrid/grid_window.h"

#include "platform/win/host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using GridScrollBars = GridTest;

constexpr int kWidth = 640; // the fixture's grid window
constexpr int kHeight = 420;

QScrollBar* Bar(HWND grid, Qt::Orientation orientation) {
    QWidget* widget = win::WindowWidget(grid);
    if (!widget)
        return nullptr;
    for (QScrollBar* bar : widget->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation)
            return bar;
    return nullptr;
}

sheetgrid::GridWindow& Window(HWND grid) {
    return *sheetgrid::GridWindow::From(grid);
}

void Click(QWidget* widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(GridScrollBars, BarsOfTheDesktopsStyleSitBesideAndBelowTheCells) {
    QScrollBar* vertical = Bar(grid, Qt::Vertical);
    QScrollBar* horizontal = Bar(grid, Qt::Horizontal);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());
    const int breadth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(vertical->geometry(), QRect(kWidth - breadth, 0, breadth, kHeight - breadth));
    EXPECT_EQ(horizontal->geometry(), QRect(0, kHeight - breadth, kWidth - breadth, breadth));
    // The cells end where the bars begin.
    const RECT cells = Window(grid).Layout().CellArea();
    EXPECT_EQ(cells.right, kWidth - breadth);
    EXPECT_EQ(cells.bottom, kHeight - breadth);

    // With the footer shown the horizontal bar stands above it.
    Ask(grid::kShowFooter, 2);
    const RECT footer = Window(grid).Layout().FooterRect();
    EXPECT_EQ(horizontal->geometry().bottom() + 1, footer.top);
    EXPECT_EQ(vertical->geometry().bottom() + 1, footer.top - breadth);
}

TEST_F(GridScrollBars, TheBarsCoverTheUsedPartAndFollowTheGrid) {
    for (int row = 0; row < 1000; ++row)
        PutNumber(0, row, row);
    PutNumber(29, 0, 1);
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(sheetgrid::kScrollTop, 0), 0);
    QScrollBar* vertical = Bar(grid, Qt::Vertical);
    QScrollBar* horizontal = Bar(grid, Qt::Horizontal);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    const sheetgrid::GridLayout layout = Window(grid).Layout();
    // The last used row can come to the top, with a screenful of empty rows below it.
    EXPECT_EQ(vertical->maximum(), 999);
    EXPECT_EQ(vertical->pageStep(), layout.WholeRows());
    EXPECT_EQ(horizontal->maximum(), 29);
    EXPECT_EQ(horizontal->pageStep(), layout.WholeColumns());

    // A scroll request, the keys and the wheel move the thumb with the grid.
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(sheetgrid::kScrollThumbPosition, 500), 0);
    EXPECT_EQ(vertical->value(), 500);
    SendMessage(grid, WM_HSCROLL, MAKEWPARAM(sheetgrid::kScrollLineDown, 0), 0);
    EXPECT_EQ(horizontal->value(), 1);
    Select(0, 998, 0, 998);
    Press(VK_DOWN);
    EXPECT_EQ(vertical->value(), Window(grid).TopRow());
    SendMessage(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(vertical->value(), Window(grid).TopRow());
    // Scrolled past the used rows, the range reaches what is shown.
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(sheetgrid::kScrollThumbPosition, 3000), 0);
    EXPECT_EQ(vertical->maximum(), 3000);
    EXPECT_EQ(vertical->value(), 3000);

    // The user moving a thumb scrolls the grid.
    vertical->setValue(250);
    EXPECT_EQ(Window(grid).TopRow(), 250);
    horizontal->setValue(7);
    EXPECT_EQ(Window(grid).LeftColumn(), 7);
}

// The bars reach as far as brings the last used column to the left and the last used row to
// the top, and no further: with column 1 and row 1 alone in use there is nothing to scroll and
// the thumb fills the groove.
TEST_F(GridScrollBars, TheBarsReachTheLastUsedColumnAndRowAndNoFurther) {
    QScrollBar* vertical = Bar(grid, Qt::Vertical);
    QScrollBar* horizontal = Bar(grid, Qt::Horizontal);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    struct Case {
        int column, row; // a cell filled, after those of the cases before
    };
    const Case cases[] = {{0, 0}, {0, 1}, {3, 2}, {40, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        PutNumber(c.column, c.row, 1.5);
        SendMessage(grid, WM_VSCROLL, MAKEWPARAM(sheetgrid::kScrollTop, 0), 0);
        EXPECT_EQ(horizontal->value(), 0);
        EXPECT_EQ(horizontal->maximum(), c.column);
        EXPECT_EQ(vertical->maximum(), c.row);
    }
}

TEST_F(GridScrollBars, AClickOnABarIsTheBarsAndLeavesTheSelection) {
    for (int row = 0; row < 1000; ++row)
        PutNumber(0, row, row);
    Select(2, 3, 2, 3);
    QScrollBar* vertical = Bar(grid, Qt::Vertical);
    ASSERT_NE(vertical, nullptr);
    // Below the thumb: a page down.
    Click(vertical, QPoint(vertical->width() / 2, vertical->height() - vertical->width() - 4));
    const int page = Window(grid).Layout().WholeRows();
    EXPECT_EQ(Window(grid).TopRow(), page);
    EXPECT_EQ(vertical->value(), page);
    EXPECT_EQ(Window(grid).State().CursorColumn(), 2);
    EXPECT_EQ(Window(grid).State().CursorRow(), 3);
    EXPECT_FALSE(Window(grid).State().HasBlock());
}

} // namespace
