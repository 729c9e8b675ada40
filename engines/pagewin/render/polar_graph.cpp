// Polar graphs: X is the angle, in the unit the angular (second) axis gives, counted
// anticlockwise from three o'clock; Y is the distance from the centre on the radial (first)
// axis's scale from 0. Rings mark the radial ticks, spokes every 30 degrees the angles. The
// rings are labelled along the ray, and on the side of it, where their labels keep clear of
// the data and the angles' labels (and of the spokes where they can), a label that cannot
// being left out while two stay; the angles outside the rim, clear of the largest symbols.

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
namespace {

// Whether the segment from a to b meets the rectangle (Liang and Barsky's clipping).
bool SegmentMeets(const QRectF& box, QPointF a, QPointF b) {
    const QPointF d = b - a;
    double low = 0;
    double high = 1;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            low = std::max(low, t);
        else
            high = std::min(high, t);
        if (low > high)
            return false;
    }
    return true;
}

// A box of the size as near to the point as it can stand with all of it at least `gap` beyond
// the point along both directions (unit vectors at right angles).
QRectF BoxBeside(QPointF point, QPointF first, QPointF second, QSizeF size, double gap) {
    // How far the box's nearest corner lies behind its top left corner along the direction.
    const auto behind = [&](QPointF direction) {
        return std::min(0.0, direction.x() * size.width()) + std::min(0.0, direction.y() * size.height());
    };
    const QPointF topLeft = point + first * (gap - behind(first)) + second * (gap - behind(second));
    return QRectF(topLeft, size);
}

// The plots' symbols (centre and half their size) and the segments of their lines.
struct DrawnData {
    struct Symbol {
        QPointF at;
        double half;
    };
    std::vector<Symbol> symbols;
    std::vector<std::pair<QPointF, QPointF>> segments;
    double largestSymbol = 0;

