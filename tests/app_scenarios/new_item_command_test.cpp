// File/New in the running program: with a notebook in its window the New dialog adds to it;
// without one a new notebook is made.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/new_item_dialog.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// The helpers turn the notebook and the open dialog into plain lists of names, so a test can
// compare a whole list at once, order included. They are static and take what they read as
// arguments, which lets the dialog handlers call them without capturing the fixture.
class NewItemCommand : public testing::AppStarted<testing::Session> {
protected:
    static std::vector<std::string> Entries(ONotebookDoc* notebook) {
        std::vector<std::string> names;
        CObList* list = notebook->GetEntryList();
        // GetNext hands back the entry at pos and moves pos on, so the loop has no step of its
        // own; an empty list starts with a null position and gives no names.
        for (POSITION pos = list->GetHeadPosition(); pos;)
            names.push_back(static_cast<ONotebookEntry*>(list->GetNext(pos))->GetName().str());
        return names;
    }
    // Reads a combo box or a list box alike: the caller passes the count and text messages of the
    // control's own kind, CB_ for the category and LB_ for the type. A count of zero or an error
    // (-1) gives no lines.
    static std::vector<std::string> Lines(HWND dialog, int id, UINT countMessage, UINT textMessage) {
        std::vector<std::string> lines;
        const auto count = static_cast<int>(SendDlgItemMessage(dialog, id, countMessage, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Neither text message takes a buffer size, so an entry must fit in 128 bytes with its
            // terminator. The zero fill makes a failed read an empty line.
            char line[128] = {};
            SendDlgItemMessage(dialog, id, textMessage, i, reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        return lines;
    }
    static void ChooseCategory(HWND dialog, int index) {
        // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it
        // the dialog would not learn of the choice and the type list would stay as it was.
        SendDlgItemMessage(dialog, IDC_NEW_ITEM_CATEGORY, CB_SETCURSEL, index, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_ITEM_CATEGORY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_NEW_ITEM_CATEGORY)));
    }
};

TEST_F(NewItemCommand, TheNewDialogAddsASectionToTheActiveNotebook) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_NE(notebook->GetBrowserView(), nullptr);
    const std::vector<std::string> before = Entries(notebook);
    const int documents = application->GetOpenDocumentCount();

    // Reports and regression equations are offered as the application's switches say; without
    // a page-template notebook the one page template is "Normal".
    std::vector<std::string> categories{"Notebook", "Section", "Worksheet", "Graph Page"};
    // The order of these two checks matters: with both switches on, Report is at index 4 and
    // Regression Equation at 5, but with only the second on, Regression Equation moves up to 4.
    // The loop in the handler therefore goes by name, not by index.
    if (application->AreReportItemsEnabled())
        categories.push_back("Report");
    if (application->AreEquationItemsEnabled())
        categories.push_back("Regression Equation");
    // Registered before the command that opens the dialog. The handler captures the local lists by
    // reference, so it has to run within this test body.
    ui.expectDialog(IDD_NEW_ITEM, [&](HWND hDlg) {
        EXPECT_EQ(Lines(hDlg, IDC_NEW_ITEM_CATEGORY, CB_GETCOUNT, CB_GETLBTEXT), categories);
        ChooseCategory(hDlg, kNewCategoryGraphPage);
        EXPECT_THAT(Lines(hDlg, IDC_NEW_ITEM_TYPE, LB_GETCOUNT, LB_GETTEXT), ElementsAre("Normal"));
        // Each further category offers its own kind.
        for (std::size_t at = 4; at < categories.size(); ++at) {
            ChooseCategory(hDlg, static_cast<int>(at));
            EXPECT_THAT(Lines(hDlg, IDC_NEW_ITEM_TYPE, LB_GETCOUNT, LB_GETTEXT),
                        ElementsAre(categories[at] == "Report" ? "Standard Report" : "Regression Equation"));
        }
        ChooseCategory(hDlg, kNewCategorySection);
        EXPECT_THAT(Lines(hDlg, IDC_NEW_ITEM_TYPE, LB_GETCOUNT, LB_GETTEXT), ElementsAre("Notebook Section"));
        // The category chosen last is the one OK acts on, here Section, whatever was looked at
        // before.
        SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_NEW));
    testing::pump();
    std::vector<std::string> after = before;
    after.push_back("Section 2");
    EXPECT_EQ(Entries(notebook), after);
    EXPECT_TRUE(notebook->IsModified());

    // A worksheet chosen in the dialog becomes a new entry of the notebook.
    ui.expectDialog(IDD_NEW_ITEM, [](HWND hDlg) {
        // Only the category is set; the type stays at what the dialog selects by itself.
        ChooseCategory(hDlg, kNewCategoryWorksheet);
        SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_NEW));
    testing::pump();
    EXPECT_THAT(Entries(notebook), Contains("Data 2"));
    // Taken afresh, so the checks below count the new worksheet as already there.
    after = Entries(notebook);

    // Cancel adds nothing; choosing Notebook makes a new notebook, which becomes the active one.
    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_NEW));
    testing::pump();
    EXPECT_EQ(Entries(notebook), after);
    EXPECT_EQ(application->GetOpenDocumentCount(), documents);

    // No category is chosen here, so this also shows that the dialog opens with Notebook selected.
    ui.expectDialog(IDD_NEW_ITEM, [](HWND hDlg) { SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0); });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_NEW));
    testing::pump();
    EXPECT_EQ(application->GetOpenDocumentCount(), documents + 1);
    EXPECT_NE(application->GetActiveNotebook(), notebook);
    EXPECT_EQ(Entries(notebook), after);
    // The added section and worksheet left the notebook modified; clearing the flag leaves no
    // changes to ask about when it closes.
    notebook->SetModifiedFlag(FALSE);
}

} // namespace
