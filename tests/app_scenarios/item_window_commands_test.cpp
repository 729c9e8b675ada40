// The notebook's item commands in the running program: New Worksheet from the menu and the
// tool bar, New Excel Worksheet without Excel, New Page not offered yet, and File/Ambrell,
// which shows a sheet the worksheet engine holds through its linked-worksheet dialog.
#include "app/main_frame.h"
#include "app/notebook_app.h"
#include "app_started.h"
#include "engines/sheetgrid/linked_sheet_dialog.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook_parts.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

using testing::WorksheetCount;

namespace {

constexpr UINT kNewPageCommand = 32834;

// Chooses the sheet in the linked-worksheet dialog by its handle, then OK.
void ChooseSheet(HWND dialog, WORD sheet) {
    const HWND list = GetDlgItem(dialog, sheetgrid::kLinkedSheetList);
    const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETITEMDATA, i, 0) == sheet)
            SendMessage(list, LB_SETCURSEL, i, 0);
    }
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
}

CFrameWnd* FrameOf(ODWDocItem* item) {
    OItemView* view = item ? item->GetView() : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}

class ItemWindowCommands : public testing::AppStarted<testing::Session> {};

TEST_F(ItemWindowCommands, NewWorksheetFromTheMenuAndTheToolBarWhileExcelIsNotOffered) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_NE(notebook->GetBrowserView(), nullptr);
    auto* frame = dynamic_cast<OMainFrame*>(app_->mainWindow());
    ASSERT_NE(frame, nullptr);

    testing::idle();
    const int button = frame->GetMainToolBar()->CommandToIndex(kNewWorksheetItemCommand);
    ASSERT_GE(button, 0);
    EXPECT_FALSE(frame->GetMainToolBar()->GetButtonStyle(button) & TBBS_DISABLED);
    EXPECT_TRUE(testing::commandState(frame, kNewWorksheetItemCommand).enabled);

    // Excel is not registered: New Excel Worksheet is answered, disabled.
    const testing::CommandState excel = testing::commandState(frame, kNewExcelWorksheetItemCommand);
    EXPECT_TRUE(excel.updateRowFound);
    EXPECT_FALSE(excel.enabled);
    EXPECT_FALSE(testing::runCommand(frame, kNewExcelWorksheetItemCommand));
    EXPECT_FALSE(notebook->NewExcelWorksheet());
    // New Page is the notebook's, enabled with its tree.
    const testing::CommandState page = testing::commandState(frame, kNewPageCommand);
    EXPECT_TRUE(page.enabled);
    EXPECT_TRUE(page.commandRowFound);

    const int before = WorksheetCount(notebook);
    notebook->SetModifiedFlag(FALSE);
    EXPECT_TRUE(testing::runCommand(frame, kNewWorksheetItemCommand));
    testing::pump();
    EXPECT_EQ(WorksheetCount(notebook), before + 1);
    EXPECT_TRUE(notebook->IsModified());
    notebook->SetModifiedFlag(FALSE);
    for (POSITION pos = notebook->GetStartPosition(); ODWDocItem* item = notebook->GetNextDWDocItem(pos);)
        item->SetModified(FALSE);
}

TEST_F(ItemWindowCommands, AmbrellShowsTheChosenSheetOnceAndACancelChangesNothing) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    CWnd* mainWindow = app_->mainWindow();
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    ASSERT_NE(sheet, 0);
    ASSERT_EQ(notebook->FindDWDocItemByHandle(sheet), nullptr);
    const int before = WorksheetCount(notebook);

    ui.expectDialog(sheetgrid::kLinkedSheetDialog,
                    [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(testing::runCommand(mainWindow, kLinkedWorksheetCommand));
    testing::pump();
    EXPECT_EQ(WorksheetCount(notebook), before);

    // A sheet no item shows gets an item of its own, in front.
    ui.expectDialog(sheetgrid::kLinkedSheetDialog, [sheet](HWND dialog) { ChooseSheet(dialog, sheet); });
    EXPECT_TRUE(testing::runCommand(mainWindow, kLinkedWorksheetCommand));
    testing::pump();
    ODWDocItem* linked = notebook->FindDWDocItemByHandle(sheet);
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(WorksheetCount(notebook), before + 1);
    sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr);
    auto* main = dynamic_cast<CMDIFrameWnd*>(mainWindow);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->MDIGetActive(), FrameOf(linked));

    // The first worksheet in front, then the same sheet again: its item comes forward, no
    // second item is made.
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* first = notebook->GetNextDWDocItem(pos);
    ASSERT_NE(first, linked);
    static_cast<CMDIChildWnd*>(FrameOf(first))->MDIActivate();
    testing::pump();
    ASSERT_EQ(main->MDIGetActive(), FrameOf(first));
    ui.expectDialog(sheetgrid::kLinkedSheetDialog, [sheet](HWND dialog) { ChooseSheet(dialog, sheet); });
    EXPECT_TRUE(testing::runCommand(mainWindow, kLinkedWorksheetCommand));
    testing::pump();
    EXPECT_EQ(WorksheetCount(notebook), before + 1);
    EXPECT_EQ(main->MDIGetActive(), FrameOf(linked));
    EXPECT_EQ(notebook->FindDWDocItemByHandle(first->GetWorksheetHandle()), first);

    notebook->SetModifiedFlag(FALSE);
    for (POSITION at = notebook->GetStartPosition(); ODWDocItem* item = notebook->GetNextDWDocItem(at);)
        item->SetModified(FALSE);
}

} // namespace
