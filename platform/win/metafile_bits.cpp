// The metafile record writer: a paint device whose engine turns what is painted into records.

#include "platform/win/metafile_bits.h"

#include "platform/win/gdi.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Record functions.
constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSetPolyFillMode = 0x0106;
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kIntersectClipRect = 0x0416;
constexpr std::uint16_t kStretchDib = 0x0F43;

constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kWinding = 2;
constexpr std::uint16_t kAlternate = 1;
constexpr std::uint16_t kPsSolid = 0;
constexpr std::uint16_t kPsNull = 5;
constexpr std::uint16_t kBsSolid = 0;
constexpr std::uint16_t kBsNull = 1;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
// Object slots: a pen and a brush made, selected and deleted around each shape.
constexpr std::uint16_t kPenSlot = 0;
constexpr std::uint16_t kBrushSlot = 1;

// Records in 16-bit words.
class RecordStream {
public:
    // Opens a record with two zero words that End later fills with its size, then the function
    // code. The stream remembers a single start, so one record has to be ended before the next
    // begins.
    void Begin(std::uint16_t function) {
        start_ = words_.size();
        words_.push_back(0);
        words_.push_back(0);
        words_.push_back(function);
    }
    void Word(std::uint16_t w) { words_.push_back(w); }
    // Writes a signed 16-bit parameter. An out-of-range value is clamped so the record keeps its
    // shape, but it also sets overflow_, which makes GetMetaFileBitsEx give up: 40000 is stored as
    // 32767 and the whole result is dropped. Point counts come through here too, so a polygon of
    // more than 32767 points has the same effect.
    void Int(int v) {
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
            overflow_ = true;
        words_.push_back(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))));
    }
    // Low word first, so 0x00CC0020 becomes the words 0x0020 and 0x00CC.
    void Dword(std::uint32_t v) {
        words_.push_back(static_cast<std::uint16_t>(v & 0xFFFF));
        words_.push_back(static_cast<std::uint16_t>(v >> 16));
    }
    // Packs two bytes into each word, the first in the low half. An odd last byte gets a zero high
    // half.
    void Bytes(const std::vector<unsigned char>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); i += 2)
            words_.push_back(
                static_cast<std::uint16_t>(bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0)));
    }
    // The size counts 16-bit words and includes the three words Begin wrote. Selecting an object,
    // with one parameter, gives 3 + 1 = 4.
    void End() {
        const auto size = static_cast<std::uint32_t>(words_.size() - start_);
        words_[start_] = static_cast<std::uint16_t>(size & 0xFFFF);
        words_[start_ + 1] = static_cast<std::uint16_t>(size >> 16);
        maxRecord_ = std::max(maxRecord_, size);
    }
    // Writes a whole record whose parameters are all 16-bit. They go out in the order given, so
    // callers list them as the record stores them, often last argument first.
    void Simple(std::uint16_t function, std::initializer_list<int> params) {
        Begin(function);
        for (const int p : params)
            Int(p);
        End();
    }
    const std::vector<std::uint16_t>& Words() const { return words_; }
    std::uint32_t MaxRecord() const { return maxRecord_; }
    bool Overflowed() const { return overflow_; }

private:
    std::vector<std::uint16_t> words_;
    std::size_t start_ = 0;
    // Size in words of the longest record ended so far; the file header needs it. The header's own
    // nine words are not counted, as they are written without Begin and End.
    std::uint32_t maxRecord_ = 0;
    bool overflow_ = false;
};

// Red goes in the low byte and alpha is dropped: red 255, green 128, blue 0 gives 0x000080FF.
std::uint32_t ColourRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// Receives painter calls and writes them as records. Since it claims all features, QPainter leaves
// transforms and clipping to it: updateState keeps the current state, and the draw methods map to
// device coordinates themselves. QPaintEngine's own defaults turn lines, rectangles and ellipses
// into drawPath or drawPolygon calls, so those need no override here.
class RecordEngine : public QPaintEngine {
public:
    explicit RecordEngine(RecordStream& out) : QPaintEngine(AllFeatures), out_(out) {}

