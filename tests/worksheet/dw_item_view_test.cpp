// The worksheet view over the engine's real grid window: the grid window it makes and
// destroys, the messages and requests it passes on, its edit commands with the names of their
// undoable steps, the undo and redo menu texts, the selection it reports and the worksheet
// commands of the product view.
#include "types/cell_text_testing.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/worksheet_undo_names.h"
#include "worksheet/worksheet_view_host.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/sheetgrid/grid_dialog_ids.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using celltest::TextOf;

namespace {

using sheetgrid::Ordinal;

// Each test gets an open view whose grid window shows one sheet, and can reach that sheet in three
// ways: requests to the grid window through Ask, menu commands run on the view, and engine entries
// called on the sheet handle. Put and Cell take the last way and so bypass the view, which lets a
// test check a command against the cells themselves. Columns and rows count from 0, column first.
class WorksheetView : public testing::Session, protected WorksheetViewHost {
protected:
    // Views of 40 x 30 pixels.
    static constexpr RECT kViewArea{0, 0, 40, 30};

    // The session has to be up before a window can be opened. A fatal failure in OpenView ends
    // SetUp here, so no request is made of a grid window that may not exist.
    void SetUp() override {
        Session::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenView(kViewArea));
        sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
    }
    // Undoes SetUp in reverse: the view closes while the session still runs. GoogleTest also calls
    // this after a failed SetUp.
    void TearDown() override {
        CloseView();
        Session::TearDown();
    }
    // Hides the host's MakeView, so the qualified name is needed; an unqualified call with an
    // argument would find this one and not compile.
    OCVDDWClientItemView* MakeView() { return WorksheetViewHost::MakeView(kViewArea); }

