// The input path: Qt events become messages, pass the pre-translate hook once and reach
// Qt only through DefWindowProc.
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/loop.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The hook is a lambda without captures, so what it records has to live in static storage. SetUp
// empties the list so that one test does not see another's messages.
std::vector<MSG>& Filtered() {
    static std::vector<MSG> filtered;
    return filtered;
}

class Input : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        Filtered().clear();
        // The message is recorded before the answer is chosen, so a swallowed one still shows up
        // in Filtered(). A swallow_ of 0 lets everything through.
        win::SetPreTranslateHook([](MSG* msg) -> BOOL {
            Filtered().push_back(*msg);
            return swallow_ != 0 && msg->message == swallow_;
        });
    }
    // Keys are released first, while the window that receives them still exists. The window then
    // goes before the base session is torn down.
    void TearDown() override {
        // Keys left down would change the next test's characters.
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(vk) < 0 && top_)
                testing::key(top_->hwnd(), vk, false);
        top_.reset();
        swallow_ = 0;
        testing::Session::TearDown();
    }
    // The fixture owns this window and destroys it in TearDown. Children declared inside a test
    // body are gone by then, so they never outlive their parent.
    HWND Top() {
        top_ = std::make_unique<RecordingWnd>(
            Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE).Rect({100, 100, 500, 400}));
        return top_->hwnd();
    }
    static std::vector<UINT> FilteredMessages() {
        std::vector<UINT> messages;
        for (const MSG& msg : Filtered())
            messages.push_back(msg.message);
        return messages;
    }
    // Creation, focus and painting messages are left out, so that a test can compare the exact
    // order of the key messages alone.
    std::vector<UINT> Keys(const RecordingWnd& window) {
        std::vector<UINT> keys;
        for (UINT message : window.messages())
            if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
                keys.push_back(message);
        return keys;
    }
    // Static because the hook lambda cannot capture the fixture. TearDown sets it back to 0.
    static inline UINT swallow_ = 0;
    std::unique_ptr<RecordingWnd> top_;
};

// For a child window the menu argument carries the control's id, hence the conversion from a
// number to a handle.
HWND Edit(HWND parent, int id, DWORD style = 0) {
    return CreateWindowEx(0, "EDIT", "", kChild | style, 10, 10, 200, 24, parent,
                          HandleFromNumber<HMENU>(static_cast<DWORD>(id)), nullptr, nullptr);
}

std::string Text(HWND hWnd) {
    char buffer[256];
    GetWindowText(hWnd, buffer, sizeof buffer);
    return buffer;
}

