// Row ranges, cell scans, tick formats, the XYZ grid check, histogram counts, sorted
// percentages and reference lines; and the graph helpers' operations built on them: date,
// time and text axes, the missing-value and grid checks and the computed columns.

#include "graph/axis_setup.h"

#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_helper_ids.h"
#include "graph/graph_helpers.h"
#include "page/graph_object.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "worksheet/data_block.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// snprintf cuts a longer message to fit and still ends it with a null.
constexpr std::size_t kMessageBytes = 512;

// The label formats of each unit code, from years down to parts of a second.
struct TickFormats {
    int firstUnit;
    int lastUnit;
    const char* date;
    const char* time;
};
constexpr TickFormats kTickFormats[] = {
    {1, 1, "yyyy", " "},    {2, 3, "yy", " "},   {4, 4, "MMM", " "},
    {5, 11, "ddd dd", " "}, {12, 12, "dd", " "}, {13, 13, " ", "HH"},
    {14, 14, " ", "mm"},    {15, 15, " ", "ss"}, {16, 16, " ", "uu"},
};
// Returned for a unit outside 1 to 16, so callers get a printable blank for both parts and no null
// pointer.
constexpr TickFormats kNoFormats{0, 0, " ", " "};

// The rows cover 1 to 16 without overlap, so their order does not affect the result. Unit 7 falls
// in the 5 to 11 row and gives "ddd dd" with a blank time. The result refers to static data, so
// the strings handed out by DateTickFormat and TimeTickFormat stay valid.
const TickFormats& FormatsOf(int unit) {
    for (const TickFormats& row : kTickFormats)
        if (unit >= row.firstUnit && unit <= row.lastUnit)
            return row;
    return kNoFormats;
}

// Looks at the tag alone, so a NaN or an infinity passes here; IsNumber adds the finite test.
bool IsDouble(const CellValue& cell) {
    return cell.GetType() == CellValue::kTagDouble;
}

// A value the counts and sorts take: a double that is a finite number.
bool IsNumber(const CellValue& cell) {
    return IsDouble(cell) && std::isfinite(cell.GetDouble());
}

// With 10 rows, 0..10 is whole and so is any one-row range such as 4..4, while 0..9 is kept as
// explicit bounds, which select the same rows because the scans include the last row.
bool WholeRows(DWORD first, DWORD last, DWORD length) {
    return (first == 0 && last >= length) || first == last;
}

// The reference line sets of a result plot and the line type each is drawn with.
struct ReferenceLine {
    pagewin::LineSetKind set;
    LONG lineType;
};
constexpr ReferenceLine kReferenceLines[] = {
    {pagewin::LineSetKind::Reference1, 5}, {pagewin::LineSetKind::Reference2, 3},
    {pagewin::LineSetKind::Zero, 2},       {pagewin::LineSetKind::Reference4, 3},
    {pagewin::LineSetKind::Reference5, 5},
};
constexpr COLORREF kReferenceGrey = 0xC0C0C0;
constexpr LONG kThinLine = 10;
// The shown-lines word of a result plot: the reference lines' bits set, two bits of the zero
// line and the top three bits cleared, then the caller's flags and the bits every result
// plot shows.
constexpr DWORD kReferenceLineBits = 0x1F00;
constexpr DWORD kClearedLowBits = 0xC;
constexpr DWORD kClearedHighBits = 0xE000;
constexpr DWORD kResultPlotBits = 0x8000 | 0x40;
// Caps of the reference lines' ends; the zero line's differ.
constexpr LONG kReferenceCaps = 0x66;
constexpr LONG kZeroLineCaps = 0x65;
// Marks "no column at fault" in CheckTripletGrid, so it must stay distinct from real column
// numbers.
constexpr WORD kNoBadColumn = 0xFFFF;

} // namespace

