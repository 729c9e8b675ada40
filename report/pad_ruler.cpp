/*
 * Keeps a ruler's markers and the view's paragraph format in step, in both directions. At idle
 * OnUpdateCmdUI has Update read the view and place the markers. A press picks or adds a marker and
 * fixes its bounds, moves track it within them, and the release builds a paragraph format from all
 * the markers and gives it to the view. m_pSelItem is set for the length of a drag and holds
 * Update off meanwhile. Markers store twips; pixels come in only for hit tests, drawing and the
 * focus line, through XTwipsToClient and XClientToTwips.
 */
#include "report/pad_ruler.h"

#include "report/pad_item_view.h"
#include "report/pad_services.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/gdi.h"
#include "platform/win/host.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CPadRuler, CPadBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

// The markers' sizes in pixels.
CSize ShapeSize(RulerShape shape) {
    // The widths are odd so that each picture has a middle pixel to put on the marker's position.
    switch (shape) {
    case RulerShape::Box:
        return CSize(9, 6);
    case RulerShape::Tab:
        return CSize(7, 7);
    default:
        return CSize(9, 7);
    }
}

// Vertical places of the markers in the ruler's client area.
constexpr int kIndentTop = CPadRuler::kTopBorder;
// The left margin's marker is 13 high, a triangle of 7 over a box of 6, so it starts at 30 - 6 -
// 13 = 11 and ends where the bottom border begins, at 24.
constexpr int kMarginTop = CPadRuler::kHeight - CPadRuler::kBottomBorder - 13;
constexpr int kTabTop = CPadRuler::kHeight - CPadRuler::kBottomBorder - 9;
// How far above and below the ruler a dragged tab still counts as on it.
constexpr int kOnRulerSlack = 10;
// The least room the margins leave for text, in twips.
constexpr int kMinTextTwips = 144;

