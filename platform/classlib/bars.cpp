// Control bars: the base class, dock bars and the docking state value.
#include "platform/classlib/bars.h"

#include "platform/classlib/docking_internal.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/hex_text.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/host.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

// Gives control bars their shared behaviour and stores the docking layout. Creation in a frame
// enters a bar in that frame's list, and m_pDockSite stays set until the window or the object
// goes, when the bar is taken off again. While m_pDockBar is null, OnSizeParent cuts a strip for
// the bar out of the rectangle that the frame passes round. OnToolHitTest feeds both the status
// prompts of PreTranslateMessage and the tips of BarEvents. A dock bar keeps no list, but picks
// its bars out of the frame's list by their m_pDockBar. CDockState turns its bytes to and from hex
// text in the profile.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr int kBorder = 2; // the width of a bar's border lines

// Tool tips and the pointer leaving a bar, seen on the bar's widget.
class BarEvents final : public QObject {
public:
    // Keeps the window handle and not the bar's address, so that each event looks the bar up
    // afresh and finds none once the object is no longer attached to that window.
    BarEvents(HWND bar, QObject* parent) : QObject(parent), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HWND bar_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// CControlBar

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    // The window goes first (CWnd would do it too, but the bar's lists must still be whole);
    // the object is being destroyed already and must not delete itself.
    m_bAutoDelete = FALSE;
    // Destroys the window only when the permanent map still ties the handle to this object; a
    // handle that now belongs to another object is left alone.
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    // Still set only if OnDestroy did not run for this bar, since that handler clears the pointer
    // after leaving the list.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // The elements were allocated as a BYTE array and must be freed as one; no destructors of the
    // element type run, so whatever the elements own has to be released before this.
    delete[] static_cast<BYTE*>(m_pData);
    m_pData = nullptr;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The frame the bar is made in is its dock site.
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) {
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    if (QWidget* widget = win::WindowWidget(m_hWnd)) {
        // The widget is the filter's parent and deletes it, so the bar keeps no pointer to it.
        widget->installEventFilter(new BarEvents(m_hWnd, widget));
        widget->setAttribute(Qt::WA_Hover, true);
    }
    return 0;
}

void CControlBar::OnDestroy() {
    if (m_pDockSite) {
        // Clearing the pointer after leaving the list keeps the destructor from removing the bar a
        // second time.
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
    // The destructor runs inside this call, so nothing may touch the object afterwards. Bars that
    // live as members or on the stack must keep m_bAutoDelete FALSE.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle;
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
}

BOOL CControlBar::IsFloating() const {
    return m_pDockBar && m_pDockBar->IsFloating();
}

BOOL CControlBar::IsVisible() const {
    // Tests the bar's own style bit, so a shown bar in a hidden frame still counts as visible.
    return (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CControlBar::IsPlacedByFrame() const {
    return m_pDockBar != nullptr;
}

BOOL CControlBar::AllocElements(int nElements, int cbElement) {
    // The old elements go before the arguments are checked, so a call that fails on a negative
    // number leaves the bar empty rather than unchanged.
    delete[] static_cast<BYTE*>(m_pData);
    m_pData = nullptr;
    m_nCount = 0;
    if (nElements < 0 || cbElement < 0)
        return FALSE;
    // The trailing parentheses zero the bytes: 3 elements of 8 bytes give 24 zero bytes. The
    // factors are widened first so that the product is not formed in int. With cbElement 0 the
    // count is still set while m_pData stays null.
    if (nElements > 0 && cbElement > 0)
        m_pData = new BYTE[static_cast<std::size_t>(nElements) * static_cast<std::size_t>(cbElement)]();
    m_nCount = nElements;
    return TRUE;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // 32767 stands for as long as possible; OnSizeParent cuts it down to the room that is left.
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += kBorder;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += kBorder;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorder;
    // The inner margins turn with the bar, while the border lines above stay on their sides. With
    // the default margins and only CBRS_BORDER_BOTTOM, a rectangle 0,0,100,30 becomes 6,1,94,27
    // when horizontal and 1,6,99,22 when vertical.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// Shrinks rect past each border as it is drawn, so the caller gets back the area inside. Top and
// bottom come first and take the full width; the side lines then run only between them.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Each border is a shadow line and a highlight line.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, highlight);
        rect.top += kBorder;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, highlight);
        rect.bottom -= kBorder;
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
        pDC->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), highlight);
        rect.left += kBorder;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), highlight);
        rect.right -= kBorder;
    }
}

void CControlBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