// Discards whatever was merged before. The bounds are stored even when the range is whole, and
// clearing unset makes the next Merge widen this range instead of replacing it.
void RowRange::Start(DWORD firstRow, DWORD lastRow, DWORD columnLength) {
    first = firstRow;
    last = lastRow;
    whole = WholeRows(firstRow, lastRow, columnLength) ? 1 : 0;
    unset = 0;
}

// Keeps one enclosing span, not a list of ranges: 2..5 merged with 10..12 gives 2..12, rows 6 to 9
// included.
void RowRange::Merge(DWORD firstRow, DWORD lastRow, DWORD columnLength) {
    // The first range is taken as it is; otherwise the initial bounds would take part in the min
    // and max below.
    if (unset) {
        Start(firstRow, lastRow, columnLength);
        return;
    }
    // Whole absorbs everything merged later; only Start can narrow the range again.
    if (whole)
        return;
    // The bounds keep their earlier values here, so code that reads them has to test for a whole
    // range first.
    if (WholeRows(firstRow, lastRow, columnLength)) {
        whole = 1;
        return;
    }
    first = std::min(first, firstRow);
    last = std::max(last, lastRow);
}

const char* DateTickFormat(int unit) {
    return FormatsOf(unit).date;
}

const char* TimeTickFormat(int unit) {
    return FormatsOf(unit).time;
}

bool IsDateTimeCell(const CellValue& cell) {
    return cell.IsDateTime();
}

// Reads the flag straight from byte 14 of the cell's memory, so the result depends on the layout
// of CellValue: reordering or repacking its members changes what this returns. A cell that is not
// a double gives 0.
BYTE DateFlagOf(const CellValue& cell) {
    if (!IsDouble(cell))
        return 0;
    unsigned char bytes[sizeof(CellValue)];
    std::memcpy(bytes, &cell, sizeof bytes);
    return bytes[14];
}

// False as soon as either cell is not a double, so a false result in both directions does not mean
// that the cells are equal.
bool CellIsLess(const CellValue& a, const CellValue& b) {
    return IsDouble(a) && IsDouble(b) && a.GetDouble() < b.GetDouble();
}

bool CellIsGreater(const CellValue& a, const CellValue& b) {
    return IsDouble(a) && IsDouble(b) && a.GetDouble() > b.GetDouble();
}

bool IsMissingCell(const CellValue& cell) {
    return cell.GetType() == CellValue::kTagMissing;
}

// The last row is included, and a last below first finds nothing. There is no bounds check; the
// caller keeps both rows inside the array.
bool FindDateTimeCell(const CellValue* cells, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (cells[r].IsDateTime())
            return true;
    return false;
}

bool FindTextCell(const CellValue* cells, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (cells[r].IsText())
            return true;
    return false;
}

// Considers every double in the rows, whether or not it is marked as a date, so callers look for a
// date cell first. The outputs are written only when a double is found.
bool FindDateTimeRange(const CellValue* cells, int first, int last, double& smallest, double& largest) {
    const CellValue* low = nullptr;
    const CellValue* high = nullptr;
    for (int r = first; r <= last; ++r) {
        if (!IsDouble(cells[r]))
            continue;
        if (!low || CellIsLess(cells[r], *low))
            low = &cells[r];
        if (!high || CellIsGreater(cells[r], *high))
            high = &cells[r];
    }
    // The first double sets both pointers, so testing one of them covers both.
    if (!low)
        return false;
    smallest = low->GetDouble();
    largest = high->GetDouble();
    return true;
}

// An empty range, with last below first, counts as all empty.
bool AllCellsEmpty(const CellValue* cells, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (cells[r].GetType() != CellValue::kTagEmpty)
            return false;
    return true;
}

bool FindMissingCell(const CellValue* cells, int length, const RowRange& range) {
    int first = 0;
    int last = length - 1;
    if (!range.IsWhole()) {
        first = static_cast<int>(std::min<DWORD>(range.First(), static_cast<DWORD>(length)));
        last = static_cast<int>(std::min<DWORD>(range.Last(), static_cast<DWORD>(length - 1)));
    }
    for (int r = first; r <= last; ++r)
        if (IsMissingCell(cells[r]))
            return true;
    return false;
}

