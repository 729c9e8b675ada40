// Dialog data exchange: controls filled from members and read back, the checks and their
// failures, which keep a dialog open on the control at fault.
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/exception.h"
#include "platform/win/dialogs.h"
#include "platform/win/host.h"

#include "test_dialogs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace classlib_test;

// Exercises dialog data exchange with one dialog whose DoDataExchange ties its controls to
// members. The same function runs in both directions, with the direction carried by pDX: it fills
// the controls when the dialog starts or on UpdateData(FALSE), and reads them back on OK or
// UpdateData(TRUE). A check that fails while reading shows a message, moves the focus to its
// control and throws, which ends that exchange. The modal tests queue a callback that plays the
// user before calling DoModal; the others call the exchange directly on a modeless dialog.
class ExchangeDialog : public CDialog {
public:
    explicit ExchangeDialog(CWnd* pParent) : CDialog(kExchangeDialog, pParent) {}

    // The starting values pass the checks, 3 characters against a limit of 8 and 5 within 1 to
    // 100, so an exchange over untouched controls succeeds.
    CString name = "abc";
    int count = 5;
    UINT size = 7;
    double ratio = 2.5;
    int check = 1;
    // A zero-based position within the radio group: 1 stands for kRadioFirst + 1, and 2 for
    // kRadioLast.
    int radio = 2;
    int combo = 1;
    int list = 2;
    CWnd comboControl;

    // The items go in before the base call, because the base fills the controls from the members.
    // Selecting index 1 in a combo box or 2 in a list box fails while they are still empty.
    BOOL OnInitDialog() override {
        for (const char* item : {"red", "green", "blue"}) {
            SendDlgItemMessage(m_hWnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        // Attaches comboControl to the combo box's window in the first exchange. Later exchanges
        // find it attached already.
        DDX_Control(pDX, kCombo, comboControl);
        DDX_Text(pDX, kNameEdit, name);
        // A check applies to the control of the exchange call just before it, so the two lines
        // must stay together and in this order.
        DDV_MaxChars(pDX, name, 8);
        DDX_Text(pDX, kCountEdit, count);
        // The check looks at the member, which DDX_Text has already assigned. When it fails, count
        // holds the rejected value and the lines below are not reached.
        DDV_MinMaxInt(pDX, count, 1, 100);
        DDX_Text(pDX, kSizeEdit, size);
        DDX_Text(pDX, kRatioEdit, ratio);
        DDX_Check(pDX, kCheckBox, check);
        DDX_Radio(pDX, kRadioFirst, radio);
        DDX_CBIndex(pDX, kCombo, combo);
        DDX_LBIndex(pDX, kList, list);
    }
};

// Texts longer than 63 characters are cut to fit the buffer.
std::string ItemText(HWND hDlg, int id) {
    char text[64];
    GetDlgItemText(hDlg, id, text, sizeof text);
    return text;
}

// The click is sent, not posted, so OnOK and its exchange have finished when this returns and
// callers can look at the outcome at once.
void ClickOK(HWND hDlg) {
    SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
}

using DataExchange = DialogTest;

TEST_F(DataExchange, ControlsAreFilledFromTheMembersAndReadBackOnOK) {
    ExchangeDialog dialog(&owner);
    // The callback runs inside DoModal, once the controls have been filled. It first checks what
    // the members produced and then changes the controls for the way back.
    ui.expectDialog(kExchangeDialog, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, kNameEdit), "abc");
        EXPECT_EQ(ItemText(hDlg, kCountEdit), "5");
        EXPECT_EQ(ItemText(hDlg, kSizeEdit), "7");
        EXPECT_EQ(ItemText(hDlg, kRatioEdit), "2.5");
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kCheckBox), 1u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioFirst), 0u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioFirst + 1), 0u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioLast), 1u);
        EXPECT_EQ(SendDlgItemMessage(hDlg, kCombo, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendDlgItemMessage(hDlg, kList, LB_GETCURSEL, 0, 0), 2);
        // FromHandlePermanent finds only objects really attached to a window, never temporary
        // wrappers, so this proves that DDX_Control did its work.
        EXPECT_EQ(CWnd::FromHandlePermanent(GetDlgItem(hDlg, kCombo)), &dialog.comboControl);

        SetDlgItemText(hDlg, kNameEdit, "changed");
        // Blanks around a number are accepted, so this reads as 42.
        SetDlgItemText(hDlg, kCountEdit, " 42 ");
        // Above 2147483647, the largest int, so the value survives only if the text is read as
        // unsigned.
        SetDlgItemText(hDlg, kSizeEdit, "4000000000");
        SetDlgItemText(hDlg, kRatioEdit, "-1.25e-3");
        CheckDlgButton(hDlg, kCheckBox, BST_UNCHECKED);
        CheckRadioButton(hDlg, kRadioFirst, kRadioLast, kRadioFirst + 1);
        SendDlgItemMessage(hDlg, kCombo, CB_SETCURSEL, 2, 0);
        SendDlgItemMessage(hDlg, kList, LB_SETCURSEL, 0, 0);
        ClickOK(hDlg);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name.str(), "changed");
    EXPECT_EQ(dialog.count, 42);
    EXPECT_EQ(dialog.size, 4000000000u);
    EXPECT_EQ(dialog.ratio, -1.25e-3);
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.radio, 1);
    EXPECT_EQ(dialog.combo, 2);
    EXPECT_EQ(dialog.list, 0);
    EXPECT_EQ(dialog.comboControl.m_hWnd, nullptr) << "the control's object lets go of its dead window";
}

