// Cells and titles changed through the cell entries (as a data block writes results into a
// worksheet) change the sheet as the grid's own steps do: the windows showing it count it as
// modified and tell the linked pages, once a batch of writes is over when one is open.
#include "grid_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using grid_test::GridTest;

// The page engine's notices, by kind: cells, titles, the whole sheet.
std::vector<std::pair<int, WORD>> notices;
int CellsChanged(WORD sheet) {
    notices.emplace_back(0, sheet);
    return 0;
}
int TitlesChanged(WORD sheet) {
    notices.emplace_back(1, sheet);
    return 0;
}
int SheetChanged(WORD sheet) {
    notices.emplace_back(2, sheet);
    return 0;
}

class GridEntryChanges : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        notices.clear();
        Ask(grid::kPageChanged, reinterpret_cast<LPARAM>(&CellsChanged));
        Ask(grid::kPageTitle, reinterpret_cast<LPARAM>(&TitlesChanged));
        Ask(grid::kPageSheet, reinterpret_cast<LPARAM>(&SheetChanged));
    }
};

TEST_F(GridEntryChanges, WritesClearsAndTitlesMarkTheSheetModifiedAndTellThePages) {
    const CellValue value(2.5);
    const struct {
        const char* what;
        std::function<LONG(WORD)> change;
        int notice;
    } cases[] = {
        {"a run written",
         [&](WORD sheet) {
             return sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet, &value, 1, 2, 1);
         },
         0},
        {"a run cleared",
         [](WORD sheet) { return sheetgrid::Entry<sheetgrid::Ordinal::ClearCells>()(sheet, 1, 0, 5); }, 0},
        {"a title set",
         [](WORD sheet) {
             return sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(sheet, 1, "Result");
         },
         1},
    };
    for (const auto& c : cases) {
        Ask(grid::kSetModified, 0);
        notices.clear();
        ASSERT_EQ(c.change(SheetHandle()), 0) << c.what;
        EXPECT_EQ(Ask(grid::kIsModified), 1) << c.what;
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_EQ(notices[0].first, c.notice) << c.what;
        EXPECT_EQ(notices[0].second, SheetHandle()) << c.what;
    }
}

TEST_F(GridEntryChanges, ABatchOfWritesTellsThePagesOnceAtItsEnd) {
    Ask(grid::kBatchWrite, 255);
    for (int row = 0; row < 3; ++row)
        PutNumber(0, row, row);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Ask(grid::kIsModified), 1);
    Ask(grid::kBatchWrite, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, 2);
}

TEST_F(GridEntryChanges, AWriteThatFailsChangesNothing) {
    const CellValue value(1.0);
    EXPECT_NE(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(SheetHandle(), &value, 0, 64000, 1), 0);
    EXPECT_EQ(Ask(grid::kIsModified), 0);
    EXPECT_TRUE(notices.empty());
}

} // namespace
