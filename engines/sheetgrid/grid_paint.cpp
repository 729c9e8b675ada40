// Painting a grid with QPainter.

#include "engines/sheetgrid/grid_paint.h"

#include "engines/sheetgrid/cell_text.h"

#include "types/utf8.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace sheetgrid {
namespace {

// Draws a grid with a QPainter from a GridPicture, and makes the texts that its cells, headers and
// footer show. PaintGrid works in layers, later ones covering earlier ones: the paper and cells,
// the lines, the column headers and row numbers, the cursor or the cell being edited, the footer,
// and the corner between the scroll bars. Places come from the picture's GridLayout and values
// from its Sheet. Long texts are shortened to what the room can show before they are laid out.
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kHeader(230, 230, 230);
const QColor kHeaderSelected(200, 208, 224);
const QColor kLine(208, 208, 208);
const QColor kSelection(204, 224, 255);
const QColor kCursorUnfocused(96, 96, 96);
constexpr int kFontPixels = 12;

QRect Rect(const RECT& rect) {
    // The right and bottom of a RECT lie just outside it, so the plain differences are the width
    // and height that QRect takes.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// A frame `width` units thick inside the rectangle.
void Frame(QPainter& painter, const QRect& rect, const QColor& colour, int width) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // At most half the rectangle, rounded up, so a thick frame fills a small rectangle without
    // leaving it: a 3 by 3 one allows a width of 2.
    width = std::min({width, (rect.width() + 1) / 2, (rect.height() + 1) / 2});
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    // QRect's bottom() and right() are the last units inside the rectangle, hence the + 1 before
    // the width is taken off.
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), colour);
}

// One line of text in the rectangle less the padding on either side, centred vertically,
// cut at the rectangle's edges.
void Text(QPainter& painter, const QRect& rect, const std::string& text, Qt::Alignment align, int padding) {
    const QRect room = rect.adjusted(padding, 0, -padding, 0);
    if (room.width() <= 0 || text.empty())
        return;
    painter.drawText(room, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine),
                     QString::fromStdString(text));
}

bool IsNumeric(const CellValue& cell) {
    // These cells are right-aligned and go through FittingText in PaintGrid, and they alone are
    // measured by ColumnWidthToShow. Any other tag, such as a missing value's, counts as not
    // numeric.
    const int tag = cell.GetType();
    return tag == CellValue::kTagDouble || tag == CellValue::kTagShort || tag == CellValue::kTagLong;
}

// The most bytes of a text that can show in room pixels, with a margin for narrow characters.
std::size_t ShownBytes(int room) {
    // A UTF-8 character takes up to 4 bytes, so 100 pixels give 4 * 108 = 432 bytes. A negative
    // room counts as 0 and still leaves 32; without the max it would turn into a huge unsigned
    // number.
    return 4 * (static_cast<std::size_t>(std::max(room, 0)) + 8);
}

std::string ShownPrefix(const std::string& text, int room) {
    const std::size_t most = ShownBytes(room);
    return text.size() <= most ? text : text.substr(0, Utf8PrefixLength(text, most));
}

// The lines between the rows and between the columns in view, over the cells: each fills the
// last unit of its row or column, so it stays within it at any density of the painter's device.
void PaintLines(QPainter& painter, const GridLayout& layout, const RECT& cells, int rows, int columns) {
    for (int r = 0; r <= rows; ++r)
        painter.fillRect(QRect(cells.left, cells.top + r * layout.rowHeight - 1, cells.right - cells.left, 1),
                         kLine);
    for (int c = 0; c <= columns; ++c)
        painter.fillRect(
            QRect(cells.left + c * layout.columnWidth - 1, cells.top, 1, cells.bottom - cells.top), kLine);
}

} // namespace

QFont GridFont(double scale) {
    QFont font(QStringLiteral("Sans Serif"));
    // The pixel size must be above 0 for Qt, so a very small scale still gives 1. At scale 1.5 the
    // size is 18.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontPixels * scale))));
    return font;
}

