// Graphs in three dimensions: the box of the X, Y and Z axes with its back walls and floor
// gridded at the ticks and the axes labelled and titled along the front edges; points and
// lines of XYZ data sets, meshes (a regular grid's wires, ribbons along X with the ribbon
// style) and bars from the floor to each value as solid blocks, drawn back to front.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/projection_3d.h"
#include "engines/pagewin/render/regular_grid.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace pagewin {
namespace {

constexpr double kAzimuth = 35;
constexpr double kElevation = 25;

struct Box {
    std::array<AxisScale, 3> scales;
    double Unit(int d, double v) const { return scales[static_cast<std::size_t>(d)].Fraction(v); }
};

// The floor and the two far walls filled with the graph's plane colours, under their grids;
// a plane without a colour of its own (none or automatic) stays clear.
void PaintPlanes(GraphContext& c, const Projection3D& view) {
    using Corner = std::array<double, 3>;
    struct Plane {
        UINT code;
        std::array<Corner, 4> corners;
    };
    static constexpr Plane kPlanes[] = {
        {kGraphPlaneColourXY, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}},
        {kGraphPlaneColourXZ, {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}}},
        {kGraphPlaneColourYZ, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}},
    };
    for (const Plane& plane : kPlanes) {
        const COLORREF colour = c.store.IntegerOf(c.graph, plane.code);
        if (colour == kColourNone || colour == kColourAutomatic)
            continue;
        QPolygonF shape;
        for (const Corner& corner : plane.corners)
            shape << view.ToDevice(corner[0], corner[1], corner[2]);
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(ColourOf(colour));
        c.painter.drawPolygon(shape);
    }
    c.painter.setBrush(Qt::NoBrush);
}

void PaintBox(GraphContext& c, const Projection3D& view, const Box& box, const QFont& font,
              const std::array<QString, 3>& titles) {
    QPainter& painter = c.painter;
    const QPen grid(QColor(205, 205, 205), std::max(1.0, c.mapping.Length(5)));
    const QPen edge(Qt::black, std::max(1.0, c.mapping.Length(8)));
    // The floor (z = 0) and the two far walls (y = 1, x = 1), gridded; the corner x = y = 0
    // is nearest.
    auto line = [&](std::array<double, 3> a, std::array<double, 3> b) {
        painter.drawLine(view.ToDevice(a[0], a[1], a[2]), view.ToDevice(b[0], b[1], b[2]));
    };
    PaintPlanes(c, view);
    painter.setPen(grid);
    for (int d = 0; d < 3; ++d)
        for (const double tick : box.scales[static_cast<std::size_t>(d)].MajorTicks()) {
            const double f = box.Unit(d, tick);
            if (!(f >= 0 && f <= 1))
                continue;
            if (d == 0) {
                line({f, 0, 0}, {f, 1, 0});
                line({f, 1, 0}, {f, 1, 1});
            } else if (d == 1) {
                line({0, f, 0}, {1, f, 0});
                line({1, f, 0}, {1, f, 1});
            } else {
                line({0, 1, f}, {1, 1, f});
                line({1, 0, f}, {1, 1, f});
            }
        }
    painter.setPen(edge);
    line({0, 0, 0}, {1, 0, 0});
    line({1, 0, 0}, {1, 1, 0});
    line({0, 0, 0}, {0, 1, 0});
    line({0, 1, 0}, {1, 1, 0});
    line({0, 1, 0}, {0, 1, 1});
    line({1, 1, 0}, {1, 1, 1});
    line({1, 0, 0}, {1, 0, 1});
    // The axes are reached on the edges they are labelled along.
    const std::array<std::array<std::array<double, 3>, 2>, 3> axisEdges = {
        {{{{0, 0, 0}, {1, 0, 0}}}, {{{0, 0, 0}, {0, 1, 0}}}, {{{0, 1, 0}, {0, 1, 1}}}}};
    for (std::size_t d = 0; d < 3 && c.hits; ++d) {
        const auto& [a, b] = axisEdges[d];
        QPainterPath edge(view.ToDevice(a[0], a[1], a[2]));
        edge.lineTo(view.ToDevice(b[0], b[1], b[2]));
        c.hits->AddStroke(AxisOf(c.store, c.graph, static_cast<int>(d) + 1),
                          AxisHit(AxisHitGroup::Low, AxisHitPart::Line), edge);
    }
    // Tick labels along the near edges: X in front of y = 0, Y beside x = 0, Z beside the far
    // left edge.
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const std::array<std::array<double, 3>, 3> along = {{{0, -0.1, 0}, {-0.1, 0, 0}, {-0.08, 1, 0}}};
    for (int d = 0; d < 3; ++d) {
        for (const double tick : box.scales[static_cast<std::size_t>(d)].MajorTicks()) {
            const double f = box.Unit(d, tick);
            // The floor's corner is labelled by X and Y, not by Z too.
            if (!(f >= 0 && f <= 1) || (d == 2 && f < 0.01))
                continue;
            std::array<double, 3> at = along[static_cast<std::size_t>(d)];
            at[static_cast<std::size_t>(d)] = f;
            const QPointF p = view.ToDevice(at[0], at[1], at[2]);
            const QString label = box.scales[static_cast<std::size_t>(d)].Label(tick);
            const double width = metrics.horizontalAdvance(label);
            const double shift = d == 2 ? -width / 2 : 0;
            const QRectF place(p.x() - width / 2 + shift, p.y() - metrics.height() / 2, width,
                               metrics.height());
            painter.drawText(place, Qt::AlignCenter, label);
            if (c.hits)
                c.hits->AddArea(AxisOf(c.store, c.graph, d + 1),
                                AxisHit(AxisHitGroup::Low, AxisHitPart::MajorLabels), place);
        }
    }
    // Each axis's title beyond its labels, at the middle of its edge.
    const std::array<std::array<double, 3>, 3> titled = {{{0.5, -0.32, 0}, {-0.32, 0.5, 0}, {-0.3, 1, 0.5}}};
    for (std::size_t d = 0; d < 3; ++d) {
        if (titles[d].isEmpty())
            continue;
        const QPointF p = view.ToDevice(titled[d][0], titled[d][1], titled[d][2]);
        const double width = metrics.horizontalAdvance(titles[d]);
        const double shift = d == 2 ? -width / 2 : 0;
        painter.drawText(
            QRectF(p.x() - width / 2 + shift, p.y() - metrics.height() / 2, width, metrics.height()),
            Qt::AlignCenter, titles[d]);
    }
}

