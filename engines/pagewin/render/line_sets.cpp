#include "engines/pagewin/render/line_sets.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_style.h"

#include <QFontMetricsF>

#include <cmath>

namespace pagewin {

bool FitLine(std::span<const double> x, std::span<const double> y, double& slope, double& intercept) {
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

// A reference line's label (else its name) inside the frame at the line's far end: above the
// right end of a line across, beside the top of an upright one.
void DrawReferenceLabel(PlotContext& c, Handle set, QPointF end, bool upright) {
    std::string label = c.store.TextOf(set, kLineSetLabel);
    if (label.empty())
        label = c.store.TextOf(set, kLineSetName);
    if (label.empty())
        return;
    const Handle graph = c.store.AncestorOf(set, Kind::Graph);
    c.painter.save();
    c.painter.setFont(FontOf(c.store, c.store.ChildOf(graph, Kind::Text), c.mapping, c.painter.device()));
    c.painter.setPen(ColourOf(c.store.IntegerOf(set, kLineSetLineColour)));
    const QFontMetricsF metrics(c.painter.font(), c.painter.device());
    const QString text = QString::fromStdString(label);
    const double gap = metrics.averageCharWidth() / 2;
    const QPointF at =
        upright ? QPointF(end.x() + gap, end.y() + metrics.ascent() + gap)
                : QPointF(end.x() - gap - metrics.horizontalAdvance(text), end.y() - gap - metrics.descent());
    c.painter.drawText(at, text);
    c.painter.restore();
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
        c.painter.setPen(StyledPen(static_cast<LineType>(store.SignedOf(set, kLineSetLineType)),
                                   ColourOf(store.IntegerOf(set, kLineSetLineColour)),
                                   store.SignedOf(set, kLineSetLineWidth), c.mapping));
        QPainterPath line(upright ? QPointF(at, frame.bottom()) : QPointF(frame.left(), at));
        line.lineTo(upright ? QPointF(at, frame.top()) : QPointF(frame.right(), at));
        c.painter.drawPath(line);
        if (store.IntegerOf(set, kLineSetFlags) & kLineSetLabelShown)
            DrawReferenceLabel(c, set, line.currentPosition(), upright);
        if (c.hits)
            c.hits->AddStroke(set, LineSetHit(static_cast<LineSetKind>(store.SignedOf(set, kLineSetKind))),
                              line);
    }
    c.painter.restore();
}

} // namespace pagewin
