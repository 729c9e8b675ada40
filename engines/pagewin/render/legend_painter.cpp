#include "engines/pagewin/render/legend_painter.h"

#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>

#include <algorithm>

namespace pagewin {

namespace {

// How many of the plots' points fall in the box.
std::size_t PointsIn(const QRectF& box, const std::vector<PlotValues>& plots, const PlotFrame& frame) {
    std::size_t count = 0;
    for (const PlotValues& plot : plots)
        for (const DataSetValues& set : plot.sets)
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i)
                if (box.contains(frame.ToDevice(set.x[i], set.y[i])))
                    ++count;
    return count;
}

} // namespace

void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const PlotFrame& plotFrame,
                 const PageMapping& mapping) {
    const QRectF& frame = plotFrame.frame;
    struct Entry {
        Handle plot;
        int index;
        QString name;
    };
    std::vector<Entry> entries;
    for (const PlotValues& plot : plots)
        for (std::size_t i = 0; i < plot.sets.size(); ++i) {
            std::string name = plot.sets[i].name;
            if (name.empty())
                name = store.TextOf(plot.plot, kPlotName) +
                       (plot.sets.size() > 1 ? " " + std::to_string(i + 1) : "");
            entries.push_back({plot.plot, static_cast<int>(i), QString::fromStdString(name)});
        }
    if (entries.empty())
        return;
    const Handle text = store.ChildOf(graph, Kind::Text);
    const QFont font = FontOf(store, text, mapping, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height() * 1.2;
    const double sample = mapping.Length(300);
    double width = 0;
    for (const Entry& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.name));
    const double pad = metrics.averageCharWidth();
    const QSizeF size(width + sample + 3 * pad, line * static_cast<double>(entries.size()) + pad);
    // Top right, top left, bottom right, bottom left: the first that covers fewest points.
    const QPointF corners[] = {{frame.right() - pad - size.width(), frame.top() + pad},
                               {frame.left() + pad, frame.top() + pad},
                               {frame.right() - pad - size.width(), frame.bottom() - pad - size.height()},
                               {frame.left() + pad, frame.bottom() - pad - size.height()}};
    QRectF box(corners[0], size);
    std::size_t fewest = PointsIn(box, plots, plotFrame);
    for (const QPointF& corner : corners) {
        const std::size_t covered = PointsIn(QRectF(corner, size), plots, plotFrame);
        if (covered < fewest) {
            fewest = covered;
            box = QRectF(corner, size);
        }
    }
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, mapping.Length(7))));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const double y = box.top() + pad / 2 + line * (static_cast<double>(i) + 0.5);
        const QPointF left(box.left() + pad, y);
        const QPointF right(left.x() + sample, y);
        const auto kind = static_cast<PlotKind>(store.SignedOf(entry.plot, kPlotKind));
        const std::uint32_t display = ShownParts(store, entry.plot);
        if (kind == PlotKind::XY) {
            if (display & kPlotShowsLines) {
                painter.setPen(PenOf(store, store.ChildOf(entry.plot, Kind::Line), mapping, entry.index));
                painter.drawLine(left, right);
            }
            if (display & kPlotShowsSymbols) {
                const Handle symbol = store.ChildOf(entry.plot, Kind::Symbol);
                const auto type = RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                                 store.IntegerOf(symbol, kSymbolTypeRepeat), entry.index);
                const QColor colour =
                    RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                   store.IntegerOf(symbol, kSymbolColourRepeat), entry.index);
                const QPointF centre = (left + right) / 2;
                DrawSymbols(painter, {centre}, box, type, mapping.Length(store.SignedOf(symbol, kSymbolSize)),
                            colour);
            }
        } else {
            painter.setPen(PenOf(store, store.ChildOf(entry.plot, Kind::Line), mapping, entry.index));
            painter.setBrush(BrushOf(store, store.ChildOf(entry.plot, Kind::Fill), entry.index));
            painter.drawRect(QRectF(left.x(), y - line * 0.3, sample, line * 0.6));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(right.x() + pad, y - line / 2, width + pad, line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    painter.restore();
}

} // namespace pagewin
