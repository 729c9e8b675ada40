#pragma once
// One renderer per kind of plot. Each tells the range its data need on the graph's axes and
// draws them; the graph's painter lays out the frame and axes and clips each plot to the frame.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/axis_scale.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/plot_data.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cmath>
#include <limits>
#include <vector>

namespace pagewin {

// Where data values land in a graph's frame.
struct PlotFrame {
    QRectF frame;
    AxisScale x;
    AxisScale y;

    QPointF ToDevice(double vx, double vy) const {
        const double fx = x.Fraction(vx);
        const double fy = y.Fraction(vy);
        if (!std::isfinite(fx) || !std::isfinite(fy))
            return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        return {frame.left() + fx * frame.width(), frame.bottom() - fy * frame.height()};
    }
    double DeviceX(double vx) const { return frame.left() + x.Fraction(vx) * frame.width(); }
    double DeviceY(double vy) const { return frame.bottom() - y.Fraction(vy) * frame.height(); }
};

class PlotCoverage;

struct PlotContext {
    QPainter& painter;
    const ObjectStore& store;
    const PageMapping& mapping;
    const PlotFrame& frame;
    const PlotValues& values;
    int plotIndex = 0; // the plot's place among the graph's plots
    HitMap* hits = nullptr;
    // Where the plot marks what it draws, for a legend that finds its own place; null when no
    // legend looks for one.
    PlotCoverage* coverage = nullptr;
};

struct PlotRenderer {
    // Widens the ranges by what the plot's values need.
    void (*extent)(const ObjectStore& store, const PlotValues& values, ValueRange& x, ValueRange& y);
    void (*draw)(PlotContext& context);
    // Adds the device rectangles the plot's bodies cover (bars), which a legend avoids as it
    // avoids data points; null for plots drawn as points and lines only.
    void (*bodies)(const ObjectStore& store, const PlotValues& values, const PlotFrame& frame,
                   std::vector<QRectF>& rectangles) = nullptr;
};

// The renderer of a kind of plot drawn in a Cartesian frame; null for the kinds the graph
// draws whole (pie, polar, ternary, 3D).
const PlotRenderer* CartesianRendererOf(PlotKind kind);

// The renderers, one per file.
extern const PlotRenderer kXYRenderer;
extern const PlotRenderer kBarRenderer;
extern const PlotRenderer kBoxRenderer;
extern const PlotRenderer kContourRenderer;

} // namespace pagewin
