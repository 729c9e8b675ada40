// The up-down control (UPDOWN_CLASS): two arrows drawn by the style, a position within a
// range, an optional buddy window (usually an edit) that shows the position.
//
// A click on an arrow (repeated while the button is held, faster after the seconds of the
// acceleration table, on the platform's clock), or an arrow key with UDS_ARROWKEYS (also
// typed into the buddy), first asks the parent with UDN_DELTAPOS (WM_NOTIFY, NMUPDOWN with
// the position and the change; a non-zero answer stops it); then the position changes
// (clamped, or wrapped with UDS_WRAP), the buddy shows it with UDS_SETBUDDYINT, and the
// parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and the position,
// lParam the control; releasing the button or key sends SB_ENDSCROLL. With UDS_SETBUDDYINT
// the position is read back from the buddy's text before each step and by UDM_GETPOS.
#include "platform/win/controls/controls.h"

#include <QLocale>
#include <QPainter>
#include <QStyleOption>

#include <map>

namespace win {
namespace {

// Identifies the repeat timer; OnTimer passes other timer numbers on to the default procedure.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 500; // ms before an arrow held down repeats
constexpr UINT kRepeat = 100;      // ms between repeats

// Buddies whose arrow keys the up-down takes (UDS_ARROWKEYS): buddy → (up-down, procedure).
struct BuddyHook {
    HWND upDown;
    WNDPROC previous;
};
// One table serves all up-downs, because BuddyProc receives only the buddy's handle and has to
// find the rest from it.
std::map<HWND, BuddyHook>& BuddyHooks() {
    static std::map<HWND, BuddyHook> hooks;
    return hooks;
}

LRESULT BuddyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The control's state and behaviour; the message handlers further down only unpack parameters and
// call it. Mouse and keys meet in Step, which asks the parent, moves the position and reports it,
// while End closes a series of steps.
class UpDown : public Host<QWidget> {
public:
    UpDown(HWND hWnd, QWidget* parent, DWORD style)
        : Host<QWidget>(hWnd, false, parent), hwnd_(hWnd), style_(style) {
        // A click on the arrows leaves the focus where it is, for example in the edit that is the
        // buddy.
        setFocusPolicy(Qt::NoFocus);
    }

    // The range starts upside down, lower 100 and upper 0, so until a range is set the up arrow
    // counts down toward 0. Low and High give the ends in numeric order for clamping.
    int lower = 100;
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
    // Seconds held and the increment from then on; see Increment.
    std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};

    bool Horizontal() const { return (style_ & UDS_HORZ) != 0; }
    bool SetsBuddyText() const { return (style_ & UDS_SETBUDDYINT) != 0; }
    int Low() const { return std::min(lower, upper); }
    int High() const { return std::max(lower, upper); }

    // Takes a wide value, so a sum beyond int is clamped to the range and does not overflow.
    void SetPosition(long long value) {
        position = static_cast<int>(std::clamp<long long>(value, Low(), High()));
        ShowInBuddy();
    }

    void ShowInBuddy() {
        if (!SetsBuddyText() || !IsWindow(buddy))
            return;
        QString text = QString::number(position);
        if (!(style_ & UDS_NOTHOUSANDS) && std::abs(position) >= 1000) {
            // Separators go in from the right, and sign keeps one from landing right after a
            // minus. 1234567 gets them at 4 and then 1, giving 1,234,567 with a comma as
            // separator; for -123456 the loop stops at 1, giving -123,456.
            const QString group = QLocale::system().groupSeparator();
            const int sign = position < 0 ? 1 : 0;
            for (auto at = text.size() - 3; at > sign; at -= 3)
                text.insert(at, group);
        }
        SetWindowText(buddy, text.toUtf8().constData());
    }

