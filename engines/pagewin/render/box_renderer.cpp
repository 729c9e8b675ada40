// Box plots: one box per data set at X = its number, from the lower to the upper quartile with
// the median across it and whiskers to the 10th and 90th percentiles; values beyond them are
// drawn as points. A set whose column lies in the first dimension is laid along X instead, at
// Y = its number.

#include "engines/pagewin/render/box_statistics.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

#include <QPainterPath>

#include <algorithm>

namespace pagewin {
namespace {

constexpr double kBoxWidth = 0.5; // of the distance between boxes

void Extent(const ObjectStore&, const PlotValues& values, ValueRange& x, ValueRange& y) {
    for (std::size_t s = 0; s < values.sets.size(); ++s) {
        const BoxStatistics box = BoxOf(ValuesOf(values.sets[s]));
        if (!box.valid)
            continue;
        ValueRange& place = values.sets[s].across ? y : x;
        ValueRange& value = values.sets[s].across ? x : y;
        place.Add(static_cast<double>(s + 1) - kBoxWidth);
        place.Add(static_cast<double>(s + 1) + kBoxWidth);
        value.Add(box.minimum);
        value.Add(box.maximum);
    }
}

// Each box with its whiskers and outlying values, which a legend avoids.
void Bodies(const ObjectStore&, const PlotValues& values, const PlotFrame& frame,
            std::vector<QRectF>& rectangles) {
    for (std::size_t s = 0; s < values.sets.size(); ++s) {
        const BoxStatistics box = BoxOf(ValuesOf(values.sets[s]));
        if (!box.valid)
            continue;
        const double place = static_cast<double>(s + 1);
        const bool across = values.sets[s].across;
        const QPointF a = across ? frame.ToDevice(box.minimum, place - kBoxWidth / 2)
                                 : frame.ToDevice(place - kBoxWidth / 2, box.minimum);
        const QPointF b = across ? frame.ToDevice(box.maximum, place + kBoxWidth / 2)
                                 : frame.ToDevice(place + kBoxWidth / 2, box.maximum);
        if (std::isfinite(a.x() + a.y() + b.x() + b.y()))
            rectangles.push_back(QRectF(a, b).normalized().adjusted(-3, -3, 3, 3));
    }
}

void Draw(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const Handle fill = store.ChildOf(plot, Kind::Fill);
    QPen pen = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
    if (pen.style() == Qt::NoPen)
        pen = QPen(Qt::black, 1.0);
    c.painter.save();
    c.painter.setClipRect(c.frame.frame, Qt::IntersectClip);
    for (std::size_t s = 0; s < c.values.sets.size(); ++s) {
        const bool across = c.values.sets[s].across;
        const ColumnValues& values = ValuesOf(c.values.sets[s]);
        const BoxStatistics box = BoxOf(values);
        if (!box.valid)
            continue;
        const double place = static_cast<double>(s + 1);
        const double half = kBoxWidth / 2;
        // The device point of a value at a place across the boxes' row.
        const auto at = [&](double where, double value) {
            return across ? c.frame.ToDevice(value, where) : c.frame.ToDevice(where, value);
        };
        const QPointF a = at(place - half, box.q1);
        const QPointF b = at(place + half, box.q3);
        if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
            continue;
        c.painter.setPen(pen);
        c.painter.setBrush(BrushOf(store, fill, static_cast<int>(s)));
        c.painter.drawRect(QRectF(a, b).normalized());
        c.painter.drawLine(at(place - half, box.median), at(place + half, box.median));
        // The box and its whiskers as a click reaches them.
        QPainterPath reach;
        reach.addRect(QRectF(a, b).normalized());
        for (const auto& [from, to] : {std::pair{box.q1, box.p10}, std::pair{box.q3, box.p90}}) {
            const QPointF start = at(place, from);
            const QPointF end = at(place, to);
            if (!std::isfinite(start.x() + start.y() + end.x() + end.y()))
                continue;
            c.painter.drawLine(start, end);
            c.painter.drawLine(at(place - half / 2, to), at(place + half / 2, to));
            reach.moveTo(start);
            reach.lineTo(end);
            reach.moveTo(at(place - half / 2, to));
            reach.lineTo(at(place + half / 2, to));
        }
        const Handle set = c.values.sets[s].set;
        if (c.hits) {
            c.hits->AddStroke(set, kHitDataBoxes, reach);
            c.hits->AddArea(set, kHitDataBoxes, QRectF(a, b).normalized());
        }
        c.painter.setBrush(Qt::NoBrush);
        const double r = std::max(1.5, c.mapping.Length(20));
        for (const double v : values)
            if (std::isfinite(v) && (v < box.p10 || v > box.p90)) {
                const QPointF p = at(place, v);
                if (!std::isfinite(p.x() + p.y()))
                    continue;
                c.painter.drawEllipse(p, r, r);
                if (c.hits)
                    c.hits->AddArea(set, kHitDataBoxes, QRectF(p - QPointF(r, r), QSizeF(2 * r, 2 * r)));
            }
    }
    c.painter.restore();
}

} // namespace

const PlotRenderer kBoxRenderer{&Extent, &Draw, &Bodies};

} // namespace pagewin