// The filter sits in notify(), so a key given to a widget deep inside windows is seen once,
// not once per widget Qt would propagate it through.
TEST_F(Input, PreFilterSeesAKeyOnceAndTheMessageGoesToOneWindow) {
    // Top() runs while the options are built, so top_ is set from here on. The three windows are
    // nested: leaf in mid, mid in top.
    RecordingWnd mid(Options().Style(kChild).Parent(Top()).Rect({0, 0, 300, 200}));
    RecordingWnd leaf(Options().Style(kChild).Parent(mid.hwnd()).Rect({0, 0, 100, 100}));
    testing::key(leaf.hwnd(), 'A', true);
    testing::key(leaf.hwnd(), 'A', false);
    // The hook sees the character as a message of its own between key-down and key-up. A key
    // passed up through the parents would show here as repeated entries.
    EXPECT_EQ(FilteredMessages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(Keys(leaf), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_TRUE(Keys(mid).empty());
    EXPECT_TRUE(Keys(*top_).empty());
    for (const MSG& msg : Filtered())
        EXPECT_EQ(msg.hwnd, leaf.hwnd());
}

TEST_F(Input, KeyMessagesCarryVirtualKeyCharacterAndFlags) {
    RecordingWnd window(Options().Style(kChild).Parent(Top()));
    testing::key(window.hwnd(), 'A', true);
    testing::key(window.hwnd(), 'A', false);
    testing::key(window.hwnd(), VK_SHIFT, true);
    testing::key(window.hwnd(), 'B', true);
    testing::key(window.hwnd(), 'B', false);
    testing::key(window.hwnd(), VK_SHIFT, false);
    testing::key(window.hwnd(), VK_DELETE, true);
    testing::key(window.hwnd(), VK_RETURN, true);
    // Bit 30 says the key was down before the message, bit 31 that it is being released. Both are
    // set on a key-up and clear on a first key-down.
    std::vector<std::tuple<UINT, WPARAM, bool, bool>> keys; // message, wParam, bit 30, bit 31
    for (const LoggedMessage& entry : window.log())
        if (entry.message == WM_KEYDOWN || entry.message == WM_KEYUP || entry.message == WM_CHAR)
            keys.emplace_back(entry.message, entry.wParam, (entry.lParam >> 30) & 1,
                              (entry.lParam >> 31) & 1);
    // Key messages carry the virtual key, always the capital letter, while WM_CHAR carries the
    // character typed: 'a' without Shift and 'B' with it. Delete and Return are never released in
    // this test, so no key-up follows them.
    const std::vector<std::tuple<UINT, WPARAM, bool, bool>> expected = {
        {WM_KEYDOWN, 'A', false, false},       {WM_CHAR, 'a', false, false},
        {WM_KEYUP, 'A', true, true},           {WM_KEYDOWN, VK_SHIFT, false, false},
        {WM_KEYDOWN, 'B', false, false},       {WM_CHAR, 'B', false, false},
        {WM_KEYUP, 'B', true, true},           {WM_KEYUP, VK_SHIFT, true, true},
        {WM_KEYDOWN, VK_DELETE, false, false}, // Delete brings no character
        {WM_KEYDOWN, VK_RETURN, false, false}, {WM_CHAR, VK_RETURN, false, false}};
    EXPECT_EQ(keys, expected);
    for (const LoggedMessage& entry : window.log()) {
        if (entry.message == WM_KEYDOWN) {
            EXPECT_TRUE(entry.posted) << "input counts as posted";
        }
    }
}

TEST_F(Input, KeyStateFollowsKeys) {
    const HWND top = Top();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    testing::key(top, VK_CONTROL, true);
    // The high bit of the state means down, which makes the signed result negative. That is why
    // the tests compare with zero and not with one.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    testing::key(top, VK_CONTROL, false);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(Input, FilterAnsweringTrueSwallowsTheKey) {
    const HWND top = Top();
    const HWND edit = Edit(top, 100);
    SetFocus(edit);
    // Only the key-down is swallowed; the key-up of X still passes the hook. Since the character
    // comes from the key-down, no "x" may appear.
    swallow_ = WM_KEYDOWN;
    testing::key(edit, 'X', true);
    testing::key(edit, 'X', false);
    // The hook lets messages through again, so the "y" shows that the edit itself was able to take
    // text all along.
    swallow_ = 0;
    testing::key(edit, 'Y', true);
    testing::key(edit, 'Y', false);
    EXPECT_EQ(Text(edit), "y") << "a swallowed key-down brings no character and reaches no widget";
    DestroyWindow(edit);
}

TEST_F(Input, TypingGoesThroughDefWindowProcOfTheCharacter) {
    const HWND top = Top();
    const HWND edit = Edit(top, 100);
    SetFocus(edit);
    for (int vk : {'H', 'I'}) {
        testing::key(edit, vk, true);
        testing::key(edit, vk, false);
    }
    EXPECT_EQ(Text(edit), "hi");
    // The two characters give two EN_CHANGE notifications and SetFocus gives the one EN_SETFOCUS,
    // three WM_COMMAND messages in the parent.
    EXPECT_EQ(top_->count(WM_COMMAND), 2u + 1u) << "EN_SETFOCUS, then EN_CHANGE for each character";

    // A procedure put over the edit drops digits: the key never reaches Qt.
    static WNDPROC editProc;
    // The old procedure is kept in a static because the new one is a plain function pointer and
    // cannot capture it.
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        edit, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Returning without calling the old procedure is what drops the digit: the character
            // reaches the edit's text only through that call.
            if (message == WM_CHAR && wParam >= '0' && wParam <= '9')
                return 0;
            // Everything else must go on to the old procedure, or the edit would stop working as a
            // control.
            return CallWindowProc(editProc, hWnd, message, wParam, lParam);
        })));
    for (int vk : {'1', 'J', '2'}) {
        testing::key(edit, vk, true);
        testing::key(edit, vk, false);
    }
    // Of 1, J and 2 only the J gets through, added in lower case to the "hi" typed before.
    EXPECT_EQ(Text(edit), "hij");
    DestroyWindow(edit);
}

