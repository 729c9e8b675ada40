// Contour plots: the data set's X, Y and Z columns hold a regular grid (every pair of its
// distinct X and Y values once); lines of equal Z are traced cell by cell (marching squares)
// at the nice values of Z's range, coloured from blue (low) to red (high). Data that are no
// complete grid draw nothing.

#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/regular_grid.h"

#include <QPainterPath>

#include <cmath>

namespace pagewin {
namespace {

void Extent(const ObjectStore&, const PlotValues& values, ValueRange& x, ValueRange& y) {
    for (const DataSetValues& set : values.sets) {
        const RegularGrid grid = GridOf(set.x, set.y, set.z);
        if (!grid.valid)
            continue;
        x.Add(grid.xs.front());
        x.Add(grid.xs.back());
        y.Add(grid.ys.front());
        y.Add(grid.ys.back());
    }
}

QPointF Crossing(const PlotFrame& frame, double x0, double y0, double z0, double x1, double y1, double z1,
                 double level) {
    const double t = z1 == z0 ? 0.5 : (level - z0) / (z1 - z0);
    return frame.ToDevice(x0 + t * (x1 - x0), y0 + t * (y1 - y0));
}

void Trace(const PlotFrame& frame, const RegularGrid& grid, double level, QPainterPath& path) {
    for (std::size_t j = 0; j + 1 < grid.ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
            // Corners anticlockwise from the lower left.
            const double x[4] = {grid.xs[i], grid.xs[i + 1], grid.xs[i + 1], grid.xs[i]};
            const double y[4] = {grid.ys[j], grid.ys[j], grid.ys[j + 1], grid.ys[j + 1]};
            const double z[4] = {grid.At(i, j), grid.At(i + 1, j), grid.At(i + 1, j + 1), grid.At(i, j + 1)};
            std::vector<QPointF> crossings;
            for (int e = 0; e < 4; ++e) {
                const int f = (e + 1) % 4;
                if ((z[e] < level) != (z[f] < level))
                    crossings.push_back(Crossing(frame, x[e], y[e], z[e], x[f], y[f], z[f], level));
            }
            // Two crossings join; four (a saddle) join in pairs around the cell.
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                path.moveTo(crossings[k]);
                path.lineTo(crossings[k + 1]);
            }
        }
}

void Draw(PlotContext& c) {
    const double width = std::max(
        1.0, c.mapping.Length(c.store.SignedOf(c.store.ChildOf(c.values.plot, Kind::Line), kLineWidth)));
    for (const DataSetValues& set : c.values.sets) {
        const RegularGrid grid = GridOf(set.x, set.y, set.z);
        if (!grid.valid)
            continue;
        ValueRange z;
        for (const double v : grid.z)
            z.Add(v);
        const AxisScale levels = MakeScale(AxisType::Linear, z, true, 0, 0, 0);
        for (const double level : levels.MajorTicks()) {
            if (level <= z.low || level >= z.high)
                continue;
            QPainterPath path;
            Trace(c.frame, grid, level, path);
            const double f = (level - z.low) / (z.high - z.low);
            c.painter.strokePath(path, QPen(QColor::fromHsvF((1 - f) * 0.66, 0.9, 0.85), width));
            if (c.hits)
                c.hits->AddStroke(set.set, kHitDataContour, path);
        }
    }
}

} // namespace

const PlotRenderer kContourRenderer{&Extent, &Draw, nullptr};

} // namespace pagewin