// value * numerator / denominator, rounded half away from zero (as the system's MulDiv).
int Round(long long value, long long numerator, long long denominator) {
    // Half the denominator is added away from zero because integer division truncates. At 96
    // pixels an inch 8 twips give (768 + 720) / 1440 = 1, and -8 give -1, so both sides of the
    // left margin round alike.
    const long long product = value * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CRulerItem

CRulerItem::CRulerItem(RulerShape shape) : m_shape(shape), m_size(ShapeSize(shape)) {}

int CRulerItem::GetHorzPosPix() const {
    return m_pRuler ? m_pRuler->XTwipsToClient(m_nXPosTwips) : 0;
}

// The right and bottom edges are exclusive. A centred marker 9 wide at x = 100 gets left 96 and
// right 105, and so covers pixels 96 to 104.
CRect CRulerItem::GetHitRectPix() const {
    const int x = GetHorzPosPix();
    int left = x - m_size.cx / 2;
    if (m_nAlignment == kRulerAlignLeft)
        left = x;
    else if (m_nAlignment != kRulerAlignCenter)
        left = x - m_size.cx;
    return CRect(left, m_nYPosPix, left + m_size.cx, m_nYPosPix + m_size.cy);
}

BOOL CRulerItem::HitTestPix(CPoint pt) {
    return GetHitRectPix().PtInRect(pt);
}

void CRulerItem::Invalidate() const {
    if (m_pRuler && m_pRuler->GetSafeHwnd()) {
        CRect rect = GetHitRectPix();
        m_pRuler->InvalidateRect(&rect);
    }
}

void CRulerItem::SetHorzPosTwips(int nXPos) {
    if (nXPos == m_nXPosTwips)
        return;
    // Invalidate works from the current position, so it is called before the change to clear the
    // old picture and after it to draw the new one.
    Invalidate();
    m_nXPosTwips = nXPos;
    Invalidate();
    if (m_bTrack && m_pRuler)
        m_pRuler->ShowFocusLine(*this, TRUE);
}

void CRulerItem::TrackHorzPosTwips(int nXPos, BOOL) {
    // A narrow text can put the upper bound below the lower one, which std::clamp does not allow;
    // the inner max then pins the marker to m_nMin.
    SetHorzPosTwips(std::clamp(nXPos, m_nMin, std::max(m_nMin, m_nMax)));
}

void CRulerItem::SetTrack(BOOL bTrack) {
    m_bTrack = bTrack;
    if (m_pRuler)
        m_pRuler->ShowFocusLine(*this, bTrack);
}

void CRulerItem::Draw(QPainter& painter) const {
    const CRect r = GetHitRectPix();
    const QPalette palette = QApplication::palette();
    painter.save();
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setBrush(palette.color(QPalette::Button));
    const int l = r.left;
    const int t = r.top;
    const int w = r.Width() - 1;
    const int h = r.Height() - 1;
    switch (m_shape) {
    case RulerShape::TriangleDown:
        painter.drawPolygon(QPolygon({QPoint(l, t), QPoint(l + w, t), QPoint(l + w / 2, t + h)}));
        break;
    case RulerShape::TriangleUp:
        painter.drawPolygon(QPolygon({QPoint(l + w / 2, t), QPoint(l + w, t + h), QPoint(l, t + h)}));
        break;
    case RulerShape::Box:
        painter.drawRect(l, t, w, h);
        break;
    case RulerShape::Tab:
        // An "L": the tab stop is at its corner.
        painter.setPen(QPen(palette.color(QPalette::WindowText), 2));
        painter.drawLine(l + w / 2, t, l + w / 2, t + h);
        painter.drawLine(l + w / 2, t + h, l + w, t + h);
        break;
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------
// CComboRulerItem

CComboRulerItem::CComboRulerItem(RulerShape primary, RulerShape secondary, CRulerItem& link)
    : CRulerItem(primary), m_secondary(secondary), m_link(link) {}

// The answer is remembered in m_bHitPrimary, which decides whether later moves carry the linked
// marker. A hit test is therefore not a mere query: it changes what the next SetHorzPosTwips does.
BOOL CComboRulerItem::HitTestPix(CPoint pt) {
    m_bHitPrimary = FALSE;
    if (CRulerItem::HitTestPix(pt)) {
        m_bHitPrimary = TRUE;
        return TRUE;
    }
    return m_secondary.HitTestPix(pt);
}

void CComboRulerItem::Draw(QPainter& painter) const {
    CRulerItem::Draw(painter);
    m_secondary.Draw(painter);
}

void CComboRulerItem::SetHorzPosTwips(int nXPos) {
    // The link moves by the same distance, worked out before this marker's own position changes.
    // With the margin at 720 and the indent at 1080, a move to 1000 puts the indent at 1360.
    if (m_bHitPrimary)
        m_link.SetHorzPosTwips(m_link.GetHorzPosTwips() + nXPos - GetHorzPosTwips());
    CRulerItem::SetHorzPosTwips(nXPos);
    m_secondary.SetHorzPosTwips(nXPos);
}

void CComboRulerItem::TrackHorzPosTwips(int nXPos, BOOL) {
    int low = m_nMin;
    int high = m_nMax;
    if (m_bHitPrimary) {
        // The indent moves along, so neither marker may leave its own bounds.
        const int pos = GetHorzPosTwips();
        const int link = m_link.GetHorzPosTwips();
        // The move is limited by whichever marker has less room. With the margin at 720, the
        // indent at 360 and both minimums 0, low is 720 - min(720, 360) = 360, where the indent
        // reaches 0.
        low = pos - std::min(pos - m_nMin, link - m_link.GetMin());
        high = pos + std::min(m_nMax - pos, m_link.GetMax() - link);
    }
    SetHorzPosTwips(std::clamp(nXPos, low, std::max(low, high)));
}

void CComboRulerItem::SetVertPos(int nYPos) {
    // The given place is the top of the secondary part; the primary goes directly below it. For 11
    // the triangle starts at 11 and the box at 11 + 7 = 18.
    m_secondary.SetVertPos(nYPos);
    CRulerItem::SetVertPos(nYPos + m_secondary.GetSize().cy);
}

void CComboRulerItem::SetAlignment(int nAlign) {
    CRulerItem::SetAlignment(nAlign);
    m_secondary.SetAlignment(nAlign);
}

void CComboRulerItem::SetRuler(CPadRuler* pRuler) {
    CRulerItem::SetRuler(pRuler);
    m_secondary.SetRuler(pRuler);
}

void CComboRulerItem::SetBounds(int nMin, int nMax) {
    CRulerItem::SetBounds(nMin, nMax);
    m_secondary.SetBounds(nMin, nMax);
}

// ---------------------------------------------------------------------------------------------
// CTabRulerItem

void CTabRulerItem::TrackHorzPosTwips(int nXPos, BOOL bOnRuler) {
    // 0 survives the clamp because SetMarginBounds gives tabs a lower bound of 0. The tab keeps
    // its slot until the release, so dragging it back onto the ruler restores it.
    if (bOnRuler)
        CRulerItem::TrackHorzPosTwips(nXPos, bOnRuler);
    else
        CRulerItem::TrackHorzPosTwips(0, bOnRuler);
}

// ---------------------------------------------------------------------------------------------
// CPadRuler

CPadRuler::CPadRuler()
    : CPadBar(kHeight), m_indent(RulerShape::TriangleDown),
      m_leftmargin(RulerShape::Box, RulerShape::TriangleUp, m_indent), m_rightmargin(RulerShape::TriangleUp) {
    m_indent.SetRuler(this);
    m_leftmargin.SetRuler(this);
    m_rightmargin.SetRuler(this);
    for (CTabRulerItem& tab : m_tabItems) {
        tab.SetRuler(this);
        tab.SetVertPos(kTabTop);
        tab.SetAlignment(kRulerAlignCenter);
    }
    m_indent.SetVertPos(kIndentTop);
    m_leftmargin.SetVertPos(kMarginTop);
    m_rightmargin.SetVertPos(kMarginTop);
    if (const CPadServices* services = GetPadServices())
        m_nLogX = services->GetLogPixelsX();
    m_cyTopBorder = kTopBorder;
    m_cyBottomBorder = kBottomBorder;
}

CPadRuler::~CPadRuler() = default;

int CPadRuler::XTwipsToClient(int nT) const {
    // With a left border of 10, no scrolling and 96 pixels an inch, 720 twips fall at 10 + 48 =
    // 58. Negative twips lie in the page's left margin.
    return m_nLeftBorder - m_nScroll + Round(nT, m_nLogX, kTwipsPerInch);
}

int CPadRuler::XClientToTwips(int nC) const {
    // The inverse, to the nearest pixel only: at 96 pixels an inch a pixel is 15 twips, so
    // positions set with the mouse move in steps of that size.
    return Round(nC - m_nLeftBorder + m_nScroll, kTwipsPerInch, m_nLogX);
}

OCVDPadItemView* CPadRuler::GetView() const {
    CFrameWnd* frame = GetParentFrame();
    // Null when the frame's active view is of another class, so callers check the result.
    return frame ? dynamic_cast<OCVDPadItemView*>(frame->GetActiveView()) : nullptr;
}

void CPadRuler::InvalidateRuler() {
    if (m_hWnd)
        Invalidate();
}

void CPadRuler::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    // The view learns of a drag only at the release, so an update now would put the dragged marker
    // back to the old format.
    if (m_pSelItem)
        return;
    if (OCVDPadItemView* view = GetView())
        Update(view);
}

void CPadRuler::Update(OCVDPadItemView* pView) {
    // Page metrics and units first: the markers' bounds depend on them.
    const CSize paper = pView->GetPaperSize();
    const CRect margins = pView->GetMargins();
    if (paper.cx != m_sizePaper.cx || paper.cy != m_sizePaper.cy || !::EqualRect(&margins, &m_rectMargin)) {
        m_sizePaper = paper;
        m_rectMargin = margins;
        InvalidateRuler();
    }
    m_nTextWidth = pView->GetTextWidthTwips();
    // m_nUnits serves only to notice a change; Draw asks the services for the units itself.
    if (const CPadServices* services = GetPadServices(); services && services->GetUnits() != m_nUnits) {
        m_nUnits = services->GetUnits();
        InvalidateRuler();
    }
    // Where the text starts, seen from the ruler.
    CPoint origin(pView->GetFormattingLeft(), 0);
    // The view and the ruler are separate windows, so the x goes through screen coordinates to get
    // from one client area to the other.
    if (m_hWnd && pView->GetSafeHwnd()) {
        pView->ClientToScreen(&origin);
        ScreenToClient(&origin);
    }
    if (origin.x != m_nLeftBorder) {
        m_nLeftBorder = origin.x;
        InvalidateRuler();
    }
    if (const int scroll = pView->GetHorzScrollPos(); scroll != m_nScroll) {
        m_nScroll = scroll;
        InvalidateRuler();
    }

    // A field missing from the mask differs between the selected paragraphs, and its marker stays
    // where it was.
    CParaFormat pf;
    pView->GetParaFormatSelection(pf);
    if (pf.dwMask & PFM_STARTINDENT)
        m_indent.SetHorzPosTwips(pf.dxStartIndent);
    if ((pf.dwMask & (PFM_STARTINDENT | PFM_OFFSET)) == (PFM_STARTINDENT | PFM_OFFSET)) {
        // Set as a whole marker: the indent keeps its own place.
        const CPoint away(-10000, -10000);
        // A point that misses both parts clears m_bHitPrimary. Left set from an earlier drag of
        // the box, it would make the next line shift the indent that was just placed.
        m_leftmargin.HitTestPix(away);
        m_leftmargin.SetHorzPosTwips(pf.dxStartIndent + pf.dxOffset);
    }
    // The right indent is measured from the right edge of the text: a width of 9360 and an indent
    // of 720 put the marker at 8640.
    if (pf.dwMask & PFM_RIGHTINDENT)
        m_rightmargin.SetHorzPosTwips(m_nTextWidth - pf.dxRightIndent);
    if (pf.dwMask & PFM_TABSTOPS)
        UpdateTabs(pf);
}

void CPadRuler::UpdateTabs(const CParaFormat& pf) {
    const int count = std::clamp<int>(pf.cTabCount, 0, kMaxTabStops);
    // The whole ruler is repainted when the count changes: a dropped tab is not invalidated by the
    // loop, and a slot used again at its old position returns early from SetHorzPosTwips.
    if (count != m_nTabs)
        InvalidateRuler();
    for (int i = 0; i < count; ++i)
        m_tabItems[static_cast<std::size_t>(i)].SetHorzPosTwips(pf.rgxTabs[static_cast<std::size_t>(i)]);
    m_nTabs = count;
}

// Called at each press, since the bounds depend on where the other markers stand. With the right
// marker at 9360 the indents may go up to 9216; with the larger indent at 720 the right marker may
// come down to 864. The indent's bounds matter even when the box is dragged, as the combined
// marker reads them through its link.
void CPadRuler::SetMarginBounds() {
    const int right = m_rightmargin.GetHorzPosTwips();
    const int leftMost = std::max(m_indent.GetHorzPosTwips(), m_leftmargin.GetHorzPosTwips());
    // Indents stay inside the page's margins and leave the text some room.
    m_indent.SetBounds(0, right - kMinTextTwips);
    m_leftmargin.SetBounds(0, right - kMinTextTwips);
    m_rightmargin.SetBounds(leftMost + kMinTextTwips, m_nTextWidth);
    for (CTabRulerItem& tab : m_tabItems)
        tab.SetBounds(0, m_nTextWidth);
}

CRulerItem* CPadRuler::HitTest(CPoint point) {
    // The order settles overlaps: the margin markers share rows with the tabs and win over them.
    // Testing the left margin first also refreshes its m_bHitPrimary on each press.
    if (m_leftmargin.HitTestPix(point))
        return &m_leftmargin;
    if (m_indent.HitTestPix(point))
        return &m_indent;
    if (m_rightmargin.HitTestPix(point))
        return &m_rightmargin;
    for (int i = 0; i < m_nTabs; ++i)
        if (m_tabItems[static_cast<std::size_t>(i)].HitTestPix(point))
            return &m_tabItems[static_cast<std::size_t>(i)];
    return nullptr;
}

BOOL CPadRuler::IsOnRuler(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    // Only the height counts, as tracking clamps the x. For a client area 30 high, y from -10 to
    // 39 is on the ruler.
    return point.y >= client.top - kOnRulerSlack && point.y < client.bottom + kOnRulerSlack;
}

void CPadRuler::OnLButtonDown(UINT nFlags, CPoint point) {
    m_pSelItem = HitTest(point);
    if (!m_pSelItem) {
        // A press away from every marker adds a tab there, while there is room for one.
        const int twips = XClientToTwips(point.x);
        // Position 0 is refused because it marks a tab for removal.
        if (m_nTabs >= kMaxTabStops || twips <= 0 || twips > m_nTextWidth)
            return;
        CTabRulerItem& tab = m_tabItems[static_cast<std::size_t>(m_nTabs++)];
        tab.SetHorzPosTwips(twips);
        m_pSelItem = &tab;
    }
    SetCapture();
    // The bounds must be set before the first tracking call below, which clamps to them.
    SetMarginBounds();
    m_pSelItem->SetTrack(TRUE);
    OnMouseMove(nFlags, point);
}

void CPadRuler::OnMouseMove(UINT, CPoint point) {
    if (!m_pSelItem || ::GetCapture() != m_hWnd)
        return;
    m_pSelItem->TrackHorzPosTwips(XClientToTwips(point.x), IsOnRuler(point));
}

void CPadRuler::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_pSelItem || ::GetCapture() != m_hWnd)
        return;
    // Takes in the release point itself, so a tab let go off the ruler is at 0 before the format
    // is built.
    OnMouseMove(nFlags, point);
    m_pSelItem->SetTrack(FALSE);
    ::ReleaseCapture();
    m_pSelItem = nullptr;
    OCVDPadItemView* view = GetView();
    if (!view)
        return;
    CParaFormat pf;
    FillInParaFormat(pf);
    view->SetParaFormat(pf);
    // Reloads the slots from the cleaned list, which closes the gaps: tabs at 1440, 0 and 720
    // become 720 and 1440, with a count of 2.
    UpdateTabs(pf);
    InvalidateRuler();
}

