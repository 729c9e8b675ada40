// The Excel data block against the spreadsheet stand-in: runs of at most 100 rows, values
// both ways, the sheet's extent and column lengths, and refusals that change nothing.
#include "excel/stand_in_host.h"
#include "excel_stand_in/excel_stand_in.h"
#include "types/utf8.h"
#include "worksheet/cell_matrix.h"
#include "worksheet/excel_cell_values.h"
#include "worksheet/excel_data_exchange.h"
#include "worksheet/excel_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using excel_stand_in::Workbook;

// The host and the link are built on the first call of Link(), over the sheet that the constructor
// adds. After that call a test may use the members host and link directly; before it both are
// null.
class ExcelLinkTest : public ::testing::Test {
protected:
    ExcelLinkTest() : sheet(book->AddSheet("Sheet1")) {}
    ~ExcelLinkTest() override {
        host.reset();
        // Every object the stand-in handed out has been released.
        EXPECT_EQ(book->liveObjects, 0);
    }

    CExcelLink& Link() {
        if (!host) {
            host = std::make_unique<StandInHost>(book);
            link = std::make_unique<CExcelLink>(*host);
        }
        return *link;
    }

    // Declared before sheet because the constructor initialises sheet from it.
    std::shared_ptr<Workbook> book = std::make_shared<Workbook>();
    excel_stand_in::Sheet& sheet;
    std::unique_ptr<StandInHost> host;
    std::unique_ptr<CExcelLink> link;
};

TEST_F(ExcelLinkTest, LongColumnsMoveInRunsOfAHundredRowsAndComeBackTheSame) {
    std::vector<CellValue> cells(250);
    for (int i = 0; i < 250; ++i)
        cells[static_cast<std::size_t>(i)].SetDouble(i * 0.5);
    // Index 7 lands in Excel row 8, and so on: cell indexes count from zero, the sheet's rows and
    // columns from one.
    cells[7].SetText("a label longer than fifteen bytes");
    cells[8].SetMissing();
    // The program's day number is Excel's plus the origin, so Excel should receive plain 36000.
    cells[9].SetDouble(36000.0 + ExcelDateOrigin());
    cells[9].MarkAsDate();

    ASSERT_EQ(Link().WriteCells(0, 2, cells.data(), 250), kDataOk);
    const std::vector<std::string> runs{"C1:C100", "C101:C200", "C201:C250"};
    EXPECT_EQ(book->rangeRequests, runs);
    // The missing value left the Excel cell empty; the date went as a date.
    EXPECT_EQ(sheet.Find(9, 3), nullptr);
    ASSERT_NE(sheet.Find(10, 3), nullptr);
    EXPECT_EQ(sheet.Find(10, 3)->vt, VT_DATE);
    EXPECT_DOUBLE_EQ(sheet.Find(10, 3)->dblVal, 36000.0);
    // Three runs went to Excel, but the graph pages are told once, with the whole 250 rows.
    ASSERT_EQ(host->pageUpdates.size(), 1u);
    EXPECT_EQ(host->pageUpdates[0].row, 0);
    EXPECT_EQ(host->pageUpdates[0].column, 2);
    EXPECT_EQ(host->pageUpdates[0].count, 250);

    // Cleared so that the comparison after the read sees only the read's own requests.
    book->rangeRequests.clear();
    std::vector<CellValue> back(250);
    ASSERT_EQ(Link().ReadCells(0, 2, back.data(), 250), kDataOk);
    EXPECT_EQ(book->rangeRequests, runs);
    for (int i = 0; i < 250; ++i) {
        const CellValue& got = back[static_cast<std::size_t>(i)];
        // The missing value went out as an empty cell, so it comes back as empty and not as
        // missing. It is the one cell that does not survive the round trip.
        if (i == 8)
            EXPECT_EQ(got.GetType(), CellValue::kTagEmpty);
        else
            EXPECT_EQ(got.IsEqual(cells[static_cast<std::size_t>(i)]), 1) << "row " << i;
    }
    EXPECT_TRUE(back[9].IsDateTime());
}

TEST_F(ExcelLinkTest, OneCellIsReadAsASingleValue) {
    sheet.Set(3, 2, VARIANT::Text("alone"));
    CellValue cells[2];
    // A marker behind the single cell asked for, to show a write past the count.
    cells[1].SetDouble(5);
    ASSERT_EQ(Link().ReadCells(2, 1, cells, 1), kDataOk);
    char text[16];
    cells[0].GetText(text, sizeof text);
    EXPECT_STREQ(text, "alone");
    EXPECT_DOUBLE_EQ(cells[1].GetDouble(), 5) << "the read went past its one cell";
    EXPECT_EQ(book->rangeRequests, std::vector<std::string>{"B3:B3"});
}

