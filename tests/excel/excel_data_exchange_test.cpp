// Excel's used range copied into a block of the program's own, against the stand-in.
#include "excel/stand_in_host.h"
#include "worksheet/cell_matrix.h"
#include "worksheet/excel_data_exchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ExcelDataExchange : public ::testing::Test {
protected:
    ExcelDataExchange() : sheet(book->AddSheet("Sheet1")), host(book), link(host) {}

    std::shared_ptr<excel_stand_in::Workbook> book = std::make_shared<excel_stand_in::Workbook>();
    excel_stand_in::Sheet& sheet;
    StandInHost host;
    CExcelLink link;
};

TEST_F(ExcelDataExchange, TheUsedRangeArrivesCellForCellInRunsOf100Rows) {
    for (long row = 1; row <= 130; ++row)
        sheet.Set(row, 1, VARIANT::Double(static_cast<double>(row)));
    sheet.Set(2, 3, VARIANT::Text("label"));
    // Row 103 of column B is a value no cell holds; it must not take the cell above it in
    // the previous run of 100.
    sheet.Set(3, 2, VARIANT::Double(7));
    sheet.Set(103, 2, VARIANT::Bool(true));

    CellMatrix target(130, 3);
    EXPECT_EQ(CopyExcelToBlock(link, target), 1);
    const std::vector<std::string> runs{"A1:A100",   "A101:A130", "B1:B100",
                                        "B101:B130", "C1:C100",   "C101:C130"};
    EXPECT_EQ(book->rangeRequests, runs);
    CellValue cell;
    target.ReadCells(129, 0, &cell, 1);
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 130);
    target.ReadCells(1, 2, &cell, 1);
    char text[16];
    cell.GetText(text, sizeof text);
    EXPECT_STREQ(text, "label");
    target.ReadCells(102, 1, &cell, 1);
    EXPECT_EQ(cell.GetType(), CellValue::kTagEmpty);
}

TEST_F(ExcelDataExchange, ACopyStopsAtTheFirstRefusal) {
    sheet.Set(5, 2, VARIANT::Double(1));
    CellMatrix target(5, 2);
    host.running = false;
    EXPECT_EQ(CopyExcelToBlock(link, target), 0);
    host.running = true;

    // A target too small for Excel's range refuses the run that does not fit.
    CellMatrix small(3, 2);
    EXPECT_EQ(CopyExcelToBlock(link, small), 0);
    EXPECT_EQ(CopyExcelToBlock(link, target), 1);
}

} // namespace
