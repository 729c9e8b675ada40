#include "engines/pagewin/render/legend_painter.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/error_bars.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pagewin {

namespace {

// What the plots cover inside the frame, cell by cell: a mark wherever a symbol, a line, an
// error bar or a body (bar, box) is drawn. A legend box may stand only where no cell is marked.
class Coverage {
public:
    Coverage(const QRectF& frame, double cell)
        : frame_(frame), cell_(cell),
          columns_(std::max(1, static_cast<int>(std::ceil(frame.width() / cell)))),
          rows_(std::max(1, static_cast<int>(std::ceil(frame.height() / cell)))),
          marks_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

    void Mark(const QRectF& area) {
        const QRectF inside = area.intersected(frame_);
        if (inside.isEmpty() && !frame_.contains(area.center()))
            return;
        MarkCells(inside.left(), inside.top(), inside.right(), inside.bottom());
    }
    // The square `half` either side of the point: the cells Mark marks for it, worked out
    // without a rectangle of its own, as a million points need.
    void MarkSquare(QPointF centre, double half) {
        const double left = std::max(centre.x() - half, frame_.left());
        const double right = std::min(centre.x() + half, frame_.right());
        const double top = std::max(centre.y() - half, frame_.top());
        const double bottom = std::min(centre.y() + half, frame_.bottom());
        if (left < right && top < bottom)
            MarkCells(left, top, right, bottom);
    }
    // The line from a to b; a line drawn wide marks `half` either side of its middle.
    void Mark(QPointF a, QPointF b, double half = 0) {
        if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
            return;
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const int steps = std::min(100000, static_cast<int>(std::ceil(length / (cell_ / 2))) + 1);
        for (int i = 0; i <= steps; ++i) {
            const QPointF p = a + (b - a) * (static_cast<double>(i) / steps);
            if (half > 0)
                MarkSquare(p, half);
            else if (frame_.contains(p))
                marks_[Index(Column(p.x()), Row(p.y()))] = 1;
        }
    }
    // Every line of the path (moves and lines only), `half` either side.
    void Mark(const QPainterPath& path, double half) {
        for (int i = 1; i < path.elementCount(); ++i) {
            const QPainterPath::Element to = path.elementAt(i);
            if (to.isLineTo())
                Mark(path.elementAt(i - 1), to, half);
        }
    }
    // Whether the box covers a marked cell.
    bool Covers(const QRectF& box) const {
        const QRectF inside = box.intersected(frame_);
        if (inside.isEmpty())
            return false;
        for (int r = Row(inside.top()); r <= Row(inside.bottom()); ++r)
            for (int c = Column(inside.left()); c <= Column(inside.right()); ++c)
                if (marks_[Index(c, r)])
                    return true;
        return false;
    }

private:
    void MarkCells(double left, double top, double right, double bottom) {
        const int first = Column(left);
        const int last = Column(right);
        for (int r = Row(top); r <= Row(bottom); ++r) {
            unsigned char* row = marks_.data() + Index(0, r);
            std::fill(row + first, row + last + 1, static_cast<unsigned char>(1));
        }
    }
    int Column(double x) const {
        return std::clamp(static_cast<int>((x - frame_.left()) / cell_), 0, columns_ - 1);
    }
    int Row(double y) const { return std::clamp(static_cast<int>((y - frame_.top()) / cell_), 0, rows_ - 1); }
    std::size_t Index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    }

    QRectF frame_;
    double cell_;
    int columns_;
    int rows_;
    std::vector<unsigned char> marks_;
};