TEST_F(ExcelLinkTest, AStoppedOrFailingExcelRefusesEveryReadAndWrite) {
    sheet.Set(1, 1, VARIANT::Double(1));
    CellValue cell(2.0);
    // Called only to build the host, whose flags are set next.
    Link();
    host->running = false;
    EXPECT_EQ(link->WriteCells(0, 0, &cell, 1), kDataEngineRefused);
    EXPECT_EQ(link->ReadCells(0, 0, &cell, 1), kDataEngineRefused);
    // A stopped Excel is refused before any range is asked for, and the cell to be read into keeps
    // its 2.
    EXPECT_TRUE(book->rangeRequests.empty());
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 2);

    host->running = true;
    // Now Excel counts as running but its calls fail. The pages hear nothing of a write that did
    // not reach the sheet.
    book->failCalls = true;
    EXPECT_EQ(link->WriteCells(0, 0, &cell, 1), kDataEngineRefused);
    EXPECT_EQ(link->ReadCells(0, 0, &cell, 1), kDataEngineRefused);
    EXPECT_TRUE(host->pageUpdates.empty());
    book->failCalls = false;
    EXPECT_DOUBLE_EQ(sheet.Find(1, 1)->dblVal, 1);
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 2);

    // A graph page that cannot take the written run makes the write fail, with the sheet
    // already written.
    host->pagesAnswer = kDataEngineRefused;
    EXPECT_EQ(link->WriteCells(0, 0, &cell, 1), kDataEngineRefused);
    // The cell still holds 2 after the refused reads, so finding 2 where the sheet had 1 proves
    // that the sheet is written before the pages answer.
    EXPECT_DOUBLE_EQ(sheet.Find(1, 1)->dblVal, 2);
}

TEST_F(ExcelLinkTest, CountsAndLimitsComeFromTheSheet) {
    for (long row = 2; row <= 40; ++row)
        sheet.Set(row, 2, VARIANT::Double(static_cast<double>(row)));
    sheet.Set(5, 4, VARIANT::Text("x"));
    // A gap: the column's data ends at row 30, found upward from the row limit.
    for (long row = 1; row <= 30; ++row)
        if (row != 12)
            sheet.Set(row, 6, VARIANT::Double(1));
    // Away from the far corner of the data, row 40 and column 6, so that an active cell left there
    // by the measuring would be noticed.
    book->activeCell = {7, 3};

    EXPECT_EQ(Link().GetRowCount(), 40);
    EXPECT_EQ(link->GetColumnCount(), 6);
    const std::pair<long, long> active{7, 3};
    EXPECT_EQ(book->activeCell, active) << "the active cell is activated again";
    EXPECT_EQ(link->GetColumnLength(5), 30);
    // The length is the last filled row, not the number of filled cells: this column starts at row
    // 2 and holds 39 values, yet its length is 40.
    EXPECT_EQ(link->GetColumnLength(1), 40);
    int rows = 0, columns = 0;
    link->GetMaxDimensions(&rows, &columns);
    EXPECT_EQ(rows, 65535);
    EXPECT_EQ(columns, 256);

    // Version code 0 lowers the row limit from 65535 to 16384. The data end at row 30 is found
    // from either limit.
    host->versionCode = 0;
    EXPECT_EQ(link->GetColumnLength(5), 30);
    // A null pointer is accepted for a dimension that the caller does not want.
    link->GetMaxDimensions(&rows, nullptr);
    EXPECT_EQ(rows, 16384);
    EXPECT_EQ(link->GetKind(), DataBlockKind::Excel);
}

TEST_F(ExcelLinkTest, ColumnsAreNamedByTheirLetters) {
    char name[32];
    EXPECT_EQ(Link().GetColumnName(0, name, sizeof name), 8);
    EXPECT_STREQ(name, "Column A");
    // The result is the full length of the name, here 9 for Column AB, even when the buffer is
    // smaller. Size 6 leaves room for five characters and the terminating zero.
    EXPECT_EQ(link->GetColumnName(27, name, 6), 9);
    EXPECT_STREQ(name, "Colum");
    // Setting a name is answered with success but has no effect: the length asked for next is
    // still the 8 of Column A, not the 4 of Time.
    EXPECT_EQ(link->SetColumnName(0, "Time"), kDataOk);
    EXPECT_EQ(link->GetColumnName(0, nullptr, 0), 8);
}

