// The grid's one undo step: names given just before a step, the callback that lets the
// program name the steps the grid starts itself, and the toggle between undo and redo.
#include "grid_fixture.h"

#include "engines/sheetgrid/grid_dialog_ids.h"

#include "platform/win/dialogs.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

using grid_test::GridTest;
using GridUndo = GridTest;

// The buffer starts zeroed, so a grid with nothing to redo reads as an empty name even if the
// entry writes nothing.
std::string RedoName(HWND grid) {
    char name[grid::kUndoNameBuffer] = {};
    sheetgrid::Entry<sheetgrid::Ordinal::RedoName>()(grid, name, sizeof name);
    return name;
}

bool CanUndo(HWND grid) {
    return sheetgrid::Entry<sheetgrid::Ordinal::CanUndo>()(grid, 0) != FALSE;
}

bool CanRedo(HWND grid) {
    return sheetgrid::Entry<sheetgrid::Ordinal::CanRedo>()(grid, 0) != FALSE;
}

// The grid keeps one step, and kUndo swaps the cells with what that step holds. The first request
// undoes and the second redoes, while the name moves between the undo side and the redo side.
TEST_F(GridUndo, TypingAsksTheProgramForItsNameFirstAndToggles) {
    WireCallback(true);
    EXPECT_FALSE(CanUndo(grid));
    EXPECT_FALSE(CanRedo(grid));
    PutNumber(0, 0, 1);
    Type("5");
    Press(VK_RETURN);
    // The one call comes from the typing: writing the first value with PutNumber neither notifies
    // the program nor makes a step.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, grid::kNotifyInsertingValues);
    EXPECT_EQ(UndoName(), grid_test::kTypingName);
    EXPECT_TRUE(CanUndo(grid));
    EXPECT_FALSE(CanRedo(grid));
    EXPECT_EQ(RedoName(grid), "") << "nothing to redo yet";

    EXPECT_EQ(Ask(grid::kUndo), 1);
    EXPECT_EQ(NumberAt(0, 0), 1);
    EXPECT_FALSE(CanUndo(grid));
    EXPECT_TRUE(CanRedo(grid));
    EXPECT_EQ(RedoName(grid), grid_test::kTypingName);

    EXPECT_EQ(Ask(grid::kUndo), 1) << "the same request redoes";
    EXPECT_EQ(NumberAt(0, 0), 5);
    EXPECT_TRUE(CanUndo(grid));
}

// A name given beforehand stands in for the question to the program, so clearing makes no
// callback. The two cleared cells are one step and come back together.
TEST_F(GridUndo, AStepTheProgramNamedIsNotAskedAgain) {
    WireCallback(true);
    PutNumber(0, 0, 1);
    PutNumber(1, 0, 2);
    Select(0, 0, 1, 0);
    Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>("Clearing Cells"));
    Ask(grid::kClear);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(UndoName(), "Clearing Cells");
    Ask(grid::kUndo);
    EXPECT_EQ(NumberAt(0, 0), 1);
    EXPECT_EQ(NumberAt(1, 0), 2);
}

// Copying changes no cell and makes no step, yet it uses up the waiting name. Otherwise the typing
// that follows would be listed as a copy.
TEST_F(GridUndo, CopyingTakesItsNameWithoutMakingAStep) {
    WireCallback(true);
    PutNumber(0, 0, 1);
    Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>("Copying Cells"));
    Ask(grid::kCopy);
    EXPECT_FALSE(CanUndo(grid));
    Select(0, 1, 0, 1);
    Type("2");
    Press(VK_RETURN);
    EXPECT_EQ(UndoName(), grid_test::kTypingName) << "the copy's name does not carry over to the next step";
}

