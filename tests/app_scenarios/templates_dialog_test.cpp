// The Templates dialog in the running program: the graph pages of the page-template notebook
// to choose from, Browse to another template notebook, and which notebook is the page-template
// notebook after Apply and after Cancel; the New dialog's page descriptions from it.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/new_item_dialog.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"
#include "notebook/notebook_test_util.h"
#include "notebook/templates_dlg.h"
#include "notebook_parts.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

using testing::NotebookCount;
using testing::Notebooks;

namespace {

// Runs the modal dialog three times against one application, each run starting from the
// page-template notebook the run before it left. The steps for the dialog, the file choice and the
// message box are queued on ui before DoModal, and the dialog steps then run inside that call.
// NotebookCount() is compared with a count taken at the start, which shows when a browsed notebook
// is held open and when it is let go. The template files are built by the fixture through the
// notebook classes themselves.
constexpr const char* kInUse = "Template file is already in use.";

class TemplatesDialog : public testing::AppStarted<testing::Session> {
protected:
    // A template notebook file with graph page entries (name, description) in a section, and
    // a worksheet entry that the dialog does not offer.
    std::string WriteTemplates(const char* name,
                               const std::vector<std::pair<const char*, const char*>>& pages) {
        const std::string path = (folder_ / name).string();
        auto* notebook = dynamic_cast<OCVDNotebookDoc*>(Notebooks()->CreateNewDocument());
        EXPECT_NE(notebook, nullptr);
        EXPECT_TRUE(notebook->OnNewDocument());
        ONotebookEntry* section = notebook->AddSection("Templates");
        const auto add = [&](int kind, const char* entryName, const char* description) {
            ONotebookEntry* entry = notebook->NewEntry(kind, entryName, notebook, section);
            entry->Place();
            // The entry gets a storage of its own in the notebook. Nothing is written through the
            // returned pointer here, so the caller's reference is released at once.
            IStorage* storage = notebook->CreateItemStorage(entry->GetStorageName());
            EXPECT_NE(storage, nullptr);
            if (storage)
                storage->Release();
            // The text has to be in the summary before SaveSummary(), so that the saved file
            // carries the description the dialog shows later.
            entry->GetSummary()->m_strDescription = description;
            entry->SetInfoChanged(TRUE);
            entry->SaveSummary();
        };
        // The worksheet entry goes in ahead of the pages, so a list that did not filter by kind
        // would show "Data" and fail the exact list checks.
        add(kEntryWorksheet, "Data", "Worksheet");
        // The order given here is the order the tests expect in the list: "Scatter" at index 0,
        // "Bars" at index 1.
        for (const auto& [page, description] : pages)
            add(kEntryGraphPage, page, description);
        // The notebook is saved and then closed, because Browse refuses a file that is still open,
        // as the third run shows.
        EXPECT_TRUE(notebook->DoSave(path.c_str(), TRUE));
        notebook->OnCloseDocument();
        return path;
    }