    bool begin(QPaintDevice*) override { return true; }
    // Undoes the save still open from the last clip, so that saves and restores balance before the
    // closing record is written.
    bool end() override {
        if (clipped_)
            out_.Simple(kRestoreDc, {-1});
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports just what changed, so each part is copied and kept until its next change.
    // Nothing is written here; a clip that changes several times between two shapes costs no
    // records.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
        // The clip is reduced to its bounding rectangle, since it is written as a single rectangle
        // record. It is first cut to the 16-bit range, whose right edge of 32766 becomes 32767
        // when ApplyClip adds one, then mapped to device coordinates.
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
            const QPainter* p = painter();
            clip_.reset();
            if (p && p->hasClipping())
                clip_ = p->clipBoundingRect().toAlignedRect() &
                        QRect(-32768, -32768, 65535, 65535); // clipBoundingRect is in logical units
            if (p && clip_)
                clip_ = p->transform().mapRect(QRectF(*clip_)).toAlignedRect();
        }
    }

    // Writes the fill first and the outline after it, so the outline lies on top. Each has its own
    // pair of objects, with the other one null, so the fill draws no border.
    void drawPath(const QPainterPath& path) override {
        const QPainterPath mapped = transform_.map(path);
        // The clip comes before the objects are made: restoring the drawing state afterwards would
        // also bring back the earlier pen and brush selection.
        ApplyClip();
        if (brush_.style() != Qt::NoBrush && brush_.color().alpha() > 0) {
            // Flattens curves, and keeps subpaths that overlap in one polygon so that holes
            // survive under the fill rule.
            const QList<QPolygonF> polygons = mapped.toFillPolygons();
            if (!polygons.isEmpty()) {
                Objects(std::nullopt, brush_.color());
                out_.Simple(kSetPolyFillMode, {mapped.fillRule() == Qt::WindingFill ? kWinding : kAlternate});
                out_.Begin(kPolyPolygon);
                out_.Int(static_cast<int>(polygons.size()));
                // The point counts of all polygons come before the first point. A square with a
                // square hole writes 2, 5, 5 and then ten points.
                for (const QPolygonF& polygon : polygons)
                    out_.Int(static_cast<int>(polygon.size()));
                for (const QPolygonF& polygon : polygons)
                    for (const QPointF& point : polygon)
                        Point(point);
                out_.End();
                DeleteObjects();
            }
        }
        if (pen_.style() != Qt::NoPen && pen_.color().alpha() > 0) {
            Objects(pen_.color(), std::nullopt);
            for (const QPolygonF& polygon : mapped.toSubpathPolygons()) {
                out_.Begin(kPolyline);
                out_.Int(static_cast<int>(polygon.size()));
                for (const QPointF& point : polygon)
                    Point(point);
                out_.End();
            }
            DeleteObjects();
        }
    }

    // A closed shape must return to its first point, because the outline is written as an open
    // polyline: a triangle of three points is written with four.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2)
            return;
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // An open line must not be filled. The brush is put back afterwards because
            // updateState would not report it again until it changes.
            const QBrush brush = brush_;
            brush_ = Qt::NoBrush;
            drawPath(path);
            brush_ = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        QImage part = image.copy(sr.toAlignedRect());
        if (part.isNull())
            return;
        // Records have no transparency: an image with clear parts goes over white and is
        // combined with what lies below it, so its clear parts leave that as it was.
        const bool clear = part.hasAlphaChannel();
        if (clear) {
            QImage white(part.size(), QImage::Format_RGB888);
            white.fill(Qt::white);
            QPainter over(&white);
            over.drawImage(0, 0, part);
            over.end();
            part = white;
        } else {
            part = part.convertToFormat(QImage::Format_RGB888);
        }
        // The record holds an upright target, so under a rotation the image is stretched over the
        // bounding rectangle of the rotated one.
        const QRect target = transform_.mapRect(r).toAlignedRect();
        ApplyClip();
        // A bottom-up 24-bit device-independent bitmap, rows padded to four bytes.
        const int stride = (part.width() * 3 + 3) & ~3;
        // Forty bytes of header, then the rows. Starting from zeros covers the row padding and the
        // header fields not set below. A row of 5 pixels has 15 bytes and takes 16.
        std::vector<unsigned char> dib(40 + static_cast<std::size_t>(stride) * part.height(), 0);
        auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&dib[at], &v, 4); };
        put32(0, 40);
        put32(4, static_cast<std::uint32_t>(part.width()));
        put32(8, static_cast<std::uint32_t>(part.height()));
        // One plane and 24 bits per pixel. Both fields are 16 bits wide, and their high bytes stay
        // zero.
        dib[12] = 1;
        dib[14] = 24;
        for (int y = 0; y < part.height(); ++y) {
            const uchar* line = part.constScanLine(part.height() - 1 - y);
            unsigned char* row = &dib[40 + static_cast<std::size_t>(y) * stride];
            for (int x = 0; x < part.width(); ++x) {
                row[x * 3] = line[x * 3 + 2];
                row[x * 3 + 1] = line[x * 3 + 1];
                row[x * 3 + 2] = line[x * 3];
            }
        }
        out_.Begin(kStretchDib);
        out_.Dword(clear ? kSrcAnd : kSrcCopy);
        out_.Word(0); // colours are RGB values
        // Source size and origin, then target size and origin, each with the vertical value before
        // the horizontal one.
        for (const int v : {part.height(), part.width(), 0, 0, target.height(), target.width(), target.top(),
                            target.left()})
            out_.Int(v);
        out_.Bytes(dib);
        out_.End();
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

