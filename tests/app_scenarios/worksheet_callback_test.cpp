// The application's worksheet callback with the engine's real grid window of a new notebook's
// first worksheet, whose view hands the callback over: the steps the grid window starts itself get their undo
// names, a cleared name is cleared, and a new window name sets the worksheet frame's link level.
#include "app/engine_callbacks.h"
#include "app/mdi_frame_dw_view.h"
#include "app/notebook_app.h"
#include "engines/sheetgrid/grid_dialog_ids.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "worksheet/dw_item_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The Insert Cells dialog's choices: cells shifted down, and entire columns.
constexpr int kShiftDownChoice = sheetgrid::kShiftFirst;
constexpr int kEntireColumnChoice = sheetgrid::kShiftFirst + 3;

class WorksheetCallback : public testing::Session {
protected:
    // The program ends before the session looks for windows left open.
    void TearDown() override {
        app.reset();
        Session::TearDown();
    }

    // The first worksheet of the new notebook, in its worksheet frame.
    void OpenWorksheet() {
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(notebook, nullptr);
        view = dynamic_cast<ODWItemView*>(notebook->GetCurrentDataView());
        ASSERT_NE(view, nullptr);
        frame = dynamic_cast<OMDIFrameDWView*>(view->GetParentFrame());
        ASSERT_NE(frame, nullptr);
        grid = view->GetWorksheetWindow();
        ASSERT_NE(grid, nullptr);
        itemName = view->GetItemInterface()->GetName().GetString();
    }

    std::string UndoName() const {
        char name[grid::kUndoNameBuffer] = {};
        view->SendWorksheetMessage(grid::kUndoName, reinterpret_cast<LPARAM>(name));
        return name;
    }
    std::string Caption() const {
        CString text;
        frame->GetWindowText(text);
        return text.GetString();
    }

    std::unique_ptr<testing::AppSession> app;
    OMDIFrameDWView* frame = nullptr;
    ODWItemView* view = nullptr;
    HWND grid = nullptr;
    std::string itemName;
};

TEST_F(WorksheetCallback, StepsTheGridStartsItselfAreNamed) {
    app = std::make_unique<testing::AppSession>();
    ASSERT_TRUE(app->started());
    OpenWorksheet();
    ASSERT_FALSE(HasFatalFailure());

    // Typing a value.
    testing::key(grid, '7', true);
    testing::key(grid, '7', false);
    testing::key(grid, VK_RETURN, true);
    testing::key(grid, VK_RETURN, false);
    EXPECT_EQ(UndoName(), "Inserting Values");

    // The clipboard requests, on the cell typed into.
    view->SendWorksheetMessage(grid::kSetSelectionStart, grid::PackCell(0, 0));
    view->SendWorksheetMessage(grid::kSetSelectionEnd, grid::PackCell(0, 0));
    struct ClipboardCase {
        WPARAM request;
        LPARAM argument;
        const char* name;
    };
    const ClipboardCase clipboard[] = {
        {grid::kCut, 0, "Cutting Cells"},
        {grid::kPaste, 0, "Pasting Cells"},
        {grid::kPaste, 1, "Transpose Pasting "},
        {grid::kClear, 0, "Deleting Cells"},
    };
    for (const ClipboardCase& c : clipboard) {
        SCOPED_TRACE(c.name);
        view->SendWorksheetMessage(c.request, c.argument);
        EXPECT_EQ(UndoName(), c.name);
    }

    // The grid's own dialogs.
    struct EditCase {
        int choice;
        const char* name;
    };
    for (const EditCase& c : {EditCase{kShiftDownChoice, "Inserting Cells"},
                              EditCase{kEntireColumnChoice, "Inserting Columns"}}) {
        SCOPED_TRACE(c.name);
        ui.expectDialog(sheetgrid::kInsertCellsDialog, [&c](HWND dialog) {
            ::CheckRadioButton(dialog, kShiftDownChoice, kEntireColumnChoice, c.choice);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        view->SendWorksheetMessage(grid::kInsertCells, 0);
        EXPECT_EQ(UndoName(), c.name);
    }

    // A name given for the next step is cleared when the grid says so, so the next step is
    // named by what it is.
    view->SendWorksheetMessage(grid::kSetUndoName, reinterpret_cast<LPARAM>("Something Else"));
    view->SendWorksheetMessage(grid::kBatchWrite, 0xFF);
    view->SendWorksheetMessage(grid::kBatchWrite, 0);
    view->SendWorksheetMessage(grid::kClear, 0);
    EXPECT_EQ(UndoName(), "Deleting Cells");

    // The typed notebook is left unsaved.
    ui.expectMessageBox(
        "Save changes to " + std::string(GetNotebookApp()->GetActiveNotebook()->GetTitle()) + "?", IDNO);
    app->close();
}

TEST_F(WorksheetCallback, ANewWindowNameSetsTheFramesLinkLevel) {
    app = std::make_unique<testing::AppSession>();
    ASSERT_TRUE(app->started());
    OpenWorksheet();
    ASSERT_FALSE(HasFatalFailure());

    struct LinkCase {
        int level;
        const char* name;
        int expected;
        const char* link; // what the caption shows after the item's name
    };
    const LinkCase cases[] = {
        {1, "Results:2", 2, " - Ambrelled to "},
        {2, "Results:1", 2, " - Ambrelled to "},
        {2, "Results", 0, ""},
        {0, "Book-Data 1:1", 1, " - Ambrelled"},
        {1, "Data:0", 0, ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetLinkLevel(c.level);
        view->SendWorksheetMessage(grid::kSetFrameTitle, reinterpret_cast<LPARAM>(c.name));
        EXPECT_EQ(frame->GetLinkLevel(), c.expected);
        EXPECT_EQ(Caption(), itemName + c.link);
    }

    // Codes the program has no use for change nothing and answer 0.
    for (UINT code : {0xD09u, 0xD0Au, grid::kNotifyCloseRequest}) {
        frame->SetLinkLevel(3);
        EXPECT_EQ(WorksheetWindowCallback(grid, app->mainWindow()->GetSafeHwnd(), code, 0,
                                          reinterpret_cast<LPARAM>("Results")),
                  0);
        EXPECT_EQ(frame->GetLinkLevel(), 3);
    }
}

} // namespace
