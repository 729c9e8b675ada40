#pragma once
// The in-memory data block: a rows x columns array of cell values, column-major (the cell at
// row r, column c is element r + rows x c), with its own name table. The matrix frees the
// array only when it owns it; it can also be laid over an array that belongs to someone else.

#include "types/cell_value.h"
#include "worksheet/data_block.h"

#include <cstddef>

class CellMatrix : public DataBlock {
public:
    // An owning matrix of rows x columns empty cells (no array when either is 0). When the
    // counts are negative, too large or the memory runs out, the matrix is invalid with
    // counts 0 and no table.
    CellMatrix(int rows, int columns);
    // Lays the matrix over cells, which must hold rows x columns constructed values (made
    // with new[] when owns is set), and takes over table (a new empty one when null).
    CellMatrix(int rows, int columns, CellValue* cells, NameBindingTable* table, bool owns);
    // An owning copy of source's cells and column names.
    explicit CellMatrix(DataBlock& source);
    ~CellMatrix() override;

    // Takes source's counts, names and cells. An owning matrix gets a new array of the
    // source's size; one laid over another's array must have the source's counts. Failures
    // clear the valid flag.
    CellMatrix& Assign(DataBlock& source) override;
    // The run must lie inside the matrix; a refused write clears the valid flag.
    DataResult WriteCells(int row, int column, const CellValue* cells, int count) override;
    // Rows past the end of the matrix, and columns outside it, read as empty cells.
    DataResult ReadCells(int row, int column, CellValue* out, int count) override;
    void GetMaxDimensions(int* rows, int* columns) override;
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int ReservedC(int) override { return 0; }
    // Frees the array when owned; the matrix is left without cells either way.
    void ReleaseStorage() override;
    // Leaves the matrix without cells and the array to whoever else holds it.
    void ForgetStorage() override;
    int GetRowCount() override { return Rows(); }
    int GetColumnCount() override { return Columns(); }
    DataBlockKind GetKind() const override { return DataBlockKind::Memory; }

    // Changes the counts, keeping the cells that remain inside them at their places; new cells
    // are empty. kDataOutOfMemory (the matrix unchanged) when the new array cannot be had.
    // The new array is owned; an array that belonged to someone else is left to them.
    DataResult Resize(int rows, int columns);
    std::ptrdiff_t GetCellIndex(int row, int column) const;
    bool OwnsStorage() const { return OwnsStorageFlag(); }
    void SetOwnsStorage(bool owns) { SetOwnsStorageFlag(owns); }
    // The array, or null when the matrix has none.
    CellValue* GetCells() const { return cells_; }

private:
    void FreeCells();

    CellValue* cells_ = nullptr;
};
