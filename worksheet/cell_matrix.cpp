/*
 * Holds a matrix of cells in one array, column after column, that the object either owns or
 * borrows. The ownership flag decides whether FreeCells deletes the array or merely lets go of it,
 * and the row count is the stride that GetCellIndex uses, so both must change in step with the
 * array. Constructors, Assign and WriteCells record failures in the valid flag, while ReadCells
 * and Resize only return a result.
 */
#include "worksheet/cell_matrix.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr int kMaxDimension = std::numeric_limits<std::int32_t>::max();

// The number of cells of a rows x columns array; false for negative counts and for arrays
// whose size in bytes cannot be expressed.
bool CellCount(int rows, int columns, std::size_t& count) {
    if (rows < 0 || columns < 0) {
        return false;
    }
    // Widened before multiplying, as the product of two ints can overflow an int. The limit is
    // that of ptrdiff_t, in which cell offsets are computed.
    const auto cells = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
    if (cells > std::numeric_limits<std::ptrdiff_t>::max() / sizeof(CellValue)) {
        return false;
    }
    count = static_cast<std::size_t>(cells);
    return true;
}

// A new array of rows x columns empty cells. True with null for an empty array; false when
// the counts are refused or the memory runs out.
bool AllocateCells(int rows, int columns, CellValue*& cells) {
    std::size_t count = 0;
    if (!CellCount(rows, columns, count)) {
        return false;
    }
    // Refused counts return before this, leaving cells as the caller had it.
    cells = nullptr;
    if (count == 0) {
        return true;
    }
    cells = new (std::nothrow) CellValue[count];
    return cells != nullptr;
}

} // namespace

CellMatrix::CellMatrix(int rows, int columns) {
    if (!AllocateCells(rows, columns, cells_)) {
        SetValid(false);
        return;
    }
    SetRowCount(rows);
    SetColumnCount(columns);
    SetOwnsStorageFlag(true);
    NameBindingTable* table = new (std::nothrow) NameBindingTable;
    if (!table) {
        SetValid(false);
    }
    SetNameTable(table);
}

// Takes the array as it is, without checking it against the counts. With owns set it must come
// from new[], since FreeCells uses delete[]. A null table is replaced by a new one.
CellMatrix::CellMatrix(int rows, int columns, CellValue* cells, NameBindingTable* table, bool owns)
    : cells_(cells) {
    SetRowCount(rows);
    SetColumnCount(columns);
    SetOwnsStorageFlag(owns);
    if (!table) {
        table = new (std::nothrow) NameBindingTable;
        if (!table) {
            SetValid(false);
        }
    }
    SetNameTable(table);
}

CellMatrix::CellMatrix(DataBlock& source) {
    // Must be set before Assign, which allocates only for an owner and otherwise demands a source
    // of equal size.
    SetOwnsStorageFlag(true);
    NameBindingTable* table = new (std::nothrow) NameBindingTable;
    if (!table) {
        SetValid(false);
        return;
    }
    SetNameTable(table);
    Assign(source);
}

CellMatrix::~CellMatrix() {
    FreeCells();
}

CellMatrix& CellMatrix::Assign(DataBlock& source) {
    if (&source == this) {
        return *this;
    }
    const int rows = source.GetRowCount();
    const int columns = source.GetColumnCount();
    if (OwnsStorage()) {
        // The old cells go before the new array is had, so a failed allocation loses them; the
        // counts are then set to 0 to match the null array.
        FreeCells();
        if (!AllocateCells(rows, columns, cells_)) {
            SetRowCount(0);
            SetColumnCount(0);
            SetValid(false);
            return *this;
        }
    } else if (rows != Rows() || columns != Columns() || (!cells_ && rows > 0 && columns > 0)) {
        // A borrowed array is not replaced here, so the source must have exactly its size, and a
        // null array is refused for a source that has cells.
        SetValid(false);
        return *this;
    }
    DataBlock::Assign(source);
    if (!IsValid()) {
        return *this;
    }
    // Each column is contiguous, so one ReadCells call fills it in place. Rows() must equal rows
    // by now, as GetCellIndex uses it as the stride.
    for (int column = 0; column < columns; ++column) {
        if (source.ReadCells(0, column, cells_ + GetCellIndex(0, column), rows) != kDataOk) {
            SetValid(false);
            break;
        }
    }
    return *this;
}

