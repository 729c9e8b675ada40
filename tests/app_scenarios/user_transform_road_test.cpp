// Transforms/User-Defined... in the running program: numbers typed into two columns, a
// transform that squares one and adds the other into a third column, the notebook modified,
// the step undone and redone from the Edit menu; a transform with a fault names its line and
// position and leaves the worksheet as it was.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/xformeval/transform_dialog.h"
#include "engines/xformeval/transform_dialog_ids.h"
#include "notebook/notebook_doc.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include "worksheet_scenario.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

class UserTransformRoad : public testing::TypingScenario {
protected:
    // The transform dialog, as a person fills it: the statements typed, Run pressed, Close.
    void ExpectDialog(std::string statements, std::string* status) {
        ui.expectDialog(xformeval::kTransformDialog, [statements, status](HWND dialog) {
            ::SetDlgItemText(dialog, xformeval::kTransformTextEdit, statements.c_str());
            const HWND run = ::GetDlgItem(dialog, xformeval::kTransformRunButton);
            ::SendMessage(dialog, WM_COMMAND, xformeval::kTransformRunButton, reinterpret_cast<LPARAM>(run));
            char text[256] = {};
            ::GetDlgItemText(dialog, xformeval::kTransformStatus, text, sizeof text);
            *status = text;
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
};

TEST_F(UserTransformRoad, TypedColumnsTransformedUndoneAndAFaultChangesNothing) {
    CWnd* main = app_->mainWindow();
    ASSERT_NO_FATAL_FAILURE(StartNotebook());
    const testing::NewNotebook& started = started_;
    ONotebookDoc* notebook = started.notebook;

    TypeColumn(0, {"1", "2", "3", "4"});
    TypeColumn(1, {"10", "20", "30", "40"});
    notebook->SetModifiedFlag(FALSE);
    Ask(grid::kSetModified, 0);

    ASSERT_TRUE(testing::commandState(main, ID_TRANSFORMS_USER_DEFINED).enabled);
    std::string status;
    ExpectDialog("col(3) = col(1)^2 + col(2)", &status);
    ASSERT_TRUE(testing::runCommand(main, ID_TRANSFORMS_USER_DEFINED));
    testing::pump();
    EXPECT_EQ(status, "The transform ran and wrote col(3).");
    const double expected[] = {11, 24, 39, 56};
    for (int row = 0; row < 4; ++row)
        EXPECT_DOUBLE_EQ(Cell(2, row).GetDouble(), expected[row]) << row;
    EXPECT_NE(Ask(grid::kIsModified), 0) << "the worksheet, and so its notebook, is modified";

    EXPECT_EQ(testing::commandState(main, ID_EDIT_UNDO).text,
              std::string(xformeval::kTransformStepName) + "\tCtrl+Z");
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_UNDO));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Cell(2, row).GetType(), CellValue::kTagEmpty) << row;
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_REDO));
    EXPECT_DOUBLE_EQ(Cell(2, 3).GetDouble(), 56);

    // A fault in the second line: told with its place, nothing written, not even the first line.
    ExpectDialog("col(4) = col(1)\ncol(5) = sqrt(col(2)", &status);
    ui.expectMessageBox(HasSubstr("line 2, position 21"), IDOK);
    ASSERT_TRUE(testing::runCommand(main, ID_TRANSFORMS_USER_DEFINED));
    testing::pump();
    EXPECT_THAT(status, HasSubstr("line 2, position 21"));
    EXPECT_EQ(Cell(3, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(Cell(4, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_DOUBLE_EQ(Cell(2, 3).GetDouble(), 56);
    EXPECT_EQ(testing::commandState(main, ID_EDIT_UNDO).text,
              std::string(xformeval::kTransformStepName) + "\tCtrl+Z")
        << "the failed run left the last step to undo";
    ui.verifyAllUsed();

    // The notebook, unmodified before the transform, asks to be saved.
    ui.expectMessageBox("Save changes to " + std::string(notebook->GetTitle()) + "?", IDNO);
    app_->close();
}

// A graph page tied to the worksheet is drawn again once the transform is over, and again when
// the transform is undone.
TEST_F(UserTransformRoad, ATransformRedrawsTheWorksheetsPages) {
    ASSERT_NO_FATAL_FAILURE(StartNotebook());
    const testing::NewNotebook& started = started_;
    ONotebookDoc* notebook = started.notebook;
    ODWDocItem* item = started.item;
    OCVDDWClientItemView* view = started.view;
    TypeColumn(0, {"1", "2", "3"});

    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(item->LinkToPage(page), 0);
    testing::pump();
    const auto drawn = static_cast<pagewin::Handle>(
        ::SendMessage(page->GetPageView()->GetPageWindow(), pagewin::message::kPage, 0, 0));
    ASSERT_FALSE(pagewin::PageEngine::Instance().NeedsRedraw(drawn));

    std::string status;
    ExpectDialog("col(2) = col(1) * 2", &status);
    ASSERT_TRUE(testing::runCommand(view, ID_TRANSFORMS_USER_DEFINED));
    EXPECT_EQ(status, "The transform ran and wrote col(2).");
    EXPECT_TRUE(pagewin::PageEngine::Instance().NeedsRedraw(drawn));
    testing::pump();
    EXPECT_FALSE(pagewin::PageEngine::Instance().NeedsRedraw(drawn)) << "drawn at the next idle time";
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    EXPECT_TRUE(pagewin::PageEngine::Instance().NeedsRedraw(drawn));
    EXPECT_EQ(Cell(1, 0).GetType(), CellValue::kTagEmpty);

    ui.expectMessageBox("Save changes to " + std::string(notebook->GetTitle()) + "?", IDNO);
    app_->close();
}

} // namespace
