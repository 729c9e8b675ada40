#pragma once
// What the renderers drew where: the parts of a graph (axis lines, ticks, labels and titles,
// plot data's symbols and lines, a plot's line sets) with the device area each covers, so that
// a click finds the object and the part under it in the drawing the user sees.

#include "engines/pagewin/model/object_store.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>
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

    // The part drawn last under the point among the objects the filter accepts; an empty
    // hit when none.
    Hit Find(QPointF point, const std::function<bool(Handle)>& accept) const;
    // The device rectangle around everything drawn for the object; empty when nothing was.
    QRectF Bounds(Handle object) const;

private:
    struct Entry {
        Hit hit;
        QPainterPath area;
        QRectF bounds;
    };
    std::vector<Entry> entries_;
};

} // namespace pagewin
