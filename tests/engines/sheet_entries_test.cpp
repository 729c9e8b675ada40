// The worksheet engine's entries on sheets, called through the module table as the program
// calls them.

#include "engine_entry_call.h"
#include "engines/sheetgrid/sheet_table.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using sheetgrid::Ordinal;

namespace {

using engines_test::Call;

// Every test on this fixture gets a sheet of its own, made before the body and released after it,
// so cells, titles and the update mode of one test cannot reach the next.
class SheetEntries : public ::testing::Test {
protected:
    void SetUp() override {
        handle = Call<Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        ASSERT_NE(handle, 0);
        // 0xFFFF is kept for asking the engine's limits, so a real sheet must not be given it. A
        // fatal failure here skips the test body, though TearDown still runs.
        ASSERT_NE(handle, 0xFFFF);
    }
    // Releasing answers 0 just for a sheet that still exists, so a test that releases the
    // fixture's handle itself would fail here.
    void TearDown() override { EXPECT_EQ(Call<Ordinal::ReleaseSheet>()(handle, nullptr), 0); }
    WORD handle = 0;
};

} // namespace

TEST_F(SheetEntries, WritesReadsAndClearsRuns) {
    CellValue cells[3];
    cells[0].SetDouble(1.5);
    cells[1].AssignText("a long text of twenty");
    cells[2].SetMissing();
    // The arguments run column, row, count: the three cells go to column 2, rows 4 to 6.
    EXPECT_EQ(Call<Ordinal::WriteCells>()(handle, cells, 2, 4, 3), sheetgrid::kCellsDone);
    EXPECT_EQ(cells[1].GetType(), CellValue::kTagHeapText); // the caller's cell is untouched

    CellValue out[4];
    // This reads one row more than was written. Row 7 lies past the column's end and comes back as
    // an empty cell; the run is not refused.
    EXPECT_EQ(Call<Ordinal::ReadCells>()(handle, out, 2, 4, 4), sheetgrid::kCellsDone);
    EXPECT_EQ(out[0].GetDouble(), 1.5);
    char text[32];
    EXPECT_EQ(out[1].GetText(text, sizeof text), 21);
    EXPECT_STREQ(text, "a long text of twenty");
    EXPECT_EQ(out[1].GetFlags(), 0); // a copy of its own
    EXPECT_EQ(out[2].GetType(), CellValue::kTagMissing);
    EXPECT_EQ(out[3].GetType(), CellValue::kTagEmpty);

    // The length counts from row 0 to the last written row, so rows 4 to 6 give 7, while the last
    // used row is the index 6. The missing value in row 6 counts as used.
    EXPECT_EQ(Call<Ordinal::ColumnLength>()(handle, 2), 7);
    EXPECT_EQ(Call<Ordinal::LastUsedColumn>()(handle), 2);
    EXPECT_EQ(Call<Ordinal::LastUsedRow>()(handle), 6);

    // Clearing rows 5 and 6 leaves row 4 as the last one, and the length drops to 5.
    EXPECT_EQ(Call<Ordinal::ClearCells>()(handle, 2, 5, 2), sheetgrid::kCellsDone);
    EXPECT_EQ(Call<Ordinal::ColumnLength>()(handle, 2), 5);
    // A run within the limits that meets no cells has an answer of its own, distinct from out of
    // range: first past the column's end, then in a column never written.
    EXPECT_EQ(Call<Ordinal::ClearCells>()(handle, 2, 100, 10), sheetgrid::kNothingToClear);
    EXPECT_EQ(Call<Ordinal::ClearCells>()(handle, 7, 0, 10), sheetgrid::kNothingToClear);
}

TEST_F(SheetEntries, RefusesRunsOutsideTheLimitsAndUnknownSheets) {
    CellValue cells[2];
    cells[0].SetDouble(1);
    cells[1].SetDouble(2);
    struct Case {
        WORD sheet; // 0: the fixture's sheet
        int column, row, count;
    } cases[] = {
        {0xFFFD, 0, 0, 1}, {0xFFFE, 0, 0, 1}, {0, 16000, 0, 1},
        {0, 0, 63999, 2},  {0, -1, 0, 1},     {0, 0, 0, -1},
    };
    // Columns run from 0 to 15999 and rows from 0 to 63999. The run of two at row 63999 starts on
    // a valid row but would end on row 64000, so it is refused as a whole.
    for (const Case& c : cases) {
        const WORD sheet = c.sheet ? c.sheet : handle;
        EXPECT_EQ(Call<Ordinal::WriteCells>()(sheet, cells, c.column, c.row, c.count),
                  sheetgrid::kCellsOutOfRange)
            << c.column << "," << c.row << "," << c.count;
        EXPECT_EQ(Call<Ordinal::ReadCells>()(sheet, cells, c.column, c.row, c.count),
                  sheetgrid::kCellsOutOfRange);
    }
    // Had the run at row 63999 stored its first cell before being refused, this length would be
    // 64000.
    EXPECT_EQ(Call<Ordinal::ColumnLength>()(handle, 0), 0);
    EXPECT_EQ(Call<Ordinal::ClearCells>()(handle, 16000, 0, 1), sheetgrid::kCellsOutOfRange);
}

