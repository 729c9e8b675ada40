// Graphs on Cartesian axes: the frame, the scales every plot's data need, grid, plots clipped
// to the frame, axes and the legend.

#include "engines/pagewin/graph_builder.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/legend_painter.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

namespace pagewin {
namespace {

// Plots of column statistics put one point per column at 1, 2, ...: their X axis names the
// columns.
bool StatisticsOnly(const std::vector<PlotValues>& plots) {
    bool any = false;
    for (const PlotValues& plot : plots)
        for (const DataSetValues& set : plot.sets) {
            if (!set.statistic)
                return false;
            any = true;
        }
    return any;
}

// On a text axis each row is a category at 1, 2, ...; the labels are the X column's texts.
void PlaceCategories(const ObjectStore& store, std::vector<PlotValues>& plots, AxisScale& scale) {
    if (StatisticsOnly(plots)) {
        for (const DataSetValues& set : plots.front().sets)
            scale.categories.push_back(set.name);
        return;
    }
    for (PlotValues& plot : plots)
        for (DataSetValues& set : plot.sets) {
            for (std::size_t i = 0; i < set.x.size(); ++i) {
                if (scale.categories.size() <= i)
                    scale.categories.push_back(i < set.categories.size() ? set.categories[i] : std::string());
                set.x[i] = static_cast<double>(i + 1);
            }
        }
}

} // namespace

void PaintCartesianGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 1 || frame.height() < 1)
        return;
    std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    const Handle xAxis = AxisOf(store, c.graph, 1);
    const Handle yAxis = AxisOf(store, c.graph, 2);
    PlotFrame mapping;
    mapping.frame = frame;
    const bool textX =
        static_cast<AxisType>(store.SignedOf(xAxis, kAxisType)) == AxisType::Text || StatisticsOnly(plots);
    if (textX)
        PlaceCategories(store, plots, mapping.x);
    ValueRange xRange;
    ValueRange yRange;
    for (const PlotValues& plot : plots)
        if (const PlotRenderer* renderer = CartesianRendererOf(plot.kind))
            renderer->extent(store, plot, xRange, yRange);
    const std::vector<std::string> categories = mapping.x.categories;
    if (textX)
        xRange.Add(static_cast<double>(categories.size()));
    mapping.x = textX ? MakeScale(AxisType::Text, xRange, true, 0, 0, 0) : ScaleOfAxis(store, xAxis, xRange);
    mapping.x.categories = categories;
    mapping.y = ScaleOfAxis(store, yAxis, yRange);

    QPainter& painter = c.painter;
    const COLORREF background = store.IntegerOf(c.graph, kColour);
    if (background != kColourNone)
        painter.fillRect(frame, ColourOf(background));
    PaintGrid(painter, store, xAxis, mapping.x, frame, AxisSide::Bottom, c.mapping);
    PaintGrid(painter, store, yAxis, mapping.y, frame, AxisSide::Left, c.mapping);
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    int index = 0;
    for (const PlotValues& plot : plots) {
        if (const PlotRenderer* renderer = CartesianRendererOf(plot.kind)) {
            PlotContext context{painter, store, c.mapping, mapping, plot, index};
            renderer->draw(context);
        }
        ++index;
    }
    painter.restore();
    PaintAxis(painter, store, xAxis, mapping.x, frame, AxisSide::Bottom, c.mapping);
    PaintAxis(painter, store, yAxis, mapping.y, frame, AxisSide::Left, c.mapping);
    if (store.IntegerOf(c.graph, kGraphLegend))
        PaintLegend(painter, store, c.graph, plots, mapping, c.mapping);
}

} // namespace pagewin
