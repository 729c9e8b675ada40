// The Summary Information dialog: what it shows of an entry, and what OK and Cancel do to the
// entry's name and summary, the notebook file and the marks of changes.

#include "dialog_test_util.h"
#include "notebook_session.h"
#include "notebook_test_util.h"

#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"
#include "notebook/summary_info_dialog.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nbtest;

namespace {

// The tests play a user through the modal dialog. Run queues a script of typing and clicks, and
// DoModal plays it while the dialog is up, so the expectations must be queued before DoModal
// starts. Each test begins with a section that holds two worksheets and with the notebook's change
// mark cleared. Once the dialog has closed, the tests compare the entry's name and summary in
// memory, the summary stream in the entry's sub-storage, and the change marks of entry and
// notebook. These can differ: a section has no lasting summary, and a renamed worksheet keeps its
// old storage name.
constexpr const char* kNameInUse = "The name you entered is in use. Please pick a unique name.";
constexpr const char* kNameTooLong = "The name you entered is too long. The maximum length is 100.";

class SummaryInfoDialog : public NotebookSession<> {
protected:
    void SetUp() override {
        // If the base SetUp fails fatally, this returns at once, before doc is used below.
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        section = doc->AddSection("Section 1");
        worksheet = AddItemEntry("Data 1", section);
        other = AddItemEntry("Data 2", section);
        // With these marks cleared, a later IsModified or a worksheet's kEntryChanged comes from
        // the dialog and not from building the entries.
        doc->SetModifiedFlag(FALSE);
        worksheet->SetFlag(kEntryChanged, FALSE);
    }
    // A worksheet entry with its sub-storage, as a new worksheet has it.
    ONotebookEntry* AddItemEntry(const char* name, ONotebookEntry* owner) {
        ONotebookEntry* entry = doc->NewEntry(kEntryWorksheet, name, doc.get(), owner);
        entry->Place();
        // The sub-storage takes the entry's name of this moment, so after a rename GetStorageName
        // still answers "Data 1". No summary stream is written here, and StoredSummary stays false
        // until a dialog stores one.
        IStorage* storage = doc->CreateItemStorage(name);
        EXPECT_NE(storage, nullptr);
        // EXPECT_NE lets the code run on after a failure, so the pointer is tested again before
        // the reference is given back.
        if (storage)
            storage->Release();
        return entry;
    }

    // The summary stream of the entry's sub-storage; false when it has none.
    bool StoredSummary(ONotebookEntry* entry, CNotebookSummaryInfo& summary) {
        IStorage* storage = entry->GetStorage();
        if (!storage)
            return false;
        // LoadStream's result is not used. A marker title tells whether anything was read: a
        // stored summary replaces it, for example with "Calibration", and without a stream it
        // stays and the answer is false. The caller's summary therefore holds the marker after a
        // false answer.
        summary.m_strTitle = "<not read>";
        doc->LoadStream(storage, kStreamSummary, nullptr, &summary);
        storage->Release();
        return summary.m_strTitle != "<not read>";
    }

    // Runs the dialog on the entry with the script; answers DoModal's result.
    INT_PTR Run(ONotebookEntry* entry, const std::function<void(HWND)>& script) {
        // DoModal returns only when the script has closed the dialog, so every script passed here
        // must end in a click that does so. The script runs inside this call, which lets it
        // capture the caller's locals by reference.
        ui.expectDialog(IDD_SUMMARY_INFO, script);
        CSummaryInfoDialog dialog(nullptr, entry);
        return dialog.DoModal();
    }

    ONotebookEntry* section = nullptr;
    ONotebookEntry* worksheet = nullptr;
    ONotebookEntry* other = nullptr;
};

} // namespace

