// The ruler's markers on their own: where they sit in pixels, what a drag may do to them, and
// what they write into a paragraph format; the ruler's drawing on an image.
#include "report/pad_ruler.h"

#include "platform/classlib/testing/session.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class PadRulerTest : public testing::Session {
protected:
    CPadRuler ruler_;
};

TEST_F(PadRulerTest, TwipsAndPixelsConvertWithRounding) {
    // 96 pixels to the inch, the text at the ruler's left edge, nothing scrolled.
    struct Case {
        int twips;
        int pixels;
    };
    for (const Case& c : {Case{0, 0}, Case{1440, 96}, Case{720, 48}, Case{7, 0}, Case{8, 1}, Case{-8, -1},
                          Case{-7, 0}, Case{8640, 576}}) {
        EXPECT_EQ(ruler_.XTwipsToClient(c.twips), c.pixels) << c.twips;
    }
    for (const Case& c : {Case{0, 0}, Case{1440, 96}, Case{720, 48}, Case{15, 1}, Case{-15, -1}})
        EXPECT_EQ(ruler_.XClientToTwips(c.pixels), c.twips) << c.pixels;
}

TEST_F(PadRulerTest, AMarkersRectangleFollowsItsAlignment) {
    CRulerItem item(RulerShape::TriangleUp);
    item.SetRuler(&ruler_);
    item.SetVertPos(11);
    item.SetHorzPosTwips(960); // 64 pixels
    ASSERT_EQ(item.GetSize(), CSize(9, 7));
    EXPECT_EQ(item.GetHitRectPix(), CRect(60, 11, 69, 18));
    item.SetAlignment(kRulerAlignLeft);
    EXPECT_EQ(item.GetHitRectPix(), CRect(64, 11, 73, 18));
    item.SetAlignment(kRulerAlignRight);
    EXPECT_EQ(item.GetHitRectPix(), CRect(55, 11, 64, 18));
    EXPECT_TRUE(item.HitTestPix(CPoint(60, 11)));
    EXPECT_FALSE(item.HitTestPix(CPoint(64, 11)));
    EXPECT_FALSE(item.HitTestPix(CPoint(56, 18)));
}

TEST_F(PadRulerTest, AMarkerDraggedPastItsBoundStopsThere) {
    CRulerItem item(RulerShape::TriangleDown);
    item.SetRuler(&ruler_);
    item.SetBounds(0, 8640);
    item.TrackHorzPosTwips(-500);
    EXPECT_EQ(item.GetHorzPosTwips(), 0);
    item.TrackHorzPosTwips(9000);
    EXPECT_EQ(item.GetHorzPosTwips(), 8640);
    item.TrackHorzPosTwips(1234);
    EXPECT_EQ(item.GetHorzPosTwips(), 1234);
}

// The left margin, its box under its triangle, linked to the first-line indent.
class LeftMargin : public PadRulerTest {
protected:
    LeftMargin() : margin_(RulerShape::Box, RulerShape::TriangleUp, indent_) {
        indent_.SetRuler(&ruler_);
        margin_.SetRuler(&ruler_);
        margin_.SetVertPos(11);
        indent_.SetBounds(0, 8000);
        margin_.SetBounds(0, 8000);
        indent_.SetHorzPosTwips(720);
        // Placed as a whole: a point away from it clears the box's hit.
        margin_.HitTestPix(CPoint(-100, -100));
        margin_.SetHorzPosTwips(1440);
    }
    CPoint Box() const { return margin_.GetHitRectPix().CenterPoint(); }
    CPoint Triangle() const { return margin_.GetSecondary().GetHitRectPix().CenterPoint(); }

    CRulerItem indent_{RulerShape::TriangleDown};
    CComboRulerItem margin_;
};

