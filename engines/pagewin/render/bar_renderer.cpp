// Bar plots: vertical or horizontal bars from zero to each value, simple, grouped side by side
// (with a gap between neighbours) or stacked, with error bars on each bar and the plot's zero line; a width
// of 0 draws needles (histograms of counts).

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/error_bars.h"
#include "engines/pagewin/render/line_sets.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

#include <QPainterPath>

#include <algorithm>
#include <limits>
#include <map>

namespace pagewin {
namespace {

constexpr double kNoError = std::numeric_limits<double>::quiet_NaN();

bool Horizontal(const ObjectStore& store, Handle plot) {
    const int variant = store.SignedOf(plot, kPlotVariant);
    return variant == kBarVariantHorizontal || variant == kBarVariantHorizontalGrouped;
}

BarArrangement ArrangementOf(const ObjectStore& store, const PlotValues& values) {
    if (values.kind == PlotKind::StackedBar)
        return BarArrangement::Stacked;
    return static_cast<BarArrangement>(store.SignedOf(values.plot, kPlotBarArrangement));
}

// Vertical bars stand at their set's X values and reach its Y values; horizontal bars stand at
// the Y values and reach the X values (a set of one column laid along X has its rows as Y).
const ColumnValues& PlacesOf(const DataSetValues& set, bool horizontal) {
    return horizontal ? set.y : set.x;
}

const ColumnValues& HeightsOf(const DataSetValues& set, bool horizontal) {
    return horizontal ? set.x : set.y;
}

// The error extents along the bars' lengths.
const ColumnValues& ErrorsOf(const DataSetValues& set, bool horizontal) {
    return horizontal ? set.xErrors : set.yErrors;
}

// The distance between neighbouring categories: the smallest gap between distinct positions.
double Spacing(const PlotValues& values, bool horizontal) {
    std::vector<double> positions;
    for (const DataSetValues& set : values.sets)
        for (const double x : PlacesOf(set, horizontal))
            if (std::isfinite(x))
                positions.push_back(x);
    std::sort(positions.begin(), positions.end());
    double spacing = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const double gap = positions[i] - positions[i - 1];
        if (gap > 0 && (spacing == 0 || gap < spacing))
            spacing = gap;
    }
    return spacing > 0 ? spacing : 1.0;
}

struct Bar {
    double position; // the category's value
    double offset;   // from the category's centre to the bar's centre, in data units
    double width;    // in data units
    double base;
    double top;
    double error; // the extent of its error bar, NaN for none
    int set;
};

std::vector<Bar> BarsOf(const ObjectStore& store, const PlotValues& values) {
    std::vector<Bar> bars;
    const bool horizontal = Horizontal(store, values.plot);
    const double spacing = Spacing(values, horizontal);
    const double width = spacing * store.SignedOf(values.plot, kPlotBarWidth) / 1000.0;
    const double gap = store.SignedOf(values.plot, kPlotBarGap) / 1000.0;
    const BarArrangement arrangement = ArrangementOf(store, values);
    // Sets standing at their own numbers (a statistic of each column) share no category; the
    // others of a grouped plot stand side by side.
    const auto grouped = static_cast<int>(std::count_if(
        values.sets.begin(), values.sets.end(), [](const DataSetValues& set) { return !set.numbered; }));
    std::map<double, double> above;
    std::map<double, double> below;
    // Error bars stand along the bars' lengths: X's extents on horizontal bars, Y's on upright ones.
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, values.plot, PageMapping{});
    const bool errorsShown = horizontal ? errorBars.ofX : errorBars.ofY;
    int slot = 0;
    for (int s = 0; s < static_cast<int>(values.sets.size()); ++s) {
        const DataSetValues& set = values.sets[static_cast<std::size_t>(s)];
        const ColumnValues& places = PlacesOf(set, horizontal);
        const ColumnValues& heights = HeightsOf(set, horizontal);
        const ColumnValues& errors = ErrorsOf(set, horizontal);
        const bool sideBySide = arrangement == BarArrangement::Grouped && grouped > 1 && !set.numbered;
        for (std::size_t i = 0; i < places.size() && i < heights.size(); ++i) {
            const double x = places[i];
            const double y = heights[i];
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            Bar bar{x, 0.0, width, 0.0, y, errorsShown && i < errors.size() ? errors[i] : kNoError, s};
            if (sideBySide) {
                // Each set's slot of the group, less the gap left beside its bar.
                const double slotWidth = width / grouped;
                bar.width = slotWidth * (1.0 - gap);
                bar.offset = -width / 2 + slotWidth * (slot + 0.5);
            } else if (arrangement == BarArrangement::Stacked) {
                double& level = y >= 0 ? above[x] : below[x];
                bar.base = level;
                bar.top = level + y;
                level = bar.top;
                bar.error = kNoError; // a part of a stack has no spread of its own
            }
            bars.push_back(bar);
        }
        if (sideBySide)
            ++slot;
    }
    return bars;
}

// The data set a bar shows.
Handle SetOf(const PlotValues& values, const Bar& bar) {
    return values.sets[static_cast<std::size_t>(bar.set)].set;
}

