// The "STATIC" class over QLabel: text (left, centred or right, wrapped unless
// SS_LEFTNOWORDWRAP or SS_SIMPLE), filled and framed rectangles, etched lines, a sunken
// border. A "&" in the text underlines the next character, the mnemonic that moves the focus
// to the control after the label, unless SS_NOPREFIX. With SS_NOTIFY clicks notify
// STN_CLICKED and STN_DBLCLK.
#include "platform/win/controls/controls.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace win {
namespace {

// Builds a label widget from a window's style bits and then answers that window's messages.
// MakeStatic creates a Static, whose constructor turns the style into a Qt frame, and hands it the
// window's name when IsText says the type shows text. StaticProc later keeps that text in step on
// WM_SETTEXT and turns mouse presses into notifications. Painting goes by the creation style kept
// in style_: a rectangle filled with a system colour, a bare frame, or a frame with text on top.
QColor SystemColour(int index) {
    const COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class Static : public Host<QLabel> {
public:
    Static(HWND hWnd, QWidget* parent, DWORD style) : Host<QLabel>(hWnd, false, parent), style_(style) {
        setFocusPolicy(Qt::NoFocus);
        switch (style & SS_TYPEMASK) {
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
            setFrameStyle(QFrame::Box | QFrame::Plain);
            break;
        case SS_ETCHEDHORZ:
            setFrameStyle(QFrame::HLine | QFrame::Sunken);
            break;
        case SS_ETCHEDVERT:
            setFrameStyle(QFrame::VLine | QFrame::Sunken);
            break;
        case SS_ETCHEDFRAME:
            setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
        default:
            break;
        }
        // Comes after the switch because setFrameStyle replaces the whole style: SS_ETCHEDHORZ
        // with SS_SUNKEN ends as a sunken panel, not as a line.
        if (style & SS_SUNKEN)
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so one comparison covers them; the other two
    // text types have higher values and are named.
    bool IsText() const {
        const DWORD type = style_ & SS_TYPEMASK;
        return type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const DWORD type = style_ & SS_TYPEMASK;
        if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
            QPainter painter(this);
            const int colour = type == SS_BLACKRECT  ? COLOR_3DDKSHADOW
                               : type == SS_GRAYRECT ? COLOR_3DSHADOW
                                                     : COLOR_3DHIGHLIGHT;
            painter.fillRect(rect(), SystemColour(colour));
            return;
        }
        if (!IsText()) {
            QFrame::paintEvent(event); // frames and lines
            return;
        }
        // QFrame's painting is called, not QLabel's, which would draw text() itself with its own
        // flags and so put a second copy under the one drawn below.
        QFrame::paintEvent(event);
        QPainter painter(this);
        int flags = Qt::AlignTop;
        if (type == SS_CENTER)
            flags |= Qt::AlignHCenter;
        else if (type == SS_RIGHT)
            flags |= Qt::AlignRight;
        else
            flags |= Qt::AlignLeft;
        // The top flag is cleared first, since the two vertical alignments exclude each other.
        if (style_ & SS_CENTERIMAGE)
            flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
        if (type <= SS_RIGHT)
            flags |= Qt::TextWordWrap;
        // "&" marks a mnemonic, "&&" is a plain "&"; with SS_NOPREFIX every "&" is plain.
        if (!(style_ & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                              foregroundRole());
    }

private:
    DWORD style_;
};

HostBase* MakeStatic(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    auto* label = new Static(hWnd, parent, static_cast<DWORD>(cs.style));
    ApplyTopLevelFlags(label, parent, flags);
    if (label->IsText())
        label->setText(QString::fromUtf8(cs.lpszName ? cs.lpszName : ""));
    return label;
}

LRESULT StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* label = dynamic_cast<Static*>(WindowHost(hWnd));
    if (!label)
        return ControlDefProc(hWnd, message, wParam, lParam);
    const Window* window = LookUp(hWnd);
    // Taken from the window's current style at each message, whereas painting uses the style
    // copied at creation.
    const bool notify = window && (window->style & SS_NOTIFY);
    switch (message) {
    case WM_SETTEXT:
        ControlDefProc(hWnd, message, wParam, lParam);
        if (label->IsText())
            label->setText(QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (notify)
            NotifyParent(hWnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notify)
            NotifyParent(hWnd, STN_DBLCLK);
        return 0;
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass StaticClass() {
    // CS_DBLCLKS lets the second press of a quick pair arrive as WM_LBUTTONDBLCLK, so a double
    // click gives STN_CLICKED and then STN_DBLCLK.
    return ControlClass("STATIC", CS_DBLCLKS, StaticProc, MakeStatic);
}

} // namespace win
