// The track bar and the progress bar: their messages, and the scroll notifications a track
// bar sends for what a user does.
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace {

using testing::LoggedMessage;

// Drives a track bar and a progress bar by messages, keys and mouse events, and checks both the
// values they return and what their parent hears. A track bar test calls Make first, which sets
// track_; the parent's callback matches scroll messages against that handle and appends them to
// scrolls, which the test compares with the sequence it expects. Since scrolls only grows, a test
// clears it before looking at a later step by itself. The progress bar test makes its own window
// and reads the parent's log instead.
constexpr int kTrackId = 1269;

// One scroll notification: its code, the position it carries, and the position the parent
// read while handling it.
struct Scroll {
    UINT message;
    WORD code;
    // The high word of wParam, so 16 bits; the tests expect a position here for the thumb codes
    // and 0 for the others.
    WORD carried;
    LRESULT read;
    // Compares all four fields, so an expected entry must give the carried and the read position
    // too.
    bool operator==(const Scroll&) const = default;
};

// Lets a failed comparison print readable entries; gtest finds it by argument-dependent lookup, so
// it has to stay in the namespace of Scroll.
std::ostream& operator<<(std::ostream& out, const Scroll& s) {
    return out << "{" << s.message << ", " << s.code << ", " << s.carried << ", " << s.read << "}";
}

class TrackBars : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The callback reads track_ when a message arrives, not when it is installed, so it
        // follows whichever bar Make created last.
        OpenParent(400, 300, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if ((message == WM_HSCROLL || message == WM_VSCROLL) &&
                lParam == reinterpret_cast<LPARAM>(track_))
                scrolls.push_back(
                    Scroll{message, LOWORD(wParam), HIWORD(wParam), SendMessage(track_, TBM_GETPOS, 0, 0)});
            // No value is returned, so the callback only records and gives no answer of its own.
            return std::nullopt;
        });
    }
    void TearDown() override {
        // track_ is null in a test that never calls Make, and a test may have destroyed its bar
        // already.
        if (track_ && IsWindow(track_))
            DestroyWindow(track_);
        ControlTest::TearDown();
    }
    // Takes edges and passes a width and height, so the default is 200 by 30. A second call
    // overwrites track_, and TearDown destroys only the latest bar: destroy the earlier one first.
    HWND Make(DWORD style, RECT r = {10, 10, 210, 40}) {
        track_ = CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, parent_->hwnd(),
                                HandleFromNumber<HMENU>(kTrackId), nullptr, nullptr);
        return track_;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(track_, message, wParam, lParam);
    }
    // Both halves matter: the press gives the step and the release gives TB_ENDTRACK.
    void Key(int vk) {
        testing::key(track_, vk, true);
        testing::key(track_, vk, false);
    }
    // Asks the style where it draws the thumb, in the widget's own coordinates. The option is
    // filled by hand because QSlider's initStyleOption is protected.
    QPoint Handle() {
        auto* slider = qobject_cast<QSlider*>(win::WindowWidget(track_));
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.upsideDown = slider->invertedAppearance();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }
    // The buttons are those held after the event: left for a press or move, none for a release.
    // sendEvent delivers at once, so scrolls is up to date on return.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* widget = win::WindowWidget(track_);
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    std::vector<Scroll> scrolls;
    HWND track_ = nullptr;
};