void MarkPlot(Coverage& coverage, const ObjectStore& store, const PlotValues& plot, const PlotFrame& frame,
              const PageMapping& mapping) {
    const PlotRenderer* renderer = CartesianRendererOf(plot.kind);
    if (renderer && renderer->bodies) {
        std::vector<QRectF> bodies;
        renderer->bodies(store, plot, frame, bodies);
        for (const QRectF& body : bodies)
            coverage.Mark(body);
        return;
    }
    if (plot.kind != PlotKind::XY)
        return;
    const std::uint32_t shown = ShownParts(store, plot.plot);
    const double half =
        (shown & kPlotShowsSymbols)
            ? mapping.Length(store.SignedOf(store.ChildOf(plot.plot, Kind::Symbol), kSymbolSize)) *
                      store.SignedOf(plot.plot, kPlotSymbolScale) / 200.0 +
                  1
            : 1.5;
    const auto variant = static_cast<LineVariant>(store.SignedOf(plot.plot, kPlotLineVariant));
    const std::uint32_t style = store.IntegerOf(plot.plot, kPlotStyle);
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, plot.plot, mapping);
    // The error bars as they are drawn, caps and all, as wide as their pen and a pixel more
    // either side for smoothing.
    const double barPen = errorBars.width > 0
                              ? errorBars.width
                              : PenOf(store, store.ChildOf(plot.plot, Kind::Line), mapping).widthF();
    const double errorReach = std::max(1.0, barPen) / 2 + 1;
    for (const DataSetValues& set : plot.sets) {
        QPointF previous(std::nan(""), std::nan(""));
        for (std::size_t i = 0; i < set.x.size() && i < set.y.size(); ++i) {
            const QPointF p = frame.ToDevice(set.x[i], set.y[i]);
            if (!std::isfinite(p.x() + p.y())) {
                previous = p;
                continue;
            }
            coverage.MarkSquare(p, half);
            if (shown & kPlotShowsLines) {
                if (variant == LineVariant::StepHorizontal || variant == LineVariant::StepVertical ||
                    variant == LineVariant::StepCentred) {
                    coverage.Mark(previous, QPointF(p.x(), previous.y()));
                    coverage.Mark(previous, QPointF(previous.x(), p.y()));
                    coverage.Mark(QPointF(p.x(), previous.y()), p);
                    coverage.Mark(QPointF(previous.x(), p.y()), p);
                } else if (variant == LineVariant::Needles) {
                    coverage.Mark(p, QPointF(p.x(), frame.frame.bottom()));
                } else {
                    coverage.Mark(previous, p);
                }
            }
            if (style & kStyleDropLinesY)
                coverage.Mark(p, QPointF(p.x(), frame.frame.bottom()));
            if (style & kStyleDropLinesX)
                coverage.Mark(p, QPointF(frame.frame.left(), p.y()));
            QPainterPath bars;
            if (errorBars.ofY && i < set.yErrors.size())
                AddErrorBar(bars, frame, set.x[i], set.y[i], set.yErrors[i], false, errorBars);
            if (errorBars.ofX && i < set.xErrors.size())
                AddErrorBar(bars, frame, set.y[i], set.x[i], set.xErrors[i], true, errorBars);
            coverage.Mark(bars, errorReach);
            previous = p;
        }
    }
}

// The kinds a legend names: each of their data sets looks apart. Sets that stand at their
// numbers are named on their category axis instead, and contours by their labels.
bool Listed(const PlotValues& plot) {
    return plot.kind == PlotKind::XY || plot.kind == PlotKind::Bar || plot.kind == PlotKind::StackedBar;
}

} // namespace

