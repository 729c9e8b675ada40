/*
 * Adds constructors, operators and helpers to the plain SIZE, POINT and RECT records, with no data
 * members or virtual functions of its own, which keeps the layouts equal. Sizes act as
 * displacements: a point moved by a size is a point, and the difference of two points is a size.
 * CRect passes much of its work to the platform's rectangle functions, and its binary operators
 * copy the rectangle and apply the matching compound operator. Edges are stored as given, so a
 * rectangle can be reversed until NormalizeRect is called.
 */
#pragma once
// Points, sizes and rectangles with the usual arithmetic. Each is laid out exactly as the
// plain record it derives from, so a CRect passes wherever a RECT* is taken.

#include "platform/win/rect.h"
#include "platform/win/wintypes.h"

#include <utility>

// Declared early because CSize returns points and CPoint returns rectangles. The operators
// concerned are defined below, once the class they return is complete.
class CPoint;
class CRect;

// A plain SIZE converts silently, while a POINT needs an explicit conversion, so overloads taking
// SIZE and POINT stay distinct.
class CSize : public SIZE {
public:
    // Sets nothing itself; the fields are whatever SIZE's own default initialisation leaves.
    CSize() noexcept = default;
    CSize(int x, int y) noexcept { cx = x, cy = y; }
    CSize(SIZE size) noexcept : SIZE(size) {}
    explicit CSize(POINT point) noexcept { cx = point.x, cy = point.y; }

