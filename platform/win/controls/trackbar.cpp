// The track bar (TRACKBAR_CLASS) over QSlider.
//
// What a user does is reported to the parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT),
// lParam the track bar, after the position changed: dragging the thumb TB_THUMBTRACK with
// the position, then at the release TB_THUMBPOSITION and TB_ENDTRACK; a click beside the
// thumb TB_PAGEUP or TB_PAGEDOWN, then TB_ENDTRACK at the release; the arrow keys TB_LINEUP
// or TB_LINEDOWN, Page Up and Page Down TB_PAGEUP and TB_PAGEDOWN, Home TB_TOP, End
// TB_BOTTOM, each followed by TB_ENDTRACK when the key is released (the wheel as the arrow
// keys, each notch a line and TB_ENDTRACK). The minimum is at the
// left, or at the top of a vertical track bar. Messages notify nobody.
#include "platform/win/controls/controls.h"

#include <QSignalBlocker>
#include <QSlider>

namespace win {
namespace {

class TrackBar : public Host<QSlider> {
public:
    TrackBar(HWND hWnd, QWidget* parent, DWORD style)
        : Host<QSlider>(hWnd, false, (style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent), hwnd_(hWnd),
          style_(style) {
        // The system's vertical track bar has its minimum at the top.
        setInvertedAppearance((style & TBS_VERT) != 0);
        setRange(0, 100);
        setSingleStep(1);
        setPageStep(20);
        setTracking(true);
        if (style & TBS_NOTICKS)
            setTickPosition(NoTicks);
        else if (style & TBS_BOTH)
            setTickPosition(TicksBothSides);
        else if (style & TBS_TOP) // TBS_LEFT for a vertical one
            setTickPosition(TicksAbove);
        else
            setTickPosition(TicksBelow);
        autoTicks_ = (style & TBS_AUTOTICKS) != 0;
        ShowTicks(1);
        QObject::connect(this, &QAbstractSlider::actionTriggered, [this](int action) { Action(action); });
        QObject::connect(this, &QAbstractSlider::sliderReleased, [this] {
            if (!dragged_)
                return;
            dragged_ = false;
            Report(TB_THUMBPOSITION, sliderPosition());
            Report(TB_ENDTRACK);
        });
    }

    // The position as the parent should read it during a notification.
    int Position() const { return sliderPosition(); }

    void SetPosition(int position) {
        const QSignalBlocker blocker(this);
        setValue(position);
    }
    void SetRange(int minimum, int maximum) {
        const QSignalBlocker blocker(this);
        setRange(minimum, std::max(minimum, maximum));
        if (!pageSizeSet_)
            setPageStep(std::max((this->maximum() - this->minimum()) / 5, 1));
        if (!autoTicks_)
            ShowTicks(1);
    }
    // With TBS_AUTOTICKS a tick every `frequency` positions; without, only at both ends.
    void ShowTicks(int frequency) {
        setTickInterval(autoTicks_ ? std::max(frequency, 1) : std::max(maximum() - minimum(), 1));
    }
    int SetPageSize(int size) {
        const int previous = pageStep();
        pageSizeSet_ = true;
        setPageStep(size);
        return previous;
    }

    // A key the user pressed: reported at once, TB_ENDTRACK at its release.
    bool Key(int vk) {
        WORD code;
        int position = Position();
        switch (vk) {
        case VK_LEFT:
        case VK_UP:
            code = TB_LINEUP;
            position -= singleStep();
            break;
        case VK_RIGHT:
        case VK_DOWN:
            code = TB_LINEDOWN;
            position += singleStep();
            break;
        case VK_PRIOR:
            code = TB_PAGEUP;
            position -= pageStep();
            break;
        case VK_NEXT:
            code = TB_PAGEDOWN;
            position += pageStep();
            break;
        case VK_HOME:
            code = TB_TOP;
            position = minimum();
            break;
        case VK_END:
            code = TB_BOTTOM;
            position = maximum();
            break;
        default:
            return false;
        }
        SetPosition(std::clamp(position, minimum(), maximum()));
        keyDown_ = true;
        Report(code);
        return true;
    }
    void KeyUp() {
        if (!keyDown_)
            return;
        keyDown_ = false;
        Report(TB_ENDTRACK);
    }

    void Pressed() { clicked_ = false; }
    void Released() {
        if (!clicked_)
            return;
        clicked_ = false;
        Report(TB_ENDTRACK);
    }

private:
    void Action(int action) {
        switch (action) {
        case SliderSingleStepAdd:
            Report(TB_LINEDOWN);
            break;
        case SliderSingleStepSub:
            Report(TB_LINEUP);
            break;
        case SliderPageStepAdd:
            clicked_ = true;
            Report(TB_PAGEDOWN);
            break;
        case SliderPageStepSub:
            clicked_ = true;
            Report(TB_PAGEUP);
            break;
        case SliderToMinimum:
            Report(TB_TOP);
            break;
        case SliderToMaximum:
            Report(TB_BOTTOM);
            break;
        case SliderMove:
            dragged_ = true;
            Report(TB_THUMBTRACK, sliderPosition());
            break;
        default:
            break;
        }
    }

    void Report(WORD code, int position = 0) {
        HWND parent = GetParent(hwnd_);
        if (!parent)
            return;
        const WORD high =
            (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(position) : 0;
        SendMessage(parent, (style_ & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, high),
                    reinterpret_cast<LPARAM>(hwnd_));
    }

    HWND hwnd_;
    DWORD style_;
    bool autoTicks_ = false;
    bool pageSizeSet_ = false;
    bool dragged_ = false;
    bool clicked_ = false;
    bool keyDown_ = false;
};

HostBase* MakeTrackBar(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* track = new TrackBar(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(track, parent, flags);
    return track;
}

LRESULT TrackBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* track = dynamic_cast<TrackBar*>(WindowHost(hWnd));
    if (!track)
        return ControlDefProc(hWnd, message, wParam, lParam);
    const auto value = static_cast<int>(static_cast<LONG>(lParam));
    switch (message) {
    case TBM_GETPOS:
        return track->Position();
    case TBM_SETPOS:
        track->SetPosition(value);
        return 0;
    case TBM_GETRANGEMIN:
        return track->minimum();
    case TBM_GETRANGEMAX:
        return track->maximum();
    case TBM_SETRANGE:
        track->SetRange(static_cast<SHORT>(LOWORD(static_cast<std::uint64_t>(lParam))),
                        static_cast<SHORT>(HIWORD(static_cast<std::uint64_t>(lParam))));
        return 0;
    case TBM_SETRANGEMIN:
        track->SetRange(value, track->maximum());
        return 0;
    case TBM_SETRANGEMAX:
        track->SetRange(track->minimum(), value);
        return 0;
    case TBM_SETTICFREQ:
        track->ShowTicks(static_cast<int>(wParam));
        return 0;
    case TBM_SETPAGESIZE:
        return track->SetPageSize(value);
    case TBM_GETPAGESIZE:
        return track->pageStep();
    case TBM_SETLINESIZE: {
        const int previous = track->singleStep();
        track->setSingleStep(value);
        return previous;
    }
    case TBM_GETLINESIZE:
        return track->singleStep();
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // Keys are the track bar's own, in the system's directions.
        if (track->Key(static_cast<int>(wParam)))
            return 0;
        return ControlDefProc(hWnd, message, wParam, lParam);
    case WM_KEYUP:
        track->KeyUp();
        return 0;
    case WM_MOUSEWHEEL:
        // A notch up is a line up, down a line down.
        if (track->Key(static_cast<SHORT>(HIWORD(wParam)) > 0 ? VK_UP : VK_DOWN))
            track->KeyUp();
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hWnd)
            SetFocus(hWnd);
        if (!IsWindow(hWnd))
            return 0;
        track->Pressed();
        return ControlDefProc(hWnd, message, wParam, lParam);
    case WM_LBUTTONUP:
        ControlDefProc(hWnd, message, wParam, lParam);
        if (IsWindow(hWnd))
            track->Released();
        return 0;
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass TrackBarClass() {
    return ControlClass(TRACKBAR_CLASS, 0, TrackBarProc, MakeTrackBar);
}

} // namespace win
