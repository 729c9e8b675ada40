// The cell scans and computations behind a new plot: row ranges, tick-label formats, date,
// text, empty and missing cells, histogram counts, sorted percentages and the regular-grid
// check of XYZ triplets with its messages.
#include "graph/axis_setup.h"

#include "graph/graph_helper_ids.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Cells from short codes: "5" a number, "d45000" a date, "tabc" a text, "e" empty, "m" missing.
std::vector<CellValue> Cells(std::initializer_list<const char*> codes) {
    std::vector<CellValue> cells;
    for (const std::string code : codes) {
        CellValue cell;
        // The codes e and m are matched whole before the first letter is looked at. What has no
        // letter of its own, such as -4, goes to std::stod, which throws if it finds no number.
        if (code == "e")
            cell.SetEmpty();
        else if (code == "m")
            cell.SetMissing();
        else if (code[0] == 't')
            cell.SetText(code.c_str() + 1);
        else if (code[0] == 'd') {
            cell.SetDouble(std::stod(code.substr(1)));
            // A date is a double that carries a mark: d45000.5 holds 45000.5 and still compares as
            // a number.
            cell.MarkAsDate();
        } else
            cell.SetDouble(std::stod(code));
        cells.push_back(cell);
    }
    return cells;
}

TEST(RowRange, StartsMergesAndStaysWhole) {
    struct Rows {
        // Rows count from 0 and last is included; last may lie past length, as 99 does in a column
        // of 50.
        DWORD first, last, length;
    };
    const struct {
        std::vector<Rows> merged;
        bool whole;
        // These are the bounds the range keeps, apart from whether it is whole: merging rows 0 to
        // 60 into 2 to 9 makes it whole but leaves First at 2 and Last at 9.
        DWORD first, last;
    } cases[] = {
        {{}, true, 0, 0},                          // unset counts as whole
        {{{0, 99, 50}}, true, 0, 99},              // to the column's end
        {{{3, 3, 50}}, true, 3, 3},                // one cell means the column
        {{{2, 9, 50}}, false, 2, 9},               // part of a column
        {{{2, 9, 50}, {5, 20, 50}}, false, 2, 20}, // widened
        {{{4, 9, 50}, {1, 6, 50}}, false, 1, 9},   // widened downwards
        {{{2, 9, 50}, {0, 60, 50}}, true, 2, 9},   // a whole column makes it whole
        {{{0, 60, 50}, {2, 9, 50}}, true, 0, 60},  // and it stays whole
        {{{2, 9, 50}, {5, 20, 50}, {30, 31, 50}}, false, 2, 31},
    };
    for (const auto& c : cases) {
        RowRange range;
        // The first Merge sets the bounds rather than widening from 0, so rows 3 to 3 alone give a
        // First of 3.
        for (const Rows& rows : c.merged)
            range.Merge(rows.first, rows.last, rows.length);
        EXPECT_EQ(range.IsWhole(), c.whole) << c.merged.size();
        // A range that nothing was merged into has no bounds to compare; only its wholeness and
        // FirstUnlessWhole are checked.
        if (!c.merged.empty()) {
            EXPECT_EQ(range.First(), c.first);
            EXPECT_EQ(range.Last(), c.last);
        }
        // A whole range answers 0 here even when First is something else: for the single row 3
        // First is 3, yet FirstUnlessWhole is 0.
        EXPECT_EQ(range.FirstUnlessWhole(), c.whole ? 0 : c.first);
        range.Reset();
        EXPECT_TRUE(range.IsWhole());
    }
}

TEST(TickFormats, EachUnitCodeHasItsDateAndTimeParts) {
    const struct {
        int unit;
        // A single space, not an empty string, stands for a part that the unit lacks. No unit in
        // the table has both parts, and the codes 0, 17 and -1 have neither.
        const char* date;
        const char* time;
    } cases[] = {
        {0, " ", " "},      {1, "yyyy", " "},    {2, "yy", " "},  {3, "yy", " "},  {4, "MMM", " "},
        {5, "ddd dd", " "}, {11, "ddd dd", " "}, {12, "dd", " "}, {13, " ", "HH"}, {14, " ", "mm"},
        {15, " ", "ss"},    {16, " ", "uu"},     {17, " ", " "},  {-1, " ", " "},
    };
    for (const auto& c : cases) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare their
        // addresses.
        EXPECT_STREQ(DateTickFormat(c.unit), c.date) << c.unit;
        EXPECT_STREQ(TimeTickFormat(c.unit), c.time) << c.unit;
    }
}

