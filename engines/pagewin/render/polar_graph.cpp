// Polar graphs: X is the angle, in the unit the angular (second) axis gives, counted
// anticlockwise from three o'clock; Y is the distance from the centre on the radial (first)
// axis's scale from 0. Rings mark the radial ticks, spokes every 30 degrees the angles. The
// rings are labelled along the ray between two spokes whose labels cover the fewest data; the
// angles outside the rim, clear of the largest symbols.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/polar_projection.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {

void PaintPolarGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 2 || frame.height() < 2)
        return;
    const std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    const Handle radial = AxisOf(store, c.graph, 1);
    const Handle angular = AxisOf(store, c.graph, 2);
    ValueRange radii;
    radii.AddBase(0.0); // distances start at the centre
    for (const PlotValues& plot : plots)
        for (const DataSetValues& set : plot.sets)
            for (const double r : set.y)
                radii.Add(std::fabs(r));
    AxisScale scale = ScaleOfAxis(store, radial, radii);
    scale.type = AxisType::Linear; // distances from the centre are linear here
    const auto unit = static_cast<AngleUnit>(store.SignedOf(angular ? angular : radial, kAxisAngleUnit));
    const Handle text = store.ChildOf(c.graph, Kind::Text);
    const QFont font = FontOf(store, text, c.mapping, c.painter.device());
    const QFontMetricsF metrics(font, c.painter.device());
    PolarProjection projection;
    projection.centre = frame.center();
    projection.radius = std::max(1.0, std::min(frame.width(), frame.height()) / 2 - metrics.height() * 1.5);
    projection.scale = scale;
    projection.unit = unit;

    QPainter& painter = c.painter;
    painter.setFont(font);
    const QPen gridPen(QColor(200, 200, 200), std::max(1.0, c.mapping.Length(5)));
    const QPen axisPen = PenOf(store, store.ChildOf(radial, Kind::Line), c.mapping);
    painter.setBrush(Qt::NoBrush);
    std::vector<double> rings;
    std::vector<double> heights;
    std::vector<QString> labels;
    for (const double tick : scale.MajorTicks()) {
        const double r = projection.radius * scale.Fraction(tick);
        if (r <= 0 || r > projection.radius + 0.5)
            continue;
        painter.setPen(gridPen);
        painter.drawEllipse(projection.centre, r, r);
        rings.push_back(r);
        heights.push_back(metrics.height());
        labels.push_back(scale.Label(tick));
    }
    // The radial axis is reached on its rings and their labels, the angular axis on its
    // spokes and the angles' labels.
    const Handle spokes = angular ? angular : radial;
    QPainterPath ringHits;
    QPainterPath spokeHits;
    // What the plots draw, as points and points along their lines, for placing the labels.
    std::vector<QPointF> drawn;
    double largestSymbol = 0;
    for (const PlotValues& plot : plots) {
        const bool lines = (ShownParts(store, plot.plot) & kPlotShowsLines) != 0;
        largestSymbol =
            std::max(largestSymbol,
                     c.mapping.Length(store.SignedOf(store.ChildOf(plot.plot, Kind::Symbol), kSymbolSize)));
        for (const DataSetValues& set : plot.sets) {
            QPointF previous(std::nan(""), std::nan(""));
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
                const QPointF p = projection.ToDevice(set.x[i], set.y[i]);
                if (!std::isfinite(p.x() + p.y()))
                    continue;
                if (lines && std::isfinite(previous.x()))
                    for (int k = 1; k < 8; ++k)
                        drawn.push_back(previous + (p - previous) * (k / 8.0));
                drawn.push_back(p);
                previous = p;
            }
        }
    }
    const std::vector<std::size_t> shown = LabelsThatFit(rings, heights, metrics.height() * 0.2);
    const auto ringLabel = [&](double angle, std::size_t i) {
        const QPointF at = projection.centre + QPointF(std::cos(angle), -std::sin(angle)) * rings[i];
        const double width = metrics.horizontalAdvance(labels[i]);
        return QRectF(at.x() + 3, at.y() - 2 - metrics.ascent(), width, metrics.height());
    };
    // The ray between two spokes whose labels cover the fewest drawn points, from 75 degrees on.
    double best = 75;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const int degrees : {75, 45, 105, 15, 135, 165, 345, 315, 195, 225, 285, 255}) {
        std::size_t covered = 0;
        const double angle = degrees * M_PI / 180.0;
        for (const std::size_t i : shown) {
            const QRectF box = ringLabel(angle, i).adjusted(-largestSymbol / 2, -largestSymbol / 2,
                                                            largestSymbol / 2, largestSymbol / 2);
            covered += static_cast<std::size_t>(
                std::count_if(drawn.begin(), drawn.end(), [&](const QPointF& p) { return box.contains(p); }));
        }
        if (covered < fewest) {
            fewest = covered;
            best = degrees;
        }
    }
    painter.setPen(TextColourOf(store, text));
    for (const std::size_t i : shown) {
        const QRectF box = ringLabel(best * M_PI / 180.0, i);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
        if (c.hits)
            c.hits->AddArea(radial, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), box);
        ringHits.addEllipse(projection.centre, rings[i], rings[i]);
    }
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * M_PI / 180.0;
        const QPointF rim = projection.centre + QPointF(std::cos(a), -std::sin(a)) * projection.radius;
        painter.setPen(gridPen);
        painter.drawLine(projection.centre, rim);
        const QString label = AngleLabel(degrees, unit);
        const double width = metrics.horizontalAdvance(label);
        const QPointF at =
            projection.centre + QPointF(std::cos(a), -std::sin(a)) *
                                    (projection.radius + largestSymbol / 2 + metrics.height() * 0.8);
        painter.setPen(TextColourOf(store, text));
        painter.drawText(QRectF(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height()),
                         Qt::AlignCenter, label);
        spokeHits.moveTo(projection.centre);
        spokeHits.lineTo(rim);
        if (c.hits)
            c.hits->AddArea(
                spokes, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels),
                QRectF(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height()));
    }
    painter.setPen(axisPen);
    painter.drawEllipse(projection.centre, projection.radius, projection.radius);
    if (c.hits) {
        c.hits->AddStroke(spokes, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorTicks), spokeHits);
        c.hits->AddStroke(radial, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorTicks), ringHits);
        QPainterPath rim;
        rim.addEllipse(projection.centre, projection.radius, projection.radius);
        c.hits->AddStroke(radial, AxisHit(AxisHitGroup::Low, AxisHitPart::Line), rim);
    }

    for (const PlotValues& plot : plots) {
        const Handle line = store.ChildOf(plot.plot, Kind::Line);
        const Handle symbol = store.ChildOf(plot.plot, Kind::Symbol);
        const std::uint32_t display = ShownParts(store, plot.plot);
        int index = 0;
        for (const DataSetValues& set : plot.sets) {
            std::vector<QPointF> points;
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
                points.push_back(projection.ToDevice(set.x[i], set.y[i]));
            if (display & kPlotShowsLines) {
                QPainterPath path;
                bool started = false;
                for (const QPointF& p : points) {
                    if (!std::isfinite(p.x())) {
                        started = false;
                        continue;
                    }
                    started ? path.lineTo(p) : path.moveTo(p);
                    started = true;
                }
                painter.strokePath(path, PenOf(store, line, c.mapping, index));
                if (c.hits)
                    c.hits->AddStroke(set.set, kHitDataLine, path);
            }
            if (display & kPlotShowsSymbols) {
                DrawSymbols(painter, points, frame,
                            RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                           store.IntegerOf(symbol, kSymbolTypeRepeat), index),
                            c.mapping.Length(store.SignedOf(symbol, kSymbolSize)),
                            RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                           store.IntegerOf(symbol, kSymbolColourRepeat), index));
                if (c.hits)
                    c.hits->AddPoints(set.set, kHitDataSymbols, points,
                                      c.mapping.Length(store.SignedOf(symbol, kSymbolSize)) / 2, frame);
            }
            ++index;
        }
    }
}

} // namespace pagewin
