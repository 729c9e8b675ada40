#include "engines/pagewin/render/line_sets.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_coverage.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/regression_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace pagewin {

Handle LineSetOf(const ObjectStore& store, Handle plot, LineSetKind kind, Handle otherwise) {
    for (const Handle set : store.ChildrenOf(plot, Kind::LineSet))
        if (store.SignedOf(set, kLineSetKind) == static_cast<int>(kind))
            return set;
    return otherwise;
}

namespace {

// Curves are sampled at evenly spaced places across the X axis, so that they are right on log
// axes too: the place of sample i.
constexpr int kSamples = 200;
double SampleX(const AxisScale& x, int i) {
    const double fx = i / static_cast<double>(kSamples);
    return x.IsLog() ? x.from * std::pow(x.to / x.from, fx) : x.from + fx * (x.to - x.from);
}

// The curve sampled across the frame.
template <typename Curve>
QPainterPath SampledPath(const PlotFrame& frame, Curve curve) {
    QPainterPath path;
    bool started = false;
    for (int i = 0; i <= kSamples; ++i) {
        const double vx = SampleX(frame.x, i);
        const QPointF p = frame.ToDevice(vx, curve(vx));
        if (!std::isfinite(p.y())) {
            started = false;
            continue;
        }
        started ? path.lineTo(p) : path.moveTo(p);
        started = true;
    }
    return path;
}

// The bands about a regression line: their flag, their hit parts above and below the line,
// and whether they bound a new value rather than the mean.
struct RegressionBand {
    DWORD flag;
    int above;
    int below;
    bool prediction;
};
constexpr RegressionBand kRegressionBands[] = {
    {kLineSetConfidence, LineSetHit(LineSetKind::Regression) + 1, LineSetHit(LineSetKind::Regression) + 2,
     false},
    {kLineSetPrediction, LineSetHit(LineSetKind::Regression) + 3, LineSetHit(LineSetKind::Regression) + 4,
     true},
};
constexpr int kHighestOrder = 10;

// The order the plot's regression line set asks for: 1 (a straight line) when it has none.
int RegressionOrder(const ObjectStore& store, Handle set) {
    const double order = set ? store.RealOf(set, kLineSetValue) : 1;
    return std::isfinite(order) && order >= 1 && order <= kHighestOrder ? static_cast<int>(order) : 1;
}

// Marks a line drawn with the pen where a legend that finds its own place looks for room: as
// wide as the pen and a pixel more either side for smoothing.
void Cover(PlotContext& c, const QPainterPath& path, const QPen& pen) {
    if (c.coverage)
        c.coverage->Mark(path, std::max(1.0, pen.widthF()) / 2 + 1);
}

// What of a regression a plot asks to be drawn: its line set (0 when it has none), the line,
// the bands' flags and the order of the polynomial.
struct RegressionAsked {
    Handle set = 0;
    bool line = false;
    DWORD bands = 0;
    int order = 1;

    bool Any() const { return line || bands != 0; }
};

RegressionAsked RegressionOf(const ObjectStore& store, Handle plot) {
    RegressionAsked asked;
    asked.set = LineSetOf(store, plot, LineSetKind::Regression, 0);
    asked.line = (store.IntegerOf(plot, kPlotStyle) & kStyleRegression) != 0;
    asked.bands =
        asked.set ? store.IntegerOf(asked.set, kLineSetFlags) & (kLineSetConfidence | kLineSetPrediction) : 0;
    asked.order = RegressionOrder(store, asked.set);
    return asked;
}

// The regression line of each data set when the plot's style asks for one, and the bands its
// line set asks for, dashed, in the line's pen (each set's symbol colour when there are more).
void DrawRegression(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const RegressionAsked asked = RegressionOf(store, plot);
    if (!asked.Any())
        return;
    const Handle set = asked.set;
    const bool line = asked.line;
    const DWORD bands = asked.bands;
    const Handle symbol = store.ChildOf(plot, Kind::Symbol);
    QPen pen = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
    if (pen.style() == Qt::NoPen)
        pen = QPen(Qt::black, 1.0);
    const int order = asked.order;
    QPainterPath lines;
    QPainterPath bandPaths[std::size(kRegressionBands)][2];
    for (std::size_t index = 0; index < c.values.sets.size(); ++index) {
        const DataSetValues& values = c.values.sets[index];
        const std::optional<PolynomialFit> fit = PolynomialFit::Of(values.x, values.y, order);
        if (!fit)
            continue;
        if (c.values.sets.size() > 1)
            pen.setColor(RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                        store.IntegerOf(symbol, kSymbolColourRepeat),
                                        static_cast<int>(index)));
        if (line) {
            const QPainterPath path = SampledPath(c.frame, [&fit](double x) { return fit->At(x); });
            c.painter.strokePath(path, pen);
            Cover(c, path, pen);
            lines.addPath(path);
        }
        QPen dashed = pen;
        dashed.setStyle(Qt::DashLine);
        for (std::size_t b = 0; b < std::size(kRegressionBands); ++b) {
            const RegressionBand& band = kRegressionBands[b];
            if (!(bands & band.flag))
                continue;
            for (const int side : {0, 1}) {
                const double sign = side == 0 ? 1.0 : -1.0;
                const QPainterPath path = SampledPath(c.frame, [&fit, &band, sign](double x) {
                    return fit->At(x) + sign * fit->HalfWidth(x, band.prediction);
                });
                c.painter.strokePath(path, dashed);
                Cover(c, path, dashed);
                bandPaths[b][side].addPath(path);
            }
        }
    }
    if (!c.hits)
        return;
    if (line)
        c.hits->AddStroke(set ? set : plot, LineSetHit(LineSetKind::Regression), lines);
    for (std::size_t b = 0; b < std::size(kRegressionBands); ++b)
        if (bands & kRegressionBands[b].flag) {
            c.hits->AddStroke(set, kRegressionBands[b].above, bandPaths[b][0]);
            c.hits->AddStroke(set, kRegressionBands[b].below, bandPaths[b][1]);
        }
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

void AddRegressionExtent(const ObjectStore& store, const PlotValues& values, const AxisScale& x, bool logY,
                         ValueRange& y) {
    const RegressionAsked asked = RegressionOf(store, values.plot);
    if (!asked.Any())
        return;
    const auto add = [&y, logY](double value) {
        if (std::isfinite(value) && (!logY || value > 0))
            y.Add(value);
    };
    for (const DataSetValues& set : values.sets) {
        const std::optional<PolynomialFit> fit = PolynomialFit::Of(set.x, set.y, asked.order);
        if (!fit)
            continue;
        for (int i = 0; i <= kSamples; ++i) {
            const double vx = SampleX(x, i);
            const double at = fit->At(vx);
            if (asked.line)
                add(at);
            for (const RegressionBand& band : kRegressionBands)
                if (asked.bands & band.flag) {
                    const double half = fit->HalfWidth(vx, band.prediction);
                    add(at + half);
                    add(at - half);
                }
        }
    }
}

void DrawLineSets(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const QRectF& frame = c.frame.frame;
    c.painter.save();
    c.painter.setClipRect(frame, Qt::IntersectClip);
    DrawRegression(c);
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
        Cover(c, line, c.painter.pen());
        if (store.IntegerOf(set, kLineSetFlags) & kLineSetLabelShown)
            DrawReferenceLabel(c, set, line.currentPosition(), upright);
        if (c.hits)
            c.hits->AddStroke(set, LineSetHit(static_cast<LineSetKind>(store.SignedOf(set, kLineSetKind))),
                              line);
    }
    c.painter.restore();
}

} // namespace pagewin
