// The worksheet engine's sheet: sparse columns, limits, titles, cell texts, tab-separated
// text and the one undoable step.

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/tab_text.h"
#include "engines/sheetgrid/undo_step.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using sheetgrid::CellRange;
using sheetgrid::Sheet;

namespace {

CellValue Number(double value) {
    return CellValue(value);
}

CellValue Text(const char* text) {
    CellValue cell;
    cell.AssignText(text);
    return cell;
}

std::string Shown(const Sheet& sheet, int column, int row) {
    return sheetgrid::DisplayText(sheet.Cell(column, row), sheet.Settings());
}

} // namespace

TEST(SheetModel, ExtentsFollowTheCellsStored) {
    struct Case {
        std::vector<std::pair<int, int>> cells; // (column, row)
        // length0 is the length of column 0: its last used row plus one, or 0 when the cells lie
        // elsewhere. lastColumn and lastRow are 0 for an empty sheet as well as for a single cell
        // at (0, 0), so the empty flag tells the two apart.
        int lastColumn, lastRow, length0;
        bool empty;
    } cases[] = {
        {{}, 0, 0, 0, true},
        {{{0, 0}}, 0, 0, 1, false},
        {{{3, 9}}, 3, 9, 0, false},
        {{{0, 4}, {2, 1}}, 2, 4, 5, false},
        {{{15999, 63999}}, 15999, 63999, 0, false},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        for (auto [column, row] : c.cells)
            ASSERT_TRUE(sheet.SetCell(column, row, Number(1)));
        EXPECT_EQ(sheet.LastUsedColumn(), c.lastColumn);
        EXPECT_EQ(sheet.LastUsedRow(), c.lastRow);
        EXPECT_EQ(sheet.ColumnLength(0), c.length0);
        EXPECT_EQ(sheet.IsEmpty(), c.empty);
    }
}

TEST(SheetModel, WritingOutsideTheLimitsChangesNothing) {
    Sheet sheet;
    const CellValue run[3] = {Number(1), Number(2), Number(3)};
    // Rows end at 63999, and a run of 3 from 63998 would need row 64000. It is refused whole, as
    // IsEmpty shows below, not cut to the two cells that fit; from 63997 the same run just fits.
    EXPECT_FALSE(sheet.WriteRun(0, 63998, run, 3));
    EXPECT_FALSE(sheet.WriteRun(16000, 0, run, 1));
    EXPECT_FALSE(sheet.WriteRun(-1, 0, run, 1));
    EXPECT_FALSE(sheet.WriteRun(0, -1, run, 1));
    EXPECT_FALSE(sheet.WriteRun(0, 0, run, -1));
    EXPECT_TRUE(sheet.IsEmpty());
    EXPECT_TRUE(sheet.WriteRun(0, 63997, run, 3));
    EXPECT_EQ(sheet.ColumnLength(0), 64000);
}

TEST(SheetModel, ClearingTheEndOfAColumnShortensIt) {
    Sheet sheet;
    const CellValue run[4] = {Number(1), Number(2), Number(3), Number(4)};
    sheet.WriteRun(1, 0, run, 4);
    sheet.ClearRun(1, 1, 1);
    EXPECT_EQ(sheet.ColumnLength(1), 4);
    EXPECT_EQ(sheet.Cell(1, 1).GetType(), CellValue::kTagEmpty);
    // The count may run past the column's end. Rows 2 and 3 go, and since row 1 is already empty
    // the column shrinks to its one cell at row 0.
    sheet.ClearRun(1, 2, 100);
    EXPECT_EQ(sheet.ColumnLength(1), 1);
    sheet.ClearRun(1, 0, 1);
    EXPECT_TRUE(sheet.IsEmpty());
    EXPECT_EQ(sheet.StoredColumns(), 0);
}