// Cut, paste and the Delete key report the same notification and are told apart by wParam, which
// holds the request's sub-code. Delete reports kClear, as the clearing request would.
TEST_F(GridUndo, ClipboardStepsTellTheirOpCodeAndTransposition) {
    WireCallback(true);
    PutNumber(0, 0, 1);
    PutNumber(0, 1, 2);
    Select(0, 0, 0, 1);
    Ask(grid::kCut);
    // The two values cut from rows 0 and 1 of column 0 are pasted transposed, so they land side by
    // side in (3, 0) and (4, 0).
    Select(3, 0, 3, 0);
    Ask(grid::kPaste, 1);
    Press(VK_DELETE);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].code, grid::kNotifyClipboardStep);
    EXPECT_EQ(calls[0].wParam, grid::kCut);
    EXPECT_EQ(calls[1].code, grid::kNotifyClipboardStep);
    EXPECT_EQ(calls[1].wParam, grid::kPaste);
    EXPECT_EQ(calls[1].lParam, 1) << "a transposed paste says so";
    EXPECT_EQ(calls[2].wParam, grid::kClear);
    EXPECT_EQ(UndoName(), grid_test::kClipboardStepName);
    // This takes back the deletion alone, since the newer step has replaced the paste. Both pasted
    // values are therefore there again.
    Ask(grid::kUndo);
    EXPECT_EQ(NumberAt(3, 0), 1);
    EXPECT_EQ(NumberAt(4, 0), 2);
}

TEST_F(GridUndo, ABatchOfWritesDropsTheStepAndItsName) {
    WireCallback(true);
    Type("1");
    Press(VK_RETURN);
    ASSERT_TRUE(CanUndo(grid));
    // The calls made by the typing are dropped so that the one counted below belongs to the batch.
    calls.clear();
    // A value of 255 opens the batch and 0 closes it. With no step kept inside, the typed step is
    // given up and the program is told to clear its name.
    Ask(grid::kBatchWrite, 255);
    PutNumber(0, 0, 7);
    Ask(grid::kBatchWrite, 0);
    EXPECT_FALSE(CanUndo(grid));
    EXPECT_EQ(UndoName(), "");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, grid::kNotifyClearUndoName);
    EXPECT_EQ(Ask(grid::kUndo), 0);
    EXPECT_EQ(NumberAt(0, 0), 7) << "an undo now would undo what the batch wrote";
}

// The order matters here: the name first, then the batch, then kKeepStep, and the writes last. The
// kept step is what lets the batch end with something to undo, where a batch without one drops the
// step.
TEST_F(GridUndo, AKeptStepWithTitlesTakesBackTheCellsAndTitlesOfABatch) {
    PutNumber(1, 0, 100);
    PutNumber(1, 1, 101);
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 1, "typed");
    Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>("Importing Data"));
    Ask(grid::kBatchWrite, 255);
    // Both ends of the range are included, so it covers exactly the six cells written below and
    // leaves (1, 0) outside. The titles flag adds the titles of its columns to the step.
    grid::StepRange range;
    range.firstColumn = 1;
    range.lastColumn = 2;
    range.firstRow = 1;
    range.lastRow = 3;
    range.titles = true;
    // This must come before the writes, because undo puts back what the range holds at this
    // moment: 101 in (1, 1), empty cells elsewhere and the title "typed".
    EXPECT_EQ(Ask(grid::kKeepStep, reinterpret_cast<LPARAM>(&range)), 1);
    for (int row = 1; row <= 3; ++row) {
        PutNumber(1, row, row);
        PutNumber(2, row, -row);
    }
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 1, "a");
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 2, "b");
    Ask(grid::kBatchWrite, 0);
    EXPECT_EQ(UndoName(), "Importing Data");

    EXPECT_EQ(Ask(grid::kUndo), 1);
    EXPECT_EQ(NumberAt(1, 0), 100) << "above the range, untouched";
    EXPECT_EQ(NumberAt(1, 1), 101);
    EXPECT_EQ(At(1, 2).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(At(2, 1).GetType(), CellValue::kTagEmpty);
    char title[sheetgrid::kTitleBuffer] = {};
    sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 1, title);
    EXPECT_STREQ(title, "typed");
    // The buffer still holds "typed" from the read before, so the empty string below shows that
    // the entry wrote an empty title.
    sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 2, title);
    EXPECT_STREQ(title, "");

    EXPECT_EQ(Ask(grid::kUndo), 1) << "and redoes";
    EXPECT_EQ(NumberAt(2, 3), -3);
    sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 2, title);
    EXPECT_STREQ(title, "b");
}

