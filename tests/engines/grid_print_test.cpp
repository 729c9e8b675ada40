// Printing a grid on a drawing context the program hands over: pages of a PDF file, and the
// ink a page leaves where the cells are.
#include "grid_fixture.h"

#include "platform/win/gdi.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using GridPrint = GridTest;

constexpr DWORD kAllParts = 0x7F0; // headers, row numbers, lines, heading, page numbers

// Prints with the request on a PDF file and answers the number of its pages.
int PrintPages(HWND grid, WPARAM subCode, DWORD options) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        HDC dc = win::CreatePainterDC(&painter);
        grid::CommandRecord record;
        record.options = options;
        record.window = grid;
        record.printer = dc;
        record.name = "Data 1";
        EXPECT_EQ(SendMessage(grid, grid::kRequestMessage, subCode, reinterpret_cast<LPARAM>(&record)), 1);
        win::ReleasePainterDC(dc);
        DeleteDC(dc);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Each page object names its type; the page tree names "/Pages".
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page>") +
                            pdf.count("/Type /Page "));
}

TEST_F(GridPrint, PagesFollowTheRangePrinted) {
    for (int row = 0; row < 400; ++row)
        PutNumber(0, row, row);
    const int all = PrintPages(grid, grid::kPrintAll, kAllParts);
    EXPECT_GT(all, 1) << "four hundred rows take more than a page";

    // The range the program names: one used cell, one page.
    Ask(grid::kPrintSetup, 0);
    Ask(grid::kPrintExtents, grid::PackCell(1, 1));
    EXPECT_EQ(PrintPages(grid, grid::kPrintRange, kAllParts | grid::kPrintUseRange), 1);
    // Without the range bit the whole used area prints.
    EXPECT_EQ(PrintPages(grid, grid::kPrintRange, kAllParts), all);
    // The selection, when asked for.
    Select(0, 0, 0, 3);
    EXPECT_EQ(PrintPages(grid, grid::kPrintRange, kAllParts | grid::kPrintSelection), 1);
}

TEST_F(GridPrint, ARecordWithoutAPrinterPrintsNothing) {
    grid::CommandRecord record;
    EXPECT_EQ(Ask(grid::kPrintAll, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(Ask(grid::kPrintAll, 0), 0);
}

// Whether any pixel of the rectangle is darker than light grey.
bool Inked(const QImage& image, QRect rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST_F(GridPrint, CellsLeaveInkWhereTheyAreAndNowhereElse) {
    PutNumber(0, 0, 88888);
    QImage page(850, 1100, QImage::Format_RGB32); // a letter page at 100 dots per inch
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        HDC dc = win::CreatePainterDC(&painter);
        grid::CommandRecord record;
        record.options = 0; // cells only: no headers, numbers, lines, heading or page number
        record.printer = dc;
        Ask(grid::kPrintAll, reinterpret_cast<LPARAM>(&record));
        win::ReleasePainterDC(dc);
        DeleteDC(dc);
    }
    // Half an inch of margin, then the cell (0, 0): 76 x 18 pixels at 96 dots per inch.
    const double scale = 100.0 / 96;
    const QRect cell(50, 50, static_cast<int>(76 * scale), static_cast<int>(18 * scale));
    EXPECT_TRUE(Inked(page, cell));
    EXPECT_FALSE(Inked(page, QRect(0, 0, 850, 49)));
    EXPECT_FALSE(Inked(page, QRect(0, cell.bottom() + 2, 850, 1100 - cell.bottom() - 2)));
    EXPECT_FALSE(Inked(page, QRect(cell.right() + 2, 0, 850 - cell.right() - 2, 1100)));
}

} // namespace
