// What the grid window shows: values in their cells, the selection's tint, the cursor, the
// footer; taken from the window itself as the platform paints it.
#include "grid_fixture.h"

#include "platform/win/host.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using GridPaint = GridTest;

// The layout: 56 pixels of row numbers, 20 of headers, rows of 18 pixels, columns of 76.
QRect CellRect(int column, int row) {
    return QRect(56 + column * 76, 20 + row * 18, 76, 18);
}

bool Inked(const QImage& image, QRect rect) {
    for (int y = rect.top() + 3; y < rect.bottom() - 2; ++y)
        for (int x = rect.left() + 3; x < rect.right() - 2; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

QImage Shot(HWND grid) {
    QWidget* widget = win::WindowWidget(grid);
    return widget ? widget->grab().toImage() : QImage();
}

TEST_F(GridPaint, ValuesMissingValuesSelectionAndFooterShow) {
    PutNumber(0, 0, 12345);
    CellValue missing;
    missing.SetMissing();
    Put(1, 0, missing);
    PutText(0, 1, "text");
    Select(3, 3, 4, 5);
    QImage shot = Shot(grid);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(Inked(shot, CellRect(0, 0)));
    EXPECT_TRUE(Inked(shot, CellRect(1, 0))) << "a missing value shows";
    EXPECT_TRUE(Inked(shot, CellRect(0, 1)));
    EXPECT_FALSE(Inked(shot, CellRect(2, 0))) << "an empty cell shows nothing";
    EXPECT_FALSE(Inked(shot, CellRect(1, 1)));
    // The block is tinted; a cell outside it is white.
    const QRgb inside = shot.pixel(CellRect(4, 5).center());
    EXPECT_NE(inside, qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(CellRect(6, 5).center()), qRgb(255, 255, 255));
    // The footer takes the bottom of the window when shown.
    const QPoint footer(200, shot.height() - 4);
    const QRgb before = shot.pixel(footer);
    Ask(grid::kShowFooter, 2);
    shot = Shot(grid);
    EXPECT_NE(shot.pixel(footer), before);
}

TEST_F(GridPaint, ScrolledWindowShowsTheRowsThere) {
    // Only the rows from 60 000 hold values.
    for (int row = 60000; row < 62500; ++row)
        PutNumber(0, row, row);
    EXPECT_FALSE(Inked(Shot(grid), CellRect(0, 0)));
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(4, 60000), 0);
    const QImage shot = Shot(grid);
    EXPECT_TRUE(Inked(shot, CellRect(0, 0)));
    EXPECT_FALSE(Inked(shot, CellRect(1, 0)));
}

} // namespace
