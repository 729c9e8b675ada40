// Printing a grid: the range in pages, down the rows and then across the columns, with an
// optional heading and page numbers, on the printer context the program hands over.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/grid_paint.h"

#include "platform/win/gdi.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

namespace sheetgrid {
namespace {

// A line of the page's heading or its number.
void PageText(QPainter& painter, const QRect& rect, const std::string& text, Qt::Alignment align,
              double scale) {
    // The font and pen set here last for this one text only.
    painter.save();
    painter.setFont(GridFont(scale));
    painter.setPen(Qt::black);
    painter.drawText(rect, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine),
                     QString::fromStdString(text));
    painter.restore();
}

} // namespace

// Returns false before any page is begun if the record, its printer or the painter is missing, or
// if the page has no room inside its margins. A range that ends before it starts prints nothing
// and still returns true. Only pages are begun and ended here; GDI expects the document to have
// been started before StartPage.
bool GridWindow::Print(void* argument, bool all) {
    auto* record = static_cast<grid::CommandRecord*>(argument);
    if (!record || !record->printer)
        return false;
    HDC dc = record->printer;
    // The grid draws with the painter behind the context; a context without one cannot print.
    if (!win::PainterOf(dc))
        return false;
    const DWORD options = record->options;

    CellRange range{0, 0, sheet_->LastUsedColumn(), sheet_->LastUsedRow()};
    // A request for everything overrides both options. Otherwise a selected block goes before the
    // stored print range, and with neither in force the used cells are printed.
    if (!all) {
        if ((options & grid::kPrintSelection) && state_.HasBlock())
            range = UsedSelection();
        else if ((options & grid::kPrintUseRange) && printRangeSet_)
            range = printRange_;
    }

    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    const int dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    if (width <= 0 || height <= 0)
        return false;
    // 96 dots per inch is scale 1. A 600 dpi printer gives 6.25, a margin of 300 dots and heading
    // lines of 18 * 6.25 * 1.5, rounded to 169.
    const double scale = dpi / 96.0;
    const int margin = dpi / 2;
    const int line = static_cast<int>(std::lround(kRowHeight * scale * 1.5));
    const int top = margin + ((options & grid::kPrintHeading) ? line : 0);
    const int bottom = height - margin - ((options & grid::kPrintPageNumbers) ? line : 0);
    if (bottom <= top || width <= 2 * margin)
        return false;

    GridLayout page = MakeLayout(RECT{margin, top, width - margin, bottom}, sheet_->Settings(), scale, false,
                                 0, range.firstRow, range.firstColumn);
    // MakeLayout gives these parts a size of at least 1, so unwanted ones are set to 0 here. This
    // has to precede WholeRows and WholeColumns, which count only the room the headers leave.
    if (!(options & grid::kPrintHeaders))
        page.headerHeight = 0;
    if (!(options & grid::kPrintRowNumbers))
        page.rowNumberWidth = 0;
    // Counting whole rows and columns keeps a cell from being split between pages, and the minimum
    // of 1 lets the loops below end.
    const int rowsPerPage = page.WholeRows();
    const int columnsPerPage = page.WholeColumns();
    const std::string name = record->name ? record->name : sheet_->Settings().title;

    int number = 0;
    // With 120 rows, 50 to a page, and two pages of columns, pages 1 to 3 show the first columns
    // and pages 4 to 6 the rest.
    for (int column = range.firstColumn; column <= range.lastColumn; column += columnsPerPage) {
        for (int row = range.firstRow; row <= range.lastRow; row += rowsPerPage) {
            ++number;
            StartPage(dc);
            QPainter& painter = *win::PainterOf(dc);
            // The picture's state stays null, so PaintGrid draws no selection, cursor or footer.
            GridPicture picture;
            picture.sheet = sheet_;
            picture.layout = page;
            picture.layout.topRow = row;
            picture.layout.leftColumn = column;
            // The page's area holds exactly its rows and columns of the range.
            const int rows = std::min(rowsPerPage, range.lastRow - row + 1);
            const int columns = std::min(columnsPerPage, range.lastColumn - column + 1);
            // In that example the third page has 20 rows left. Without the smaller area
            // VisibleRows would go on past the range and print rows outside it.
            picture.layout.area.bottom = top + page.headerHeight + rows * page.rowHeight;
            picture.layout.area.right = margin + page.rowNumberWidth + columns * page.columnWidth;
            picture.gridLines = (options & grid::kPrintGridLines) != 0;
            // One flag covers both kinds of header; PaintGrid also checks each size, so either can
            // be printed alone.
            picture.headers = page.headerHeight > 0 || page.rowNumberWidth > 0;
            PaintGrid(painter, picture);
            if (options & grid::kPrintHeading)
                PageText(painter, QRect(margin, margin, width - 2 * margin, top - margin), name,
                         Qt::AlignLeft, scale);
            if (options & grid::kPrintPageNumbers)
                PageText(painter, QRect(margin, bottom, width - 2 * margin, line),
                         "Page " + std::to_string(number), Qt::AlignHCenter, scale);
            EndPage(dc);
        }
    }
    return true;
}

} // namespace sheetgrid
