// What the grid window shows: values in their cells, the selection's tint, the cursor, the
// footer; taken from the window itself as the platform paints it.
#include "grid_fixture.h"

#include "engines/sheetgrid/grid_paint.h"
#include "engines/sheetgrid/grid_state.h"
#include "engines/sheetgrid/sheet_api.h"

#include "platform/win/host.h"

#include <QImage>
#include <QPainter>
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

// On a screen of twice the density the same picture is drawn with twice the pixels: the cells,
// a line between rows two device pixels thick, the text inside its cell, the selection's tint.
TEST(GridPaintScale, AHighDensityScreenGetsTheSamePictureAtTwiceThePixels) {
    sheetgrid::Sheet sheet;
    sheet.SetCell(0, 0, CellValue(12345.0));
    sheetgrid::GridState state;
    state.SetCell(1, 1);
    state.ExtendTo(2, 2);
    sheetgrid::GridPicture picture;
    picture.sheet = &sheet;
    picture.layout = sheetgrid::MakeLayout(RECT{0, 0, 400, 200}, sheet.Settings(), 1.0, false, 0, 0, 0);
    picture.state = &state;
    QImage screen(800, 400, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        sheetgrid::PaintGrid(painter, picture);
    }
    // In device pixels: 112 of row numbers, 40 of headers, rows of 36, columns of 152.
    const auto device = [](int column, int row) { return QRect(112 + column * 152, 40 + row * 36, 152, 36); };
    EXPECT_TRUE(Inked(screen, device(0, 0)));
    EXPECT_FALSE(Inked(screen, device(3, 0)));
    // The line below the first row covers device rows 74 and 75, in the middle of a cell.
    const QRgb line = qRgb(208, 208, 208);
    EXPECT_EQ(screen.pixel(device(3, 0).center().x(), 74), line);
    EXPECT_EQ(screen.pixel(device(3, 0).center().x(), 75), line);
    EXPECT_EQ(screen.pixel(device(3, 0).center().x(), 73), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(device(3, 0).center().x(), 76), qRgb(255, 255, 255));
    // The block from (1, 1) to (2, 2) is tinted, its neighbours not.
    EXPECT_NE(screen.pixel(device(2, 2).center()), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(device(3, 2).center()), qRgb(255, 255, 255));
}

} // namespace
