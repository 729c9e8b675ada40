// Saving a notebook of an earlier file version: the question whether to keep that version,
// and what each answer does to the notebook's version and to the save.

#include "dialog_test_util.h"
#include "notebook_session.h"
#include "notebook_test_util.h"

#include "notebook/save_version_dialog.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nbtest;

namespace {

constexpr const char* kUnsupportedFeatures =
    "This file contains features not supported in the previous version.  "
    "Unsupported features will be translated if possible or removed if not.";

// A notebook whose saving mode the test sets, as an earlier-version save does.
class SavingNotebook : public TestNotebook {
public:
    using ONotebookDoc::m_bOlderFormatWarned;
    using ONotebookDoc::m_nSavingMode;
};

// The version of a notebook read from an earlier program's file.
OItemVersion EarlierVersion() {
    return OItemVersion(2, 8, 2, 8);
}

class SaveVersion : public NotebookSession<SavingNotebook> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp()); }
};

} // namespace

TEST_F(SaveVersion, TheDialogEndsWithTheChosenButton) {
    struct Case {
        int button;
        INT_PTR result;
    } cases[] = {
        {IDC_SAVE_CURRENT_VERSION, IDC_SAVE_CURRENT_VERSION},
        {IDC_SAVE_EARLIER_VERSION, IDC_SAVE_EARLIER_VERSION},
        {IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        ui.expectDialog(IDD_SAVE_VERSION, [&](HWND hDlg) {
            char caption[64] = {};
            GetWindowText(hDlg, caption, sizeof caption);
            EXPECT_STREQ(caption, "Saving Corvida 3.0 File");
            EXPECT_EQ(ControlText(hDlg, IDC_SAVE_CURRENT_VERSION), "Corvida 4.0");
            EXPECT_EQ(ControlText(hDlg, IDC_SAVE_EARLIER_VERSION), "Corvida 3.0");
            EXPECT_EQ(
                ControlText(hDlg, IDC_SAVE_VERSION_TEXT),
                "This notebook contains Corvida 4.0 features.  You may save this notebook as a Corvida 3.0 "
                "or 4.0 file.  If you save it as a 3.0 file, you will lose any 4.0 features unsupported by "
                "the earlier version.  4.0 files cannot be read by Corvida 3.0");
            ClickButton(hDlg, c.button);
        });
        CSaveVersionDialog dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(SaveVersion, ACurrentNotebookWritesTheCurrentFormatWithoutAsking) {
    EXPECT_FALSE(doc->QuerySaveVersion());
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
}

TEST_F(SaveVersion, AnEarlierNotebookKeepsItsVersionOrMovesToTheCurrentOne) {
    doc->SetVersion(EarlierVersion());
    ui.expectDialog(IDD_SAVE_VERSION, [](HWND hDlg) { ClickButton(hDlg, IDC_SAVE_EARLIER_VERSION); });
    EXPECT_TRUE(doc->QuerySaveVersion());
    EXPECT_EQ(doc->GetVersion(), EarlierVersion());
    EXPECT_TRUE(doc->m_bOlderFormatWarned);

    // The next item that asks is asked again while the version is the earlier one.
    ui.expectDialog(IDD_SAVE_VERSION, [](HWND hDlg) { ClickButton(hDlg, IDC_SAVE_CURRENT_VERSION); });
    EXPECT_FALSE(doc->QuerySaveVersion());
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
    // From then on the notebook is a current one.
    EXPECT_FALSE(doc->QuerySaveVersion());
    EXPECT_EQ(ui.questions().size(), 2u);
}

TEST_F(SaveVersion, CancelEndsTheSaveAndKeepsTheVersion) {
    doc->SetVersion(EarlierVersion());
    ui.expectCancel(testing::QuestionKind::Dialog);
    bool userException = false;
    try {
        doc->QuerySaveVersion();
    } catch (CUserException* e) {
        userException = true;
        e->Delete();
    }
    EXPECT_TRUE(userException);
    EXPECT_EQ(doc->GetVersion(), EarlierVersion());
}

TEST_F(SaveVersion, AnEarlierVersionSaveWarnsOnceAndAsksNothing) {
    doc->m_nSavingMode = kSaveEarlierVersion;
    ui.expectMessageBox(kUnsupportedFeatures, IDOK);
    EXPECT_TRUE(doc->QuerySaveVersion());
    EXPECT_TRUE(doc->QuerySaveVersion());
    EXPECT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
}
