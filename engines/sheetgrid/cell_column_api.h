#pragma once
// One column of a sheet: its cells in blocks of kBlockRows rows, from row 0 down to the last
// non-empty cell.
//
// A block whose cells are all numbers of one display (plain numbers, or dates and times of
// one format), missing values and empty cells keeps each cell as the 8 bytes of its number, so
// a column of a million numbers costs little more than the numbers themselves; any other block
// keeps the 16-byte cells. Blocks are shared between copies of a column and copied only when
// one of the copies changes them, so a copy of a column, as the undo step keeps one, costs
// nothing until its cells change. Blocks of empty cells are not kept at all.

#include "types/cell_value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sheetgrid {

// Numbers handed to a column where it keeps them (see CellColumn::WriteNumbersFrom).
class NumberSource {
public:
    virtual ~NumberSource() = default;
    // Writes the bit patterns of the next count numbers at `into`; false, with nothing taken,
    // when the next count values are not all numbers of the display asked for, or when one of
    // them has the pattern CellColumn::kEmptyPattern, which a block of numbers keeps for its
    // empty rows.
    virtual bool Take(std::uint64_t* into, int count) = 0;
};

class CellColumn {
public:
    static constexpr int kBlockRows = 4096;
    // In a block of numbers, the pattern of an empty row and of the missing value.
    static constexpr std::uint64_t kEmptyPattern = 0x7FF45E1700000E17ull;
    static constexpr std::uint64_t kMissingPattern = ~std::uint64_t{0};

    // Rows from a row down to the end of its block, as the block keeps them.
    struct Stretch {
        int rows = 0;   // rows in the stretch
        int stored = 0; // of them, those the block stores; the rest are empty
        // The stored rows' patterns when the block keeps numbers (kEmptyPattern for an empty
        // row, kMissingPattern for the missing value), with the display they share; null when
        // the block keeps cells (read them with Read).
        const std::uint64_t* numbers = nullptr;
        std::uint8_t format = 0;
        std::uint8_t mark = CellValue::kFinite;
    };

    // Rows down to the last non-empty cell.
    int Length() const { return length_; }
    // The cell at the row; an empty cell beyond the column's length.
    CellValue Cell(int row) const;
    // Assigns count cells from the row down to out (empty ones beyond the column's length).
    void Read(int row, CellValue* out, int count) const;
    // Copies count rows from the row down to out as numbers, straight from the blocks: a
    // number (a date or time too) as its value, infinities included, a short or long integer
    // widened, the missing value (a NaN) for any other cell (empty, missing, text). Answers how
    // many of the rows hold a text.
    int ReadNumbers(int row, double* out, int count) const;
    // Writes count cells from the row down; each cell is kept as the sheet keeps it (see
    // CellValue::PrepareForWorksheet).
    void Write(int row, const CellValue* cells, int count);
    // Writes count numbers from the row down, all of one display: byte 10 `format` and, for
    // dates and times, byte 14 `mark` (CellValue::kDateTime; kFinite for plain numbers, whose
    // infinities are marked by value). The all-ones pattern is the missing value.
    void WriteNumbers(int row, const double* values, int count, std::uint8_t format, std::uint8_t mark);
    // The same with the numbers taken from the source a block's rows at a time, straight into
    // the blocks where they are kept; stops before the first rows the source refuses (those
    // rows reach to the end of their block, or to the end of the run). Answers the rows
    // written.
    int WriteNumbersFrom(int row, int count, std::uint8_t format, std::uint8_t mark, NumberSource& source);
    // The rows from the row down to the end of its block, at most count of them.
    Stretch StretchAt(int row, int count) const;
    // Empties count rows from the row down.
    void Clear(int row, int count);
    // Moves the cells from the row down by count rows (up when count is negative, the rows
    // above dropping out); cells pushed to rows at or past limit are lost.
    void Shift(int row, int count, int limit);

    // A copy of the column that holds the rows first..last (and whatever else shares their
    // blocks), for putting them back later with RestoreRows.
    CellColumn Rows(int firstRow, int lastRow) const;
    // Puts back the rows first..last as `kept` holds them.
    void RestoreRows(const CellColumn& kept, int firstRow, int lastRow);

    // Bytes the column's cells take; a block shared with other copies counts for its share,
    // so that the copies' bytes add up to what they take together.
    std::size_t StoredBytes() const;

private:
    struct Block;
    using BlockPointer = std::shared_ptr<Block>;

    // Calls visit(block, offset, i, stored, n) for each run of count rows from the row that lies
    // in one block: the block (null for none), the run's first row in it, the run's place among
    // the rows, how many of its rows the block stores and the run's length.
    template <typename Visit>
    void EachRun(int row, int count, Visit visit) const;
    static BlockPointer MakeBlock(const CellValue* cells, int offset, int count);
    // The block at the index, copied first when another column shares it.
    Block& Own(std::size_t index);
    void WriteInBlock(std::size_t index, int offset, const CellValue* cells, int count);
    void WriteNumbersInBlock(std::size_t index, int offset, const std::uint64_t* bits, int count,
                             std::uint8_t format, std::uint8_t mark);
    // Takes count numbers from the source into the block at the index from the offset on;
    // false, with the block as it was, when the source refuses them.
    bool TakeNumbersInBlock(std::size_t index, int offset, int count, std::uint8_t format, std::uint8_t mark,
                            NumberSource& source);
    void ClearInBlock(std::size_t index, int offset, int count);
    // Drops the empty cells and blocks at the column's end and sets its length.
    void Trim();
    // Drops the missing blocks at the column's end.
    void DropEmptyEnd();
    // The length from the last block, as it stands.
    void SetLength();

    static const BlockPointer kNoBlock;

    std::vector<BlockPointer> blocks_;
    int length_ = 0;
};

} // namespace sheetgrid
