// Ternary graphs: each row's three shares (the data set's first three columns; with two,
// the third is what the first two leave of a whole of 1 or 100) as a point in a triangle
// with a grid every tenth. Each side carries the scale of one share, with ticks and labels in
// the data's units (0 to 1, or percent when the rows make up 100): the bottom side the second
// share, the right side the third and the left side the first, each growing towards its
// corner. The corners are titled by the axes' titles; points are joined by lines when the
// plot shows lines.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"
#include "engines/pagewin/render/ternary_projection.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace pagewin {
namespace {

constexpr double kTickLength = 50; // thousandths of an inch

// The whole the rows of two shares make up: 100 when any pair adds up to more than 1.
double WholeOfPairs(const DataSetValues& set) {
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
        if (std::isfinite(set.x[i] + set.y[i]) && set.x[i] + set.y[i] > 1.0 + 1e-9)
            return 100.0;
    return 1.0;
}

// The third shares of rows given by two: the rest of the whole their sums suggest.
std::vector<double> ThirdShares(const DataSetValues& set) {
    if (!set.z.empty())
        return {set.z.begin(), set.z.end()};
    const double whole = WholeOfPairs(set);
    std::vector<double> third;
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
        third.push_back(whole - set.x[i] - set.y[i]);
    return third;
}

// The whole of the graph's rows: 100 when they are percentages, else 1.
double WholeOf(const std::vector<PlotValues>& plots) {
    for (const PlotValues& plot : plots)
        for (const DataSetValues& set : plot.sets) {
            const std::vector<double> third = ThirdShares(set);
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size() && i < third.size(); ++i)
                if (std::isfinite(set.x[i] + set.y[i] + third[i]) &&
                    set.x[i] + set.y[i] + third[i] > 1.0 + 1e-6)
                    return 100.0;
        }
    return 1.0;
}

// One side's scale: the share it shows and where its values 0 and 1 lie.
struct Side {
    int share; // 0 first, 1 second, 2 third
    QPointF zero;
    QPointF one;
};

// The point of a share's value on its side's line.
QPointF OnSide(const Side& side, double f) {
    return side.zero + (side.one - side.zero) * f;
}

// The unit normal of the side pointing away from the triangle's centre.
QPointF Outward(const Side& side, QPointF centre) {
    const QPointF along = side.one - side.zero;
    const double length = std::hypot(along.x(), along.y());
    QPointF normal(along.y() / length, -along.x() / length);
    const QPointF middle = (side.zero + side.one) / 2;
    if (QPointF::dotProduct(normal, middle - centre) < 0)
        normal = -normal;
    return normal;
}

void PaintSides(QPainter& painter, const TernaryProjection& triangle, const QFontMetricsF& metrics,
                const PageMapping& mapping, double whole, const QColor& textColour, const QPen& tickPen) {
    const Side sides[] = {{1, triangle.first, triangle.second},
                          {2, triangle.second, triangle.third},
                          {0, triangle.third, triangle.first}};
    const QPointF centre = (triangle.first + triangle.second + triangle.third) / 3;
    const double tick = mapping.Length(kTickLength);
    QPainterPath ticks;
    for (const Side& side : sides) {
        const QPointF out = Outward(side, centre);
        for (int step = 0; step <= 10; ++step) {
            const QPointF at = OnSide(side, step / 10.0);
            ticks.moveTo(at);
            ticks.lineTo(at + out * (step % 2 == 0 ? tick : tick / 2));
            if (step % 2 != 0 || step == 0 || step == 10)
                continue;
            const double value = step / 10.0 * whole;
            const QString label = QString::number(value, 'f', whole > 1 ? 0 : 1);
            const double width = metrics.horizontalAdvance(label);
            const double height = metrics.height();
            // The label's box stands out from the tick's end by half its own extent along the normal.
            const double reach = std::fabs(out.x()) * width / 2 + std::fabs(out.y()) * height / 2;
            const QPointF middle = at + out * (tick + metrics.averageCharWidth() / 2 + reach);
            painter.setPen(textColour);
            painter.drawText(QRectF(middle.x() - width / 2, middle.y() - height / 2, width, height),
                             Qt::AlignCenter, label);
        }
    }
    painter.strokePath(ticks, tickPen);
}

} // namespace

void PaintTernaryGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 2 || frame.height() < 2)
        return;
    const std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    const Handle text = store.ChildOf(c.graph, Kind::Text);
    const QFont font = FontOf(store, text, c.mapping, c.painter.device());
    const QFontMetricsF metrics(font, c.painter.device());
    const double line = metrics.height();
    const TernaryProjection triangle =
        TernaryProjection::Inside(frame.adjusted(line * 3.5, line * 2, -line * 3.5, -line * 3));
    QPainter& painter = c.painter;
    painter.setFont(font);
    const QPen gridPen(QColor(205, 205, 205), std::max(1.0, c.mapping.Length(5)));
    painter.setPen(gridPen);
    for (int step = 1; step < 10; ++step) {
        const double f = step / 10.0;
        painter.drawLine(triangle.ToDevice(f, 1 - f, 0), triangle.ToDevice(f, 0, 1 - f));
        painter.drawLine(triangle.ToDevice(1 - f, f, 0), triangle.ToDevice(0, f, 1 - f));
        painter.drawLine(triangle.ToDevice(1 - f, 0, f), triangle.ToDevice(0, 1 - f, f));
    }
    const QPen edgePen = PenOf(store, store.ChildOf(AxisOf(store, c.graph, 1), Kind::Line), c.mapping);
    painter.setPen(edgePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({triangle.first, triangle.second, triangle.third}));
    PaintSides(painter, triangle, metrics, c.mapping, WholeOf(plots), TextColourOf(store, text), edgePen);
    // Corner titles: the axes' titles, beyond each corner and its side labels.
    const QPointF corners[3] = {triangle.first, triangle.second, triangle.third};
    // Each edge belongs to the axis whose share grows along it, from one corner to the next.
    for (int d = 0; d < 3 && c.hits; ++d) {
        QPainterPath edge(corners[d]);
        edge.lineTo(corners[(d + 1) % 3]);
        c.hits->AddStroke(AxisOf(store, c.graph, (d + 1) % 3 + 1),
                          AxisHit(AxisHitGroup::Low, AxisHitPart::Line), edge);
    }
    const QPointF shifts[3] = {{-line * 1.5, line * 1.6}, {line * 1.5, line * 1.6}, {0, -line * 1.2}};
    painter.setPen(TextColourOf(store, text));
    for (int d = 0; d < 3; ++d) {
        const QString title = QString::fromStdString(store.TextOf(AxisOf(store, c.graph, d + 1), kAxisTitle));
        const double width = metrics.horizontalAdvance(title);
        const QPointF at = corners[d] + shifts[d];
        painter.drawText(QRectF(at.x() - width / 2, at.y() - line / 2, width, line), Qt::AlignCenter, title);
        if (c.hits)
            c.hits->AddArea(AxisOf(store, c.graph, d + 1), AxisHit(AxisHitGroup::Low, AxisHitPart::Line),
                            QRectF(at.x() - width / 2, at.y() - line / 2, width, line));
    }
    for (const PlotValues& plot : plots) {
        int index = 0;
        for (const DataSetValues& set : plot.sets) {
            const std::vector<double> third = ThirdShares(set);
            std::vector<QPointF> points;
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size() && i < third.size(); ++i)
                points.push_back(triangle.ToDevice(set.x[i], set.y[i], third[i]));
            DrawDataSetPoints(c, plot.plot, set.set, index++, points, frame);
        }
    }
}

} // namespace pagewin