void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const std::vector<PlotFrame>& frames,
                 const QRectF& frame, const PageMapping& mapping, HitMap* hits) {
    struct Entry {
        Handle plot;
        int index;
        QString name;
    };
    std::vector<Entry> entries;
    for (const PlotValues& plot : plots) {
        if (!Listed(plot))
            continue;
        for (std::size_t i = 0; i < plot.sets.size(); ++i) {
            if (plot.sets[i].numbered)
                continue;
            std::string name = plot.sets[i].name;
            if (name.empty())
                name = store.TextOf(plot.plot, kPlotName) +
                       (plot.sets.size() > 1 ? " " + std::to_string(i + 1) : "");
            entries.push_back({plot.plot, static_cast<int>(i), QString::fromStdString(name)});
        }
    }
    if (entries.empty())
        return;
    // The user's texts, one line per entry in order; a blank line keeps the set's name.
    const QStringList texts = QString::fromStdString(store.TextOf(graph, kGraphLegendTexts)).split('\n');
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(texts.size()); ++i) {
        const QString text = texts[static_cast<qsizetype>(i)].trimmed();
        if (!text.isEmpty())
            entries[i].name = text;
    }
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
    const double left = frame.left() + pad;
    const double right = frame.right() - pad - size.width();
    const double middle = frame.center().x() - size.width() / 2;
    const double top = frame.top() + pad;
    const double bottom = frame.bottom() - pad - size.height();
    const double centre = frame.center().y() - size.height() / 2;
    QRectF box(QPointF(frame.right() + 2 * pad, frame.top()), size);
    switch (static_cast<LegendPlace>(store.SignedOf(graph, kGraphLegendPlace))) {
    case LegendPlace::TopRight:
        box.moveTopLeft({right, top});
        break;
    case LegendPlace::TopLeft:
        box.moveTopLeft({left, top});
        break;
    case LegendPlace::BottomRight:
        box.moveTopLeft({right, bottom});
        break;
    case LegendPlace::BottomLeft:
        box.moveTopLeft({left, bottom});
        break;
    case LegendPlace::Free:
        box.moveTopLeft(frame.topLeft() + QPointF(mapping.Length(store.SignedOf(graph, kGraphLegendLeft)),
                                                  mapping.Length(store.SignedOf(graph, kGraphLegendTop))));
        break;
    case LegendPlace::Automatic: {
        // Inside the frame where it covers nothing the plots draw, keeping a small gap from
        // them: the corners first, then the middles of the sides; outside the frame to its
        // right when no such place is free.
        Coverage coverage(frame, std::max(2.0, pad / 2));
        for (std::size_t p = 0; p < plots.size() && p < frames.size(); ++p)
            MarkPlot(coverage, store, plots[p], frames[p], mapping);
        const QPointF places[] = {{right, top},  {left, top},      {right, bottom}, {left, bottom},
                                  {middle, top}, {middle, bottom}, {right, centre}, {left, centre}};
        for (const QPointF& place : places) {
            const QRectF candidate(place, size);
            if (frame.contains(candidate) &&
                !coverage.Covers(candidate.adjusted(-pad / 2, -pad / 2, pad / 2, pad / 2))) {
                box = candidate;
                break;
            }
        }
        break;
    }
    }
    if (hits)
        hits->AddArea(graph, kHitGraphLegend, box);
    painter.save();
    const auto frameKind = static_cast<LegendFrame>(store.SignedOf(graph, kGraphLegendFrame));
    const double edge = std::max(1.0, mapping.Length(7));
    if (frameKind == LegendFrame::Shadow) {
        const double offset = std::max(2.0, mapping.Length(40));
        painter.fillRect(box.translated(offset, offset), Qt::darkGray);
    }
    painter.setPen(frameKind == LegendFrame::None ? QPen(Qt::NoPen) : QPen(Qt::black, edge));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const double y = box.top() + pad / 2 + line * (static_cast<double>(i) + 0.5);
        const QPointF start(box.left() + pad, y);
        const QPointF end(start.x() + sample, y);
        const auto kind = static_cast<PlotKind>(store.SignedOf(entry.plot, kPlotKind));
        const std::uint32_t display = ShownParts(store, entry.plot);
        if (kind == PlotKind::XY) {
            if (display & kPlotShowsLines) {
                painter.setPen(PenOf(store, store.ChildOf(entry.plot, Kind::Line), mapping, entry.index));
                painter.drawLine(start, end);
            }
            if (display & kPlotShowsSymbols) {
                const Handle symbol = store.ChildOf(entry.plot, Kind::Symbol);
                const auto type = RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                                 store.IntegerOf(symbol, kSymbolTypeRepeat), entry.index);
                const QColor colour =
                    RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                   store.IntegerOf(symbol, kSymbolColourRepeat), entry.index);
                DrawSymbols(painter, {(start + end) / 2}, box, type,
                            mapping.Length(store.SignedOf(symbol, kSymbolSize)), colour);
            }
        } else {
            painter.setPen(PenOf(store, store.ChildOf(entry.plot, Kind::Line), mapping, entry.index));
            painter.setBrush(BrushOf(store, store.ChildOf(entry.plot, Kind::Fill), entry.index));
            painter.drawRect(QRectF(start.x(), y - line * 0.3, sample, line * 0.6));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(end.x() + pad, y - line / 2, width + pad, line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    painter.restore();
}

} // namespace pagewin
