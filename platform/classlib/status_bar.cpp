// The status bar: the frame's QMainWindow status bar, drawn by the class library.
#include "platform/classlib/bars.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/frame_host.h"
#include "platform/win/text_encoding.h"

#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {

constexpr int kPanePadding = 3; // inside a pane's border, each side
constexpr int kPaneGap = 2;     // between panes

// A pane's state as its command's update sets it.
class CStatusCmdUI final : public CCmdUI {
public:
    // m_pOther must be the status bar and m_nIndex the pane, as OnUpdateCmdUI sets them. Disabling
    // changes only the style bit: the pane keeps its text and width, and DoPaint leaves the text
    // out. That is how an indicator goes off without moving its neighbours.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? style : style | SBPS_DISABLED);
    }
    // A checked pane gets SBPS_POPOUT, which DoPaint shows as a raised border instead of a sunken
    // one.
    void SetCheck(int nCheck) override {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCSTR lpszText) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

} // namespace

CStatusBar::CStatusBar() {
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
    m_font.CreateStockObject(ANSI_VAR_FONT);
}

CStatusBar::~CStatusBar() {
    // The window goes while the panes are still here.
    m_bAutoDelete = FALSE;
    // The window is destroyed only if the permanent map still ties its handle to this object;
    // otherwise it is not this object's to end.
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// The CBRS_ bits belong to the class library, so they are kept in m_dwStyle and taken out of the
// style the window gets. The height is set after the window exists because CalcFixedLayout needs
// its device context to measure the font.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_dwStyle = dwStyle & CBRS_ALL;
    if (!CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (QStatusBar* widget = win::StatusBarWidget(m_hWnd))
        widget->setFixedHeight(static_cast<int>(CalcFixedLayout(TRUE, TRUE).cy));
    return TRUE;
}

// True only when the widget's Qt parent is a QMainWindow, whose own layout then positions the bar.
BOOL CStatusBar::IsPlacedByFrame() const {
    QStatusBar* widget = win::StatusBarWidget(m_hWnd);
    return widget && qobject_cast<QMainWindow*>(widget->parentWidget()) != nullptr;
}

CFont* CStatusBar::GetFont() {
    return &m_font;
}

// Measures with the same font DoPaint draws with, so that pane widths fit their text. Without a
// window the result is 0, so indicators are to be set after Create.
int CStatusBar::TextWidth(const CString& text) {
    if (!m_hWnd)
        return 0;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    const CSize size = dc.GetTextExtent(text, text.GetLength());
    if (old)
        dc.SelectObject(old);
    return static_cast<int>(size.cx);
}

// Replaces all panes. A null array makes every pane a separator, and a negative count changes
// nothing. An id without a string leaves its pane with empty text and turns the result to FALSE,
// but the remaining panes are still set up.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0)
        return FALSE;
    m_panes.assign(static_cast<std::size_t>(nIDCount), Pane{});
    // Must equal m_panes.size(): the index checks of the other methods use m_nCount and then index
    // the vector.
    m_nCount = nIDCount;
    BOOL ok = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<std::size_t>(i)];
        pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID == ID_SEPARATOR) {
            // The message pane stretches when it comes first.
            pane.nStyle = i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
            continue;
        }
        if (!pane.strText.LoadString(pane.nID))
            ok = FALSE;
        pane.cxText = TextWidth(pane.strText);
    }
    if (QStatusBar* widget = win::StatusBarWidget(m_hWnd))
        widget->setFixedHeight(static_cast<int>(CalcFixedLayout(TRUE, TRUE).cy));
    Invalidate();
    return ok;
}

// Finds the first pane with the id. For ID_SEPARATOR that is the message pane, whose text stands
// for the window's text; -1 means there is none, and the pane methods accept that as an unknown
// index.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<std::size_t>(nIndex)].nID : 0;
}