    // The buddy's number, without blanks and thousands separators; false when it is none.
    bool ReadBuddy(long long& value) const {
        const int length = GetWindowTextLength(buddy);
        // The extra byte is for the terminating zero that GetWindowText writes; the resize after
        // it cuts the string to the characters really copied.
        std::string bytes(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
        bytes.resize(static_cast<std::size_t>(GetWindowText(buddy, bytes.data(), length + 1)));
        QString text = QString::fromStdString(bytes).trimmed();
        // Both the system's separator and a plain comma are removed, so text grouped by
        // ShowInBuddy reads back as the same number.
        text.remove(QLocale::system().groupSeparator());
        text.remove(QLatin1Char(','));
        bool ok = false;
        value = text.toLongLong(&ok);
        return ok;
    }

    // UDM_GETPOS: the position, read from the buddy with UDS_SETBUDDYINT; true on error.
    bool Refresh() {
        if (!SetsBuddyText() || !IsWindow(buddy))
            return false;
        long long value = 0;
        // Text that is no number leaves the position alone and reports an error.
        if (!ReadBuddy(value))
            return true;
        position = static_cast<int>(std::clamp<long long>(value, Low(), High()));
        // A number outside the range is clamped and still reported as an error: with 0 to 100,
        // "150" gives position 100 and true.
        return value < Low() || value > High();
    }

    // One step of the arrow toward the upper end (up) or the lower end.
    void Step(bool up, int increment) {
        // Text typed into the buddy since the last step becomes the starting point.
        Refresh();
        const HWND hWnd = hwnd_;
        NMUPDOWN change;
        change.iPos = position;
        // Up means toward upper, whichever end is greater: with lower 100 and upper 0, up with
        // increment 1 gives a change of -1.
        change.iDelta = (upper >= lower ? increment : -increment) * (up ? 1 : -1);
        if (SendNotify(hWnd, UDN_DELTAPOS, &change.hdr) != 0 || !IsWindow(hWnd))
            return;
        // iDelta is read after the notice, so a parent that changes it there decides the size of
        // the step.
        long long next = static_cast<long long>(position) + change.iDelta;
        // Wrapping goes to the opposite end and drops the excess: in 0 to 10, position 9 with a
        // change of 5 becomes 0 with UDS_WRAP and 10 without it.
        if (next > High())
            next = (style_ & UDS_WRAP) ? Low() : High();
        else if (next < Low())
            next = (style_ & UDS_WRAP) ? High() : Low();
        SetPosition(next);
        // Marks that a scroll message is due its SB_ENDSCROLL; a step refused by the parent
        // returns before this.
        stepped_ = true;
        Scroll(SB_THUMBPOSITION);
    }

    // The message has room for only the low 16 bits of the position: 70000 arrives as 4464. A
    // parent with a larger range has to ask with UDM_GETPOS32.
    void Scroll(WORD code) {
        if (HWND parent = GetParent(hwnd_))
            SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(code, code == SB_THUMBPOSITION ? static_cast<WORD>(position) : 0),
                        reinterpret_cast<LPARAM>(hwnd_));
    }

    // Clearing the flag before sending keeps a repeated call from sending a second SB_ENDSCROLL
    // for the same series.
    void End() {
        if (stepped_) {
            stepped_ = false;
            Scroll(SB_ENDSCROLL);
        }
    }

    // The increment of the acceleration table for an arrow held so long.
    int Increment(DWORD heldMs) const {
        // The last entry whose time has been reached wins, so the table has to be in rising order
        // of seconds. With the starting table 3000 ms gives 5 and 5000 ms gives 20. The first
        // entry also serves before its own time, and an empty table gives 1.
        int increment = accel.empty() ? 1 : static_cast<int>(accel.front().nInc);
        for (const UDACCEL& entry : accel)
            if (static_cast<unsigned long long>(entry.nSec) * 1000 <= heldMs)
                increment = static_cast<int>(entry.nInc);
        return increment;
    }

    // In a horizontal control the right half is up. The boundary is the one paintEvent draws: at
    // width 17 x = 8 is the first pixel of the up half.
    bool UpAt(QPoint point) const {
        return Horizontal() ? point.x() >= width() / 2 : point.y() < height() / 2;
    }

