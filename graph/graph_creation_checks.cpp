// The category check of the picked columns: text columns come out of the set, and a set with
// nothing but text is refused.

#include "graph/graph_creation_checks.h"

#include "graph/axis_setup.h"
#include "graph/graph_job_ids.h"
#include "graph/graph_option.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "worksheet/data_block.h"

#include <algorithm>
#include <memory>

namespace {

// One row of the lookup table. Both ends of the code range are inclusive, so {405, 406} covers two
// codes and {9, 9} a single one.
struct CodeOrientation {
    int first;
    int last;
    CategoryOrientation orientation;
};
// The ranges don't overlap, so their order has no effect on the lookup. A code between them, such
// as 407, has no row and so gets no check.
constexpr CodeOrientation kOrientations[] = {
    {5, 8, CategoryOrientation::Second},       {9, 9, CategoryOrientation::First},
    {10, 10, CategoryOrientation::Both},       {405, 406, CategoryOrientation::Second},
    {415, 415, CategoryOrientation::First},    {416, 416, CategoryOrientation::Both},
    {603, 603, CategoryOrientation::Second},   {803, 803, CategoryOrientation::First},
    {1601, 1601, CategoryOrientation::Second}, {1602, 1602, CategoryOrientation::First},
    {2202, 2202, CategoryOrientation::Second},
};

// How the candidate label columns of a format are scanned: every `step` columns from
// `start`, taking the column at `offset` within the step, while a whole step remains; `tail`
// columns at the end are never scanned.
struct Scan {
    int start;
    int step;
    int offset;
    int tail;
};

// The scan of the format for the orientation; false for a format that is not scanned.
bool ScanOf(int format, CategoryOrientation orientation, Scan& scan) {
    // Matters only for the paired formats below. With 3 and 4, First scans indexes 0, 2, 4 and
    // Second scans 1, 3, 5; with 11 and 12 the two are swapped.
    const bool first = orientation == CategoryOrientation::First;
    switch (format) {
    case 0:
    case 13:
    case 1:
    case 14:
        scan = {0, 1, 0, 0};
        return true;
    case 3:
    case 4:
        scan = {0, 2, first ? 0 : 1, 0};
        return true;
    case 11:
    case 12:
        scan = {0, 2, first ? 1 : 0, 0};
        return true;
    case 5:
    case 6:
        // Index 0 is left out, and every later column is scanned whichever orientation is asked
        // for.
        scan = {1, 1, 0, 0};
        return true;
    case 15:
        scan = {0, 2, 0, 0};
        return true;
    case 40:
        // The tail of 1 keeps the last column of the set out of the scan.
        scan = {0, 1, 0, 1};
        return true;
    default:
        return false;
    }
}

// The rows every curve of the set covers together.
RowRange MergedRows(const BindColumns& set, int format, DataBlock* data, RoleTable table) {
    RowRange rows;
    int cursor = 0;
    const int count = static_cast<int>(set.columns.size());
    // AssignColumnRoles has to move the cursor past the columns of each curve, since nothing else
    // here does; a refusal ends the merge with the rows gathered so far.
    while (cursor < count) {
        PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, data);
        if (!AssignColumnRoles(format, cursor, roles, table))
            break;
        for (int slot = 0; slot < PlotColumnRoles::kMainSlots; ++slot) {
            const auto s = static_cast<PlotColumnRoles::Slot>(slot);
            if (roles.Has(s))
                rows.Merge(static_cast<DWORD>(roles.FirstRow(s)), static_cast<DWORD>(roles.LastRow(s)),
                           static_cast<DWORD>(roles.Length(s)));
        }
    }
    return rows;
}

// Whether the column holds a text within the rows.
bool ColumnHasText(DataBlock& data, WORD column, const RowRange& rows) {
    int length = 0;
    const auto cells = ReadColumnCells(data, column, length);
    // A column that can't be read or has no cells counts as free of text, so it stays in the set.
    if (!cells || length <= 0)
        return false;
    const int first = rows.IsWhole() ? 0 : static_cast<int>(rows.First());
    // The merged rows can reach past a short column, so the end is clamped: rows 0 to 99 over 10
    // cells search 0 to 9. If the range starts beyond the column, first exceeds last and no cell
    // is read.
    const int last = rows.IsWhole() ? length - 1 : std::min(static_cast<int>(rows.Last()), length - 1);
    return first <= last && FindTextCell(cells.get(), first, last);
}

// One curve starting at the first column is enough; columns left over after it are not looked at.
bool FormsACurve(const BindColumns& set, int format, DataBlock* data, RoleTable table) {
    int cursor = 0;
    PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, data);
    return !set.columns.empty() && AssignColumnRoles(format, cursor, roles, table);
}

