#pragma once
// Three dimensions on a page: the graph's box (each axis scaled to 0..1) turned by an azimuth
// about the vertical axis and tilted by an elevation, seen from far away, and fitted into the
// frame.

#include <QPointF>
#include <QRectF>

namespace pagewin {

class Projection3D {
public:
    // Azimuth and elevation in degrees.
    Projection3D(const QRectF& frame, double azimuth, double elevation);
    // The device point of box coordinates (each 0 to 1).
    QPointF ToDevice(double x, double y, double z) const;
    // How far a box point lies from the viewer (larger is nearer), for drawing in order.
    double Depth(double x, double y, double z) const;

private:
    QPointF Raw(double x, double y, double z) const;

    double cosA_, sinA_, cosE_, sinE_;
    double scale_ = 1.0;
    QPointF offset_;
};

} // namespace pagewin