private:
    // Points are stored x first, unlike the parameter lists that run backwards.
    void Point(const QPointF& p) {
        out_.Int(static_cast<int>(std::lround(p.x())));
        out_.Int(static_cast<int>(std::lround(p.y())));
    }

    // Called before each shape, and writes records just when the clip differs from the one in
    // force. Intersecting can only shrink a clip, so the old one is removed by a restore before
    // the new one is set inside a fresh save. At most one save is open at a time. QRect's bottom
    // and right are inclusive, hence the added one: rows 0 to 9 give a bottom of 10.
    void ApplyClip() {
        if (clip_ == written_)
            return;
        if (clipped_)
            out_.Simple(kRestoreDc, {-1});
        clipped_ = false;
        if (clip_) {
            out_.Simple(kSaveDc, {});
            // Parameters run bottom, right, top, left.
            out_.Simple(kIntersectClipRect,
                        {clip_->bottom() + 1, clip_->right() + 1, clip_->top(), clip_->left()});
            clipped_ = true;
        }
        written_ = clip_;
    }

    // Makes and selects both objects even when one is null. A player puts a new object in the
    // lowest free slot, so the pen must be made first to get slot 0, and DeleteObjects must have
    // freed both slots before the next call.
    void Objects(std::optional<QColor> pen, std::optional<QColor> brush) {
        out_.Begin(kCreatePen);
        out_.Word(pen ? kPsSolid : kPsNull);
        // The pen width follows the area scale of the transform: scaled by 2 across and 8 down,
        // the determinant is 16 and the factor 4, so a width of 1.5 becomes 6. Thin pens stay at
        // least 1 wide.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        const int width = pen ? std::max(1, static_cast<int>(std::lround(pen_.widthF() * scale))) : 0;
        out_.Int(width);
        out_.Int(0);
        out_.Dword(pen ? ColourRef(*pen) : 0);
        out_.End();
        out_.Begin(kCreateBrush);
        out_.Word(brush ? kBsSolid : kBsNull);
        out_.Dword(brush ? ColourRef(*brush) : 0);
        out_.Word(0);
        out_.End();
        out_.Simple(kSelectObject, {kPenSlot});
        out_.Simple(kSelectObject, {kBrushSlot});
    }
    void DeleteObjects() {
        out_.Simple(kDeleteObject, {kPenSlot});
        out_.Simple(kDeleteObject, {kBrushSlot});
    }

    RecordStream& out_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    // The clip wanted, in device coordinates; empty for no clip.
    std::optional<QRect> clip_;
    // The clip the records written so far leave in force.
    std::optional<QRect> written_;
    bool clipped_ = false;
};

// A paint device with no pixels, there to give QPainter the engine and a size at 96 dots per inch.
class RecordDevice : public QPaintDevice {
public:
    RecordDevice(RecordStream& out, QSize size) : engine_(out), size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // 25.4 millimetres to 96 pixels in whole numbers: 960 pixels give 254.
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDepth:
            return 24;
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine is const but has to hand out a pointer the painter can change.
    mutable RecordEngine engine_;
    QSize size_;
};

} // namespace

