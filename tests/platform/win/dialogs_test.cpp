// Dialogs from templates: geometry in dialog units, modal dialog boxes, the dialog manager's
// keys, and the dialog item helpers.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/loop.h"
#include "platform/win/proc_target.h"
#include "platform/win/session.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

// WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, with and without WS_VISIBLE.
constexpr DWORD kDialogStyle = 0x80C80080;
constexpr DWORD kVisibleDialog = kDialogStyle | WS_VISIBLE;

// These ids repeat the numbers written in the text that Script returns, so a change to one side
// has to be made on the other. The three radio ids are consecutive because CheckRadioButton is
// given them as a range, from kRadioA to kRadioC.
constexpr int kNameEdit = 1000;
constexpr int kCheck = 1001;
constexpr int kRadioA = 1002;
constexpr int kRadioB = 1003;
constexpr int kRadioC = 1004;

// The order of the CONTROL lines is the tab order the tests expect. The label has no WS_TABSTOP,
// and of the radio buttons just the first has WS_GROUP and WS_TABSTOP (0x50030009), so Tab stops
// once in the group. OK carries WS_GROUP too (0x50030001), which ends the radio group and starts
// one holding OK and Cancel.
std::string Script(DWORD style) {
    char head[128];
    std::snprintf(head, sizeof head, "100 DIALOGEX 10, 20, 200, 100\nSTYLE 0x%08X\n", style);
    return std::string(head) + R"(CAPTION "Test Dialog"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "&Name:", -1, "STATIC", 0x50000000, 7, 9, 30, 8
    CONTROL "abc", 1000, "EDIT", 0x50810080, 40, 7, 100, 14
    CONTROL "&Check", 1001, "BUTTON", 0x50010003, 7, 30, 60, 10
    CONTROL "Radio &A", 1002, "BUTTON", 0x50030009, 7, 45, 60, 10
    CONTROL "Radio &B", 1003, "BUTTON", 0x50000009, 7, 57, 60, 10
    CONTROL "Radio &C", 1004, "BUTTON", 0x50000009, 7, 69, 60, 10
    CONTROL "OK", 1, "BUTTON", 0x50030001, 143, 7, 50, 14
    CONTROL "Cancel", 2, "BUTTON", 0x50010000, 143, 24, 50, 14
END
)";
}

// What a dialog procedure saw.
struct Seen {
    std::vector<MSG> messages;
    // When set, its return value replaces RecordingProc's default answer, so a handler has to
    // answer WM_INITDIALOG itself.
    std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> handler;
    // The button commands (an edit's focus notifications left out).
    std::vector<WPARAM> Commands() const {
        // BN_CLICKED is 0, while the edit's EN_ codes in the high word are not, so the filter
        // drops them. The whole wParam is kept, and tests compare it with MAKEWPARAM(id,
        // BN_CLICKED).
        std::vector<WPARAM> commands;
        for (const MSG& msg : messages)
            if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == BN_CLICKED)
                commands.push_back(msg.wParam);
        return commands;
    }
    std::size_t Count(UINT message) const {
        std::size_t count = 0;
        for (const MSG& msg : messages)
            count += msg.message == message;
        return count;
    }
};
// RecordingProc is a plain function with no object to reach, so it finds the running test's record
// through this pointer. SetUp aims it at the fixture's member and TearDown clears it before that
// member goes.
Seen* seen = nullptr;