// The smallest gap between distinct values, in box units; 1 when there is none.
double Spacing(const Box& box, int d, std::span<const double> values) {
    std::vector<double> units;
    for (const double v : values)
        if (std::isfinite(box.Unit(d, v)))
            units.push_back(box.Unit(d, v));
    std::sort(units.begin(), units.end());
    double spacing = 0;
    for (std::size_t i = 1; i < units.size(); ++i)
        if (const double gap = units[i] - units[i - 1]; gap > 1e-9 && (spacing == 0 || gap < spacing))
            spacing = gap;
    return spacing > 0 ? spacing : 1.0;
}

// Bars as blocks from the floor (or zero) to each value, farthest first: their top and the two
// sides that face the viewer, shaded apart, with thin darker edges.
void PaintBars(GraphContext& c, const Projection3D& view, const Box& box, const DataSetValues& set,
               const QBrush& brush) {
    const std::size_t n = std::min({set.x.size(), set.y.size(), set.z.size()});
    const double halfX = Spacing(box, 0, set.x) * 0.35;
    const double halfY = Spacing(box, 1, set.y) * 0.35;
    const double floor = std::clamp(box.Unit(2, 0.0), 0.0, 1.0);
    std::vector<std::size_t> order;
    for (std::size_t r = 0; r < n; ++r)
        if (std::isfinite(box.Unit(0, set.x[r]) + box.Unit(1, set.y[r]) + box.Unit(2, set.z[r])))
            order.push_back(r);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return view.Depth(box.Unit(0, set.x[a]), box.Unit(1, set.y[a]), 0) <
               view.Depth(box.Unit(0, set.x[b]), box.Unit(1, set.y[b]), 0);
    });
    const QColor colour = brush.style() == Qt::NoBrush ? QColor(Qt::lightGray) : brush.color();
    // Thin edges a shade darker than the faces.
    c.painter.setPen(QPen(colour.darker(180), 1.0));
    QPainterPath faces;
    for (const std::size_t r : order) {
        const double x = box.Unit(0, set.x[r]);
        const double y = box.Unit(1, set.y[r]);
        const double top = std::clamp(box.Unit(2, set.z[r]), 0.0, 1.0);
        const double x0 = x - halfX, x1 = x + halfX, y0 = y - halfY, y1 = y + halfY;
        const auto face = [&](std::initializer_list<std::array<double, 3>> corners, const QColor& shade) {
            QPolygonF polygon;
            for (const auto& p : corners)
                polygon << view.ToDevice(p[0], p[1], p[2]);
            c.painter.setBrush(shade);
            c.painter.drawPolygon(polygon);
            faces.addPolygon(polygon);
        };
        // The sides facing the viewer stand at the low X and low Y.
        face({{x0, y0, floor}, {x0, y1, floor}, {x0, y1, top}, {x0, y0, top}}, colour.darker(135));
        face({{x0, y0, floor}, {x1, y0, floor}, {x1, y0, top}, {x0, y0, top}}, colour.darker(112));
        face({{x0, y0, top}, {x1, y0, top}, {x1, y1, top}, {x0, y1, top}}, colour);
    }
    if (c.hits)
        c.hits->AddArea(set.set, kHitDataBars, faces);
    c.painter.setBrush(Qt::NoBrush);
}

