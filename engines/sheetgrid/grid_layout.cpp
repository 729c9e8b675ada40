// The places of a grid's parts.

#include "engines/sheetgrid/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace sheetgrid {
namespace {

// Turns a drawing area, the sheet's settings and a scale into the sizes of the grid's parts, and
// derives from these where each part lies. MakeLayout sets the sizes and clamps the first row and
// column; the GridLayout methods then compute from those fields without changing them. CellArea is
// their common base: the row and column counts, the cell rectangles and HitTest all start from it,
// so painting and hit testing work from the same numbers. Scaled sizes are at least 1, which lets
// the methods divide by rowHeight and columnWidth.
int Scaled(int pixels, double scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}

bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

GridLayout MakeLayout(const RECT& area, const SheetSettings& settings, double scale, bool footer,
                      int scrollBar, int topRow, int leftColumn) {
    GridLayout layout;
    layout.area = area;
    layout.scale = scale;
    layout.headerHeight = Scaled(kHeaderHeight, scale);
    layout.rowNumberWidth = Scaled(kRowNumberWidth, scale);
    layout.rowHeight = Scaled(kRowHeight, scale);
    // The width setting counts characters: 10 of them give 10 * 7 + 6 = 76 pixels at scale 1 and
    // 114 at scale 1.5.
    const int characters = std::clamp(settings.columnWidth, 1, kMostColumnWidth);
    layout.columnWidth = Scaled(characters * kCharacterWidth + kCellPadding, scale);
    layout.footerHeight = footer ? Scaled(kFooterHeight, scale) : 0;
    layout.scrollBar = std::max(0, scrollBar);
    layout.topRow = std::clamp(topRow, 0, kMaxRows - 1);
    layout.leftColumn = std::clamp(leftColumn, 0, kMaxColumns - 1);
    return layout;
}

RECT GridLayout::CellArea() const {
    RECT cells{area.left + rowNumberWidth, area.top + headerHeight, area.right - scrollBar,
               area.bottom - footerHeight - scrollBar};
    // In an area smaller than its headers and bars the far edges would come before the near ones.
    // Pulling them back leaves an empty rectangle, so sizes taken from it are not negative.
    cells.right = std::max(cells.right, cells.left);
    cells.bottom = std::max(cells.bottom, cells.top);
    return cells;
}

int GridLayout::VisibleRows() const {
    const RECT cells = CellArea();
    // Rounds up to count a row shown in part: 100 units at 18 a row give 117 / 18 = 6. The clamp
    // ends the view at the sheet's last row.
    const int rows = (cells.bottom - cells.top + rowHeight - 1) / rowHeight;
    return std::clamp(rows, 0, kMaxRows - topRow);
}

int GridLayout::VisibleColumns() const {
    const RECT cells = CellArea();
    const int columns = (cells.right - cells.left + columnWidth - 1) / columnWidth;
    return std::clamp(columns, 0, kMaxColumns - leftColumn);
}

int GridLayout::WholeRows() const {
    const RECT cells = CellArea();
    // Rounds down, so 100 units at 18 a row give 5. The minimum of 1 keeps a caller that steps by
    // this count moving forward.
    return std::max(1, (cells.bottom - cells.top) / rowHeight);
}

int GridLayout::WholeColumns() const {
    const RECT cells = CellArea();
    return std::max(1, (cells.right - cells.left) / columnWidth);
}

RECT GridLayout::CellRect(int column, int row) const {
    const RECT cells = CellArea();
    // The place is not cut to the view: a column before leftColumn lands left of the cells.
    const long left = cells.left + static_cast<long>(column - leftColumn) * columnWidth;
    const long top = cells.top + static_cast<long>(row - topRow) * rowHeight;
    return {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + columnWidth),
            static_cast<LONG>(top + rowHeight)};
}

RECT GridLayout::ColumnHeaderRect(int column) const {
    RECT rect = CellRect(column, topRow);
    rect.top = area.top;
    rect.bottom = area.top + headerHeight;
    return rect;
}

RECT GridLayout::RowNumberRect(int row) const {
    RECT rect = CellRect(leftColumn, row);
    rect.left = area.left;
    rect.right = area.left + rowNumberWidth;
    return rect;
}

RECT GridLayout::FooterRect() const {
    return {area.left, area.bottom - footerHeight, area.right, area.bottom};
}

RECT GridLayout::VerticalBar() const {
    if (!scrollBar)
        return {};
    return {area.right - scrollBar, area.top, area.right, area.bottom - footerHeight - scrollBar};
}

RECT GridLayout::HorizontalBar() const {
    if (!scrollBar)
        return {};
    return {area.left, area.bottom - footerHeight - scrollBar, area.right - scrollBar,
            area.bottom - footerHeight};
}

GridLayout::Hit GridLayout::HitTest(POINT point, int* column, int* row) const {
    const RECT cells = CellArea();
    // A point before the cells counts as the first column or row shown.
    const int c = point.x >= cells.left ? leftColumn + (point.x - cells.left) / columnWidth : leftColumn;
    const int r = point.y >= cells.top ? topRow + (point.y - cells.top) / rowHeight : topRow;
    if (column)
        *column = std::min(c, kMaxColumns - 1);
    if (row)
        *row = std::min(r, kMaxRows - 1);
    // The footer lies inside the area but below the cells, so the tests further down would answer
    // None for it.
    if (footerHeight && Inside(FooterRect(), point))
        return Hit::Footer;
    if (!Inside(area, point))
        return Hit::None;
    const bool inColumns = point.x >= cells.left && point.x < cells.right;
    const bool inRows = point.y >= cells.top && point.y < cells.bottom;
    if (point.y < cells.top)
        return point.x < cells.left ? Hit::Corner : inColumns ? Hit::ColumnHeader : Hit::None;
    if (point.x < cells.left)
        return inRows ? Hit::RowNumber : Hit::None;
    return inColumns && inRows ? Hit::Cell : Hit::None;
}

int ScrollRange(int used, int first, int visible, int limit) {
    // With 100 used and 20 visible, a view starting at 0 gives 99 + 20 = 119 positions; one
    // starting at 150 gives 170.
    return std::clamp(std::max(used - 1, first) + visible, 1, limit);
}

} // namespace sheetgrid
