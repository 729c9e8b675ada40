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

namespace {

// The least-squares line of the set sampled across the frame, so that it is right on log axes too.
QPainterPath RegressionPath(const PlotFrame& frame, const DataSetValues& set) {
    QPainterPath path;
    double slope = 0, intercept = 0;
    if (!FitLine(set.x, set.y, slope, intercept))
        return path;
    bool started = false;
    for (int i = 0; i <= 200; ++i) {
        const double fx = i / 200.0;
        const double vx = frame.x.IsLog() ? frame.x.from * std::pow(frame.x.to / frame.x.from, fx)
                                          : frame.x.from + fx * (frame.x.to - frame.x.from);
        const QPointF p = frame.ToDevice(vx, slope * vx + intercept);
        if (!std::isfinite(p.y())) {
            started = false;
            continue;
        }
        started ? path.lineTo(p) : path.moveTo(p);
        started = true;
    }
    return path;
}

} // namespace

void DrawLineSets(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const QRectF& frame = c.frame.frame;
    c.painter.save();
    c.painter.setClipRect(frame, Qt::IntersectClip);
    if (store.IntegerOf(plot, kPlotStyle) & kStyleRegression) {
        const Handle symbol = store.ChildOf(plot, Kind::Symbol);
        QPen pen = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
        if (pen.style() == Qt::NoPen)
            pen = QPen(Qt::black, 1.0);
        QPainterPath all;
        int index = 0;
        for (const DataSetValues& set : c.values.sets) {
            const QPainterPath path = RegressionPath(c.frame, set);
            if (c.values.sets.size() > 1)
                pen.setColor(RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                            store.IntegerOf(symbol, kSymbolColourRepeat), index));
            c.painter.strokePath(path, pen);
            all.addPath(path);
            ++index;
        }
        if (c.hits)
            c.hits->AddStroke(LineSetOf(store, plot, LineSetKind::Regression, plot),
                              LineSetHit(LineSetKind::Regression), all);
    }
    const bool upright = (store.IntegerOf(plot, kPlotReferenceLines) & kReferenceLinesOfX) != 0;
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet)) {
        if (!(store.IntegerOf(set, kLineSetFlags) & kLineSetShown) ||
            store.IntegerOf(set, kLineSetKind) == static_cast<std::uint32_t>(LineSetKind::Regression))
            continue;
        const double value = store.RealOf(set, kLineSetValue);
        const double at = upright ? c.frame.DeviceX(value) : c.frame.DeviceY(value);
        if (!std::isfinite(at))
            continue;
        QPen pen(Qt::black, std::max(1.0, c.mapping.Length(10)), Qt::DashLine);
        c.painter.setPen(pen);
        QPainterPath line(upright ? QPointF(at, frame.bottom()) : QPointF(frame.left(), at));
        line.lineTo(upright ? QPointF(at, frame.top()) : QPointF(frame.right(), at));
        c.painter.drawPath(line);
        if (c.hits)
            c.hits->AddStroke(set, LineSetHit(static_cast<LineSetKind>(store.SignedOf(set, kLineSetKind))),
                              line);
    }
    c.painter.restore();
}

void AddErrorExtent(const DataSetValues& set, ValueRange& x, ValueRange& y) {
    const auto widen = [](const std::vector<double>& values, const std::vector<double>& errors,
                          ValueRange& range) {
        for (std::size_t i = 0; i < values.size() && i < errors.size(); ++i) {
            if (!std::isfinite(values[i]) || !std::isfinite(errors[i]))
                continue;
            range.Add(values[i] + std::fabs(errors[i]));
            range.Add(values[i] - std::fabs(errors[i]));
        }
    };
    widen(set.x, set.xErrors, x);
    widen(set.y, set.yErrors, y);
}

void AddErrorBar(QPainterPath& path, const PlotFrame& frame, double place, double value, double extent,
                 bool alongX, double cap) {
    if (!std::isfinite(extent) || !std::isfinite(value))
        return;
    const double high = value + std::fabs(extent);
    const double low = value - std::fabs(extent);
    const QPointF a = alongX ? frame.ToDevice(low, place) : frame.ToDevice(place, low);
    const QPointF b = alongX ? frame.ToDevice(high, place) : frame.ToDevice(place, high);
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
        return;
    path.moveTo(a);
    path.lineTo(b);
    for (const QPointF& end : {a, b}) {
        if (alongX) {
            path.moveTo(end.x(), end.y() - cap);
            path.lineTo(end.x(), end.y() + cap);
        } else {
            path.moveTo(end.x() - cap, end.y());
            path.lineTo(end.x() + cap, end.y());
        }
    }
}

void DrawErrorBars(PlotContext& c, const DataSetValues& set, const QPen& pen) {
    QPainterPath path;
    const double cap = c.mapping.Length(40);
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
        if (i < set.yErrors.size())
            AddErrorBar(path, c.frame, set.x[i], set.y[i], set.yErrors[i], false, cap);
        if (i < set.xErrors.size())
            AddErrorBar(path, c.frame, set.y[i], set.x[i], set.xErrors[i], true, cap);
    }
    QPen thin = pen;
    thin.setStyle(Qt::SolidLine);
    c.painter.strokePath(path, thin);
    if (c.hits)
        c.hits->AddStroke(set.set, kHitDataErrorBars, path);
}

} // namespace pagewin
