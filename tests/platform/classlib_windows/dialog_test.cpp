// CDialog: modal runs through the scripted provider, the ways a dialog ends, the owner
// disabled while it runs, modeless dialogs that delete themselves, dialog keys.
#include "platform/classlib/dialog.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/win/dialogs.h"

#include "test_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using classlib_test::DialogTest;
using classlib_test::kPlainDialog;
using classlib_test::kVisibleDialog;
using classlib_test::kVisibleEdit;

// Logs the overridable steps of a dialog's run.
class TracingDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Records the order of the calls, so that a test can compare a whole run with a list such as
    // "init", "ok".
    std::vector<std::string> calls;
    // Starts out true, so false can only mean that OnInitDialog ran and found the window hidden.
    bool visibleAtInit = true;

    BOOL OnInitDialog() override {
        calls.emplace_back("init");
        visibleAtInit = IsWindowVisible() != FALSE;
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        calls.emplace_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        calls.emplace_back("cancel");
        CDialog::OnCancel();
    }
};

// A modeless dialog made with new that goes when it is closed.
class SelfDeletingDialog : public CDialog {
public:
    // The flag belongs to the caller and must outlive the dialog. It lets a test see the deletion
    // without touching the deleted object.
    explicit SelfDeletingDialog(bool& gone) : gone_(gone) {}
    ~SelfDeletingDialog() override { gone_ = true; }

    // The base version is not called, because it would end the dialog with EndDialog, which hides
    // a modeless dialog without destroying it. DestroyWindow leads to PostNcDestroy and so to the
    // deletion, after which no member may be used.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    // The last call made for a window, so nothing needs the object afterwards. It requires an
    // object made with new.
    void PostNcDestroy() override { delete this; }

private:
    bool& gone_;
};

// A key pressed and released where the focus is.
void Press(HWND hWnd, int virtualKey) {
    // Pressing the key can close the dialog and destroy this very window, so the release is sent
    // only if the window is still there.
    testing::key(hWnd, virtualKey, true);
    if (IsWindow(hWnd))
        testing::key(hWnd, virtualKey, false);
}

using Modal = DialogTest;

TEST_F(Modal, RunsHiddenUntilItsLoopWithTheOwnerDisabledAndAnswersTheEndDialogValue) {
    // The parent is a child window: its top-level window owns the dialog.
    testing::RecordingWnd child(
        testing::RecordingWnd::Options().Style(WS_CHILD | WS_VISIBLE).Parent(owner.m_hWnd).Id(5));
    TracingDialog dialog(kPlainDialog, CWnd::FromHandle(child.hwnd()));
    // Keeps the handle past the run, because the dialog's own m_hWnd is null once DoModal has
    // returned.
    HWND shown = nullptr;
    ui.expectDialog(kPlainDialog, [&](HWND hDlg) {
        shown = hDlg;
        EXPECT_EQ(hDlg, dialog.m_hWnd);
        EXPECT_TRUE(IsWindowVisible(hDlg));
        EXPECT_EQ(GetWindow(hDlg, GW_OWNER), owner.m_hWnd);
        EXPECT_FALSE(IsWindowEnabled(owner.m_hWnd)) << "the owner takes no input while the dialog runs";
        EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetDlgCtrlID(), IDOK);
        // Ends the run directly, without OnOK or OnCancel, which is why the log below holds only
        // "init". The value 42 matches no button and so must have come from here.
        dialog.EndDialog(42);
    });

    EXPECT_EQ(dialog.DoModal(), 42);

    EXPECT_EQ(dialog.calls, std::vector<std::string>{"init"});
    EXPECT_FALSE(dialog.visibleAtInit) << "the dialog is made hidden and shown after WM_INITDIALOG";
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(IsWindow(shown)) << "DoModal destroys the window";
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    ASSERT_EQ(ui.questions().size(), 1u);
    // For a dialog the recorded style is the template id. The owner's state was recorded while the
    // dialog ran, hence disabled, although the owner is enabled again by now.
    EXPECT_EQ(ui.questions()[0].style, kPlainDialog);
    EXPECT_EQ(ui.questions()[0].owner, owner.m_hWnd);
    EXPECT_FALSE(ui.questions()[0].ownerEnabled);
}

