// Raster operations: the ternary codes of BitBlt and PatBlt, and the colour <-> monochrome
// rules of transfers.
//
// Every bitwise operation of pattern P, source S and destination D is, for each colour bit,
// one of 0, 1, D or not D once P and S are known, so its result is (D & a) ^ b with a and b
// made from P and S. On an image this is computed directly; on a painter of a raster device
// it is two passes (AND with a, then XOR with b), so the destination never has to be read.

#include "platform/win/gdi_private.h"

#include <QPaintEngine>

#include <algorithm>
#include <utility>

namespace win::gdi {

namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFF;

inline std::uint32_t IfBit(unsigned table, int bit, std::uint32_t mask) {
    return ((table >> bit) & 1u) ? mask : 0u;
}

inline unsigned RopTable(DWORD rop) {
    return (rop >> 16) & 0xFF;
}
inline bool UsesSource(unsigned t) {
    return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool UsesPattern(unsigned t) {
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

// A colour as 0xRRGGBB.
inline std::uint32_t RgbOf(COLORREF c) {
    return Opaque(c) & kRgbMask;
}

// The value of a source pixel in the destination's terms.
struct SourceRule {
    bool srcMono = false;
    bool dib = false;
    bool destMono = false;
    std::uint32_t srcBk = 0xFFFFFF; // colour source to monochrome: this colour gives white
    std::uint32_t zero = 0;         // monochrome source to colour: 0 bits
    std::uint32_t one = 0xFFFFFF;   // and 1 bits

    SourceRule(const Source& source, const Dc& dest)
        : srcMono(source.mono), dib(source.dib), destMono(dest.mono()), srcBk(RgbOf(source.bkColor)),
          zero(RgbOf(dest.state.textColor)), one(RgbOf(dest.state.bkColor)) {}

    std::uint32_t operator()(QRgb pixel) const {
        if (srcMono) {
            const bool white = (pixel & kRgbMask) != 0;
            if (destMono)
                return white ? kRgbMask : 0;
            return white ? one : zero;
        }
        const std::uint32_t c = OverWhite(pixel);
        if (!destMono)
            return c;
        if (dib)
            return BrightColour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) ? kRgbMask : 0;
        return c == srcBk ? kRgbMask : 0;
    }
};

// The source converted for a plain copy: colour to colour keeps undrawn (transparent)
// pixels, every other conversion gives opaque pixels.
QImage ConvertForCopy(const Source& source, const Dc& dest, bool mirrorX, bool mirrorY) {
    QImage image = source.image;
    if (source.mono || dest.mono()) {
        const SourceRule rule(source, dest);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xFF000000 | rule(line[x]);
        }
    }
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    return image;
}

// Which source pixel lands on destination pixel i of n when n pixels show m source pixels.
inline int SampleIndex(int i, int n, int m, bool mirror) {
    const int s = static_cast<int>((2LL * i + 1) * m / (2LL * n));
    const int clamped = std::clamp(s, 0, m - 1);
    return mirror ? m - 1 - clamped : clamped;
}

inline int PositiveMod(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

Combine Rop3Combine(unsigned table, std::uint32_t pattern, std::uint32_t source) {
    std::uint32_t f0 = 0; // result where D is 0
    std::uint32_t f1 = 0; // result where D is 1
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 2; ++s) {
            const std::uint32_t mask = (p ? pattern : ~pattern) & (s ? source : ~source) & kRgbMask;
            const int index = p * 4 + s * 2;
            f0 |= IfBit(table, index, mask);
            f1 |= IfBit(table, index + 1, mask);
        }
    return Combine{f0 ^ f1, f0};
}

bool CombinePixels(Dc& dc, const QRect& area, const std::function<Combine(int, int)>& op) {
    if (dc.dcKind == DcKind::Memory) {
        if (!dc.state.bitmap || dc.state.bitmap->stock)
            return false;
        QImage& image = dc.state.bitmap->image;
        const QRegion region = dc.visibleRegion() & area;
        for (const QRect& r : region) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = r.left(); x <= r.right(); ++x) {
                    const Combine k = op(x, y);
                    if (k.identity())
                        continue;
                    line[x] = 0xFF000000 | ((OverWhite(line[x]) & k.a) ^ k.b);
                }
            }
        }
        return true;
    }

    Canvas canvas(dc);
    if (!canvas.ok())
        return false;
    const QRegion region = dc.visibleRegion() & area;
    const QRect bounds = region.boundingRect();
    if (bounds.isEmpty())
        return true;
    QImage andMask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    QImage xorMask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    QImage direct(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    andMask.fill(0xFFFFFFFF);
    xorMask.fill(0xFF000000);
    direct.fill(0);
    bool readsDestination = false;
    std::vector<QRect> spans;
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* a = reinterpret_cast<QRgb*>(andMask.scanLine(y - bounds.top()));
            auto* b = reinterpret_cast<QRgb*>(xorMask.scanLine(y - bounds.top()));
            auto* d = reinterpret_cast<QRgb*>(direct.scanLine(y - bounds.top()));
            int spanStart = -1;
            for (int x = r.left(); x <= r.right() + 1; ++x) {
                bool changes = false;
                if (x <= r.right()) {
                    const Combine k = op(x, y);
                    changes = !k.identity();
                    if (changes) {
                        const int i = x - bounds.left();
                        a[i] = 0xFF000000 | k.a;
                        b[i] = 0xFF000000 | k.b;
                        // Without a readable destination: the result on white paper.
                        d[i] = 0xFF000000 | ((kRgbMask & k.a) ^ k.b);
                        readsDestination |= k.a != 0;
                    }
                }
                if (changes && spanStart < 0)
                    spanStart = x;
                if (!changes && spanStart >= 0) {
                    spans.emplace_back(spanStart, y, x - spanStart, 1);
                    spanStart = -1;
                }
            }
        }
    }
    QPainter& p = canvas.painter();
    if (!readsDestination || !canvas.rasterOps()) {
        p.drawImage(bounds.topLeft(), direct);
        return true;
    }
    // Spans come row by row, left to right, so they form a valid banded region.
    std::sort(spans.begin(), spans.end(), [](const QRect& l, const QRect& r) {
        return l.top() != r.top() ? l.top() < r.top() : l.left() < r.left();
    });
    QRegion changed;
    if (!spans.empty())
        changed.setRects(spans.data(), static_cast<int>(spans.size()));
    p.setClipRegion(changed, Qt::IntersectClip);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(bounds.topLeft(), andMask);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(bounds.topLeft(), xorMask);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

