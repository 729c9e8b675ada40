#include "engines/pagewin/render/legend_painter.h"

#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>

namespace pagewin {

namespace {

// What a legend box would cover: the plots' points and bodies (bars) it overlaps, and how
// much of the bodies' area; less is better, compared in that order.
struct Covered {
    std::size_t items = 0;
    double area = 0;
    bool operator<(const Covered& other) const {
        return items != other.items ? items < other.items : area < other.area;
    }
};

constexpr std::size_t kCorners = 4;

// What each of the boxes would cover: the plots' points inside it, and the bodies of the plots
// drawn with bodies instead, with their area. The points are placed one by one as they are
// met, never gathered.
std::array<Covered, kCorners> CoveredBy(const std::array<QRectF, kCorners>& boxes, const ObjectStore& store,
                                        const std::vector<PlotValues>& plots,
                                        const std::vector<PlotFrame>& frames) {
    std::array<Covered, kCorners> covered{};
    std::vector<QRectF> bodies;
    for (std::size_t p = 0; p < plots.size() && p < frames.size(); ++p) {
        const PlotValues& plot = plots[p];
        const PlotFrame& frame = frames[p];
        const PlotRenderer* renderer = CartesianRendererOf(plot.kind);
        if (renderer && renderer->bodies) {
            renderer->bodies(store, plot, frame, bodies);
            continue;
        }
        for (const DataSetValues& set : plot.sets)
            for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
                const QPointF point = frame.ToDevice(set.x[i], set.y[i]);
                for (std::size_t b = 0; b < kCorners; ++b)
                    covered[b].items += boxes[b].contains(point);
            }
    }
    for (const QRectF& body : bodies)
        for (std::size_t b = 0; b < kCorners; ++b) {
            const QRectF common = boxes[b].intersected(body);
            if (common.isEmpty())
                continue;
            ++covered[b].items;
            covered[b].area += common.width() * common.height();
        }
    return covered;
}

} // namespace

void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const std::vector<PlotFrame>& frames,
                 const QRectF& frame, const PageMapping& mapping) {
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
    const std::array<QRectF, kCorners> boxes = {
        QRectF({frame.right() - pad - size.width(), frame.top() + pad}, size),
        QRectF({frame.left() + pad, frame.top() + pad}, size),
        QRectF({frame.right() - pad - size.width(), frame.bottom() - pad - size.height()}, size),
        QRectF({frame.left() + pad, frame.bottom() - pad - size.height()}, size)};
    const std::array<Covered, kCorners> covered = CoveredBy(boxes, store, plots, frames);
    QRectF box = boxes[0];
    Covered fewest = covered[0];
    for (std::size_t b = 1; b < kCorners; ++b)
        if (covered[b] < fewest) {
            fewest = covered[b];
            box = boxes[b];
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