CParaFormat CPadRuler::GetMarkerFormat() const {
    CParaFormat pf;
    FillInParaFormat(pf);
    return pf;
}

void CPadRuler::FillInParaFormat(CParaFormat& pf) const {
    // All four fields are named whichever marker was moved, so the view receives the whole set.
    pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_TABSTOPS;
    pf.dxStartIndent = m_indent.GetHorzPosTwips();
    // The offset is relative to the first line and negative when that line starts further right:
    // an indent of 720 and a margin of 360 give -360. Update adds the two to get the margin back.
    pf.dxOffset = m_leftmargin.GetHorzPosTwips() - m_indent.GetHorzPosTwips();
    pf.dxRightIndent = m_nTextWidth - m_rightmargin.GetHorzPosTwips();
    // Tabs at 0 were dragged off; the others are written once each, in order.
    std::vector<LONG> tabs;
    for (int i = 0; i < m_nTabs; ++i)
        if (const int pos = m_tabItems[static_cast<std::size_t>(i)].GetHorzPosTwips(); pos != 0)
            tabs.push_back(pos);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(tabs.begin(), tabs.end());
    tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
    pf.cTabCount = static_cast<SHORT>(tabs.size());
    std::copy(tabs.begin(), tabs.end(), pf.rgxTabs.begin());
}

