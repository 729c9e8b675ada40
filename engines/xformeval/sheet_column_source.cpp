// Columns of a worksheet of the grid engine.

#include "engines/xformeval/sheet_column_source.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/xformeval/numeric/vector_value.h"
#include "platform/win/text_encoding.h"
#include "types/cell_number.h"

#include <algorithm>
#include <string>
#include <vector>

namespace xformeval {
// Answers questions about one sheet by calling the grid engine through entry points looked up by
// ordinal on each call. A lookup that yields null raises no error: a length becomes 0, a read
// gives missing values and a title search gives -1. Reads are cut to the column's length first, so
// the engine is asked only for stored rows.
int SheetColumnSource::ColumnLimit() const {
    return grid::kDefaultMaxColumns;
}

int SheetColumnSource::RowLimit() const {
    return grid::kDefaultMaxRows;
}

int SheetColumnSource::ColumnLength(int column) const {
    auto* length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    return length ? static_cast<int>(length(sheet_, column)) : 0;
}

void SheetColumnSource::ReadColumn(int column, int first, int count, double* out) const {
    // Filled first because every early return below, and the rows past the stored ones, leave
    // these values in place.
    std::fill(out, out + count, Missing());
    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    // With first 95, count 10 and length 100, stored is 5 and the last five outputs stay missing.
    const int stored = std::min(count, ColumnLength(column) - first);
    if (!read || stored <= 0)
        return;
    std::vector<CellValue> cells(static_cast<std::size_t>(stored));
    if (read(sheet_, cells.data(), column, first, stored) != sheetgrid::kCellsDone)
        return;
    for (int i = 0; i < stored; ++i)
        out[i] = CellNumber(cells[static_cast<std::size_t>(i)]);
}

int SheetColumnSource::FindTitle(std::string_view title) const {
    // The engine finds the title as written; any other case is matched by a walk of the
    // titled columns.
    auto* find = sheetgrid::Entry<sheetgrid::Ordinal::FindColumnTitle>();
    auto* last = sheetgrid::Entry<sheetgrid::Ordinal::LastColumn>();
    auto* get = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    if (!find || !last || !get || title.empty())
        return -1;
    const LONG found = find(sheet_, std::string(title).c_str());
    // A zero high word marks a hit, with the column index in the low word.
    if (HIWORD(found) == 0)
        return LOWORD(found);
    int lastColumn = 0;
    last(sheet_, &lastColumn, 0);
    const std::string wanted = win::FoldCase(title);
    char buffer[sheetgrid::kTitleBuffer];
    // The lowest matching column wins when titles differ only in case.
    for (int column = 0; column <= lastColumn; ++column)
        if (get(sheet_, column, buffer) && win::FoldCase(buffer) == wanted)
            return column;
    return -1;
}

} // namespace xformeval
