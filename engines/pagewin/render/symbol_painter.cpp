#include "engines/pagewin/render/symbol_painter.h"

#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/render/plot_style.h"

#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pagewin {
namespace {

// Beyond this many symbols a vector device gets them as a picture at its resolution, whose size
// depends on the frame's pixels, not on the points.
constexpr std::size_t kMostVectorSymbols = 20000;
// Up to this many symbols a raster device draws them as shapes, cheaper than their coverage.
constexpr std::size_t kFewSymbols = 64;
// The weight of a pixel a symbol covers whole: what is left of the picture below is e^-16.
constexpr float kWhole = -16.0f;

double StrokeWidth(double size) {
    return std::max(1.0, size / 8.0);
}

void PaintShape(QPainter& painter, const QPainterPath& symbol, bool filled, const QPen& pen,
                const QColor& colour) {
    if (filled)
        painter.fillPath(symbol, colour);
    else
        painter.strokePath(symbol, pen);
}

QPen SymbolPen(const QColor& colour, double size) {
    QPen pen(colour, StrokeWidth(size));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The centre of the device pixel the point falls on.
QPointF PixelCentre(QPointF point) {
    return {std::floor(point.x()) + 0.5, std::floor(point.y()) + 0.5};
}

bool Finite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// The symbol as it covers pixels, its centre on the centre of pixel (0, 0): per row of pixels
// the first column it covers and, from there, the weight ln(1 - coverage) of each pixel, which
// adds up over overlapping symbols as their coverage composes.
struct Sprite {
    struct Row {
        int dy = 0;
        int dx = 0;
        std::vector<float> weights;
    };
    std::vector<Row> rows;
};

Sprite MakeSprite(SymbolType type, double size) {
    bool filled = false;
    const QPainterPath symbol = SymbolPath(type, size, filled);
    const int half = static_cast<int>(std::ceil(size / 2 + StrokeWidth(size))) + 1;
    QImage coverage(2 * half + 1, 2 * half + 1, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintShape(painter, symbol.translated(half + 0.5, half + 0.5), filled, SymbolPen(Qt::black, size),
                   Qt::black);
    }
    Sprite sprite;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* line = coverage.constScanLine(y);
        int first = 0;
        int last = coverage.width() - 1;
        while (first <= last && line[first] == 0)
            ++first;
        while (last >= first && line[last] == 0)
            --last;
        if (first > last)
            continue;
        Sprite::Row row{y - half, first - half, {}};
        for (int x = first; x <= last; ++x)
            row.weights.push_back(line[x] == 255 ? kWhole : std::log1p(-line[x] / 255.0f));
        sprite.rows.push_back(std::move(row));
    }
    return sprite;
}

// The coverage (0-255) of a sum of weights: 1 - e^sum, from a table over the sums that still
// leave something of the picture below.
uchar CoverageOf(float sum) {
    constexpr int kSteps = 512; // table entries a unit of the sum
    constexpr int kEntries = 8 * kSteps;
    static const std::array<uchar, kEntries + 1> table = [] {
        std::array<uchar, kEntries + 1> made{};
        for (int i = 0; i <= kEntries; ++i)
            made[static_cast<std::size_t>(i)] =
                static_cast<uchar>(std::lround(255.0 * (1.0 - std::exp(-static_cast<double>(i) / kSteps))));
        made[kEntries] = 255;
        return made;
    }();
    const float steps = -sum * kSteps + 0.5f;
    return table[static_cast<std::size_t>(std::min(steps, static_cast<float>(kEntries)))];
}

// The area's pixels that points fall on, in row order, each with the number of its points.
struct PixelCount {
    std::uint32_t index = 0;
    std::uint32_t count = 0;
};

std::vector<PixelCount> CountPixels(const std::vector<QPointF>& points, const QRect& area) {
    std::vector<std::uint32_t> indices;
    indices.reserve(points.size());
    const auto width = static_cast<std::uint32_t>(area.width());
    for (const QPointF& point : points) {
        if (!Finite(point))
            continue;
        const double x = std::floor(point.x()) - area.left();
        const double y = std::floor(point.y()) - area.top();
        if (x < 0 || y < 0 || x >= area.width() || y >= area.height())
            continue;
        indices.push_back(static_cast<std::uint32_t>(y) * width + static_cast<std::uint32_t>(x));
    }
    std::sort(indices.begin(), indices.end());
    std::vector<PixelCount> pixels;
    for (std::size_t i = 0; i < indices.size();) {
        std::size_t end = i + 1;
        while (end < indices.size() && indices[end] == indices[i])
            ++end;
        pixels.push_back({indices[i], static_cast<std::uint32_t>(end - i)});
        i = end;
    }
    return pixels;
}

// Adds the sprite's weights, times the pixel's points, around each counted pixel of the area to
// the sums (one a pixel of the area, row by row); answers the rectangle of the area touched.
QRect Accumulate(const std::vector<PixelCount>& pixels, const QRect& area, const Sprite& sprite,
                 std::vector<float>& sums) {
    const int width = area.width();
    const int height = area.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (const PixelCount& pixel : pixels) {
        const int cx = static_cast<int>(pixel.index % static_cast<std::uint32_t>(width));
        const int cy = static_cast<int>(pixel.index / static_cast<std::uint32_t>(width));
        const auto times = static_cast<float>(pixel.count);
        for (const Sprite::Row& row : sprite.rows) {
            const int y = cy + row.dy;
            if (y < 0 || y >= height)
                continue;
            const int first = cx + row.dx;
            const int from = std::max(first, 0);
            const int to = std::min(first + static_cast<int>(row.weights.size()), width);
            if (from >= to)
                continue;
            float* sum = sums.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            const float* weight = row.weights.data() + (from - first);
            for (int x = from; x < to; ++x)
                sum[x] += times * weight[x - from];
            left = std::min(left, from);
            right = std::max(right, to - 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The symbols at the points accumulated into the sums of the area's pixels (which start at 0);
// answers the rectangle of the area touched.
QRect AccumulateSymbols(const std::vector<QPointF>& points, const QRect& area, SymbolType type, double size,
                        std::vector<float>& sums) {
    sums.resize(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()), 0.0f);
    return Accumulate(CountPixels(points, area), area, MakeSprite(type, size), sums);
}

bool IsRaster(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const int type = device ? device->devType() : 0;
    return (type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget) &&
           painter.worldTransform().type() <= QTransform::TxTranslate;
}

// Each symbol a shape of its own, as drawing every point draws it.
void DrawShapes(QPainter& painter, const std::vector<QPointF>& points, const QRect& area, bool onPixels,
                SymbolType type, double size, const QColor& colour) {
    bool filled = false;
    const QPainterPath symbol = SymbolPath(type, size, filled);
    const QPen pen = SymbolPen(colour, size);
    const QRectF inside(area);
    for (const QPointF& point : points)
        if (Finite(point) && inside.contains(point))
            PaintShape(painter, symbol.translated(onPixels ? PixelCentre(point) : point), filled, pen,
                       colour);
}

} // namespace

SymbolLayer::SymbolLayer(QPainter& painter, const QRectF& frame)
    : painter_(painter), area_(frame.toAlignedRect().adjusted(-1, -1, 1, 1)), raster_(IsRaster(painter)) {}

SymbolLayer::~SymbolLayer() {
    Flush();
}

void SymbolLayer::Add(const std::vector<QPointF>& points, SymbolType type, double size,
                      const QColor& colour) {
    if (type == SymbolType::None || !(size > 0) || area_.isEmpty())
        return;
    const QRectF inside(area_);
    const auto shown =
        static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [&](const QPointF& point) {
            return Finite(point) && inside.contains(point);
        }));
    if (shown == 0)
        return;
    // A vector device holds at most kMostVectorSymbols shapes of the layer's data sets together.
    if (raster_ ? shown <= kFewSymbols : shapes_ + shown <= kMostVectorSymbols) {
        Flush();
        DrawShapes(painter_, points, area_, raster_, type, size, colour);
        shapes_ += shown;
        return;
    }
    if (layer_.isNull()) {
        layer_ = QImage(area_.size(), QImage::Format_ARGB32_Premultiplied);
        layer_.fill(0);
    }
    const QRect touched = AccumulateSymbols(points, area_, type, size, sums_);
    Blend(touched, colour);
}

// The coverage of the sums within the touched rectangle laid over the layer in the colour, the
// sums set back to 0 for the next symbols.
void SymbolLayer::Blend(const QRect& touched, const QColor& colour) {
    const QRgb rgba = colour.rgba();
    const int alpha = qAlpha(rgba);
    const auto over = [](int source, int below, int coverage) {
        return (source * coverage + below * (255 - coverage) + 127) / 255;
    };
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        float* sum = sums_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area_.width());
        auto* out = reinterpret_cast<QRgb*>(layer_.scanLine(y));
        for (int x = touched.left(); x <= touched.right(); ++x) {
            if (sum[x] == 0.0f)
                continue;
            const int a = (CoverageOf(sum[x]) * alpha + 127) / 255;
            sum[x] = 0.0f;
            const QRgb below = out[x];
            out[x] = qRgba(over(qRed(rgba), qRed(below), a), over(qGreen(rgba), qGreen(below), a),
                           over(qBlue(rgba), qBlue(below), a), over(255, qAlpha(below), a));
        }
    }
    used_ |= touched;
}