TEST_F(TrackBars, RangesPagesAndPositionsSetByMessagesNotifyNobody) {
    Make(TBS_AUTOTICKS);
    EXPECT_EQ(Send(TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Send(TBM_GETRANGEMAX), 100);
    EXPECT_EQ(Send(TBM_GETPAGESIZE), 20);
    EXPECT_EQ(Send(TBM_GETLINESIZE), 1);
    EXPECT_EQ(Send(TBM_GETPOS), 0);
    Send(TBM_SETPOS, TRUE, 150);
    EXPECT_EQ(Send(TBM_GETPOS), 100) << "kept within the range";
    // Widening as a linked slider does: 1001 typed with steps of 250 makes the maximum 1250.
    Send(TBM_SETRANGEMAX, TRUE, 1250);
    EXPECT_EQ(Send(TBM_GETRANGEMAX), 1250);
    // 1250 / 5 = 250, as 100 / 5 gave 20 above.
    EXPECT_EQ(Send(TBM_GETPAGESIZE), 250) << "a fifth of the range while no page size was set";
    Send(TBM_SETTICFREQ, Send(TBM_GETPAGESIZE), 0);
    EXPECT_EQ(qobject_cast<QSlider*>(win::WindowWidget(track_))->tickInterval(), 250);
    Send(TBM_SETPOS, TRUE, 1001);
    EXPECT_EQ(Send(TBM_GETPOS), 1001);
    // The setter returns the size it replaces, here still the derived 250.
    EXPECT_EQ(Send(TBM_SETPAGESIZE, 0, 10), 250);
    // The low word is the minimum and the high word the maximum; the position 1001 is pulled down
    // to 500.
    Send(TBM_SETRANGE, TRUE, MAKELPARAM(10, 500));
    EXPECT_EQ(Send(TBM_GETRANGEMIN), 10);
    EXPECT_EQ(Send(TBM_GETRANGEMAX), 500);
    EXPECT_EQ(Send(TBM_GETPOS), 500);
    // A derived size would be 490 / 5 = 98 here.
    EXPECT_EQ(Send(TBM_GETPAGESIZE), 10) << "a page size set stays";
    Send(TBM_SETRANGEMIN, TRUE, 20);
    EXPECT_EQ(Send(TBM_GETRANGEMIN), 20);
    EXPECT_EQ(Send(TBM_SETLINESIZE, 0, 5), 1);
    EXPECT_EQ(Send(TBM_GETLINESIZE), 5);
    EXPECT_EQ(SendMessage(track_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(TrackBars, KeysReportTheirStepAndEndTrackingAtTheRelease) {
    Make(0);
    Send(TBM_SETPOS, TRUE, 50);
    SetFocus(track_);
    Key(VK_RIGHT);
    // Up lowers the value even on a horizontal bar: 51 goes back to 50, and a page of 20 then
    // makes 70.
    Key(VK_UP);
    Key(VK_NEXT);
    Key(VK_HOME);
    Key(VK_END);
    const std::vector<Scroll> expected{
        {WM_HSCROLL, TB_LINEDOWN, 0, 51},  {WM_HSCROLL, TB_ENDTRACK, 0, 51}, {WM_HSCROLL, TB_LINEUP, 0, 50},
        {WM_HSCROLL, TB_ENDTRACK, 0, 50},  {WM_HSCROLL, TB_PAGEDOWN, 0, 70}, {WM_HSCROLL, TB_ENDTRACK, 0, 70},
        {WM_HSCROLL, TB_TOP, 0, 0},        {WM_HSCROLL, TB_ENDTRACK, 0, 0},  {WM_HSCROLL, TB_BOTTOM, 0, 100},
        {WM_HSCROLL, TB_ENDTRACK, 0, 100},
    };
    EXPECT_EQ(scrolls, expected);
    // Make is about to replace track_, and the list must hold only what the vertical bar sends.
    DestroyWindow(track_);
    scrolls.clear();
    Make(TBS_VERT, {10, 10, 40, 210});
    SetFocus(track_);
    // Down raises the value on a vertical bar, from 0 to 1, and the message changes to WM_VSCROLL.
    Key(VK_DOWN);
    EXPECT_EQ(scrolls,
              (std::vector<Scroll>{{WM_VSCROLL, TB_LINEDOWN, 0, 1}, {WM_VSCROLL, TB_ENDTRACK, 0, 1}}));
}

TEST_F(TrackBars, DraggingTheThumbTracksThenEnds) {
    Make(0);
    Send(TBM_SETPOS, TRUE, 20);
    const QPoint from = Handle();
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_EQ(GetFocus(), track_);
    Mouse(QEvent::MouseMove, from + QPoint(60, 0), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, from + QPoint(60, 0), Qt::NoButton);
    // The press on the thumb sends nothing: the move gives one entry and the release two.
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(scrolls[0].code, TB_THUMBTRACK);
    const LRESULT position = Send(TBM_GETPOS);
    // How many units 60 pixels make depends on the style's thumb and groove, so only the direction
    // is fixed.
    EXPECT_GT(position, 20);
    EXPECT_EQ(scrolls[0].carried, position);
    EXPECT_EQ(scrolls[0].read, position) << "the parent reads the new position";
    EXPECT_EQ(scrolls[1], (Scroll{WM_HSCROLL, TB_THUMBPOSITION, static_cast<WORD>(position), position}));
    EXPECT_EQ(scrolls[2], (Scroll{WM_HSCROLL, TB_ENDTRACK, 0, position}));

    // A click beside the thumb pages toward it.
    scrolls.clear();
    RECT client;
    GetClientRect(track_, &client);
    // Three pixels inside the right edge and level with the thumb, so the click lands beyond it.
    const QPoint right(client.right - 3, Handle().y());
    Mouse(QEvent::MouseButtonPress, right, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, right, Qt::NoButton);
    ASSERT_EQ(scrolls.size(), 2u);
    // One page is 100 / 5 = 20; the sum holds only while the dragged position is at most 80, as
    // the range ends at 100.
    EXPECT_EQ(scrolls[0], (Scroll{WM_HSCROLL, TB_PAGEDOWN, 0, position + 20}));
    EXPECT_EQ(scrolls[1].code, TB_ENDTRACK);
}

TEST_F(TrackBars, ProgressBarsKeepTheirPositionInTheirRange) {
    HWND progress = CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20,
                                   parent_->hwnd(), HandleFromNumber<HMENU>(1213), nullptr, nullptr);
    ASSERT_NE(progress, nullptr);
    auto* bar = qobject_cast<QProgressBar*>(win::WindowWidget(progress));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTextVisible());
    const auto send = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(progress, message, wParam, lParam);
    };
    // Returns the range it replaces, so this also checks the default of 0 to 100.
    EXPECT_EQ(send(PBM_SETRANGE, 0, MAKELPARAM(0, 200)), MAKELRESULT(0, 100));
    EXPECT_EQ(send(PBM_SETPOS, 150), 0);
    EXPECT_EQ(send(PBM_GETPOS), 150);
    EXPECT_EQ(bar->value(), 150);
    // 150 + 100 = 250 is cut to 200, while the return value is the position before the change.
    EXPECT_EQ(send(PBM_DELTAPOS, 100), 150);
    EXPECT_EQ(send(PBM_GETPOS), 200) << "kept within the range";
    // The cast wraps -5 to a huge unsigned number; the bar must read it as signed to end at 0 and
    // not at 200.
    EXPECT_EQ(send(PBM_SETPOS, static_cast<WPARAM>(-5)), 200);
    EXPECT_EQ(send(PBM_GETPOS), 0);
    EXPECT_EQ(send(PBM_SETSTEP, 30), 10);
    send(PBM_SETPOS, 190);
    EXPECT_EQ(send(PBM_STEPIT), 190);
    // 190 + 30 = 220 is 20 past the end of 200, and that excess counts on from the minimum 0.
    EXPECT_EQ(send(PBM_GETPOS), 20) << "a step past the end starts over";
    // 100000 does not fit the 16-bit halves of PBM_SETRANGE. The position 20 now lies below the
    // minimum and rises to 100.
    EXPECT_EQ(send(PBM_SETRANGE32, 100, 100000), MAKELRESULT(0, 200));
    PBRANGE range;
    // TRUE asks for the lower limit as the return value; the structure receives both limits.
    EXPECT_EQ(send(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 100);
    EXPECT_EQ(range.iHigh, 100000);
    EXPECT_EQ(send(PBM_GETPOS), 100);
    for (const LoggedMessage& entry : parent_->log())
        EXPECT_TRUE(entry.message != WM_COMMAND && entry.message != WM_NOTIFY)
            << "a progress bar notifies nobody";
    // TearDown knows only track_, so this window is destroyed here.
    DestroyWindow(progress);
}

} // namespace
