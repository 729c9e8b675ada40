// The question how a graph page's worksheet is shown: OK only after a choice, and the choice
// kept on OK.

#include "dialog_test_util.h"

#include "notebook/view_page_worksheet_dialog.h"

#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

using namespace nbtest;

namespace {

// A script opens the dialog, clicks the two choices in various orders and ends with OK or Cancel,
// after which the result and m_bNewSection are compared.
class ViewPageWorksheet : public testing::Session {};

} // namespace

TEST_F(ViewPageWorksheet, OkWaitsForAChoiceAndKeepsIt) {
    struct Case {
        std::vector<int> clicks;
        BOOL newSection;
    } cases[] = {
        {{IDC_VIEW_IN_CURRENT_SECTION}, FALSE},
        {{IDC_VIEW_IN_NEW_SECTION}, TRUE},
        {{IDC_VIEW_IN_NEW_SECTION, IDC_VIEW_IN_CURRENT_SECTION}, FALSE},
        {{IDC_VIEW_IN_CURRENT_SECTION, IDC_VIEW_IN_NEW_SECTION}, TRUE},
    };
    for (const Case& c : cases) {
        CViewPageWorksheetDialog dialog;
        // The member starts as the opposite of the expected answer, so a right value afterwards
        // must have been written by OK.
        dialog.m_bNewSection = !c.newSection;
        ui.expectDialog(IDD_VIEW_PAGE_WORKSHEET, [&](HWND hDlg) {
            char caption[32] = {};
            GetWindowText(hDlg, caption, sizeof caption);
            EXPECT_STREQ(caption, "View Page Worksheet");
            EXPECT_EQ(ControlText(hDlg, IDC_VIEW_IN_CURRENT_SECTION), "View Data in Current Section ");
            // Neither choice is checked at first, whatever m_bNewSection held, so the user has to
            // decide.
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_VIEW_IN_CURRENT_SECTION), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_VIEW_IN_NEW_SECTION), BST_UNCHECKED);
            // Disabling the button does not stop a WM_COMMAND sent straight to the dialog, so that
            // way is tried as well.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDOK)));
            // Enter (IDOK) without a choice does nothing.
            SendMessage(hDlg, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(IsWindow(hDlg));
            // The last click counts: new section followed by current section gives FALSE.
            for (int id : c.clicks)
                ClickButton(hDlg, id);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDOK)));
            ClickButton(hDlg, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_bNewSection, c.newSection);
    }
}

TEST_F(ViewPageWorksheet, CancelAfterAChoiceIsCancel) {
    CViewPageWorksheetDialog dialog;
    ui.expectDialog(IDD_VIEW_PAGE_WORKSHEET, [](HWND hDlg) {
        ClickButton(hDlg, IDC_VIEW_IN_NEW_SECTION);
        ClickButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The clicked choice stands for TRUE, so FALSE shows that Cancel did not copy it into the
    // member.
    EXPECT_FALSE(dialog.m_bNewSection);
}