    // The first step comes at once, and the timer waits kFirstRepeat before the next. Capture
    // brings the button's release here even when the mouse has left the control.
    void Press(QPoint point) {
        pressed_ = UpAt(point) ? 1 : -1;
        pressedAt_ = GetTickCount();
        update();
        SetCapture(hwnd_);
        Step(pressed_ > 0, Increment(0));
        // Release may have run during the step and set pressed_ to 0; then no repeat is started.
        if (IsWindow(hwnd_) && pressed_)
            SetTimer(hwnd_, kRepeatTimer, kFirstRepeat, nullptr);
    }
    void Repeat() {
        if (!pressed_)
            return;
        // Setting the timer again under the same number replaces the long first wait with the
        // short interval. This comes before the step because handlers called by the step may
        // destroy the window.
        SetTimer(hwnd_, kRepeatTimer, kRepeat, nullptr);
        // The unsigned subtraction stays right when the tick count passes its maximum and starts
        // again at 0.
        Step(pressed_ > 0, Increment(GetTickCount() - pressedAt_));
    }
    void Release() {
        if (!pressed_)
            return;
        // Cleared first, so a second Release set off by giving up the capture returns at once.
        pressed_ = 0;
        KillTimer(hwnd_, kRepeatTimer);
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        update();
        End();
    }

    // Lets go of the old buddy before taking the new one; a handle that is no window leaves the
    // control without a buddy. Only with UDS_ARROWKEYS is the buddy's procedure replaced, and the
    // previous one is kept for BuddyProc to call.
    void Hook(HWND newBuddy) {
        Unhook();
        buddy = IsWindow(newBuddy) ? newBuddy : nullptr;
        if (!buddy)
            return;
        if (style_ & UDS_ARROWKEYS) {
            const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(buddy, GWLP_WNDPROC));
            BuddyHooks()[buddy] = BuddyHook{hwnd_, previous};
            SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
        }
        Align();
    }
    void Unhook() {
        auto& hooks = BuddyHooks();
        const auto it = hooks.find(buddy);
        // The entry is removed only if it belongs to this control, since another up-down may have
        // taken the same buddy since.
        if (it != hooks.end() && it->second.upDown == hwnd_) {
            // The old procedure goes back only while BuddyProc is still the current one; otherwise
            // a procedure installed later would be cut out.
            if (IsWindow(buddy) &&
                GetWindowLongPtr(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc))
                SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
            hooks.erase(it);
        }
        buddy = nullptr;
    }