void Tell(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CategoryOrientation CategoryOrientationOf(int code) {
    for (const CodeOrientation& row : kOrientations)
        if (code >= row.first && code <= row.last)
            return row.orientation;
    return CategoryOrientation::None;
}

BOOL CheckCategoryColumns(BindColumns& set, int format, CategoryOrientation orientation, DataBlock* data,
                          RoleTable table, std::vector<int>* removed) {
    // The second pass scans the set as the first pass left it, and its indexes refer to that
    // shortened set. A caller must therefore erase its own parallel entries one by one in the
    // order of `removed`.
    if (orientation == CategoryOrientation::Both)
        return CheckCategoryColumns(set, format, CategoryOrientation::First, data, table, removed) &&
               CheckCategoryColumns(set, format, CategoryOrientation::Second, data, table, removed);
    Scan scan;
    std::vector<int> texts;
    if (data && orientation != CategoryOrientation::None && ScanOf(format, orientation, scan)) {
        const RowRange rows = MergedRows(set, format, data, table);
        // The size becomes signed before the subtraction, so an empty set with a tail of 1 gives
        // -1 and the loop doesn't run, where an unsigned size would wrap.
        const int count = static_cast<int>(set.columns.size()) - scan.tail;
        // Only whole steps are taken. Format 3 with Second and five columns scans indexes 1 and 3,
        // then stops because 4 + 2 exceeds 5.
        for (int at = scan.start; at + scan.step <= count; at += scan.step)
            if (ColumnHasText(*data, set.columns[static_cast<std::size_t>(at + scan.offset)], rows))
                texts.push_back(at + scan.offset);
    }
    if (texts.empty())
        return TRUE;
    // The removal works on a copy, so a refusal further down can return without having touched the
    // caller's set.
    BindColumns left = set;
    CString list;
    // Going from the highest index down keeps the remaining indexes valid: with {1, 3}, erasing 3
    // first leaves 1 where it was.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const auto at = static_cast<std::size_t>(*it);
        CString name;
        // The user sees the worksheet column counted from 1, not the index in the set. It has to
        // be read before the erase below.
        name.Format(" %d,", static_cast<int>(left.columns[at]) + 1);
        list += name;
        // The three vectors are parallel, so the same index must go from each or the row bounds
        // would belong to the wrong columns.
        left.columns.erase(left.columns.begin() + *it);
        left.firstRows.erase(left.firstRows.begin() + *it);
        left.lastRows.erase(left.lastRows.begin() + *it);
    }
    if (!FormsACurve(left, format, data, table)) {
        CString text;
        text.LoadString(IDS_COLUMNS_ALL_TEXT);
        Tell(text);
        return FALSE;
    }
    CString removedFormat;
    removedFormat.LoadString(IDS_COLUMNS_TEXT_REMOVED);
    CString text;
    text.Format(removedFormat, list.GetString());
    Tell(text);
    set = std::move(left);
    // Appended in the order of erasure, highest index first, so the caller can repeat the erasures
    // directly.
    if (removed)
        removed->insert(removed->end(), texts.rbegin(), texts.rend());
    return TRUE;
}