TEST_F(Input, ClickGivesButtonMessagesInClientCoordinates) {
    RecordingWnd window(Options().Style(kChild).Parent(Top()).Rect({20, 30, 220, 130}));
    testing::click(window.hwnd(), POINT{7, 9});
    std::vector<LoggedMessage> buttons;
    for (const LoggedMessage& entry : window.log())
        if (entry.message == WM_LBUTTONDOWN || entry.message == WM_LBUTTONUP)
            buttons.push_back(entry);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].message, WM_LBUTTONDOWN);
    // The button flags describe the state after the event: set on the press, clear on the release.
    EXPECT_EQ(buttons[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(buttons[0].lParam), 7);
    EXPECT_EQ(GET_Y_LPARAM(buttons[0].lParam), 9);
    EXPECT_EQ(buttons[1].message, WM_LBUTTONUP);
    EXPECT_EQ(buttons[1].wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(top_->count(WM_LBUTTONDOWN), 0u) << "a message goes to one window";
    POINT cursor;
    GetCursorPos(&cursor);
    // The same client point is turned into screen coordinates to compare with the cursor and with
    // MSG.pt, while lParam stays relative to the window.
    POINT expected{7, 9};
    ClientToScreen(window.hwnd(), &expected);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);
    ASSERT_FALSE(Filtered().empty());
    EXPECT_EQ(Filtered().front().pt.x, expected.x) << "MSG.pt is on the screen";
}

std::vector<UINT>& PlainLog() {
    static std::vector<UINT> log;
    return log;
}

// Records the left button messages, which have consecutive numbers from down to double-click, and
// passes everything on so that the window behaves as usual.
LRESULT PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK)
        PlainLog().push_back(message);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Sends the four events Qt gives for a double click, in which the second press arrives only as