    // UDS_ALIGNRIGHT / UDS_ALIGNLEFT: the arrows take the buddy's edge, the buddy narrows.
    void Align() {
        // Both windows need the same parent, because the rectangles below are in that parent's
        // coordinates.
        if (!(style_ & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(buddy) != GetParent(hwnd_))
            return;
        QWidget* other = WindowWidget(buddy);
        if (!other)
            return;
        const QRect area = other->geometry();
        // Limited to the buddy's width, so the width left for the buddy cannot become negative.
        // For a buddy at 10, 100 wide, with arrows 17 wide, aligning right gives the buddy 10 to
        // 93 and the arrows 93 to 110.
        const int arrows = std::min(width(), area.width());
        if (style_ & UDS_ALIGNRIGHT) {
            MoveWindow(buddy, area.x(), area.y(), area.width() - arrows, area.height(), TRUE);
            MoveWindow(hwnd_, area.x() + area.width() - arrows, area.y(), arrows, area.height(), TRUE);
        } else {
            MoveWindow(hwnd_, area.x(), area.y(), arrows, area.height(), TRUE);
            MoveWindow(buddy, area.x() + arrows, area.y(), area.width() - arrows, area.height(), TRUE);
        }
    }

    // True means that the key was used, and callers then keep it from further handling. A held key
    // steps once for each WM_KEYDOWN, with the increment for time 0, so it does not speed up.
    bool Key(WPARAM vk) {
        const bool up = Horizontal() ? vk == VK_RIGHT : vk == VK_UP;
        const bool down = Horizontal() ? vk == VK_LEFT : vk == VK_DOWN;
        if (!(style_ & UDS_ARROWKEYS) || (!up && !down))
            return false;
        Step(up, Increment(0));
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect whole = rect();
        QRect upHalf = whole;
        QRect downHalf = whole;
        // The halves meet without a gap: at width 17 the down half covers 0 to 7 and the up half 8
        // to 16.
        if (Horizontal()) {
            downHalf.setWidth(whole.width() / 2);
            upHalf.setLeft(whole.width() / 2);
        } else {
            upHalf.setHeight(whole.height() / 2);
            downHalf.setTop(whole.height() / 2);
        }
        const auto button = [&](const QRect& area, bool isUp) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = area;
            // Matches the half against the sign in pressed_, so at most one button looks sunken.
            option.state |= (pressed_ == (isUp ? 1 : -1)) ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
            option.rect = area.adjusted(2, 2, -2, -2);
            const QStyle::PrimitiveElement arrow =
                Horizontal() ? (isUp ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft)
                             : (isUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
            style()->drawPrimitive(arrow, &option, &painter, this);
        };
        button(upHalf, true);
        button(downHalf, false);
    }

private:
    HWND hwnd_;
    DWORD style_;
    int pressed_ = 0; // 1 up, -1 down
    DWORD pressedAt_ = 0;
    bool stepped_ = false;
};

// Null for a window whose host is not an UpDown, which callers have to test.
UpDown* UpDownOf(HWND hWnd) {
    return dynamic_cast<UpDown*>(WindowHost(hWnd));
}

// Stands in front of the buddy's own procedure. An arrow key that makes a step ends here; other
// messages, including the key's release, go on to the previous procedure.
LRESULT BuddyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = BuddyHooks().find(hWnd);
    if (it == BuddyHooks().end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    // A copy, because handlers run by Key may set another buddy, which erases the table entry and
    // makes the iterator invalid.
    const BuddyHook hook = it->second;
    if (UpDown* upDown = UpDownOf(hook.upDown)) {
        if (message == WM_KEYDOWN && upDown->Key(wParam))
            return 0;
        if (message == WM_KEYUP &&
            (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT))
            upDown->End();
    }
    // The last message of the buddy: the entry goes and the old procedure is put back, and the
    // call below still passes the message to it through the copy.
    if (message == WM_NCDESTROY) {
        BuddyHooks().erase(hWnd);
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.previous));
    }
    return CallWindowProc(hook.previous, hWnd, message, wParam, lParam);
}

HostBase* MakeUpDown(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* upDown = new UpDown(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(upDown, parent, flags);
    return upDown;
}

// Without a window before it, Hook receives null and the control starts with no buddy.
LRESULT OnCreate(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // UDS_AUTOBUDDY: the window before it in z-order.
    if (GetWindowLongPtr(hWnd, GWL_STYLE) & UDS_AUTOBUDDY)
        upDown->Hook(GetWindow(hWnd, GW_HWNDPREV));
    return 0;
}

// Upper is in the low word and lower in the high word, both signed: 0xFFFF is -1. The position is
// not touched here; it is clamped the next time it is set or read from the buddy.
LRESULT OnSetRange(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->upper = static_cast<SHORT>(LOWORD(static_cast<std::uint64_t>(lParam)));
    upDown->lower = static_cast<SHORT>(HIWORD(static_cast<std::uint64_t>(lParam)));
    return 0;
}

// Each end is cut to 16 bits; UDM_GETRANGE32 gives the full values.
LRESULT OnGetRange(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MAKELRESULT(static_cast<unsigned>(upDown->upper), static_cast<unsigned>(upDown->lower));
}

LRESULT OnSetRange32(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->lower = static_cast<int>(wParam);
    upDown->upper = static_cast<int>(lParam);
    return 0;
}

LRESULT OnGetRange32(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* low = reinterpret_cast<int*>(wParam))
        *low = upDown->lower;
    if (auto* high = reinterpret_cast<int*>(lParam))
        *high = upDown->upper;
    return 0;
}

// The refresh makes the returned previous position agree with what was typed into the buddy.
LRESULT OnSetPos(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->Refresh();
    const int previous = upDown->position;
    upDown->SetPosition(static_cast<SHORT>(LOWORD(static_cast<std::uint64_t>(lParam))));
    return previous;
}

LRESULT OnSetPos32(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->Refresh();
    const int previous = upDown->position;
    upDown->SetPosition(static_cast<int>(lParam));
    return previous;
}

