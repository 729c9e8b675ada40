/*
 * Fits an equilateral triangle into a frame and places shares in it as the weighted mean of its
 * corners.
 */
#include "engines/pagewin/render/ternary_projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {

TernaryProjection TernaryProjection::Inside(const QRectF& frame) {
    const double height = std::sqrt(3.0) / 2.0;
    // Height is side times 0.866, so a 200 by 100 frame gives min(200, 115.5) = 115.5.
    const double side = std::min(frame.width(), frame.height() / height);
    const double left = frame.center().x() - side / 2;
    const double bottom = frame.center().y() + side * height / 2;
    return {QPointF(left, bottom), QPointF(left + side, bottom),
            QPointF(left + side / 2, bottom - side * height)};
}

QPointF TernaryProjection::ToDevice(double a, double b, double c) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double total = a + b + c;
    // A positive total can hide a negative share, as in 1.2, -0.2, 0.
    if (!std::isfinite(total) || !(total > 0) || a < 0 || b < 0 || c < 0)
        return {nan, nan};
    return (first * a + second * b + third * c) / total;
}

} // namespace pagewin