bool ReadSource(Dc& src, const QRect& deviceArea, Source& out) {
    out.bkColor = src.state.bkColor;
    out.dib = false;
    switch (src.dcKind) {
    case DcKind::Memory:
        if (!src.state.bitmap)
            return false;
        // Pixels outside the bitmap read as undrawn.
        out.image = src.state.bitmap->image.copy(deviceArea);
        out.mono = src.state.bitmap->mono;
        return !out.image.isNull();
    case DcKind::Painter: {
        // Only a painter on an image, moved but not scaled, can be read back.
        if (!src.painter || !src.painter->isActive() || !src.painter->device() ||
            src.painter->device()->devType() != QInternal::Image)
            return false;
        const QTransform t = src.painter->combinedTransform();
        if (t.type() > QTransform::TxTranslate)
            return false;
        const auto* image = static_cast<const QImage*>(src.painter->device());
        const QRect area = deviceArea.translated(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
        out.image = image->copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out.mono = false;
        return !out.image.isNull();
    }
    case DcKind::Info:
        return false;
    }
    return false;
}

bool Transfer(Dc& dest, const QRect& destArea, bool mirrorX, bool mirrorY, const Source* source, DWORD rop) {
    const unsigned table = RopTable(rop);
    const bool needSource = UsesSource(table);
    const bool needPattern = UsesPattern(table);
    if (needSource && (!source || source->image.isNull()))
        return false;
    if (dest.dcKind == DcKind::Info)
        return false;
    if (destArea.isEmpty())
        return true;

    // A plain copy draws the converted source as an image: it scales on any device and
    // lays drawn pixels over the destination.
    if (table == 0xCC) {
        Canvas canvas(dest);
        if (!canvas.ok())
            return false;
        const QImage image = ConvertForCopy(*source, dest, mirrorX, mirrorY);
        canvas.painter().drawImage(QRectF(destArea), image, QRectF(image.rect()));
        return true;
    }

    QImage pattern;
    if (needPattern) {
        if (!dest.state.brush)
            return false;
        pattern = BrushPattern(dest, *dest.state.brush);
        if (pattern.isNull())
            return true; // a hollow brush paints nothing
        if (table == 0xF0 && dest.state.brush->log.lbStyle == BS_SOLID) {
            Canvas canvas(dest);
            if (!canvas.ok())
                return false;
            canvas.painter().fillRect(destArea, QColor(pattern.pixel(0, 0)));
            return true;
        }
    }
    if (table == 0x00 || table == 0xFF) {
        Canvas canvas(dest);
        if (!canvas.ok())
            return false;
        canvas.painter().fillRect(destArea, table ? QColor(Qt::white) : QColor(Qt::black));
        return true;
    }

    // The source resampled to the destination area, in the destination's terms.
    std::vector<std::uint32_t> sourceValues;
    if (needSource) {
        const SourceRule rule(*source, dest);
        const int w = destArea.width();
        const int h = destArea.height();
        const int sw = source->image.width();
        const int sh = source->image.height();
        sourceValues.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        std::vector<int> columns(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x)
            columns[static_cast<std::size_t>(x)] = SampleIndex(x, w, sw, mirrorX);
        for (int y = 0; y < h; ++y) {
            const auto* line =
                reinterpret_cast<const QRgb*>(source->image.constScanLine(SampleIndex(y, h, sh, mirrorY)));
            for (int x = 0; x < w; ++x)
                sourceValues[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)] = rule(line[columns[static_cast<std::size_t>(x)]]);
        }
    }
    const int pw = pattern.isNull() ? 1 : pattern.width();
    const int ph = pattern.isNull() ? 1 : pattern.height();
    const QPoint origin = destArea.topLeft();
    const int width = destArea.width();
    return CombinePixels(dest, destArea, [&](int x, int y) {
        const std::uint32_t p =
            needPattern ? (pattern.pixel(PositiveMod(x, pw), PositiveMod(y, ph)) & kRgbMask) : 0;
        const std::uint32_t s =
            needSource
                ? sourceValues[static_cast<std::size_t>(y - origin.y()) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x - origin.x())]
                : 0;
        return Rop3Combine(table, p, s);
    });
}

} // namespace win::gdi