TEST_F(Modal, EndsThroughItsButtonsTheCloseBoxAndTheDialogKeys) {
    struct Ending {
        const char* name;
        std::function<void(HWND)> act;
        INT_PTR result;
        const char* call;
    };
    const std::vector<Ending> endings{
        {"OK button", [](HWND d) { SendMessage(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }, IDOK, "ok"},
        {"Cancel button", [](HWND d) { SendMessage(GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL,
         "cancel"},
        {"close box",
         [](HWND d) {
             SendMessage(d, WM_CLOSE, 0, 0);
             testing::pump(); // the close box posts its IDCANCEL
         },
         IDCANCEL, "cancel"},
        {"Enter on the default button",
         [](HWND d) {
             // The focus is on OK here and in the Escape case as well, so there it is the key and
             // not the focused button that leads to IDCANCEL.
             SetFocus(GetDlgItem(d, IDOK));
             Press(GetFocus(), VK_RETURN);
         },
         IDOK, "ok"},
        {"Escape",
         [](HWND d) {
             SetFocus(GetDlgItem(d, IDOK));
             Press(GetFocus(), VK_ESCAPE);
         },
         IDCANCEL, "cancel"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each ending gets its own dialog but shares the owner, so an owner left disabled by one
        // run is caught before the next.
        TracingDialog dialog(kPlainDialog, &owner);
        ui.expectDialog(kPlainDialog, ending.act);
        EXPECT_EQ(dialog.DoModal(), ending.result);
        // The exact list also rules out an ending reported twice.
        EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", ending.call}));
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    }
}

TEST_F(Modal, ADialogDestroyedBeforeEndDialogAnswersMinusOneAndFreesItsOwner) {
    TracingDialog dialog(kPlainDialog, &owner);
    // The window goes before any result is set. The modal loop must still notice this and end, or
    // DoModal would never return.
    ui.expectDialog(kPlainDialog, [&](HWND hDlg) { DestroyWindow(hDlg); });
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
}

TEST_F(Modal, AMissingTemplateAnswersMinusOneWithoutAsking) {
    // There is no template with this id, so the run fails before OnInitDialog and before any
    // question reaches the provider. No reply is queued for that reason.
    TracingDialog dialog(4321, &owner);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
}

using Modeless = DialogTest;

TEST_F(Modeless, ASelfDeletingDialogIsGoneWhenItsButtonReturns) {
    bool gone = false;
    auto* dialog = new SelfDeletingDialog(gone);
    ASSERT_TRUE(dialog->Create(kVisibleDialog, &owner));
    // Copied now, because after the click the dialog pointer refers to a deleted object.
    const HWND hDlg = dialog->m_hWnd;
    EXPECT_TRUE(IsWindowVisible(hDlg)) << "the template has WS_VISIBLE";
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd)) << "a modeless dialog leaves its owner alone";

    // The click runs OnCancel, DestroyWindow, PostNcDestroy and the destructor before SendMessage
    // returns, so the flag is set without pumping messages.
    SendMessage(GetDlgItem(hDlg, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(IsWindow(hDlg));
    testing::pump(); // the widgets go a little later, after the click has returned into Qt
}

TEST_F(Modeless, DialogKeysWorkThroughPreTranslationInTheMainLoop) {
    // The two keys take different ways out, Escape through OnCancel and Enter through OnOK, and
    // both overrides destroy the window.
    for (int virtualKey : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(virtualKey);
        bool gone = false;
        auto* dialog = new SelfDeletingDialog(gone);
        ASSERT_TRUE(dialog->Create(kVisibleDialog, &owner));
        const HWND hDlg = dialog->m_hWnd;
        const HWND edit = GetDlgItem(hDlg, kVisibleEdit);

        // Tab order: the edit, OK, Cancel.
        dialog->GotoDlgCtrl(CWnd::FromHandle(edit));
        EXPECT_EQ(GetFocus(), edit);
        dialog->NextDlgCtrl();
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK));
        dialog->PrevDlgCtrl();
        EXPECT_EQ(GetFocus(), edit);
        Press(edit, VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK)) << "Tab is the dialog's";
        // Puts the focus back in the edit, so that Enter has to find the default button from
        // another control.
        SetFocus(edit);

        // The dialog deletes itself during this call. From here on only the flag and the copied
        // handles may be used.
        Press(edit, virtualKey);
        EXPECT_TRUE(gone);
        EXPECT_FALSE(IsWindow(hDlg));
        testing::pump();
    }
}

TEST_F(Modeless, AMissingTemplateFailsWithoutEndingTheObject) {
    bool gone = false;
    auto* dialog = new SelfDeletingDialog(gone);
    // A failed Create leaves the object with the caller, who must delete it as below. After a
    // successful one the same delete would be a second deletion once the window had gone.
    EXPECT_FALSE(dialog->Create(4321, &owner));
    EXPECT_FALSE(gone) << "no window was made, so PostNcDestroy never ran";
    delete dialog;
}

} // namespace
