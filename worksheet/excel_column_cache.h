#pragma once
// What the Excel worksheet item last read of each column of its sheet: the cells and the
// column's stamp, a number that changes when the column's values change, so that only changed
// columns are read again. Columns 0-259; every operation refuses an index outside them.

#include "types/cell_value.h"

#include <memory>

class ExcelApplicationDriver;
class ExcelWorksheetDriver;

class ExcelColumnCache {
public:
    static constexpr int kColumns = 260;

    ExcelColumnCache() = default;
    ExcelColumnCache(const ExcelColumnCache&) = delete;
    ExcelColumnCache& operator=(const ExcelColumnCache&) = delete;
    virtual ~ExcelColumnCache() = default;

    // Empties the column and every column above it.
    void ClearFrom(int column);
    // 0.0 for a column never stamped or outside the cache.
    double GetStamp(int column) const;
    void SetStamp(int column, double stamp);
    // The column's cells and their count; null and 0 for an empty column or one outside.
    const CellValue* GetCells(int column, int* length) const;
    // The cache takes the cells and frees those it held; a column outside the cache refuses
    // (FALSE) and the cells are freed.
    bool SetCells(int column, std::unique_ptr<CellValue[]> cells, int length);

private:
    struct Column {
        std::unique_ptr<CellValue[]> cells;
        int length = 0;
        double stamp = 0.0;
    };
    static bool Inside(int column) { return column >= 0 && column < kColumns; }

    Column columns_[kColumns];
};

// The stamp of the column's first length rows, taken by Excel itself in chunks of 200 rows:
// the sum over the chunks of SUMPRODUCT(chunk, MATCH(chunk, chunk, 0)). 0.0 when a chunk gives
// no number (an empty cell, an error) or Excel refuses, so that such a column is always read.
double ExcelColumnStamp(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet, int column,
                        int length);
