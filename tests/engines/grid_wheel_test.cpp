// The mouse wheel and the touchpad scroll the grid: a notch moves three rows, Shift or a
// horizontal wheel moves columns, the small steps of a touchpad add up, and the sheet's
// edges hold.
#include "grid_fixture.h"

#include "engines/sheetgrid/grid_window.h"

#include "platform/win/host.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using GridWheel = GridTest;

int TopRow(HWND grid) {
    return sheetgrid::GridWindow::From(grid)->TopRow();
}

int LeftColumn(HWND grid) {
    return sheetgrid::GridWindow::From(grid)->LeftColumn();
}

// A wheel or touchpad event as Qt gives it to the grid's widget: positive y away from the
// user, positive x to the left.
void Wheel(HWND grid, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* widget = win::WindowWidget(grid);
    ASSERT_NE(widget, nullptr);
    const QPointF inside(100, 100);
    QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

TEST_F(GridWheel, TheWheelScrollsRowsAndWithShiftOrSidewaysColumns) {
    Wheel(grid, QPoint(0, -120));
    EXPECT_EQ(TopRow(grid), 3) << "a notch towards the user scrolls three rows down";
    Wheel(grid, QPoint(0, -240));
    EXPECT_EQ(TopRow(grid), 9);
    Wheel(grid, QPoint(0, 120));
    EXPECT_EQ(TopRow(grid), 6);
    Wheel(grid, QPoint(0, 1200));
    EXPECT_EQ(TopRow(grid), 0) << "the first row holds";

    Wheel(grid, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(LeftColumn(grid), 1) << "with Shift the wheel scrolls columns";
    Wheel(grid, QPoint(-120, 0));
    EXPECT_EQ(LeftColumn(grid), 2) << "a wheel tilted right scrolls right";
    Wheel(grid, QPoint(240, 0));
    EXPECT_EQ(LeftColumn(grid), 0);
    EXPECT_EQ(TopRow(grid), 0);
}

TEST_F(GridWheel, ATouchpadsSmallStepsAddUp) {
    for (int i = 0; i < 6; ++i)
        Wheel(grid, QPoint(0, -20));
    EXPECT_EQ(TopRow(grid), 3);
    // Both directions at once, as a touchpad moved on a slant.
    for (int i = 0; i < 6; ++i)
        Wheel(grid, QPoint(-20, -20));
    EXPECT_EQ(TopRow(grid), 6);
    EXPECT_EQ(LeftColumn(grid), 1);
}

TEST_F(GridWheel, TheLastRowsHold) {
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(sheetgrid::kScrollThumbPosition, 63990), 0);
    const int bottom = TopRow(grid);
    Wheel(grid, QPoint(0, -1200));
    EXPECT_EQ(TopRow(grid), bottom);
}

} // namespace
