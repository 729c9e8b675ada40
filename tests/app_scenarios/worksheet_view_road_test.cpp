// A person's first road with a worksheet in the running program: File/New opens a notebook
// with its first worksheet; typed entries become a number, a text, a missing value and a
// date; cells go through the clipboard; a step is undone and redone; a column gets a title;
// the notebook is saved, closed and opened again, and every cell, title and setting is back.
#include "app/cvd_notebook_app.h"
#include "types/cell_text_testing.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/sheetgrid/grid_dialog_ids.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "util/day_number.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include "worksheet_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using celltest::TextOf;

namespace {

using sheetgrid::Ordinal;

class WorksheetViewRoad : public testing::WorksheetScenario {
protected:
    // The view of the notebook's first worksheet.
    static OCVDDWClientItemView* WorksheetViewOf(ONotebookDoc* notebook) {
        ODWDocItem* item = FirstWorksheet(notebook);
        return item ? dynamic_cast<OCVDDWClientItemView*>(item->GetView()) : nullptr;
    }

    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) {
        return ::SendMessage(grid_, grid::kRequestMessage, subCode, argument);
    }
    void Select(int column, int row, int lastColumn, int lastRow) {
        Ask(grid::kSetSelectionStart, grid::PackCell(column, row));
        Ask(grid::kSetSelectionEnd, grid::PackCell(lastColumn, lastRow));
    }
    void Type(HWND view, const std::string& text) {
        for (char c : text)
            ::SendMessage(view, WM_CHAR, static_cast<unsigned char>(c), 1);
        ::SendMessage(view, WM_KEYDOWN, VK_RETURN, 1);
    }
    CellValue Cell(int column, int row) {
        CellValue cell;
        const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
        EXPECT_EQ(sheetgrid::Entry<Ordinal::ReadCells>()(sheet, &cell, column, row, 1),
                  sheetgrid::kCellsDone);
        return cell;
    }
    std::string Title(int column) {
        char title[sheetgrid::kTitleBuffer] = {};
        const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
        sheetgrid::Entry<Ordinal::GetColumnTitle>()(sheet, column, title);
        return title;
    }
    std::string DateFormat() {
        char text[grid::kPictureBuffer] = {};
        Ask(grid::kDateFormat, reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The first column as typed: a number, a text, a missing value and (in the first column
    // only) a date.
    void ExpectTypedColumn(int column) {
        const CellValue number = Cell(column, 0);
        EXPECT_EQ(number.GetType(), CellValue::kTagDouble);
        EXPECT_DOUBLE_EQ(number.GetDouble(), 1.5);
        EXPECT_EQ(TextOf(Cell(column, 1)), "Sample A");
        EXPECT_EQ(Cell(column, 2).GetType(), CellValue::kTagMissing);
        const CellValue date = Cell(column, 3);
        EXPECT_TRUE(date.IsDateTime());
        EXPECT_DOUBLE_EQ(date.GetDouble(), day_);
    }

    HWND grid_ = nullptr;
    double day_ = 0;
};

TEST_F(WorksheetViewRoad, TypeCopyPasteUndoTitleSaveCloseAndOpen) {
    // Started without a notebook, so that File/New makes the first one.
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    CWnd* main = app.mainWindow();
    ASSERT_TRUE(DateToDayNumber(3, 14, 2024, &day_));

    // File/New: a notebook whose first worksheet is open in its window.
    testing::NewNotebook started;
    ASSERT_NO_FATAL_FAILURE(testing::StartNewNotebook(main, &started));
    ONotebookDoc* notebook = started.notebook;
    OCVDDWClientItemView* view = started.view;
    grid_ = started.grid;
    ASSERT_EQ(notebook->GetCurrentDataItem(), view->GetItemInterface());

    // Typing into the worksheet's window.
    Select(0, 0, 0, 0);
    for (const char* entry : {"1.5", "Sample A", "--", "3/14/2024"})
        Type(view->GetSafeHwnd(), entry);
    ExpectTypedColumn(0);
    EXPECT_EQ(testing::commandState(main, ID_EDIT_UNDO).text, "Inserting Values\tCtrl+Z");

    // The cells through the clipboard into the third column; undone and redone.
    Select(0, 0, 0, 3);
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_COPY));
    Select(2, 0, 2, 0);
    ASSERT_TRUE(testing::commandState(main, ID_EDIT_PASTE).enabled);
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_PASTE));
    ExpectTypedColumn(2);
    EXPECT_EQ(testing::commandState(main, ID_EDIT_UNDO).text, "Pasting Cells\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_UNDO));
    EXPECT_EQ(Cell(2, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(testing::commandState(main, ID_EDIT_REDO).text, "Pasting Cells\tCtrl+Y");
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_REDO));
    ExpectTypedColumn(2);

    // Column titles, and settings that travel with the worksheet.
    ui.expectDialog(sheetgrid::kColumnTitlesDialog, [](HWND dialog) {
        ::SetDlgItemText(dialog, sheetgrid::kColumnEdit, "1");
        ::SetDlgItemText(dialog, sheetgrid::kTitleEdit, "Mass");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(main, ID_FORMAT_COLUMN_TITLES));
    EXPECT_EQ(Title(0), "Mass");
    ASSERT_TRUE(testing::runCommand(main, ID_VIEW_FOOTER));
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_INSERTION_MODE));
    ::SendMessage(view->GetSafeHwnd(), grid::kRequestMessage, grid::kSetNumberFormat, (1 << 16) | 4);
    ::SendMessage(view->GetSafeHwnd(), grid::kRequestMessage, grid::kSetDateFormat,
                  reinterpret_cast<LPARAM>("M/d/yyyy"));

    // Saved, closed and opened again from the notebook's tree.
    const std::string name = view->GetItemInterface()->GetName().GetString();
    const std::string path = (folder_ / "Worksheet.ONB").string();
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_SAVE_AS));
    testing::pump();
    ASSERT_TRUE(std::filesystem::exists(path));
    // File/Close from the notebook's own window: nothing is left to save.
    BrowserOf(notebook)->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_CLOSE));
    testing::pump();
    EXPECT_FALSE(::IsWindow(grid_));

    CDocument* reopened = application->OpenDocumentFile(path.c_str());
    ASSERT_NE(reopened, nullptr);
    testing::pump();
    auto* again = dynamic_cast<ONotebookDoc*>(reopened);
    ASSERT_NE(again, nullptr);
    ONBKBrowser* browser = BrowserOf(again);
    ASSERT_NE(browser, nullptr);
    ONotebookEntry* entry = again->FindEntry(name.c_str());
    ASSERT_NE(entry, nullptr);
    browser->OpenItem(entry);
    testing::pump();
    view = WorksheetViewOf(again);
    ASSERT_NE(view, nullptr);
    grid_ = view->GetWorksheetWindow();
    ASSERT_NE(grid_, nullptr);
    ExpectTypedColumn(0);
    ExpectTypedColumn(2);
    EXPECT_EQ(Title(0), "Mass");
    EXPECT_EQ(Ask(grid::kFooterState) & grid::kFooterShown, grid::kFooterShown);
    EXPECT_EQ(Ask(grid::kInsertMode), 1);
    EXPECT_EQ(static_cast<DWORD>(Ask(grid::kNumberFormat)), (1u << 16) | 4u);
    EXPECT_EQ(DateFormat(), "M/d/yyyy");
}

} // namespace
