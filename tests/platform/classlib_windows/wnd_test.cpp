// CWnd: objects and windows, lifetimes, subclassing, pre-translation, exceptions.
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wm_rows.h"
#include "platform/classlib/wnd.h"
#include "platform/win/host.h"
#include "platform/win/loop.h"

#include "test_windows.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classlib_test::LoggingWnd;
using testing::RecordingWnd;

class Windows : public testing::Session {};

TEST_F(Windows, FromHandleOfAForeignWindowLivesAsLongAsTheWindow) {
    RecordingWnd parent;
    RecordingWnd child(RecordingWnd::Options().Style(WS_CHILD | WS_VISIBLE).Parent(parent.hwnd()).Id(12));
    const HWND hChild = child.hwnd();

    // The child was not created through a CWnd, so this yields an object made for the handle:
    // FromHandle finds it again, while FromHandlePermanent does not.
    CWnd* wnd = CWnd::FromHandle(hChild);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_hWnd, hChild);
    EXPECT_EQ(CWnd::FromHandle(hChild), wnd) << "one object per window";
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr) << "the window has no object of its own";
    EXPECT_EQ(wnd->GetDlgCtrlID(), 12);
    EXPECT_EQ(wnd->GetParent(), CWnd::FromHandle(parent.hwnd()));
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Still good while the window handles its last message; gone with the window (ASan
    // reports a use after that).
    int idAtEnd = 0;
    // Reads through the object during the window's last message; returning nullopt leaves each
    // message unanswered by the handler.
    child.setHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCDESTROY)
            idAtEnd = wnd->GetDlgCtrlID();
        return std::nullopt;
    });
    DestroyWindow(hChild);
    EXPECT_EQ(idAtEnd, 12);
    // The handle is used only as a value to look up here, since its window is already destroyed.
    EXPECT_EQ(CWnd::FromHandle(hChild), nullptr) << "a stale handle has no object";
}

TEST_F(Windows, FromHandleAnswersAWindowsOwnObject) {
    LoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(wnd.GetTopLevelParent(), &wnd);
    // The first messages came before CreateEx returned, to the object's procedure.
    ASSERT_GE(wnd.log.size(), 2u);
    EXPECT_EQ(wnd.log[0].message, WM_NCCREATE);
    EXPECT_EQ(wnd.log[1].message, WM_CREATE);
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the object lets go of a window that is gone";
}

// Deletes itself when its window is gone, as frames and modeless dialogs do.
class SelfDeleting : public CWnd {
public:
    // The flags belong to the test, because they are read after the object has deleted itself.
    SelfDeleting(bool* deleted, bool* windowGoneFirst)
        : deleted_(deleted), windowGoneFirst_(windowGoneFirst) {}
    ~SelfDeleting() override { *deleted_ = true; }
    void PostNcDestroy() override {
        *windowGoneFirst_ = m_hWnd == nullptr && !IsWindow(handle);
        delete this;
    }
    HWND handle = nullptr;

private:
    bool* deleted_;
    bool* windowGoneFirst_;
};

TEST_F(Windows, AnObjectMayDeleteItselfInPostNcDestroy) {
    bool deleted = false;
    bool windowGoneFirst = false;
    // Has to come from new, since PostNcDestroy ends in delete this; the pointer must not be used
    // after DestroyWindow.
    auto* wnd = new SelfDeleting(&deleted, &windowGoneFirst);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    wnd->handle = wnd->m_hWnd;
    EXPECT_TRUE(wnd->DestroyWindow());
    EXPECT_TRUE(deleted) << "the object is gone when DestroyWindow returns";
    EXPECT_TRUE(windowGoneFirst);

    // A creation that fails before any window exists ends the same way.
    deleted = false;
    wnd = new SelfDeleting(&deleted, &windowGoneFirst);
    // The failed CreateEx has already deleted the object when it returns, so there is nothing for
    // the test to free.
    EXPECT_FALSE(wnd->CreateEx(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(deleted);
}

TEST_F(Windows, DestroyingAnObjectDestroysItsWindowFirst) {
    HWND hWnd = nullptr;
    HWND hChild = nullptr;
    {
        LoggingWnd wnd;
        ASSERT_TRUE(wnd.CreateTopLevel());
        CWnd child;
        ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, RECT{0, 0, 20, 20}, &wnd, 3));
        hWnd = wnd.m_hWnd;
        hChild = child.m_hWnd;
        // Locals are destroyed in reverse order, so child goes before wnd. Without Detach its
        // destructor would destroy the child window itself, and the last check would not show that
        // the parent's destruction takes the child along.
        child.Detach();
        EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr) << "detached: the window has no object";
        EXPECT_TRUE(IsWindow(hChild));
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(IsWindow(hChild)) << "its children went with it";
}