void CPadRuler::OnSysColorChange() {
    // Colours are read from the palette at each paint, so a repaint is enough to pick up the new
    // ones.
    Default();
    InvalidateRuler();
}

// ---------------------------------------------------------------------------------------------
// The focus line: where the dragged marker falls on the text.

QWidget* CPadRuler::GetFocusLine() const {
    return m_pFocusLine && m_pFocusLine->isVisible() ? m_pFocusLine.data() : nullptr;
}

void CPadRuler::ShowFocusLine(const CRulerItem& item, BOOL bShow) {
    OCVDPadItemView* view = GetView();
    QWidget* viewWidget = view ? win::WindowWidget(view->GetSafeHwnd()) : nullptr;
    // A marker at 0 shows no line, which hides it while a tab is held off the ruler.
    if (!bShow || item.GetHorzPosTwips() == 0 || !viewWidget || !m_hWnd) {
        if (m_pFocusLine)
            m_pFocusLine->hide();
        return;
    }
    // The line is a child of the view's widget and is built again when another view has become
    // active. If the old widget took the line with it, the QPointer is null and the delete does
    // nothing.
    if (!m_pFocusLine || m_pFocusLine->parentWidget() != viewWidget) {
        auto* line = new QFrame(viewWidget);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        delete m_pFocusLine.data();
        m_pFocusLine = line;
    }
    CPoint at(item.GetHorzPosPix(), 0);
    ClientToScreen(&at);
    view->ScreenToClient(&at);
    m_pFocusLine->setGeometry(at.x, 0, 1, viewWidget->height());
    m_pFocusLine->show();
    m_pFocusLine->raise();
}

