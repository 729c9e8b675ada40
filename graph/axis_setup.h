#pragma once
// What graph creation reads from the cells behind a new plot: the row range of its curves,
// whether a column holds dates, times or texts (which give date and text axes), missing
// values, a regular grid of XYZ triplets, histogram counts and the sorted values and
// percentages of a percentile plot; and the tick-label formats of date and time axes. The
// graph job's operations that use these (SetUpDateTimeAxis, CheckNoMissingValues,
// CheckXYZGrid, ComputeHistogramCounts, ComputeSortedPercentages) are OGraphHelpers members.

#include "platform/win/wintypes.h"
#include "types/cell_value.h"

#include <memory>
#include <string>
#include <vector>

class DataBlock;
class OPlotObject;

// The rows the curves of a plot cover: the first and last row, whether they are whole
// columns, and whether the record was started at all.
struct RowRange {
    DWORD first = 0;
    DWORD last = 0;
    DWORD whole = 1;
    DWORD unset = 1;

    // Back to unset: whole columns.
    void Reset() { *this = RowRange(); }
    // Stores the rows; whole when they start at row 0 and reach the column's length, or when
    // first and last are one row (a single-cell pick means the whole column).
    void Start(DWORD firstRow, DWORD lastRow, DWORD columnLength);
    // Takes in a further column's rows: an unset record starts with them; a whole record
    // stays whole; whole rows make it whole; else it widens to cover both.
    void Merge(DWORD firstRow, DWORD lastRow, DWORD columnLength);
    bool IsWhole() const { return unset != 0 || whole != 0; }
    DWORD First() const { return first; }
    DWORD Last() const { return last; }
    DWORD FirstUnlessWhole() const { return IsWhole() ? 0 : first; }
};

// Tick-label formats of date axes by the page engine's unit code: the date part and the time
// part of a label (a single blank: that part is empty).
const char* DateTickFormat(int unit);
const char* TimeTickFormat(int unit);

// Cell values as the checks read them.
// A double marked as a date or time.
bool IsDateTimeCell(const CellValue& cell);
// The mark byte of a double (CellValue::kDateTime for dates and times); 0 for other cells.
BYTE DateFlagOf(const CellValue& cell);
// Comparisons that hold only when both cells are doubles.
bool CellIsLess(const CellValue& a, const CellValue& b);
bool CellIsGreater(const CellValue& a, const CellValue& b);
bool IsMissingCell(const CellValue& cell);

// Scans of the rows first..last (inclusive) of a cell array.
bool FindDateTimeCell(const CellValue* cells, int first, int last);
bool FindTextCell(const CellValue* cells, int first, int last);
// The smallest and largest double in the rows; false (both unchanged) when the rows hold no
// double. Texts and empty cells among them are passed over.
bool FindDateTimeRange(const CellValue* cells, int first, int last, double& smallest, double& largest);
bool AllCellsEmpty(const CellValue* cells, int first, int last);
// A missing cell in the range (rows 0..length - 1 when the range is whole, else the range
// clipped to the length).
bool FindMissingCell(const CellValue* cells, int length, const RowRange& range);

// A column's cells read from row 0 in one read, as many as the column's length; null when
// memory runs out or the block refuses. `length` receives the count.
std::unique_ptr<CellValue[]> ReadColumnCells(DataBlock& data, int column, int& length);

// The counts of the bins of width (largest - smallest) / bins over the values of the cells
// that are numbers; a value at the top end falls in the last bin. When all numbers are
// equal they all fall in bin 0; without numbers every bin is 0.
std::vector<double> HistogramCounts(const CellValue* cells, int count, int bins);
// Where the bins of the cells' numbers lie: the first bin's start and the bins' width (0 when
// the numbers are all equal or there are none).
struct HistogramBins {
    double start = 0;
    double width = 0;
};
HistogramBins HistogramBinsOf(const CellValue* cells, int count, int bins);
// Sorts the cells ascending (numbers by value; a cell that is no number stays where the
// smaller numbers leave it).
void SortCellsAscending(CellValue* cells, int count);
// The percentage positions (i + 0.5) * 100 / n of n sorted values.
std::vector<double> PercentagePositions(int count);

// The outcome of the check of XYZ triplets for a regular grid: the string id of the message
// (0: the data pass; kGridUnreadable: fails without a message) and its numbers.
struct GridCheck {
    UINT message = 0;
    long arguments[2] = {};
};
constexpr UINT kGridUnreadable = 0xFFFFFFFF;
// The check on the X and Y cells of the rows of the merged range (rows counted from its first
// row, firstRow, which numbers the rows of the messages); sameLengths: the X, Y and Z ranges
// are of equal length. Fewer than two rows are not enough data for any period.
GridCheck CheckTripletGrid(const CellValue* x, const CellValue* y, int rows, bool sameLengths, WORD xColumn,
                           WORD yColumn, DWORD firstRow);
// The text of the check's message, formatted with its numbers.
std::string GridCheckMessage(const GridCheck& check);

// The reference lines of a result plot: the shown-lines word takes the flags, and the line
// sets 6 to 10 are styled (grey, dashed and dotted, the zero line's caps apart).
void SetUpReferenceLines(OPlotObject& plot, WORD flags);
