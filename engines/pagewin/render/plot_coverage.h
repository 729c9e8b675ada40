#pragma once
// What the plots of a graph cover inside its frame, cell by cell: a mark wherever a symbol, a
// line, an error bar, a regression line or band, a reference line or a body (bar, box) is
// drawn, so that a legend that finds its own place stands only where no cell is marked. The XY
// plots mark their sets from the device points they draw, as they draw them; the plots with
// bodies are marked from their rectangles; the axes mark the texts they draw inside the frame.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/plot_data.h"
#include "engines/pagewin/render/plot_renderer.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pagewin {

class PlotCoverage {
public:
    PlotCoverage(const QRectF& frame, double cell);

    void Mark(const QRectF& area);
    // The square `half` either side of the point: the cells Mark marks for it, worked out
    // without a rectangle of its own, as a million points need.
    void MarkSquare(QPointF centre, double half) {
        const double left = std::max(centre.x() - half, frame_.left());
        const double right = std::min(centre.x() + half, frame_.right());
        const double top = std::max(centre.y() - half, frame_.top());
        const double bottom = std::min(centre.y() + half, frame_.bottom());
        if (left < right && top < bottom)
            MarkCells(left, top, right, bottom);
    }
    // The cells along the segment; a line drawn wide marks `half` either side of its middle.
    void Mark(QPointF a, QPointF b, double half = 0);
    // Every line of the path (moves and lines only), `half` either side.
    void Mark(const QPainterPath& path, double half);
    // Whether the box covers a marked cell.
    bool Covers(const QRectF& box) const;

private:
    // Inline: a million points mark their squares.
    void MarkCells(double left, double top, double right, double bottom) {
        const int first = Column(left);
        const int last = Column(right);
        for (int r = Row(top); r <= Row(bottom); ++r) {
            unsigned char* row = marks_.data() + Index(0, r);
            std::fill(row + first, row + last + 1, static_cast<unsigned char>(1));
        }
    }
    int Column(double x) const {
        return std::clamp(static_cast<int>((x - frame_.left()) / cell_), 0, columns_ - 1);
    }
    int Row(double y) const { return std::clamp(static_cast<int>((y - frame_.top()) / cell_), 0, rows_ - 1); }
    std::size_t Index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    }

    QRectF frame_;
    double cell_;
    int columns_;
    int rows_;
    std::vector<unsigned char> marks_;
};

// Marks what an XY plot draws of the set whose device points (NaN where a value cannot be
// shown) are given: its symbols, lines, drop lines and error bars.
void MarkXYSet(PlotCoverage& coverage, const ObjectStore& store, Handle plot, const DataSetValues& set,
               const std::vector<QPointF>& points, const PlotFrame& frame, const PageMapping& mapping);

// Marks the bodies (bars, boxes) of a plot that has them; nothing for other plots.
void MarkBodies(PlotCoverage& coverage, const ObjectStore& store, const PlotValues& plot,
                const PlotFrame& frame);

} // namespace pagewin
