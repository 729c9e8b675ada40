// Bar plots: vertical or horizontal bars from zero to each value, simple, grouped side by side
// or stacked, with error bars; a width of 0 draws needles (histograms of counts).

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

#include <algorithm>
#include <map>

namespace pagewin {
namespace {

bool Horizontal(const ObjectStore& store, Handle plot) {
    const int variant = store.SignedOf(plot, kPlotVariant);
    return variant == kBarVariantHorizontal || variant == kBarVariantHorizontalGrouped;
}

BarArrangement ArrangementOf(const ObjectStore& store, const PlotValues& values) {
    if (values.kind == PlotKind::StackedBar)
        return BarArrangement::Stacked;
    return static_cast<BarArrangement>(store.SignedOf(values.plot, kPlotBarArrangement));
}

// Bars stand at their set's X values and reach its Y values, horizontal bars turned on their
// side; a set of one column laid along X gives horizontal bars its values as heights and its
// rows as places.
bool Turned(const DataSetValues& set, bool horizontal) {
    return horizontal && set.across;
}

const std::vector<double>& PlacesOf(const DataSetValues& set, bool horizontal) {
    return Turned(set, horizontal) ? set.y : set.x;
}

const std::vector<double>& HeightsOf(const DataSetValues& set, bool horizontal) {
    return Turned(set, horizontal) ? set.x : set.y;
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
    int set;
};

std::vector<Bar> BarsOf(const ObjectStore& store, const PlotValues& values) {
    std::vector<Bar> bars;
    const bool horizontal = Horizontal(store, values.plot);
    const double spacing = Spacing(values, horizontal);
    const double width = spacing * store.SignedOf(values.plot, kPlotBarWidth) / 1000.0;
    const BarArrangement arrangement = ArrangementOf(store, values);
    const auto sets = static_cast<int>(values.sets.size());
    std::map<double, double> above;
    std::map<double, double> below;
    for (int s = 0; s < sets; ++s) {
        const DataSetValues& set = values.sets[static_cast<std::size_t>(s)];
        const std::vector<double>& places = PlacesOf(set, horizontal);
        const std::vector<double>& heights = HeightsOf(set, horizontal);
        for (std::size_t i = 0; i < places.size() && i < heights.size(); ++i) {
            const double x = places[i];
            const double y = heights[i];
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            Bar bar{x, 0.0, width, 0.0, y, s};
            if (arrangement == BarArrangement::Grouped && sets > 1) {
                bar.width = width / sets;
                bar.offset = -width / 2 + bar.width * (s + 0.5);
            } else if (arrangement == BarArrangement::Stacked) {
                double& level = y >= 0 ? above[x] : below[x];
                bar.base = level;
                bar.top = level + y;
                level = bar.top;
            }
            bars.push_back(bar);
        }
    }
    return bars;
}

void Extent(const ObjectStore& store, const PlotValues& values, ValueRange& x, ValueRange& y) {
    const bool horizontal = Horizontal(store, values.plot);
    ValueRange& categories = horizontal ? y : x;
    ValueRange& heights = horizontal ? x : y;
    for (const Bar& bar : BarsOf(store, values)) {
        categories.Add(bar.position + bar.offset - bar.width / 2);
        categories.Add(bar.position + bar.offset + bar.width / 2);
        heights.Add(bar.base);
        heights.Add(bar.top);
    }
    for (const DataSetValues& set : values.sets)
        AddErrorExtent(set, heights);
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
    for (const Bar& bar : BarsOf(store, values))
        if (DeviceCorners(frame, bar, horizontal, a, b))
            rectangles.push_back(QRectF(a, b).normalized());
}

void Draw(PlotContext& c) {
    const ObjectStore& store = c.store;
    const Handle plot = c.values.plot;
    const bool horizontal = Horizontal(store, plot);
    const Handle fill = store.ChildOf(plot, Kind::Fill);
    const Handle line = store.ChildOf(plot, Kind::Line);
    const bool filled = store.IntegerOf(plot, kPlotBarFilled) != 0;
    QPointF a;
    QPointF b;
    for (const Bar& bar : BarsOf(store, c.values)) {
        if (!DeviceCorners(c.frame, bar, horizontal, a, b))
            continue;
        const QPen edge = PenOf(store, line, c.mapping, bar.set);
        if (bar.width == 0) {
            // Needles.
            c.painter.setPen(edge.style() == Qt::NoPen ? QPen(Qt::black, 1.0) : edge);
            c.painter.drawLine(a, b);
            continue;
        }
        c.painter.setPen(edge);
        c.painter.setBrush(filled ? BrushOf(store, fill, bar.set) : QBrush(Qt::NoBrush));
        c.painter.drawRect(QRectF(a, b).normalized());
    }
    c.painter.setBrush(Qt::NoBrush);
    for (const DataSetValues& set : c.values.sets)
        if (!set.plus.empty() && ArrangementOf(store, c.values) != BarArrangement::Stacked)
            DrawErrorBars(c, set, QPen(Qt::black, std::max(1.0, c.mapping.Length(10))), horizontal);
}

} // namespace

const PlotRenderer kBarRenderer{&Extent, &Draw, &Bodies};

} // namespace pagewin