// The high word is 1 when the buddy's text was no number or lay outside the range; the low word
// then still holds the position.
LRESULT OnGetPos(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool error = upDown->Refresh();
    return MAKELRESULT(static_cast<unsigned>(upDown->position), error ? 1u : 0u);
}

LRESULT OnGetPos32(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool error = upDown->Refresh();
    if (auto* failed = reinterpret_cast<BOOL*>(lParam))
        *failed = error ? TRUE : FALSE;
    return upDown->position;
}

LRESULT OnSetBuddy(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND previous = upDown->buddy;
    upDown->Hook(reinterpret_cast<HWND>(wParam));
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT OnGetBuddy(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(upDown->buddy);
}

LRESULT OnSetAccel(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* entries = reinterpret_cast<const UDACCEL*>(lParam);
    if (!entries || wParam == 0)
        return FALSE;
    upDown->accel.assign(entries, entries + wParam);
    return TRUE;
}

// Copies at most wParam entries but returns the full count, so a call with room for 0 tells how
// much is needed.
LRESULT OnGetAccel(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* out = reinterpret_cast<UDACCEL*>(lParam);
    const std::size_t count = std::min(upDown->accel.size(), static_cast<std::size_t>(wParam));
    if (out)
        std::copy(upDown->accel.begin(), upDown->accel.begin() + static_cast<std::ptrdiff_t>(count), out);
    return static_cast<LRESULT>(upDown->accel.size());
}

LRESULT OnGetDlgCode(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return (GetWindowLongPtr(hWnd, GWL_STYLE) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
}

LRESULT OnButtonDown(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->Press(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    return 0;
}

LRESULT OnButtonUp(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->Release();
    return 0;
}

LRESULT OnTimer(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam == kRepeatTimer) {
        upDown->Repeat();
        return 0;
    }
    return ControlDefProc(hWnd, message, wParam, lParam);
}

LRESULT OnKeyDown(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (upDown->Key(wParam))
        return 0;
    return ControlDefProc(hWnd, message, wParam, lParam);
}

LRESULT OnKeyUp(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->End();
    return 0;
}

// Release comes first, to stop the timer and end a series in progress while the window still
// exists. Unhook then gives the buddy its procedure back, so its messages no longer pass through
// this control.
LRESULT OnDestroy(UpDown* upDown, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    upDown->Release();
    upDown->Unhook();
    return ControlDefProc(hWnd, message, wParam, lParam);
}

// The second press of a quick pair arrives as a double click, so it shares the button-down
// handler, or that step would be lost. WM_CANCELMODE ends a press just as releasing the button
// does.
constexpr MessageRow<UpDown> kUpDownMessages[] = {
    {WM_CREATE, OnCreate},
    {UDM_SETRANGE, OnSetRange},
    {UDM_GETRANGE, OnGetRange},
    {UDM_SETRANGE32, OnSetRange32},
    {UDM_GETRANGE32, OnGetRange32},
    {UDM_SETPOS, OnSetPos},
    {UDM_SETPOS32, OnSetPos32},
    {UDM_GETPOS, OnGetPos},
    {UDM_GETPOS32, OnGetPos32},
    {UDM_SETBUDDY, OnSetBuddy},
    {UDM_GETBUDDY, OnGetBuddy},
    {UDM_SETACCEL, OnSetAccel},
    {UDM_GETACCEL, OnGetAccel},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONDBLCLK, OnButtonDown},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_CANCELMODE, OnButtonUp},
    {WM_TIMER, OnTimer},
    {WM_KEYDOWN, OnKeyDown},
    {WM_KEYUP, OnKeyUp},
    {WM_DESTROY, OnDestroy},
};

// Without an UpDown host for the window, the message goes to the default procedure, so the
// handlers in the table can rely on a valid upDown.
LRESULT UpDownProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDown* upDown = UpDownOf(hWnd);
    if (!upDown)
        return ControlDefProc(hWnd, message, wParam, lParam);
    return DispatchMessageRow(kUpDownMessages, upDown, hWnd, message, wParam, lParam);
}

} // namespace

WindowClass UpDownClass() {
    return ControlClass(UPDOWN_CLASS, 0, UpDownProc, MakeUpDown);
}

} // namespace win