    // How many symbols and segments come nearer to the box than the gap.
    std::size_t Covered(const QRectF& box, double gap) const {
        const QRectF clear = box.adjusted(-gap, -gap, gap, gap);
        std::size_t covered = 0;
        for (const Symbol& s : symbols)
            covered += clear.adjusted(-s.half, -s.half, s.half, s.half).contains(s.at);
        for (const auto& [a, b] : segments)
            covered += SegmentMeets(clear, a, b);
        return covered;
    }
};

} // namespace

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
    // What the plots draw, their symbols and the segments of their lines, for placing the labels.
    DrawnData drawn;
    for (const PlotValues& plot : plots) {
        const bool lines = (ShownParts(store, plot.plot) & kPlotShowsLines) != 0;
        const bool symbols = (ShownParts(store, plot.plot) & kPlotShowsSymbols) != 0;
        const double half =
            symbols
                ? c.mapping.Length(store.SignedOf(store.ChildOf(plot.plot, Kind::Symbol), kSymbolSize)) / 2
                : 0.0;
        drawn.largestSymbol = std::max(drawn.largestSymbol, 2 * half);
        for (const DataSetValues& set : plot.sets) {
            QPointF previous(std::nan(""), std::nan(""));
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
                const QPointF p = projection.ToDevice(set.x[i], set.y[i]);
                if (!std::isfinite(p.x() + p.y())) {
                    previous = QPointF(std::nan(""), std::nan(""));
                    continue;
                }
                if (lines && std::isfinite(previous.x()))
                    drawn.segments.emplace_back(previous, p);
                drawn.symbols.push_back({p, half});
                previous = p;
            }
        }
    }
    // The angles' labels every 30 degrees outside the rim, clear of the largest symbols.
    std::vector<QRectF> angleBoxes;
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * M_PI / 180.0;
        const double width = metrics.horizontalAdvance(AngleLabel(degrees, unit));
        const QPointF at =
            projection.centre + QPointF(std::cos(a), -std::sin(a)) *
                                    (projection.radius + drawn.largestSymbol / 2 + metrics.height() * 0.8);
        angleBoxes.emplace_back(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height());
    }
    const std::vector<std::size_t> shown = LabelsThatFit(rings, heights, metrics.height() * 0.2);
    // The rings' labels along one ray, each beyond its ring and on one side of the ray: the ray
    // and side where the most labels keep clear of the drawn parts and the angles' labels (a gap
    // of a quarter line around each), then where the labels cross the fewest spokes, then the first in the
    // order of the rays half-way between two spokes from 75 degrees on, those a little to either side, and
    // the spokes. A label that would lie on the data there is left out while two stay.
    const double gap = metrics.height() * 0.25;
    const auto ringLabels = [&](int degrees, bool clockwise) {
        const double a = degrees * M_PI / 180.0;
        const QPointF out(std::cos(a), -std::sin(a));
        const QPointF side = clockwise ? QPointF(-out.y(), out.x()) : QPointF(out.y(), -out.x());
        std::vector<QRectF> boxes;
        for (const std::size_t i : shown)
            boxes.push_back(BoxBeside(projection.centre + out * rings[i], out, side,
                                      QSizeF(metrics.horizontalAdvance(labels[i]), metrics.height()),
                                      gap / 2));
        return boxes;
    };
    std::vector<QRectF> placed;
    std::vector<bool> clear;
    std::pair<std::size_t, std::size_t> best(std::numeric_limits<std::size_t>::max(), 0);
    for (const int offset : {0, -5, 5, -10, 10, 15}) {
        for (const int middle : {75, 45, 105, 15, 135, 165, 345, 315, 195, 225, 285, 255}) {
            for (const bool clockwise : {true, false}) {
                const std::vector<QRectF> boxes = ringLabels((middle + offset) % 360, clockwise);
                std::vector<bool> free;
                // Labels on the data, and spokes crossed: the fewer the better.
                std::pair<std::size_t, std::size_t> cost(0, 0);
                for (const QRectF& box : boxes) {
                    free.push_back(
                        drawn.Covered(box, gap) == 0 &&
                        std::none_of(angleBoxes.begin(), angleBoxes.end(), [&](const QRectF& angle) {
                            return angle.intersects(box.adjusted(-gap, -gap, gap, gap));
                        }));
                    cost.first += !free.back();
                    for (int spoke = 0; spoke < 360; spoke += 30) {
                        const double a = spoke * M_PI / 180.0;
                        cost.second += SegmentMeets(box, projection.centre,
                                                    projection.centre + QPointF(std::cos(a), -std::sin(a)) *
                                                                            projection.radius);
                    }
                }
                if (cost < best) {
                    best = cost;
                    placed = boxes;
                    clear = free;
                }
            }
        }
    }
    const bool leaveOut = shown.size() - best.first >= 2;
    painter.setPen(TextColourOf(store, text));
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t i = shown[k];
        ringHits.addEllipse(projection.centre, rings[i], rings[i]);
        if (leaveOut && !clear[k])
            continue;
        painter.drawText(placed[k], Qt::AlignCenter, labels[i]);
        if (c.hits)
            c.hits->AddArea(radial, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), placed[k]);
    }
    for (std::size_t k = 0; k < angleBoxes.size(); ++k) {
        const double a = static_cast<double>(k) * 30 * M_PI / 180.0;
        const QPointF rim = projection.centre + QPointF(std::cos(a), -std::sin(a)) * projection.radius;
        painter.setPen(gridPen);
        painter.drawLine(projection.centre, rim);
        painter.setPen(TextColourOf(store, text));
        painter.drawText(angleBoxes[k], Qt::AlignCenter, AngleLabel(static_cast<int>(k) * 30, unit));
        spokeHits.moveTo(projection.centre);
        spokeHits.lineTo(rim);
        if (c.hits)
            c.hits->AddArea(spokes, AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), angleBoxes[k]);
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
        int index = 0;
        for (const DataSetValues& set : plot.sets) {
            std::vector<QPointF> points;
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
                points.push_back(projection.ToDevice(set.x[i], set.y[i]));
            DrawDataSetPoints(c, plot.plot, set.set, index++, points, frame);
        }
    }
}

} // namespace pagewin
