// Box plots: one box per data set at X = its number, from the lower to the upper quartile with
// the median across it and whiskers to the 10th and 90th percentiles; values beyond them are
// drawn as points.

#include "engines/pagewin/render/box_statistics.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

#include <algorithm>

namespace pagewin {
namespace {

constexpr double kBoxWidth = 0.5; // of the distance between boxes

void Extent(const ObjectStore&, const PlotValues& values, ValueRange& x, ValueRange& y) {
    for (std::size_t s = 0; s < values.sets.size(); ++s) {
        const BoxStatistics box = BoxOf(values.sets[s].y);
        if (!box.valid)
            continue;
        x.Add(static_cast<double>(s + 1) - kBoxWidth);
        x.Add(static_cast<double>(s + 1) + kBoxWidth);
        y.Add(box.minimum);
        y.Add(box.maximum);
    }
}

void Draw(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const Handle fill = store.ChildOf(plot, Kind::Fill);
    QPen pen = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
    if (pen.style() == Qt::NoPen)
        pen = QPen(Qt::black, 1.0);
    for (std::size_t s = 0; s < c.values.sets.size(); ++s) {
        const std::vector<double>& values = c.values.sets[s].y;
        const BoxStatistics box = BoxOf(values);
        if (!box.valid)
            continue;
        const double x = static_cast<double>(s + 1);
        const double half = kBoxWidth / 2;
        const QPointF a = c.frame.ToDevice(x - half, box.q1);
        const QPointF b = c.frame.ToDevice(x + half, box.q3);
        if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
            continue;
        c.painter.setPen(pen);
        c.painter.setBrush(BrushOf(store, fill, static_cast<int>(s)));
        c.painter.drawRect(QRectF(a, b).normalized());
        const double middle = c.frame.DeviceX(x);
        const double quarter = (b.x() - a.x()) / 4;
        c.painter.drawLine(c.frame.ToDevice(x - half, box.median), c.frame.ToDevice(x + half, box.median));
        for (const auto& [from, to] : {std::pair{box.q1, box.p10}, std::pair{box.q3, box.p90}}) {
            const double y0 = c.frame.DeviceY(from);
            const double y1 = c.frame.DeviceY(to);
            if (!std::isfinite(y0) || !std::isfinite(y1))
                continue;
            c.painter.drawLine(QPointF(middle, y0), QPointF(middle, y1));
            c.painter.drawLine(QPointF(middle - quarter, y1), QPointF(middle + quarter, y1));
        }
        c.painter.setBrush(Qt::NoBrush);
        const double r = std::max(1.5, c.mapping.Length(20));
        for (const double v : values)
            if (std::isfinite(v) && (v < box.p10 || v > box.p90)) {
                const QPointF p = c.frame.ToDevice(x, v);
                if (std::isfinite(p.y()))
                    c.painter.drawEllipse(p, r, r);
            }
    }
}

} // namespace

const PlotRenderer kBoxRenderer{&Extent, &Draw, nullptr};

} // namespace pagewin
