// The warning before an Excel '97 workbook is opened by Excel '95: its text names the
// worksheet, Open and Don't Open answer, and the check box keeps it from showing again.
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"
#include "worksheet/excel_version_warning_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class ExcelVersionWarning : public testing::Session {
protected:
    static int Suppressed() { return AfxGetApp()->GetProfileInt("Application", "SuppressExcel8Warning", -1); }
};

TEST_F(ExcelVersionWarning, TheUsersAnswerDecidesAndTheCheckBoxIsKeptOnlyOnOpen) {
    struct Case {
        bool check;
        int button;
        int answer;
        int suppressedAfter; // -1: the profile is not written
    };
    const Case cases[] = {
        {false, IDCANCEL, 0, -1},
        {true, IDCANCEL, 0, -1},
        {false, IDOK, 1, 0},
        {true, IDOK, 1, 1},
    };
    for (const Case& c : cases) {
        AfxGetApp()->WriteProfileString("Application", "SuppressExcel8Warning", nullptr);
        std::string shown;
        ui.expectDialog(IDD_EXCEL_VERSION_WARNING, [&](HWND dialog) {
            char text[512] = {};
            ::GetDlgItemText(dialog, IDC_EXCEL_WARNING_TEXT, text, sizeof text);
            shown = text;
            ::CheckDlgButton(dialog, IDC_EXCEL_WARNING_SUPPRESS, c.check ? BST_CHECKED : BST_UNCHECKED);
            ::SendMessage(dialog, WM_COMMAND, c.button, 0);
        });
        CExcelVersionWarningDialog warning("Sheet of March");
        EXPECT_EQ(warning.ShowIfNeeded(), c.answer) << c.check << " " << c.button;
        EXPECT_EQ(Suppressed(), c.suppressedAfter) << c.check << " " << c.button;
        EXPECT_THAT(shown, ::testing::StartsWith("The Excel worksheet, 'Sheet of March', contains both"));
    }

    // Once suppressed, the workbook opens without a question (an unexpected dialog would fail
    // the test).
    CExcelVersionWarningDialog again("Sheet of March");
    EXPECT_EQ(again.ShowIfNeeded(), 1);
}

} // namespace