TEST_F(ExcelLinkTest, AssignCopiesEveryColumnOfTheSource) {
    CellMatrix source(230, 2);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 230; ++row) {
            CellValue cell(column * 1000.0 + row);
            source.WriteCells(row, column, &cell, 1);
        }
    Link().Assign(source);
    EXPECT_TRUE(link->IsValid());
    // Each column of 230 rows takes runs of 100, 100 and 30, so two columns make six requests and
    // the last one is B201:B230.
    ASSERT_EQ(book->rangeRequests.size(), 6u);
    EXPECT_EQ(book->rangeRequests[5], "B201:B230");
    // Row 230 of column B is row 229 of column 1 in the source: 1000 + 229.
    EXPECT_DOUBLE_EQ(sheet.Find(230, 2)->dblVal, 1229);
    EXPECT_DOUBLE_EQ(sheet.Find(1, 1)->dblVal, 0);

    // A source that cannot be read leaves the block marked invalid.
    class UnreadableSource : public CellMatrix {
    public:
        UnreadableSource() : CellMatrix(3, 1) {}
        // Only reading is refused. The size still comes from the 3 by 1 matrix, so the source does
        // not pass for an empty one.
        DataResult ReadCells(int, int, CellValue*, int) override { return kDataEngineRefused; }
    } unreadable;
    // The block was valid after the assignment before, so the flag has to be taken back here.
    Link().Assign(unreadable);
    EXPECT_FALSE(link->IsValid());
}

} // namespace

namespace {

// The item where no Excel runs: the cells read from its stored workbook, measured as the item
// measures them.
class StoredWorkbookHost : public ExcelLinkHost {
public:
    // Keeps only a reference, so the matrix must outlive the host.
    explicit StoredWorkbookHost(CellMatrix& cells) : cells_(cells) {}
    bool IsExcelRunning() const override { return false; }
    int GetExcelVersionCode() const override { return 2; }
    ExcelWorksheetDriver* GetWorksheetDriver() override { return nullptr; }
    // Columns go in the upper 16 bits and rows in the lower: a matrix of 3 rows and 2 columns
    // gives 2 << 16 | 3.
    std::uint32_t GetUsedExtent() override {
        return static_cast<std::uint32_t>(cells_.GetColumnCount()) << 16 |
               static_cast<std::uint32_t>(cells_.GetRowCount());
    }
    int GetExcelColumnLength(int) override { return cells_.GetRowCount(); }
    DataResult UpdateLinkedPages(int, int, const CellValue*, int) override {
        ++pageUpdates;
        return kDataOk;
    }
    // With no worksheet driver to ask, these cells are what the link reads.
    DataBlock* GetWorkbookCells() override { return &cells_; }

    int pageUpdates = 0;

private:
    CellMatrix& cells_;
};

TEST(ExcelLinkOverAStoredWorkbook, ReadsItsCellsAndRefusesEveryWrite) {
    CellMatrix cells(3, 2);
    for (int row = 0; row < 3; ++row) {
        CellValue x(row * 1.0), y(row * 10.0);
        cells.WriteCells(row, 0, &x, 1);
        cells.WriteCells(row, 1, &y, 1);
    }
    StoredWorkbookHost host(cells);
    CExcelLink link(host);
    EXPECT_TRUE(link.IsReadable());
    EXPECT_TRUE(link.IsReadOnly());
    EXPECT_FALSE(link.IsRunning());
    EXPECT_EQ(link.GetRowCount(), 3);
    EXPECT_EQ(link.GetColumnCount(), 2);

    CellValue read[3];
    ASSERT_EQ(link.ReadCells(0, 1, read, 3), kDataOk);
    EXPECT_DOUBLE_EQ(read[2].GetDouble(), 20.0);

    CellValue written(-1.0);
    // This is a different code from the kDataEngineRefused that a stopped Excel gives when there
    // is no stored workbook.
    EXPECT_EQ(link.WriteCells(0, 0, &written, 1), kDataWriteRefused);
    CellMatrix source(1, 1);
    source.WriteCells(0, 0, &written, 1);
    link.Assign(source);
    // Assign meets the same refusal as a direct write: the block becomes invalid, no page is told
    // and the first stored cell keeps its 0.
    EXPECT_FALSE(link.IsValid());
    EXPECT_EQ(host.pageUpdates, 0);
    CellValue first;
    cells.ReadCells(0, 0, &first, 1);
    EXPECT_DOUBLE_EQ(first.GetDouble(), 0.0);

    // Copied into a block of the program's own, for the analyses that need a worksheet.
    CellMatrix copy(3, 2);
    // The refused Assign marked the link invalid, but its cells can still be read and copied.
    EXPECT_EQ(CopyExcelToBlock(link, copy), 1);
    copy.ReadCells(1, 1, read, 1);
    EXPECT_DOUBLE_EQ(read[0].GetDouble(), 10.0);
}

} // namespace