INT_PTR CALLBACK RecordingProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!seen)
        return FALSE;
    MSG msg;
    msg.hwnd = hDlg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Recorded before the handler runs, so a message is kept even if the handler ends or destroys
    // the dialog while answering it.
    seen->messages.push_back(msg);
    if (seen->handler)
        return seen->handler(hDlg, message, wParam, lParam);
    // TRUE from WM_INITDIALOG lets the dialog manager set the initial focus, which the focus tests
    // count on. FALSE for the rest leaves a message to the dialog's default handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class Dialogs : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        seen = &seen_;
        owner_ = std::make_unique<RecordingWnd>(
            Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Rect({100, 100, 700, 500}).Text("Owner"));
    }
    // Runs after a failed ASSERT as well, so it cannot assume the test finished. The order
    // matters: modifier keys are released while the owner can still receive them, the dialog goes
    // before its owner, and the queue is pumped while the record is still attached.
    void TearDown() override {
        // A negative GetKeyState means the key is down. A test that stopped between pressing and
        // releasing Shift or Alt would otherwise leave it held for the tests that follow.
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(vk) < 0 && owner_ && owner_->hwnd())
                testing::key(owner_->hwnd(), vk, false);
        if (dialog_ && IsWindow(dialog_))
            DestroyWindow(dialog_);
        owner_.reset();
        testing::pump();
        seen = nullptr;
        win::RemoveResourceScripts("dialogs-test");
        testing::Session::TearDown();
    }

    // The returned pointer points into tables_, so it holds until the next call, which replaces
    // the tables. If the script did not yield dialog 100, at() throws instead of handing back a
    // bad pointer.
    const win::DialogTemplate* Template(DWORD style = kDialogStyle) {
        tables_ = win::ResourceTables();
        win::ParseResourceScript(Script(style), "test.rc", tables_);
        return &tables_.dialogs.at(100);
    }
    // Passes 77 as the initial parameter, which a test looks for in WM_INITDIALOG's lParam. The
    // handle is kept in dialog_ so that TearDown destroys the dialog.
    HWND Modeless(DWORD style = kVisibleDialog) {
        dialog_ = CreateDialogIndirectParam(nullptr, Template(style), owner_->hwnd(), RecordingProc, 77);
        return dialog_;
    }
    // The focus is read once, so press and release go to the same window even when the press moves
    // the focus. The press may also destroy that window, hence the IsWindow check. The ASSERT
    // leaves just this helper; the calling test goes on.
    void Key(int vk) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        testing::key(focus, vk, true);
        if (IsWindow(focus))
            testing::key(focus, vk, false);
    }
    static RECT ChildRect(HWND child) {
        // The right and bottom edges are built from width and height because QRect::right() is one
        // less than the exclusive edge a RECT uses: left 60 and width 150 give 210 here, but
        // right() gives 209.
        const QRect r = win::WindowWidget(child)->geometry();
        return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    Seen seen_;
    win::ResourceTables tables_;
    std::unique_ptr<RecordingWnd> owner_;
    HWND dialog_ = nullptr;
};

