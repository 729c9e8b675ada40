// The grid's dialogs, run by the scripted provider: Go To, Sort, Column Titles, Insert Cells
// and Delete Cells, and what each does to the sheet.
#include "grid_fixture.h"

#include "engines/sheetgrid/grid_dialog_ids.h"

#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using grid_test::GridTest;
using GridDialogs = GridTest;

void SetEdit(HWND dialog, int id, const char* text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

// Checks one of a run of radio buttons with consecutive ids. BM_SETCHECK does not clear the other
// buttons of a group, so they are unchecked here: with count 4 and chosen 2, first + 2 is checked
// and first + 0, + 1 and + 3 are cleared.
void Choose(HWND dialog, int first, int count, int chosen) {
    for (int i = 0; i < count; ++i)
        SendMessage(GetDlgItem(dialog, first + i), BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Ok(HWND dialog) {
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
}

// Builds the record passed as the lParam of a dialog command. The record is static so that the
// pointer outlives this function; the next call resets and reuses it, so two results cannot be
// held at once.
LPARAM Record(WPARAM subCode) {
    static grid::CommandRecord record;
    record = grid::CommandRecord{};
    record.request = static_cast<LONG>(0x0D000000 | subCode);
    return reinterpret_cast<LPARAM>(&record);
}

// The dialog counts from 1 and cells from 0: column 3 and row 60000 become cell (2, 59999). A
// cancel answers 0 and leaves the cursor there.
TEST_F(GridDialogs, GoToMovesTheCursor) {
    ui.expectDialog(sheetgrid::kGoToDialog, [](HWND dialog) {
        SetEdit(dialog, sheetgrid::kColumnEdit, "3");
        SetEdit(dialog, sheetgrid::kRowEdit, "60000");
        Ok(dialog);
    });
    EXPECT_EQ(Ask(grid::kGoTo, Record(grid::kGoTo)), 1);
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(2, 59999));

    ui.expectDialog(sheetgrid::kGoToDialog,
                    [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(Ask(grid::kGoTo, Record(grid::kGoTo)), 0);
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(2, 59999));
}

TEST_F(GridDialogs, SortOrdersTheSelectedRowsByTheFirstSelectedColumn) {
    // Key column 1; column 2 rides along; column 0 and the rows outside stay.
    const double keys[] = {3, 1, 2, 1};
    // Paired with the keys 3, 1, 2, 1, so a1 and a2 share key 1 and their suffixes show whether
    // the sort kept their order.
    const char* names[] = {"c", "a1", "b", "a2"};
    for (int row = 0; row < 4; ++row) {
        PutNumber(0, row + 1, row);
        PutNumber(1, row + 1, keys[row]);
        PutText(2, row + 1, names[row]);
    }
    // Row 5 lies inside the selection and has a text key but no name, which is why the last
    // expected name is empty in both orders. Row 0 lies above the selection, and its 99 would move
    // if the sort reached too far.
    PutText(1, 5, "text");
    PutNumber(1, 0, 99);
    struct Case {
        int order;
        const char* expected[5];
    };
    const Case cases[] = {
        {0, {"a1", "a2", "b", "c", ""}}, // equal keys keep their order; the text row last
        {1, {"c", "b", "a1", "a2", ""}},
    };
    // The second case sorts what the first one left: a1, a2, b, c becomes c, b, a1, a2. The equal
    // keys are not reversed by the descending order.
    for (const Case& c : cases) {
        Select(1, 1, 2, 5);
        ui.expectDialog(sheetgrid::kSortDialog, [&](HWND dialog) {
            Choose(dialog, sheetgrid::kAscending, 2, c.order);
            Ok(dialog);
        });
        EXPECT_EQ(Ask(grid::kSort, Record(grid::kSort)), 1);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(TextAt(2, row + 1), c.expected[row]) << "order " << c.order << " row " << row;
        EXPECT_EQ(TextAt(1, 5), "text");
        EXPECT_EQ(NumberAt(1, 0), 99);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(NumberAt(0, row + 1), row);
    }
}

TEST_F(GridDialogs, TextKeysSortWithoutRegardToCaseAfterNumbersAndBeforeMissingValues) {
    CellValue missing;
    missing.SetMissing();
    Put(0, 0, missing);
    PutText(0, 1, "b");
    PutText(0, 2, "A");
    PutNumber(0, 3, 10);
    PutText(0, 4, "c");
    Select(0, 0, 0, 4);
    // The dialog is accepted as it opens, so the expected order also depends on ascending being
    // the initial choice.
    ui.expectDialog(sheetgrid::kSortDialog, [](HWND dialog) { Ok(dialog); });
    Ask(grid::kSort, Record(grid::kSort));
    EXPECT_EQ(NumberAt(0, 0), 10);
    EXPECT_EQ(TextAt(0, 1), "A");
    EXPECT_EQ(TextAt(0, 2), "b");
    EXPECT_EQ(TextAt(0, 3), "c");
    EXPECT_EQ(At(0, 4).GetType(), CellValue::kTagMissing);
}

TEST_F(GridDialogs, ColumnTitlesNameTheColumnAndUndo) {
    // The callback must be wired before the command runs, or the edit step checked below would not
    // be recorded in calls.
    WireCallback(true);
    Select(4, 0, 4, 0);
    ui.expectDialog(sheetgrid::kColumnTitlesDialog, [](HWND dialog) {
        char column[16] = {};
        GetWindowText(GetDlgItem(dialog, sheetgrid::kColumnEdit), column, sizeof column);
        EXPECT_STREQ(column, "5") << "the cursor's column, from 1";
        SetEdit(dialog, sheetgrid::kTitleEdit, "Time");
        Ok(dialog);
    });
    EXPECT_EQ(Ask(grid::kColumnTitles, Record(grid::kColumnTitles)), 1);
    char title[sheetgrid::kTitleBuffer] = {};
    EXPECT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 4, title));
    EXPECT_STREQ(title, "Time");
    // Setting a title is one undoable edit: a single notification arrives, with the command's code
    // in wParam. The undo then leaves column 4 without a title, as before.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, grid::kNotifyEditStep);
    EXPECT_EQ(calls[0].wParam, grid::kColumnTitles);
    Ask(grid::kUndo);
    EXPECT_FALSE(sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 4, title));
}

