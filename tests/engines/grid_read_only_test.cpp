// A grid window that shows its sheet read-only: it selects, moves and copies, but neither the
// user's typing and keys nor any request that changes cells changes the sheet.
#include "grid_fixture.h"

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using GridReadOnly = GridTest;

TEST_F(GridReadOnly, NoKeyAndNoCellRequestChangesTheSheet) {
    PutNumber(0, 0, 1.5);
    PutText(1, 0, "kept");
    PutNumber(0, 1, 2.5);
    Ask(grid::kSetModified, 0);
    // An entry being typed when the window becomes read-only is dropped, not entered.
    Select(0, 2, 0, 2);
    Type("99");
    Ask(grid::kSetReadOnly, 1);
    EXPECT_EQ(Ask(grid::kReadOnly), 1);
    EXPECT_EQ(Ask(grid::kEnterEntry), 1);

    Select(0, 0, 1, 1);
    Type("7");
    Press(VK_RETURN);
    Press(VK_DELETE);
    Press(VK_F2);
    Type("8");
    Press(VK_RETURN);
    grid::StepRange range{0, 0, 1, 1};
    grid::CommandRecord record;
    const struct {
        WPARAM subCode;
        LPARAM argument;
    } requests[] = {
        {grid::kCut, 0},
        {grid::kPaste, 0},
        {grid::kClear, 0},
        {grid::kUndo, 0},
        {grid::kShowSelectionAsDate, 1},
        {grid::kShowSelectionAsNumber, 0},
        {grid::kKeepStep, reinterpret_cast<LPARAM>(&range)},
        {grid::kSort, reinterpret_cast<LPARAM>(&record)},
        {grid::kColumnTitles, reinterpret_cast<LPARAM>(&record)},
        {grid::kInsertCells, reinterpret_cast<LPARAM>(&record)},
        {grid::kDeleteCells, reinterpret_cast<LPARAM>(&record)},
        {grid::kCanPaste, 0},
    };
    for (const auto& request : requests)
        EXPECT_EQ(Ask(request.subCode, request.argument), 0) << "sub-code " << request.subCode;

    EXPECT_DOUBLE_EQ(NumberAt(0, 0), 1.5);
    EXPECT_EQ(TextAt(1, 0), "kept");
    EXPECT_DOUBLE_EQ(NumberAt(0, 1), 2.5);
    EXPECT_EQ(At(0, 2).GetType(), CellValue::kTagEmpty);
    EXPECT_FALSE(At(0, 0).IsDateTime());
    EXPECT_EQ(Ask(grid::kIsModified), 0);
}

TEST_F(GridReadOnly, TheSelectionStillMovesAndTheWindowCanBeMadeEditableAgain) {
    PutNumber(0, 0, 1.0);
    Ask(grid::kSetReadOnly, 1);
    Select(0, 0, 0, 0);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    EXPECT_EQ(Ask(grid::kInsertionCell), grid::PackCell(1, 1));
    // Copying changes nothing and still works.
    Select(0, 0, 0, 0);
    EXPECT_EQ(Ask(grid::kCopy), 1);

    Ask(grid::kSetReadOnly, 0);
    EXPECT_EQ(Ask(grid::kReadOnly), 0);
    Select(0, 1, 0, 1);
    Type("4");
    Press(VK_RETURN);
    EXPECT_DOUBLE_EQ(NumberAt(0, 1), 4.0);
    EXPECT_NE(Ask(grid::kIsModified), 0);
}

} // namespace