// Writes the program abandons (an import cancelled half-way) are discarded with their kept
// step: the cells, the titles, the step before (undoable, undone or none) and the modified
// state are as before the kept step, and nothing is left to redo.
TEST_F(GridUndo, DiscardingAKeptStepBringsBackTheStepBeforeIt) {
    // These are the states the grid can be in when the import starts. The two flags beside them
    // are what undo and redo must answer once the import is discarded.
    enum class Before { None, Typed, TypedAndUndone };
    const struct {
        Before before;
        bool canUndo;
        bool canRedo;
    } cases[] = {
        {Before::None, false, false},
        {Before::Typed, true, false},
        {Before::TypedAndUndone, false, true},
    };
    // All cases share one window, so the cells, the title and the modified flag are set afresh in
    // each round. The undo step cannot be reset that way, which is why the case without a step has
    // to come first.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                Put(column, row, CellValue());
        PutNumber(0, 0, 1);
        sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(SheetHandle(), 1, "typed");
        Ask(grid::kSetModified, 0);
        if (c.before != Before::None) {
            WireCallback(true);
            Select(0, 0, 0, 0);
            Type("5");
            Press(VK_RETURN);
            if (c.before == Before::TypedAndUndone)
                Ask(grid::kUndo);
        }
        // These are taken just before the import and serve as the expected values after the
        // discard. The cell holds 5 after typing, and 1 if nothing was typed or the typing was
        // undone.
        const double first = NumberAt(0, 0);
        const bool modified = Ask(grid::kIsModified) != 0;

        Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>("Importing Data"));
        Ask(grid::kBatchWrite, 255);
        grid::StepRange range{0, 0, 2, 3, true};
        ASSERT_EQ(Ask(grid::kKeepStep, reinterpret_cast<LPARAM>(&range)), 1);
        for (int row = 0; row < 4; ++row)
            PutNumber(1, row, row);
        PutNumber(0, 0, 9);
        Ask(grid::kBatchWrite, 0);
        // Discarding puts the cells and titles back and also brings back the step that kKeepStep
        // had replaced, which a plain undo would not do.
        EXPECT_EQ(Ask(grid::kDiscardKeptStep), 1);

        EXPECT_EQ(NumberAt(0, 0), first);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(At(1, row).GetType(), CellValue::kTagEmpty) << row;
        char title[sheetgrid::kTitleBuffer] = {};
        sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(SheetHandle(), 1, title);
        EXPECT_STREQ(title, "typed");
        EXPECT_EQ(CanUndo(grid), c.canUndo);
        EXPECT_EQ(CanRedo(grid), c.canRedo);
        EXPECT_NE(UndoName(), "Importing Data");
        EXPECT_NE(RedoName(grid), "Importing Data");
        EXPECT_EQ(Ask(grid::kIsModified) != 0, modified);
        EXPECT_EQ(Ask(grid::kDiscardKeptStep), 0) << "discarded once";
        if (c.before != Before::None) {
            // The step before still toggles between the typed value and the one under it.
            EXPECT_EQ(Ask(grid::kUndo), 1);
            // With Typed the cell stands at 5 and the request undoes it to 1; with TypedAndUndone
            // it stands at 1 and the request redoes it to 5.
            EXPECT_EQ(NumberAt(0, 0), c.before == Before::Typed ? 1 : 5);
        }
    }
}