TEST_F(SummaryInfoDialog, ShowsTheEntrysSummaryAndNotebook) {
    // The sub-storage holds no summary yet: the dialog shows the one the entry has.
    CNotebookSummaryInfo* summary = worksheet->GetSummary();
    // Each field gets a value of its own, so a control that shows the wrong field fails its
    // comparison.
    summary->m_strAuthor = "Ada";
    summary->m_strDescription = "Readings\r\nof May";
    summary->m_strCreated = "05/01/97 09:00:00";
    summary->m_strModified = "05/02/97 10:00:00";

    EXPECT_EQ(Run(worksheet,
                  [](HWND hDlg) {
                      char caption[32] = {};
                      GetWindowText(hDlg, caption, sizeof caption);
                      EXPECT_STREQ(caption, "Summary Information");
                      // A notebook without a path shows its summary item's name.
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_NOTEBOOK), "Notebook");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TYPE), "Worksheet");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_CREATED), "05/01/97 09:00:00");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_MODIFIED), "05/02/97 10:00:00");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TITLE), "Data 1");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_AUTHOR), "Ada");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_DESCRIPTION), "Readings\r\nof May");
                      // Both fields can be edited for a worksheet; for a section the same two
                      // controls are disabled.
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_SUMMARY_AUTHOR)));
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_SUMMARY_DESCRIPTION)));
                      ClickButton(hDlg, IDCANCEL);
                  }),
              IDCANCEL);
}

// A text of up to 30 characters is shown whole. A longer one becomes its first 15 characters,
// three dots and its last 15, so 33 in all. The 31 characters of "/data/notebooks/experiment1.onb"
// lose just the slash in the middle. In the last case, cutting after 15 bytes would give
// "/däta/notebook" without its "s", since "ä" takes two bytes.
TEST_F(SummaryInfoDialog, ALongNotebookTextShowsItsEnds) {
    const std::string thirty = "/data/notebooks/experiment.onb";
    // This text must sit exactly on the limit; one character less or more and the case would no
    // longer test the longest text shown whole.
    ASSERT_EQ(thirty.size(), 30u);
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"Notebook", "Notebook"},
        {thirty, thirty},
        {"/data/notebooks/experiment1.onb", "/data/notebooks...experiment1.onb"},
        {"/home/user/measurements/2026/spring/run-12.onb", "/home/user/meas...ring/run-12.onb"},
        // Characters, not bytes: 31 characters of which some take two bytes.
        {"/d\xC3\xA4ta/notebooks/exp\xC3\xA9riment1.onb", "/d\xC3\xA4ta/notebooks...exp\xC3\xA9riment1.onb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSummaryInfoDialog::ShortenedNotebookText(c.text.c_str()).str(), c.shown) << c.text;
}

