/*
 * Keeps a grid of byte flags over the graph's frame and answers whether a box meets a flagged
 * cell. MarkXYSet and MarkBodies turn what a plot draws into points, segments, paths and
 * rectangles, which the Mark overloads reduce to cells. Flags are set and never cleared, so the
 * order of marking does not matter, but Covers knows only what was marked before it is asked.
 */
#include "engines/pagewin/render/plot_coverage.h"

#include "engines/pagewin/render/error_bars.h"
#include "engines/pagewin/render/plot_style.h"

#include <algorithm>
#include <cmath>

namespace pagewin {

// Counts round up so that a partial last cell gets its own column or row: a frame 105 wide with
// cells of 10 has 11 columns. At least one of each keeps the clamps in Column and Row valid. The
// cell size is a divisor and must be above zero.
PlotCoverage::PlotCoverage(const QRectF& frame, double cell)
    : frame_(frame), cell_(cell), columns_(std::max(1, static_cast<int>(std::ceil(frame.width() / cell)))),
      rows_(std::max(1, static_cast<int>(std::ceil(frame.height() / cell)))),
      marks_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

void PlotCoverage::Mark(const QRectF& area) {
    const QRectF inside = area.intersected(frame_);
    if (inside.isEmpty() && !frame_.contains(area.center()))
        return;
    MarkCells(inside.left(), inside.top(), inside.right(), inside.bottom());
}

void PlotCoverage::Mark(QPointF a, QPointF b, double half) {
    // One NaN or infinite coordinate spoils the sum, so a segment with a missing end marks
    // nothing; MarkXYSet relies on this for gaps.
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
        return;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Samples lie at most half a cell apart below the cap: a length of 100 with cells of 10 takes
    // 21 steps. The added one keeps the divisor above zero when both ends coincide.
    const int steps = std::min(100000, static_cast<int>(std::ceil(length / (cell_ / 2))) + 1);
    for (int i = 0; i <= steps; ++i) {
        const QPointF p = a + (b - a) * (static_cast<double>(i) / steps);
        // MarkSquare clips for itself, but a bare point must be tested first, because Column and
        // Row would clamp an outside point onto a border cell.
        if (half > 0)
            MarkSquare(p, half);
        else if (frame_.contains(p))
            marks_[Index(Column(p.x()), Row(p.y()))] = 1;
    }
}

void PlotCoverage::Mark(const QPainterPath& path, double half) {
    // Each line runs from the element before it; a move only starts a new piece, so the gap it
    // jumps stays unmarked.
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element to = path.elementAt(i);
        if (to.isLineTo())
            Mark(path.elementAt(i - 1), to, half);
    }
}

bool PlotCoverage::Covers(const QRectF& box) const {
    const QRectF inside = box.intersected(frame_);
    if (inside.isEmpty())
        return false;
    // Both end cells are included: with the frame starting at 0 and cells of 10, a box from 20 to
    // 40 looks at columns 2 to 4.
    for (int r = Row(inside.top()); r <= Row(inside.bottom()); ++r)
        for (int c = Column(inside.left()); c <= Column(inside.right()); ++c)
            if (marks_[Index(c, r)])
                return true;
    return false;
}

void MarkXYSet(PlotCoverage& coverage, const ObjectStore& store, Handle plot, const DataSetValues& set,
               const std::vector<QPointF>& points, const PlotFrame& frame, const PageMapping& mapping) {
    const std::uint32_t shown = ShownParts(store, plot);
    // Each finite point marks a square even when symbols are hidden; a symbol size of 9 gives a
    // half width of 5.5.
    const double half = (shown & kPlotShowsSymbols) ? SymbolSizeOf(store, plot, mapping) / 2 + 1 : 1.5;
    const auto variant = static_cast<LineVariant>(store.SignedOf(plot, kPlotLineVariant));
    const std::uint32_t style = store.IntegerOf(plot, kPlotStyle);
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, plot, mapping);
    const bool hasErrors = (errorBars.ofY && !set.yErrors.empty()) || (errorBars.ofX && !set.xErrors.empty());
    // The error bars as they are drawn, caps and all, as wide as their pen and a pixel more
    // either side for smoothing.
    const double barPen = errorBars.width > 0
                              ? errorBars.width
                              : PenOf(store, store.ChildOf(plot, Kind::Line), mapping).widthF();
    // A pen 3 wide reaches 2.5 from its middle; pens thinner than 1 count as 1 and reach 1.5.
    const double errorReach = std::max(1.0, barPen) / 2 + 1;
    QPainterPath bars;
    // NaN stands for no previous point, so the first point marks no line leading to it.
    QPointF previous(std::nan(""), std::nan(""));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        if (!std::isfinite(p.x() + p.y())) {
            // Remembering the missing point breaks the line here, as the next segment starts from
            // a value that is not finite.
            previous = p;
            continue;
        }
        coverage.MarkSquare(p, half);
        if (shown & kPlotShowsLines) {
            if (variant == LineVariant::StepHorizontal || variant == LineVariant::StepVertical ||
                variant == LineVariant::StepCentred) {
                // Both ways round the corner are marked for every step variant: from (0, 0) to
                // (10, 5), through (10, 0) and through (0, 5).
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
        if (hasErrors) {
            bars.clear(); // one path for every point's bars, its storage kept
            // The same index reads the point and its sheet values, so the points must match the
            // set's rows one to one.
            if (errorBars.ofY && i < set.yErrors.size())
                AddErrorBar(bars, frame, set.x[i], set.y[i], set.yErrors[i], false, errorBars);
            if (errorBars.ofX && i < set.xErrors.size())
                AddErrorBar(bars, frame, set.y[i], set.x[i], set.xErrors[i], true, errorBars);
            coverage.Mark(bars, errorReach);
        }
        previous = p;
    }
}

void MarkBodies(PlotCoverage& coverage, const ObjectStore& store, const PlotValues& plot,
                const PlotFrame& frame) {
    const PlotRenderer* renderer = CartesianRendererOf(plot.kind);
    if (!renderer || !renderer->bodies)
        return;
    std::vector<QRectF> bodies;
    renderer->bodies(store, plot, frame, bodies);
    for (const QRectF& body : bodies)
        coverage.Mark(body);
}

} // namespace pagewin
