// The worksheet-backed block over the worksheet engine: cells and runs, used counts, limits,
// column titles as names, copies between blocks, and sticky engine failures.
#include "types/cell_text_testing.h"
#include "worksheet/worksheet_block.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/modules.h"
#include "worksheet/cell_matrix.h"
#include "worksheet/worksheet_name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sheetgrid::Ordinal;

using celltest::Text;
using celltest::TextOf;

namespace {

// A block over a sheet of its own, released with the block.
class WorksheetBlockTest : public ::testing::Test {
protected:
    // Handle 0 together with ownership makes the block create its own sheet. The test framework
    // builds a new fixture for each test, so no cells carry over.
    WorksheetBlock block{0, nullptr, true};

    // Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failed
    // read the test goes on with whatever the cell holds.
    CellValue At(int row, int column) {
        CellValue cell;
        EXPECT_EQ(block.ReadCells(row, column, &cell, 1), kDataOk);
        return cell;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void Put(int row, int column, double value) {
        CellValue cell(value);
        ASSERT_EQ(block.WriteCells(row, column, &cell, 1), kDataOk);
    }
};

TEST_F(WorksheetBlockTest, ANewBlockHoldsAnEmptySheetOfTheEnginesSize) {
    ASSERT_TRUE(block.IsValid());
    EXPECT_NE(block.GetHandle(), 0);
    EXPECT_EQ(block.GetKind(), DataBlockKind::Worksheet);
    int rows = 0, columns = 0;
    block.GetDimensions(&rows, &columns);
    EXPECT_EQ(rows, 64000);
    EXPECT_EQ(columns, 16000);
    // GetDimensions gave the capacity of the sheet; GetSize gives the part in use, which is
    // nothing yet.
    block.GetSize(&rows, &columns);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(columns, 0);
}

TEST_F(WorksheetBlockTest, UsedCounts) {
    Put(0, 0, 1);
    EXPECT_EQ(block.GetRowCount(), 1);
    EXPECT_EQ(block.GetColumnCount(), 1);
    // The counts are the last used index plus one, not the number of filled cells: row 4 and
    // column 2 give 5 rows and 3 columns although just two cells are filled.
    Put(4, 2, 5);
    EXPECT_EQ(block.GetRowCount(), 5);
    EXPECT_EQ(block.GetColumnCount(), 3);
    EXPECT_EQ(block.GetColumnLength(2), 5);
    // Column 1 lies inside the used area but has no cell of its own, so its length is 0.
    EXPECT_EQ(block.GetColumnLength(1), 0);
}

TEST_F(WorksheetBlockTest, OneValueOutsideColumnZeroCounts) {
    Put(0, 3, 1);
    EXPECT_EQ(block.GetRowCount(), 1);
    EXPECT_EQ(block.GetColumnCount(), 4);
}

TEST_F(WorksheetBlockTest, CellsRoundTripThroughTheEngine) {
    // A run goes down one column: these five cells land in rows 1 to 5 of column 2. The fifth
    // keeps its default and is written as an empty cell.
    std::vector<CellValue> cells(5);
    cells[0].SetDouble(2.5);
    cells[1].SetText("label");
    cells[2].SetMissing();
    cells[3].SetLong(-7);
    ASSERT_EQ(block.WriteCells(1, 2, cells.data(), 5), kDataOk);
    // Reading starts one row above the run, so out[k] matches cells[k - 1]. The stale text shows
    // that empty cells overwrite what the caller's buffer held.
    std::vector<CellValue> out(6, Text("stale"));
    ASSERT_EQ(block.ReadCells(0, 2, out.data(), 6), kDataOk);
    EXPECT_EQ(out[0].GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(out[1].GetDouble(), 2.5);
    EXPECT_EQ(TextOf(out[2]), "label");
    // A missing value stays distinct from an empty cell on the way through the engine.
    EXPECT_EQ(out[3].GetType(), CellValue::kTagMissing);
    EXPECT_EQ(out[4].GetLong(), -7);
    EXPECT_EQ(out[5].GetType(), CellValue::kTagEmpty);
}

TEST_F(WorksheetBlockTest, LongAndWideTextsArriveWholeAndTheCallersCellsStayAsTheyWere) {
    std::string long10k;
    // Each round adds 10 bytes of UTF-8 (2+1+2+1+3+1), so the loop stops at exactly 10000 bytes.
    // The multibyte characters would show a text cut or converted on the way.
    while (long10k.size() < 10000) {
        long10k += "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC ";
    }
    CellValue cells[3] = {Text("abcdefghijklmnopqrst"), Text(long10k), CellValue()};
    cells[2].SetWideText(u"wide \u00E9");
    ASSERT_EQ(block.WriteCells(0, 0, cells, 3), kDataOk);
    EXPECT_EQ(TextOf(At(0, 0)), "abcdefghijklmnopqrst");
    EXPECT_EQ(TextOf(At(1, 0)), long10k);
    EXPECT_EQ(TextOf(At(2, 0)), "wide \xC3\xA9");
    // Writing must not convert or take over the caller's cells: the long text is still there, and
    // the wide one still carries its wide flag.
    EXPECT_EQ(TextOf(cells[1]), long10k);
    EXPECT_EQ(cells[2].GetFlags(), CellValue::kWideText);

    // Copying the block into another keeps them whole as well.
    WorksheetBlock copy(static_cast<DataBlock&>(block));
    ASSERT_TRUE(copy.IsValid());
    CellValue out[3];
    ASSERT_EQ(copy.ReadCells(0, 0, out, 3), kDataOk);
    EXPECT_EQ(TextOf(out[1]), long10k);
    EXPECT_EQ(TextOf(out[2]), "wide \xC3\xA9");
}

TEST_F(WorksheetBlockTest, LongRunsAreReadAndWrittenWhole) {
    std::vector<CellValue> cells;
    for (int i = 0; i < 250; ++i) {
        cells.emplace_back(static_cast<double>(i));
    }
    // 250 cells need several engine calls, as one takes at most 100. A wrong offset where two
    // calls meet would show up as out[10 + i] differing from i.
    ASSERT_EQ(block.WriteCells(10, 1, cells.data(), 250), kDataOk);
    std::vector<CellValue> out(260);
    ASSERT_EQ(block.ReadCells(0, 1, out.data(), 260), kDataOk);
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(out[10 + i].GetDouble(), i) << i;
    }
    // The run starts at row 10 and ends at row 259, hence 260 rows.
    EXPECT_EQ(block.GetRowCount(), 260);
}

TEST_F(WorksheetBlockTest, MaximumDimensionsWithoutAGridWindow) {
    int rows = 0, columns = 0;
    // With no grid window to ask, the limits are the same as the dimensions of a new sheet.
    block.GetMaxDimensions(&rows, &columns);
    EXPECT_EQ(rows, 64000);
    EXPECT_EQ(columns, 16000);
}

TEST_F(WorksheetBlockTest, ColumnNamesAreColumnTitles) {
    ASSERT_EQ(block.SetColumnName(1, "Time"), kDataOk);
    char title[sheetgrid::kTitleBuffer];
    // The title is read through the engine's own entry, bypassing the block, to prove that the
    // name is stored in the sheet itself.
    auto* getTitle = sheetgrid::Entry<Ordinal::GetColumnTitle>();
    ASSERT_NE(getTitle, nullptr);
    ASSERT_TRUE(getTitle(block.GetHandle(), 1, title));
    EXPECT_STREQ(title, "Time");

    EXPECT_EQ(block.SetColumnName(3, "Time"), kDataDuplicateName) << "the title of column 1";
    char name[16];
    // The result is the length of the name without its terminator.
    EXPECT_EQ(block.GetColumnName(1, name, sizeof name), 4);
    EXPECT_STREQ(name, "Time");
    // The refused name has left column 3 untitled. The buffer is still written, so the "Time" from
    // the call before does not linger in it.
    EXPECT_EQ(block.GetColumnName(3, name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    // The name table finds column titles too, and answers with a key made from the column's index.
    BindingKey key;
    EXPECT_EQ(block.GetNameTable()->GetKey("Time", &key), kDataOk);
    EXPECT_EQ(key, MakeColumnKey(1));

    EXPECT_EQ(block.SetColumnName(1, ""), kDataOk);
    EXPECT_FALSE(getTitle(block.GetHandle(), 1, title));
}

TEST_F(WorksheetBlockTest, IterationGivesTitledColumnsFromTheLastThenTheList) {
    NameBindingTable& names = *block.GetNameTable();
    // An arbitrary key for the entry in the list, to tell it apart from the keys of the titled
    // columns.
    const BindingKey other{{9, 9, 9, 9}};
    ASSERT_EQ(names.Add("Note", other), kDataOk);
    ASSERT_EQ(block.SetColumnName(0, "First"), kDataOk);
    ASSERT_EQ(block.SetColumnName(2, "Third"), kDataOk);
    // "note" collides with "Note", so names are compared without regard to case. The two checks
    // here cover both directions: a title against the list, and a list name against the titles.
    EXPECT_EQ(block.SetColumnName(1, "note"), kDataDuplicateName) << "the list's name";
    EXPECT_EQ(names.Add("Third", other), kDataDuplicateName) << "a column's title";

    std::vector<std::string> seen;
    std::vector<BindingKey> keys;
    // GetNext takes the entry given last. Name and key are copied at each step, so the checks
    // after the loop do not depend on how long an entry stays valid.
    for (NameBindingEntry* e = names.GetFirst(); e; e = names.GetNext(e)) {
        seen.emplace_back(e->name);
        keys.push_back(e->key);
    }
    // Column 2 comes before column 0. Column 1 is absent because its name was refused, and the
    // list's own entry follows the columns.
    EXPECT_EQ(seen, (std::vector<std::string>{"Third", "First", "Note"}));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], MakeColumnKey(2));
    EXPECT_EQ(keys[1], MakeColumnKey(0));
    EXPECT_EQ(keys[2], other);
}

TEST_F(WorksheetBlockTest, IterationOfAnUntitledSheetGivesTheList) {
    NameBindingTable& names = *block.GetNameTable();
    ASSERT_EQ(names.Add("Only", BindingKey{{1, 2, 3, 4}}), kDataOk);
    NameBindingEntry* first = names.GetFirst();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Only");
    EXPECT_EQ(names.GetNext(first), nullptr);
}

TEST_F(WorksheetBlockTest, AMatrixCopiedIntoTheSheetAndBack) {
    // 120 rows are more than the 100 cells of one engine run, so a copy has to carry on past the
    // first run.
    CellMatrix matrix(120, 2);
    for (int r = 0; r < 120; ++r) {
        CellValue cell(r * 0.5);
        ASSERT_EQ(matrix.WriteCells(r, 1, &cell, 1), kDataOk);
    }
    CellValue text = Text("header");
    ASSERT_EQ(matrix.WriteCells(0, 0, &text, 1), kDataOk);
    ASSERT_EQ(matrix.SetColumnName(1, "Dose"), kDataOk);

    Put(300, 5, 99); // in the sheet before: cleared by the copy
    block.Assign(matrix);
    ASSERT_TRUE(block.IsValid());
    // Had the cell at row 300, column 5 survived, the counts would be 301 and 6.
    EXPECT_EQ(block.GetRowCount(), 120);
    EXPECT_EQ(block.GetColumnCount(), 2);
    // The last row holds 119 * 0.5 = 59.5.
    EXPECT_EQ(At(119, 1).GetDouble(), 59.5);
    EXPECT_EQ(TextOf(At(0, 0)), "header");
    char name[8];
    EXPECT_EQ(block.GetColumnName(1, name, sizeof name), 4);

    CellMatrix back(static_cast<DataBlock&>(block));
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(back.GetRowCount(), 120);
    EXPECT_EQ(back.GetColumnCount(), 2);
    CellValue cell;
    // Row 101 lies beyond the first hundred cells; its value is 101 * 0.5 = 50.5.
    ASSERT_EQ(back.ReadCells(101, 1, &cell, 1), kDataOk);
    EXPECT_EQ(cell.GetDouble(), 50.5);
    EXPECT_EQ(back.GetColumnName(1, name, sizeof name), 4);
    EXPECT_STREQ(name, "Dose");
}

TEST(WorksheetBlock, ABlockMadeFromAnotherHasASheetOfItsOwn) {
    CellMatrix matrix(3, 1);
    CellValue cell(4.0);
    ASSERT_EQ(matrix.WriteCells(2, 0, &cell, 1), kDataOk);
    ASSERT_EQ(matrix.SetColumnName(0, "X"), kDataOk);
    WorksheetBlock copy(static_cast<DataBlock&>(matrix));
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetWindow(), nullptr);
    CellValue out;
    ASSERT_EQ(copy.ReadCells(2, 0, &out, 1), kDataOk);
    EXPECT_EQ(out.GetDouble(), 4.0);
    char name[4];
    EXPECT_EQ(copy.GetColumnName(0, name, sizeof name), 1);
}

TEST(WorksheetBlock, TooLargeASourceIsRefused) {
    // 70000 rows exceed the 64000 of a sheet. The test reads the refusal from the block's validity
    // after Assign.
    CellMatrix tall(70000, 1);
    WorksheetBlock block(0, nullptr, true);
    block.Assign(tall);
    EXPECT_FALSE(block.IsValid());
}

// A block over another's sheet does not release it; an owning one releases its sheet once.
TEST(WorksheetBlock, OnlyAnOwningBlockReleasesItsSheet) {
    // The raw engine entries let the test look at the sheet independently of the blocks whose
    // ownership it checks.
    auto* newSheet = sheetgrid::Entry<Ordinal::NewSheet>();
    auto* lastUsedRow = sheetgrid::Entry<Ordinal::LastUsedRow>();
    auto* write = sheetgrid::Entry<Ordinal::WriteCells>();
    auto* release = sheetgrid::Entry<Ordinal::ReleaseSheet>();
    ASSERT_TRUE(newSheet && lastUsedRow && write && release);
    const WORD sheet = newSheet(0, 0, 0, 0xC0);
    const CellValue cells[3] = {CellValue(1.0), CellValue(2.0), CellValue(3.0)};
    ASSERT_EQ(write(sheet, cells, 0, 0, 3), 0);
    { WorksheetBlock borrowed(sheet, nullptr, false); }
    // The engine gives the zero-based index of the last used row: three cells in rows 0 to 2 give
    // 2.
    EXPECT_EQ(lastUsedRow(sheet), 2) << "the sheet lives on";
    {
        WorksheetBlock owner(sheet, nullptr, true);
        // An early release clears the handle, which leaves the destructor nothing to release a
        // second time.
        owner.ReleaseStorage();
        EXPECT_EQ(owner.GetHandle(), 0);
    } // released once only
    // The engine answers a nonzero code for a sheet it no longer has, which proves that the owner
    // did release it.
    EXPECT_NE(release(sheet, nullptr), 0) << "the sheet is gone";
}

// Sheets that the engine does not know make every operation fail, and the failure sticks.
TEST(WorksheetBlock, EngineFailuresAreStickyAndReported) {
    // Made as a non-owner, since there is no real sheet behind the handle to release.
    WorksheetBlock block(0xFFFE, nullptr, false);
    ASSERT_TRUE(block.IsValid()) << "a handle is taken on trust";
    CellValue cell(1.0);
    EXPECT_EQ(block.WriteCells(0, 0, &cell, 1), kDataEngineRefused);
    EXPECT_FALSE(block.IsValid());
    // This resets the flag of the block only. The reference beneath it remembers the failure, so
    // the next read fails and makes the block invalid again.
    block.SetValid(true);
    EXPECT_EQ(block.ReadCells(0, 0, &cell, 1), kDataEngineRefused) << "the reference stays failed";
    EXPECT_FALSE(block.IsValid());
}

TEST(WorksheetBlock, WithoutASheetTheBlockIsInvalid) {
    // An engine module without the new-sheet entry hides the real one.
    win::ModuleRegistration bare({sheetgrid::kModuleName, "", {}});
    // Asking for a sheet of its own finds no entry while the bare module is registered, so the
    // handle stays 0.
    WorksheetBlock block(0, nullptr, true);
    EXPECT_FALSE(block.IsValid());
    EXPECT_EQ(block.GetHandle(), 0);
}

// The engine is given runs of at most 100 cells.
TEST(WorksheetBlock, WritesGoToTheEngineInRunsOfAHundred) {
    // Static because the recorder has to be a plain function pointer: a lambda that captured
    // locals would not convert to one.
    static std::vector<int> runs;
    static sheetgrid::WriteCellsFn* realWrite = nullptr;
    // The real entry has to be fetched before the recorder is registered; afterwards the lookup
    // would find the recorder, which would then call itself. The block is also made first, since
    // the recorder's module offers nothing but the write entry.
    realWrite = sheetgrid::Entry<Ordinal::WriteCells>();
    ASSERT_NE(realWrite, nullptr);
    WorksheetBlock block(0, nullptr, true);
    std::vector<CellValue> cells(250, CellValue(3.0));
    {
        win::ModuleRegistration recorder(
            {sheetgrid::kModuleName,
             "",
             {engines::Export<Ordinal::WriteCells>(
                 +[](WORD sheet, const CellValue* run, int column, int row, int count) -> LONG {
                     // The engine takes the column before the row, the reverse of WriteCells. The
                     // log gets a pair for each call: first row, then count.
                     runs.push_back(row);
                     runs.push_back(count);
                     return realWrite(sheet, run, column, row, count);
                 })}});
        ASSERT_EQ(block.WriteCells(5, 0, cells.data(), 250), kDataOk);
    }
    // 250 cells from row 5 go out as 100 at row 5, 100 at row 105 and the remaining 50 at row 205.
    // The last row is 254, hence 255 rows.
    EXPECT_EQ(runs, (std::vector<int>{5, 100, 105, 100, 205, 50}));
    EXPECT_EQ(block.GetRowCount(), 255);
}

TEST(WorksheetRef, RefusesRunsTheEngineCannotAddress) {
    WorksheetBlock block(0, nullptr, true);
    WorksheetRef ref(block.GetHandle(), nullptr);
    std::vector<CellValue> cells(3);
    // 0x10000 is the first count that does not fit in 16 bits. The vector has three cells, so the
    // refusal must come before any cell is touched.
    EXPECT_FALSE(ref.Read(0, 0, cells.data(), 0x10000));
    EXPECT_FALSE(ref.Write(0, 0, cells.data(), -1));
    EXPECT_TRUE(ref.IsGood()) << "a refused count does not spoil the reference";
    EXPECT_TRUE(ref.Read(0, 0, cells.data(), 3));
    // The block reports a refused count as out of range.
    EXPECT_EQ(block.ReadCells(0, 0, cells.data(), -1), kDataOutOfRange);
}

TEST(WorksheetRef, AGoneWindowCountsAsNone) {
    // The window value is meant to belong to no window, so the limits fall back to those given
    // without one.
    WorksheetRef ref(1, reinterpret_cast<HWND>(0x7FFFFFF0));
    int rows = 0, columns = 0;
    ref.GetMaxExtents(&rows, &columns);
    EXPECT_EQ(rows, 64000);
    EXPECT_EQ(columns, 16000);
}

TEST(WorksheetRef, WithoutAHandleTheReferenceHasFailed) {
    WorksheetRef ref(0, nullptr);
    EXPECT_FALSE(ref.IsGood());
    // Without a sheet the window is dropped; with one it comes back unchanged. The window values
    // are just numbers here.
    EXPECT_EQ(SelectIfWorksheet(0, reinterpret_cast<HWND>(5)), nullptr);
    EXPECT_EQ(SelectIfWorksheet(3, reinterpret_cast<HWND>(5)), reinterpret_cast<HWND>(5));
    // A handle that is already there is returned as it is.
    EXPECT_EQ(EnsureWorksheet(7), 7);
}

} // namespace