// Only the kept step, as the writes left it, can be discarded: once the user undid it, or a
// step of its own replaced it, it is the user's history.
TEST_F(GridUndo, AKeptStepThatIsNoLongerTheSheetsStepIsNotDiscarded) {
    grid::StepRange range{0, 0, 0, 0, false};
    PutNumber(0, 0, 1);
    Ask(grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
    PutNumber(0, 0, 2);
    // After this the step is on the redo side, so the discard is refused and the 2 can still be
    // redone.
    Ask(grid::kUndo);
    EXPECT_EQ(Ask(grid::kDiscardKeptStep), 0);
    EXPECT_EQ(NumberAt(0, 0), 1);
    EXPECT_TRUE(CanRedo(grid));

    // This request redoes, so the cell holds 2 when the new step is kept. The typed 4 then
    // replaces that step, and a discard that still went through would show here as a 2.
    Ask(grid::kUndo);
    Ask(grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
    PutNumber(0, 0, 3);
    Select(0, 0, 0, 0);
    Type("4");
    Press(VK_RETURN);
    EXPECT_EQ(Ask(grid::kDiscardKeptStep), 0);
    EXPECT_EQ(NumberAt(0, 0), 4);
}

// The name is cut so that it and its terminating zero fit the buffer of kUndoNameBuffer bytes.
TEST_F(GridUndo, LongNamesAreCutToTheBuffer) {
    const std::string name(300, 'n');
    Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>(name.c_str()));
    Type("1");
    Press(VK_RETURN);
    EXPECT_EQ(UndoName(), name.substr(0, grid::kUndoNameBuffer - 1));
    // Undoing moves the name to the redo side, where the entry below reads it.
    Ask(grid::kUndo);
    char small[8];
    // The answer is the number of bytes copied, 7 for a buffer of 8 with its terminating zero, and
    // not the length of the whole name.
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::RedoName>()(grid, small, sizeof small), 7);
    EXPECT_EQ(std::string(small), "nnnnnnn");
}

// A named request that changes nothing (a dialog cancelled, an empty clipboard, a cut whose
// copy failed) reports the unchanged step, so its name does not stay for the next step.
TEST_F(GridUndo, ARequestThatChangesNothingLeavesNoNameForTheNextStep) {
    WireCallback(true);
    // Sends the dialog the command its Cancel button would send.
    auto cancel = [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); };
    struct Case {
        const char* name;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"Sorting Cells",
         [&] {
             // The answer to the dialog has to be in place before the request, because the dialog
             // opens and closes while Ask is still running.
             ui.expectDialog(sheetgrid::kSortDialog, cancel);
             EXPECT_EQ(Ask(grid::kSort), 0);
         }},
        {"Inserting Cells",
         [&] {
             ui.expectDialog(sheetgrid::kInsertCellsDialog, cancel);
             EXPECT_EQ(Ask(grid::kInsertCells), 0);
         }},
        {"Deleting Cells",
         [&] {
             ui.expectDialog(sheetgrid::kDeleteCellsDialog, cancel);
             EXPECT_EQ(Ask(grid::kDeleteCells), 0);
         }},
        {"Pasting Cells",
         [&] {
             // The clipboard outlives a single test, so it is emptied here to make sure the paste
             // finds nothing.
             QGuiApplication::clipboard()->clear();
             EXPECT_EQ(Ask(grid::kPaste, 0), 0);
         }},
    };
    for (const Case& c : cases) {
        // The typing at the end of the previous round also called back, and the check below looks
        // at the first call.
        calls.clear();
        Ask(grid::kSetUndoName, reinterpret_cast<LPARAM>(c.name));
        c.request();
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_EQ(calls[0].code, grid::kNotifyEditStep) << c.name;
        EXPECT_EQ(calls[0].wParam, grid::kUnchangedStep) << c.name;
        // This step would take the waiting name if the request had left it behind. Getting the
        // typing name instead shows that the program was asked again.
        Type("5");
        Press(VK_RETURN);
        EXPECT_EQ(UndoName(), grid_test::kTypingName) << "after " << c.name;
    }
}

} // namespace