TEST_F(SheetEntries, UsedExtentIsTheLastUsedColumnAndRow) {
    // The 7s show that the entry writes both values even for an empty sheet, where it answers 0
    // and 0.
    WORD columns = 7, rows = 7;
    EXPECT_EQ(Call<Ordinal::UsedExtents>()(handle, &columns, &rows), sheetgrid::kCellsDone);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(rows, 0);

    // A column shorter than another one does not shorten the rows; the widest column counts.
    CellValue cell;
    cell.SetDouble(3);
    ASSERT_EQ(Call<Ordinal::WriteCells>()(handle, &cell, 4, 1, 1), sheetgrid::kCellsDone);
    ASSERT_EQ(Call<Ordinal::WriteCells>()(handle, &cell, 1, 9, 1), sheetgrid::kCellsDone);
    EXPECT_EQ(Call<Ordinal::UsedExtents>()(handle, &columns, &rows), sheetgrid::kCellsDone);
    // The two extents come from different cells, column 4 from the cell in row 1 and row 9 from
    // the cell in column 1; no cell stands at column 4, row 9.
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(rows, 9);

    // A refused call leaves both values alone, also the one whose pointer is valid when the other
    // is null.
    columns = rows = 7;
    EXPECT_EQ(Call<Ordinal::UsedExtents>()(0xFFFD, &columns, &rows), sheetgrid::kCellsOutOfRange);
    EXPECT_EQ(Call<Ordinal::UsedExtents>()(handle, nullptr, &rows), sheetgrid::kCellsOutOfRange);
    EXPECT_EQ(columns, 7);
    EXPECT_EQ(rows, 7);
}

TEST_F(SheetEntries, AnswersTheLimitsForTheLimitsHandle) {
    // For this handle the answers are counts, not indexes: 64000 rows make 63999 the last valid
    // row.
    EXPECT_EQ(Call<Ordinal::LastUsedRow>()(0xFFFF), 64000);
    int column = -5;
    EXPECT_EQ(Call<Ordinal::LastColumn>()(0xFFFF, &column, 0), 16000);
    EXPECT_EQ(Call<Ordinal::LastUsedRow>()(handle), 0);
    EXPECT_EQ(Call<Ordinal::LastUsedColumn>()(handle), 0);
    // On an empty sheet this entry answers -1, whereas the two above answer 0.
    EXPECT_EQ(Call<Ordinal::LastColumn>()(handle, &column, 0), -1);
}

TEST_F(SheetEntries, TitlesAreSetFoundAndCleared) {
    auto set = Call<Ordinal::SetColumnTitle>();
    auto get = Call<Ordinal::GetColumnTitle>();
    auto find = Call<Ordinal::FindColumnTitle>();
    EXPECT_EQ(set(handle, 0, "Time"), 0);
    EXPECT_EQ(set(handle, 2, "Signal"), 0);
    EXPECT_EQ(find(handle, "Signal"), 2);
    // A title that is not found is told by a high word of all ones; the low word is not checked.
    EXPECT_EQ(static_cast<DWORD>(find(handle, "Nothing")) >> 16, 0xFFFFu);
    char buffer[sheetgrid::kTitleBuffer];
    EXPECT_TRUE(get(handle, 2, buffer));
    EXPECT_STREQ(buffer, "Signal");
    EXPECT_FALSE(get(handle, 1, buffer));
    EXPECT_STREQ(buffer, "");
    int column = 0;
    // No cell has been written, so a title alone is enough to make column 2 the last column.
    EXPECT_EQ(Call<Ordinal::LastColumn>()(handle, &column, 0), 0);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(set(handle, 2, ""), 0);
    EXPECT_FALSE(get(handle, 2, buffer));
    set(handle, 1, std::string(200, 't').c_str());
    EXPECT_TRUE(get(handle, 1, buffer));
    // The call takes no buffer size, so a caller must provide kTitleBuffer bytes. The title of 200
    // characters is cut to leave room for the terminator.
    EXPECT_EQ(std::strlen(buffer), sheetgrid::kTitleBuffer - 1u);
}

// A new sheet starts in mode 1. Since each call hands back the mode it replaces, a caller can put
// the old one back afterwards.
TEST_F(SheetEntries, UpdateModeAnswersTheOldMode) {
    auto mode = Call<Ordinal::SetUpdateMode>();
    EXPECT_EQ(mode(handle, 0), 1);
    EXPECT_EQ(mode(handle, 1), 0);
}

TEST(SheetDates, DateValuesRoundTrip) {
    CellValue value;
    ASSERT_TRUE(Call<Ordinal::MakeDateValue>()(&value, 2415021.0));
    EXPECT_TRUE(value.IsDateTime());
    double day = 0;
    ASSERT_TRUE(Call<Ordinal::ReadDateValue>()(&value, &day));
    EXPECT_EQ(day, 2415021.0);
    CellValue text;
    text.SetText("x");
    EXPECT_FALSE(Call<Ordinal::ReadDateValue>()(&text, &day));
}