// Cells (column, row) 0-2 x 0-2 hold column * 10 + row; the block (1,1) is selected.
class GridShifts : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The numbers tell where a cell came from: 21 started in column 2, row 1, wherever a shift
        // has taken it.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                PutNumber(column, row, column * 10 + row);
        // The title sits on the column right of the selected block, so inserting or deleting a
        // whole column has to carry it along.
        sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 2, "C");
        Select(1, 1, 1, 1);
    }
    // The numbers of the 4 x 4 corner, -1 for an empty cell.
    std::vector<double> Corner() const {
        // Goes row by row, so cell (column, row) is at index row * 4 + column. The fourth row and
        // column start empty and catch what an insertion pushes out of the 3 x 3 block. Text and
        // missing values also read as -1.
        std::vector<double> out;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const CellValue cell = At(column, row);
                out.push_back(cell.GetType() == CellValue::kTagDouble ? cell.GetDouble() : -1);
            }
        return out;
    }
    // A nonzero high word means that no column has the title; otherwise the low word is the
    // column. The -1 cannot be mistaken for a column.
    int TitledColumn() const {
        const LONG found = sheetgrid::Entry<sheetgrid::Ordinal::FindColumnTitle>()(SheetHandle(), "C");
        return HIWORD(found) ? -1 : LOWORD(found);
    }
};

