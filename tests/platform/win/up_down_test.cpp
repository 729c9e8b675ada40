// The up-down control: range, position, buddy, and what a click or a held arrow reports.
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;

// The two ids must differ: Heard takes a WM_NOTIFY only when its wParam is kSpinId.
constexpr int kEditId = 1237;
constexpr int kSpinId = 1241;

// What the parent heard, in order: "delta pos iPos iDelta", "scroll code pos", "change".
class UpDowns : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        OpenParent(400, 300, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return Heard(message, wParam, lParam);
        });
        edit_ = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24,
                               parent_->hwnd(), HandleFromNumber<HMENU>(kEditId), nullptr, nullptr);
    }
    // Creates the control under test and keeps it in spin_, where Send, Heard and Mouse look for
    // it, so a test calls this first. The buddy is not attached here; a test that wants one sends
    // UDM_SETBUDDY.
    HWND Make(DWORD style) {
        spin_ = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | style, 120, 10, 16, 24,
                               parent_->hwnd(), HandleFromNumber<HMENU>(kSpinId), nullptr, nullptr);
        return spin_;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(spin_, message, wParam, lParam);
    }
    // Runs while the parent handles a message, so the entries stand in the order of the sends.
    // Only the UDN_DELTAPOS notice gets an answer from here; the other messages are at most noted
    // and return nullopt.
    std::optional<LRESULT> Heard(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Code, sending window and id must all fit. A notice with a wrong sender or id leaves
            // no entry, and the expected lists then fail.
            if (header->code == UDN_DELTAPOS && header->hwndFrom == spin_ && wParam == kSpinId) {
                const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
                heard.push_back("delta " + std::to_string(change->iPos) + " " +
                                std::to_string(change->iDelta));
                // A nonzero answer to UDN_DELTAPOS tells the control not to take the step.
                return refuse ? 1 : 0;
            }
        }
        if (message == WM_VSCROLL && lParam == reinterpret_cast<LPARAM>(spin_))
            heard.push_back("scroll " + std::to_string(LOWORD(wParam)) + " " +
                            std::to_string(HIWORD(wParam)));
        // The text is read while the notice is being handled, so the entry holds what the edit
        // shows at that moment.
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
            heard.push_back("change " + Text());
        return std::nullopt;
    }
    std::string Text() {
        char text[32];
        GetWindowText(edit_, text, sizeof text);
        return text;
    }
    // Sends straight to the Qt widget, without the event queue, so the control has reacted when
    // this returns. The point lies 3 pixels from the top for the up arrow and 3 from the bottom
    // for the down arrow.
    void Mouse(QEvent::Type type, bool up) {
        QWidget* widget = win::WindowWidget(spin_);
        const QPointF at(widget->width() / 2, up ? 3 : widget->height() - 3);
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // The press makes the step; the release reports the end of the scroll.
    void Click(bool up) {
        Mouse(QEvent::MouseButtonPress, up);
        Mouse(QEvent::MouseButtonRelease, up);
    }

    // Grows through the whole test. Setting a position also changes the buddy's text, so tests
    // clear this after their setup.
    std::vector<std::string> heard;
    bool refuse = false;
    HWND edit_ = nullptr;
    HWND spin_ = nullptr;
};

TEST_F(UpDowns, RangePositionAndBuddyBySetting) {
    Make(UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
    // The low word is the upper end and the high word the lower end, in the answer here and in
    // UDM_SETRANGE below.
    EXPECT_EQ(Send(UDM_GETRANGE), MAKELRESULT(0, 100)) << "from 100 (lower) to 0 (upper) until set";
    EXPECT_EQ(Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_)), 0);
    EXPECT_EQ(Send(UDM_GETBUDDY), reinterpret_cast<LRESULT>(edit_));
    // The arrows take the buddy's right edge.
    RECT edit, spin;
    GetWindowRect(edit_, &edit);
    GetWindowRect(spin_, &spin);
    // The edit was 100 wide and the arrows are 16: 100 - 16 = 84, and the pair together covers the
    // old width.
    EXPECT_EQ(edit.right - edit.left, 84);
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(spin.top, edit.top);
    EXPECT_EQ(spin.bottom - spin.top, 24);

    Send(UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    EXPECT_EQ(Send(UDM_GETRANGE), MAKELRESULT(10, 0));
    EXPECT_EQ(Send(UDM_SETPOS, 0, MAKELPARAM(5, 0)), 0);
    EXPECT_EQ(Text(), "5");
    EXPECT_EQ(Send(UDM_GETPOS), MAKELRESULT(5, 0));
    // The answer is the position before the call, 5, while 40 is cut to the upper end, 10.
    EXPECT_EQ(Send(UDM_SETPOS, 0, MAKELPARAM(40, 0)), 5);
    EXPECT_EQ(Text(), "10") << "kept within the range";
    // The position is read back from what the buddy shows.
    SetWindowText(edit_, " 7 ");
    EXPECT_EQ(Send(UDM_GETPOS), MAKELRESULT(7, 0));
    SetWindowText(edit_, "seven");
    // UDM_GETPOS reports failure in its high word; the earlier reads expect 0 there.
    EXPECT_NE(HIWORD(Send(UDM_GETPOS)), 0) << "not a number";
    // The 32-bit message takes the lower end first, in wParam, unlike the packed form above.
    Send(UDM_SETRANGE32, static_cast<WPARAM>(-2000), 2000);
    Send(UDM_SETPOS32, 0, -1500);
    EXPECT_EQ(QString::fromStdString(Text()),
              QStringLiteral("-1") + QLocale::system().groupSeparator() + "500")
        << "thousands are grouped";
    // Starts as TRUE so that the check below proves the control wrote FALSE.
    BOOL failed = TRUE;
    EXPECT_EQ(Send(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)), -1500);
    EXPECT_FALSE(failed);
    // rfind with position 0 can match only at the start, so this tests for a prefix. Setting range
    // or position by message must bring no delta or scroll entry.
    for (const std::string& each : heard)
        EXPECT_EQ(each.rfind("change", 0), 0u) << "only the buddy's own change notices: " << each;
}