// Walks the children from the top of the Z order, so the upper of two overlapping windows wins. A
// miss returns -1 and leaves pTI untouched.
int CControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    // A child window under the point answers with its id.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        POINT topLeft{rect.left, rect.top};
        POINT bottomRight{rect.right, rect.bottom};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::ScreenToClient(m_hWnd, &bottomRight);
        // The right and bottom edges lie outside, so a point on the line between two adjoining
        // children belongs to just one of them.
        if (point.x < topLeft.x || point.x >= bottomRight.x || point.y < topLeft.y ||
            point.y >= bottomRight.y)
            continue;
        const int id = ::GetDlgCtrlID(child);
        // An id of -1 would read as a miss to the callers, and 0 names no command, so the search
        // goes on to the windows below.
        if (id == 0 || id == -1)
            continue;
        if (pTI) {
            pTI->hwnd = m_hWnd;
            pTI->uId = reinterpret_cast<UINT_PTR>(child);
            // uId now holds a window handle and not a command id; this flag tells the reader of
            // pTI to convert it.
            pTI->uFlags |= TTF_IDISHWND;
            pTI->rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return id;
    }
    return -1;
}

// Takes the bar's strip from layout->rect, so the bars asked later share what remains and the
// order of asking decides who lies outermost. Bars that are hidden, unaligned or placed by the
// frame take nothing.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!layout || IsPlacedByFrame() || !align || !(GetStyle() & WS_VISIBLE))
        return 0;
    CRect rect(layout->rect);
    const CSize available = rect.Size();
    const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(layout->bStretch, horz);
    // A bar never gets more than the remaining room, which also turns the 32767 of a stretched bar
    // into a real length.
    size.cx = std::min(size.cx, available.cx);
    size.cy = std::min(size.cy, available.cy);
    // A bar docked along the top or bottom takes its height from the room left, one docked
    // at a side its width: the same layout with the axes swapped.
    LONG SIZE::*const across = horz ? &SIZE::cy : &SIZE::cx;
    LONG SIZE::*const along = horz ? &SIZE::cx : &SIZE::cy;
    LONG RECT::*const nearSide = horz ? &RECT::top : &RECT::left;
    LONG RECT::*const farSide = horz ? &RECT::bottom : &RECT::right;
    // Strips add up across the bars, while along them the longest one counts.
    layout->sizeTotal.*across += size.*across;
    layout->sizeTotal.*along = std::max(layout->sizeTotal.*along, size.*along);
    // With 0,0,800,600 left, a stretched top bar 30 high gets 0,0,800,30 and leaves 0,30,800,600.
    // A bottom bar of that height gets 0,570,800,600 and leaves 0,0,800,570.
    if (align & (horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT)) {
        layout->rect.*nearSide += size.*across;
    } else {
        rect.*nearSide = rect.*farSide - size.*across;
        layout->rect.*farSide -= size.*across;
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Without hDWP the pass only measures: the rectangle and totals change as usual, but the
    // window stays where it is.
    if (layout->hDWP)
        MoveWindow(&rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner when it is a frame (a bar placed in another frame answers to its owner),
    // else the frame the bar is in.
    auto* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (!target)
        target = GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::SetStatusText(int nHit) {
    CWnd* owner = GetOwner();
    if (!owner)
        return;
    // The hit-test result serves as the string id in the message, with -1 replaced by the idle
    // prompt's id.
    owner->SendMessage(WM_SETMESSAGESTRING, nHit == -1 ? AFX_IDS_IDLEMESSAGE : static_cast<WPARAM>(nHit), 0);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
    // Fly-by prompts: the command under the pointer.
    if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE && ::GetKeyState(VK_LBUTTON) >= 0) {
        CPoint point(pMsg->pt);
        ScreenToClient(&point);
        const int hit = OnToolHitTest(point, nullptr);
        // Remembering the last hit sends the owner one message per change: moving within one
        // button sends none, and moving onto a gap sends the idle prompt once.
        if (hit != m_nFlyBy) {
            m_nFlyBy = hit;
            SetStatusText(hit);
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

bool BarEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(bar_));
    if (!bar || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Leave) {
        AfxDocking::PointerLeft(bar);
        // False lets the widget handle the leave event as well.
        return false;
    }
    if (event->type() != QEvent::ToolTip || !(bar->m_dwStyle & CBRS_TOOLTIPS))
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    win::HostBase* host = win::WindowHost(bar_);
    // The hit test expects client coordinates of the bar, so the global position is mapped through
    // the host's client widget; the event's own position serves only when there is no host.
    const QPoint local = host ? host->ClientWidget()->mapFromGlobal(help->globalPos()) : help->pos();
    TOOLINFO info;
    const int hit = bar->OnToolHitTest(CPoint(local.x(), local.y()), &info);
    std::string text;
    if (hit != -1) {
        // LPSTR_TEXTCALLBACK is a marker and not a string, so it must be compared before the text
        // is read.
        if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACK) {
            // The owner gives the text; a tool that is a window is named by its id.
            TOOLTIPTEXT request;
            request.hdr.hwndFrom = bar_;
            request.hdr.code = TTN_NEEDTEXT;
            request.hdr.idFrom = info.uId;
            request.uFlags = info.uFlags;
            if (info.uFlags & TTF_IDISHWND) {
                // Owners look texts up by command, so the child's handle is exchanged for its
                // control id and the flag is dropped to match.
                request.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(info.uId)));
                request.uFlags &= ~TTF_IDISHWND;
            }
            if (CWnd* owner = bar->GetOwner())
                ::SendMessage(owner->m_hWnd, WM_NOTIFY, request.hdr.idFrom,
                              reinterpret_cast<LPARAM>(&request));
            // Ends the buffer even if the owner filled it to the last byte.
            request.szText[sizeof request.szText - 1] = '\0';
            // The owner may point lpszText at a string of its own or fill szText. The text is
            // copied here, while the request still exists.
            text = request.lpszText ? request.lpszText : request.szText;
        } else {
            text = info.lpszText;
        }
    }
    if (text.empty()) {
        QToolTip::hideText();
    } else {
        // QRect takes a width and a height, so the edges are subtracted. Qt hides the tip once the
        // pointer leaves this area, and the next tool can then show its own.
        const QRect area(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                         info.rect.bottom - info.rect.top);
        QToolTip::showText(help->globalPos(), QString::fromUtf8(text.c_str()), widget, area);
    }
    // The request counts as handled even without a text, so the widget does not go on to show a
    // tip of its own.
    return true;
}