TEST_F(LeftMargin, TheTriangleSitsAboveTheBox) {
    EXPECT_EQ(margin_.GetSecondary().GetHitRectPix(), CRect(92, 11, 101, 18));
    EXPECT_EQ(margin_.GetHitRectPix(), CRect(92, 18, 101, 24));
    ASSERT_TRUE(margin_.HitTestPix(Box()));
    EXPECT_TRUE(margin_.IsPrimaryHit());
    ASSERT_TRUE(margin_.HitTestPix(Triangle()));
    EXPECT_FALSE(margin_.IsPrimaryHit());
}

TEST_F(LeftMargin, TheBoxCarriesTheIndentAndStopsWhenEitherWouldLeaveItsBounds) {
    ASSERT_TRUE(margin_.HitTestPix(Box()));
    margin_.TrackHorzPosTwips(2000);
    EXPECT_EQ(margin_.GetHorzPosTwips(), 2000);
    EXPECT_EQ(margin_.GetSecondary().GetHorzPosTwips(), 2000);
    EXPECT_EQ(indent_.GetHorzPosTwips(), 1280);
    // Leftwards the indent reaches 0 first: the margin stops 1280 twips further right.
    margin_.TrackHorzPosTwips(-3000);
    EXPECT_EQ(indent_.GetHorzPosTwips(), 0);
    EXPECT_EQ(margin_.GetHorzPosTwips(), 720);
    // Rightwards the margin reaches its bound first.
    margin_.TrackHorzPosTwips(99999);
    EXPECT_EQ(margin_.GetHorzPosTwips(), 8000);
    EXPECT_EQ(indent_.GetHorzPosTwips(), 7280);
}

TEST_F(LeftMargin, TheTriangleMovesTheMarginAlone) {
    ASSERT_TRUE(margin_.HitTestPix(Triangle()));
    margin_.TrackHorzPosTwips(-3000);
    EXPECT_EQ(margin_.GetHorzPosTwips(), 0);
    EXPECT_EQ(margin_.GetSecondary().GetHorzPosTwips(), 0);
    EXPECT_EQ(indent_.GetHorzPosTwips(), 720);
}

TEST_F(PadRulerTest, ATabDraggedOffTheRulerGoesToNothing) {
    CTabRulerItem tab;
    tab.SetRuler(&ruler_);
    tab.SetBounds(0, 8640);
    tab.TrackHorzPosTwips(2880, TRUE);
    EXPECT_EQ(tab.GetHorzPosTwips(), 2880);
    tab.TrackHorzPosTwips(3000, FALSE);
    EXPECT_EQ(tab.GetHorzPosTwips(), 0);
    tab.TrackHorzPosTwips(3000, TRUE);
    EXPECT_EQ(tab.GetHorzPosTwips(), 3000);
}

TEST_F(PadRulerTest, TheMarkersWriteIndentsAndTabsOfTheParagraph) {
    // A ruler that never saw a view: every marker at 0, no tabs, no text width.
    const CParaFormat pf = ruler_.GetMarkerFormat();
    EXPECT_EQ(pf.dwMask, PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_TABSTOPS);
    EXPECT_EQ(pf.dxStartIndent, 0);
    EXPECT_EQ(pf.dxOffset, 0);
    EXPECT_EQ(pf.dxRightIndent, 0);
    EXPECT_EQ(pf.cTabCount, 0);
}

TEST_F(PadRulerTest, DrawingPutsTheMarkersOnTheImage) {
    QImage image(700, CPadRuler::kHeight, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        ruler_.Draw(painter, CRect(0, 0, 700, CPadRuler::kHeight));
    }
    // The first-line indent's triangle hangs from the top at the left margin.
    const CRect indent = ruler_.GetIndentItem().GetHitRectPix();
    EXPECT_EQ(indent, CRect(-4, CPadRuler::kTopBorder, 5, CPadRuler::kTopBorder + 7));
    EXPECT_NE(image.pixel(0, CPadRuler::kTopBorder + 1), QColor(Qt::gray).rgb());
    // Far right of every marker nothing is drawn over the background.
    EXPECT_EQ(image.pixel(690, 1), QColor(Qt::gray).rgb());
}

} // namespace