// The caller owns the returned array. Null means that the allocation or the read failed; an empty
// column returns a non-null array with length 0, so callers can tell the two apart.
std::unique_ptr<CellValue[]> ReadColumnCells(DataBlock& data, int column, int& length) {
    length = std::max(0, data.GetColumnLength(column));
    std::unique_ptr<CellValue[]> cells(new (std::nothrow) CellValue[static_cast<std::size_t>(length)]);
    if (!cells)
        return nullptr;
    if (length > 0 && data.ReadCells(0, column, cells.get(), length) != kDataOk)
        return nullptr;
    return cells;
}

// Divides the span from the smallest to the largest finite number into equal bins: 2, 4 and 10 in
// 4 bins give start 2 and width 2. With no numbers, both stay 0.
HistogramBins HistogramBinsOf(const CellValue* cells, int count, int bins) {
    double smallest = 0;
    double largest = 0;
    int numbers = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsNumber(cells[i]))
            continue;
        const double v = cells[i].GetDouble();
        // The first number seeds both extremes, so the initial zeros never count as data.
        smallest = numbers ? std::min(smallest, v) : v;
        largest = numbers ? std::max(largest, v) : v;
        ++numbers;
    }
    HistogramBins found;
    found.start = smallest;
    const double width = bins > 0 ? (largest - smallest) / bins : 0;
    // Two finite extremes can lie so far apart that their difference overflows to infinity; the
    // width then becomes 0, which HistogramCounts handles as a single bin.
    found.width = std::isfinite(width) ? width : 0;
    return found;
}

std::vector<double> HistogramCounts(const CellValue* cells, int count, int bins) {
    std::vector<double> counts(static_cast<std::size_t>(std::max(0, bins)), 0.0);
    if (counts.empty())
        return counts;
    const HistogramBins range = HistogramBinsOf(cells, count, bins);
    const double smallest = range.start;
    const double width = range.width;
    // Zero width means equal values, no numbers or an overflowed span. Everything goes in the
    // first bin, which also avoids dividing by zero below.
    if (width == 0) {
        counts[0] = static_cast<double>(
            std::count_if(cells, cells + count, [](const CellValue& cell) { return IsNumber(cell); }));
        return counts;
    }
    for (int i = 0; i < count; ++i) {
        if (!IsNumber(cells[i]))
            continue;
        // The largest value lands one past the end and is pulled back into the last bin: for 2, 4
        // and 10 in 4 bins, 10 gives index 4 and goes to bin 3, so the counts are 1, 1, 0, 1. The
        // limits are tested on the double, before the cast, so an index too large for an int is
        // never converted.
        const double index = std::floor((cells[i].GetDouble() - smallest) / width);
        const int bin = index < 0 ? 0 : (index >= bins ? bins - 1 : static_cast<int>(index));
        counts[static_cast<std::size_t>(bin)] += 1.0;
    }
    return counts;
}