// ---------------------------------------------------------------------------------------------
// CDockBar

CDockBar::CDockBar(CFrameWnd* pDockSite, UINT nID, BOOL bFloating)
    : m_pDockSite(pDockSite), m_nID(nID), m_bFloating(bFloating) {
    switch (nID) {
    case AFX_IDW_DOCKBAR_LEFT:
        m_dwStyle = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        m_dwStyle = CBRS_ALIGN_RIGHT;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        m_dwStyle = CBRS_ALIGN_BOTTOM;
        break;
    // Any other id, the floating one included, starts with top alignment and so counts as
    // horizontal.
    default:
        m_dwStyle = CBRS_ALIGN_TOP;
        break;
    }
}

std::vector<CControlBar*> CDockBar::GetDockedBars() const {
    std::vector<CControlBar*> bars;
    if (!m_pDockSite)
        return bars;
    // GetNext returns the entry and moves pos on, which is why the loop has no step of its own.
    // The result follows the frame's list order and is a copy, so a caller may redock bars while
    // going through it.
    for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(m_pDockSite->m_listControlBars.GetNext(pos));
        if (bar->m_pDockBar == this)
            bars.push_back(bar);
    }
    return bars;
}

// ---------------------------------------------------------------------------------------------
// CDockState

namespace {

// Shared by reading and writing, so that both use the same entry of a section.
constexpr const char* kBarStateKey = "BarState";

std::string ReadProfile(LPCSTR section) {
    if (CWinApp* app = AfxGetApp())
        return app->GetProfileString(section, kBarStateKey).str();
    // Without an application object the value comes straight from the INI file, and text beyond
    // this 65536-byte buffer is cut off.
    std::vector<char> buffer(1 << 16);
    const DWORD copied = ::GetPrivateProfileString(section, kBarStateKey, "", buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), "CVD32.INI");
    // Builds the string from the returned count, which leaves out the terminating null.
    return std::string(buffer.data(), copied);
}

void WriteProfile(LPCSTR section, const std::string& value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, kBarStateKey, value.c_str());
    else
        ::WritePrivateProfileString(section, kBarStateKey, value.c_str(), "CVD32.INI");
}

} // namespace

void CDockState::LoadState(LPCSTR lpszProfileName) {
    std::vector<BYTE> bytes;
    // Decodes into a separate vector, so a value that fails halfway never leaves partial bytes in
    // m_state; a null section name also ends in an empty state.
    if (lpszProfileName && FromHex(ReadProfile(lpszProfileName), bytes))
        m_state = std::move(bytes);
    else
        m_state.clear();
}

void CDockState::SaveState(LPCSTR lpszProfileName) const {
    // A null section name writes nothing and leaves the stored value as it was.
    if (lpszProfileName)
        WriteProfile(lpszProfileName, ToHex(m_state));
}
