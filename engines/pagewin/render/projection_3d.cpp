#include "engines/pagewin/render/projection_3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {

Projection3D::Projection3D(const QRectF& frame, double azimuth, double elevation)
    : cosA_(std::cos(azimuth * M_PI / 180)), sinA_(std::sin(azimuth * M_PI / 180)),
      cosE_(std::cos(elevation * M_PI / 180)), sinE_(std::sin(elevation * M_PI / 180)) {
    // The box's corners decide the fit.
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (int corner = 0; corner < 8; ++corner) {
        const QPointF p = Raw(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    scale_ = std::min(frame.width() / (right - left), frame.height() / (bottom - top));
    offset_ = frame.center() - QPointF((left + right) / 2, (top + bottom) / 2) * scale_;
}

QPointF Projection3D::Raw(double x, double y, double z) const {
    // Centred on the box's middle; x to the right, y away, z up before turning.
    const double cx = x - 0.5, cy = y - 0.5, cz = z - 0.5;
    const double turnedX = cx * cosA_ - cy * sinA_;
    const double turnedY = cx * sinA_ + cy * cosA_;
    // Seen from above: farther points stand higher on the page.
    return {turnedX, -(cz * cosE_ + turnedY * sinE_)};
}

QPointF Projection3D::ToDevice(double x, double y, double z) const {
    return offset_ + Raw(x, y, z) * scale_;
}

double Projection3D::Depth(double x, double y, double z) const {
    const double cx = x - 0.5, cy = y - 0.5, cz = z - 0.5;
    const double turnedY = cx * sinA_ + cy * cosA_;
    return -(turnedY * cosE_ + cz * sinE_);
}

} // namespace pagewin
