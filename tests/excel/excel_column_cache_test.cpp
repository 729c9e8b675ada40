// The Excel item's column cache and the column stamp Excel computes, against the stand-in.
#include "excel_stand_in/excel_stand_in.h"
#include "worksheet/excel_column_cache.h"
#include "worksheet/excel_drivers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes count cells that hold first, first + 1 and so on: Numbers(7, 100) ends with 106 at index
// 6.
std::unique_ptr<CellValue[]> Numbers(int count, double first) {
    auto cells = std::make_unique<CellValue[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        cells[static_cast<std::size_t>(i)].SetDouble(first + i);
    return cells;
}

TEST(ExcelColumnCache, KeepsColumnsZeroTo259AndClearsFromAColumnOn) {
    ExcelColumnCache cache;
    // -1 and 260 lie just outside the two ends of the range. A stamp set there is dropped without
    // a signal and reads back as 0.
    for (const int outside : {-1, 260, 1000}) {
        EXPECT_FALSE(cache.SetCells(outside, Numbers(3, 0), 3));
        cache.SetStamp(outside, 5.0);
        EXPECT_EQ(cache.GetStamp(outside), 0.0);
        // Starts at -1 to show that the length is set to 0 even when no cells are returned.
        int length = -1;
        EXPECT_EQ(cache.GetCells(outside, &length), nullptr);
        EXPECT_EQ(length, 0);
    }
    // 0 and 259 are the ends of the range; 4 and 5 lie on either side of the column from which the
    // cache is cleared below.
    for (const int column : {0, 4, 5, 259}) {
        ASSERT_TRUE(cache.SetCells(column, Numbers(3, column), 3));
        cache.SetStamp(column, column + 0.5);
    }
    // Setting a column again replaces what it held.
    ASSERT_TRUE(cache.SetCells(4, Numbers(7, 100), 7));

    cache.ClearFrom(5);
    int length = 0;
    const CellValue* kept = cache.GetCells(4, &length);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(length, 7);
    // Only the second array has an index 6, holding 100 + 6. The stamp checked next still comes
    // from the loop, 4 + 0.5: setting cells again leaves it alone.
    EXPECT_DOUBLE_EQ(kept[6].GetDouble(), 106);
    EXPECT_EQ(cache.GetStamp(4), 4.5);
    EXPECT_NE(cache.GetCells(0, &length), nullptr);
    for (const int cleared : {5, 259}) {
        EXPECT_EQ(cache.GetCells(cleared, &length), nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(cache.GetStamp(cleared), 0.0);
    }
}

class ExcelColumnStampTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the book and its sheet are ready for
    // the drivers. Each driver keeps its own reference and the local one is released. The rows are
    // filled without a gap because one empty cell would turn the stamp into 0.
    ExcelColumnStampTest() {
        IDispatch* application = excel_stand_in::NewApplication(book);
        application_.AttachDispatch(application);
        application->Release();
        IDispatch* worksheet = excel_stand_in::NewWorksheet(book, sheet);
        sheet_.AttachDispatch(worksheet);
        worksheet->Release();
        for (long row = 1; row <= 450; ++row)
            sheet.Set(row, 2, VARIANT::Double(static_cast<double>(row % 37)));
    }
    // Column 1 counts from zero and is column B, the one the constructor fills as column 2 of the
    // sheet.
    double Stamp(int length = 450) { return ExcelColumnStamp(application_, sheet_, 1, length); }

    std::shared_ptr<excel_stand_in::Workbook> book = std::make_shared<excel_stand_in::Workbook>();
    // Must stay below book, which its initialiser uses.
    excel_stand_in::Sheet& sheet = book->AddSheet("Sheet1");
    ExcelApplicationDriver application_;
    ExcelWorksheetDriver sheet_;
};

TEST_F(ExcelColumnStampTest, ChangesWithTheValuesAndIsTakenInChunksOf200Rows) {
    const double stamp = Stamp();
    EXPECT_NE(stamp, 0.0);
    const std::vector<std::string> chunks{"B1:B200", "B201:B400", "B401:B450"};
    // 450 rows make chunks of 200, 200 and 50. This is compared before Stamp() runs again, since
    // another run would add its own requests to the list.
    EXPECT_EQ(book->rangeRequests, chunks);
    EXPECT_EQ(Stamp(), stamp) << "the same values give the same stamp";

    // Row 300 is in the second chunk and held 300 % 37 = 4 until now, so a change away from the
    // first chunk must reach the stamp too.
    sheet.Set(300, 2, VARIANT::Double(1000));
    const double changed = Stamp();
    EXPECT_NE(changed, stamp);
    EXPECT_NE(changed, 0.0);
}

TEST_F(ExcelColumnStampTest, AnEmptyCellOrARefusalGivesZeroSoTheColumnIsReadAgain) {
    // Row 420 is in the last chunk, B401:B450: an empty cell there makes the whole stamp 0, even
    // though the two chunks before it were full.
    sheet.Set(420, 2, VARIANT());
    EXPECT_EQ(Stamp(), 0.0);
    sheet.Set(420, 2, VARIANT::Double(1));
    EXPECT_NE(Stamp(), 0.0);
    book->failCalls = true;
    EXPECT_EQ(Stamp(), 0.0);
    book->failCalls = false;
    EXPECT_EQ(Stamp(0), 0.0);
}

} // namespace
