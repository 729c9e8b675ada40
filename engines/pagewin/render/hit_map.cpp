/*
 * Keeps an entry for each thing drawn, in drawing order, and answers which object and part lie
 * under a device point. Strokes and rectangles become filled paths, while point sets become a grid
 * of held pixels, so an entry is tested either by its path or by its pixels. Bounds stored with
 * each entry give Find a cheap first test and are united to give the extent of an object or part.
 */
#include "engines/pagewin/render/hit_map.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace pagewin {

void HitMap::AddStroke(Handle object, int part, const QPainterPath& path) {
    if (path.isEmpty())
        return;
    QPainterPathStroker stroker;
    // The stroker takes the full width, so a tolerance of 3 on either side needs 6.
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
    entries_.push_back({{object, part}, std::move(filled), bounds, nullptr});
}

void HitMap::AddArea(Handle object, int part, const QRectF& area) {
    QPainterPath path;
    path.addRect(area.normalized());
    AddArea(object, part, path);
}

void HitMap::AddPoints(Handle object, int part, const std::vector<QPointF>& points, double half,
                       const QRectF& clip) {
    auto pixels = std::make_shared<PointPixels>();
    // Rounded up to whole pixels: a half of 4.2 reaches 5, and one of 1 is raised to the
    // tolerance, 3.
    pixels->reach = static_cast<int>(std::ceil(std::max(half, kTolerance)));
    pixels->area = clip.toAlignedRect();
    if (pixels->area.isEmpty())
        return;
    const int width = pixels->area.width();
    // Stored row by row, at y * width + x; Near must index it the same way.
    pixels->held.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(pixels->area.height()),
                        false);
    // The pixels held, and their bounds, worked out inline, as a million points need.
    const QRectF box = clip.normalized();
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    int firstX = width, lastX = -1, firstY = pixels->area.height(), lastY = -1;
    for (const QPointF& point : points) {
        // Not finite fails the comparisons too.
        if (!(point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom))
            continue;
        // A point on the clip's right edge passes the test above but floors to one pixel past the
        // grid: with a clip from 0 to 100, x = 100 becomes column 99.
        const int x = std::clamp(static_cast<int>(std::floor(point.x())) - pixels->area.left(), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(point.y())) - pixels->area.top(), 0,
                                 pixels->area.height() - 1);
        pixels->held[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] = true;
        firstX = std::min(firstX, x);
        lastX = std::max(lastX, x);
        firstY = std::min(firstY, y);
        lastY = std::max(lastY, y);
    }
    // No point fell inside the clip, so there are no bounds to form and no entry is added.
    if (lastX < 0)
        return;
    const QRect used(QPoint(firstX, firstY) + pixels->area.topLeft(),
                     QPoint(lastX, lastY) + pixels->area.topLeft());
    // The bounds must take in the reach, or Find would reject points near the outermost symbols
    // before asking Near: columns 10 to 12 with a reach of 3 give 7 to 16.
    const QRectF bounds = QRectF(used).adjusted(-pixels->reach, -pixels->reach, pixels->reach, pixels->reach);
    entries_.push_back({{object, part}, QPainterPath(), bounds, std::move(pixels)});
}

bool HitMap::PointPixels::Near(QPointF point) const {
    const int cx = static_cast<int>(std::floor(point.x())) - area.left();
    const int cy = static_cast<int>(std::floor(point.y())) - area.top();
    const int width = area.width();
    // Searches the square around the point, cut to the grid, so the cost depends on the reach and
    // not on how many points were added. A point just outside the area can still hit a pixel near
    // its edge.
    for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, area.height() - 1); ++y)
        for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach, width - 1); ++x)
            if (held[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)])
                return true;
    return false;
}

Hit HitMap::Find(QPointF point, const std::function<bool(Handle)>& accept) const {
    // Runs from the last entry to the first, so that what was drawn on top wins. The exact test on
    // path or pixels comes last, after the bounds and the filter.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->bounds.contains(point) && accept(it->hit.object) &&
            (it->points ? it->points->Near(point) : it->area.contains(point)))
            return it->hit;
    return {};
}

QRectF HitMap::Bounds(Handle object) const {
    // Uniting with a null rectangle gives the other one, so the first match starts the union.
    QRectF united;
    for (const Entry& entry : entries_)
        if (entry.hit.object == object)
            united = united.united(entry.bounds);
    return united;
}

QRectF HitMap::Bounds(Handle object, int part) const {
    QRectF united;
    for (const Entry& entry : entries_)
        if (entry.hit.object == object && entry.hit.part == part)
            united = united.united(entry.bounds);
    return united;
}

} // namespace pagewin