int ColumnWidthToShow(const Sheet& sheet, const CellRange& range, const QFont& font) {
    // The display texts by length: only the longest few can be the widest.
    constexpr std::size_t kLengthsMeasured = 3;
    std::vector<std::string> longest;
    std::size_t most = 0;
    const SheetSettings& settings = sheet.Settings();
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        // Rows past the column's length are not visited, so a range down to the sheet's last row
        // stays cheap. A length of 0 gives -1 and the inner loop does not run.
        const int last = std::min(range.lastRow, sheet.ColumnLength(column) - 1);
        for (int row = range.firstRow; row <= last; ++row) {
            const CellValue& cell = sheet.Cell(column, row);
            if (!IsNumeric(cell))
                continue;
            std::string text = DisplayText(cell, settings);
            // Skips texts at least three bytes shorter than the longest so far: after one of 10
            // bytes, one of 8 is kept (8 + 3 > 10) and one of 7 is not.
            if (text.size() + kLengthsMeasured <= most)
                continue;
            most = std::max(most, text.size());
            longest.push_back(std::move(text));
            // A new longest text can rule out earlier ones, so the same test runs over the list
            // again. It then holds only lengths from most - 2 to most, equal ones included.
            std::erase_if(longest,
                          [&](const std::string& kept) { return kept.size() + kLengthsMeasured <= most; });
        }
    }
    const QFontMetrics metrics(font);
    // Stays 0 when the range holds no numbers, and so does the result. Otherwise the pixels are
    // rounded up to whole characters: 50 pixels at 7 each give 56 / 7 = 8.
    int widest = 0;
    for (const std::string& text : longest)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    // A cell's room for its text is its width less the padding on both sides.
    return widest == 0 ? 0 : (widest + kCharacterWidth - 1) / kCharacterWidth;
}

// Only text cells are limited by the room; for others the whole display text is returned, and the
// painter cuts it at the rectangle's edge.
std::string ShownText(const CellValue& cell, const SheetSettings& settings, int room) {
    if (!cell.IsText())
        return DisplayText(cell, settings);
    // Only the start is copied out of the cell.
    std::string text(ShownBytes(room) + 1, '\0');
    cell.GetText(text.data(), static_cast<int>(text.size()));
    // The buffer was made at full size and filled with zero bytes. Cutting at the first of them
    // keeps the unused rest out of the string, where FooterText would otherwise append its typing
    // mode after it.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string ColumnHeaderText(const Sheet& sheet, int column) {
    const std::string& title = sheet.Title(column);
    return title.empty() ? std::to_string(column + 1) : title;
}

// Column and row are counted from 0 in the state and from 1 on screen. An empty cell adds no
// value: column 2, row 4 then reads "Column 3, Row 5" followed by the mode. The room limits only
// the value's text, not the whole line.
std::string FooterText(const Sheet& sheet, const GridState& state, int room) {
    const int column = state.CursorColumn();
    const int row = state.CursorRow();
    std::string text = "Column " + std::to_string(column + 1) + ", Row " + std::to_string(row + 1);
    const CellValue& cell = sheet.Cell(column, row);
    if (cell.GetType() != CellValue::kTagEmpty)
        text += ": " + ShownText(cell, sheet.Settings(), room);
    text += sheet.Settings().insertMode ? "    Insert" : "    Overwrite";
    return text;
}