// Computes each pane's rectangle in client coordinates, anew on every call, so nothing has to be
// kept in step with size or style. Example with 400 pixels inside, a stretching pane and two fixed
// ones with texts of 30 and 40: the fixed part is 36 + 46 + 4 for gaps = 86, which leaves 314, so
// the panes span 0-314, 316-352 and 354-400.
std::vector<CRect> CStatusBar::Layout() const {
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    std::vector<CRect> rects(m_panes.size());
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.nStyle & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.cxText + 2 * kPanePadding;
    }
    if (!m_panes.empty())
        fixed += kPaneGap * static_cast<int>(m_panes.size() - 1);
    // When the fixed panes alone are too wide, stretching panes shrink to nothing and the last
    // panes run past the right edge.
    const int spare = std::max(0, inside.Width() - fixed);
    int x = inside.left;
    int stretched = 0;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        int width = pane.cxText + 2 * kPanePadding;
        if (pane.nStyle & SBPS_STRETCH) {
            // The spare width is shared by the stretching panes.
            ++stretched;
            // The divisor is at least 1, since this pane was itself counted. The last stretching
            // pane takes the remainder: 315 pixels over two panes give 157 and 158.
            width = spare / stretching + (stretched == stretching ? spare % stretching : 0);
        }
        rects[i] = CRect(x, inside.top, x + width, inside.bottom);
        x += width + kPaneGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect)
        return;
    if (nIndex < 0 || nIndex >= m_nCount) {
        *lpRect = RECT{};
        return;
    }
    *lpRect = Layout()[static_cast<std::size_t>(nIndex)];
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<std::size_t>(nIndex)].strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const {
    rString = GetPaneText(nIndex);
}

// Text that has not changed returns early, so repeated command updates cause no repaint. The
// pane's width stays as it was, whatever the length of the new text.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    const CString text = lpszNewText;
    if (pane.strText == text)
        return TRUE;
    // For the message pane the text also goes to DefWindowProc, so the window's stored text agrees
    // with the pane; calling it directly does not pass through OnSetText again.
    pane.strText = text;
    // The window's text is the message pane's.
    if (nIndex == CommandToIndex(ID_SEPARATOR) && m_hWnd)
        ::DefWindowProc(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    if (bUpdate && m_hWnd) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (nIndex < 0 || nIndex >= m_nCount) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

// cxWidth is the width of the text alone; Layout adds the padding, so 50 makes a pane of 56
// pixels. The whole bar is repainted because a new width moves the neighbours too.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<std::size_t>(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    if (pane.nStyle == nStyle)
        return;
    pane.nStyle = nStyle;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect);
}

// Example: a font 13 pixels high gives 13 + 2 * 3 + 2 + 0 = 21. Without a window, or when the
// metrics fail, 16 stands in for the font height, giving 24. Create and SetIndicators use only cy.
CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // As tall as a line of the font with the panes' borders.
    int height = 16;
    if (m_hWnd) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        TEXTMETRIC metrics{};
        if (dc.GetTextMetrics(&metrics))
            height = static_cast<int>(metrics.tmHeight);
        if (old)
            dc.SelectObject(old);
    }
    const int cy = height + 2 * kPanePadding + m_cyTopBorder + m_cyBottomBorder;
    int cx = 0;
    if (bStretch && bHorz) {
        cx = 32767;
    } else {
        for (const Pane& pane : m_panes)
            cx += pane.cxText + 2 * kPanePadding + kPaneGap;
    }
    return CSize(cx, cy);
}

void CStatusBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // The background is filled first, since the base's painting and the panes go on top of it.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CControlBar::DoPaint(pDC);
    const std::vector<CRect> rects = Layout();
    CFont* old = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect = rects[i];
        if (!(pane.nStyle & SBPS_NOBORDERS)) {
            if (pane.nStyle & SBPS_POPOUT)
                pDC->Draw3dRect(&rect, highlight, shadow);
            else
                pDC->Draw3dRect(&rect, shadow, highlight);
        }
        // The border is already drawn at this point, so a disabled pane shows as an empty box.
        if (pane.nStyle & SBPS_DISABLED)
            continue;
        rect.DeflateRect(kPanePadding, 0);
        pDC->DrawText(pane.strText, pane.strText.GetLength(), &rect,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (old)
        pDC->SelectObject(old);
}

// One state object serves all panes, and its m_nIndex is the loop counter, which is how Enable,
// SetCheck and SetText know their pane. DoUpdate gets FALSE so that a pane without a handler is
// not disabled; otherwise the message pane would lose its text.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        // The bar's own handlers first, then the target's.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// The window's text is the message pane's, so setting it fails when no pane has ID_SEPARATOR.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    const int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCSTR>(lParam)) ? TRUE : FALSE;
}

// wParam is the buffer's size in bytes. Without a message pane the index is -1, GetPaneText gives
// an empty string, and the length reported by OnGetTextLength is 0.
LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    const CString text = GetPaneText(CommandToIndex(ID_SEPARATOR));
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    return static_cast<LRESULT>(win::CopyTextCut(text.str(), buffer, static_cast<std::size_t>(wParam)));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength();
}