TEST_F(GridShifts, InsertAndDeleteCellsRowsAndColumns) {
    struct Case {
        UINT dialog;
        WPARAM subCode;
        int choice;
        std::vector<double> corner; // by rows
        int titled;
    };
    // Choices 0 and 1 shift cells vertically or sideways, 2 moves whole rows and 3 whole columns.
    // Inserting with choice 0 at (1,1) moves 11 to row 2 and 12 to row 3 while columns 0 and 2
    // stay. The title moves with choice 3 alone: to column 3 on insertion, to column 1 on
    // deletion.
    const Case cases[] = {
        {sheetgrid::kInsertCellsDialog,
         grid::kInsertCells,
         0,
         {0, 10, 20, -1, 1, -1, 21, -1, 2, 11, 22, -1, -1, 12, -1, -1},
         2},
        {sheetgrid::kInsertCellsDialog,
         grid::kInsertCells,
         1,
         {0, 10, 20, -1, 1, -1, 11, 21, 2, 12, 22, -1, -1, -1, -1, -1},
         2},
        {sheetgrid::kInsertCellsDialog,
         grid::kInsertCells,
         2,
         {0, 10, 20, -1, -1, -1, -1, -1, 1, 11, 21, -1, 2, 12, 22, -1},
         2},
        {sheetgrid::kInsertCellsDialog,
         grid::kInsertCells,
         3,
         {0, -1, 10, 20, 1, -1, 11, 21, 2, -1, 12, 22, -1, -1, -1, -1},
         3},
        {sheetgrid::kDeleteCellsDialog,
         grid::kDeleteCells,
         0,
         {0, 10, 20, -1, 1, 12, 21, -1, 2, -1, 22, -1, -1, -1, -1, -1},
         2},
        {sheetgrid::kDeleteCellsDialog,
         grid::kDeleteCells,
         1,
         {0, 10, 20, -1, 1, 21, -1, -1, 2, 12, 22, -1, -1, -1, -1, -1},
         2},
        {sheetgrid::kDeleteCellsDialog,
         grid::kDeleteCells,
         2,
         {0, 10, 20, -1, 2, 12, 22, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         2},
        {sheetgrid::kDeleteCellsDialog,
         grid::kDeleteCells,
         3,
         {0, 20, -1, -1, 1, 21, -1, -1, 2, 22, -1, -1, -1, -1, -1, -1},
         1},
    };
    // Taken once before the loop: every case is undone, so they all start from this same corner.
    const std::vector<double> original = Corner();
    for (const Case& c : cases) {
        ui.expectDialog(c.dialog, [&](HWND dialog) {
            Choose(dialog, sheetgrid::kShiftFirst, 4, c.choice);
            Ok(dialog);
        });
        EXPECT_EQ(Ask(c.subCode, Record(c.subCode)), 1);
        EXPECT_EQ(Corner(), c.corner) << c.subCode << " choice " << c.choice;
        EXPECT_EQ(TitledColumn(), c.titled) << c.subCode << " choice " << c.choice;
        // One undo has to bring back both the cells and the title's column; a partial undo would
        // also spoil the cases that follow.
        Ask(grid::kUndo);
        EXPECT_EQ(Corner(), original) << "undone: " << c.subCode << " choice " << c.choice;
        EXPECT_EQ(TitledColumn(), 2);
        // Gives the next case the same block, whatever selection the command and its undo leave
        // behind.
        Select(1, 1, 1, 1);
    }
}

TEST_F(GridShifts, WholeColumnsSelectedSuggestMovingColumns) {
    // The click lands in the header of column 1 and selects it whole, so the dialog should open
    // with the column choice already checked. Accepting it unchanged deletes that column, and the
    // 20 of column 2 moves into column 1.
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(56 + 76 + 5, 5));
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    ui.expectDialog(sheetgrid::kDeleteCellsDialog, [](HWND dialog) {
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, sheetgrid::kShiftFirst + 3), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        Ok(dialog);
    });
    Ask(grid::kDeleteCells, Record(grid::kDeleteCells));
    EXPECT_EQ(NumberAt(1, 0), 20);
}

