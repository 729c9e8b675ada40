// Ternary graphs: each row's three shares (the data set's first three columns; with two,
// the third is what the first two leave of a whole of 1 or 100) as a point in a triangle
// with a grid every tenth.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"
#include "engines/pagewin/render/ternary_projection.h"

#include <QFontMetricsF>

#include <cmath>

namespace pagewin {
namespace {

// The third shares of rows given by two: the rest of the whole their sums suggest.
std::vector<double> ThirdShares(const DataSetValues& set) {
    if (!set.z.empty())
        return set.z;
    double largest = 0;
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
        if (std::isfinite(set.x[i] + set.y[i]))
            largest = std::max(largest, set.x[i] + set.y[i]);
    const double whole = largest > 1.0 + 1e-9 ? 100.0 : 1.0;
    std::vector<double> third;
    for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
        third.push_back(whole - set.x[i] - set.y[i]);
    return third;
}

} // namespace

void PaintTernaryGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 2 || frame.height() < 2)
        return;
    const Handle text = store.ChildOf(c.graph, Kind::Text);
    const QFont font = FontOf(store, text, c.mapping, c.painter.device());
    const QFontMetricsF metrics(font, c.painter.device());
    const TernaryProjection triangle = TernaryProjection::Inside(frame.adjusted(
        metrics.height() * 3, metrics.height() * 1.5, -metrics.height() * 3, -metrics.height() * 2));
    QPainter& painter = c.painter;
    painter.setFont(font);
    const QPen gridPen(QColor(205, 205, 205), std::max(1.0, c.mapping.Length(5)));
    for (int step = 1; step < 10; ++step) {
        const double f = step / 10.0;
        painter.setPen(gridPen);
        painter.drawLine(triangle.ToDevice(f, 1 - f, 0), triangle.ToDevice(f, 0, 1 - f));
        painter.drawLine(triangle.ToDevice(1 - f, f, 0), triangle.ToDevice(0, f, 1 - f));
        painter.drawLine(triangle.ToDevice(1 - f, 0, f), triangle.ToDevice(0, 1 - f, f));
        if (step % 2 == 0) {
            painter.setPen(TextColourOf(store, text));
            const QString label = QString::number(f, 'f', 1);
            const QPointF bottom = triangle.ToDevice(1 - f, f, 0);
            painter.drawText(QRectF(bottom.x() - 50, bottom.y() + 2, 100, metrics.height()), Qt::AlignHCenter,
                             label);
        }
    }
    painter.setPen(PenOf(store, store.ChildOf(AxisOf(store, c.graph, 1), Kind::Line), c.mapping));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({triangle.first, triangle.second, triangle.third}));
    // Corner titles: the axes' titles.
    const QPointF corners[3] = {triangle.first, triangle.second, triangle.third};
    const QPointF shifts[3] = {
        {-metrics.height(), metrics.height()}, {metrics.height(), metrics.height()}, {0, -metrics.height()}};
    painter.setPen(TextColourOf(store, text));
    for (int d = 0; d < 3; ++d) {
        const QString title = QString::fromStdString(store.TextOf(AxisOf(store, c.graph, d + 1), kAxisTitle));
        const double width = metrics.horizontalAdvance(title);
        const QPointF at = corners[d] + shifts[d];
        painter.drawText(QRectF(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height()),
                         Qt::AlignCenter, title);
    }
    for (const PlotValues& plot : ReadGraphPlots(store, c.graph, c.columns)) {
        const Handle symbol = store.ChildOf(plot.plot, Kind::Symbol);
        int index = 0;
        for (const DataSetValues& set : plot.sets) {
            const std::vector<double> third = ThirdShares(set);
            std::vector<QPointF> points;
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size() && i < third.size(); ++i)
                points.push_back(triangle.ToDevice(set.x[i], set.y[i], third[i]));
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
