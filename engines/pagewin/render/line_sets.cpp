#include "engines/pagewin/render/line_sets.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_style.h"

#include <cmath>

namespace pagewin {

bool FitLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            continue;
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
        ++n;
    }
    const double count = static_cast<double>(n);
    const double denominator = count * sxx - sx * sx;
    if (n < 2 || !(std::fabs(denominator) > 1e-12 * std::max(1.0, sxx * count)))
        return false;
    slope = (count * sxy - sx * sy) / denominator;
    intercept = (sy - slope * sx) / count;
    return true;
}

Handle LineSetOf(const ObjectStore& store, Handle plot, LineSetKind kind, Handle otherwise) {
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet))
        if (store.SignedOf(set, kLineSetKind) == static_cast<int>(kind))
            return set;
    return otherwise;
}

void DrawLineSets(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const QRectF& frame = c.frame.frame;
    c.painter.save();
    c.painter.setClipRect(frame, Qt::IntersectClip);
    if ((store.IntegerOf(plot, kPlotStyle) & kStyleRegression) && !c.values.sets.empty()) {
        const DataSetValues& set = c.values.sets.front();
        double slope = 0, intercept = 0;
        if (FitLine(set.x, set.y, slope, intercept)) {
            // Sampled across the frame so the line is right on log axes too.
            QPainterPath path;
            bool started = false;
            for (int i = 0; i <= 200; ++i) {
                const double fx = i / 200.0;
                const double vx = c.frame.x.IsLog()
                                      ? c.frame.x.from * std::pow(c.frame.x.to / c.frame.x.from, fx)
                                      : c.frame.x.from + fx * (c.frame.x.to - c.frame.x.from);
                const QPointF p = c.frame.ToDevice(vx, slope * vx + intercept);
                if (!std::isfinite(p.y())) {
                    started = false;
                    continue;
                }
                started ? path.lineTo(p) : path.moveTo(p);
                started = true;
            }
            QPen pen = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
            if (pen.style() == Qt::NoPen)
                pen = QPen(Qt::black, 1.0);
            c.painter.strokePath(path, pen);
            if (c.hits)
                c.hits->AddStroke(LineSetOf(store, plot, LineSetKind::Regression, plot),
                                  LineSetHit(LineSetKind::Regression), path);
        }
    }
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet)) {
        if (!(store.IntegerOf(set, kLineSetFlags) & kLineSetShown) ||
            store.IntegerOf(set, kLineSetKind) == static_cast<std::uint32_t>(LineSetKind::Regression))
            continue;
        const double y = c.frame.DeviceY(store.RealOf(set, kLineSetValue));
        if (!std::isfinite(y))
            continue;
        QPen pen(Qt::black, std::max(1.0, c.mapping.Length(10)), Qt::DashLine);
        c.painter.setPen(pen);
        QPainterPath line(QPointF(frame.left(), y));
        line.lineTo(frame.right(), y);
        c.painter.drawPath(line);
        if (c.hits)
            c.hits->AddStroke(set, LineSetHit(static_cast<LineSetKind>(store.SignedOf(set, kLineSetKind))),
                              line);
    }
    c.painter.restore();
}

void AddErrorExtent(const DataSetValues& set, ValueRange& values) {
    for (std::size_t i = 0; i < set.y.size() && i < set.plus.size(); ++i) {
        if (!std::isfinite(set.y[i]) || !std::isfinite(set.plus[i]))
            continue;
        values.Add(set.y[i] + std::fabs(set.plus[i]));
        values.Add(set.y[i] - std::fabs(set.plus[i]));
    }
}

void DrawErrorBars(PlotContext& c, const DataSetValues& set, const QPen& pen, bool horizontal) {
    QPainterPath path;
    const double cap = c.mapping.Length(40);
    for (std::size_t i = 0; i < set.y.size() && i < set.x.size() && i < set.plus.size(); ++i) {
        if (!std::isfinite(set.plus[i]))
            continue;
        const double high = set.y[i] + std::fabs(set.plus[i]);
        const double low = set.y[i] - std::fabs(set.plus[i]);
        const QPointF a = horizontal ? c.frame.ToDevice(low, set.x[i]) : c.frame.ToDevice(set.x[i], low);
        const QPointF b = horizontal ? c.frame.ToDevice(high, set.x[i]) : c.frame.ToDevice(set.x[i], high);
        if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
            continue;
        path.moveTo(a);
        path.lineTo(b);
        for (const QPointF& end : {a, b}) {
            if (horizontal) {
                path.moveTo(end.x(), end.y() - cap);
                path.lineTo(end.x(), end.y() + cap);
            } else {
                path.moveTo(end.x() - cap, end.y());
                path.lineTo(end.x() + cap, end.y());
            }
        }
    }
    QPen thin = pen;
    thin.setStyle(Qt::SolidLine);
    c.painter.strokePath(path, thin);
}

} // namespace pagewin
