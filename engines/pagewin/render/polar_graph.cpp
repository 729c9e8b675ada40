// Polar graphs: X is the angle, in the unit the angular (second) axis gives, counted
// anticlockwise from three o'clock; Y is the distance from the centre on the radial (first)
// axis's scale from 0. Rings mark the radial ticks, spokes every 30 degrees the angles.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/polar_projection.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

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
    radii.Add(0.0);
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
    // Ring labels up the spoke between 60 and 90 degrees, as many as fit.
    painter.setPen(TextColourOf(store, text));
    const double a = 75.0 * M_PI / 180.0;
    for (const std::size_t i : LabelsThatFit(rings, heights, metrics.height() * 0.2)) {
        const QPointF at = projection.centre + QPointF(std::cos(a), -std::sin(a)) * rings[i];
        painter.drawText(at + QPointF(3, -2), labels[i]);
    }
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * M_PI / 180.0;
        const QPointF rim = projection.centre + QPointF(std::cos(a), -std::sin(a)) * projection.radius;
        painter.setPen(gridPen);
        painter.drawLine(projection.centre, rim);
        const QString label = AngleLabel(degrees, unit);
        const double width = metrics.horizontalAdvance(label);
        const QPointF at = projection.centre +
                           QPointF(std::cos(a), -std::sin(a)) * (projection.radius + metrics.height() * 0.8);
        painter.setPen(TextColourOf(store, text));
        painter.drawText(QRectF(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height()),
                         Qt::AlignCenter, label);
    }
    painter.setPen(axisPen);
    painter.drawEllipse(projection.centre, projection.radius, projection.radius);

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
            }
            if (display & kPlotShowsSymbols)
                DrawSymbols(painter, points, frame,
                            RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                           store.IntegerOf(symbol, kSymbolTypeRepeat), index),
                            c.mapping.Length(store.SignedOf(symbol, kSymbolSize)),
                            RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                           store.IntegerOf(symbol, kSymbolColourRepeat), index));
            ++index;
        }
    }
}

} // namespace pagewin