void PaintPlot(GraphContext& c, const Projection3D& view, const Box& box, const PlotValues& plot) {
    const ObjectStore& store = c.store;
    const Handle line = store.ChildOf(plot.plot, Kind::Line);
    const Handle fill = store.ChildOf(plot.plot, Kind::Fill);
    int index = 0;
    for (const DataSetValues& set : plot.sets) {
        auto project = [&](std::size_t r) {
            return view.ToDevice(box.Unit(0, set.x[r]), box.Unit(1, set.y[r]), box.Unit(2, set.z[r]));
        };
        const std::size_t n = std::min({set.x.size(), set.y.size(), set.z.size()});
        if (plot.kind == PlotKind::Mesh) {
            const RegularGrid grid = GridOf(set.x, set.y, set.z);
            if (!grid.valid)
                continue;
            const bool ribbon = (store.IntegerOf(plot.plot, kPlotStyle) & kStyleRibbon) != 0;
            QPainterPath wires;
            auto at = [&](std::size_t i, std::size_t j) {
                return view.ToDevice(box.Unit(0, grid.xs[i]), box.Unit(1, grid.ys[j]),
                                     box.Unit(2, grid.At(i, j)));
            };
            for (std::size_t j = 0; j < grid.ys.size(); ++j) {
                wires.moveTo(at(0, j));
                for (std::size_t i = 1; i < grid.xs.size(); ++i)
                    wires.lineTo(at(i, j));
            }
            for (std::size_t i = 0; i < grid.xs.size() && !ribbon; ++i) {
                wires.moveTo(at(i, 0));
                for (std::size_t j = 1; j < grid.ys.size(); ++j)
                    wires.lineTo(at(i, j));
            }
            c.painter.strokePath(wires, PenOf(store, line, c.mapping, index));
            if (c.hits)
                c.hits->AddStroke(set.set, kHitDataSurface, wires);
        } else if (plot.kind == PlotKind::Bar3D) {
            PaintBars(c, view, box, set, BrushOf(store, fill, index));
        } else {
            std::vector<QPointF> points;
            for (std::size_t r = 0; r < n; ++r)
                points.push_back(project(r));
            DrawDataSetPoints(c, plot.plot, set.set, index, points,
                              c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle)));
        }
        ++index;
    }
}

} // namespace

void PaintGraph3D(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 2 || frame.height() < 2)
        return;
    const std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    std::array<ValueRange, 3> ranges;
    for (const PlotValues& plot : plots)
        for (const DataSetValues& set : plot.sets)
            for (std::size_t r = 0; r < set.x.size() && r < set.y.size() && r < set.z.size(); ++r)
                if (std::isfinite(set.x[r] + set.y[r] + set.z[r])) {
                    ranges[0].Add(set.x[r]);
                    ranges[1].Add(set.y[r]);
                    ranges[2].Add(set.z[r]);
                }
    Box box;
    for (int d = 0; d < 3; ++d) {
        if (d == 2)
            for (const PlotValues& plot : plots)
                if (plot.kind == PlotKind::Bar3D)
                    ranges[2].Add(0.0); // bars stand on zero
        box.scales[static_cast<std::size_t>(d)] =
            ScaleOfAxis(store, AxisOf(store, c.graph, d + 1), ranges[static_cast<std::size_t>(d)]);
    }
    const QFont font = FontOf(store, store.ChildOf(c.graph, Kind::Text), c.mapping, c.painter.device());
    const QFontMetricsF metrics(font, c.painter.device());
    const Projection3D view(frame.adjusted(metrics.height() * 2, metrics.height(), -metrics.height() * 2,
                                           -metrics.height() * 1.5),
                            kAzimuth, kElevation);
    std::array<QString, 3> titles;
    for (int d = 0; d < 3; ++d)
        titles[static_cast<std::size_t>(d)] =
            QString::fromStdString(store.TextOf(AxisOf(store, c.graph, d + 1), kAxisTitle));
    PaintBox(c, view, box, font, titles);
    for (const PlotValues& plot : plots)
        PaintPlot(c, view, box, plot);
}

} // namespace pagewin