using namespace win::gdi;

namespace {

// A logical rectangle given by corner and extent, as a device area and its direction.
struct Placement {
    QRect area;
    bool mirrorX = false;
    bool mirrorY = false;
};

Placement Place(const DcState& s, int x, int y, int width, int height) {
    const POINT a = ToDevice(s, POINT{x, y});
    const POINT b = ToDevice(s, POINT{x + width, y + height});
    Placement p;
    p.mirrorX = b.x < a.x;
    p.mirrorY = b.y < a.y;
    const int l = std::min(a.x, b.x);
    const int t = std::min(a.y, b.y);
    p.area = QRect(l, t, std::max(a.x, b.x) - l, std::max(a.y, b.y) - t);
    return p;
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    Dc* d = FindDc(dest);
    if (!d)
        return FALSE;
    const Placement target = Place(d->state, x, y, width, height);
    const unsigned table = (rop >> 16) & 0xFF;
    if (!UsesSource(table))
        return Transfer(*d, target.area, false, false, nullptr, rop) ? TRUE : FALSE;
    Dc* s = FindDc(src);
    if (!s)
        return FALSE;
    const Placement from = Place(s->state, xSrc, ySrc, width, height);
    if (from.area.isEmpty())
        return target.area.isEmpty() ? TRUE : FALSE;
    Source source;
    if (!ReadSource(*s, from.area, source))
        return FALSE;
    return Transfer(*d, target.area, target.mirrorX != from.mirrorX, target.mirrorY != from.mirrorY, &source,
                    rop)
               ? TRUE
               : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    Dc* dc = FindDc(hdc);
    if (!dc || UsesSource((rop >> 16) & 0xFF))
        return FALSE;
    return Transfer(*dc, Place(dc->state, x, y, width, height).area, false, false, nullptr, rop) ? TRUE
                                                                                                 : FALSE;
}

namespace win {

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, COLORREF transparent) {
    Dc* d = FindDc(dest);
    Dc* s = FindDc(src);
    if (!d || !s || d->dcKind == DcKind::Info)
        return FALSE;
    const Placement target = Place(d->state, x, y, width, height);
    const Placement from = Place(s->state, xSrc, ySrc, srcWidth, srcHeight);
    if (target.area.isEmpty() || from.area.isEmpty())
        return TRUE;
    Source source;
    if (!ReadSource(*s, from.area, source))
        return FALSE;
    const std::uint32_t key = Opaque(transparent) & kRgbMask;
    const SourceRule rule(source, *d);
    QImage image = source.image;
    for (int yy = 0; yy < image.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(yy));
        for (int xx = 0; xx < image.width(); ++xx) {
            if (qAlpha(line[xx]) == 0)
                continue; // undrawn: nothing to lay down
            const std::uint32_t own = source.mono ? (line[xx] & kRgbMask) : OverWhite(line[xx]);
            line[xx] = own == key ? 0u : 0xFF000000 | rule(line[xx]);
        }
    }
    const bool mirrorX = target.mirrorX != from.mirrorX;
    const bool mirrorY = target.mirrorY != from.mirrorY;
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    Canvas canvas(*d);
    if (!canvas.ok())
        return FALSE;
    canvas.painter().drawImage(QRectF(target.area), image, QRectF(image.rect()));
    return TRUE;
}

} // namespace win