    // Sends the two corners as they are given, without sorting them, so a test can also select
    // backwards.
    void Select(int firstColumn, int firstRow, int lastColumn, int lastRow) {
        Ask(grid::kSetSelectionStart, grid::PackCell(firstColumn, firstRow));
        Ask(grid::kSetSelectionEnd, grid::PackCell(lastColumn, lastRow));
    }
    // Typing into the view, then Enter.
    void Type(const std::string& text) {
        // The cast keeps a byte above 127 from being sign-extended into WPARAM where char is
        // signed. SendMessage returns after the message is handled, so the characters arrive in
        // order without a message loop.
        for (char c : text)
            ::SendMessage(view->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
        ::SendMessage(view->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    }
    // Writes one cell straight into the sheet. A failed assertion leaves only this helper; the
    // calling test runs on.
    void Put(int column, int row, double value) {
        CellValue cell(value);
        ASSERT_EQ(sheetgrid::Entry<Ordinal::WriteCells>()(sheet, &cell, column, row, 1),
                  sheetgrid::kCellsDone);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // read the caller gets the cell as ReadCells left it.
    CellValue Cell(int column, int row) {
        CellValue cell;
        EXPECT_EQ(sheetgrid::Entry<Ordinal::ReadCells>()(sheet, &cell, column, row, 1),
                  sheetgrid::kCellsDone);
        return cell;
    }
    std::string UndoName() {
        // Zeroed first, so the name reads as empty if the grid window writes nothing. The buffer's
        // address travels in LPARAM.
        char name[grid::kUndoNameBuffer] = {};
        Ask(grid::kUndoName, reinterpret_cast<LPARAM>(name));
        return name;
    }

    WORD sheet = 0;
};

// A client rectangle starts at 0, 0, so its width and height are the size of the client area.
CRect ClientOf(HWND window) {
    CRect rect;
    ::GetClientRect(window, &rect);
    return rect;
}

} // namespace

TEST_F(WorksheetView, ATinyViewGetsAGridWindowOfTheSmallestSizeThatThenFillsTheView) {
    // Both sides must equal the same limit although the view is 40 wide and 30 high, so the grid
    // window cannot simply have taken the view's size.
    EXPECT_EQ(ClientOf(grid).Width(), kMinWorksheetWindowSize);
    EXPECT_EQ(ClientOf(grid).Height(), kMinWorksheetWindowSize);
    EXPECT_EQ(::GetParent(grid), view->GetSafeHwnd());
    EXPECT_EQ(view->GetItemWindow(), grid);

    // Once the view is resized, the grid window has to follow it exactly.
    view->MoveWindow(0, 0, 320, 210);
    EXPECT_EQ(ClientOf(grid).Width(), 320);
    EXPECT_EQ(ClientOf(grid).Height(), 210);
}

TEST_F(WorksheetView, TheGridWindowGoesWithTheView) {
    ::DestroyWindow(frameWindow);
    // Destroying the frame destroys its child windows too. TearDown still calls CloseView
    // afterwards, which therefore has to cope with a frame that is gone.
    EXPECT_FALSE(::IsWindow(grid));
}

TEST_F(WorksheetView, RequestsAndTypingSentToTheViewReachTheGridWindow) {
    // Sent to the view, not to the grid window, yet the answer must be the handle SetUp obtained.
    EXPECT_EQ(::SendMessage(view->GetSafeHwnd(), grid::kRequestMessage, grid::kSheetHandle, 0), sheet);
    ::SendMessage(view->GetSafeHwnd(), grid::kRequestMessage, grid::kSetInsertMode, 1);
    // Set through the view and read back from the grid window, so the view must have passed on the
    // argument as well as the request code.
    EXPECT_EQ(Ask(grid::kInsertMode), 1);

    struct Row {
        const char* typed;
        int tag;
    };
    // A short text is held inline, its tag its length.
    const Row rows[] = {{"1.5", CellValue::kTagDouble}, {"mass", 4}, {"--", CellValue::kTagMissing}};
    // Selected only once: Enter moves down a row, so the three texts land in rows 0, 1 and 2 of
    // column 0.
    Select(0, 0, 0, 0);
    int row = 0;
    for (const Row& typed : rows) {
        SCOPED_TRACE(typed.typed);
        Type(typed.typed);
        const CellValue cell = Cell(0, row++);
        EXPECT_EQ(cell.GetType(), typed.tag);
    }
    EXPECT_DOUBLE_EQ(Cell(0, 0).GetDouble(), 1.5);
    EXPECT_EQ(TextOf(Cell(0, 1)), "mass");
    // The grid window named the typing step through the application's callback, which the
    // view handed it.
    EXPECT_EQ(UndoName(), "Inserting Values");
}

TEST_F(WorksheetView, InsertionModeTogglesAndItsMenuItemShowsIt) {
    // The first run must give 1, so the mode is off in a new view; the third shows that the
    // command toggles rather than just switching off again.
    for (int expected : {1, 0, 1}) {
        ASSERT_TRUE(testing::runCommand(view, ID_EDIT_INSERTION_MODE));
        EXPECT_EQ(Ask(grid::kInsertMode), expected);
        EXPECT_EQ(testing::commandState(view, ID_EDIT_INSERTION_MODE).check, expected);
    }
}

TEST_F(WorksheetView, EditCommandsNameTheirStepsInTheUndoMenu) {
    struct Row {
        UINT command;
        const char* name;
    };
    // Clearing from the menu is named "Clearing Cells", while the clipboard table further down
    // names the grid's own clear "Deleting Cells". The space at the end of the transpose name is
    // part of it.
    const Row rows[] = {
        {ID_EDIT_CUT, "Cutting Cells"},
        {ID_EDIT_PASTE, "Pasting Cells"},
        {ID_EDIT_TRANSPOSE_PASTE, "Transpose Pasting "},
        {ID_EDIT_CLEAR, "Clearing Cells"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cells are filled afresh for each command because cutting and clearing empty them,
        // and the copy below gives the paste commands something to paste.
        Put(0, 0, 4.25);
        Put(1, 0, 8.5);
        Select(0, 0, 1, 0);
        ASSERT_TRUE(testing::runCommand(view, ID_EDIT_COPY));
        ASSERT_TRUE(testing::runCommand(view, row.command));
        EXPECT_EQ(UndoName(), row.name);
        const testing::CommandState undo = testing::commandState(view, ID_EDIT_UNDO);
        EXPECT_TRUE(undo.enabled);
        // The menu text is the step's name, a tab and the shortcut, as in "Cutting Cells\tCtrl+Z".
        EXPECT_EQ(undo.text, std::string(row.name) + "\tCtrl+Z");
    }
}

TEST_F(WorksheetView, CopyAndPasteCarryCellsAndPasteIsOfferedOnlyWithSomethingToPaste) {
    Put(0, 0, 1.0);
    Put(0, 1, 2.0);
    Select(0, 0, 0, 1);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_COPY));
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_PASTE).enabled);
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_TRANSPOSE_PASTE).enabled);

    // One selected cell is enough as the target: it becomes the top left corner, and the two
    // copied rows fill rows 0 and 1 of column 2.
    Select(2, 0, 2, 0);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_PASTE));
    EXPECT_DOUBLE_EQ(Cell(2, 0).GetDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Cell(2, 1).GetDouble(), 2.0);

    // The clipboard still holds the cells after the first paste. Transposed, the column of two
    // becomes a row, so the second value lands at column 5, row 4 instead of column 4, row 5.
    Select(4, 4, 4, 4);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_TRANSPOSE_PASTE));
    EXPECT_DOUBLE_EQ(Cell(4, 4).GetDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Cell(5, 4).GetDouble(), 2.0);
}

