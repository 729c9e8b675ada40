// The sheet's sparse column store.

#include "engines/sheetgrid/sheet_api.h"

#include "platform/win/text_encoding.h"
#include "types/utf8.h"

#include <algorithm>

namespace sheetgrid {
namespace {

// Keeps a sheet as a list of columns, each with cells and a title, that reaches no further than
// the last column holding either. Reads past that end get a shared empty column or title, so they
// never lengthen the list. Writes of cells and titles check the limits, get their column through
// Touch, change it and finish in Trim, which counts the change and drops the empty tail. Work
// within a column is left to CellColumn, while moving whole columns is done on the list itself.
const CellColumn& EmptyColumn() {
    static const CellColumn empty;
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

const CellColumn& Sheet::Cells(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return EmptyColumn();
    return columns_[column].cells;
}

CellValue Sheet::Cell(int column, int row) const {
    return Cells(column).Cell(row);
}

// Makes the column and any gap before it: touching column 5 of a two-column sheet adds columns 2
// to 5. It checks no limits, so callers do that first, and they use the pointer before Trim, which
// may drop the column.
Sheet::Column* Sheet::Touch(int column) {
    if (column >= static_cast<int>(columns_.size()))
        columns_.resize(column + 1);
    return &columns_[column];
}

void Sheet::Trim() {
    // Every change of cells or titles ends here.
    ++changes_;
    // A title alone keeps a column. Empty columns between filled ones stay, since only the tail is
    // dropped.
    while (!columns_.empty() && columns_.back().cells.Length() == 0 && columns_.back().title.empty())
        columns_.pop_back();
}

bool Sheet::SetCell(int column, int row, const CellValue& value) {
    return WriteRun(column, row, &value, 1);
}

bool Sheet::WriteRun(int column, int row, const CellValue* cells, int count) {
    // The run must fit as a whole; nothing is cut short. The last row allowed is row + count - 1 =
    // kMaxRows - 1.
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return false;
    // Returns before Touch and Trim, so an empty run neither makes a column nor counts as a
    // change.
    if (count == 0)
        return true;
    Touch(column)->cells.Write(row, cells, count);
    Trim();
    return true;
}

int Sheet::WriteNumbersFrom(int column, int row, int count, std::uint8_t format, std::uint8_t mark,
                            NumberSource& source) {
    // The same limits as in WriteRun, but failure is -1 because 0 is a valid count of numbers.
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return -1;
    if (count == 0)
        return 0;
    const int written = Touch(column)->cells.WriteNumbersFrom(row, count, format, mark, source);
    Trim();
    return written;
}

bool Sheet::ReadRun(int column, int row, CellValue* out, int count) const {
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return false;
    // A column past the end reads as the shared empty one, so this succeeds for every column
    // within the limits.
    Cells(column).Read(row, out, count);
    return true;
}

int Sheet::ReadNumbers(int column, int row, double* out, int count) const {
    if (count < 0 || !InLimits(column, row) || row + count > kMaxRows)
        return -1;
    return Cells(column).ReadNumbers(row, out, count);
}

bool Sheet::ClearRun(int column, int firstRow, int count) {
    // Unlike a write, a run reaching past the last row is accepted; only its start must be within
    // the limits.
    if (count < 0 || !InLimits(column, firstRow))
        return false;
    if (column >= static_cast<int>(columns_.size()))
        return true;
    columns_[column].cells.Clear(firstRow, std::min(count, kMaxRows));
    Trim();
    return true;
}

void Sheet::ClearRange(const CellRange& range) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
        ClearRun(column, range.firstRow, range.lastRow - range.firstRow + 1);
}

void Sheet::RestoreRows(int column, const CellColumn& kept, int firstRow, int lastRow) {
    if (!InLimits(column, firstRow))
        return;
    // A column past the last one is empty: restoring no cells into it changes nothing, and
    // making it only to drop it again would cost a pass over every column before it.
    if (kept.Length() == 0 && column >= static_cast<int>(columns_.size()))
        return;
    // Touch is needed even to restore emptiness into an existing column; Trim then drops the
    // column if it ends up as an empty tail.
    Touch(column)->cells.RestoreRows(kept, firstRow, std::min(lastRow, kMaxRows - 1));
    Trim();
}

void Sheet::Clear() {
    ++changes_;
    columns_.clear();
}

int Sheet::ColumnLength(int column) const {
    return Cells(column).Length();
}

// Skips columns that have only a title, which LastColumn counts. It answers 0 both for no cells
// and for cells in column 0 alone; IsEmpty tells these apart.
int Sheet::LastUsedColumn() const {
    for (int column = static_cast<int>(columns_.size()) - 1; column >= 0; --column)
        if (columns_[column].cells.Length() > 0)
            return column;
    return 0;
}

int Sheet::LastUsedRow() const {
    int longest = 0;
    for (const auto& column : columns_)
        longest = std::max(longest, column.cells.Length());
    // Lengths count from row 0, so a longest column of 12 gives row 11. An empty sheet also gives
    // 0, the same as one using only row 0.
    return longest ? longest - 1 : 0;
}

int Sheet::LastColumn() const {
    return static_cast<int>(columns_.size()) - 1;
}

bool Sheet::IsEmpty() const {
    // Titles do not count, so a sheet with titles but no cells is empty here.
    return std::all_of(columns_.begin(), columns_.end(),
                       [](const Column& c) { return c.cells.Length() == 0; });
}

const std::string& Sheet::Title(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return NoTitle();
    return columns_[column].title;
}

bool Sheet::SetTitle(int column, const std::string& title) {
    if (column < 0 || column >= kMaxColumns)
        return false;
    // Clearing the title of a column that was never made has nothing to remove, so no column is
    // made for it.
    if (title.empty() && column >= static_cast<int>(columns_.size()))
        return true;
    Touch(column)->title = title.substr(0, Utf8PrefixLength(title, kMaxTitle));
    Trim();
    return true;
}

int Sheet::FindTitle(const std::string& title) const {
    // Untitled columns hold an empty title, so an empty search must not match them. Otherwise the
    // leftmost column whose case-folded title is equal wins.
    if (title.empty())
        return -1;
    const std::string folded = win::FoldCase(title);
    for (std::size_t column = 0; column < columns_.size(); ++column)
        if (!columns_[column].title.empty() && win::FoldCase(columns_[column].title) == folded)
            return static_cast<int>(column);
    return -1;
}

void Sheet::ShiftRows(int firstColumn, int lastColumn, int row, int count) {
    // The bound is worked out anew on each pass because Trim may shorten the list when a shift
    // empties the last column.
    for (int column = firstColumn; column <= std::min(lastColumn, static_cast<int>(columns_.size()) - 1);
         ++column) {
        columns_[column].cells.Shift(row, count, kMaxRows);
        Trim();
    }
}

void Sheet::ShiftColumns(int column, int count) {
    if (column >= static_cast<int>(columns_.size()))
        return;
    if (count > 0) {
        // Columns pushed past kMaxColumns are cut off with their cells and titles.
        columns_.insert(columns_.begin() + column, count, Column());
        if (static_cast<int>(columns_.size()) > kMaxColumns)
            columns_.resize(kMaxColumns);
    } else if (count < 0) {
        // Removes no more than exists: with 10 columns, removing 5 from column 7 erases 3.
        const int gone = std::min<int>(-count, static_cast<int>(columns_.size()) - column);
        columns_.erase(columns_.begin() + column, columns_.begin() + column + gone);
    }
    // Erasing or cutting off the end can leave an empty column last, which Trim drops.
    Trim();
}

} // namespace sheetgrid
