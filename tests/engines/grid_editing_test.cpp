// Typing into the grid: what an entry becomes, the keys that commit, move and cancel, and
// the insertion mode.
#include "grid_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grid_test::GridTest;
using GridEditing = GridTest;

TEST_F(GridEditing, TypedEntriesBecomeValuesByTheSheetsFormats) {
    struct Case {
        const char* typed;
        int type;
        double number; // numbers and dates
        const char* text;
        int show; // display byte of dates
    };
    // Day numbers of 4 March 1997, 29 February 2000 and 31 December 2024, and of the
    // default zero date 1 January 1900.
    const Case cases[] = {
        {"12.5", CellValue::kTagDouble, 12.5, nullptr, 0},
        {"-3e2", CellValue::kTagDouble, -300.0, nullptr, 0},
        {" 7 ", CellValue::kTagDouble, 7.0, nullptr, 0},
        {"--", CellValue::kTagMissing, 0, nullptr, 0},
        {"abc", 3, 0, "abc", 0},
        {"3/4/97", CellValue::kTagDouble, 2450512.0, nullptr, 1},
        {"2/29/2000", CellValue::kTagDouble, 2451604.0, nullptr, 1},
        {"Dec 31 2024", CellValue::kTagDouble, 2460676.0, nullptr, 1},
        {"2/30/2000", 9, 0, "2/30/2000", 0}, // no such day: a text
        {"10:30", CellValue::kTagDouble, 2415021.0 + 10.5 / 24, nullptr, 2},
        {"3/4/97 06:00", CellValue::kTagDouble, 2450512.25, nullptr, 3},
        {"25:00", 5, 0, "25:00", 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        Ask(grid::kSetSelectionStart, grid::PackCell(0, row));
        Type(c.typed);
        Press(VK_RETURN);
        const CellValue cell = At(0, row);
        EXPECT_EQ(cell.GetType(), c.type) << c.typed;
        if (c.type == CellValue::kTagDouble) {
            EXPECT_NEAR(cell.GetDouble(), c.number, 1e-9) << c.typed;
            EXPECT_EQ(cell.IsDateTime(), c.show != 0) << c.typed;
            if (c.show) {
                EXPECT_EQ(reinterpret_cast<const unsigned char*>(&cell)[10], c.show) << c.typed;
            }
        }
        if (c.text) {
            EXPECT_EQ(TextAt(0, row), c.text);
        }
        ++row;
    }
}

TEST_F(GridEditing, DatesFollowTheDayMonthOrderOfThePicture) {
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>("dd.MM.yyyy"));
    Type("4.3.1997");
    Press(VK_RETURN);
    EXPECT_EQ(NumberAt(0, 0), 2450512.0);
}

TEST_F(GridEditing, KeysCommitAndMoveOrCancel) {
    struct Case {
        int key;
        int column, row; // where the cursor goes from (2, 2)
        bool stored;
    };
    const Case cases[] = {
        {VK_RETURN, 2, 3, true}, {VK_TAB, 3, 2, true},   {VK_DOWN, 2, 3, true},    {VK_UP, 2, 1, true},
        {VK_LEFT, 1, 2, true},   {VK_RIGHT, 3, 2, true}, {VK_ESCAPE, 2, 2, false},
    };
    for (const Case& c : cases) {
        Select(2, 2, 2, 2);
        Ask(grid::kClear);
        Type("42");
        Press(c.key);
        EXPECT_EQ(At(2, 2).GetType(), c.stored ? CellValue::kTagDouble : CellValue::kTagEmpty) << c.key;
        EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(c.column, c.row)) << c.key;
    }
}

TEST_F(GridEditing, BackspaceTakesBackTheLastCharacter) {
    Type("123");
    Press(VK_BACK);
    Type("9");
    Press(VK_RETURN);
    EXPECT_EQ(NumberAt(0, 0), 129.0);
    // A character of several bytes goes back whole.
    SendMessage(grid, WM_CHAR, 0xE9, 0); // é
    Type("a");
    Press(VK_BACK);
    Press(VK_BACK);
    Type("b");
    Press(VK_RETURN);
    EXPECT_EQ(TextAt(0, 1), "b");
}