// Plays the metafile through a painter on a RecordDevice and returns the records as bytes. Without
// a buffer it answers the size needed, which takes a full playing as well. The answer is 0 for an
// empty frame, a failed playing, a value outside 16 bits or a buffer that is too small; the buffer
// is then left untouched.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer) {
    RECT frame{};
    if (!win::GetMetaFileFrame(metafile, &frame) || frame.right <= frame.left || frame.bottom <= frame.top)
        return 0;
    RecordStream records;
    // The header is filled in once the records are known.
    for (int i = 0; i < 9; ++i)
        records.Word(0);
    // Vertical value first, here and in the extent below. The window equals the frame, so the
    // device coordinates in the later records need no shift.
    records.Simple(kSetWindowOrg, {frame.top, frame.left});
    records.Simple(kSetWindowExt, {frame.bottom - frame.top, frame.right - frame.left});
    records.Simple(kSetBkMode, {kTransparent});
    {
        const QSize extent(frame.right - frame.left, frame.bottom - frame.top);
        RecordDevice device(records, extent);
        QPainter painter;
        if (!painter.begin(&device))
            return 0;
        HDC dc = win::CreatePainterDC(&painter);
        if (!dc)
            return 0;
        // Played in its own units: the frame lands where it was drawn.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, frame.left, frame.top, nullptr);
        SetWindowExtEx(dc, extent.width(), extent.height(), nullptr);
        SetViewportOrgEx(dc, frame.left, frame.top, nullptr);
        SetViewportExtEx(dc, extent.width(), extent.height(), nullptr);
        const BOOL played = PlayMetaFile(dc, metafile);
        // The DC draws through the painter, so it is released first. Ending the painter then lets
        // the engine write its last restore, which must come before the closing record.
        win::ReleasePainterDC(dc);
        painter.end();
        if (!played)
            return 0;
    }
    records.Simple(kEof, {});
    if (records.Overflowed())
        return 0;
    std::vector<std::uint16_t> words = records.Words();
    // The file size in words, with the nine header words included.
    const auto total = static_cast<std::uint32_t>(words.size());
    // The 2 is the number of object slots, the pen's and the brush's; it has to grow if shapes
    // ever hold more objects at once.
    const std::uint16_t header[9] = {1,
                                     9,
                                     0x0300,
                                     static_cast<std::uint16_t>(total & 0xFFFF),
                                     static_cast<std::uint16_t>(total >> 16),
                                     2,
                                     static_cast<std::uint16_t>(records.MaxRecord() & 0xFFFF),
                                     static_cast<std::uint16_t>(records.MaxRecord() >> 16),
                                     0};
    std::copy(std::begin(header), std::end(header), words.begin());
    const std::size_t bytes = words.size() * 2;
    if (bytes > std::numeric_limits<UINT>::max())
        return 0;
    if (!buffer)
        return static_cast<UINT>(bytes);
    if (size < bytes)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    // Splits each word low byte first, whatever the byte order of the machine.
    for (std::size_t i = 0; i < words.size(); ++i) {
        out[2 * i] = static_cast<unsigned char>(words[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
    }
    return static_cast<UINT>(bytes);
}

namespace win {

// Puts a 22-byte header, ten words and a checksum, before the metafile's bytes. `file` is changed
// only after every check has passed, so a false answer leaves it as it was.
bool MakePlaceableMetafile(HMETAFILE metafile, DWORD width, DWORD height, DWORD unitsPerInch,
                           std::string& file) {
    constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
    constexpr DWORD kMaxExtent = 32767;
    if (!width || !height || !unitsPerInch)
        return false;
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    if (size == 0)
        return false;
    std::string bits(size, '\0');
    if (GetMetaFileBitsEx(metafile, size, bits.data()) != size)
        return false;
    const DWORD larger = std::max(width, height);
    if (larger > kMaxExtent) {
        // Rounds up so the larger side fits a signed 16-bit value. Dividing the units per inch as
        // well keeps the printed size about the same: 100000 wide at 1440 per inch has factor 4
        // and becomes 25000 at 360.
        const DWORD factor = (larger + kMaxExtent - 1) / kMaxExtent;
        width /= factor;
        height /= factor;
        unitsPerInch /= factor;
        // Whole-number division can bring a small value to zero: a height of 3 divided by 4 leaves
        // nothing to show.
        if (!unitsPerInch || !width || !height)
            return false;
    }
    const std::uint16_t words[10] = {static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
                                     static_cast<std::uint16_t>(kPlaceableKey >> 16),
                                     0,
                                     0,
                                     0,
                                     static_cast<std::uint16_t>(width),
                                     static_cast<std::uint16_t>(height),
                                     static_cast<std::uint16_t>(std::min<DWORD>(unitsPerInch, 0xFFFF)),
                                     0,
                                     0};
    file.clear();
    std::uint16_t checksum = 0;
    auto put = [&file](std::uint16_t w) {
        file.push_back(static_cast<char>(w & 0xFF));
        file.push_back(static_cast<char>(w >> 8));
    };
    for (const std::uint16_t w : words) {
        put(w);
        // The checksum is the exclusive or of the ten words before it; the metafile's bytes take
        // no part.
        checksum ^= w;
    }
    put(checksum);
    file += bits;
    return true;
}

} // namespace win
