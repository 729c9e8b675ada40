#pragma once
// Where col() reads worksheet columns from. The evaluator knows nothing of worksheets beyond
// this; the program passes a worksheet of the grid engine (SheetColumnSource), tests pass
// columns held in memory (MemoryColumnSource).

#include <string>
#include <string_view>
#include <vector>

namespace xformeval {

class ColumnSource {
public:
    virtual ~ColumnSource() = default;
    // The number of columns and rows the source can hold: col() refuses columns beyond
    // them and reads no rows past them.
    virtual int ColumnLimit() const = 0;
    virtual int RowLimit() const = 0;
    // Rows down to the column's last cell (0-based column).
    virtual int ColumnLength(int column) const = 0;
    // count values from row first down (both 0-based); a cell that holds no number gives the
    // missing value.
    virtual void ReadColumn(int column, int first, int count, double* out) const = 0;
    // The 0-based column whose title is `title` (case-blind), or -1.
    virtual int FindTitle(std::string_view title) const = 0;
};

// Columns held in memory, with optional titles.
class MemoryColumnSource : public ColumnSource {
public:
    MemoryColumnSource() = default;
    explicit MemoryColumnSource(std::vector<std::vector<double>> columns) : columns_(std::move(columns)) {}

    void SetColumn(int column, std::vector<double> values, std::string title = {});

    int ColumnLimit() const override { return 16000; }
    int RowLimit() const override { return 64000; }
    int ColumnLength(int column) const override;
    void ReadColumn(int column, int first, int count, double* out) const override;
    int FindTitle(std::string_view title) const override;

private:
    std::vector<std::vector<double>> columns_;
    std::vector<std::string> titles_;
};

} // namespace xformeval
