#pragma once
// CPadRuler: the horizontal ruler above a report's text. It shows the page width between the
// margins with ticks and numbers in the current measurement unit, and carries markers that
// set the paragraph format of the selection:
//   first-line indent   a triangle at the top: where the paragraph's first line starts;
//   left margin         a triangle over a box at the bottom: where the other lines start;
//                       dragging the box moves the first-line indent along with it;
//   right margin        a triangle at the bottom right: the right indent;
//   tab stops           up to 32; a press on the ruler away from a marker adds one, and a
//                       tab dragged off the ruler goes.
// Marker positions are twips from the left margin; the ruler follows the selection at idle.

#include "report/para_format.h"

#include "platform/classlib/geometry.h"
#include "report/pad_bar.h"

#include <QPointer>
#include <QWidget>

#include <array>

class CPadRuler;
class OCVDPadItemView;
class QPainter;

// The look of a marker.
enum class RulerShape { TriangleDown, TriangleUp, Box, Tab };

// Alignments of a marker's picture around its position.
inline constexpr int kRulerAlignCenter = 6;
inline constexpr int kRulerAlignLeft = 0;
inline constexpr int kRulerAlignRight = 2;

class CRulerItem {
public:
    explicit CRulerItem(RulerShape shape = RulerShape::Tab);
    virtual ~CRulerItem() = default;
    CRulerItem(const CRulerItem&) = delete;
    CRulerItem& operator=(const CRulerItem&) = delete;

    virtual BOOL HitTestPix(CPoint pt);
    virtual void Draw(QPainter& painter) const;
    virtual void SetHorzPosTwips(int nXPos);
    virtual void TrackHorzPosTwips(int nXPos, BOOL bOnRuler = TRUE);
    virtual void SetVertPos(int nYPos) { m_nYPosPix = nYPos; }
    virtual void SetAlignment(int nAlign) { m_nAlignment = nAlign; }
    virtual void SetRuler(CPadRuler* pRuler) { m_pRuler = pRuler; }
    virtual void SetBounds(int nMin, int nMax) {
        m_nMin = nMin;
        m_nMax = nMax;
    }

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetHorzPosTwips() const { return m_nXPosTwips; }
    int GetHorzPosPix() const;
    CSize GetSize() const { return m_size; }
    CRect GetHitRectPix() const;
    void Invalidate() const;
    void SetTrack(BOOL bTrack);
    BOOL IsTracking() const { return m_bTrack; }

protected:
    RulerShape m_shape;
    CSize m_size;
    int m_nXPosTwips = 0;
    int m_nYPosPix = 0;
    int m_nAlignment = kRulerAlignCenter;
    int m_nMin = 0;
    int m_nMax = 0;
    BOOL m_bTrack = FALSE;
    CPadRuler* m_pRuler = nullptr;
};

// The left margin: its secondary part (drawn above) and its primary part (below), linked to
// the first-line indent, which the primary part carries along.
class CComboRulerItem : public CRulerItem {
public:
    CComboRulerItem(RulerShape primary, RulerShape secondary, CRulerItem& link);

    BOOL HitTestPix(CPoint pt) override;
    void Draw(QPainter& painter) const override;
    void SetHorzPosTwips(int nXPos) override;
    void TrackHorzPosTwips(int nXPos, BOOL bOnRuler = TRUE) override;
    void SetVertPos(int nYPos) override;
    void SetAlignment(int nAlign) override;
    void SetRuler(CPadRuler* pRuler) override;
    void SetBounds(int nMin, int nMax) override;

    BOOL IsPrimaryHit() const { return m_bHitPrimary; }
    const CRulerItem& GetSecondary() const { return m_secondary; }
    const CRulerItem& GetPrimary() const { return *this; }

private:
    CRulerItem m_secondary;
    CRulerItem& m_link;
    BOOL m_bHitPrimary = TRUE;
};

class CTabRulerItem : public CRulerItem {
public:
    CTabRulerItem() : CRulerItem(RulerShape::Tab) {}
    // Off the ruler the tab goes to 0, which marks it for removal.
    void TrackHorzPosTwips(int nXPos, BOOL bOnRuler = TRUE) override;
};

class CPadRuler : public CPadBar {
public:
    CPadRuler();
    ~CPadRuler() override;

    void DoPaint(CDC* pDC) override;
    // Follows the view's selection, page and scrolling (nothing while a marker is dragged).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Takes the view's paragraph format, page and units.
    void Update(OCVDPadItemView* pView);
    // Draws the ruler (ticks, numbers and markers) in client coordinates.
    void Draw(QPainter& painter, const CRect& client) const;

    // Conversions between twips from the left margin and the ruler's client x.
    int XTwipsToClient(int nT) const;
    int XClientToTwips(int nC) const;
    int PrintWidth() const { return m_nTextWidth; }

    static constexpr int kMaxTabStops = MAX_TAB_STOPS;
    static constexpr int kHeight = 30;
    static constexpr int kTopBorder = 4;
    static constexpr int kBottomBorder = 6;

    // --- What the tests and the frame look at.
    const CComboRulerItem& GetLeftMarginItem() const { return m_leftmargin; }
    const CRulerItem& GetIndentItem() const { return m_indent; }
    const CRulerItem& GetRightMarginItem() const { return m_rightmargin; }
    int GetTabCount() const { return m_nTabs; }
    const CTabRulerItem& GetTab(int n) const { return m_tabItems.at(static_cast<std::size_t>(n)); }
    // The paragraph format the markers stand for (indents and tabs).
    CParaFormat GetMarkerFormat() const;
    // Where the dragged marker's line shows on the view; null when none shows.
    QWidget* GetFocusLine() const;
    void ShowFocusLine(const CRulerItem& item, BOOL bShow);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnSysColorChange();

    DECLARE_MESSAGE_MAP()

private:
    void SetMarginBounds();
    void FillInParaFormat(CParaFormat& pf) const;
    void UpdateTabs(const CParaFormat& pf);
    CRulerItem* HitTest(CPoint point);
    BOOL IsOnRuler(CPoint point) const;
    OCVDPadItemView* GetView() const;
    void InvalidateRuler();

    int m_nLeftBorder = 0;
    int m_nScroll = 0;
    int m_nUnits = -1;
    int m_nLogX = 96;
    int m_nTextWidth = 0;
    CSize m_sizePaper;
    CRect m_rectMargin;
    CRulerItem m_indent;
    CComboRulerItem m_leftmargin;
    CRulerItem m_rightmargin;
    std::array<CTabRulerItem, kMaxTabStops> m_tabItems;
    int m_nTabs = 0;
    CRulerItem* m_pSelItem = nullptr;
    // Owned by the view's widget, which may go first.
    QPointer<QWidget> m_pFocusLine;
};