void Extent(const ObjectStore& store, const PlotValues& values, ValueRange& x, ValueRange& y) {
    const bool horizontal = Horizontal(store, values.plot);
    ValueRange& categories = horizontal ? y : x;
    ValueRange& heights = horizontal ? x : y;
    for (const Bar& bar : BarsOf(store, values)) {
        categories.Add(bar.position + bar.offset - bar.width / 2);
        categories.Add(bar.position + bar.offset + bar.width / 2);
        heights.AddBase(bar.base);
        heights.Add(bar.top);
        if (std::isfinite(bar.error)) {
            heights.Add(bar.top + std::fabs(bar.error));
            heights.Add(bar.top - std::fabs(bar.error));
        }
    }
}

// Opposite corners of the bar on the device: from its base (the axis' start on a log scale
// when the base is not positive) to its top; false when a corner lies nowhere.
bool DeviceCorners(const PlotFrame& frame, const Bar& bar, bool horizontal, QPointF& a, QPointF& b) {
    const AxisScale& heights = horizontal ? frame.x : frame.y;
    const double base = heights.IsLog() && bar.base <= 0 ? heights.from : bar.base;
    const double low = bar.position + bar.offset - bar.width / 2;
    const double high = bar.position + bar.offset + bar.width / 2;
    a = horizontal ? frame.ToDevice(base, low) : frame.ToDevice(low, base);
    b = horizontal ? frame.ToDevice(bar.top, high) : frame.ToDevice(high, bar.top);
    return std::isfinite(a.x() + a.y() + b.x() + b.y());
}

void Bodies(const ObjectStore& store, const PlotValues& values, const PlotFrame& frame,
            std::vector<QRectF>& rectangles) {
    const bool horizontal = Horizontal(store, values.plot);
    QPointF a;
    QPointF b;
    for (const Bar& bar : BarsOf(store, values)) {
        if (!DeviceCorners(frame, bar, horizontal, a, b))
            continue;
        rectangles.push_back(QRectF(a, b).normalized());
        if (!std::isfinite(bar.error))
            continue;
        // The error bar reaching out of the bar.
        const double centre = bar.position + bar.offset;
        const double reach = bar.top + (bar.top >= bar.base ? 1 : -1) * std::fabs(bar.error);
        const QPointF from = horizontal ? frame.ToDevice(bar.top, centre) : frame.ToDevice(centre, bar.top);
        const QPointF to = horizontal ? frame.ToDevice(reach, centre) : frame.ToDevice(centre, reach);
        if (std::isfinite(from.x() + from.y() + to.x() + to.y()))
            rectangles.push_back(QRectF(from, to).normalized().adjusted(-2, -2, 2, 2));
    }
}

void Draw(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const bool horizontal = Horizontal(store, plot);
    const Handle fill = store.ChildOf(plot, Kind::Fill);
    const Handle line = store.ChildOf(plot, Kind::Line);
    const bool filled = store.IntegerOf(plot, kPlotBarFilled) != 0;
    c.painter.save();
    c.painter.setClipRect(c.frame.frame, Qt::IntersectClip);
    QPointF a;
    QPointF b;
    const std::vector<Bar> bars = BarsOf(store, c.values);
    for (const Bar& bar : bars) {
        if (!DeviceCorners(c.frame, bar, horizontal, a, b))
            continue;
        const QPen edge = PenOf(store, line, c.mapping, bar.set);
        if (bar.width == 0) {
            // Needles.
            c.painter.setPen(edge.style() == Qt::NoPen ? QPen(Qt::black, 1.0) : edge);
            c.painter.drawLine(a, b);
            if (c.hits) {
                QPainterPath needle(a);
                needle.lineTo(b);
                c.hits->AddStroke(SetOf(c.values, bar), kHitDataBars, needle);
            }
            continue;
        }
        c.painter.setPen(edge);
        c.painter.setBrush(filled ? BrushOf(store, fill, bar.set) : QBrush(Qt::NoBrush));
        c.painter.drawRect(QRectF(a, b).normalized());
        if (c.hits)
            c.hits->AddArea(SetOf(c.values, bar), kHitDataBars, QRectF(a, b).normalized());
    }
    c.painter.setBrush(Qt::NoBrush);
    // Each bar's error bar stands on its own bar, along its length.
    QPainterPath errors;
    const ErrorBarStyle errorBars = ErrorBarStyleOf(store, plot, c.mapping);
    for (const Bar& bar : bars) {
        if (!std::isfinite(bar.error))
            continue;
        QPainterPath one;
        AddErrorBar(one, c.frame, bar.position + bar.offset, bar.top, bar.error, horizontal, errorBars);
        if (c.hits && !one.isEmpty())
            c.hits->AddStroke(SetOf(c.values, bar), kHitDataErrorBars, one);
        errors.addPath(one);
    }
    c.painter.strokePath(
        errors, ErrorBarPen(errorBars, QPen(Qt::black, std::max(1.0, c.mapping.Length(10))), Qt::black));
    c.painter.restore();
    DrawLineSets(c);
}

} // namespace

const PlotRenderer kBarRenderer{&Extent, &Draw, &Bodies};

} // namespace pagewin
