/*
 * Checks the arithmetic of points, sizes and rectangles with small worked values. Many steps
 * change one rectangle or point in place, so an expected value often depends on the lines before
 * it. The rectangle is also used as a pair of points and as a plain RECT, which ties the tests to
 * its memory layout.
 */
#include "platform/classlib/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, RectangleMeasuresAndCorners) {
    CRect r(10, 20, 40, 60);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(30, 40));
    // The middle of each axis: (10 + 40) / 2 and (20 + 60) / 2.
    EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));
    // The corners are the rectangle's own fields.
    r.TopLeft() = CPoint(0, 0);
    r.BottomRight().Offset(1, 1);
    EXPECT_EQ(r, CRect(0, 0, 41, 61));
    POINT* corners = &r.TopLeft();
    corners[1].x = 5; // the bottom-right corner follows the top-left one, as a POINT pair
    EXPECT_EQ(r.right, 5);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    // Left and top belong to the rectangle, right and bottom do not; a rectangle of no width
    // therefore contains no point.
    EXPECT_FALSE(r.PtInRect(CPoint(5, 0)));
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 5)));
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(Geometry, RectangleArithmetic) {
    CRect r(0, 0, 10, 10);
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(-1, -2, 11, 12));
    // With four arguments each side moves inwards by its own amount: -1 + 1, -2 + 2, 11 - 3 and 12
    // - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(0, 0, 8, 8));
    r.OffsetRect(CSize(2, 3));
    EXPECT_EQ(r, CRect(2, 3, 10, 11));
    EXPECT_EQ(r + CPoint(1, 1), CRect(3, 4, 11, 12));
    EXPECT_EQ(r - CSize(2, 3), CRect(0, 0, 8, 8));
    const CRect margins(1, 1, 1, 1);
    // Adding a rectangle pointer moves each side outwards by the matching field, whereas adding a
    // point or size shifts the whole.
    EXPECT_EQ(r + &margins, CRect(1, 2, 11, 12));
    EXPECT_EQ(r & CRect(5, 5, 20, 20), CRect(5, 5, 10, 11));
    EXPECT_EQ(r | CRect(0, 0, 1, 1), CRect(0, 0, 10, 11));
    EXPECT_TRUE((r & CRect(50, 50, 60, 60)).IsRectNull()); // no overlap gives all zero
    CRect reversed(10, 10, 0, 0);
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(0, 0, 10, 10));
    CRect both;
    EXPECT_TRUE(both.IntersectRect(CRect(0, 0, 4, 4), CRect(2, 2, 6, 6)));
    EXPECT_EQ(both, CRect(2, 2, 4, 4));
    EXPECT_TRUE(both.UnionRect(CRect(0, 0, 4, 4), CRect(2, 2, 6, 6)));
    EXPECT_EQ(both, CRect(0, 0, 6, 6));
}

TEST(Geometry, PointsAndSizes) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    // The difference of two points is a size, not a point.
    EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
    EXPECT_EQ(-p, CPoint(-4, -5));
    EXPECT_EQ(CSize(2, 2) + CPoint(1, 1), CPoint(3, 3));
    EXPECT_EQ(CSize(5, 5) - CSize(1, 2), CSize(4, 3));
    EXPECT_NE(CPoint(1, 2), CPoint(2, 1));
    const CRect r(0, 0, 2, 2);
    EXPECT_EQ(p + &r, CRect(4, 5, 6, 7));
    // A rectangle goes wherever a RECT pointer is taken.
    RECT plain;
    CopyRect(&plain, r);
    EXPECT_EQ(plain.right, 2);
    CRect target;
    SetRect(target, 1, 2, 3, 4);
    EXPECT_EQ(target, CRect(1, 2, 3, 4));
}