TEST_F(DataExchange, CancelLeavesTheMembersAsTheyWere) {
    ExchangeDialog dialog(&owner);
    ui.expectDialog(kExchangeDialog, [](HWND hDlg) {
        // 77 would pass the range check, so a count that is still 5 shows that Cancel never read
        // the controls.
        SetDlgItemText(hDlg, kCountEdit, "77");
        SendMessage(GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.count, 5);
}

TEST_F(DataExchange, AFailedCheckShowsItsMessageAndKeepsTheDialogOpenOnTheControl) {
    struct Case {
        int control;
        const char* bad;
        const char* message;
        const char* good;
    };
    // "500" is read as a number and fails the range check, while "12abc" already fails as an
    // integer, hence the different messages. The corrected values 100 and 1 are the limits
    // themselves, which shows that both ends are allowed.
    const std::vector<Case> cases{
        {kCountEdit, "500", "Please enter an integer between 1 and 100.", "100"},
        {kCountEdit, "0", "Please enter an integer between 1 and 100.", "1"},
        {kCountEdit, "12abc", "Please enter an integer.", "12"},
        {kSizeEdit, "-3", "Please enter a positive integer.", "3"},
        {kRatioEdit, "2,5", "Please enter a number.", "2.75"},
        {kRatioEdit, "", "Please enter a number.", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bad) + " in " + std::to_string(c.control));
        ExchangeDialog dialog(&owner);
        // Both attempts happen in one run of the dialog. The message box is answered within the
        // first ClickOK, so the focus and the selection can be checked right after it.
        ui.expectDialog(kExchangeDialog, [&](HWND hDlg) {
            SetDlgItemText(hDlg, c.control, c.bad);
            ClickOK(hDlg);
            EXPECT_TRUE(IsWindowVisible(hDlg)) << "the dialog stays open";
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, c.control));
            // Starts at 1 so that the expected 0 has to come from the control.
            DWORD start = 1;
            DWORD end = 0;
            SendDlgItemMessage(hDlg, c.control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                               reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u) << "the text at fault is selected";
            EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLength(GetDlgItem(hDlg, c.control))));
            SetDlgItemText(hDlg, c.control, c.good);
            ClickOK(hDlg);
        });
        ui.expectMessageBox(c.message, IDOK);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The dialog is the first question and the message box the second. The corrected text must
        // not raise a third.
        ASSERT_EQ(ui.questions().size(), 2u);
        EXPECT_EQ(ui.questions()[1].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        // Clears the recorded questions so that index 1 is the message box in the next round too.
        ui.reset();
    }
}

// UpdateData on a dialog that is not running modally.
class NumberExchange : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.Create(kExchangeDialog, &owner));
    }
    void TearDown() override {
        dialog.DestroyWindow();
        DialogTest::TearDown();
    }
    ExchangeDialog dialog{&owner};
};