TEST(SheetModel, StoresTextsWhole) {
    Sheet sheet;
    sheet.SetCell(0, 0, Text("twenty characters!!!"));
    CellValue wide;
    wide.SetWideText(u"wide \u00E9");
    sheet.SetCell(0, 1, wide);
    sheet.SetCell(0, 2, Text("--"));
    EXPECT_EQ(sheet.Cell(0, 0).GetType(), CellValue::kTagHeapText);
    EXPECT_EQ(Shown(sheet, 0, 0), "twenty characters!!!");
    // Six UTF-16 units make seven bytes of UTF-8, and the type of an inline text is its byte
    // length once stored.
    EXPECT_EQ(sheet.Cell(0, 1).GetType(), 7);
    EXPECT_EQ(Shown(sheet, 0, 1), "wide \xC3\xA9");
    EXPECT_EQ(sheet.Cell(0, 2).GetType(), CellValue::kTagMissing);
    EXPECT_EQ(Shown(sheet, 0, 2), "--");
}

TEST(SheetModel, TitlesAreFoundClearedAndCut) {
    Sheet sheet;
    EXPECT_TRUE(sheet.SetTitle(2, "Time"));
    EXPECT_EQ(sheet.FindTitle("Time"), 2);
    EXPECT_EQ(sheet.FindTitle("time"), 2) << "titles are names: found without regard to case";
    EXPECT_EQ(sheet.LastColumn(), 2);
    EXPECT_TRUE(sheet.IsEmpty());
    sheet.SetTitle(2, std::string(100, 'x'));
    EXPECT_EQ(sheet.Title(2).size(), sheetgrid::kMaxTitle);
    // An empty title removes the title. The column has no cells either, so no column is left and
    // LastColumn gives -1.
    sheet.SetTitle(2, "");
    EXPECT_EQ(sheet.LastColumn(), -1);
    EXPECT_FALSE(sheet.SetTitle(16000, "x"));
}

TEST(SheetModel, ShiftingRowsAndColumnsMovesCells) {
    Sheet sheet;
    sheet.SetCell(0, 0, Number(1));
    sheet.SetCell(0, 1, Number(2));
    sheet.SetCell(1, 0, Number(3));
    // Column 0 alone shifts, from row 1 by two rows: the 2 moves to row 3, while the 3 in column 1
    // stays at row 0.
    sheet.ShiftRows(0, 0, 1, 2);
    EXPECT_EQ(sheet.Cell(0, 3).GetDouble(), 2);
    EXPECT_EQ(sheet.Cell(0, 1).GetType(), CellValue::kTagEmpty);
    sheet.ShiftRows(0, 0, 0, -3);
    EXPECT_EQ(sheet.Cell(0, 0).GetDouble(), 2);
    sheet.ShiftColumns(0, 1);
    EXPECT_EQ(sheet.Cell(2, 0).GetDouble(), 3);
    // Columns 0 and 1 go, with the 2 that had moved to column 1; the 3 falls back from column 2 to
    // column 0.
    sheet.ShiftColumns(0, -2);
    EXPECT_EQ(sheet.Cell(0, 0).GetDouble(), 3);
    EXPECT_EQ(sheet.LastUsedColumn(), 0);
}

