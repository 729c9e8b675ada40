// Contour plots: the data set's X, Y and Z columns hold a regular grid (every pair of its
// distinct X and Y values once); lines of equal Z are traced cell by cell (marching squares)
// at about ten nice values of Z's range, coloured from blue (low) to red (high), each line
// labelled with its value where there is room. Data that are no complete grid draw nothing.

#include "engines/pagewin/render/plot_renderer.h"
#include "engines/pagewin/render/plot_style.h"
#include "engines/pagewin/render/regular_grid.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pagewin {
namespace {

// About this many levels over Z's range.
constexpr int kLevels = 10;

// The grid fills the frame: its edges may lie on it.
void Extent(const ObjectStore&, const PlotValues& values, ValueRange& x, ValueRange& y) {
    for (const DataSetValues& set : values.sets) {
        const RegularGrid grid = GridOf(set.x, set.y, set.z);
        if (!grid.valid)
            continue;
        x.AddBase(grid.xs.front());
        x.AddBase(grid.xs.back());
        y.AddBase(grid.ys.front());
        y.AddBase(grid.ys.back());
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

// Where a level's value is written: on one of its segments, as far from the frame's edges and
// from the labels already placed as the level allows; false when there is no room.
bool LabelPlace(const QPainterPath& path, const QRectF& frame, const std::vector<QRectF>& taken, QSizeF size,
                QRectF& place) {
    double best = 0;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i);
        const QPainterPath::Element b = path.elementAt(i + 1);
        if (!b.isLineTo())
            continue;
        const QPointF middle((a.x + b.x) / 2, (a.y + b.y) / 2);
        const QRectF box(middle.x() - size.width() / 2, middle.y() - size.height() / 2, size.width(),
                         size.height());
        if (!frame.contains(box))
            continue;
        const auto clear = [&](const QRectF& other) { return !other.adjusted(-4, -4, 4, 4).intersects(box); };
        if (!std::all_of(taken.begin(), taken.end(), clear))
            continue;
        // The room the box keeps from the frame's edges and from the other labels.
        double room = std::min({box.left() - frame.left(), frame.right() - box.right(),
                                box.top() - frame.top(), frame.bottom() - box.bottom()});
        for (const QRectF& other : taken)
            room =
                std::min(room, std::hypot(other.center().x() - middle.x(), other.center().y() - middle.y()));
        if (room > best) {
            best = room;
            place = box;
        }
    }
    return best > 0;
}

void Draw(PlotContext& c) {
    const double width = std::max(
        1.0, c.mapping.Length(c.store.SignedOf(c.store.ChildOf(c.values.plot, Kind::Line), kLineWidth)));
    // The values in the graph's text, a size smaller.
    const Handle graph = c.store.Find(c.values.plot)->parent;
    QFont font = FontOf(c.store, c.store.ChildOf(graph, Kind::Text), c.mapping, c.painter.device());
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * 0.8));
    const QFontMetricsF metrics(font, c.painter.device());
    c.painter.save();
    c.painter.setClipRect(c.frame.frame, Qt::IntersectClip);
    c.painter.setFont(font);
    std::vector<QRectF> taken;
    for (const DataSetValues& set : c.values.sets) {
        const RegularGrid grid = GridOf(set.x, set.y, set.z);
        if (!grid.valid)
            continue;
        ValueRange z;
        for (const double v : grid.z)
            z.Add(v);
        AxisScale levels;
        levels.from = z.low;
        levels.to = z.high;
        levels.step = NiceStep(z.high - z.low, kLevels);
        for (const double level : levels.MajorTicks()) {
            if (level <= z.low || level >= z.high)
                continue;
            QPainterPath path;
            Trace(c.frame, grid, level, path);
            const double f = (level - z.low) / (z.high - z.low);
            const QColor colour = QColor::fromHsvF((1 - f) * 0.66, 0.9, 0.75);
            const QString label = levels.Label(level);
            const QSizeF size(metrics.horizontalAdvance(label) + 4, metrics.height());
            QRectF place;
            if (LabelPlace(path, c.frame.frame, taken, size, place)) {
                // The line gives way to its value.
                taken.push_back(place);
                QPainterPath gap;
                gap.addRect(c.frame.frame);
                QPainterPath box;
                box.addRect(place);
                c.painter.save();
                c.painter.setClipPath(gap.subtracted(box), Qt::IntersectClip);
                c.painter.strokePath(path, QPen(colour, width));
                c.painter.restore();
                c.painter.setPen(colour.darker(130));
                c.painter.drawText(place, Qt::AlignCenter, label);
            } else {
                c.painter.strokePath(path, QPen(colour, width));
            }
            if (c.hits)
                c.hits->AddStroke(set.set, kHitDataContour, path);
        }
    }
    c.painter.restore();
}

} // namespace

const PlotRenderer kContourRenderer{&Extent, &Draw, nullptr};

} // namespace pagewin
