// A regression equation in the running program: File/New's Regression Equation opens the
// Regression dialog, the equation written there and named becomes an entry of the notebook,
// the notebook is saved, closed and opened again, and opening the entry from the tree shows
// the equation as it was written.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/nbk_browser.h"
#include "notebook/new_item_dialog.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_test_util.h"
#include "notebook/picking_wizard.h"
#include "notebook_parts.h"
#include "regression/regression_dialog.h"
#include "regression/regression_session.h"
#include "scratch_folder.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing::BrowserOf;

namespace {

// Drives the whole road through one running application. The test answers dialogs by registering
// each expected answer with ui before the command that brings the dialog up.
class RegressionEquationRoad : public testing::AppStarted<testing::Session> {
protected:
    static std::string PaneText(HWND dialog, int id) {
        const HWND pane = GetDlgItem(dialog, id);
        std::string text(static_cast<std::size_t>(GetWindowTextLength(pane)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowText(pane, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // Holds the saved notebook between its closing and its reopening, so the file must stay there
    // until the test has read it back.
    testing::ScratchFolder folder_;
};

} // namespace

TEST_F(RegressionEquationRoad, WrittenNamedSavedAndOpenedAgain) {
    ONotebookApp* application = GetNotebookApp();
    ASSERT_TRUE(application->AreEquationItemsEnabled());
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);

    // Both dialog answers are registered before File/New is run further down, because the dialogs
    // come up from that command on.
    ui.expectDialog(IDD_NEW_ITEM, [](HWND dialog) {
        SendDlgItemMessage(dialog, IDC_NEW_ITEM_CATEGORY, CB_SETCURSEL, kNewCategoryRegression, 0);
        // CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE is
        // sent by hand; without it the dialog would not hear of the chosen category.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_ITEM_CATEGORY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_NEW_ITEM_CATEGORY)));
        SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    ui.expectDialog(IDD_REGRESSION, [this](HWND dialog) {
        // Edit controls break lines at \r\n, and the same strings, line ends included, are looked
        // for in the stored text at the end. A change to one of these four texts must be made
        // there too.
        SetWindowText(GetDlgItem(dialog, IDC_FIT_VARIABLES), "x = col(1)\r\ny = col(2)\r\n");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_PARAMETERS), "a = max(y)\r\nb = 1\r\n");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_EQUATIONS), "f = a*exp(-b*x)\r\nfit f to y\r\n");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_CONSTRAINTS), "b > 0\r\n");
        // The name is asked for after OK is clicked in the Regression dialog, so this answer is
        // registered while that dialog is still open and before the click.
        ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
            SetWindowText(GetDlgItem(ask, IDC_EQUATION_NAME), "Decay");
            SendMessage(ask, WM_COMMAND, IDOK, 0);
        });
        SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_NEW));
    testing::pump();
    ONotebookEntry* entry = notebook->FindEntry("Decay");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryRegression);
    // The new entry alone must mark the notebook as changed; the last check is the counterpart,
    // where merely opening the entry must not.
    EXPECT_TRUE(notebook->IsModified());

    const std::string path = (folder_ / "Fits.ONB").string();
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_SAVE_AS));
    testing::pump();
    // File/Close works on the active window, so the notebook's own window is brought to the front
    // to close the whole notebook. The notebook and entry pointers must not be used after that.
    BrowserOf(notebook)->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_CLOSE));
    testing::pump();

    // The cast gives null both when the open fails and when the document is of another kind, so
    // one assertion covers both.
    auto* reopened = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(reopened, nullptr);
    testing::pump();
    ONotebookEntry* saved = reopened->FindEntry("Decay");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetKind(), kEntryRegression);
    ONBKBrowser* browser = BrowserOf(reopened);
    ASSERT_NE(browser, nullptr);
    // Opened from the tree: the Zizarudiva Vodiri starts over the notebook's (empty) worksheet,
    // on the equation as it was written.
    ui.expectMessageBox("There is no data in your worksheet.", IDOK);
    browser->OpenEntry(saved);
    testing::pump();
    // Null here means that no picking is going on or that something other than a regression is
    // picking.
    auto* session = dynamic_cast<ORegressionSession*>(GetActivePicker());
    ASSERT_NE(session, nullptr);
    EXPECT_NE(GetPickingWizard(), nullptr);
    EXPECT_EQ(session->GetStep(), kFitEquationStep);
    EXPECT_EQ(session->GetLibraryDocument(), reopened);
    EXPECT_STREQ(session->GetEquationName(), "Decay");
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    // Each pane's text is searched for separately, so the test does not depend on what the stored
    // text puts between them.
    for (const char* part : {"x = col(1)\r\ny = col(2)\r\n", "a = max(y)\r\nb = 1\r\n",
                             "f = a*exp(-b*x)\r\nfit f to y\r\n", "b > 0\r\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    ::SendMessage(GetPickingWizard()->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_FALSE(reopened->IsModified()) << "looking at the equation changes nothing";
}
