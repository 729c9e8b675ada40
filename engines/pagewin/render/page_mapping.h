#pragma once
// From the page's coordinates (thousandths of an inch, origin at the page's centre, y up) to
// a device's pixels: the page's centre lands on `centre`, and an inch spans `dotsPerInch`.

#include "engines/pagewin/attributes_api.h"

#include <QPointF>
#include <QRectF>

namespace pagewin {

struct PageMapping {
    double dotsPerInch = 96.0;
    QPointF centre;

    double Scale() const { return dotsPerInch / 1000.0; } // pixels per thousandth of an inch
    QPointF ToDevice(double x, double y) const {
        return {centre.x() + x * Scale(), centre.y() - y * Scale()};
    }
    QRectF ToDevice(const Rectangle& r) const {
        return QRectF(ToDevice(r.left, r.top), ToDevice(r.right, r.bottom)).normalized();
    }
    double Length(double thousandths) const { return thousandths * Scale(); }
    // Device point back to page coordinates.
    QPointF ToPage(QPointF device) const {
        return {(device.x() - centre.x()) / Scale(), (centre.y() - device.y()) / Scale()};
    }
};

// The mapping that lays a page of the size (thousandths of an inch) with its top-left corner
// at the device's origin.
inline PageMapping MappingForPage(double width, double height, double dotsPerInch) {
    return {dotsPerInch, QPointF(width / 2.0 * dotsPerInch / 1000.0, height / 2.0 * dotsPerInch / 1000.0)};
}

} // namespace pagewin
