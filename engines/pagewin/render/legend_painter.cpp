/*
 * Builds, places and draws a graph's legend, one row for each data set that is listed.
 * LegendCoverage comes first and gives a coverage of the frame only when the place is automatic;
 * PaintLegend later asks that coverage where the legend would hide the plots. PaintLegend gathers
 * the names, measures the box from them, chooses its place, records it for hits and then paints
 * the box and its rows. Both take their spacing from the same font, so the gaps they work with
 * agree.
 */
#include "engines/pagewin/render/legend_painter.h"

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace pagewin {

namespace {

// The kinds a legend names: each of their data sets looks apart. Sets that stand at their
// numbers are named on their category axis instead, and contours by their labels.
bool Listed(const PlotValues& plot) {
    return plot.kind == PlotKind::XY || plot.kind == PlotKind::Bar || plot.kind == PlotKind::StackedBar;
}

// The legend's font: the average width of its characters spaces the legend.
QFont LegendFont(const QPainter& painter, const ObjectStore& store, Handle graph,
                 const PageMapping& mapping) {
    return FontOf(store, store.ChildOf(graph, Kind::Text), mapping, painter.device());
}

} // namespace

std::optional<PlotCoverage> LegendCoverage(const QPainter& painter, const ObjectStore& store, Handle graph,
                                           const QRectF& frame, const PageMapping& mapping) {
    // The other places are fixed by the graph's attributes, and PaintLegend does not consult a
    // coverage for them.
    if (static_cast<LegendPlace>(store.SignedOf(graph, kGraphLegendPlace)) != LegendPlace::Automatic)
        return std::nullopt;
    const double pad =
        QFontMetricsF(LegendFont(painter, store, graph, mapping), painter.device()).averageCharWidth();
    // Half the legend's padding, the gap that the automatic place keeps from the plots, but at
    // least 2: a character width of 7 gives 3.5 and one of 3 gives 2.
    return PlotCoverage(frame, std::max(2.0, pad / 2));
}

void PaintLegend(QPainter& painter, const ObjectStore& store, Handle graph,
                 const std::vector<PlotValues>& plots, const PlotCoverage* coverage, const QRectF& frame,
                 double clearRight, const PageMapping& mapping, HitMap* hits) {
    struct Entry {
        Handle plot;
        // The set's position in its own plot, counting numbered sets that are skipped, and not the
        // row in the legend. It picks the pen, brush, symbol and colour of the sample, so it must
        // not be renumbered.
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
            // A set without a name takes its plot's, with a number from 1 when the plot has
            // several sets: the second set of "Flow" becomes "Flow 2", a lone one just "Flow".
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
    // Lines are matched to rows across all the plots, not per plot; lines beyond the last row are
    // ignored, and rows beyond the last line keep their names.
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(texts.size()); ++i) {
        const QString text = texts[static_cast<qsizetype>(i)].trimmed();
        if (!text.isEmpty())
            entries[i].name = text;
    }
    const QFont font = LegendFont(painter, store, graph, mapping);
    const QFontMetricsF metrics(font, painter.device());
    // Each row as high as a line of text, or as the largest symbol sample and a little more.
    double line = metrics.height() * 1.2;
    for (const Entry& entry : entries)
        if (static_cast<PlotKind>(store.SignedOf(entry.plot, kPlotKind)) == PlotKind::XY &&
            (ShownParts(store, entry.plot) & kPlotShowsSymbols))
            line = std::max(line, SymbolSizeOf(store, entry.plot, mapping) * 1.2);
    const double sample = mapping.Length(300);
    // Measured only now, after the user's texts have replaced names, so that the box fits what is
    // drawn.
    double width = 0;
    for (const Entry& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.name));
    const double pad = metrics.averageCharWidth();
    // The three pads stand before the sample, between sample and name, and after the name; half a
    // pad lies above the rows and half below. A widest name of 80, a sample of 40, a pad of 6 and
    // two rows of 15 give 138 by 36.
    const QSizeF size(width + sample + 3 * pad, line * static_cast<double>(entries.size()) + pad);
    const double left = frame.left() + pad;
    const double right = frame.right() - pad - size.width();
    const double middle = frame.center().x() - size.width() / 2;
    const double top = frame.top() + pad;
    const double bottom = frame.bottom() - pad - size.height();
    const double centre = frame.center().y() - size.height() / 2;
    // Starts outside the frame on the right, past whichever reaches farther, the frame or
    // clearRight. The box stays here when the automatic search finds no room or when the stored
    // place matches no case below.
    QRectF box(QPointF(std::max(frame.right(), clearRight) + 2 * pad, frame.top()), size);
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
        // The offsets are signed and counted from the frame's top left corner, so a free legend
        // may also stand above the frame or to its left.
        box.moveTopLeft(frame.topLeft() + QPointF(mapping.Length(store.SignedOf(graph, kGraphLegendLeft)),
                                                  mapping.Length(store.SignedOf(graph, kGraphLegendTop))));
        break;
    case LegendPlace::Automatic: {
        // Inside the frame where it covers nothing the plots draw, keeping a small gap from
        // them: the corners first, then the middles of the sides; outside the frame to its
        // right, beyond what the axes draw there, when no such place is free.
        const QPointF places[] = {{right, top},  {left, top},      {right, bottom}, {left, bottom},
                                  {middle, top}, {middle, bottom}, {right, centre}, {left, centre}};
        for (const QPointF& place : places) {
            const QRectF candidate(place, size);
            // The legend itself must fit in the frame, while the coverage is asked about a box
            // half a pad larger on each side. Without a coverage no place inside is accepted, and
            // the legend goes outside.
            if (frame.contains(candidate) && coverage &&
                !coverage->Covers(candidate.adjusted(-pad / 2, -pad / 2, pad / 2, pad / 2))) {
                box = candidate;
                break;
            }
        }
        break;
    }
    }
    // Records the box alone; the shadow does not count as part of the legend.
    if (hits)
        hits->AddArea(graph, kHitGraphLegend, box);
    painter.save();
    const auto frameKind = static_cast<LegendFrame>(store.SignedOf(graph, kGraphLegendFrame));
    const double edge = std::max(1.0, mapping.Length(7));
    // Painted before the box, whose white fill then hides all of the shadow but the strips at the
    // right and the bottom.
    if (frameKind == LegendFrame::Shadow) {
        const double offset = std::max(2.0, mapping.Length(40));
        painter.fillRect(box.translated(offset, offset), Qt::darkGray);
    }
    // Without a frame only the outline goes; the white background is still filled.
    painter.setPen(frameKind == LegendFrame::None ? QPen(Qt::NoPen) : QPen(Qt::black, edge));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // The middle of the row: with a pad of 6 and rows of 15, the first two lie 10.5 and 25.5
        // below the top of the box.
        const double y = box.top() + pad / 2 + line * (static_cast<double>(i) + 0.5);
        const QPointF start(box.left() + pad, y);
        const QPointF end(start.x() + sample, y);
        const auto kind = static_cast<PlotKind>(store.SignedOf(entry.plot, kPlotKind));
        const std::uint32_t display = ShownParts(store, entry.plot);
        if (kind == PlotKind::XY) {
            // The line comes before the symbol, so that the symbol lies on top of it at the middle
            // of the sample.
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
                // As large as the plot draws it.
                DrawSymbols(painter, {(start + end) / 2}, box, type, SymbolSizeOf(store, entry.plot, mapping),
                            colour);
            }
        } else {
            painter.setPen(PenOf(store, store.ChildOf(entry.plot, Kind::Line), mapping, entry.index));
            painter.setBrush(BrushOf(store, store.ChildOf(entry.plot, Kind::Fill), entry.index));
            // A block six tenths of the row high, centred on it, which leaves a gap between the
            // samples of neighbouring rows: 9 of 15.
            painter.drawRect(QRectF(start.x(), y - line * 0.3, sample, line * 0.6));
        }
        // The sample may have left its own pen set, and the names are drawn in black whatever it
        // was.
        painter.setPen(Qt::black);
        // The extra pad takes the rectangle up to the right edge of the box, so the widest name
        // has room to spare.
        painter.drawText(QRectF(end.x() + pad, y - line / 2, width + pad, line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    // Undoes the pen, brush and font set since the save, so the caller's painter comes back as it
    // was.
    painter.restore();
}

} // namespace pagewin