// A click asks the parent first, then moves, shows the position in the buddy and reports it;
// the release ends the scroll.
TEST_F(UpDowns, AClickAsksMovesShowsAndReports) {
    Make(UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
    Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_));
    Send(UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    Send(UDM_SETPOS, 0, 5);
    heard.clear();
    Click(true);
    // From 5 the step is +1: the parent is asked, the buddy shows 6, then WM_VSCROLL comes with
    // SB_THUMBPOSITION (4) and the new position. The release adds SB_ENDSCROLL (8) with 0.
    EXPECT_EQ(heard, (std::vector<std::string>{"delta 5 1", "change 6", "scroll 4 6", "scroll 8 0"}));
    heard.clear();
    Click(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"delta 6 -1", "change 5", "scroll 4 5", "scroll 8 0"}));

    // A refused change changes nothing.
    refuse = true;
    heard.clear();
    Click(true);
    // After a refusal even the release sends no end of scroll.
    EXPECT_EQ(heard, (std::vector<std::string>{"delta 5 1"}));
    EXPECT_EQ(Text(), "5");
    refuse = false;

    // Typed into the buddy, then clicked: the step starts from what was typed.
    SetWindowText(edit_, "9");
    heard.clear();
    // The first click goes from 9 to 10; the second finds the upper end and, without UDS_WRAP,
    // stays there.
    Click(true);
    Click(true);
    EXPECT_EQ(Text(), "10") << "stops at the end of the range";
    EXPECT_EQ(heard.front(), "delta 9 1");
}

TEST_F(UpDowns, TheDefaultRangeRunsDownAndWrapsWhenAsked) {
    // No buddy here, so the position is the control's own.
    Make(UDS_WRAP);
    Send(UDM_SETPOS, 0, 50);
    Click(true);
    EXPECT_EQ(Send(UDM_GETPOS), MAKELRESULT(49, 0)) << "up moves toward the upper end, 0";
    // Upper end 3, lower end 1: up from 3 wraps to 1, and down from 1 wraps back to 3.
    Send(UDM_SETRANGE, 0, MAKELPARAM(3, 1));
    Send(UDM_SETPOS, 0, 3);
    Click(true);
    EXPECT_EQ(LOWORD(Send(UDM_GETPOS)), 1) << "past the upper end to the lower one";
    Click(false);
    EXPECT_EQ(LOWORD(Send(UDM_GETPOS)), 3);
}

// An arrow held down repeats, faster after the seconds of the acceleration table.
TEST_F(UpDowns, AHeldArrowRepeatsWithAcceleration) {
    Make(0);
    Send(UDM_SETRANGE32, 0, 1000);
    // Each entry is seconds held, then step size: steps of 1 at first, steps of 10 from one second
    // on.
    const UDACCEL accel[] = {{0, 1}, {1, 10}};
    EXPECT_EQ(Send(UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)), TRUE);
    UDACCEL back[3];
    EXPECT_EQ(Send(UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(back)), 2);
    EXPECT_EQ(back[1].nInc, 10u);
    // The press itself steps at once, from 0 to 1.
    Mouse(QEvent::MouseButtonPress, true);
    EXPECT_EQ(Send(UDM_GETPOS32), 1);
    testing::advance(400);
    EXPECT_EQ(Send(UDM_GETPOS32), 1) << "a pause before it repeats";
    testing::advance(100);
    EXPECT_EQ(Send(UDM_GETPOS32), 2);
    // The step to 2 came by 500 ms; four more by 900 ms fit one step every 100 ms, giving 6. The
    // next one, at 1000 ms, already counts 10 and gives 16.
    testing::advance(400);
    EXPECT_EQ(Send(UDM_GETPOS32), 6);
    testing::advance(100);
    EXPECT_EQ(Send(UDM_GETPOS32), 16) << "held a second: steps of 10";
    Mouse(QEvent::MouseButtonRelease, true);
    testing::advance(1000);
    EXPECT_EQ(Send(UDM_GETPOS32), 16) << "released: no more steps";
    EXPECT_EQ(heard.back(), "scroll 8 0");
}

TEST_F(UpDowns, ArrowKeysInTheBuddyStepWithArrowKeysStyle) {
    Make(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_));
    Send(UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    Send(UDM_SETPOS, 0, 5);
    SetFocus(edit_);
    heard.clear();
    testing::key(edit_, VK_UP, true);
    testing::key(edit_, VK_UP, false);
    EXPECT_EQ(Text(), "6");
    // The same list as for a click on the up arrow: the key takes the same way of asking, showing
    // and reporting.
    EXPECT_EQ(heard, (std::vector<std::string>{"delta 5 1", "change 6", "scroll 4 6", "scroll 8 0"}));
    // Other keys still type.
    testing::key(edit_, '7', true);
    testing::key(edit_, '7', false);
    // Only a difference is checked, so it does not matter where the caret puts the digit.
    EXPECT_NE(Text(), "6");
    DestroyWindow(spin_);
    // The buddy's arrow keys were served by the up-down, so a key after its end must not reach for
    // the destroyed control.
    testing::key(edit_, VK_UP, true);
    testing::key(edit_, VK_UP, false);
    EXPECT_TRUE(IsWindow(edit_)) << "the buddy outlives its up-down";
}

} // namespace