// The count is compared with its value beforehand, as other sheets may exist. A second release
// answers non-zero, and a released handle is refused like one that never named a sheet.
TEST(SheetHandles, ReleasedSheetsAreGone) {
    const int before = sheetgrid::SheetCount();
    const WORD handle = Call<Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    EXPECT_EQ(sheetgrid::SheetCount(), before + 1);
    EXPECT_EQ(Call<Ordinal::ReleaseSheet>()(handle, nullptr), 0);
    EXPECT_EQ(sheetgrid::SheetCount(), before);
    EXPECT_NE(Call<Ordinal::ReleaseSheet>()(handle, nullptr), 0);
    CellValue cell;
    EXPECT_EQ(Call<Ordinal::WriteCells>()(handle, &cell, 0, 0, 1), sheetgrid::kCellsOutOfRange);
}

// Numbers read straight from the blocks give what reading each cell gives, as a number: in a
// block of numbers (with missing and empty rows), in a block of cells, across a block's end and
// past the column's end; the answer counts the rows that hold a text.
TEST_F(SheetEntries, ReadsNumbersAsTheCellsHoldThem) {
    constexpr int kBlock = 4096;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<CellValue> cells(kBlock + 6);
    // Rows start as NaN, so only those holding a number are filled in below. The three extra
    // entries stand for rows past the column's end.
    std::vector<double> want(cells.size() + 3, nan);
    // Row 10 gets -90.25, row 12 is missing and row 14 stays empty. Quarters are exact in a
    // double, so the values can be compared with ==.
    for (int row = 0; row < kBlock; ++row)
        if (row % 5 == 2) {
            cells[row].SetMissing();
        } else if (row % 5 != 4) { // every fifth row left empty
            cells[row].SetDouble(row - 100.25);
            want[row] = row - 100.25;
        }
    // Infinities are numbers to this entry and come through unchanged, unlike in the page's
    // columns, which turn them into NaN.
    cells[kBlock].SetDouble(inf);
    want[kBlock] = inf;
    cells[kBlock + 1].AssignText("x");
    cells[kBlock + 2].SetLong(-12);
    want[kBlock + 2] = -12;
    cells[kBlock + 3].AssignText("a text longer than fifteen bytes");
    ASSERT_TRUE(Call<Ordinal::MakeDateValue>()(&cells[kBlock + 4], 40000.5));
    want[kBlock + 4] = 40000.5;
    cells[kBlock + 5].SetDouble(-inf);
    want[kBlock + 5] = -inf;
    ASSERT_EQ(Call<Ordinal::WriteCells>()(handle, cells.data(), 3, 0, static_cast<int>(cells.size())),
              sheetgrid::kCellsDone);

    // The texts stand in rows 4097 and 4099. The run from 4093 ends on the first, so it counts 1;
    // the one from 4099 starts on the second. The run at 60000 ends exactly on the last valid row,
    // and a count of 0 is accepted.
    struct Case {
        int row, count;
        LONG texts;
    } cases[] = {{0, static_cast<int>(want.size()), 2},
                 {kBlock - 3, 5, 1},
                 {10, 20, 0},
                 {kBlock + 3, 6, 1},
                 {kBlock + 6, 3, 0},
                 {60000, 4000, 0},
                 {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "+" << c.count);
        // The extra element is a guard behind the run, and it keeps the pointer valid when the
        // count is 0.
        std::vector<double> out(static_cast<std::size_t>(c.count) + 1, 7.0);
        EXPECT_EQ(Call<Ordinal::ReadNumbers>()(handle, out.data(), 3, c.row, c.count), c.texts);
        for (int i = 0; i < c.count; ++i) {
            const std::size_t row = static_cast<std::size_t>(c.row + i);
            const double expected = row < want.size() ? want[row] : nan;
            // NaN is unequal even to itself, so it needs a test of its own.
            EXPECT_TRUE(std::isnan(expected) ? std::isnan(out[i]) : out[i] == expected)
                << row << ": " << out[i];
        }
        EXPECT_EQ(out.back(), 7.0); // nothing written past the run
    }

    // Refused runs write nothing.
    double out[2] = {7.0, 7.0};
    const struct {
        WORD sheet; // 0: the fixture's sheet
        int column, row, count;
    } refused[] = {{0xFFFD, 3, 0, 1}, {0, 16000, 0, 1}, {0, 3, 63999, 2}, {0, -1, 0, 1}, {0, 3, 0, -1}};
    for (const auto& r : refused)
        EXPECT_EQ(Call<Ordinal::ReadNumbers>()(r.sheet ? r.sheet : handle, out, r.column, r.row, r.count),
                  sheetgrid::kCellsOutOfRange)
            << r.column << "," << r.row << "," << r.count;
    EXPECT_EQ(Call<Ordinal::ReadNumbers>()(handle, nullptr, 3, 0, 1), sheetgrid::kCellsOutOfRange);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(out[1], 7.0);
}