TEST_F(Windows, AttachMakesTheObjectTheWindowsWithoutTakingItsMessages) {
    RecordingWnd foreign;
    CWnd attached;
    ASSERT_TRUE(attached.Attach(foreign.hwnd()));
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign.hwnd()), &attached);
    CWnd second;
    EXPECT_FALSE(second.Attach(foreign.hwnd())) << "one object per window";
    // Drops what was logged during creation and attaching, so the count below covers just the
    // message sent next.
    foreign.clear();
    attached.SendMessage(WM_USER + 9);
    EXPECT_EQ(foreign.count(WM_USER + 9), 1u) << "the window's own procedure still gets its messages";
    // Detaching hands the window back before the object goes out of scope; otherwise the object's
    // destructor would destroy a window that foreign still uses.
    EXPECT_EQ(attached.Detach(), foreign.hwnd());
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign.hwnd()), nullptr);
}

// An edit that lets only digits through, as a filtering control does.
class DigitsOnly : public CWnd {
public:
    std::vector<UINT> refused;

private:
    // Calling CWnd::OnChar passes the character on to the edit's original procedure. A refused
    // character stops here and never reaches the text.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
        if (nChar >= '0' && nChar <= '9')
            CWnd::OnChar(nChar, nRepCnt, nFlags);
        else
            refused.push_back(nChar);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DigitsOnly, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void Type(HWND hWnd, const std::string& keys) {
    for (char ch : keys) {
        // Virtual-key codes of letters equal their capitals, and those of digits equal the digits:
        // 'a' (97) becomes 97 - 97 + 65 = 65, while '1' stays 49. No Shift is pressed, so the
        // character that arrives is still the small letter.
        const int vk = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
        testing::key(hWnd, vk, true);
        testing::key(hWnd, vk, false);
    }
}

TEST_F(Windows, ASubclassedEditFiltersCharacters) {
    LoggingWnd parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    // Created through the plain API, so the edit already runs its own procedure when the object
    // subclasses it. For a child window the menu argument carries the control id, 40, which
    // SubclassDlgItem looks up.
    const HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 120, 22, parent.m_hWnd,
                                     HandleFromNumber<HMENU>(40), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    DigitsOnly digits;
    ASSERT_TRUE(digits.SubclassDlgItem(40, &parent));
    EXPECT_EQ(CWnd::FromHandle(edit), &digits);
    EXPECT_FALSE(DigitsOnly().SubclassWindow(edit)) << "a window takes one object";

    SetFocus(edit);
    // Of the four characters, 'a' and 'b' end up in refused, and '1' and '2' go through to give
    // "12".
    Type(edit, "a1b2");
    CString text;
    digits.GetWindowText(text);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(digits.refused, (std::vector<UINT>{'a', 'b'}));

    EXPECT_EQ(digits.UnsubclassWindow(), edit);
    Type(edit, "c");
    char buffer[16];
    GetWindowText(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "12c") << "the edit types letters again on its own";
    parent.DestroyWindow();
}

// Pre-translation walks from the window up to its top-level window.
class Translating : public CWnd {
public:
    Translating(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    // Only key presses are journalled, so the release and any character message add nothing, and
    // each press leaves one name per window asked.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        journal_->push_back(name_);
        return take;
    }
    BOOL take = FALSE;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

TEST_F(Windows, PreTranslationAsksTheWindowAndItsParentsUpToTheTopLevelWindow) {
    // Installed before any key is sent, since the message loop reaches the PreTranslateMessage
    // overrides through this hook.
    win::SetPreTranslateHook(&AfxWalkPreTranslateTree);
    std::vector<std::string> journal;
    Translating frame(&journal, "frame");
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    Translating view(&journal, "view");
    ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 200, 100}, &frame, 1));
    // Keeps no journal: the walk starts at this window, but the first name recorded is its
    // parent's, "view".
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 50, 50}, &view, 2));
    // An owned top-level window, as a dialog is.
    Translating dialog(&journal, "dialog");
    // The frame is passed as owner, not as parent: WS_POPUP without WS_CHILD makes this a
    // top-level window, so the walk from it does not go on to the frame.
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80,
                                frame.m_hWnd, nullptr));

    testing::key(plain.m_hWnd, 'A', true);
    testing::key(plain.m_hWnd, 'A', false);
    EXPECT_EQ(journal, (std::vector<std::string>{"view", "frame"}));
    journal.clear();
    // With view now returning TRUE the walk stops there, and "frame" is missing from the journal.
    view.take = TRUE;
    testing::key(plain.m_hWnd, 'A', true);
    testing::key(plain.m_hWnd, 'A', false);
    EXPECT_EQ(journal, std::vector<std::string>{"view"}) << "the first that takes it ends the walk";
    journal.clear();
    testing::key(dialog.m_hWnd, 'A', true);
    EXPECT_EQ(journal, std::vector<std::string>{"dialog"}) << "the walk ends at the top-level window";
    testing::key(dialog.m_hWnd, 'A', false);
    dialog.DestroyWindow();
    frame.DestroyWindow();
}

