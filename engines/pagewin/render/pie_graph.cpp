// Pie graphs: the first data set's values (its one column, in whichever dimension) as slices of a circle,
// clockwise from twelve o'clock, each slice's angle its share of the total; non-positive and missing values
// take no slice. Labels give the category (or the row) and the share.

#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/pie_layout.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_style.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace pagewin {

void PaintPieGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    const std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    if (plots.empty() || plots.front().sets.empty() || frame.width() < 2 || frame.height() < 2)
        return;
    const DataSetValues& set = plots.front().sets.front();
    const Handle plot = plots.front().plot;
    const std::vector<PieSlice> slices = LayOutPie(ValuesOf(set));
    const Handle text = store.ChildOf(c.graph, Kind::Text);
    const QFont font = FontOf(store, text, c.mapping, c.painter.device());
    const QFontMetricsF metrics(font, c.painter.device());
    // Room for the labels around the circle.
    const double radius = std::max(1.0, std::min(frame.width(), frame.height()) / 2 - metrics.height() * 1.8);
    const QRectF circle(frame.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const QPen edge = PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping);
    const Handle fill = store.ChildOf(plot, Kind::Fill);
    c.painter.setFont(font);
    for (const PieSlice& slice : slices) {
        QBrush brush = BrushOf(store, fill, static_cast<int>(slice.row));
        if (store.IntegerOf(fill, kFillColourRepeat) == kRepeatNone)
            brush.setColor(ColourOf(kColourAutomatic, static_cast<int>(slice.row) + 1));
        c.painter.setPen(edge);
        c.painter.setBrush(brush);
        // Qt counts sixteenths of a degree anticlockwise from three o'clock.
        c.painter.drawPie(circle, static_cast<int>(std::lround((90.0 - slice.start) * 16)),
                          -static_cast<int>(std::lround(slice.sweep * 16)));
        if (c.hits) {
            // Qt's paths count degrees anticlockwise from three o'clock.
            QPainterPath wedge(circle.center());
            wedge.arcTo(circle, 90.0 - slice.start, -slice.sweep);
            wedge.closeSubpath();
            c.hits->AddArea(set.set, kHitDataSlices, wedge);
        }
        const double middle = (slice.start + slice.sweep / 2) * M_PI / 180.0;
        const QPointF direction(std::sin(middle), -std::cos(middle));
        const QString label = QStringLiteral("%1 (%2%)")
                                  .arg(slice.row < set.categories.size() && !set.categories[slice.row].empty()
                                           ? QString::fromStdString(set.categories[slice.row])
                                           : QString::number(slice.row + 1))
                                  .arg(QString::number(slice.sweep / 3.6, 'f', 1));
        const QPointF anchor = circle.center() + direction * (radius + metrics.height() * 0.9);
        const double width = metrics.horizontalAdvance(label);
        c.painter.setPen(TextColourOf(store, text));
        c.painter.drawText(QRectF(anchor.x() - width / 2 + direction.x() * width / 2,
                                  anchor.y() - metrics.height() / 2, width, metrics.height()),
                           Qt::AlignCenter, label);
    }
}

} // namespace pagewin
