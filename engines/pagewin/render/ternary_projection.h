#pragma once
// Ternary coordinates: three shares of a whole placed in an equilateral triangle, the first
// share's corner at the bottom left, the second's at the bottom right, the third's at the top.

#include <QPointF>
#include <QRectF>

namespace pagewin {

struct TernaryProjection {
    QPointF first; // the corner where the first share is whole
    QPointF second;
    QPointF third;

    // The largest such triangle centred in the frame.
    static TernaryProjection Inside(const QRectF& frame);
    // The point of shares a, b, c (any positive total; they are normalised); NaN when a share
    // is negative or not finite, or the total is not positive.
    QPointF ToDevice(double a, double b, double c) const;
};

} // namespace pagewin
