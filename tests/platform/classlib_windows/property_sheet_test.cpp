// CPropertySheet and CPropertyPage: pages made when first shown, tabs that ask the page being
// left, OK and Apply that apply the pages made in order (a refusing page keeps the sheet
// open on it), Cancel, SetModified and CancelToClose.
#include "platform/classlib/property_sheet.h"

#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"

#include "test_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classlib_test::DialogTest;
using classlib_test::kFirstPage;
using classlib_test::kSecondPage;

// Runs modal property sheets with two logging pages and checks the order of page steps, the state
// of tabs and buttons, and what DoModal returns. DoModal does not return while the sheet is open,
// so each test first hands expectDialog a function that works the sheet and ends with the message
// that closes it. Both pages write to one journal, so their steps can be compared as a single
// sequence.
constexpr int kTabs = 12320;

// A page that logs its steps into a shared journal and may refuse to be left or applied.
class LoggingPage : public CPropertyPage {
public:
    // The journal is held by reference and must outlive the page; the name tells the two pages'
    // entries apart.
    LoggingPage(UINT id, std::string name, std::vector<std::string>& journal)
        : CPropertyPage(id), name_(std::move(name)), journal_(journal) {}

    // Read at each call, so a test can switch the refusal on and off while the sheet is open.
    bool refuseKill = false;
    bool refuseApply = false;

    BOOL OnInitDialog() override {
        journal_.push_back(name_ + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        journal_.push_back(name_ + " active");
        return TRUE;
    }
    BOOL OnKillActive() override {
        // Logged before the answer is given, so a refused attempt leaves an entry too.
        journal_.push_back(name_ + " leave");
        return refuseKill ? FALSE : CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        journal_.push_back(name_ + " apply");
        return refuseApply ? FALSE : TRUE;
    }
    void OnCancel() override { journal_.push_back(name_ + " cancel"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class PropertySheet : public DialogTest {
protected:
    // Declared before the pages that refer to it: members are destroyed in reverse order, so the
    // journal outlives both.
    std::vector<std::string> journal;
    LoggingPage first{kFirstPage, "first", journal};
    LoggingPage second{kSecondPage, "second", journal};

    // The user's click on a tab, as the tab control reports it.
    static void ClickTab(HWND sheet, int index) {
        const HWND tabs = GetDlgItem(sheet, kTabs);
        NMHDR header{tabs, static_cast<UINT_PTR>(kTabs), TCN_SELCHANGING};
        // A non-zero result means the change is refused, and then the selection must stay where it
        // is.
        if (SendMessage(sheet, WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header)) != 0)
            return;
        // TCM_SETCURSEL sends no notifications, so TCN_SELCHANGE follows by hand. It has to come
        // after the new selection is set, since the header carries no index.
        SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        header.code = TCN_SELCHANGE;
        SendMessage(sheet, WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header));
    }
    static std::string TabCaption(HWND sheet) {
        char text[32] = {};
        GetWindowText(sheet, text, sizeof text);
        return text;
    }
};

TEST_F(PropertySheet, PagesAreMadeWhenShownAndOkAppliesThemInOrder) {
    CPropertySheet sheet("Settings", &owner);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ui.expectDialog(kFirstPage, [&](HWND hSheet) {
        EXPECT_EQ(TabCaption(hSheet), "Settings");
        EXPECT_EQ(SendMessage(GetDlgItem(hSheet, kTabs), TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessage(GetDlgItem(hSheet, kTabs), TCM_GETCURSEL, 0, 0), 0);
        EXPECT_NE(first.m_hWnd, nullptr);
        EXPECT_TRUE(IsWindowVisible(first.m_hWnd));
        EXPECT_EQ(GetParent(first.m_hWnd), hSheet);
        EXPECT_EQ(second.m_hWnd, nullptr) << "a page is made when first shown";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hSheet, ID_APPLY_NOW)));
        ClickTab(hSheet, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(IsWindowVisible(second.m_hWnd));
        EXPECT_FALSE(IsWindowVisible(first.m_hWnd));
        // The pages fit under the tabs, inside the sheet.
        RECT page{}, client{};
        GetWindowRect(second.m_hWnd, &page);
        GetWindowRect(hSheet, &client);
        EXPECT_GE(page.left, client.left);
        EXPECT_LE(page.right, client.right);
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The second page's init comes only after the first has agreed to be left. OK then asks the
    // page on show to be left before it applies either page, in the order they were added.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first init", "first active", "first leave", "second init",
                                        "second active", "second leave", "first apply", "second apply"}));
}

TEST_F(PropertySheet, RefusingPagesKeepTheirTabOrTheSheetOpen) {
    CPropertySheet sheet("Settings", &owner);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ui.expectDialog(kFirstPage, [&](HWND hSheet) {
        first.refuseKill = true;
        ClickTab(hSheet, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the page that refuses to be left stays";
        // ClickTab returned at the refusal without moving the selection, so tab and page still
        // agree.
        EXPECT_EQ(SendMessage(GetDlgItem(hSheet, kTabs), TCM_GETCURSEL, 0, 0), 0);
        first.refuseKill = false;
        ClickTab(hSheet, 1);
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        // OK with the first page refusing its values: the sheet stays, on that page.
        first.refuseApply = true;
        // The second page is on show, but the first refuses to apply, so the sheet goes back from
        // index 1 to 0 and does not close.
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(hSheet));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(SendMessage(GetDlgItem(hSheet, kTabs), TCM_GETCURSEL, 0, 0), 0);
        journal.clear();
        SendMessage(hSheet, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Both pages had been made, so both hear of the cancel, and neither is asked to be left or
    // applied.
    EXPECT_EQ(journal, (std::vector<std::string>{"first cancel", "second cancel"}));
}

TEST_F(PropertySheet, ApplyFollowsChangesAndCancelToCloseLeavesOnlyClose) {
    // The last argument is the index of the opening page, counted from 0, so the first page is
    // never shown in this test.
    CPropertySheet sheet("Settings", &owner, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ui.expectDialog(kFirstPage, [&](HWND hSheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the page asked for opens first";
        EXPECT_EQ(first.m_hWnd, nullptr);
        const HWND apply = GetDlgItem(hSheet, ID_APPLY_NOW);
        second.SetModified();
        EXPECT_TRUE(IsWindowEnabled(apply));
        journal.clear();
        SendMessage(hSheet, WM_COMMAND, ID_APPLY_NOW, 0);
        EXPECT_TRUE(IsWindow(hSheet)) << "Apply does not close the sheet";
        EXPECT_EQ(journal, (std::vector<std::string>{"second leave", "second apply"}))
            << "only pages made are applied";
        // A successful Apply clears the page's changed mark, which disables the button again.
        EXPECT_FALSE(IsWindowEnabled(apply));
        EXPECT_FALSE(second.IsModified());
        sheet.CancelToClose();
        char text[16] = {};
        GetWindowText(GetDlgItem(hSheet, IDOK), text, sizeof text);
        EXPECT_STREQ(text, "Close");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hSheet, IDCANCEL)));
        // The button now reads Close but keeps the id IDOK, so DoModal still returns IDOK.
        SendMessage(hSheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

} // namespace