TEST_F(SummaryInfoDialog, OkRenamesAndStoresTheChangedSummary) {
    EXPECT_EQ(Run(worksheet,
                  [](HWND hDlg) {
                      SetControlText(hDlg, IDC_SUMMARY_TITLE, "Calibration");
                      SetControlText(hDlg, IDC_SUMMARY_AUTHOR, "Grace");
                      SetControlText(hDlg, IDC_SUMMARY_DESCRIPTION, "Second run");
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(worksheet->GetName(), "Calibration");
    // Both lookups are needed: the new name must find the same entry, and the old one must be free
    // again.
    EXPECT_EQ(doc->FindEntry("Calibration"), worksheet);
    EXPECT_EQ(doc->FindEntry("Data 1"), nullptr);
    // The sub-storage keeps its name.
    EXPECT_EQ(worksheet->GetStorageName(), "Data 1");
    const CNotebookSummaryInfo* summary = worksheet->GetSummary();
    EXPECT_EQ(summary->m_strTitle, "Calibration");
    EXPECT_EQ(summary->m_strAuthor, "Grace");
    EXPECT_EQ(summary->m_strDescription, "Second run");

    // The summary to load into starts with the title "x" and its default texts, so "Calibration",
    // "Grace" and "Second run" can only come from the stream.
    CNotebookSummaryInfo stored(kEntryWorksheet, "x");
    ASSERT_TRUE(StoredSummary(worksheet, stored));
    EXPECT_EQ(stored.m_strTitle, "Calibration");
    EXPECT_EQ(stored.m_strAuthor, "Grace");
    EXPECT_EQ(stored.m_strDescription, "Second run");
    // Once the summary is in the sub-storage nothing of it is left to save, while the new name
    // still has to be, hence the entry's kEntryChanged and the modified notebook.
    EXPECT_FALSE(worksheet->IsInfoChanged());
    EXPECT_TRUE(worksheet->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());
}

// The title control still holds "Data 1", a name in use by this very entry. OK must not refuse it
// as taken, and no message box is expected here.
TEST_F(SummaryInfoDialog, AnUnchangedTitleIsNoRenameAndAChangedAuthorIsStored) {
    EXPECT_EQ(Run(worksheet,
                  [](HWND hDlg) {
                      SetControlText(hDlg, IDC_SUMMARY_AUTHOR, "Grace");
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(worksheet->GetName(), "Data 1");
    // Only a rename marks the entry; the stored summary marks the notebook.
    EXPECT_FALSE(worksheet->GetFlags() & kEntryChanged);
    CNotebookSummaryInfo stored(kEntryWorksheet, "x");
    ASSERT_TRUE(StoredSummary(worksheet, stored));
    EXPECT_EQ(stored.m_strAuthor, "Grace");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SummaryInfoDialog, RefusedTitlesKeepTheDialogOpenWithTheUsersText) {
    // The limit of 100 is inclusive: this text is accepted in the next test, and one more
    // character makes it too long.
    const std::string hundred(100, 'x');
    struct Case {
        std::string title;
        const char* message;
    } cases[] = {
        {"Data 2", kNameInUse},
        {"Section 1", kNameInUse},
        {"Notebook", kNameInUse},
        {hundred + "y", kNameTooLong},
        // 101 characters of two bytes each.
        {[] {
             // The count constructor of std::string repeats a single char, so a two-byte character
             // is appended in a loop; 101 rounds give 202 bytes.
             std::string text;
             for (int i = 0; i < 101; ++i)
                 text += "\xC3\xA9";
             return text;
         }(),
         kNameTooLong},
    };
    // Names are unique across kinds of entries: another worksheet, the worksheet's own section and
    // the notebook itself all block a title. Each round leaves the worksheet as it was, so the
    // next one starts from "Data 1" again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui.expectDialog(IDD_SUMMARY_INFO, [&](HWND hDlg) {
            SetControlText(hDlg, IDC_SUMMARY_TITLE, c.title);
            // The author is changed along with the title to show that a refused title holds back
            // the other fields too.
            SetControlText(hDlg, IDC_SUMMARY_AUTHOR, "Grace");
            ClickButton(hDlg, IDOK);
            // ClickButton returns after the message box has been answered. The dialog is still
            // open then and must be cancelled by the script, or DoModal would not return.
            EXPECT_TRUE(IsWindow(hDlg));
            EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TITLE), c.title);
            ClickButton(hDlg, IDCANCEL);
        });
        // The message box comes up while the dialog is open, so it is queued after the dialog and
        // before DoModal. Run queues and runs in one call and leaves no room for that.
        ui.expectMessageBox(c.message, IDOK);
        CSummaryInfoDialog dialog(nullptr, worksheet);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(worksheet->GetName(), "Data 1");
        EXPECT_EQ(worksheet->GetSummary()->m_strTitle, "Data 1");
        EXPECT_NE(worksheet->GetSummary()->m_strAuthor, "Grace");
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(SummaryInfoDialog, ATitleOfAHundredCharactersIsTaken) {
    const std::string hundred(100, 'x');
    EXPECT_EQ(Run(worksheet,
                  [&](HWND hDlg) {
                      SetControlText(hDlg, IDC_SUMMARY_TITLE, hundred);
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(worksheet->GetName().str(), hundred);
}

TEST_F(SummaryInfoDialog, CancelChangesNothing) {
    EXPECT_EQ(Run(worksheet,
                  [](HWND hDlg) {
                      SetControlText(hDlg, IDC_SUMMARY_TITLE, "Calibration");
                      SetControlText(hDlg, IDC_SUMMARY_AUTHOR, "Grace");
                      ClickButton(hDlg, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(worksheet->GetName(), "Data 1");
    EXPECT_EQ(worksheet->GetSummary()->m_strTitle, "Data 1");
    // The worksheet has a sub-storage from the start, so false means that Cancel wrote no summary
    // stream into it.
    CNotebookSummaryInfo stored(kEntryWorksheet, "x");
    EXPECT_FALSE(StoredSummary(worksheet, stored));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SummaryInfoDialog, ASectionHasOnlyATitleAndNoSummaryAfterwards) {
    // The dialog gives the section a summary for as long as it runs. This check and the one after
    // each run show that it is taken away again, whichever way the dialog ends.
    ASSERT_EQ(section->GetSummary(), nullptr);
    EXPECT_EQ(Run(section,
                  [&](HWND hDlg) {
                      // The section carries a summary while the dialog runs.
                      ASSERT_NE(section->GetSummary(), nullptr);
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TYPE), "Section");
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TITLE), "Section 1");
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_SUMMARY_AUTHOR)));
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_SUMMARY_DESCRIPTION)));
                      SetControlText(hDlg, IDC_SUMMARY_TITLE, "Spring");
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(section->GetName(), "Spring");
    EXPECT_EQ(section->GetSummary(), nullptr);
    EXPECT_TRUE(section->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());

    // Cancelled, refused or confirmed without a change: no summary stays either.
    EXPECT_EQ(Run(section, [](HWND hDlg) { ClickButton(hDlg, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(section->GetSummary(), nullptr);
    // The section is called "Spring" by now, and "Data 2" belongs to a worksheet. The first click
    // is refused and leaves the dialog open, the second closes it.
    ui.expectDialog(IDD_SUMMARY_INFO, [](HWND hDlg) {
        SetControlText(hDlg, IDC_SUMMARY_TITLE, "Data 2");
        ClickButton(hDlg, IDOK);
        ClickButton(hDlg, IDCANCEL);
    });
    ui.expectMessageBox(kNameInUse, IDOK);
    {
        // The block destroys the dialog before the summary is checked, as returning from Run does
        // in the other cases.
        CSummaryInfoDialog dialog(nullptr, section);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(section->GetSummary(), nullptr);
    EXPECT_EQ(section->GetName(), "Spring");
    // OK with the title untouched takes the path without a rename, which must drop the section's
    // summary as well.
    EXPECT_EQ(Run(section, [](HWND hDlg) { ClickButton(hDlg, IDOK); }), IDOK);
    EXPECT_EQ(section->GetSummary(), nullptr);
}

TEST_F(SummaryInfoDialog, TheNotebooksOwnSummaryMarksTheNotebookForSaving) {
    ONotebookEntry* root = doc->GetRootEntry();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Run(root,
                  [](HWND hDlg) {
                      EXPECT_EQ(ControlText(hDlg, IDC_SUMMARY_TYPE), "Notebook");
                      SetControlText(hDlg, IDC_SUMMARY_DESCRIPTION, "Spring measurements");
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(root->GetSummary()->m_strDescription, "Spring measurements");
    EXPECT_TRUE(doc->IsModified());

    // Renaming the notebook's entry renames the item that holds the notebook's summary.
    EXPECT_EQ(Run(root,
                  [](HWND hDlg) {
                      SetControlText(hDlg, IDC_SUMMARY_TITLE, "Spring");
                      ClickButton(hDlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(doc->GetSummaryItemName(), "Spring");
}
