// Graphs on Cartesian axes: the frame, the scales every plot's data need, grid, plots clipped
// to the frame, axes and the legend.

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/axis_painter.h"
#include "engines/pagewin/render/graph_painter.h"
#include "engines/pagewin/render/legend_painter.h"
#include "engines/pagewin/render/line_sets.h"
#include "engines/pagewin/render/plot_coverage.h"
#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"

#include <algorithm>
#include <optional>

namespace pagewin {
namespace {

// Sets that stand at their numbers (column statistics, point plots, boxes) along the axis of
// the dimension (X 1, Y 2): their names label the axis.
bool NumberedOnly(const std::vector<PlotValues*>& plots, int dimension) {
    bool any = false;
    for (const PlotValues* plot : plots)
        for (const DataSetValues& set : plot->sets) {
            if (!set.numbered || set.across != (dimension == 2))
                return false;
            any = true;
        }
    return any;
}

// On a text axis each row is a category at 1, 2, ...; the labels are the texts of the
// dimension's columns. Sets standing at their numbers are labelled by their names.
std::vector<std::string> PlaceCategories(const std::vector<PlotValues*>& plots, int dimension) {
    std::vector<std::string> categories;
    if (NumberedOnly(plots, dimension)) {
        for (const PlotValues* plot : plots)
            for (std::size_t i = categories.size(); i < plot->sets.size(); ++i)
                categories.push_back(plot->sets[i].name);
        return categories;
    }
    for (PlotValues* plot : plots)
        for (DataSetValues& set : plot->sets) {
            std::vector<double>& places = (dimension == 1 ? set.x : set.y).Own();
            const std::vector<std::string>& texts = dimension == 1 ? set.categories : set.yCategories;
            for (std::size_t i = 0; i < places.size(); ++i) {
                if (categories.size() <= i)
                    categories.push_back(i < texts.size() ? texts[i] : std::string());
                places[i] = static_cast<double>(i + 1);
            }
        }
    return categories;
}

// An axis of the frame with the plots drawn against it and the scale they give it.
struct FrameAxis {
    Handle axis = 0;
    int dimension = 1;
    std::vector<PlotValues*> plots;
    AxisScale scale;
};

// The graph's X and Y axes in order, each with the plots that draw against it.
std::vector<FrameAxis> FrameAxesOf(const ObjectStore& store, Handle graph, std::vector<PlotValues>& plots) {
    std::vector<FrameAxis> axes;
    for (const Handle axis : store.ChildrenOf(graph, Kind::Axis)) {
        const int dimension = store.SignedOf(axis, kAxisDimension);
        if (dimension != 1 && dimension != 2)
            continue;
        FrameAxis entry{axis, dimension, {}, {}};
        for (PlotValues& plot : plots)
            if (PlotAxisOf(store, plot.plot, dimension) == axis)
                entry.plots.push_back(&plot);
        axes.push_back(std::move(entry));
    }
    return axes;
}

const FrameAxis* FindAxis(const std::vector<FrameAxis>& axes, Handle axis) {
    for (const FrameAxis& entry : axes)
        if (entry.axis == axis)
            return &entry;
    return nullptr;
}

// The scale of the axis from the extents of its plots; an axis of texts or of sets standing
// at their numbers numbers its plots' points as categories first. A Y axis also spans the
// regression lines and bands its XY plots draw across their X axes, scaled before it.
void ScaleAxis(const ObjectStore& store, FrameAxis& entry, const std::vector<FrameAxis>& axes) {
    const auto type = static_cast<AxisType>(store.SignedOf(entry.axis, kAxisType));
    const bool text = type == AxisType::Text || NumberedOnly(entry.plots, entry.dimension);
    const bool log = type == AxisType::Log10 || type == AxisType::LogE;
    const std::vector<std::string> categories =
        text ? PlaceCategories(entry.plots, entry.dimension) : std::vector<std::string>();
    ValueRange range;
    for (const PlotValues* plot : entry.plots)
        if (const PlotRenderer* renderer = CartesianRendererOf(plot->kind)) {
            ValueRange x;
            ValueRange y;
            renderer->extent(store, *plot, x, y);
            const FrameAxis* across = entry.dimension == 2 && plot->kind == PlotKind::XY && !text
                                          ? FindAxis(axes, PlotAxisOf(store, plot->plot, 1))
                                          : nullptr;
            if (across)
                AddRegressionExtent(store, *plot, across->scale, log, y);
            range.Add(entry.dimension == 1 ? x : y);
        }
    if (text)
        range.Add(static_cast<double>(categories.size()));
    // Categories keep a range the axis holds fixed; the automatic one spans them all.
    const bool automatic = (store.IntegerOf(entry.axis, kAxisScale) & kAxisAutomatic) != 0;
    entry.scale = text ? MakeScale(AxisType::Text, range, automatic, store.RealOf(entry.axis, kAxisFrom),
                                   store.RealOf(entry.axis, kAxisTo), 1.0)
                       : ScaleOfAxis(store, entry.axis, range);
    entry.scale.categories = categories;
}

// How far the largest symbol of the plots reaches out from its centre, in pixels.
double SymbolReach(const ObjectStore& store, const std::vector<PlotValues>& plots,
                   const PageMapping& mapping) {
    double reach = 0;
    for (const PlotValues& plot : plots)
        if (plot.kind == PlotKind::XY)
            reach = std::max(reach, SymbolSizeOf(store, plot.plot, mapping) / 2);
    return reach > 0 ? reach + std::max(1.0, reach / 4) + 1 : 0;
}

} // namespace

void PaintCartesianGraph(GraphContext& c) {
    const ObjectStore& store = c.store;
    const QRectF frame = c.mapping.ToDevice(store.RectangleOf(c.graph, kRectangle));
    if (frame.width() < 1 || frame.height() < 1)
        return;
    std::vector<PlotValues> plots = ReadGraphPlots(store, c.graph, c.columns);
    std::vector<FrameAxis> axes = FrameAxesOf(store, c.graph, plots);
    // Categories first: they renumber X values, which the Y extents pass over.
    for (FrameAxis& entry : axes)
        if (entry.dimension == 1)
            ScaleAxis(store, entry, axes);
    for (FrameAxis& entry : axes)
        if (entry.dimension == 2)
            ScaleAxis(store, entry, axes);
    std::vector<PlotFrame> frames;
    frames.reserve(plots.size());
    for (const PlotValues& plot : plots) {
        PlotFrame each;
        each.frame = frame;
        if (const FrameAxis* x = FindAxis(axes, PlotAxisOf(store, plot.plot, 1)))
            each.x = x->scale;
        if (const FrameAxis* y = FindAxis(axes, PlotAxisOf(store, plot.plot, 2)))
            each.y = y->scale;
        frames.push_back(std::move(each));
    }

    QPainter& painter = c.painter;
    const COLORREF background = store.IntegerOf(c.graph, kColour);
    if (background != kColourNone)
        painter.fillRect(frame, ColourOf(background));
    for (const FrameAxis& entry : axes)
        PaintGrid(painter, store, entry.axis, entry.scale, frame,
                  entry.dimension == 1 ? AxisSide::Bottom : AxisSide::Left, c.mapping, c.hits);
    // Plots clip their lines and bodies to the frame; symbols on its edges are drawn whole.
    const double reach = SymbolReach(store, plots, c.mapping);
    const bool legend = store.IntegerOf(c.graph, kGraphLegend) != 0;
    // A legend that finds its own place learns what the plots cover as they draw it.
    std::optional<PlotCoverage> coverage =
        legend ? LegendCoverage(painter, store, c.graph, frame, c.mapping) : std::nullopt;
    painter.save();
    painter.setClipRect(frame.adjusted(-reach, -reach, reach, reach), Qt::IntersectClip);
    for (std::size_t index = 0; index < plots.size(); ++index) {
        if (const PlotRenderer* renderer = CartesianRendererOf(plots[index].kind)) {
            PlotContext context{painter,      store,
                                c.mapping,    frames[index],
                                plots[index], static_cast<int>(index),
                                c.hits,       coverage ? &*coverage : nullptr};
            renderer->draw(context);
            if (coverage)
                MarkBodies(*coverage, store, plots[index], frames[index]);
        }
    }
    painter.restore();
    // The legend keeps clear of the axes' texts: of those inside the frame (axes standing
    // inward) where it finds its own place, and of those right of the frame beside it.
    double clearRight = frame.right();
    for (const FrameAxis& entry : axes) {
        const SideExtents texts = PaintAxis(painter, store, entry.axis, entry.scale, frame,
                                            PlacementOf(store, entry.axis, c.mapping), c.mapping, c.hits);
        for (const QRectF& box : texts)
            if (coverage && !box.isEmpty())
                coverage->Mark(box);
        if (const QRectF& right = texts[static_cast<std::size_t>(AxisSide::Right)]; !right.isEmpty())
            clearRight = std::max(clearRight, right.right());
    }
    if (legend)
        PaintLegend(painter, store, c.graph, plots, coverage ? &*coverage : nullptr, frame, clearRight,
                    c.mapping, c.hits);
}

} // namespace pagewin