// A rectangle as its four numbers, for comparing.
std::vector<LONG> Box(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

TEST_F(Dialogs, TemplateGeometryIsInFixedDialogUnits) {
    HWND dialog = Modeless(kDialogStyle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(win::IsDialogWindow(dialog));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(Box(client), Box(RECT{0, 0, 300, 162})) << "200 x 100 units: 200 * 6 / 4 by 100 * 13 / 8";
    // Each control at its rectangle: x * 6 / 4, y * 13 / 8, in integer arithmetic.
    EXPECT_EQ(Box(ChildRect(GetDlgItem(dialog, kNameEdit))), Box(RECT{60, 11, 210, 33}));
    EXPECT_EQ(Box(ChildRect(GetDlgItem(dialog, IDOK))), Box(RECT{214, 11, 289, 33}));
    EXPECT_EQ(Box(ChildRect(GetDlgItem(dialog, kRadioC))), Box(RECT{10, 112, 100, 128}));

    // The dialog sits at its units from the owner's client origin.
    POINT origin{0, 0};
    ClientToScreen(owner_->hwnd(), &origin);
    RECT window;
    GetWindowRect(dialog, &window);
    // The template's position 10, 20 becomes 10 * 6 / 4 = 15 and 20 * 13 / 8 = 32, the half pixel
    // dropped.
    EXPECT_EQ(window.left, origin.x + 15);
    EXPECT_EQ(window.top, origin.y + 32);

    // MapDialogRect converts each of the four edges by itself, unlike the position and size of a
    // control: 57 * 6 / 4 = 85 and 23 * 13 / 8 = 37, both rounded down.
    RECT units{7, 9, 57, 23};
    EXPECT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(Box(units), Box(RECT{10, 14, 85, 37}));
    EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 6);
    EXPECT_EQ(HIWORD(GetDialogBaseUnits()), 13);
}

TEST_F(Dialogs, ControlsAreMadeWithTheirIdsStylesTextsAndTheTemplateFont) {
    HWND dialog = Modeless(kDialogStyle);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, kNameEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetDlgCtrlID(edit), kNameEdit);
    EXPECT_EQ(win::WindowWidget(edit)->objectName(), QStringLiteral("1000"));
    // The script's 0x50810080 includes WS_VISIBLE (0x10000000). The mask takes that bit out of the
    // comparison, which leaves 0x40810080.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(edit, GWL_STYLE)) & ~WS_VISIBLE, 0x40810080u);
    char text[32];
    EXPECT_EQ(GetDlgItemText(dialog, kNameEdit, text, sizeof text), 3u);
    EXPECT_STREQ(text, "abc");
    GetWindowText(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Test Dialog");
    // A control without an id answers -1.
    HWND label = GetWindow(dialog, GW_CHILD);
    EXPECT_EQ(GetDlgCtrlID(label), -1);
    // The template's font: 8 points at 96 pixels an inch, the dialog's and every control's.
    const auto font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONT logFont;
    ASSERT_EQ(GetObject(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_STREQ(logFont.lfFaceName, "MS Sans Serif");
    // 8 points * 96 / 72 is 10.67, rounded to 11. The minus sign means character height rather
    // than cell height, and the Qt font below has the same 11 pixels.
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(win::WindowWidget(edit)->font().pixelSize(), 11);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "without WS_VISIBLE the dialog stays hidden";

    // WM_INITDIALOG: the first tab stop and the initial parameter.
    ASSERT_GE(seen_.messages.size(), 1u);
    // Searched for rather than taken from the front, since other messages can reach the procedure
    // before WM_INITDIALOG. Its wParam is the edit and not the label, because the label is no tab
    // stop.
    const auto init = std::find_if(seen_.messages.begin(), seen_.messages.end(),
                                   [](const MSG& msg) { return msg.message == WM_INITDIALOG; });
    ASSERT_NE(init, seen_.messages.end());
    EXPECT_EQ(init->wParam, reinterpret_cast<WPARAM>(edit));
    EXPECT_EQ(init->lParam, 77);
    // The default push button is the template's BS_DEFPUSHBUTTON.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

// The two templates differ in one style bit, 0x10, which is DS_NOFAILCREATE. Without it the
// unknown class undoes the whole dialog; with it the control is left out and the rest is made.
TEST_F(Dialogs, AControlThatCannotBeMadeFailsTheDialogUnlessToldNotTo) {
    const std::string script = R"(200 DIALOG 0, 0, 100, 50
STYLE 0x80C80000
BEGIN
    CONTROL "x", 5, "NoSuchClass", 0x50000000, 1, 1, 10, 10
    CONTROL "OK", 1, "BUTTON", 0x50010001, 20, 20, 50, 14
END
201 DIALOG 0, 0, 100, 50
STYLE 0x80C80010
BEGIN
    CONTROL "x", 5, "NoSuchClass", 0x50000000, 1, 1, 10, 10
    CONTROL "OK", 1, "BUTTON", 0x50010001, 20, 20, 50, 14
END
)";
    // Registered under the set name that TearDown removes, so the script does not outlive the test
    // even when an ASSERT stops it.
    win::AddResourceScript("dialogs-test", "fail.rc", script);
    const win::ResourceTables* tables = win::FindResourceSet("dialogs-test");
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, &tables->dialogs.at(200), owner_->hwnd(), nullptr, 0),
              nullptr);
    // The one window left is the fixture's owner.
    EXPECT_TRUE(win::LiveWindows().size() == 1) << "the half-made dialog is gone";
    dialog_ = CreateDialogIndirectParam(nullptr, &tables->dialogs.at(201), owner_->hwnd(), nullptr, 0);
    ASSERT_NE(dialog_, nullptr) << "DS_NOFAILCREATE";
    EXPECT_NE(GetDlgItem(dialog_, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(dialog_, 5), nullptr);
}

TEST_F(Dialogs, DialogsAreFoundByIdInTheProgramsTables) {
    win::AddResourceScript("cvd32", "dialogs-test.rc", R"(64000 DIALOG 0, 0, 80, 40
STYLE 0x80C80000
CAPTION "By Id"
BEGIN
    CONTROL "OK", 1, "BUTTON", 0x50010001, 10, 10, 50, 14
END
)");
    dialog_ = CreateDialogParam(nullptr, MAKEINTRESOURCE(64000), owner_->hwnd(), RecordingProc, 0);
    ASSERT_NE(dialog_, nullptr);
    RECT client;
    GetClientRect(dialog_, &client);
    // 80 * 6 / 4 = 120 and 40 * 13 / 8 = 65, both exact, so the size shows that the template found
    // by id was the one used.
    EXPECT_EQ(Box(client), Box(RECT{0, 0, 120, 65}));
    DestroyWindow(dialog_);
    // Cleared first, so the error read afterwards can have come from the failed call alone and not
    // from an earlier one.
    SetLastError(0);
    EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(64001), owner_->hwnd(), RecordingProc, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // -1 is the modal call's answer when no dialog could be made; the modeless call above answers
    // null for the same missing id.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(64001), owner_->hwnd(), RecordingProc, 0), -1);
    win::RemoveResourceScripts("cvd32");
}

// A modal dialog box: the owner is disabled while it runs and hears WM_ENTERIDLE; EndDialog's
// value comes back; the owner is enabled and active again, the dialog gone.
TEST_F(Dialogs, ModalDialogBoxRunsUntilEndDialogWithItsOwnerDisabled) {
    // Optionals keep "the owner was never told" apart from "the owner was told and was disabled";
    // a plain BOOL starting at FALSE would pass the check below without any message.
    std::optional<BOOL> ownerEnabled;
    std::optional<bool> visible;
    HWND idleFor = nullptr;
    owner_->setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            idleFor = reinterpret_cast<HWND>(lParam);
            ownerEnabled = IsWindowEnabled(owner_->hwnd());
            visible = IsWindowVisible(idleFor) != FALSE;
        }
        return std::nullopt;
    });
    HWND dialog = nullptr;
    seen_.handler = [&](HWND hDlg, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            dialog = hDlg;
        // The owner has heard of the idle loop first.
        if (message == WM_KICKIDLE && idleFor == hDlg)
            EndDialog(hDlg, 42);
        return message == WM_INITDIALOG;
    };
    // This template has no WS_VISIBLE, yet the owner's handler must find the dialog visible: the
    // modal call shows it before it goes idle.
    const INT_PTR result = DialogBoxIndirectParam(nullptr, Template(), owner_->hwnd(), RecordingProc, 0);
    EXPECT_EQ(result, 42);
    ASSERT_TRUE(ownerEnabled.has_value()) << "the owner heard WM_ENTERIDLE";
    EXPECT_FALSE(*ownerEnabled);
    EXPECT_TRUE(*visible);
    EXPECT_TRUE(IsWindowEnabled(owner_->hwnd()));
    EXPECT_EQ(GetActiveWindow(), owner_->hwnd());
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(win::OpenLoopCount(), 0);
}

