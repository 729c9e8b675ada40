#pragma once
// Polar coordinates on a device: an angle in degrees, radians or grads counted anticlockwise
// from three o'clock, a distance on a linear scale from the centre.

#include "engines/pagewin/render/axis_scale.h"

#include <QPointF>
#include <QString>

namespace pagewin {

// The angle in radians of a value in the unit.
double AngleInRadians(double value, AngleUnit unit);
// The label of an angle given in degrees, in the unit.
QString AngleLabel(int degrees, AngleUnit unit);

struct PolarProjection {
    QPointF centre;
    double radius = 1.0; // pixels of the scale's end
    AxisScale scale;
    AngleUnit unit = AngleUnit::Degrees;

    // NaN for a point that cannot be shown (not finite, negative or beyond the scale).
    QPointF ToDevice(double angle, double distance) const;
};

} // namespace pagewin
