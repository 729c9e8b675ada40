#pragma once
// The records behind drawing handles, shared by the files of the drawing layer only.

#include "platform/win/gdi.h"
#include "platform/win/mul_div.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace win::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Dc, MetaFile };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const Kind kind;
    DWORD number = 0;
    bool stock = false;
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log;
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH log;
    QImage pattern; // BS_PATTERN: the bitmap's pixels (black and white for a monochrome one)
    bool monoPattern = false;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONT log;
};

// Pixels are premultiplied ARGB. A monochrome bitmap holds only opaque black (0) and
// opaque white (1); a colour bitmap may hold transparent pixels where nothing was drawn.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    QImage image;
    bool mono = false;
};

enum class DcKind { Memory, Painter, Info };

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap; // memory contexts only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    POINT windowOrg;
    POINT viewportOrg;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
};

struct Dc : Object {
    Dc() : Object(Kind::Dc) {}

    DcKind dcKind = DcKind::Info;
    QPainter* painter = nullptr;       // painter contexts
    QTransform base;                   // the painter's transform when it was handed over
    std::optional<QRegion> systemClip; // the part of a painter's device that may be drawn
    QRect deviceRect;                  // the device's surface in device units (not memory contexts)
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 0;
    int vertRes = 0;
    int technology = DT_RASDISPLAY;
    bool fromGetDC = false;
    bool pageEnded = false; // EndPage ended a page of a paged device; StartPage begins the next
    HWND window = nullptr;
    DcState state;
    std::vector<DcState> saved;

    bool mono() const { return dcKind == DcKind::Memory && state.bitmap && state.bitmap->mono; }
    // The drawable surface in device units.
    QRect surface() const;
    // Where drawing may land: the surface within the system clip, in device units.
    QRegion visibleRegion() const;
};

// ---- handle table (gdi_objects.cpp)

HGDIOBJ RegisterObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(const void* handle);
template <typename T>
std::shared_ptr<T> FindAs(const void* handle, Kind kind) {
    auto object = FindObject(handle);
    if (!object || object->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}
Dc* FindDc(HDC hdc);
void RemoveObject(DWORD number);
template <typename T>
HGDIOBJ HandleOfObject(const std::shared_ptr<T>& object) {
    return object ? HandleFromNumber<HGDIOBJ>(object->number) : nullptr;
}
// Every live context, for the rule that a bitmap or a selected object has one holder.
std::vector<Dc*> AllDcs();
std::shared_ptr<Object> StockObject(int index);
// The 1 x 1 monochrome bitmap a new memory context holds.
std::shared_ptr<Bitmap> DefaultBitmap();
// A new context with the default objects selected.
Dc& NewDc(DcKind kind);
HDC HandleOfDc(const Dc& dc);

// ---- colours

inline QRgb Opaque(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF ColorrefOf(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
// A pixel as it shows on white paper, as 0x00RRGGBB.
inline std::uint32_t OverWhite(QRgb p) {
    const unsigned a = qAlpha(p);
    if (a == 255)
        return p & 0xFFFFFF;
    const unsigned inv = 255 - a;
    return (std::min(255u, qRed(p) + inv) << 16) | (std::min(255u, qGreen(p) + inv) << 8) |
           std::min(255u, qBlue(p) + inv);
}
// White or black, whichever is nearer in brightness.
inline bool BrightColour(unsigned r, unsigned g, unsigned b) {
    return r * 299 + g * 587 + b * 114 >= 128000;
}
inline COLORREF MonoOf(COLORREF c) {
    return BrightColour(GetRValue(c), GetGValue(c), GetBValue(c)) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}
// The colour a context draws for a requested colour (black or white on a monochrome bitmap).
inline COLORREF DrawColour(const Dc& dc, COLORREF c) {
    return dc.mono() ? MonoOf(c) : (c & 0xFFFFFF);
}
inline QColor Qcolour(const Dc& dc, COLORREF c) {
    return QColor(Opaque(DrawColour(dc, c)));
}

// ---- mapping (dc.cpp)

POINT ToDevice(const DcState& s, POINT logical);
POINT ToLogical(const DcState& s, POINT device);
// The device rectangle covered by a logical rectangle (edges mapped, then ordered).
QRect DeviceRect(const DcState& s, int left, int top, int right, int bottom);
// Logical lengths to device lengths and back (magnitudes).
int LengthToDevice(const DcState& s, int length, bool vertical);
int LengthToLogical(const DcState& s, int length, bool vertical);

// ---- painting (dc.cpp)

// A painter ready to draw on a context in device units, clipped to what is visible. For a
// monochrome bitmap the pixels are made black or white again afterwards.
class Canvas {
public:
    explicit Canvas(Dc& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return painter_ != nullptr; }
    QPainter& painter() { return *painter_; }
    // Whether destination-reading composition modes work on this device.
    bool rasterOps() const { return rasterOps_; }

private:
    Dc& dc_;
    std::optional<QPainter> own_;
    QPainter* painter_ = nullptr;
    bool rasterOps_ = true;
};

// ---- objects to Qt (gdi_objects.cpp)

QPen QtPen(const Dc& dc, const Pen& pen);
// The pattern of a brush in the context's colours, at least 1 x 1 pixel, aligned to the
// device origin.
QImage BrushPattern(const Dc& dc, const Brush& brush);
QBrush QtBrush(const Dc& dc, const Brush& brush);
QFont QtFont(const Dc& dc, const Font& font);

// ---- raster operations (raster_ops.cpp)

// The result of a bitwise operation on a destination D is (D & a) ^ b per colour bit.
struct Combine {
    std::uint32_t a = 0xFFFFFF;
    std::uint32_t b = 0;
    bool identity() const { return a == 0xFFFFFF && b == 0; }
};
Combine Rop3Combine(unsigned table, std::uint32_t pattern, std::uint32_t source);

// Applies a per-pixel operation to a device area: op(x, y) gives the combination for the
// destination pixel at device (x, y). False when the context has no surface.
bool CombinePixels(Dc& dc, const QRect& area, const std::function<Combine(int, int)>& op);

// A source of pixels for a transfer: an image region in the source's own colours.
struct Source {
    QImage image;                          // the source rectangle only, premultiplied ARGB
    bool mono = false;                     // black and white pixels of a monochrome bitmap
    bool dib = false;                      // a device-independent bitmap: colour to monochrome by brightness
    COLORREF bkColor = RGB(255, 255, 255); // colour to monochrome: this colour gives white
};
// Reads a device rectangle of a context; false when the context cannot be read.
bool ReadSource(Dc& src, const QRect& deviceArea, Source& out);
// Transfers a source to a device rectangle of dest, stretched (mirrored when mirrorX or
// mirrorY), under a ternary raster operation. source may be null for pattern-only codes.
bool Transfer(Dc& dest, const QRect& destArea, bool mirrorX, bool mirrorY, const Source* source, DWORD rop);

} // namespace win::gdi