// EndDialog is called before the modal loop has started. The value 7 must still come back, with no
// WM_SHOWWINDOW to the dialog and no WM_ENABLE to the owner.
TEST_F(Dialogs, EndDialogDuringInitialisationNeverShowsTheDialog) {
    seen_.handler = [&](HWND hDlg, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            EndDialog(hDlg, 7);
        if (message == WM_SHOWWINDOW)
            ADD_FAILURE() << "shown";
        return TRUE;
    };
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, Template(), owner_->hwnd(), RecordingProc, 0), 7);
    EXPECT_EQ(owner_->count(WM_ENABLE), 0u) << "the owner was never disabled";
}

// WM_ENTERIDLE's lParam is the dialog, which the owner destroys from inside the modal loop. With
// no EndDialog there is no result to return, so the call answers -1, and the owner has to be
// enabled again all the same.
TEST_F(Dialogs, AModalDialogDestroyedByCodeEndsItsLoop) {
    owner_->setHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE)
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return std::nullopt;
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, Template(), owner_->hwnd(), RecordingProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_->hwnd()));
}

TEST_F(Dialogs, TheCloseBoxIsCancel) {
    HWND dialog = Modeless();
    // WM_CLOSE does not call the procedure with the command directly but posts it, so nothing is
    // recorded until the queue is pumped. The recording procedure answers FALSE and ends nothing,
    // which is why the dialog is still there.
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(seen_.Commands().empty()) << "posted";
    testing::pump();
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
    EXPECT_TRUE(IsWindow(dialog)) << "the procedure decides";
    // A disabled Cancel button: the close box does nothing.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    seen_.messages.clear();
    SendMessage(dialog, WM_CLOSE, 0, 0);
    testing::pump();
    EXPECT_TRUE(seen_.Commands().empty());
}