void SortCellsAscending(CellValue* cells, int count) {
    // Cells that are no doubles never compare, so they keep their places; the doubles are
    // sorted into the places doubles held.
    std::vector<int> places;
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        if (IsDouble(cells[i])) {
            places.push_back(i);
            values.push_back(cells[i].GetDouble());
        }
    std::vector<CellValue> sorted;
    sorted.reserve(places.size());
    std::vector<std::size_t> order(places.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices instead of values so that whole cells move, with whatever they carry besides
    // the number; equal values keep their row order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    // The cells are copied out in sorted order before any is written back, since writing in place
    // would overwrite cells still to be moved. For 3, text, 1, 2 the places are 0, 2, 3 and the
    // result is 1, text, 2, 3.
    for (const std::size_t i : order)
        sorted.push_back(cells[places[i]]);
    for (std::size_t i = 0; i < places.size(); ++i)
        cells[places[i]] = sorted[i];
}

// Puts each row at the middle of its equal share of 100: four rows give 12.5, 37.5, 62.5 and 87.5.
// A count of 0 returns an empty list without dividing.
std::vector<double> PercentagePositions(int count) {
    std::vector<double> positions;
    for (int i = 0; i < count; ++i)
        positions.push_back((i + 0.5) * 100.0 / count);
    return positions;
}

// Tests for a full grid in which one column cycles through its values while the other holds still,
// as in x 1,2,3,1,2,3 with y 5,5,5,6,6,6. The first test that fails sets the message and ends the
// check; a message of 0 means that the grid passed. Later tests rely on earlier ones, so their
// order matters.
GridCheck CheckTripletGrid(const CellValue* x, const CellValue* y, int rows, bool sameLengths, WORD xColumn,
                           WORD yColumn, DWORD firstRow) {
    GridCheck check;
    if (rows < 2) {
        check.message = IDS_TRIPLET_TOO_FEW;
        check.arguments[0] = 2;
        check.arguments[1] = 1;
        return check;
    }
    const bool xChanges = !x[0].IsEqual(x[1]);
    const bool yChanges = !y[0].IsEqual(y[1]);
    // Exactly one column must change between the first two rows; that one is the fast column. If
    // both or neither change, there is no telling which one cycles.
    if (xChanges == yChanges) {
        check.message = IDS_TRIPLET_ROW_2;
        check.arguments[0] = xColumn + 1L;
        check.arguments[1] = yColumn + 1L;
        return check;
    }
    const CellValue* fast = xChanges ? x : y;
    const CellValue* slow = xChanges ? y : x;
    const WORD fastColumn = xChanges ? xColumn : yColumn;
    const WORD slowColumn = xChanges ? yColumn : xColumn;
    int period = 0;
    // The period is the first row at which the fast column's opening value returns: 1,2,3,1 gives
    // 3. Row 0 is skipped because it always matches itself, which leaves 0 free to mean "not
    // found".
    for (int r = 1; r < rows && !period; ++r)
        if (fast[r].IsEqual(fast[0]))
            period = r;
    if (!period) {
        check.message = IDS_TRIPLET_NO_PERIOD;
        return check;
    }
    if (!sameLengths) {
        check.message = IDS_TRIPLET_LENGTHS;
        return check;
    }
    // At least two full cycles are needed, so a period of 3 asks for 6 rows.
    if (2L * period > rows) {
        check.message = IDS_TRIPLET_TOO_FEW;
        check.arguments[0] = 2L * period;
        check.arguments[1] = period;
        return check;
    }
    if (rows % period != 0) {
        check.message = IDS_TRIPLET_NOT_MULTIPLE;
        check.arguments[0] = period;
        return check;
    }
    // Each row is compared with the first cycle for the fast column and with the start of its own
    // block for the slow one. With period 3, row 4 checks fast[4] against fast[1] and slow[4]
    // against slow[3].
    for (int r = 0; r < rows; ++r) {
        const int block = r - r % period;
        WORD bad = kNoBadColumn;
        if (!fast[r].IsEqual(fast[r % period]))
            bad = fastColumn;
        else if (!slow[r].IsEqual(slow[block]))
            bad = slowColumn;
        if (bad != kNoBadColumn) {
            check.message = IDS_TRIPLET_BAD_CELL;
            check.arguments[0] = bad + 1L;
            // Turned into a one-based worksheet row: with firstRow 10, a bad cell at r 4 is
            // reported as row 15.
            check.arguments[1] = static_cast<long>(firstRow) + r + 1L;
            return check;
        }
    }
    return check;
}

// A passed check and an unreadable grid both give an empty string. The format text comes from the
// resources, so its placeholders must match the type and order of the two arguments; a message may
// use fewer.
std::string GridCheckMessage(const GridCheck& check) {
    if (check.message == 0 || check.message == kGridUnreadable)
        return {};
    CString format;
    format.LoadString(check.message);
    char text[kMessageBytes] = {};
    std::snprintf(text, sizeof text, format.GetString(), check.arguments[0], check.arguments[1]);
    return text;
}

void SetUpReferenceLines(OPlotObject& plot, WORD flags) {
    DWORD shown = static_cast<DWORD>(plot.GetAttr(pagewin::kPlotReferenceLines, 0));
    // The order decides what the caller controls: flags come after the low bits are cleared and
    // can set them again, but before the high bits are cleared, so they cannot set bits 13 and 14.
    // From 0 with flags 4 the word becomes 0x9F44.
    shown =
        ((((shown | kReferenceLineBits) & ~kClearedLowBits) | flags) & ~kClearedHighBits) | kResultPlotBits;
    const double value = 2.0;
    for (const ReferenceLine& line : kReferenceLines) {
        // Chosen before anything else in the loop, because the attribute calls below do not name a
        // line set themselves.
        plot.Set0312(static_cast<LONG>(line.set));
        // Only the confidence and prediction flags are dropped; the others are read before the
        // line is styled and written back after it.
        const DWORD lineFlags = static_cast<DWORD>(plot.GetAttr(pagewin::kLineSetFlags, 0)) &
                                ~(pagewin::kLineSetConfidence | pagewin::kLineSetPrediction);
        plot.GetLineObject().Set0602(line.lineType);
        plot.SetLong(pagewin::kLineWidth, kThinLine);
        plot.SetDword(pagewin::kLineColour, kReferenceGrey);
        plot.SetLong(pagewin::kPlotErrorStyle,
                     line.set == pagewin::LineSetKind::Zero ? kZeroLineCaps : kReferenceCaps);
        plot.SetReal(pagewin::kLineSetValue, value);
        plot.SetDword(pagewin::kLineSetFlags, lineFlags);
    }
    plot.SetWord(pagewin::kPlotReferenceLines, shown);
}

// ---------------------------------------------------------------------------------------
// The graph helpers' operations on the cells behind a plot.

void OGraphHelpers::SetUpDateTimeAxis(OGraphObject& graph, OPlotObject& plot, int dimension) {
    if (!m_data)
        return;
    // Set before GetAxis is called, since that call takes no dimension of its own.
    plot.SetAxisIndex(dimension);
    OAxisObject& axis = graph.GetAxisObject();
    graph.SelectAxis(plot.GetAxis());
    bool text = false;
    bool date = false;
    double smallest = 0;
    double largest = 0;
    // Both flags are overwritten for each column scanned. The merged rows are cut to the column's
    // length, and a column that is empty or ends before the range begins is passed over with
    // false.
    const auto scan = [&](DWORD, const CellValue* cells, int length) {
        long last = length - 1L;
        if (!m_rowRange.IsWhole())
            last = std::min(last, static_cast<long>(m_rowRange.Last()));
        const long first = static_cast<long>(m_rowRange.FirstUnlessWhole());
        if (last < 0 || first > last)
            return false;
        const int from = static_cast<int>(first);
        const int to = static_cast<int>(last);
        text = FindTextCell(cells, from, to);
        // The extremes are looked for only once a date cell is found, and they then span all
        // doubles in those rows, not just the dates.
        date = FindDateTimeCell(cells, from, to) && FindDateTimeRange(cells, from, to, smallest, largest);
        return text || date;
    };
    if (!VisitDataSetColumns(plot, dimension, scan))
        return;
    if (text) {
        axis.Set0401(static_cast<LONG>(pagewin::AxisType::Text));
        axis.Set0403(pagewin::kScaleAutomatic);
    }
    if (!date)
        return;
    // Runs after the text branch, so a column holding both text and dates ends up with a date
    // axis.
    axis.Set0401(static_cast<LONG>(pagewin::AxisType::Date));
    axis.Set0403(pagewin::kScaleAutomatic);
    // Reads the word back after the automatic setting above, so the date bit is added to it
    // instead of replacing it.
    axis.Set0403(static_cast<DWORD>(axis.Get0403()) | pagewin::kAxisDate);
    axis.Set0410(static_cast<DWORD>(axis.Get0410()) | pagewin::kAxisShowsDates);
    auto range = pagewin::Entry<pagewin::Ordinal::DateRange>();
    auto steps = pagewin::Entry<pagewin::Ordinal::DateSteps>();
    auto majorUnit = pagewin::Entry<pagewin::Ordinal::DateMajorUnit>();
    auto minorUnit = pagewin::Entry<pagewin::Ordinal::DateMinorUnit>();
    // If the engine lacks one of these entries, the axis keeps its date type and the tick formats
    // are left as they were.
    if (!range || !steps || !majorUnit || !minorUnit)
        return;
    double low = smallest;
    double high = largest;
    range(&low, &high, smallest, largest);
    double major = 0;
    double minor = 0;
    steps(low, high, &major, &minor);
    double spare = 0;
    const int units[] = {majorUnit(major, minor, &spare), minorUnit(major, minor, &spare)};
    // The format calls apply to whichever part is selected on the axis, so the earlier selection
    // is saved here and restored after the loop.
    const LPARAM previous = axis.GetAttr(pagewin::kAxisPart, 0);
    for (const auto part : {pagewin::AxisPart::Major, pagewin::AxisPart::Minor}) {
        const int unit = units[part == pagewin::AxisPart::Major ? 0 : 1];
        axis.SetLong(pagewin::kAxisPart, static_cast<LONG>(part));
        axis.SetText(pagewin::kAxisDateFormat, DateTickFormat(unit));
        axis.SetText(pagewin::kAxisTimeFormat, TimeTickFormat(unit));
    }
    axis.SetAttr(pagewin::kAxisPart, previous);
}

BOOL OGraphHelpers::CheckNoMissingValues(OPlotObject& plot) {
    if (!m_data)
        return TRUE;
    bool missing = false;
    bool read = true;
    // Walks up to three dimensions and stops at the first missing cell or failed read. Only a
    // missing cell brings the message and FALSE.
    for (int dimension = 1; dimension <= 3 && read && !missing; ++dimension) {
        read = VisitDataSetColumns(plot, dimension, [&](DWORD column, const CellValue* cells, int length) {
            missing = FindMissingCell(cells, length, m_rowRange);
            // A run of columns names its first column and how many it spans.
            const LPARAM run = dimension == 3 ? plot.GetDataObject().GetAttr(pagewin::kDataRows, 0) : 1;
            // Starts at 1 because the visited column has just been checked: a run of 3 from column
            // 4 reads columns 5 and 6 here.
            for (LPARAM c = 1; c < run && !missing; ++c) {
                int more = 0;
                const auto next = ReadColumnCells(*m_data, static_cast<int>(column + c), more);
                missing = next && FindMissingCell(next.get(), more, m_rowRange);
            }
            return missing;
        });
    }
    if (!missing)
        return TRUE;
    AfxMessageBox(IDS_MISSING_VALUES, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL OGraphHelpers::CheckXYZGrid(const PlotColumnRoles& roles) {
    if (m_dataFormat != 7 && m_dataFormat != 27)
        return TRUE;
    if (!m_data)
        return TRUE;
    using R = PlotColumnRoles;
    int xLength = 0;
    int yLength = 0;
    const auto x = ReadColumnCells(*m_data, roles.Column(R::X), xLength);
    const auto y = ReadColumnCells(*m_data, roles.Column(R::Y), yLength);
    // Unlike a failed grid check, an unreadable column returns FALSE without a message box.
    if (!x || !y)
        return FALSE;
    // Rows of each role, in the merged range or to the column's end.
    const auto rowsOf = [&](R::Slot slot) -> long {
        // For a partial range the count comes from the range alone, so it is the same for X, Y and
        // Z; lengths can differ only when whole columns are used.
        if (m_rowRange.IsWhole())
            return roles.Length(slot);
        return static_cast<long>(m_rowRange.Last()) - static_cast<long>(m_rowRange.First()) + 1;
    };
    const DWORD first = m_rowRange.FirstUnlessWhole();
    // Rows left in the shorter of X and Y after the range's start. It turns negative when the
    // range begins past the end: 5 cells with first 8 give -3, so rows becomes 0 and the check
    // reports too few rows. The start offset is then not applied, which keeps the pointers inside
    // their arrays.
    const long usable = std::min<long>(xLength, yLength) - static_cast<long>(first);
    const long rows = std::max(0L, std::min(rowsOf(R::X), usable));
    const bool sameLengths = rowsOf(R::X) == rowsOf(R::Y) && rowsOf(R::X) == rowsOf(R::Z);
    const GridCheck check =
        CheckTripletGrid(x.get() + (usable > 0 ? first : 0), y.get() + (usable > 0 ? first : 0),
                         static_cast<int>(rows), sameLengths, roles.Column(R::X), roles.Column(R::Y), first);
    if (check.message == 0)
        return TRUE;
    AfxMessageBox(GridCheckMessage(check).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void OGraphHelpers::ComputeHistogramCounts(WORD bins) {
    // The first column is the source and the second receives the counts, so both must be present.
    if (!m_data || m_columns.columns.size() < 2 || bins == 0)
        return;
    int length = 0;
    const auto source = ReadColumnCells(*m_data, static_cast<int>(m_columns.columns[0]), length);
    if (!source)
        return;
    const std::vector<double> counts = HistogramCounts(source.get(), length, bins);
    // Taken from the same cells and bin count as the counts, so that PlaceHistogramBins, which
    // must run later, puts each count at its own bin.
    m_histogramBins = HistogramBinsOf(source.get(), length, bins);
    std::vector<CellValue> cells(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        cells[i].SetDouble(counts[i]);
    m_data->WriteCells(0, static_cast<int>(m_columns.columns[1]), cells.data(),
                       static_cast<int>(cells.size()));
}

void OGraphHelpers::PlaceHistogramBins(OPlotObject& plot, int dimension) {
    // Written as a negation so that a NaN width is turned away along with 0, which is what equal
    // values or no numbers leave behind.
    if (!(m_histogramBins.width > 0))
        return;
    // Each count stands at the middle of its bin, in the source's units.
    const double origin = m_histogramBins.start + m_histogramBins.width / 2;
    OPlotDataObject& data = plot.GetDataObject();
    // The number of data sets is not asked for; the loop ends when selecting the next one fails.
    for (LPARAM set = 0; plot.SelectDataSet(set) == pagewin::kResultOk; ++set) {
        data.Set0903(dimension);
        data.SetReal(pagewin::kDataRowOrigin, origin);
        data.SetReal(pagewin::kDataRowStep, m_histogramBins.width);
    }
    // Leaves the plot on dimension 1 and data set 0, whatever was selected before the call.
    data.Set0903(1);
    plot.SelectDataSet(0);
}

void OGraphHelpers::ComputeSortedPercentages() {
    // Needs three columns: the source, the sorted copy and the percentages, in that order.
    if (!m_data || m_columns.columns.size() < 3)
        return;
    int length = 0;
    const auto cells = ReadColumnCells(*m_data, static_cast<int>(m_columns.columns[0]), length);
    if (!cells)
        return;
    SortCellsAscending(cells.get(), length);
    // Must be written before the loop below, which reuses the same buffer for the percentages. The
    // source column itself is not changed.
    m_data->WriteCells(0, static_cast<int>(m_columns.columns[1]), cells.get(), length);
    const std::vector<double> positions = PercentagePositions(length);
    for (int i = 0; i < length; ++i)
        cells[static_cast<std::size_t>(i)].SetDouble(positions[static_cast<std::size_t>(i)]);
    m_data->WriteCells(0, static_cast<int>(m_columns.columns[2]), cells.get(), length);
}