void SymbolLayer::Flush() {
    if (layer_.isNull())
        return;
    // Only the part symbols cover: a vector device keeps the picture it is given.
    if (raster_)
        painter_.drawImage(area_.topLeft() + used_.topLeft(), layer_, used_);
    else
        painter_.drawImage(area_.topLeft() + used_.topLeft(), layer_.copy(used_));
    layer_ = QImage();
    used_ = QRect();
}

void DrawSymbols(QPainter& painter, const std::vector<QPointF>& points, const QRectF& frame, SymbolType type,
                 double size, const QColor& colour) {
    SymbolLayer layer(painter, frame);
    layer.Add(points, type, size, colour);
}

void DrawDataSetPoints(GraphContext& c, Handle plot, Handle set, int index,
                       const std::vector<QPointF>& points, const QRectF& frame) {
    const ObjectStore& store = c.store;
    const std::uint32_t shown = ShownParts(store, plot);
    if (shown & kPlotShowsLines) {
        QPainterPath path;
        bool started = false;
        for (const QPointF& p : points) {
            if (!std::isfinite(p.x() + p.y())) {
                started = false;
                continue;
            }
            started ? path.lineTo(p) : path.moveTo(p);
            started = true;
        }
        c.painter.strokePath(path, PenOf(store, store.ChildOf(plot, Kind::Line), c.mapping, index));
        if (c.hits)
            c.hits->AddStroke(set, kHitDataLine, path);
    }
    if (shown & kPlotShowsSymbols) {
        const Handle symbol = store.ChildOf(plot, Kind::Symbol);
        const double size = c.mapping.Length(store.SignedOf(symbol, kSymbolSize));
        DrawSymbols(c.painter, points, frame,
                    RepeatedSymbol(static_cast<SymbolType>(store.SignedOf(symbol, kSymbolType)),
                                   store.IntegerOf(symbol, kSymbolTypeRepeat), index),
                    size,
                    RepeatedColour(store.IntegerOf(symbol, kSymbolColour),
                                   store.IntegerOf(symbol, kSymbolColourRepeat), index));
        if (c.hits)
            c.hits->AddPoints(set, kHitDataSymbols, points, size / 2, frame);
    }
}

QImage SymbolCoverage(const std::vector<QPointF>& points, const QRect& area, SymbolType type, double size) {
    QImage coverage(area.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    if (area.isEmpty() || type == SymbolType::None || !(size > 0))
        return coverage;
    std::vector<float> sums;
    const QRect touched = AccumulateSymbols(points, area, type, size, sums);
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        const float* sum = sums.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width());
        uchar* out = coverage.scanLine(y);
        for (int x = touched.left(); x <= touched.right(); ++x)
            out[x] = sum[x] == 0.0f ? 0 : CoverageOf(sum[x]);
    }
    return coverage;
}

} // namespace pagewin