TEST_F(Dialogs, FocusGoesToTheFirstTabStopWhenShownAndTabMovesIt) {
    HWND dialog = Modeless();
    HWND edit = GetDlgItem(dialog, kNameEdit);
    EXPECT_EQ(GetFocus(), edit);
    // 9 is a value the selection in "abc" cannot have, so an EM_GETSEL that wrote nothing would
    // fail the checks.
    DWORD start = 9, end = 9;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u) << "the edit's text is selected";

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCheck));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kRadioA)) << "the group's first tab stop";
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), edit) << "wraps around";
    testing::key(edit, VK_SHIFT, true);
    Key(VK_TAB);
    // Released through GetFocus() because Shift+Tab has moved the focus away from the edit that
    // received the press.
    testing::key(GetFocus(), VK_SHIFT, false);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    EXPECT_TRUE(seen_.Commands().empty());

    // Disabled and hidden controls are skipped.
    EnableWindow(GetDlgItem(dialog, kCheck), FALSE);
    ShowWindow(GetDlgItem(dialog, kRadioA), SW_HIDE);
    // Going forward from the edit, the check box is disabled, radio A is hidden and radios B and C
    // are no tab stops, so OK is next. Going back from OK passes the same controls and ends at the
    // edit. A null start going backwards gives the last tab stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, edit, FALSE), GetDlgItem(dialog, IDOK));
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDOK), TRUE), edit);
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, IDCANCEL));
}

// A dialog inside another (DS_CONTROL, as a property page is): its controls join the outer
// dialog's tab order, and the outer dialog's keys work in it.
TEST_F(Dialogs, AnInnerDialogsControlsJoinTheOuterTabOrder) {
    // The page is created after the outer dialog's own controls and so comes last among its
    // children: its two edits follow Cancel, and Tab from the second wraps to the outer dialog's
    // name edit.
    HWND outer = Modeless();
    win::ResourceTables inner;
    win::ParseResourceScript(R"(300 DIALOG 0, 0, 100, 40
STYLE 0x50000400
BEGIN
    CONTROL "", 3001, "EDIT", 0x50810080, 5, 5, 60, 14
    CONTROL "", 3002, "EDIT", 0x50810080, 5, 22, 60, 14
END
)",
                             "inner.rc", inner);
    HWND page = CreateDialogIndirectParam(nullptr, &inner.dialogs.at(300), outer, nullptr, 0);
    ASSERT_NE(page, nullptr);
    // The template does not ask for this extended style; it comes with DS_CONTROL (0x400). It
    // tells the tab search to step into the page instead of treating it as a single control.
    EXPECT_TRUE(GetWindowLongPtr(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    HWND first = GetDlgItem(page, 3001);
    EXPECT_EQ(GetNextDlgTabItem(outer, GetDlgItem(outer, IDCANCEL), FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(outer, first, TRUE), GetDlgItem(outer, IDCANCEL));
    // With lParam TRUE, wParam is the handle of the control to focus; with FALSE it would mean a
    // step to the next or previous control.
    SendMessage(outer, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, 3002));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(outer, kNameEdit)) << "wraps to the outer dialog's first control";
    SendMessage(outer, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    Key(VK_RETURN);
    // The page was made with a null procedure, so a command recorded here must have reached the
    // outer dialog's procedure.
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)})
        << "the outer dialog's default";
}

