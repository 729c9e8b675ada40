#pragma once
// The data block: an abstract two-dimensional block of cell values through which worksheet
// data moves between the parts of the program. A block is addressed by row and column, both
// from 0, and stores its cells column by column, so its operations move runs of consecutive
// rows of one column. Every block can name its columns in a name binding table.

#include "types/cell_value.h"
#include "worksheet/data_result.h"
#include "worksheet/name_binding_table.h"

#include <cstdint>

// What kind of storage holds a block's cells.
enum class DataBlockKind : int {
    Worksheet = 0,
    Excel = 1,
    Memory = 2,
};

// A provider of cells for FillColumn: Start is given the caller's start argument, Next hands
// out one cell after another. Each answers 0 for success.
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual int Start(int start) = 0;
    virtual int Next(CellValue& cell) = 0;
};

// A receiver of cells for DrainColumn; Put answers 0 for success.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual int Put(const CellValue& cell) = 0;
};

class DataBlock {
public:
    DataBlock() = default;
    DataBlock(const DataBlock&) = delete;
    DataBlock& operator=(const DataBlock&) = delete;

    // The operations, in their fixed order.
    // Deletes the name table.
    virtual ~DataBlock();
    // Takes the source's row and column counts and, when both blocks have tables, adds each
    // of the source's bindings in the source's order; the first failure clears the valid flag
    // and stops. Assigning a block to itself changes nothing.
    virtual DataBlock& Assign(DataBlock& source);
    // Writes count cells down the column from row.
    virtual DataResult WriteCells(int row, int column, const CellValue* cells, int count) = 0;
    // Reads count cells down the column from row into out, whose cells are assigned.
    virtual DataResult ReadCells(int row, int column, CellValue* out, int count) = 0;
    // The row count for a column inside the block, else 0.
    virtual int GetColumnLength(int column);
    // Starts source at start, then writes count cells taken from it down the column from row.
    virtual DataResult FillColumn(int row, int column, CellSource& source, int start, int count);
    // Reads count cells down the column from row and hands each to sink.
    virtual DataResult DrainColumn(int row, int column, CellSink& sink, int count);
    // The row and column count fields, each only when its pointer is given.
    virtual void GetDimensions(int* rows, int* columns) const;
    // The largest block the storage can take, each only when its pointer is given.
    virtual void GetMaxDimensions(int* rows, int* columns) = 0;
    // Returns the previous mode. A non-zero mode makes an in-memory block refuse writes.
    virtual std::uint32_t SetAccessMode(std::uint32_t mode);
    virtual std::uint32_t GetAccessMode() const;
    // Three reserved operations; every block answers 0.
    virtual int ReservedA() = 0;
    virtual int ReservedB() = 0;
    virtual int ReservedC(int argument) = 0;
    // Frees or destroys the storage.
    virtual void ReleaseStorage() = 0;
    // Drops the reference to the storage without freeing it.
    virtual void ForgetStorage() = 0;
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    // The column's name length; the name is copied as the table's GetName copies it.
    virtual int GetColumnName(int column, char* buffer, int size);
    // Binds name to the column; an empty name removes the column's name (an unnamed column
    // is no failure). The result is masked.
    virtual DataResult SetColumnName(int column, const char* name);
    // The masked result of removing the column's name.
    virtual DataResult RemoveColumnName(int column);
    virtual DataBlockKind GetKind() const = 0;

    // The used counts (GetRowCount and GetColumnCount), each only when its pointer is given.
    void GetSize(int* rows, int* columns);
    bool IsValid() const { return valid_; }
    // Returns the previous flag.
    bool SetValid(bool valid);
    void SetRowCount(int rows) { rows_ = rows; }
    void SetColumnCount(int columns) { columns_ = columns; }
    // Hands the name table to the caller and leaves the block without one.
    NameBindingTable* DetachNameTable();
    NameBindingTable* GetNameTable() const { return names_; }

protected:
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool OwnsStorageFlag() const { return ownsStorage_; }
    void SetOwnsStorageFlag(bool owns) { ownsStorage_ = owns; }
    // Gives the block a table it then owns, deleting the one it had.
    void SetNameTable(NameBindingTable* table);

private:
    int rows_ = 0;
    int columns_ = 0;
    std::uint32_t accessMode_ = 0;
    bool valid_ = true;
    bool ownsStorage_ = false;
    NameBindingTable* names_ = nullptr;
};