namespace {

// The bounds of a sum that counts as the total.
constexpr double kTotalLow = 0.99995;
constexpr double kTotalHigh = 1.00005;
// The smaller total must come first: a two-column sum of 0.7 lies below both limits, and the first
// match wins.
constexpr double kTotals[] = {1.0, 100.0};

// The tolerance is relative to the total: 0.99995 to 1.00005 for 1.0, and 99.995 to 100.005 for
// 100.
bool IsTotal(double sum, double total) {
    return sum >= total * kTotalLow && sum <= total * kTotalHigh;
}

CString Loaded(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The columns of one ternary curve with their cells.
struct TernaryCurve {
    // The three vectors run in parallel, one entry for each role the curve has, in the order X, Y,
    // Z.
    std::vector<WORD> columns;
    std::vector<std::unique_ptr<CellValue[]>> cells;
    std::vector<int> lengths;
};

// Tells the user of a problem at a row of the curve, naming its columns.
void TellAboutRow(const TernaryCurve& curve, UINT three, UINT two, unsigned long row, double total,
                  bool withTotal) {
    // Needs at least two columns in the curve. The named strings keep the c_str() pointers valid
    // until the text is formatted.
    const std::string a = TernaryColumnName(curve.columns[0]);
    const std::string b = TernaryColumnName(curve.columns[1]);
    CString text;
    // The message texts must take the arguments in this order: the column names as strings, the
    // row as unsigned long and, with a total, a double.
    if (curve.columns.size() == 3) {
        const std::string c = TernaryColumnName(curve.columns[2]);
        if (withTotal)
            text.Format(Loaded(three), a.c_str(), b.c_str(), c.c_str(), row, total);
        else
            text.Format(Loaded(three), a.c_str(), b.c_str(), c.c_str(), row);
    } else if (withTotal) {
        text.Format(Loaded(two), a.c_str(), b.c_str(), row, total);
    } else {
        text.Format(Loaded(two), a.c_str(), b.c_str(), row);
    }
    Tell(text);
}

} // namespace

std::string TernaryColumnName(WORD column) {
    if (column == kNoRoleColumn)
        return Loaded(IDS_COLUMN_NOT_SELECTED).str();
    return std::to_string(static_cast<unsigned long>(column) + 1);
}

// The first complete row fixes the total, and the later rows of all curves are measured against
// it. Too few columns or a first complete row that fits no total gives FALSE; unequal lengths or a
// later wrong sum only warn, and the answer is still TRUE.
BOOL CheckTernaryColumns(const BindColumns& set, DataBlock* data) {
    if (set.columns.size() < 2) {
        Tell(Loaded(IDS_TERNARY_TOO_FEW_COLUMNS));
        return FALSE;
    }
    if (!data)
        return TRUE;
    // Zero means no total has been chosen yet. It is declared outside the curve loop so that one
    // total holds for the whole set.
    double total = 0;
    int cursor = 0;
    // Once set, it stops the row checks of this curve and of those after it, so the user gets at
    // most one warning.
    bool warned = false;
    while (cursor < static_cast<int>(set.columns.size())) {
        PlotColumnRoles roles(set.columns, set.firstRows, set.lastRows, data);
        if (!AssignColumnRoles(kTernaryFormat, cursor, roles, RoleTable::Job))
            break;
        TernaryCurve curve;
        for (const auto slot : {PlotColumnRoles::X, PlotColumnRoles::Y, PlotColumnRoles::Z}) {
            if (!roles.Has(slot))
                continue;
            int length = 0;
            curve.columns.push_back(roles.Column(slot));
            curve.cells.push_back(ReadColumnCells(*data, roles.Column(slot), length));
            // An unreadable column gets length 0, which brings the common row count to 0 and keeps
            // the null cell pointer from being indexed.
            curve.lengths.push_back(curve.cells.back() ? length : 0);
        }
        // Only rows present in every column are summed. Lengths 10, 10 and 8 give 8 rows, and the
        // difference triggers the length warning.
        const int rows = *std::min_element(curve.lengths.begin(), curve.lengths.end());
        if (!warned && *std::max_element(curve.lengths.begin(), curve.lengths.end()) != rows) {
            const std::string a = TernaryColumnName(curve.columns[0]);
            const std::string b = TernaryColumnName(curve.columns[1]);
            CString text;
            if (curve.columns.size() == 3)
                text.Format(Loaded(IDS_TERNARY_LENGTHS_3), a.c_str(), b.c_str(),
                            TernaryColumnName(curve.columns[2]).c_str());
            else
                text.Format(Loaded(IDS_TERNARY_LENGTHS_2), a.c_str(), b.c_str());
            Tell(text);
            warned = true;
        }
        const bool three = curve.columns.size() == 3;
        for (int row = 0; row < rows && !warned; ++row) {
            double sum = 0;
            bool complete = true;
            for (const auto& cells : curve.cells) {
                const CellValue& cell = cells[static_cast<std::size_t>(row)];
                // A row with a missing or non-numeric cell is skipped entirely, since a partial
                // sum would say nothing about the total. The type is tested before the value is
                // read as a double.
                if (cell.GetType() != CellValue::kTagDouble || IsMissingCell(cell)) {
                    complete = false;
                    break;
                }
                sum += cell.GetDouble();
            }
            if (!complete)
                continue;
            // With three columns, 20 + 30 + 50 = 100 misses the range of 1.0 and selects 100. With
            // two, 30 + 40 = 70 selects 100 because it is only required to stay below the upper
            // bound.
            if (total == 0) {
                for (const double candidate : kTotals)
                    if (three ? IsTotal(sum, candidate) : sum < candidate * kTotalHigh) {
                        total = candidate;
                        break;
                    }
                // Neither candidate fitted, for example a three-column sum of 95, so there is
                // nothing to measure later rows against.
                if (total == 0) {
                    TellAboutRow(curve, IDS_TERNARY_NO_TOTAL_3, IDS_TERNARY_NO_TOTAL_2,
                                 static_cast<unsigned long>(row) + 1, 0, false);
                    return FALSE;
                }
                continue;
            }
            // With a total of 1.0, a three-column sum of 0.9 is reported, while a two-column sum
            // of 0.9 passes, as the third part is the remainder.
            if (three ? !IsTotal(sum, total) : sum >= total * kTotalHigh) {
                TellAboutRow(curve, IDS_TERNARY_ILLEGAL_3, IDS_TERNARY_ILLEGAL_2,
                             static_cast<unsigned long>(row) + 1, total, true);
                warned = true;
            }
        }
    }
    return TRUE;
}
