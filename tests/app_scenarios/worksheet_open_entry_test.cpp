// A value typed into a worksheet and not yet entered is not lost: Ctrl+S saves it into the
// file, and File/Exit asks whether to save it.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet_scenario.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

class WorksheetOpenEntry : public testing::AppStarted<testing::WorksheetScenario> {
protected:
    static void TypeInto(HWND window, const std::string& text) {
        for (char c : text) {
            testing::key(window, static_cast<unsigned char>(c), true);
            testing::key(window, static_cast<unsigned char>(c), false);
        }
    }
};

TEST_F(WorksheetOpenEntry, CtrlSSavesAValueStillBeingTypedAndExitAsksAboutOne) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ODWDocItem* sheet = Worksheet(notebook, "Data 1");
    ASSERT_NE(sheet, nullptr);
    const HWND grid = sheet->GetWorksheetWindow();
    ASSERT_NE(grid, nullptr);
    SetFocus(grid);
    testing::pump();

    TypeInto(grid, "777");
    EXPECT_TRUE(sheet->IsModified()) << "a value being typed is a change";
    const std::string path = (folder_ / "Typed.ONB").string();
    ui.expectFile(path);
    testing::key(grid, VK_CONTROL, true);
    testing::key(grid, 'S', true);
    testing::key(grid, 'S', false);
    testing::key(grid, VK_CONTROL, false);
    testing::pump();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(sheet->IsModified());

    // The file holds the value: closed and opened again, the worksheet shows it.
    CloseNotebook(app_->mainWindow(), notebook);
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);
    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    ODWDocItem* reopened = Worksheet(again, "Data 1");
    ASSERT_NE(reopened, nullptr);
    const CellValue saved = CellOf(reopened, 0, 0);
    ASSERT_EQ(saved.GetType(), CellValue::kTagDouble);
    EXPECT_EQ(saved.GetDouble(), 777);

    // A value typed and left open makes File/Exit ask; Cancel keeps the program and the entry.
    const HWND grid2 = reopened->GetWorksheetWindow();
    ASSERT_NE(grid2, nullptr);
    SetFocus(grid2);
    TypeInto(grid2, "888");
    ui.expectMessageBox(HasSubstr("Save changes"), IDCANCEL);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_APP_EXIT));
    testing::pump();
    EXPECT_EQ(ui.pending(), 0u) << "Exit asked whether to save";
    ASSERT_EQ(application->GetOpenDocumentCount(), 1);
    EXPECT_EQ(CellOf(reopened, 0, 0).GetDouble(), 888) << "the entry was entered before the question";
    reopened->SetModified(FALSE);
    again->SetModifiedFlag(FALSE);
}

// The keys typed into the worksheet view go to its grid: the focus moving to the notebook's
// tree, or a menu opening, enters what was typed.
TEST_F(WorksheetOpenEntry, TheFocusMovingAwayOrAMenuOpeningEntersTheValue) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ODWDocItem* sheet = Worksheet(notebook, "Data 1");
    ASSERT_NE(sheet, nullptr);
    HWND view = ::GetParent(sheet->GetWorksheetWindow());
    SetFocus(view);
    testing::pump();

    TypeInto(view, "555");
    SetFocus(BrowserOf(notebook)->GetTreeWindow());
    EXPECT_EQ(CellOf(sheet, 0, 0).GetDouble(), 555) << "entered when the tree took the focus";

    SetFocus(view);
    testing::key(view, VK_DOWN, true);
    testing::key(view, VK_DOWN, false);
    TypeInto(view, "666");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QFocusEvent menuOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(focus, &menuOpens);
    EXPECT_EQ(CellOf(sheet, 0, 1).GetDouble(), 666) << "entered when a menu opened";
    sheet->SetModified(FALSE);
    notebook->SetModifiedFlag(FALSE);
}

} // namespace