// MouseButtonDblClick. The button state is the one after each event, so releases carry none.
void DoubleClick(HWND hWnd) {
    QWidget* widget = win::WindowWidget(hWnd);
    const QPointF local(5, 5);
    const QPointF global = widget->mapToGlobal(local);
    const std::pair<QEvent::Type, Qt::MouseButtons> events[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                                {QEvent::MouseButtonRelease, Qt::NoButton},
                                                                {QEvent::MouseButtonDblClick, Qt::LeftButton},
                                                                {QEvent::MouseButtonRelease, Qt::NoButton}};
    for (const auto& [type, buttons] : events) {
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

TEST_F(Input, DoubleClickNeedsTheClassStyle) {
    const HWND top = Top();
    RecordingWnd withStyle(Options().Style(kChild).Parent(top));
    DoubleClick(withStyle.hwnd());
    std::vector<UINT> buttons;
    for (UINT message : withStyle.messages())
        if (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK)
            buttons.push_back(message);
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

    // This class does not ask for CS_DBLCLKS. The same four events must then give a second plain
    // WM_LBUTTONDOWN where the other window got WM_LBUTTONDBLCLK.
    WNDCLASS cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = "NoDoubleClicks";
    RegisterClass(&cls);
    // The log is static, so it is emptied before the window that writes to it is used.
    PlainLog().clear();
    HWND plain =
        CreateWindowEx(0, "NoDoubleClicks", "", kChild, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
    DoubleClick(plain);
    EXPECT_EQ(PlainLog(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    DestroyWindow(plain);
}

TEST_F(Input, MouseMoveAsksForTheCursorFirst) {
    RecordingWnd window(Options().Style(kChild).Parent(Top()));
    QWidget* widget = win::WindowWidget(window.hwnd());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event goes straight to the widget, so the test does not depend on where the real pointer
    // is.
    QCoreApplication::sendEvent(widget, &move);
    std::vector<UINT> messages;
    for (const LoggedMessage& entry : window.log())
        if (entry.message == WM_SETCURSOR || entry.message == WM_MOUSEMOVE) {
            messages.push_back(entry.message);
            if (entry.message == WM_SETCURSOR) {
                // The low word says which part of the window was hit, the high word which mouse
                // message raised the question.
                EXPECT_EQ(LOWORD(entry.lParam), HTCLIENT);
                EXPECT_EQ(HIWORD(entry.lParam), WM_MOUSEMOVE);
            }
        }
    EXPECT_EQ(messages, (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    // The child leaves the message to DefWindowProc, which passes it up; so the parent sees one
    // WM_SETCURSOR although the mouse moved over the child.
    EXPECT_EQ(top_->count(WM_SETCURSOR), 1u) << "DefWindowProc asks the parent first";
    EXPECT_EQ(FilteredMessages(), (std::vector<UINT>{WM_MOUSEMOVE})) << "WM_SETCURSOR is sent, not filtered";
}

// EnableWindow(FALSE) on a top-level window drops its input without greying it; on a child
// it greys the control as well.
TEST_F(Input, InputForDisabledWindowsIsDropped) {
    const HWND top = Top();
    RecordingWnd child(Options().Style(kChild).Parent(top));
    // EnableWindow answers whether the window was disabled before the call, not whether the call
    // worked. The first answer is therefore FALSE and the second TRUE.
    EXPECT_FALSE(EnableWindow(child.hwnd(), FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(child.hwnd(), FALSE)) << "it was disabled";
    EXPECT_FALSE(IsWindowEnabled(child.hwnd()));
    EXPECT_FALSE(win::WindowWidget(child.hwnd())->isEnabled());
    // Two calls disabled the window but only the first changed anything, so WM_ENABLE arrives
    // once.
    EXPECT_EQ(child.count(WM_ENABLE), 1u);
    testing::click(child.hwnd(), POINT{5, 5});
    EXPECT_EQ(child.count(WM_LBUTTONDOWN), 0u);
    // The child is enabled again first, so that the input dropped below can only be due to its
    // disabled top-level window.
    EXPECT_TRUE(EnableWindow(child.hwnd(), TRUE));

    EnableWindow(top, FALSE);
    EXPECT_TRUE(win::WindowWidget(top)->isEnabled()) << "a disabled owner is not greyed";
    EXPECT_TRUE(win::WindowWidget(child.hwnd())->isEnabled());
    testing::click(child.hwnd(), POINT{5, 5});
    testing::key(child.hwnd(), 'A', true);
    EXPECT_EQ(child.count(WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(child.count(WM_KEYDOWN), 0u);
    // Nothing has cleared the list since SetUp, so this also covers the earlier click on the
    // disabled child.
    EXPECT_TRUE(Filtered().empty()) << "dropped input reaches no filter";
    EnableWindow(top, TRUE);
    testing::click(child.hwnd(), POINT{5, 5});
    // A single press is counted in the whole test: the two clicks made while disabled were
    // dropped, not kept for later delivery.
    EXPECT_EQ(child.count(WM_LBUTTONDOWN), 1u);
}

TEST_F(Input, MouseGoesToTheCaptureWindow) {
    const HWND top = Top();
    RecordingWnd left(Options().Style(kChild).Parent(top).Rect({0, 0, 100, 100}));
    RecordingWnd right(Options().Style(kChild).Parent(top).Rect({200, 0, 300, 100}));
    // From here mouse input belongs to the left window, even when the click is aimed at its
    // sibling.
    SetCapture(left.hwnd());
    testing::click(right.hwnd(), POINT{10, 10});
    EXPECT_EQ(right.count(WM_LBUTTONDOWN), 0u);
    ASSERT_EQ(left.count(WM_LBUTTONDOWN), 1u);
    for (const LoggedMessage& entry : left.log()) {
        if (entry.message == WM_LBUTTONDOWN) {
            // The right window starts at x = 200 in the parent and the left one at 0, so a click
            // at 10 in the right one is 200 + 10 = 210 for the left. It lies outside the left
            // window's own 100 pixels, which is allowed during capture.
            EXPECT_EQ(GET_X_LPARAM(entry.lParam), 210) << "in the capture window's coordinates";
        }
    }
    // Capture is given up while the window still exists, so that it does not outlast the test
    // body.
    ReleaseCapture();
}

} // namespace