TEST_F(NumberExchange, DoublesAreReadInTheCConventionsAndWrittenWithFifteenDigits) {
    struct Read {
        const char* text;
        bool ok;
        double value;
    };
    // The words for not-a-number and infinity are refused although C's strtod accepts them, and
    // "1e999" is refused because it exceeds the range of a double.
    for (const Read& r : std::vector<Read>{{" 2.5 ", true, 2.5},
                                           {"+0.125", true, 0.125},
                                           {"-1e3", true, -1000},
                                           {"7", true, 7},
                                           {"1.5x", false, 0},
                                           {"--1", false, 0},
                                           {"+-1", false, 0},
                                           {"nan", false, 0},
                                           {"inf", false, 0},
                                           {"1e999", false, 0}}) {
        SCOPED_TRACE(r.text);
        // None of the texts yields 99, so finding it afterwards proves that the member was not
        // written. The controls read before the ratio still hold valid values, so a failure can
        // only come from the ratio.
        dialog.ratio = 99;
        SetDlgItemText(dialog.m_hWnd, kRatioEdit, r.text);
        if (!r.ok)
            ui.expectMessageBox("Please enter a number.", IDOK);
        EXPECT_EQ(dialog.UpdateData(TRUE), r.ok ? TRUE : FALSE);
        EXPECT_EQ(dialog.ratio, r.ok ? r.value : 99) << "a text that is no number leaves the member";
    }

    struct Write {
        double value;
        const char* text;
    };
    // Fifteen significant digits hide the rounding error of 0.1, which seventeen would show as
    // 0.10000000000000001. Trailing zeros are dropped, and large values switch to an exponent.
    for (const Write& w :
         std::vector<Write>{{0.1, "0.1"}, {1.0 / 3.0, "0.333333333333333"}, {1e20, "1e+20"}, {-2.0, "-2"}}) {
        dialog.ratio = w.value;
        EXPECT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(ItemText(dialog.m_hWnd, kRatioEdit), w.text);
    }
}

TEST_F(NumberExchange, MaxCharsCountsCharactersAndFailsOnTheEditItFollows) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Eight characters of two bytes each pass: the limit counts characters, not bytes.
    for (const Case& c : std::vector<Case>{{"eightchr", true},
                                           {"ninechars", false},
                                           {"ääääääää", true},
                                           {"ääääääää!", false},
                                           {"", true}}) {
        SCOPED_TRACE(c.text);
        // Built by hand in the reading direction so that the check can be called without a
        // DDX_Text before it. PrepareEditCtrl then records the name edit as the control a failure
        // refers to.
        CDataExchange dx(&dialog, TRUE);
        const HWND edit = dx.PrepareEditCtrl(kNameEdit);
        // Moves the focus away from the edit, so that finding it there later can only be the work
        // of the failed check.
        SetFocus(GetDlgItem(dialog.m_hWnd, IDOK));
        if (!c.ok)
            ui.expectMessageBox("Please enter no more than 8 characters.", IDOK);
        bool failed = false;
        try {
            // The text is passed in directly, and what the edit contains plays no part.
            DDV_MaxChars(&dx, c.text, 8);
        } catch (CUserException* e) {
            // A framework exception caught by pointer has to be released with Delete.
            e->Delete();
            failed = true;
        }
        EXPECT_EQ(failed, !c.ok);
        EXPECT_EQ(GetFocus(), c.ok ? GetDlgItem(dialog.m_hWnd, IDOK) : edit);
    }
}

TEST_F(NumberExchange, FillingTheControlsLimitsTheTextOfACheckedEdit) {
    // Filling never fails, even with a member outside its check's range.
    dialog.count = 1000;
    // 1000 lies outside 1 to 100, yet no message box is expected: the range is checked only while
    // reading.
    EXPECT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(ItemText(dialog.m_hWnd, kCountEdit), "1000");
    // Goes past the window handle to the Qt widget behind it, where the limit is kept. A QLineEdit
    // allows 32767 characters by default, so 8 comes from the exchange.
    const auto* edit = qobject_cast<QLineEdit*>(win::WindowWidget(GetDlgItem(dialog.m_hWnd, kNameEdit)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 8) << "DDV_MaxChars limits what the user can type";
}

} // namespace