// Inserting cells that would push cells past the sheet's last row or column is refused with
// a message, and nothing moves.
TEST_F(GridShifts, InsertingThatWouldPushCellsOffTheSheetIsRefused) {
    struct Case {
        int column, row; // a cell at the sheet's edge
        int choice;      // down, right, rows, columns
    };
    // Each occupied cell stands in the path of its own shift: column 1 for down, row 1 for right,
    // and any column or row for whole rows or columns. The last valid cell is (15999, 63999).
    const Case cases[] = {
        {1, 63999, 0},
        {15999, 1, 1},
        {0, 63999, 2},
        {15999, 0, 3},
    };
    for (const Case& c : cases) {
        PutNumber(c.column, c.row, 99);
        const std::vector<double> before = Corner();
        Select(1, 1, 1, 1);
        ui.expectDialog(sheetgrid::kInsertCellsDialog, [&](HWND dialog) {
            Choose(dialog, sheetgrid::kShiftFirst, 4, c.choice);
            Ok(dialog);
        });
        // Registered along with the dialog before the command starts, since both appear during
        // that one call. The pending count of 0 afterwards proves that the message was really
        // shown.
        ui.expectMessageBox(::testing::HasSubstr("cannot be inserted"), IDOK);
        EXPECT_EQ(Ask(grid::kInsertCells, Record(grid::kInsertCells)), 0) << "choice " << c.choice;
        EXPECT_EQ(ui.pending(), 0u) << "choice " << c.choice;
        EXPECT_EQ(NumberAt(c.column, c.row), 99) << "choice " << c.choice;
        EXPECT_EQ(Corner(), before) << "choice " << c.choice;
        EXPECT_EQ(TitledColumn(), 2);
        // The edge cell is emptied before the next case, which could otherwise be refused because
        // of this leftover: a value at (1, 63999) would also block inserting rows.
        Select(c.column, c.row, c.column, c.row);
        Ask(grid::kClear);
    }
}

// Titles name columns as the name binding table does: found without regard to case, one
// column each, and cut on a character boundary.
TEST_F(GridShifts, ColumnTitlesAreFoundCaseBlindUniqueAndCutOnACharacter) {
    EXPECT_EQ(TitledColumn(), 2);
    const LONG found = sheetgrid::Entry<sheetgrid::Ordinal::FindColumnTitle>()(SheetHandle(), "c");
    EXPECT_EQ(HIWORD(found), 0) << "found without regard to case";
    EXPECT_EQ(LOWORD(found), 2);

    // The dialog refuses a title another column has, in any case, and stays open.
    Select(1, 1, 1, 1);
    // The message box comes up inside Ok, while this script is still running. The dialog survives
    // it, so the script has to cancel to end the command, which therefore answers 0.
    ui.expectDialog(sheetgrid::kColumnTitlesDialog, [](HWND dialog) {
        SetEdit(dialog, sheetgrid::kTitleEdit, "c");
        Ok(dialog);
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ui.expectMessageBox(::testing::HasSubstr("already"), IDOK);
    EXPECT_EQ(Ask(grid::kColumnTitles, Record(grid::kColumnTitles)), 0);
    EXPECT_EQ(ui.pending(), 0u);
    char title[sheetgrid::kTitleBuffer] = {};
    // The refused title was not stored: column 1 still has none.
    EXPECT_FALSE(sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 1, title));
    // The column's own title again is no duplicate.
    Select(2, 1, 2, 1);
    ui.expectDialog(sheetgrid::kColumnTitlesDialog, [](HWND dialog) {
        SetEdit(dialog, sheetgrid::kTitleEdit, "C");
        Ok(dialog);
    });
    EXPECT_EQ(Ask(grid::kColumnTitles, Record(grid::kColumnTitles)), 1);

    // 62 bytes and a two-byte character: the character does not fit and goes whole.
    const std::string longTitle = std::string(62, 'x') + "\xc3\xa9";
    // SetColumnTitle answers 0 on success, whereas GetColumnTitle answers nonzero when there is a
    // title. A cut by bytes alone could keep 0xc3 without its second byte and leave invalid UTF-8.
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 5, longTitle.c_str()), 0);
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 5, title));
    EXPECT_EQ(std::string(title), std::string(62, 'x'));
}

} // namespace
