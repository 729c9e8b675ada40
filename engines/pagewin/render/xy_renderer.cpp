// XY plots: symbols, lines (straight, spline, steps, needles) and error bars of each data set.

#include "engines/pagewin/render/dense_points.h"
#include "engines/pagewin/render/error_bars.h"
#include "engines/pagewin/render/line_sets.h"
#include "engines/pagewin/render/plot_coverage.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/symbol_painter.h"

#include <QPainterPath>

#include <algorithm>
#include <limits>

namespace pagewin {
namespace {

// Widens the axis ranges by the plot's data and its error bars. A row counts only when both its
// values are finite, the same rows that Draw can place, so an x of 900 beside a missing y does not
// stretch the X axis.
void Extent(const ObjectStore& store, const PlotValues& values, ValueRange& x, ValueRange& y) {
    // Needles stand on zero.
    if (store.SignedOf(values.plot, kPlotLineVariant) == static_cast<int>(LineVariant::Needles) &&
        !values.sets.empty())
        y.AddBase(0.0);
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, values.plot, PageMapping{});
    for (const DataSetValues& set : values.sets) {
        // The smallest and largest of each dimension widen the ranges as every value would.
        double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow, yLow = xLow, yHigh = -xLow;
        // Columns may differ in length; rows past the end of the shorter one have no partner and
        // are left out, here as in DevicePoints.
        const std::size_t n = std::min(set.x.size(), set.y.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double vx = set.x[i];
            const double vy = set.y[i];
            if (std::isfinite(vx) && std::isfinite(vy)) {
                xLow = std::min(xLow, vx);
                xHigh = std::max(xHigh, vx);
                yLow = std::min(yLow, vy);
                yHigh = std::max(yHigh, vy);
            }
        }
        for (const double v : {xLow, xHigh})
            x.Add(v);
        for (const double v : {yLow, yHigh})
            y.Add(v);
        AddErrorExtent(set, errorBars, x, y);
    }
}

// The device points of the set, NaN where a value cannot be shown, into a buffer that serves
// every set of the plot.
void DevicePoints(const PlotFrame& frame, const DataSetValues& set, std::vector<QPointF>& points) {
    const std::size_t n = std::min(set.x.size(), set.y.size());
    // Rows that cannot be shown keep their place as NaN instead of being dropped, since DrawLine
    // breaks the line at them.
    points.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = frame.ToDevice(set.x[i], set.y[i]);
}

bool Finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Catmull-Rom through the run of points, as cubic curves.
void AddSpline(QPainterPath& path, const std::vector<QPointF>& run) {
    // The run must not be empty. Each control point lies a sixth of the way along the chord
    // between its point's neighbours: for (0,0), (6,6), (12,0), (18,6) the middle piece gets (8,6)
    // and (10,0). At the two ends the missing neighbour is replaced by the end point itself.
    path.moveTo(run.front());
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
        const QPointF& p0 = run[i == 0 ? 0 : i - 1];
        const QPointF& p1 = run[i];
        const QPointF& p2 = run[i + 1];
        const QPointF& p3 = run[std::min(i + 2, run.size() - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
}

// Appends one unbroken run of finite points to the path as its own subpath, so that successive
// calls on the same path leave the gaps between runs open.
void AddRun(QPainterPath& path, const std::vector<QPointF>& run, LineVariant variant, double zeroY) {
    if (run.empty())
        return;
    switch (variant) {
    case LineVariant::Spline:
        // A run of one or two points has no bend to round, so it leaves the switch and is joined
        // straight below.
        if (run.size() > 2) {
            AddSpline(path, run);
            return;
        }
        break;
    case LineVariant::Needles:
        // Each needle is a subpath of its own from the base line to its point, so neighbouring
        // points are not joined.
        for (const QPointF& p : run) {
            path.moveTo(p.x(), zeroY);
            path.lineTo(p);
        }
        return;
    case LineVariant::StepHorizontal:
    case LineVariant::StepVertical:
    case LineVariant::StepCentred:
        path.moveTo(run.front());
        for (std::size_t i = 1; i < run.size(); ++i) {
            const QPointF& a = run[i - 1];
            const QPointF& b = run[i];
            // From (0,0) to (10,5) the horizontal step turns at (10,0), the vertical one at (0,5),
            // and the centred one at (5,0) and (5,5); all three then end on the point itself.
            if (variant == LineVariant::StepHorizontal) {
                path.lineTo(b.x(), a.y());
            } else if (variant == LineVariant::StepVertical) {
                path.lineTo(a.x(), b.y());
            } else {
                const double middle = (a.x() + b.x()) / 2.0;
                path.lineTo(middle, a.y());
                path.lineTo(middle, b.y());
            }
            path.lineTo(b);
        }
        return;
    default:
        break;
    }
    path.moveTo(run.front());
    for (std::size_t i = 1; i < run.size(); ++i)
        path.lineTo(run[i]);
}

void DrawLine(PlotContext& c, Handle set, const std::vector<QPointF>& points, const QPen& pen) {
    const auto variant = static_cast<LineVariant>(c.store.SignedOf(c.values.plot, kPlotLineVariant));
    // More points than pixels: the reduced line draws the same.
    const bool dense = points.size() > 2 * static_cast<std::size_t>(c.frame.frame.width() + 1);
    // In a frame 500 pixels wide this begins above 2 * 501 = 1002 points. Steps and needles keep
    // all their points, because their shape depends on each one.
    const std::vector<QPointF> line =
        dense && (variant == LineVariant::Straight || variant == LineVariant::Spline) ? ReduceLine(points)
                                                                                      : points;
    // A dense spline's points lie closer than pixels, so straight pieces look the same and spare
    // the cubic curves.
    const LineVariant drawn = dense && variant == LineVariant::Spline ? LineVariant::Straight : variant;
    // Needles stand on zero, but a logarithmic axis has no zero, so there they stand on the value
    // the axis starts from. Device y grows downwards: with an axis from 10 to 20, zero falls below
    // the frame and the base is moved up to its bottom edge.
    double zeroY = c.frame.DeviceY(c.frame.y.IsLog() ? c.frame.y.from : 0.0);
    if (!std::isfinite(zeroY) || zeroY > c.frame.frame.bottom())
        zeroY = c.frame.frame.bottom();
    QPainterPath path;
    std::vector<QPointF> run;
    for (const QPointF& p : line) {
        if (Finite(p)) {
            run.push_back(p);
            continue;
        }
        // A point that cannot be shown ends the run, so the line has a gap there instead of
        // bridging it. Finite points 1, 2, NaN, 4, 5 give two runs of two.
        AddRun(path, run, drawn, zeroY);
        run.clear();
    }
    // The last run has no NaN behind it to end it, so it is added here; when the data ended in a
    // gap the run is empty and AddRun returns at once.
    AddRun(path, run, drawn, zeroY);
    c.painter.strokePath(path, pen);
    if (c.hits)
        c.hits->AddStroke(set, kHitDataLine, path);
}

// Dot plots' lines from each point down to the X axis or across to the Y axis.
void DrawDropLines(PlotContext& c, Handle set, const std::vector<QPointF>& points, const QPen& pen) {
    const std::uint32_t style = c.store.IntegerOf(c.values.plot, kPlotStyle);
    const QRectF& frame = c.frame.frame;
    QPainterPath path;
    for (const QPointF& p : points) {
        if (!Finite(p))
            continue;
        // The flag names the direction of the line, not the axis it reaches: Y lines run down to
        // the frame's bottom, X lines across to its left edge. Both may be set, and then each
        // point gets two.
        if (style & kStyleDropLinesY) {
            path.moveTo(p);
            path.lineTo(p.x(), frame.bottom());
        }
        if (style & kStyleDropLinesX) {
            path.moveTo(p);
            path.lineTo(frame.left(), p.y());
        }
    }
    // A plot without a line has an empty pen, which would make the drop lines vanish, so a thin
    // black dashed one takes its place.
    c.painter.strokePath(path, pen.style() == Qt::NoPen ? QPen(Qt::black, 1.0, Qt::DashLine) : pen);
    if (c.hits)
        c.hits->AddStroke(set, kHitDataDropLines, path);
}

// Paints the data sets in order, each with its drop lines, then its line, error bars and symbols.
// Symbols gather in a shared layer, which has to be flushed before anything of a later set is
// painted that should lie over them.
void Draw(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const Handle line = store.ChildOf(plot, Kind::Line);
    const Handle symbol = store.ChildOf(plot, Kind::Symbol);
    const std::uint32_t display = ShownParts(store, plot);
    const bool dropped = (store.IntegerOf(plot, kPlotStyle) & (kStyleDropLinesX | kStyleDropLinesY)) != 0;
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, plot, c.mapping);
    // The symbols of consecutive data sets are laid over one another in one layer.
    SymbolLayer symbols(c.painter, c.frame.frame);
    int index = 0;
    std::vector<QPointF> points;
    for (const DataSetValues& set : c.values.sets) {
        DevicePoints(c.frame, set, points);
        if (c.coverage)
            MarkXYSet(*c.coverage, store, plot, set, points, c.frame, c.mapping);
        const QPen pen = PenOf(store, line, c.mapping, index);
        // Bars need both the plot's style to ask for them and the set to have error values; a set
        // without them does not force a flush.
        const bool errors =
            (errorBars.ofX && !set.xErrors.empty()) || (errorBars.ofY && !set.yErrors.empty());
        if ((display & kPlotShowsLines) || dropped || errors)
            symbols.Flush(); // what came before lies under this set's lines
        // Lines end at the frame; symbols on its edge are drawn whole.
        c.painter.save();
        // The flush above runs before this clip is set, and the restore below comes before symbols
        // are added, so this clip does not cut symbols on the edge. Moving either across it would.
        c.painter.setClipRect(c.frame.frame, Qt::IntersectClip);
        if (dropped)
            DrawDropLines(c, set.set, points, pen);
        if (display & kPlotShowsLines)
            DrawLine(c, set.set, points, pen);
        const QColor colour = RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                             store.IntegerOf(symbol, kSymbolColourRepeat), index);
        // Inside this block line is a pen and hides the handle of the same name, which PenOf still
        // needs for the next set.
        if (errors) {
            // Error bars in the colour of their points unless they have their own.
            const QPen line = pen.style() == Qt::NoPen ? QPen(Qt::black, 1.0) : pen;
            DrawErrorBars(c, set,
                          ErrorBarPen(errorBars, line, (display & kPlotShowsSymbols) ? colour : line.color()),
                          errorBars);
        }
        c.painter.restore();
        if (display & kPlotShowsSymbols) {
            const auto type = RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                             store.IntegerOf(symbol, kSymbolTypeRepeat), index);
            const double size = SymbolSizeOf(store, plot, c.mapping);
            symbols.Add(points, type, size, colour);
            if (c.hits)
                c.hits->AddPoints(set.set, kHitDataSymbols, points, size / 2, c.frame.frame);
        }
        // Counts sets whether or not they showed anything, so a set's repeated colour and symbol
        // depend only on its place in the plot.
        ++index;
    }
    // Symbols of the last sets may still be waiting in the layer; they have to be painted before
    // the line sets, which go on top.
    symbols.Flush();
    DrawLineSets(c);
}

} // namespace

const PlotRenderer kXYRenderer{&Extent, &Draw, nullptr};

} // namespace pagewin