TEST_F(Dialogs, EnterIsTheDefaultButtonOrTheFocusedPushButtonAndEscapeIsCancel) {
    HWND dialog = Modeless();
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    Key(VK_RETURN);
    ASSERT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    EXPECT_EQ(seen_.messages.back().lParam, reinterpret_cast<LPARAM>(ok));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNameEdit));
    char text[8];
    GetDlgItemText(dialog, kNameEdit, text, sizeof text);
    EXPECT_STREQ(text, "abc") << "the edit never saw Enter";

    seen_.messages.clear();
    Key(VK_ESCAPE);
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
    EXPECT_EQ(seen_.messages.back().lParam, reinterpret_cast<LPARAM>(cancel));

    // A focused push button is the one Enter presses, and shows as the default meanwhile.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cancel), TRUE);
    EXPECT_EQ(GetFocus(), cancel);
    // The default look follows the focus: Cancel takes on BS_DEFPUSHBUTTON while OK drops to
    // BS_PUSHBUTTON, so no two buttons look like the default at once.
    EXPECT_EQ(GetWindowLongPtr(cancel, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(GetWindowLongPtr(ok, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_PUSHBUTTON));
    seen_.messages.clear();
    Key(VK_RETURN);
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});

    // Another default id; back in the edit Enter presses it.
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kNameEdit)), TRUE);
    EXPECT_EQ(GetWindowLongPtr(cancel, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    seen_.messages.clear();
    Key(VK_RETURN);
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});

    // A disabled default button: Enter only beeps.
    EnableWindow(cancel, FALSE);
    seen_.messages.clear();
    // Emptied so that the count of one below belongs to this Enter.
    win::ClearBeeps();
    Key(VK_RETURN);
    EXPECT_TRUE(seen_.Commands().empty());
    EXPECT_EQ(win::RecentBeeps().size(), 1u);
}

TEST_F(Dialogs, ArrowsMoveWithinAGroupAndCheckAutomaticRadioButtons) {
    HWND dialog = Modeless();
    HWND a = GetDlgItem(dialog, kRadioA);
    HWND b = GetDlgItem(dialog, kRadioB);
    HWND c = GetDlgItem(dialog, kRadioC);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(a), TRUE);
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), BST_CHECKED);
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), c);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioC), BST_CHECKED);
    Key(VK_DOWN);
    // Radio C is the last of its group because OK, the next control, has WS_GROUP. Down from C
    // therefore returns to A, and Up from A goes to C.
    EXPECT_EQ(GetFocus(), a) << "wraps within the group, not into the OK button";
    Key(VK_UP);
    EXPECT_EQ(GetFocus(), c);
    // The check is a user action: the dialog hears of it.
    EXPECT_EQ(seen_.Commands().back(), MAKEWPARAM(kRadioC, BN_CLICKED));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDOK), FALSE), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(Dialogs, MnemonicsWithAltGoToTheirControls) {
    HWND dialog = Modeless();
    HWND check = GetDlgItem(dialog, kCheck);
    // Focus starts on OK, away from both targets, so each mnemonic has to move it to pass.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), TRUE);
    HWND focus = GetFocus();
    testing::key(focus, VK_MENU, true);
    testing::key(focus, 'C', true);
    testing::key(focus, 'C', false);
    EXPECT_EQ(GetFocus(), check);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED) << "a check box is clicked";
    // Alt is still down from above, so N counts as a mnemonic and is not typed. The keys now go to
    // GetFocus() because the first mnemonic moved the focus.
    testing::key(GetFocus(), 'N', true);
    testing::key(GetFocus(), 'N', false);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNameEdit)) << "a label's mnemonic goes to the control after it";
    testing::key(GetFocus(), VK_MENU, false);
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(kCheck, BN_CLICKED)});
}

// The pre-translate hook sees keys first: what it takes never reaches the dialog manager.
TEST_F(Dialogs, ThePreTranslateHookComesBeforeTheDialogManager) {
    HWND dialog = Modeless();
    // Static so that the hook's lambda can use it without a capture. A static keeps its value if
    // the test runs again in the same process, hence the separate reset to 0.
    static int swallowed;
    swallowed = 0;
    win::SetPreTranslateHook([](MSG* msg) -> BOOL {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            ++swallowed;
            return TRUE;
        }
        return FALSE;
    });
    Key(VK_RETURN);
    EXPECT_EQ(swallowed, 1);
    EXPECT_TRUE(seen_.Commands().empty());
    Key(VK_ESCAPE);
    EXPECT_EQ(seen_.Commands(), std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
    (void)dialog;
}