TEST_F(WorksheetView, UndoAndRedoToggleOneStepAndNameItInTheirMenuTexts) {
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_REDO).enabled);

    Put(0, 0, 7.0);
    Select(0, 0, 0, 0);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_CLEAR));
    // Checks only that the number is gone, not which kind of value a cleared cell holds.
    EXPECT_NE(Cell(0, 0).GetType(), CellValue::kTagDouble);
    EXPECT_EQ(testing::commandState(view, ID_EDIT_UNDO).text, "Clearing Cells\tCtrl+Z");
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_REDO).enabled);

    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    EXPECT_DOUBLE_EQ(Cell(0, 0).GetDouble(), 7.0);
    // With its one step undone, undo goes grey and the same name moves to the redo text, now with
    // Ctrl+Y.
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_UNDO).enabled);
    const testing::CommandState redo = testing::commandState(view, ID_EDIT_REDO);
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.text, "Clearing Cells\tCtrl+Y");

    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_REDO));
    EXPECT_NE(Cell(0, 0).GetType(), CellValue::kTagDouble);
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_UNDO).enabled);
}

TEST_F(WorksheetView, TheUndoNameTablesNameTheStepsTheGridWindowStartsItself) {
    // kLeft: the table leaves the name the grid window had.
    constexpr const char* kLeft = "earlier name";
    // The flag picks which of the two naming functions a row tests; the argument goes to the
    // clipboard one alone, where 1 with kPaste means a transposed paste.
    struct Row {
        bool clipboard;
        WPARAM subCode;
        LPARAM argument;
        const char* name;
    };
    // Leaving a name and setting an empty one are different results: kCanPaste keeps "earlier
    // name", while kUnchangedStep replaces it with "". The last row shows that a clipboard code
    // means nothing to the edit table.
    const Row rows[] = {
        {true, grid::kCut, 0, "Cutting Cells"},
        {true, grid::kCopy, 0, "Copying Cells"},
        {true, grid::kPaste, 0, "Pasting Cells"},
        {true, grid::kPaste, 1, "Transpose Pasting "},
        {true, grid::kCanPaste, 0, kLeft},
        {true, grid::kClear, 0, "Deleting Cells"},
        {true, grid::kGoTo, 0, kLeft},
        {false, grid::kGoTo, 0, kLeft},
        {false, grid::kInsertColumnsStep, 0, "Inserting Columns"},
        {false, grid::kInsertRowsStep, 0, "Inserting Rows"},
        {false, grid::kSort, 0, "Sorting Cells"},
        {false, grid::kUnchangedStep, 0, ""},
        {false, 206, 0, kLeft},
        {false, grid::kColumnTitles, 0, "Column Titles"},
        {false, grid::kDeleteColumnsStep, 0, "Deleting Columns"},
        {false, grid::kDeleteRowsStep, 0, "Deleting Rows"},
        {false, grid::kInsertCells, 0, "Inserting Cells"},
        {false, grid::kDeleteCells, 0, "Deleting Cells"},
        {false, grid::kCut, 0, kLeft},
    };
    // Without the application's callback the grid window names nothing itself.
    Ask(grid::kSetCallback, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.subCode) + (row.clipboard ? " clipboard" : " edit"));
        // Each row starts from a known name, so one left over from the row before cannot pass for
        // a result.
        Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>(kLeft));
        if (row.clipboard)
            SetWorksheetClipboardUndoNames(grid, row.subCode, row.argument);
        else
            SetWorksheetEditUndoNames(grid, row.subCode);
        // A step the grid window makes on request takes the name it was given last.
        Put(0, 0, 1.0);
        // The same clear is made for every row, so a difference in the name read back can only
        // come from the naming call.
        Select(0, 0, 0, 0);
        Ask(grid::kClear);
        EXPECT_EQ(UndoName(), row.name);
    }
}

