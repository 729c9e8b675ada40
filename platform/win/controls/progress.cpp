// The progress bar (PROGRESS_CLASS) over QProgressBar, without a percentage text. Range
// 0-100, step 10 and position 0 to start with; positions are kept within the range, and a
// step past the end starts over from the beginning. It notifies nobody.
#include "platform/win/controls/controls.h"

#include <QProgressBar>

namespace win {
namespace {

// Keeps the position within the range by clamping before each setValue, because QProgressBar
// ignores a value outside its range instead of limiting it.
class Progress : public Host<QProgressBar> {
public:
    Progress(HWND hWnd, QWidget* parent, DWORD style) : Host<QProgressBar>(hWnd, false, parent) {
        setTextVisible(false);
        setOrientation((style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        setRange(0, 100);
        setValue(0);
    }

    // A reset QProgressBar holds minimum - 1 as its value; callers see the minimum instead.
    int Position() const { return std::max(value(), minimum()); }
    int SetPosition(long long position) {
        const int previous = Position();
        setValue(static_cast<int>(std::clamp<long long>(position, minimum(), maximum())));
        return previous;
    }
    // The old range, packed as PBM_SETRANGE answers it.
    LRESULT SetRange(int low, int high) {
        const LRESULT previous =
            MAKELRESULT(static_cast<unsigned>(minimum()), static_cast<unsigned>(maximum()));
        // Read before setRange, which resets the bar when the old value falls outside the new
        // range; the position would then be lost instead of moved to the nearest end.
        const int position = Position();
        // A high end below the low one gives an empty range at low: 50 and 20 become 50 to 50.
        setRange(low, std::max(low, high));
        setValue(std::clamp(position, minimum(), maximum()));
        return previous;
    }
    int Step() {
        const int previous = Position();
        // Summed in 64 bits, so that a large step cannot overflow int.
        long long next = static_cast<long long>(previous) + step;
        const long long span = static_cast<long long>(maximum()) - minimum();
        // On 0-100, a step of 10 from 95 gives 105, and 105 % 100 puts the bar at 5; landing
        // exactly on 100 stays there. An empty range skips this, as the remainder would divide by
        // zero.
        if (span > 0 && (next > maximum() || next < minimum())) {
            long long offset = (next - minimum()) % span;
            // The remainder keeps the sign of a backward step: from 5 by -10 it is -5, which
            // becomes 95.
            if (offset < 0)
                offset += span;
            next = minimum() + offset;
        }
        setValue(static_cast<int>(std::clamp<long long>(next, minimum(), maximum())));
        return previous;
    }

    int step = 10;
};

HostBase* MakeProgress(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* progress = new Progress(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(progress, parent, flags);
    return progress;
}

LRESULT ProgressProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* progress = dynamic_cast<Progress*>(WindowHost(hWnd));
    if (!progress)
        return ControlDefProc(hWnd, message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE:
        // Each end is an unsigned 16-bit half of lParam, so negative or larger limits need
        // PBM_SETRANGE32.
        return progress->SetRange(LOWORD(static_cast<std::uint64_t>(lParam)),
                                  HIWORD(static_cast<std::uint64_t>(lParam)));
    case PBM_SETRANGE32:
        return progress->SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: {
        // The record is optional; the answer carries one end either way, the low one when wParam
        // is nonzero.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = progress->minimum();
            range->iHigh = progress->maximum();
        }
        return wParam ? progress->minimum() : progress->maximum();
    }
    case PBM_SETPOS:
        return progress->SetPosition(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // Stops at the ends, where PBM_STEPIT wraps: 95 plus 10 gives 100. The cast to int lets
        // wParam carry a negative change.
        return progress->SetPosition(static_cast<long long>(progress->Position()) + static_cast<int>(wParam));
    case PBM_GETPOS:
        return progress->Position();
    case PBM_SETSTEP: {
        const int previous = progress->step;
        progress->step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT:
        return progress->Step();
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass ProgressClass() {
    return ControlClass(PROGRESS_CLASS, 0, ProgressProc, MakeProgress);
}

} // namespace win