// A window object as a dialog's procedure, as the class library's dialogs are.
class DialogObject final : public win::ProcTarget {
public:
    std::vector<UINT> messages;
    std::vector<WPARAM> commands;
    HWND hwnd = nullptr;

private:
    LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        hwnd = hWnd;
        messages.push_back(message);
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            commands.push_back(wParam);
        return win::CallSuperProc(hWnd, message, wParam, lParam);
    }
    void WindowGone(HWND) override { hwnd = nullptr; }
};

TEST_F(Dialogs, ADialogMadeForAnObjectLeavesItsKeysToTheObjectsPreTranslation) {
    DialogObject object;
    dialog_ = win::CreateDialogFor(&object, nullptr, Template(kVisibleDialog), owner_->hwnd(), nullptr, 0);
    ASSERT_NE(dialog_, nullptr);
    EXPECT_EQ(object.messages.front(), WM_NCCREATE) << "the object is the procedure from the start";
    EXPECT_NE(std::find(object.messages.begin(), object.messages.end(), WM_INITDIALOG),
              object.messages.end());
    // No hook calls IsDialogMessage yet, so Enter produces no command, unlike in a dialog made
    // with a plain procedure. The same key is sent again once the hook is in place.
    Key(VK_RETURN);
    EXPECT_TRUE(object.commands.empty()) << "the platform does not handle the object's dialog keys";

    // The class library's pre-translation calls IsDialogMessage for its dialogs.
    static HWND objectDialog;
    objectDialog = dialog_;
    win::SetPreTranslateHook([](MSG* msg) { return IsDialogMessage(objectDialog, msg); });
    Key(VK_RETURN);
    EXPECT_EQ(object.commands, std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)});
    // Other messages are left to their window.
    testing::key(GetFocus(), 'X', true);
    testing::key(GetFocus(), 'X', false);
    char text[8];
    GetDlgItemText(dialog_, kNameEdit, text, sizeof text);
    EXPECT_STREQ(text, "x") << "typed over the selected text";
    // The object is a local that is gone before TearDown runs; leaving the dialog to TearDown
    // would send its last messages to a destroyed object.
    DestroyWindow(dialog_); // before the object goes
}

TEST_F(Dialogs, ItemHelpersReadAndWriteControls) {
    HWND dialog = Modeless(kDialogStyle);
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // The limits are those of 32 bits: 4294967295 is the largest unsigned value and one more
    // fails. Signed, 2147483648 is one too many, while -2147483648 still fits and comes back as
    // 0x80000000. Text that fails gives 0, so the translated flag is what tells it from a real
    // zero.
    const Case cases[] = {
        {"12", FALSE, 12, TRUE},
        {"  12  ", FALSE, 12, TRUE},
        {"+7", FALSE, 7, TRUE},
        {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"-5", FALSE, 0, FALSE},
        {"12a", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, kNameEdit, c.text);
        // 99 is neither TRUE nor FALSE, so a call that left the flag unwritten would fail in each
        // case.
        BOOL translated = 99;
        EXPECT_EQ(GetDlgItemInt(dialog, kNameEdit, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    EXPECT_TRUE(SetDlgItemInt(dialog, kNameEdit, static_cast<UINT>(-42), TRUE));
    char text[16];
    GetDlgItemText(dialog, kNameEdit, text, sizeof text);
    EXPECT_STREQ(text, "-42");
    // The same bits read as unsigned: 4294967296 - 42 = 4294967254.
    SetDlgItemInt(dialog, kNameEdit, static_cast<UINT>(-42), FALSE);
    GetDlgItemText(dialog, kNameEdit, text, sizeof text);
    EXPECT_STREQ(text, "4294967254");

    EXPECT_TRUE(CheckDlgButton(dialog, kCheck, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
    EXPECT_TRUE(CheckRadioButton(dialog, kRadioA, kRadioC, kRadioB));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), BST_CHECKED);
    // Checking C has to clear B, since the call unchecks the other buttons in the range from
    // kRadioA to kRadioC.
    CheckRadioButton(dialog, kRadioA, kRadioC, kRadioC);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), BST_UNCHECKED);
    EXPECT_EQ(SendDlgItemMessage(dialog, kRadioC, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessage(dialog, 4242, BM_GETCHECK, 0, 0), 0) << "no such control";
    EXPECT_TRUE(seen_.Commands().empty()) << "settings by code click nothing";
}

} // namespace