TEST_F(GridEditing, InsertionModePushesTheColumnDown) {
    PutNumber(0, 0, 1);
    PutNumber(0, 1, 2);
    PutNumber(1, 1, 20);
    Ask(grid::kSetInsertMode, 1);
    Select(0, 1, 0, 1);
    Type("9");
    Press(VK_RETURN);
    EXPECT_EQ(NumberAt(0, 0), 1);
    EXPECT_EQ(NumberAt(0, 1), 9);
    EXPECT_EQ(NumberAt(0, 2), 2);
    EXPECT_EQ(NumberAt(1, 1), 20) << "other columns stay";
    Ask(grid::kSetInsertMode, 0);
    Select(0, 0, 0, 0);
    Type("5");
    Press(VK_RETURN);
    EXPECT_EQ(NumberAt(0, 0), 5);
    EXPECT_EQ(NumberAt(0, 1), 9) << "overwriting moves nothing";
}

TEST_F(GridEditing, DeleteClearsTheSelectionAndTypingMarksTheSheetModified) {
    PutNumber(0, 0, 1);
    PutNumber(1, 1, 2);
    PutNumber(2, 2, 3);
    Ask(grid::kSetModified, 0); // as after the sheet is read from its notebook
    EXPECT_EQ(Ask(grid::kIsModified), 0);
    Select(0, 0, 1, 1);
    Press(VK_DELETE);
    EXPECT_EQ(At(0, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(At(1, 1).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(NumberAt(2, 2), 3);
    EXPECT_EQ(Ask(grid::kIsModified), 1);
}

TEST_F(GridEditing, MouseSelectsCellsAndHeadersSelectColumnsAndRows) {
    // The layout: a 56-pixel column of row numbers, 20 pixels of headers, rows of 18 pixels
    // and columns of 10 characters of 7 pixels and 6 of padding.
    const int columnWidth = 76;
    auto cellPoint = [&](int column, int row) {
        return MAKELPARAM(56 + column * columnWidth + 5, 20 + row * 18 + 5);
    };
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(1, 2));
    SendMessage(grid, WM_MOUSEMOVE, MK_LBUTTON, cellPoint(3, 4));
    SendMessage(grid, WM_LBUTTONUP, 0, cellPoint(3, 4));
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(1, 2));
    EXPECT_EQ(Ask(grid::kSelectionStart), grid::PackCell(3, 4));

    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(56 + 2 * columnWidth + 5, 5));
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(2, 0));
    EXPECT_EQ(Ask(grid::kSelectionStart), grid::PackCell(2, 63999)) << "a header selects its column";

    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20 + 3 * 18 + 5));
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(0, 3));
    EXPECT_EQ(Ask(grid::kSelectionStart), grid::PackCell(15999, 3)) << "a row number selects its row";
}

// Typing after a click on a column header, a row number or the corner goes into the first cell
// of what is selected, and Enter goes on down from there: never into the sheet's far end.
TEST_F(GridEditing, TypingAfterAHeaderClickFillsTheSelectionFromItsFirstCell) {
    const int columnWidth = 76;
    struct Case {
        const char* what;
        LPARAM point;
        int column, row;
    };
    const Case cases[] = {
        {"column header", MAKELPARAM(56 + 2 * columnWidth + 5, 5), 2, 0},
        {"row number", MAKELPARAM(10, 20 + 3 * 18 + 5), 0, 3},
        {"corner", MAKELPARAM(10, 5), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, c.point);
        SendMessage(grid, WM_LBUTTONUP, 0, c.point);
        Type("7");
        Press(VK_RETURN);
        Type("8");
        Press(VK_RETURN);
        EXPECT_EQ(At(c.column, c.row).GetDouble(), 7);
        EXPECT_EQ(At(c.column, c.row + 1).GetDouble(), 8);
        EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(c.column, c.row + 2));
    }
}

TEST_F(GridEditing, ScrollingMovesTheFirstRowShownWithinTheSheet) {
    // After scrolling to the bottom, a click on the first row shown picks the row there.
    for (int row = 0; row < 500; ++row)
        PutNumber(0, row, row);
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(7, 0), 0); // to the bottom
    const LPARAM firstShown = MAKELPARAM(56 + 5, 20 + 5);
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, firstShown);
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    const int row = HIWORD(Ask(grid::kSelectionEnd));
    EXPECT_GT(row, 450);
    EXPECT_LT(row, 500);

    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(6, 0), 0); // to the top
    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(0, 0), 0); // a line up from the top stays there
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, firstShown);
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(HIWORD(Ask(grid::kSelectionEnd)), 0);

    SendMessage(grid, WM_VSCROLL, MAKEWPARAM(4, 63990), 0); // the thumb dragged past the end
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, firstShown);
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    EXPECT_LE(HIWORD(Ask(grid::kSelectionEnd)), 63999);
    EXPECT_GT(HIWORD(Ask(grid::kSelectionEnd)), 63900);
}

} // namespace
