#pragma once
// What the renderers drew where: the parts of a graph (axis lines, ticks, labels and titles,
// plot data's symbols and lines, a plot's line sets) with the device area each covers, so that
// a click finds the object and the part under it in the drawing the user sees.

#include "engines/pagewin/model/object_store.h"

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace pagewin {

struct Hit {
    Handle object = 0;
    int part = 0; // a hit part (pagewin_api.h), 0 for the object as a whole
};

class HitMap {
public:
    // Pixels either side of a drawn line that still hit it.
    static constexpr double kTolerance = 3.0;

    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }

    // The lines of the path, widened by kTolerance each side.
    void AddStroke(Handle object, int part, const QPainterPath& path);
    // A filled area (a label's box, a symbol).
    void AddArea(Handle object, int part, const QPainterPath& area);
    void AddArea(Handle object, int part, const QRectF& area);
    // Squares `half` pixels (at least kTolerance) either side of each point inside the clip,
    // as a data set's symbols cover them: kept as the pixels that hold a point, so that a
    // million points cost a bit a pixel.
    void AddPoints(Handle object, int part, const std::vector<QPointF>& points, double half,
                   const QRectF& clip);

    // The part drawn last under the point among the objects the filter accepts; an empty
    // hit when none.
    Hit Find(QPointF point, const std::function<bool(Handle)>& accept) const;
    // The device rectangle around everything drawn for the object; empty when nothing was.
    QRectF Bounds(Handle object) const;
    // The device rectangle around what was drawn for the object's part.
    QRectF Bounds(Handle object, int part) const;

private:
    // The pixels of an area that hold a point, a bit each.
    struct PointPixels {
        QRect area;
        std::vector<bool> held;
        int reach = 0; // pixels a point's square reaches either side
        bool Near(QPointF point) const;
    };
    struct Entry {
        Hit hit;
        QPainterPath area;
        QRectF bounds;
        std::shared_ptr<const PointPixels> points;
    };
    std::vector<Entry> entries_;
};

} // namespace pagewin