TEST(CellText, FieldsBecomeTheirValues) {
    struct Case {
        std::string field;
        // The type of an inline text is its length in bytes, hence 4 for "1.5x" and 2 for the text
        // that a NUL ends. The eight accented letters take 16 bytes and so go to the heap.
        int tag;
        std::string shown;
    } cases[] = {
        {"", CellValue::kTagEmpty, ""},
        {"  ", CellValue::kTagEmpty, ""},
        {"1.5", CellValue::kTagDouble, "1.5"},
        {" -2e3 ", CellValue::kTagDouble, "-2000"},
        {"+7", CellValue::kTagDouble, "7"},
        {"--", CellValue::kTagMissing, "--"},
        {"1.5x", 4, "1.5x"},
        {"abcdefghijklmnopqrst", CellValue::kTagHeapText, "abcdefghijklmnopqrst"},
        {std::string("ab\0cd", 5), 2, "ab"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", CellValue::kTagHeapText,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    sheetgrid::SheetSettings settings;
    for (const Case& c : cases) {
        CellValue cell = sheetgrid::ParseField(c.field);
        EXPECT_EQ(cell.GetType(), c.tag) << c.field;
        EXPECT_EQ(sheetgrid::DisplayText(cell, settings), c.shown) << c.field;
    }
}

// 2.5 without decimals gives "2", the tie going to the even digit. The first and last cases share
// a format, yet 1e16 is shown with an exponent where 3.14159 is not.
TEST(CellText, NumbersFollowTheNumberFormat) {
    struct Case {
        std::uint32_t format;
        double value;
        std::string shown;
    } cases[] = {
        {0x00030002, 3.14159, "3.14"},
        {0x00030000, 2.5, "2"},
        {0x00020002, 1234.5, "1.23e+03"},
        {0x000A0001, 12345.0, "12.3e+3"},
        {0x00000003, 0.5, "0.5"},
        {0x00040003, 0.5, "0.5"},
        {0x00040002, 123456789.0, "1.2346e+08"},
        {0x00010002, 3.14159265358979, "3.14159265358979"},
        {0x00010002, 2.5, "2.5"},
        {0x00030002, 1e16, "1.00e+16"},
    };
    sheetgrid::SheetSettings settings;
    for (const Case& c : cases) {
        settings.numberFormat = c.format;
        EXPECT_EQ(sheetgrid::DisplayText(Number(c.value), settings), c.shown) << std::hex << c.format;
    }
}

TEST(CellText, DatesAndTimesFollowThePictures) {
    // 2 451 545 is 1 January 2000; .75 of a day is 18:00.
    struct Case {
        // Case matters in a picture: MM is the month, mm the minutes and ms the milliseconds. A
        // single letter drops the leading zero, so "h:m" gives "18:0".
        std::string picture;
        std::string shown;
    } cases[] = {
        {"M/d/yy", "1/1/00"},
        {"MM/dd/yyyy", "01/01/2000"},
        {"d MMM yyyy", "1 Jan 2000"},
        {"hh:mm:ss:ms", "18:00:00:000"},
        {"h:m", "18:0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetgrid::FormatPicture(2451545.75, c.picture), c.shown) << c.picture;
    // This day is 36 524 days before 2 451 545, which makes it 1 January 1900; with a two-digit
    // year it looks just like 1 January 2000.
    CellValue date(2415021.0);
    date.SetDateMarks(CellValue::kDateTime, sheetgrid::kShowDate);
    EXPECT_EQ(sheetgrid::DisplayText(date, sheetgrid::SheetSettings()), "1/1/00");
}

TEST(TabText, RaggedRowsLongFieldsAndLimits) {
    // Three lines of 3, 1 and 3 fields: \r\n ends a line as \n does, and the last line end opens
    // no fourth row.
    const std::string text = "1\t2\t3\r\n4\n\t\tx\n";
    auto block = sheetgrid::ReadTabText(text, 100, 100);
    EXPECT_EQ(block.columns, 3);
    EXPECT_EQ(block.rows, 3);
    EXPECT_FALSE(block.cut);
    // Cells are indexed by column first, then by row.
    EXPECT_EQ(block.cells[0][1].GetDouble(), 4);
    EXPECT_EQ(block.cells[1].size(), 1u); // nothing below the 2
    EXPECT_EQ(block.cells[2][2].GetType(), 1);

    auto limited = sheetgrid::ReadTabText(text, 2, 2);
    EXPECT_TRUE(limited.cut);
    EXPECT_EQ(limited.columns, 2);
    EXPECT_EQ(limited.rows, 2);
    EXPECT_EQ(limited.cells.size(), 2u);

    // 7 is odd, so the first 256 steps of i * 7 give every byte value once, with NUL, tab and line
    // feed among them.
    std::string binary(300, '\0');
    for (int i = 0; i < 300; ++i)
        binary[i] = static_cast<char>(i * 7);
    auto odd = sheetgrid::ReadTabText(binary, 5, 5);
    EXPECT_LE(odd.columns, 5);
    EXPECT_LE(odd.rows, 5);
    for (const auto& column : odd.cells)
        for (const CellValue& cell : column) {
            char text[400];
            cell.GetText(text, sizeof text);
            EXPECT_EQ(std::strpbrk(text, "\t\n"), nullptr); // fields end at tabs and lines
        }
}

TEST(TabText, CopiedNumbersComeBackExactly) {
    Sheet sheet;
    // Neither 0.1 nor 1/3 is exact in a few decimals, so the copied text needs enough digits to
    // read back as the same double.
    sheet.SetCell(0, 0, Number(0.1));
    sheet.SetCell(1, 0, Number(1.0 / 3.0));
    sheet.SetCell(0, 1, Text("a b"));
    CellValue missing;
    missing.SetMissing();
    sheet.SetCell(1, 1, missing);
    const std::string text = sheetgrid::WriteTabText(sheet, {0, 0, 1, 1});
    auto block = sheetgrid::ReadTabText(text, 10, 10);
    ASSERT_EQ(block.columns, 2);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(block.cells[column][row].IsEqual(sheet.Cell(column, row))) << column << "," << row;
}

TEST(UndoStep, UndoesAndRedoesOneStep) {
    Sheet sheet;
    sheet.SetCell(0, 0, Number(1));
    sheet.SetTitle(1, "old");
    sheetgrid::UndoStep step;
    // No step has begun, so there is nothing to toggle; the same holds after Forget below.
    EXPECT_FALSE(step.Toggle(sheet));
    // The range covers columns 0 and 1, rows 0 to 5, and so both cells written below. This step,
    // begun with true, brings the title back as well.
    step.Begin(sheet, {0, 0, 1, 5}, true, "Pasting Cells");
    sheet.SetCell(0, 0, Number(2));
    sheet.SetCell(1, 5, Number(3));
    sheet.SetTitle(1, "new");
    EXPECT_EQ(step.GetState(), sheetgrid::UndoStep::State::CanUndo);

    ASSERT_TRUE(step.Toggle(sheet));
    EXPECT_EQ(sheet.Cell(0, 0).GetDouble(), 1);
    // Row 5 was empty at Begin, so the undo empties it again and the column shrinks to nothing.
    EXPECT_EQ(sheet.ColumnLength(1), 0);
    EXPECT_EQ(sheet.Title(1), "old");
    EXPECT_EQ(step.GetState(), sheetgrid::UndoStep::State::CanRedo);
    EXPECT_EQ(step.Name(), "Pasting Cells");

    ASSERT_TRUE(step.Toggle(sheet));
    EXPECT_EQ(sheet.Cell(0, 0).GetDouble(), 2);
    EXPECT_EQ(sheet.Cell(1, 5).GetDouble(), 3);
    EXPECT_EQ(sheet.Title(1), "new");
    step.Forget();
    EXPECT_FALSE(step.Toggle(sheet));
}

TEST(TabText, PastingStopsAtTheSheetsEdges) {
    Sheet sheet;
    sheet.SetCell(1, 63999, Number(9));
    CellRange range;
    // From (15998, 63998) two columns and two rows are left, so of the 3 by 3 block the 1, the 2,
    // the 4 and one empty field land. The paste still succeeds, and range gives the part that was
    // covered.
    ASSERT_TRUE(sheetgrid::PasteTabText(sheet, "1\t2\t3\n4\t\t6\n7\t8\t9\n", 15998, 63998, false, range));
    EXPECT_EQ(range.lastColumn, 15999);
    EXPECT_EQ(range.lastRow, 63999);
    EXPECT_EQ(sheet.Cell(15998, 63998).GetDouble(), 1);
    EXPECT_EQ(sheet.Cell(15999, 63999).GetType(), CellValue::kTagEmpty); // the empty field
    EXPECT_EQ(sheet.LastUsedColumn(), 15999);
    EXPECT_EQ(sheet.LastUsedRow(), 63999);
    EXPECT_EQ(sheet.Cell(1, 63999).GetDouble(), 9); // outside the block: untouched
}
