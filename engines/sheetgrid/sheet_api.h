#pragma once
// One worksheet: cells stored sparsely by column, column titles, the display settings, and
// one undoable step.
//
// A column keeps its cells from row 0 to its last non-empty cell (see CellColumn: runs of
// numbers take 8 bytes a cell, other cells 16), and columns never written cost nothing but an
// empty entry. Cells hold numbers, dates, texts and missing values. A text is kept whole
// however long, as UTF-8: up to 15 bytes inline in the cell, beyond that in a block of the
// cell's own on the heap (a wide text is converted on the way in). Reading a cell gives an
// owned copy, so nothing a caller holds points into the sheet.

#include "engines/sheetgrid/cell_column_api.h"
#include "types/cell_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sheetgrid {

inline constexpr int kMaxRows = 64000;
inline constexpr int kMaxColumns = 16000;
// The longest column title kept, in bytes.
inline constexpr std::size_t kMaxTitle = 63;
// Date and time pictures are kept up to this many bytes.
inline constexpr std::size_t kMaxPicture = 79;

// A rectangle of cells, corners included.
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool Contains(int column, int row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
};

// Number notations of the number-format word (bits 0-2 of its high word), by the codes the
// worksheet's options use: General shows every significant digit a value needs (up to 15);
// E Notation When Needed (and 0, the code of worksheets stored before the codes were settled)
// shows the decimal places plus three significant digits, in E notation only when the value
// needs it; E Notation Always and Fixed Decimal show the decimal places in their notation.
enum class Notation : std::uint16_t { Automatic = 0, General = 1, Scientific = 2, Fixed = 3, WhenNeeded = 4 };
inline constexpr std::uint32_t kEngineeringBit = 0x80000; // bit 3 of the high word

// Display-format codes of a double's byte 10 (the date mark goes with 1, 2 and 3).
inline constexpr std::uint8_t kShowNumber = 0;
inline constexpr std::uint8_t kShowDate = 1;
inline constexpr std::uint8_t kShowTime = 2;
inline constexpr std::uint8_t kShowDateTime = 3;

struct SheetSettings {
    int columnWidth = 10;                    // in characters
    std::uint32_t numberFormat = 0x00040003; // notation << 16 | decimal places
    std::string dateFormat = "M/d/yy";
    std::string timeFormat = "hh:mm:ss:ms";
    double zeroDate = 2415021.0; // 1 January 1900 as a day number
    bool footer = false;
    bool insertMode = false;
    std::string title; // the sheet's full title, for printed headings
};

class Sheet {
public:
    // The cell at (column, row); an empty cell outside what is stored.
    CellValue Cell(int column, int row) const;
    // Stores a copy of the value prepared for the sheet (see above); false outside the limits.
    bool SetCell(int column, int row, const CellValue& value);
    // Writes count cells down the column from row; false (and nothing written) when the run
    // leaves the limits.
    bool WriteRun(int column, int row, const CellValue* cells, int count);
    // Writes count numbers of one display down the column from row, taken from the source
    // straight into the column's blocks (see CellColumn::WriteNumbersFrom); answers the rows
    // written, -1 (and nothing written) when the run leaves the limits.
    int WriteNumbersFrom(int column, int row, int count, std::uint8_t format, std::uint8_t mark,
                         NumberSource& source);
    // Reads count cells down the column from row (empty cells beyond what is stored), each an
    // owned copy.
    bool ReadRun(int column, int row, CellValue* out, int count) const;
    // Reads count rows down the column from row as numbers (see CellColumn::ReadNumbers): the
    // count of rows holding a text, or -1 (nothing written) when the run leaves the limits.
    int ReadNumbers(int column, int row, double* out, int count) const;
    // Empties count rows of the column from firstRow; false outside the limits.
    bool ClearRun(int column, int firstRow, int count);
    void ClearRange(const CellRange& range);
    void Clear();

    // Rows down to the last non-empty cell of the column.
    int ColumnLength(int column) const;
    // The last column holding a cell, 0 when there is none.
    int LastUsedColumn() const;
    // The last row holding a cell, 0 when there is none.
    int LastUsedRow() const;
    // The last column holding a cell or a title; -1 for an empty, untitled sheet.
    int LastColumn() const;
    bool IsEmpty() const;
    // Columns stored, titled or not (for whole-sheet walks).
    int StoredColumns() const { return static_cast<int>(columns_.size()); }
    // Grows with every change of the sheet's cells or titles, so that a reader who keeps
    // what it worked out from them knows when to work it out again.
    unsigned long Changes() const { return changes_; }

    const std::string& Title(int column) const;
    // Sets (an empty text clears) the column's title, cut to kMaxTitle bytes on a character
    // boundary.
    bool SetTitle(int column, const std::string& title);
    // The column titled so, compared without regard to case, or -1.
    int FindTitle(const std::string& title) const;

    // The update mode: 1 (the default) redraws the windows showing the sheet after each
    // change, 0 holds redrawing while a caller changes many cells.
    int Mode() const { return mode_; }
    int SetMode(int mode) {
        const int old = mode_;
        mode_ = mode;
        return old;
    }

    SheetSettings& Settings() { return settings_; }
    const SheetSettings& Settings() const { return settings_; }

    // Moves every cell of the columns from row down by count rows (count < 0: up, the rows
    // above dropping out); cells pushed past the last row are lost.
    void ShiftRows(int firstColumn, int lastColumn, int row, int count);
    // Moves whole columns from column right by count (count < 0: left).
    void ShiftColumns(int column, int count);

    // The column's cells (an empty column beyond those stored), for keeping them before a
    // change and putting them back with RestoreRows.
    const CellColumn& Cells(int column) const;
    // Puts back the rows first..last of the column as `kept` holds them.
    void RestoreRows(int column, const CellColumn& kept, int firstRow, int lastRow);

private:
    struct Column {
        CellColumn cells;
        std::string title;
    };
    Column* Touch(int column);
    // Drops the empty columns at the sheet's end and counts the change.
    void Trim();

    std::vector<Column> columns_;
    SheetSettings settings_;
    int mode_ = 1;
    unsigned long changes_ = 0;
};

} // namespace sheetgrid
