#pragma once
// Symbols of data sets drawn at their points, as drawing every symbol over the ones before it
// draws them, however many there are.
//
// A few symbols are drawn as shapes, one by one. Many are drawn as their coverage: each point is
// placed on the centre of its pixel, the anti-aliased coverage of the symbol there is taken once
// for all the points of a pixel, and the coverage of overlapping symbols accumulates as
// source-over compositing accumulates it (a pixel that symbols cover with a and b is covered with
// 1 - (1 - a)(1 - b)); the coverage is laid over what came before in the symbols' colour. The
// symbols of consecutive data sets are laid over one another in one layer, which the painter
// draws once. Vector devices get the symbols as shapes while the layer's data sets together
// hold no more than a vector file should, and the rest as the same layer, a picture at the
// device's resolution.

#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/graph_painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <vector>

namespace pagewin {

class SymbolLayer {
public:
    // Symbols the painter draws inside the frame (device pixels; points on its edges count).
    SymbolLayer(QPainter& painter, const QRectF& frame);
    ~SymbolLayer();
    SymbolLayer(const SymbolLayer&) = delete;
    SymbolLayer& operator=(const SymbolLayer&) = delete;

    // The symbols at the points, over those added before.
    void Add(const std::vector<QPointF>& points, SymbolType type, double size, const QColor& colour);
    // Draws what was added: what the painter draws afterwards comes on top of it.
    void Flush();

private:
    void Blend(const QRect& touched, const QColor& colour);

    QPainter& painter_;
    QRect area_;              // the device pixels symbols may cover
    QImage layer_;            // premultiplied, over area_; null while nothing waits to be drawn
    QRect used_;              // the part of the layer symbols cover
    std::vector<float> sums_; // the weights of the symbols being added, a pixel of area_ each
    std::size_t shapes_ = 0;  // symbols drawn as shapes
    bool raster_;
};

// The symbols at the points, drawn through a layer of their own.
void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour);

// A data set's points in a graph without a plot frame (polar, ternary, 3D): joined by the plot's
// line when it shows lines, a point that is not finite breaking the line, and marked by its
// symbols inside the frame when it shows symbols, both in the styles of the set's place (index)
// in the plot; what is drawn is recorded in the context's hits for the set.
void DrawDataSetPoints(GraphContext& context, Handle plot, Handle set, int index,
                       const std::vector<QPointF>& points, const QRectF& frame);

// The coverage (0-255) the symbols at the points give the area's pixels, every point placed on
// its pixel's centre and the coverage of overlapping symbols accumulated as source-over
// compositing accumulates it; points outside the area or not finite are left out.
QImage SymbolCoverage(const std::vector<QPointF>& points, const QRect& area, SymbolType type, double size);

} // namespace pagewin
