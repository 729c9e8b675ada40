/*
 * Places points given by angle and distance on the device, and writes angle labels; a unit other
 * than radians or grads is taken as degrees.
 */
#include "engines/pagewin/render/polar_projection.h"

#include <cmath>
#include <limits>

namespace pagewin {

double AngleInRadians(double value, AngleUnit unit) {
    switch (unit) {
    case AngleUnit::Radians:
        return value;
    case AngleUnit::Grads:
        return value * M_PI / 200.0;
    default:
        return value * M_PI / 180.0;
    }
}

QString AngleLabel(int degrees, AngleUnit unit) {
    switch (unit) {
    case AngleUnit::Radians:
        return QString::number(degrees * M_PI / 180.0, 'f', 2);
    case AngleUnit::Grads:
        return QString::number(degrees * 400 / 360.0, 'f', 0);
    default:
        return QString::number(degrees) + QChar(0x00B0);
    }
}

QPointF PolarProjection::ToDevice(double angle, double distance) const {
    const double fraction = scale.Fraction(distance);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 1e-9 keeps a point at the scale's very end from being lost to rounding.
    if (!std::isfinite(angle) || !std::isfinite(fraction) || distance < 0 || fraction > 1 + 1e-9)
        return {nan, nan};
    const double a = AngleInRadians(angle, unit);
    const double r = fraction * radius;
    // Device y grows downwards, hence the minus: 90 degrees at r = 100 lands 100 pixels above the
    // centre.
    return centre + QPointF(r * std::cos(a), -r * std::sin(a));
}

} // namespace pagewin
