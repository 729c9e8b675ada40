// The sheet's sparse column store.

#include "engines/sheetgrid/sheet_api.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <algorithm>

namespace sheetgrid {
namespace {

// A million numbers cost 16 MB: a cell is the 16-byte value itself, with no side table.
static_assert(sizeof(CellValue) == 16);

const CellValue& EmptyCell() {
    static const CellValue empty;
    return empty;
}

const std::string& NoTitle() {
    static const std::string none;
    return none;
}

bool InLimits(int column, int row) {
    return column >= 0 && column < kMaxColumns && row >= 0 && row < kMaxRows;
}

} // namespace

const CellValue& Sheet::Cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= static_cast<int>(columns_.size()))
        return EmptyCell();
    const auto& cells = columns_[column].cells;
    return row < static_cast<int>(cells.size()) ? cells[row] : EmptyCell();
}

Sheet::Column* Sheet::Touch(int column) {
    if (column >= static_cast<int>(columns_.size()))
        columns_.resize(column + 1);
    return &columns_[column];
}

void Sheet::Trim(int column) {
    // Every change of cells or titles ends here.
    ++changes_;
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    auto& cells = columns_[column].cells;
    while (!cells.empty() && cells.back().GetType() == CellValue::kTagEmpty)
        cells.pop_back();
    if (cells.empty())
        cells.shrink_to_fit();
    while (!columns_.empty() && columns_.back().cells.empty() && columns_.back().title.empty())
        columns_.pop_back();
}

bool Sheet::SetCell(int column, int row, const CellValue& value) {
    return WriteRun(column, row, &value, 1);
}

bool Sheet::WriteRun(int column, int row, const CellValue* cells, int count) {
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return false;
    if (count == 0)
        return true;
    auto& stored = Touch(column)->cells;
    const int size = static_cast<int>(stored.size());
    // Cells over stored ones are assigned; those past the column's end are copied in whole.
    for (int i = 0; i < count && row + i < size; ++i)
        stored[row + i] = cells[i];
    if (row > size)
        stored.resize(row);
    if (row + count > size) {
        const int first = std::max(size - row, 0);
        stored.insert(stored.end(), cells + first, cells + count);
    }
    for (int i = 0; i < count; ++i)
        stored[row + i].PrepareForWorksheet();
    Trim(column);
    return true;
}

bool Sheet::ReadRun(int column, int row, CellValue* out, int count) const {
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = Cell(column, row + i);
    return true;
}

bool Sheet::ClearRun(int column, int firstRow, int count) {
    if (count < 0 || !InLimits(column, firstRow))
        return false;
    if (column >= static_cast<int>(columns_.size()))
        return true;
    auto& cells = columns_[column].cells;
    const int end = std::min<int>(firstRow + std::min(count, kMaxRows), static_cast<int>(cells.size()));
    for (int row = firstRow; row < end; ++row)
        cells[row].SetEmpty();
    Trim(column);
    return true;
}

void Sheet::ClearRange(const CellRange& range) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
        ClearRun(column, range.firstRow, range.lastRow - range.firstRow + 1);
}

void Sheet::Clear() {
    ++changes_;
    columns_.clear();
}

int Sheet::ColumnLength(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return 0;
    return static_cast<int>(columns_[column].cells.size());
}

int Sheet::LastUsedColumn() const {
    for (int column = static_cast<int>(columns_.size()) - 1; column >= 0; --column)
        if (!columns_[column].cells.empty())
            return column;
    return 0;
}

int Sheet::LastUsedRow() const {
    std::size_t longest = 0;
    for (const auto& column : columns_)
        longest = std::max(longest, column.cells.size());
    return longest ? static_cast<int>(longest) - 1 : 0;
}

int Sheet::LastColumn() const {
    return static_cast<int>(columns_.size()) - 1;
}

bool Sheet::IsEmpty() const {
    return std::all_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.cells.empty(); });
}

const std::string& Sheet::Title(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return NoTitle();
    return columns_[column].title;
}

bool Sheet::SetTitle(int column, const std::string& title) {
    if (column < 0 || column >= kMaxColumns)
        return false;
    if (title.empty() && column >= static_cast<int>(columns_.size()))
        return true;
    Touch(column)->title = title.substr(0, Utf8PrefixLength(title, kMaxTitle));
    Trim(column);
    return true;
}

int Sheet::FindTitle(const std::string& title) const {
    if (title.empty())
        return -1;
    const std::string folded = win::FoldCase(title);
    for (std::size_t column = 0; column < columns_.size(); ++column)
        if (!columns_[column].title.empty() && win::FoldCase(columns_[column].title) == folded)
            return static_cast<int>(column);
    return -1;
}

void Sheet::ShiftRows(int firstColumn, int lastColumn, int row, int count) {
    for (int column = firstColumn; column <= std::min(lastColumn, static_cast<int>(columns_.size()) - 1);
         ++column) {
        auto& cells = columns_[column].cells;
        if (row >= static_cast<int>(cells.size()))
            continue;
        if (count > 0) {
            cells.insert(cells.begin() + row, count, CellValue());
            if (static_cast<int>(cells.size()) > kMaxRows)
                cells.resize(kMaxRows);
        } else if (count < 0) {
            const int gone = std::min<int>(-count, static_cast<int>(cells.size()) - row);
            cells.erase(cells.begin() + row, cells.begin() + row + gone);
        }
        Trim(column);
    }
}

void Sheet::ShiftColumns(int column, int count) {
    if (column >= static_cast<int>(columns_.size()))
        return;
    if (count > 0) {
        columns_.insert(columns_.begin() + column, count, Column());
        if (static_cast<int>(columns_.size()) > kMaxColumns)
            columns_.resize(kMaxColumns);
    } else if (count < 0) {
        const int gone = std::min<int>(-count, static_cast<int>(columns_.size()) - column);
        columns_.erase(columns_.begin() + column, columns_.begin() + column + gone);
    }
    Trim(static_cast<int>(columns_.size()) - 1);
}

} // namespace sheetgrid