// Writes a run down a single column. Either refusal also marks the whole matrix invalid, not just
// this call.
DataResult CellMatrix::WriteCells(int row, int column, const CellValue* cells, int count) {
    if (GetAccessMode() != 0) {
        SetValid(false);
        return kDataWriteRefused;
    }
    // Subtracting the row avoids the overflow that row + count could have. In a matrix of 10 rows,
    // a run from row 8 may hold at most 2 cells.
    const bool inside = cells_ && row >= 0 && row < Rows() && column >= 0 && column < Columns() &&
                        count >= 0 && count <= Rows() - row;
    if (!inside) {
        SetValid(false);
        return kDataOutOfRange;
    }
    CellValue* place = cells_ + GetCellIndex(row, column);
    for (int i = 0; i < count; ++i) {
        place[i] = cells[i];
    }
    return kDataOk;
}

DataResult CellMatrix::ReadCells(int row, int column, CellValue* out, int count) {
    // A run that starts before the matrix, has a negative length or whose end overflows is
    // refused rather than read from outside the array.
    if (row < 0 || column < 0 || count < 0 || count > kMaxDimension - row) {
        return kDataOutOfRange;
    }
    // Reading past the last row or column is allowed and gives empty cells: with 10 rows, 5 cells
    // from row 8 are 2 copies and 3 empty ones.
    int copied = 0;
    if (cells_ && row < Rows() && column < Columns()) {
        copied = std::min(count, Rows() - row);
        const CellValue* place = cells_ + GetCellIndex(row, column);
        for (int i = 0; i < copied; ++i) {
            out[i] = place[i];
        }
    }
    for (int i = copied; i < count; ++i) {
        out[i].SetEmpty();
    }
    return kDataOk;
}

void CellMatrix::GetMaxDimensions(int* rows, int* columns) {
    if (rows) {
        *rows = kMaxDimension;
    }
    if (columns) {
        *columns = kMaxDimension;
    }
}

// Frees an owned array and lets go of a borrowed one; the counts stay, and the null array then
// makes reads give empty cells and writes fail.
void CellMatrix::ReleaseStorage() {
    FreeCells();
}

// Drops the array without deleting it, even when owned, so whoever else holds the pointer must
// free it.
void CellMatrix::ForgetStorage() {
    cells_ = nullptr;
}

DataResult CellMatrix::Resize(int rows, int columns) {
    if (rows == Rows() && columns == Columns()) {
        return kDataOk;
    }
    // The new array is filled before the old one is let go, so running out of memory leaves the
    // matrix unchanged.
    CellValue* fresh = nullptr;
    if (!AllocateCells(rows, columns, fresh)) {
        return kDataOutOfMemory;
    }
    if (cells_) {
        const int keptRows = std::min(rows, Rows());
        const int keptColumns = std::min(columns, Columns());
        for (int column = 0; column < keptColumns; ++column) {
            CellValue* from = cells_ + GetCellIndex(0, column);
            // The new array has its own stride, while GetCellIndex still uses the old row count.
            // Going from 3 rows to 4, column 1 moves from index 3 to index 4, so the counts may
            // change only after this loop.
            CellValue* to = fresh + (static_cast<std::ptrdiff_t>(rows) * column);
            for (int row = 0; row < keptRows; ++row) {
                // An array about to be freed gives its texts up; another's keeps them.
                if (OwnsStorage()) {
                    to[row] = std::move(from[row]);
                } else {
                    to[row] = from[row];
                }
            }
        }
    }
    // Must come before the ownership flag is set below, or a borrowed array would be deleted.
    FreeCells();
    cells_ = fresh;
    SetRowCount(rows);
    SetColumnCount(columns);
    SetOwnsStorageFlag(true);
    return kDataOk;
}

// With 4 rows, row 2 of column 3 is at 2 + 4 * 3 = 14. The product is widened first because it may
// exceed an int.
std::ptrdiff_t CellMatrix::GetCellIndex(int row, int column) const {
    return row + static_cast<std::ptrdiff_t>(Rows()) * column;
}

void CellMatrix::FreeCells() {
    if (OwnsStorage()) {
        delete[] cells_;
    }
    // Cleared for a borrowed array too, which makes a second call harmless.
    cells_ = nullptr;
}