TEST_F(WorksheetView, TheSelectionIsReportedAsRowsThenColumnsWhicheverCornerCameFirst) {
    // The second pass starts at the bottom right corner and must report the same range.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        if (reversed)
            Select(5, 7, 2, 3);
        else
            Select(2, 3, 5, 7);
        long first = 0, last = 0;
        EXPECT_EQ(view->GetSelectedRange(first, last), TRUE);
        // The first result holds the rows and the second the columns, each with the higher index
        // in the upper 16 bits. Rows 3 to 7 give 7 * 65536 + 3 = 458755, columns 2 to 5 give 5 *
        // 65536 + 2 = 327682.
        EXPECT_EQ(first, (7L << 16) | 3L);
        EXPECT_EQ(last, (5L << 16) | 2L);
    }
}

TEST_F(WorksheetView, SelectAllRunsFromTheFirstCellToTheLastUsedOne) {
    // The cell furthest out is written first, so the end of the selection cannot be just the cell
    // written last.
    Put(3, 9, 1.0);
    Put(1, 2, 1.0);
    Select(2, 2, 2, 2);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_SELECT_ALL));
    long first = 0, last = 0;
    view->GetSelectedRange(first, last);
    // Rows 0 to 9 and columns 0 to 3, packed with the higher index in the upper half; the zeros in
    // the lower halves are the first row and column.
    EXPECT_EQ(first, 9L << 16);
    EXPECT_EQ(last, 3L << 16);
}

TEST_F(WorksheetView, FooterCommandShowsAndHidesTheFooterAndItsMenuItemFollows) {
    for (bool shown : {true, false, true}) {
        ASSERT_TRUE(testing::runCommand(view, ID_VIEW_FOOTER));
        // The state is masked because only this one flag matters here.
        EXPECT_EQ((Ask(grid::kFooterState) & grid::kFooterShown) != 0, shown);
        EXPECT_EQ(testing::commandState(view, ID_VIEW_FOOTER).check, shown ? 1 : 0);
    }
}