void PaintGrid(QPainter& painter, const GridPicture& picture) {
    const GridLayout& layout = picture.layout;
    const Sheet& sheet = *picture.sheet;
    const SheetSettings& settings = sheet.Settings();
    const RECT cells = layout.CellArea();
    const int rows = layout.VisibleRows();
    const int columns = layout.VisibleColumns();
    const int padding = std::max(1, static_cast<int>(std::lround(3 * layout.scale)));
    // Without a state the range ends before it starts, so it contains no cell.
    const CellRange selection = picture.state ? picture.state->Selection() : CellRange{-1, -1, -2, -2};
    const bool block = picture.state && picture.state->HasBlock();

    // Matches the restore() at the end, so the caller's font, pen and render hint survive. Nothing
    // between the two may return early.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(GridFont(layout.scale));
    // Must follow setFont, so that widths are measured in the font the cells are drawn with.
    const QFontMetrics metrics = painter.fontMetrics();
    const auto widthOf = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };

    painter.fillRect(Rect(cells), kPaper);
    // The cells in view, a selected block tinted.
    painter.setPen(kInk);
    for (int r = 0; r < rows; ++r) {
        const int row = layout.topRow + r;
        for (int c = 0; c < columns; ++c) {
            const int column = layout.leftColumn + c;
            const QRect rect = Rect(layout.CellRect(column, row));
            if (block && selection.Contains(column, row))
                painter.fillRect(rect, kSelection);
            const CellValue& cell = sheet.Cell(column, row);
            if (cell.GetType() == CellValue::kTagEmpty)
                continue;
            // FittingText gets the cell's room and widthOf to measure with. Both branches take the
            // padding off twice, matching what Text leaves free on each side.
            if (IsNumeric(cell))
                Text(painter, rect, FittingText(cell, settings, rect.width() - 2 * padding, widthOf),
                     Qt::AlignRight, padding);
            else
                Text(painter, rect, ShownText(cell, settings, rect.width() - 2 * padding), Qt::AlignLeft,
                     padding);
        }
    }
    // Drawn after the cells because a selection's tint fills whole cells, including the last unit
    // where the line goes.
    if (picture.gridLines)
        PaintLines(painter, layout, cells, rows, columns);

    painter.setPen(kInk);
    if (picture.headers && layout.headerHeight > 0) {
        painter.fillRect(
            Rect(RECT{layout.area.left, layout.area.top, layout.area.right - layout.scrollBar, cells.top}),
            kHeader);
        for (int c = 0; c < columns; ++c) {
            const int column = layout.leftColumn + c;
            const QRect rect = Rect(layout.ColumnHeaderRect(column));
            // Asks for a state but not for a block, unlike the tint of the cells, so the headers
            // of the selection are marked even when HasBlock() is false.
            if (picture.state && column >= selection.firstColumn && column <= selection.lastColumn)
                painter.fillRect(rect, kHeaderSelected);
            Frame(painter, rect, kLine, 1);
            Text(painter, rect, ColumnHeaderText(sheet, column), Qt::AlignHCenter, padding);
        }
    }
    if (picture.headers && layout.rowNumberWidth > 0) {
        painter.fillRect(Rect(RECT{layout.area.left, cells.top, cells.left, cells.bottom}), kHeader);
        for (int r = 0; r < rows; ++r) {
            const int row = layout.topRow + r;
            RECT number = layout.RowNumberRect(row);
            // The last row in view may reach below the cells. Cutting it keeps the number and its
            // frame out of the scroll bar and footer, and centres the number in the part that
            // shows.
            number.bottom = std::min(number.bottom, cells.bottom);
            const QRect rect = Rect(number);
            if (picture.state && row >= selection.firstRow && row <= selection.lastRow)
                painter.fillRect(rect, kHeaderSelected);
            Frame(painter, rect, kLine, 1);
            Text(painter, rect, std::to_string(row + 1), Qt::AlignRight, padding);
        }
    }

    if (picture.state) {
        const int column = picture.state->CursorColumn();
        const int row = picture.state->CursorRow();
        // A cursor scrolled out of view is not drawn; its rectangle would fall on the headers or
        // outside the cells.
        if (column >= layout.leftColumn && column < layout.leftColumn + columns && row >= layout.topRow &&
            row < layout.topRow + rows) {
            // Grown by one unit up and to the left, where the neighbours' grid lines lie. The
            // cell's own lines are its last units, so the frame covers the lines on all four
            // sides.
            const QRect rect = Rect(layout.CellRect(column, row)).adjusted(-1, -1, 0, 0);
            if (picture.editing) {
                // The paper hides the cell's stored value, already painted above, under the text
                // being typed.
                painter.fillRect(rect, kPaper);
                Text(painter, rect, ShownPrefix(picture.editText, rect.width()) + "|", Qt::AlignLeft,
                     padding);
            }
            Frame(painter, rect, picture.focus ? kInk : kCursorUnfocused, 2);
        }
    }

    if (layout.footerHeight > 0 && picture.state) {
        const QRect footer = Rect(layout.FooterRect());
        painter.fillRect(footer, kHeader);
        Text(painter, footer, FooterText(sheet, *picture.state, footer.width()), Qt::AlignLeft, padding * 2);
    }
    if (layout.scrollBar > 0) {
        // The corner between the scroll bars takes the colour of the bars' surroundings.
        const RECT vertical = layout.VerticalBar();
        const RECT horizontal = layout.HorizontalBar();
        painter.fillRect(Rect(RECT{vertical.left, horizontal.top, vertical.right, horizontal.bottom}),
                         QGuiApplication::palette().color(QPalette::Window));
    }
    painter.restore();
}

} // namespace sheetgrid