TEST(CellScans, FindDatesTextsEmptiesAndMissingCellsInTheRows) {
    const auto cells = Cells({"1", "tabc", "d45000.5", "e", "m", "2"});
    const CellValue* c = cells.data();
    // The last two arguments are the first and last row, both included. The only text is in row 1,
    // so the same scan from row 2 finds none: empty and missing cells are not texts.
    EXPECT_TRUE(FindTextCell(c, 0, 5));
    EXPECT_FALSE(FindTextCell(c, 2, 5));
    EXPECT_TRUE(FindDateTimeCell(c, 2, 2));
    // Rows 3 to 5 hold an empty cell, a missing one and the plain number 2, none of which is a
    // date.
    EXPECT_FALSE(FindDateTimeCell(c, 3, 5));
    EXPECT_TRUE(AllCellsEmpty(c, 3, 3));
    EXPECT_FALSE(AllCellsEmpty(c, 3, 4)); // missing is not empty
    EXPECT_TRUE(IsDateTimeCell(c[2]));
    EXPECT_EQ(DateFlagOf(c[2]), CellValue::kDateTime);
    EXPECT_EQ(DateFlagOf(c[0]), 0);
    EXPECT_EQ(DateFlagOf(c[1]), 0);
    EXPECT_TRUE(CellIsLess(c[0], c[5]));
    EXPECT_FALSE(CellIsLess(c[0], c[1])); // only doubles compare
    // The date takes part by its number, 45000.5 against 2.
    EXPECT_TRUE(CellIsGreater(c[2], c[5]));
    EXPECT_FALSE(CellIsGreater(c[4], c[0]));
}

TEST(CellScans, MissingCellsAreLookedForInTheRangeClippedToTheColumn) {
    const auto cells = Cells({"1", "2", "m", "4", "5"});
    RowRange whole;
    RowRange before;
    // The missing cell is in row 2. This range ends one row before it, the next one ends on it,
    // which shows that the last row is searched too.
    before.Start(0, 1, 5);
    RowRange over;
    over.Start(1, 2, 5);
    RowRange past;
    past.Start(3, 40, 100); // a range beyond the column is clipped to it
    EXPECT_TRUE(FindMissingCell(cells.data(), 5, whole));
    EXPECT_FALSE(FindMissingCell(cells.data(), 5, before));
    EXPECT_TRUE(FindMissingCell(cells.data(), 5, over));
    EXPECT_FALSE(FindMissingCell(cells.data(), 5, past));
    // With a length of 2 only rows 0 and 1 are looked at, although the range is whole and the
    // array goes on.
    EXPECT_FALSE(FindMissingCell(cells.data(), 2, whole)); // only the column's length
}

TEST(CellScans, TheDateRangeComesFromTheNumbersAlone) {
    const struct {
        std::vector<CellValue> cells;
        bool found;
        double smallest, largest;
    } cases[] = {
        {Cells({"d45010", "d45000", "d45020"}), true, 45000, 45020},
        // A text or an empty cell in the first row does not seed the range.
        {Cells({"tDate", "d45010", "d45002"}), true, 45002, 45010},
        {Cells({"e", "d45010", "m", "d45030"}), true, 45010, 45030},
        {Cells({"tDate", "e"}), false, -1, -1},
    };
    for (const auto& c : cases) {
        // No date in the table is -1, so a bound that was not found shows up. When the rows hold
        // no number both have to be -1 still.
        double smallest = -1;
        double largest = -1;
        EXPECT_EQ(
            FindDateTimeRange(c.cells.data(), 0, static_cast<int>(c.cells.size()) - 1, smallest, largest),
            c.found);
        EXPECT_EQ(smallest, c.smallest);
        EXPECT_EQ(largest, c.largest);
    }
}

TEST(HistogramCounts, BinsCountTheNumbers) {
    const struct {
        std::vector<CellValue> cells;
        // A bin is the distance from the smallest value divided by the bin width, rounded down.
        // For -1, 0, 0.5, 1 in 4 bins the width is 0.5 and the indexes are 0, 2, 3 and 4; the last
        // is lowered to 3, giving 1, 0, 1, 2. No bins give an empty result.
        int bins;
        std::vector<double> counts;
    } cases[] = {
        {Cells({"1", "2", "3", "4"}), 2, {2, 2}}, // 4 falls at index 2 and is lowered to bin 1
        {Cells({"5", "5", "5"}), 3, {3, 0, 0}},   // a constant column: all in bin 0
        {Cells({"-1", "0", "0.5", "1"}), 4, {1, 0, 1, 2}},
        // Missing cells and texts are no values: not counted, not even for a constant column.
        {Cells({"1", "m", "3", "tx", "e"}), 2, {1, 1}},
        {Cells({"7", "m", "7"}), 2, {2, 0}},
        {Cells({"m", "tx"}), 3, {0, 0, 0}},
        {Cells({}), 2, {0, 0}},
        {Cells({"1", "2"}), 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistogramCounts(c.cells.data(), static_cast<int>(c.cells.size()), c.bins), c.counts)
            << c.cells.size() << " cells, " << c.bins << " bins";
}

TEST(SortedPercentages, NumbersAreSortedAroundOtherCellsAndGetTheirPositions) {
    // The numbers sit in rows 0, 2, 4 and 5. Sorting moves them among these rows only, so the text
    // stays in row 1 and the empty cell in row 3.
    auto cells = Cells({"3", "tx", "1", "e", "2", "-4"});
    SortCellsAscending(cells.data(), static_cast<int>(cells.size()));
    // The zeros at 1 and 3 only fill the places of the text and the empty cell; the loop checks
    // the types of those cells instead.
    const double sorted[] = {-4, 0, 1, 0, 2, 3};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 1) {
            EXPECT_TRUE(cells[i].IsText());
        } else if (i == 3) {
            EXPECT_EQ(cells[i].GetType(), CellValue::kTagEmpty);
        } else {
            EXPECT_EQ(cells[i].GetDouble(), sorted[i]) << i;
        }
    }
    // A position is the middle of its share of 100: with 4 values, (0 + 0.5) / 4 gives 12.5 and
    // the next lies 25 further on. One value lands at 50.
    EXPECT_EQ(PercentagePositions(4), (std::vector<double>{12.5, 37.5, 62.5, 87.5}));
    EXPECT_EQ(PercentagePositions(1), (std::vector<double>{50.0}));
    EXPECT_TRUE(PercentagePositions(0).empty());
}