TEST_F(WorksheetView, TheGridDialogCommandsNameTheirStepsAndCarryOutTheChoice) {
    // The order 1, 3, 2 is neither ascending nor descending, so a sort in the wrong direction, or
    // none at all, shows.
    Put(0, 0, 1.0);
    Put(0, 1, 3.0);
    Put(0, 2, 2.0);

    Select(0, 0, 0, 2);
    // The answer to a dialog has to be set up before the command, which runs the dialog and
    // returns when it has closed.
    ui.expectDialog(sheetgrid::kSortDialog, [](HWND dialog) {
        ::CheckRadioButton(dialog, sheetgrid::kAscending, sheetgrid::kDescending, sheetgrid::kDescending);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_TRANSFORMS_SORT));
    EXPECT_DOUBLE_EQ(Cell(0, 0).GetDouble(), 3.0);
    EXPECT_DOUBLE_EQ(Cell(0, 1).GetDouble(), 2.0);
    EXPECT_DOUBLE_EQ(Cell(0, 2).GetDouble(), 1.0);
    EXPECT_EQ(UndoName(), "Sorting Cells");

    // Cells down: the selected cell and those below it move down one row.
    Select(0, 0, 0, 0);
    ui.expectDialog(sheetgrid::kInsertCellsDialog, [](HWND dialog) {
        ::CheckRadioButton(dialog, sheetgrid::kShiftFirst, sheetgrid::kShiftFirst + 3,
                           sheetgrid::kShiftFirst);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_INSERT_CELLS));
    // The sort left 3 in row 0, and the inserted cell pushes it to row 1.
    EXPECT_DOUBLE_EQ(Cell(0, 1).GetDouble(), 3.0);
    EXPECT_EQ(UndoName(), "Inserting Cells");

    Select(0, 0, 0, 0);
    ui.expectDialog(sheetgrid::kDeleteCellsDialog, [](HWND dialog) {
        ::CheckRadioButton(dialog, sheetgrid::kShiftFirst, sheetgrid::kShiftFirst + 3,
                           sheetgrid::kShiftFirst);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_DELETE_CELLS));
    // Deleting the inserted cell pulls the column up again, which brings 3 back to row 0.
    EXPECT_DOUBLE_EQ(Cell(0, 0).GetDouble(), 3.0);
    EXPECT_EQ(UndoName(), "Deleting Cells");

    ui.expectDialog(sheetgrid::kGoToDialog, [](HWND dialog) {
        ::SetDlgItemText(dialog, sheetgrid::kColumnEdit, "3");
        ::SetDlgItemText(dialog, sheetgrid::kRowEdit, "12");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_GO_TO));
    // The dialog counts from 1 and the grid from 0, so column 3, row 12 is the cell 2, 11.
    EXPECT_EQ(Ask(grid::kInsertionCell), grid::PackCell(2, 11));
}