    void SetSize(int x, int y) noexcept { cx = x, cy = y; }
    bool operator==(SIZE other) const noexcept { return cx == other.cx && cy == other.cy; }
    bool operator!=(SIZE other) const noexcept { return !(*this == other); }
    // The comma expression updates both fields and then yields *this; the compound operators of
    // CPoint and CRect use the same form.
    CSize& operator+=(SIZE other) noexcept { return cx += other.cx, cy += other.cy, *this; }
    CSize& operator-=(SIZE other) noexcept { return cx -= other.cx, cy -= other.cy, *this; }
    CSize operator+(SIZE other) const noexcept { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const noexcept { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
};

// Adding a SIZE or a POINT moves the point in the same way; subtraction is where the two differ,
// in the type of the result.
class CPoint : public POINT {
public:
    CPoint() noexcept = default;
    CPoint(int px, int py) noexcept { x = px, y = py; }
    CPoint(POINT point) noexcept : POINT(point) {}
    explicit CPoint(SIZE size) noexcept { x = size.cx, y = size.cy; }

    void SetPoint(int px, int py) noexcept { x = px, y = py; }
    void Offset(int dx, int dy) noexcept { x += dx, y += dy; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    bool operator==(POINT other) const noexcept { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const noexcept { return !(*this == other); }
    CPoint& operator+=(SIZE size) noexcept { return Offset(size), *this; }
    // Subtraction is an Offset by the negated amounts, so moving the point stays in one place.
    CPoint& operator-=(SIZE size) noexcept { return Offset(-size.cx, -size.cy), *this; }
    CPoint& operator+=(POINT point) noexcept { return Offset(point), *this; }
    CPoint& operator-=(POINT point) noexcept { return Offset(-point.x, -point.y), *this; }
    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The distance from the other point to this one, as a size: (10, 8) - (4, 5) is (6, 3), and a
    // component is negative when this point lies to the left or above.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CRect operator+(const RECT* rect) const noexcept;
    CRect operator-(const RECT* rect) const noexcept;
};

inline CPoint CSize::operator+(POINT point) const noexcept {
    return CPoint(cx + point.x, cy + point.y);
}
// The size is taken from the point and not the reverse: a size of (2, 3) minus the point (10, 10)
// gives (8, 7).
inline CPoint CSize::operator-(POINT point) const noexcept {
    return CPoint(point.x - cx, point.y - cy);
}

// Holds edges, not a position and a size, so changing left or top alone also changes Width or
// Height.
class CRect : public RECT {
public:
    CRect() noexcept = default;
    CRect(int l, int t, int r, int b) noexcept { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& rect) noexcept : RECT(rect) {}
    // Accepts null, in which case nothing is copied and the fields stay as RECT's default
    // initialisation leaves them.
    CRect(const RECT* rect) noexcept {
        if (rect)
            static_cast<RECT&>(*this) = *rect;
    }
    // Turns position and size into edges: (10, 20) with size (5, 4) gives right 15 and bottom 24.
    CRect(POINT topLeft, SIZE size) noexcept
        : CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}
    CRect(POINT topLeft, POINT bottomRight) noexcept
        : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

    // Negative when the edges are reversed; call NormalizeRect first where a magnitude is needed.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // The corners are views of the rectangle's own fields, so they can be changed in place
    // or handed to a call that converts points.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    // Relies on bottom following right directly in RECT, as top follows left. The reference is
    // good only as long as the rectangle itself.
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the half towards zero: edges 1 and 4 give 2, while -4 and -1 give -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // These two let a CRect go straight to calls that take a rectangle pointer; a const rectangle
    // converts only to the read-only form.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) has no width and so is empty, but it is not null.
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The right and bottom edges lie outside: in (0, 0, 10, 10) the point (9, 9) is inside and
    // (10, 10) is not.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT* rect) const noexcept { return ::EqualRect(this, rect); }

    void SetRect(int l, int t, int r, int b) noexcept { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept {
        ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(const RECT* rect) noexcept { ::CopyRect(this, rect); }

    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { ::InflateRect(this, size.cx, size.cy); }
    // The four fields of rect are amounts for the matching edges, not positions. The pointer is
    // read without a check, so it must not be null.
    void InflateRect(const RECT* rect) noexcept {
        InflateRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    // Moves each edge outwards by its own amount: (10, 10, 20, 20) with 1, 2, 3, 4 becomes (9, 8,
    // 23, 24). Negative amounts move inwards.
    void InflateRect(int l, int t, int r, int b) noexcept {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { ::InflateRect(this, -size.cx, -size.cy); }
    void DeflateRect(const RECT* rect) noexcept {
        DeflateRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    // There is no stop at zero size: a rectangle from 0 to 4 deflated by 3 on both sides ends with
    // left 3 and right 1.
    void DeflateRect(int l, int t, int r, int b) noexcept {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }
    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { ::OffsetRect(this, size.cx, size.cy); }
    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect() noexcept {
        // The axes are handled separately: (10, 5, 2, 8) becomes (2, 5, 10, 8), with top and
        // bottom untouched.
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // FALSE means that a and b do not overlap, and this rectangle is then empty.
    BOOL IntersectRect(const RECT* a, const RECT* b) noexcept { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) noexcept { return ::UnionRect(this, a, b); }

    CRect& operator=(const RECT& rect) noexcept {
        // The cast selects RECT's own assignment; a plain *this = rect would call this operator
        // again without end.
        static_cast<RECT&>(*this) = rect;
        return *this;
    }
    bool operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect) != FALSE; }
    bool operator!=(const RECT& rect) const noexcept { return !(*this == rect); }
    CRect& operator+=(POINT point) noexcept { return OffsetRect(point), *this; }
    CRect& operator+=(SIZE size) noexcept { return OffsetRect(size), *this; }
    // With a rectangle pointer, + and - inflate and deflate edge by edge; with a point or a size
    // they move the whole rectangle.
    CRect& operator+=(const RECT* rect) noexcept { return InflateRect(rect), *this; }
    CRect& operator-=(POINT point) noexcept { return OffsetRect(-point.x, -point.y), *this; }
    CRect& operator-=(SIZE size) noexcept { return OffsetRect(-size.cx, -size.cy), *this; }
    CRect& operator-=(const RECT* rect) noexcept { return DeflateRect(rect), *this; }
    // Keeps the common part: (0, 0, 10, 10) with (5, 5, 20, 20) leaves (5, 5, 10, 10).
    CRect& operator&=(const RECT& rect) noexcept {
        ::IntersectRect(this, this, &rect);
        return *this;
    }
    // Grows to the smallest rectangle around both, including area that lies in neither: (0, 0, 10,
    // 10) with (5, 5, 20, 20) gives (0, 0, 20, 20).
    CRect& operator|=(const RECT& rect) noexcept {
        ::UnionRect(this, this, &rect);
        return *this;
    }
    // The change is made to a temporary copy, so this rectangle stays as it is; the operators
    // below do the same.
    CRect operator+(POINT point) const noexcept { return CRect(*this) += point; }
    CRect operator+(SIZE size) const noexcept { return CRect(*this) += size; }
    CRect operator+(const RECT* rect) const noexcept { return CRect(*this) += rect; }
    CRect operator-(POINT point) const noexcept { return CRect(*this) -= point; }
    CRect operator-(SIZE size) const noexcept { return CRect(*this) -= size; }
    CRect operator-(const RECT* rect) const noexcept { return CRect(*this) -= rect; }
    CRect operator&(const RECT& rect) const noexcept { return CRect(*this) &= rect; }
    CRect operator|(const RECT& rect) const noexcept { return CRect(*this) |= rect; }
};

// Moves a copy of rect by this point, so the order of the operands makes no difference to the
// result.
inline CRect CPoint::operator+(const RECT* rect) const noexcept {
    return CRect(rect) + *this;
}
// Moves a copy of rect back by this point: the point (1, 2) minus (10, 10, 20, 20) gives (9, 8,
// 19, 18).
inline CRect CPoint::operator-(const RECT* rect) const noexcept {
    return CRect(rect) - *this;
}
