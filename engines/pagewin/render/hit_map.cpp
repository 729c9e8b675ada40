#include "engines/pagewin/render/hit_map.h"

#include <QPainterPathStroker>

namespace pagewin {

void HitMap::AddStroke(Handle object, int part, const QPainterPath& path) {
    if (path.isEmpty())
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kTolerance);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    AddArea(object, part, stroker.createStroke(path));
}

void HitMap::AddArea(Handle object, int part, const QPainterPath& area) {
    if (area.isEmpty())
        return;
    QPainterPath filled = area;
    // Overlapping pieces (symbols on top of one another) all count as inside.
    filled.setFillRule(Qt::WindingFill);
    const QRectF bounds = filled.boundingRect();
    entries_.push_back({{object, part}, std::move(filled), bounds});
}

void HitMap::AddArea(Handle object, int part, const QRectF& area) {
    QPainterPath path;
    path.addRect(area.normalized());
    AddArea(object, part, path);
}

Hit HitMap::Find(QPointF point, const std::function<bool(Handle)>& accept) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->bounds.contains(point) && accept(it->hit.object) && it->area.contains(point))
            return it->hit;
    return {};
}

QRectF HitMap::Bounds(Handle object) const {
    QRectF united;
    for (const Entry& entry : entries_)
        if (entry.hit.object == object)
            united = united.united(entry.bounds);
    return united;
}

} // namespace pagewin