TEST_F(WorksheetView, ColumnTitlesCommandTitlesAColumn) {
    ui.expectDialog(sheetgrid::kColumnTitlesDialog, [](HWND dialog) {
        ::SetDlgItemText(dialog, sheetgrid::kColumnEdit, "2");
        ::SetDlgItemText(dialog, sheetgrid::kTitleEdit, "Mass");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(view, ID_FORMAT_COLUMN_TITLES));
    char title[sheetgrid::kTitleBuffer] = {};
    // Column 2 in the dialog is index 1 for the engine. The title is read through the sheet
    // handle, so it belongs to the sheet.
    ASSERT_TRUE(sheetgrid::Entry<Ordinal::GetColumnTitle>()(sheet, 1, title));
    EXPECT_STREQ(title, "Mass");
}

TEST_F(WorksheetView, AnAttachedGridWindowShowsTheSheetItWasGivenWhichOutlivesIt) {
    const WORD other = sheetgrid::Entry<Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    ASSERT_NE(other, 0);
    CellValue cell(2.5);
    ASSERT_EQ(sheetgrid::Entry<Ordinal::WriteCells>()(other, &cell, 0, 0, 1), sheetgrid::kCellsDone);

    OCVDDWClientItemView* second = MakeView();
    ASSERT_NE(second, nullptr);
    // AttachWorksheetWindow answers 0 when it succeeds and -1 when it fails.
    ASSERT_EQ(second->AttachWorksheetWindow(other), 0);
    const HWND attached = second->GetWorksheetWindow();
    EXPECT_NE(attached, grid);
    EXPECT_EQ(static_cast<WORD>(::SendMessage(attached, grid::kRequestMessage, grid::kSheetHandle, 0)),
              other);

    // The first view becomes active again beforehand, so the view destroyed next is not the
    // frame's active one.
    frame->SetActiveView(view);
    second->DestroyWindow();
    EXPECT_FALSE(::IsWindow(attached));
    CellValue back;
    ASSERT_EQ(sheetgrid::Entry<Ordinal::ReadCells>()(other, &back, 0, 0, 1), sheetgrid::kCellsDone);
    EXPECT_DOUBLE_EQ(back.GetDouble(), 2.5);
    // The test made this sheet and has to release it, since destroying the grid window leaves it
    // alive.
    sheetgrid::Entry<Ordinal::ReleaseSheet>()(other, nullptr);
}

TEST_F(WorksheetView, PrintingWithTheDialogPrintsTheSheetToTheChosenFile) {
    Put(0, 0, 1.0);
    // The process id in the name keeps test runs that share the temporary directory apart.
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("corvida-wsview-" + std::to_string(::getpid()) + ".pdf");
    // A file left by an earlier run would otherwise satisfy the check below.
    std::filesystem::remove(pdf);
    testing::PrintChoice choice;
    choice.outputFile = pdf.string();
    ui.expectPrint(choice);
    ASSERT_TRUE(testing::runCommand(view, kFilePrintPromptCommand));
    std::ifstream in(pdf, std::ios::binary);
    // Starts as four zero bytes, so a missing or empty file fails the comparison. A PDF file
    // begins with "%PDF".
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    std::filesystem::remove(pdf);
}

TEST_F(WorksheetView, NumericFormatShowsTheSelectedDatesAsNumbers) {
    CellValue date;
    ASSERT_TRUE(sheetgrid::Entry<Ordinal::MakeDateValue>()(&date, 2460384.0));
    ASSERT_EQ(sheetgrid::Entry<Ordinal::WriteCells>()(sheet, &date, 0, 0, 1), sheetgrid::kCellsDone);
    ASSERT_TRUE(Cell(0, 0).IsDateTime());
    Select(0, 0, 0, 0);
    ASSERT_TRUE(testing::runCommand(view, ID_FORMAT_CELLS_NUMERIC));
    // Read from the sheet, not from the screen: the command changes the type of the stored value
    // and keeps its number.
    const CellValue shown = Cell(0, 0);
    EXPECT_FALSE(shown.IsDateTime());
    EXPECT_DOUBLE_EQ(shown.GetDouble(), 2460384.0);
}

TEST_F(WorksheetView, AttachingASheetTheEngineDoesNotHoldFailsAndSaysSo) {
    OCVDDWClientItemView* second = MakeView();
    ASSERT_NE(second, nullptr);
    // Both boxes have to be expected before the attempt, since they come up inside the call.
    ui.expectMessageBox("Cannot create worksheet.", IDOK);
    ui.expectMessageBox("Internal error", IDOK);
    EXPECT_EQ(second->AttachWorksheetWindow(0xFFFE), -1);
    EXPECT_EQ(second->GetWorksheetWindow(), nullptr);
    // Requests to a view without a grid window do nothing and answer 0.
    EXPECT_EQ(second->SendWorksheetMessage(grid::kSheetHandle, 0), 0);
    EXPECT_FALSE(testing::commandState(second, ID_EDIT_UNDO).enabled);
    // Hands the frame back to the fixture's own view before TearDown closes it.
    frame->SetActiveView(view);
}