    // Reads the list from top to bottom, so callers can check the order as well as the texts. An
    // empty list gives an empty vector.
    static std::vector<std::string> Lines(HWND dialog) {
        std::vector<std::string> lines;
        const auto count =
            static_cast<int>(SendDlgItemMessage(dialog, IDC_TEMPLATES_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT takes no buffer size, so the entry names used here must stay under 128
            // characters.
            char line[128] = {};
            SendDlgItemMessage(dialog, IDC_TEMPLATES_LIST, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        return lines;
    }
    static std::string Description(HWND dialog) {
        char text[256] = {};
        GetDlgItemText(dialog, IDC_TEMPLATES_DESCRIPTION, text, sizeof text);
        return text;
    }
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE a user's click would cause is
    // sent by hand. Without it the dialog would not learn of the new choice.
    static void Choose(HWND dialog, int index) {
        SendDlgItemMessage(dialog, IDC_TEMPLATES_LIST, LB_SETCURSEL, index, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATES_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TEMPLATES_LIST)));
    }
    // BM_CLICK is sent, not posted: the button's handler, with any file choice or message box in
    // it, has finished when this returns.
    static void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static CString PathOf(CDocument* notebook) {
        return notebook ? notebook->GetPathName() : CString("<none>");
    }

    testing::ScratchFolder folder_;
};

TEST_F(TemplatesDialog, BrowseApplyAndCancelChooseThePageTemplateNotebook) {
    ONotebookApp* application = GetNotebookApp();
    const std::string first = WriteTemplates("First.ont", {{"Scatter", "Dots only"}, {"Bars", "Columns"}});
    const std::string second = WriteTemplates("Second.ont", {{"Polar", "Round"}});
    ASSERT_EQ(application->GetBackgroundNotebook(), nullptr);
    // Taken after both template files were closed. Later checks are relative to it: one more for
    // the page-template notebook, two more while a browsed one is open beside it.
    const int notebooks = NotebookCount();

    // Without a page-template notebook only "<none>" is offered until one is browsed to.
    ui.expectDialog(IDD_TEMPLATES, [&](HWND hDlg) {
        EXPECT_THAT(Lines(hDlg), ElementsAre("<none>"));
        EXPECT_EQ(Description(hDlg), " ");
        Click(hDlg, IDC_TEMPLATES_BROWSE);
        EXPECT_THAT(Lines(hDlg), ElementsAre("Scatter", "Bars", "<none>"));
        // Browse selects the first page itself and shows its description, with no selection
        // message from the test.
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_TEMPLATES_LIST, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(Description(hDlg), "Dots only");
        Choose(hDlg, 1);
        EXPECT_EQ(Description(hDlg), "Columns");
        Click(hDlg, IDOK);
    });
    // Used by the Browse click inside the dialog steps queued above.
    ui.expectFile(first);
    {
        TemplatesDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strTemplateName, "Bars");
    }
    ASSERT_NE(application->GetBackgroundNotebook(), nullptr);
    EXPECT_EQ(PathOf(application->GetBackgroundNotebook()), first.c_str());
    EXPECT_TRUE(application->GetBackgroundNotebook()->IsOpenedOnRequest());
    EXPECT_EQ(NotebookCount(), notebooks + 1);

    // Browsing to another one and cancelling closes it and keeps the first.
    ui.expectDialog(IDD_TEMPLATES, [&](HWND hDlg) {
        EXPECT_THAT(Lines(hDlg), ElementsAre("Scatter", "Bars", "<none>"));
        Click(hDlg, IDC_TEMPLATES_BROWSE);
        EXPECT_THAT(Lines(hDlg), ElementsAre("Polar", "<none>"));
        // The browsed notebook is open next to the applied one until the dialog is answered.
        EXPECT_EQ(NotebookCount(), notebooks + 2);
        Click(hDlg, IDCANCEL);
    });
    ui.expectFile(second);
    {
        TemplatesDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(PathOf(application->GetBackgroundNotebook()), first.c_str());
    EXPECT_EQ(NotebookCount(), notebooks + 1);

    // A file that is open already is refused; then the second one is applied: the first one
    // is let go, "<none>" chosen.
    ui.expectDialog(IDD_TEMPLATES, [&](HWND hDlg) {
        // The first Browse gets First.ont, which is in use, so the list stays as it was. The
        // second gets Second.ont.
        Click(hDlg, IDC_TEMPLATES_BROWSE);
        EXPECT_THAT(Lines(hDlg), ElementsAre("Scatter", "Bars", "<none>"));
        Click(hDlg, IDC_TEMPLATES_BROWSE);
        EXPECT_THAT(Lines(hDlg), ElementsAre("Polar", "<none>"));
        Choose(hDlg, 1);
        EXPECT_EQ(Description(hDlg), " ");
        Click(hDlg, IDOK);
    });
    // The order matches the two clicks: the refused file, its message, then the accepted file.
    ui.expectFile(first);
    ui.expectMessageBox(kInUse, IDOK);
    ui.expectFile(second);
    {
        TemplatesDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strTemplateName, "<none>");
    }
    EXPECT_EQ(PathOf(application->GetBackgroundNotebook()), second.c_str());
    // One notebook came and one went, so the count is the same as after the first run.
    EXPECT_EQ(NotebookCount(), notebooks + 1);

    // The New dialog describes a page template by the page of that name there.
    CNewItemDialog newDialog;
    newDialog.m_categoryNames = {"Notebook", "Section", "Worksheet", "Graph Page"};
    // One list of types for each category, by the same index: the fourth belongs to "Graph Page".
    newDialog.m_typeNames = {{}, {}, {}, {"Normal", "Polar"}};
    // Type 1 is "Polar", a page of Second.ont described as "Round". "Normal" has no page there and
    // gets the general text.
    EXPECT_EQ(newDialog.DescriptionOf(kNewCategoryGraphPage, 1), "Round");
    EXPECT_EQ(newDialog.DescriptionOf(kNewCategoryGraphPage, 0), "Add a page to your current section.");
}

} // namespace