// Class-library exceptions end at the window they were thrown in.
class Throwing : public CWnd {
public:
    bool throwOnCreate = false;

private:
    int OnCreate(LPCREATESTRUCT) {
        if (throwOnCreate)
            AfxThrowMemoryException();
        return 0;
    }
    // Needs no return value, because the throw leaves the function.
    LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Throwing, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 5, OnThrow)
END_MESSAGE_MAP()

std::vector<std::string> reported;

// Stands in for the message box, so a reported exception is recorded and nothing waits for a user.
// As a plain function it has no object to write to, hence the vector at namespace scope.
int Record(const char* text, UINT, UINT) {
    reported.emplace_back(text);
    return 1;
}

TEST_F(Windows, ExceptionsInHandlersAreReportedAndStopAtTheWindow) {
    reported.clear();
    // The handler is global, so the previous one is kept and put back at the end for the tests
    // that follow.
    const AfxMessageBoxHandler previous = AfxSetMessageBoxHandler(&Record);
    Throwing wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The sender gets 0 as the result of a message whose handler threw; the exception does not
    // come out of SendMessage.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5), 0);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
    wnd.DestroyWindow();

    Throwing failing;
    // Set before CreateEx because WM_CREATE is handled inside that call.
    failing.throwOnCreate = true;
    EXPECT_FALSE(
        failing.CreateEx(0, nullptr, "throws", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr))
        << "a creation that throws makes no window";
    // The list was not cleared in between: one report from the thrown message and one from the
    // failed creation.
    EXPECT_EQ(reported.size(), 2u);
    AfxSetMessageBoxHandler(previous);
}

TEST_F(Windows, MessageBoxesAreOwnedByTheWindow) {
    LoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    // The answer is queued first, since MessageBox returns only once it has one.
    ui.expectMessageBox("Save changes?", IDNO);
    EXPECT_EQ(wnd.MessageBox("Save changes?", "Corvida", MB_YESNOCANCEL), IDNO);
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.questions()[0].owner, wnd.m_hWnd);
    EXPECT_EQ(ui.questions()[0].caption, "Corvida");
    wnd.DestroyWindow();
}

TEST_F(Windows, StyleTextAndRelations) {
    LoggingWnd frame;
    ASSERT_TRUE(frame.CreateTopLevel());
    LoggingWnd child;
    ASSERT_TRUE(child.Create(nullptr, "first", WS_VISIBLE, RECT{0, 0, 40, 30}, &frame, 7));
    EXPECT_EQ(frame.GetDlgItem(7), &child);
    EXPECT_TRUE(frame.IsChild(&child));
    EXPECT_EQ(child.GetTopLevelParent(), &frame);
    EXPECT_EQ(child.FindParentFrameWnd(), nullptr) << "no frames yet";
    child.SetWindowText("ünïcode text");
    CString text;
    child.GetWindowText(text);
    EXPECT_EQ(text, "ünïcode text");
    // The length counts bytes, not letters: in UTF-8 the 12 letters take 14 bytes, as ü and ï need
    // two each.
    EXPECT_EQ(child.GetWindowTextLength(), static_cast<int>(std::string("ünïcode text").size()));

    // The result tells whether the style changed, so adding the same bit a second time answers
    // FALSE.
    EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER));
    EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER)) << "nothing changed";
    EXPECT_TRUE(child.GetStyle() & WS_BORDER);
    EXPECT_TRUE(child.ModifyStyle(WS_BORDER, 0));
    EXPECT_FALSE(child.GetStyle() & WS_BORDER);

    frame.log.clear();
    // The child has no children of its own, so nothing receives this one; sent from the frame, the
    // message reaches the child but not the frame itself.
    child.SendMessageToDescendants(WM_USER + 4);
    EXPECT_EQ(child.count(WM_USER + 4), 0u) << "descendants only";
    frame.SendMessageToDescendants(WM_USER + 4);
    EXPECT_EQ(frame.count(WM_USER + 4), 0u);
    EXPECT_EQ(child.count(WM_USER + 4), 1u);

    child.CenterWindow();
    RECT client;
    frame.GetClientRect(&client);
    RECT placed;
    child.GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the expected position is relative to the
    // frame's client area.
    frame.ScreenToClient(&placed);
    // The child is 40 by 30, so half of the remaining space lies on each side: in a client area
    // 300 wide, left would be (300 - 40) / 2 = 130.
    EXPECT_EQ(placed.left, (client.right - 40) / 2);
    EXPECT_EQ(placed.top, (client.bottom - 30) / 2);
    frame.DestroyWindow();
}

} // namespace