class TripletGrid : public testing::Session {};

TEST_F(TripletGrid, RegularGridsPassAndEveryFaultHasItsMessage) {
    const struct {
        const char* name;
        // One column has to change from the first row to the second and the other stay; the
        // changing one is the fast one. Its period is the number of rows before it starts again, 3
        // for 1, 2, 3, 1, 2, 3. At least two periods are required, hence 6 rows for period 3.
        std::vector<CellValue> x, y;
        // The caller states whether the lengths agree. The "lengths" case has cells that form a
        // regular grid and is refused for this flag alone.
        bool sameLengths;
        UINT message;
        std::string text;
    } cases[] = {
        {"x fast", Cells({"1", "2", "3", "1", "2", "3"}), Cells({"1", "1", "1", "2", "2", "2"}), true, 0, ""},
        {"y fast", Cells({"1", "1", "2", "2"}), Cells({"5", "6", "5", "6"}), true, 0, ""},
        {"both change", Cells({"1", "2", "1", "2"}), Cells({"1", "2", "1", "2"}), true, IDS_TRIPLET_ROW_2,
         "Bad XYZ Triplet data: columns 3 and 5, row 2."},
        {"neither changes", Cells({"1", "1"}), Cells({"2", "2"}), true, IDS_TRIPLET_ROW_2,
         "Bad XYZ Triplet data: columns 3 and 5, row 2."},
        {"no period", Cells({"1", "2", "3", "4"}), Cells({"1", "1", "1", "1"}), true, IDS_TRIPLET_NO_PERIOD,
         "Bad XYZ Triplet data: there is no period."},
        {"lengths", Cells({"1", "2", "1", "2"}), Cells({"1", "1", "2", "2"}), false, IDS_TRIPLET_LENGTHS,
         "Bad XYZ Triplet data: column lengths are not equal."},
        {"too few", Cells({"1", "2", "3", "1"}), Cells({"1", "1", "1", "2"}), true, IDS_TRIPLET_TOO_FEW,
         "Bad XYZ Triplet data: there is not enough data. 6 rows required for period 3. Interpolate."},
        {"not a multiple", Cells({"1", "2", "1", "2", "1"}), Cells({"1", "1", "2", "2", "3"}), true,
         IDS_TRIPLET_NOT_MULTIPLE, "Bad XYZ Triplet data: number of rows is not a multiple of the period 2."},
        {"fast breaks", Cells({"1", "2", "1", "3"}), Cells({"1", "1", "2", "2"}), true, IDS_TRIPLET_BAD_CELL,
         "Bad XYZ Triplet data: column 3, row 14."},
        {"slow breaks", Cells({"1", "2", "1", "2"}), Cells({"1", "1", "2", "3"}), true, IDS_TRIPLET_BAD_CELL,
         "Bad XYZ Triplet data: column 5, row 14."},
        // One row cannot hold a period; the rows are never read past the end.
        {"one row", Cells({"1"}), Cells({"1"}), true, IDS_TRIPLET_TOO_FEW,
         "Bad XYZ Triplet data: there is not enough data. 2 rows required for period 1. Interpolate."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The columns 2 and 4 and the first row 10 count from 0, the bad-cell messages from 1:
        // columns 3 and 5, and for the fourth cell 10 + 3 + 1 = row 14.
        const GridCheck check =
            CheckTripletGrid(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.sameLengths, 2, 4, 10);
        EXPECT_EQ(check.message, c.message);
        // The text is built from the check's result alone, so the result has to carry the columns,
        // rows and period that the message names.
        EXPECT_EQ(GridCheckMessage(check), c.text);
    }
}

} // namespace