// ---------------------------------------------------------------------------------------------
// Drawing.

void CPadRuler::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    if (QPainter* painter = win::CurrentPaintPainter(m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        Draw(*painter, client);
    }
}

void CPadRuler::Draw(QPainter& painter, const CRect& client) const {
    const QPalette palette = QApplication::palette();
    painter.save();
    // The page between the margins is white; the margins are the bar's colour.
    const int top = client.top + kTopBorder + 2;
    const int bottom = client.bottom - kBottomBorder - 2;
    // Twips count from the left margin, so the page's left edge is at minus that margin.
    const int pageLeft = XTwipsToClient(-m_rectMargin.left);
    const int textLeft = XTwipsToClient(0);
    const int textRight = XTwipsToClient(m_nTextWidth);
    const int pageRight = XTwipsToClient(m_nTextWidth + m_rectMargin.right);
    painter.fillRect(QRect(pageLeft, top, pageRight - pageLeft, bottom - top),
                     palette.color(QPalette::Midlight));
    painter.fillRect(QRect(textLeft, top, textRight - textLeft, bottom - top), palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Dark));
    // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height; the - 1
    // keeps it on the filled area.
    painter.drawRect(QRect(pageLeft, top, pageRight - pageLeft - 1, bottom - top - 1));

    // Ticks from the page's left edge to its right edge, counted from the left margin.
    const CPadServices* services = GetPadServices();
    const int units = services ? services->GetUnits() : kUnitInches;
    const CPadUnit& unit = PadUnits().at(static_cast<std::size_t>(units));
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    const int middle = (top + bottom) / 2;
    // The division truncates, so the first tick is a multiple of the small division that is still
    // on the page, and the ticks meet 0 exactly. A margin of 1000 with divisions of 180 starts at
    // -900.
    const int first = -(m_rectMargin.left / unit.m_nSmallDiv) * unit.m_nSmallDiv;
    for (int t = first; t <= m_nTextWidth + m_rectMargin.right; t += unit.m_nSmallDiv) {
        const int x = XTwipsToClient(t);
        // The largest division is tested first, because a position can be a multiple of several.
        // Numbers grow both ways from the left margin, which itself gets neither number nor tick.
        if (t % unit.m_nLargeDiv == 0) {
            if (t != 0) {
                const QString number = QString::asprintf("%d", std::abs(t) / unit.m_nTPU);
                painter.drawText(QRect(x - 10, top, 20, bottom - top), Qt::AlignCenter, number);
            }
        } else if (t % unit.m_nMediumDiv == 0) {
            painter.drawLine(x, middle - 2, x, middle + 2);
        } else {
            painter.drawLine(x, middle, x, middle + 1);
        }
    }
    painter.restore();

    // The markers come last so that the page and ticks do not cover them.
    m_indent.Draw(painter);
    m_leftmargin.Draw(painter);
    m_rightmargin.Draw(painter);
    for (int i = 0; i < m_nTabs; ++i)
        m_tabItems[static_cast<std::size_t>(i)].Draw(painter);
}
