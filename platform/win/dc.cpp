// Device contexts: memory, painter and information contexts, their saved states,
// attributes, mapping modes and clipping, and the painter that draws on them.

#include "platform/win/gdi_private.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace win::gdi {

namespace {

// The defaults stand when there is no GUI application or no primary screen, so a context can still
// be described: 1024 x 768 pixels at 96 dpi.
struct ScreenInfo {
    QRect rect{0, 0, 1024, 768};
    int dpiX = 96;
    int dpiY = 96;
};

ScreenInfo TheScreen() {
    ScreenInfo info;
    // The cast fails both for a missing application object and for one without a GUI, and
    // primaryScreen() is asked only after it succeeds.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Only the size of the screen is used. The rectangle starts at 0, 0 even if the screen
            // lies elsewhere on the virtual desktop.
            info.rect = QRect(QPoint(0, 0), screen->geometry().size());
            info.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
            info.dpiY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        }
    }
    return info;
}

// Fills the device metrics and leaves the drawing state alone. CreateCompatibleDC clears
// deviceRect again afterwards, because a memory context takes its surface from its bitmap.
void DescribeScreen(Dc& dc) {
    const ScreenInfo info = TheScreen();
    dc.deviceRect = info.rect;
    dc.horzRes = info.rect.width();
    dc.vertRes = info.rect.height();
    dc.dpiX = info.dpiX;
    dc.dpiY = info.dpiY;
    dc.technology = DT_RASDISPLAY;
}

// The kind follows the number of rectangles, so an L-shaped area, which needs two, is a
// COMPLEXREGION.
int RegionKind(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Compares without regard to case and includes the terminator in the comparison. "display"
// matches; "DISPLAY1" fails where its '1' meets the terminator, and a shorter name fails at its
// own terminator, so neither string is read past its end.
bool IsDisplayName(LPCSTR name) {
    if (!name)
        return false;
    static const char display[] = "DISPLAY";
    for (std::size_t i = 0;; ++i) {
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
        if (a != display[i])
            return false;
        if (a == 0)
            return true;
    }
}

HDC CreateInfoDc() {
    Dc& dc = NewDc(DcKind::Info);
    DescribeScreen(dc);
    return HandleOfDc(dc);
}

// Keeps the scales of an isotropic mapping equal by shrinking the larger one.
void AdjustIsotropic(DcState& s) {
    // With a zero window extent there is no scale to compare, so the extents stay as they are.
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    const long long wx = std::llabs(s.windowExt.cx);
    const long long wy = std::llabs(s.windowExt.cy);
    const long long vx = std::llabs(s.viewportExt.cx);
    const long long vy = std::llabs(s.viewportExt.cy);
    // Compare vx / wx with vy / wy.
    if (vx * wy > vy * wx) {
        // With window 100 x 100 and viewport 200 x 100, 20000 > 10000, so the x extent shrinks to
        // 100 * 100 / 100 = 100. The lower bound of 1 keeps rounding from producing a zero extent,
        // and the old sign is put back because it holds the direction of the axis.
        const int nx = std::max(1, MulDivRound(wx, vy, wy));
        s.viewportExt.cx = s.viewportExt.cx < 0 ? -nx : nx;
    } else if (vx * wy < vy * wx) {
        const int ny = std::max(1, MulDivRound(wy, vx, wx));
        s.viewportExt.cy = s.viewportExt.cy < 0 ? -ny : ny;
    }
}

} // namespace

// A memory context is as large as the bitmap selected at the moment, so the result changes with
// the selection and is empty without a bitmap. The other kinds keep the rectangle they were given
// at creation.
QRect Dc::surface() const {
    if (dcKind == DcKind::Memory)
        return state.bitmap ? QRect(QPoint(0, 0), state.bitmap->image.size()) : QRect();
    return deviceRect;
}

// The result is in device coordinates. Drawing, GetClipBox and RectVisible all start from it, so
// they agree on what can be seen.
QRegion Dc::visibleRegion() const {
    QRegion region(surface());
    if (systemClip)
        region &= *systemClip;
    return region;
}

// Takes off the window origin, scales by viewport extent over window extent, and adds the viewport
// origin. In MM_LOMETRIC at 96 dpi with both origins at 0, the point 254, 254 becomes 96, -96. The
// difference is widened to long long first so that distant coordinates do not overflow.
POINT ToDevice(const DcState& s, POINT p) {
    return POINT{s.viewportOrg.x + MulDivRound(p.x - static_cast<long long>(s.windowOrg.x), s.viewportExt.cx,
                                               s.windowExt.cx),
                 s.viewportOrg.y + MulDivRound(p.y - static_cast<long long>(s.windowOrg.y), s.viewportExt.cy,
                                               s.windowExt.cy)};
}

// The inverse of ToDevice, with origins and extents swapped. Rounding makes the round trip
// inexact: in MM_LOMETRIC at 96 dpi, logical 1 becomes device 0 and comes back as 0.
POINT ToLogical(const DcState& s, POINT p) {
    return POINT{s.windowOrg.x + MulDivRound(p.x - static_cast<long long>(s.viewportOrg.x), s.windowExt.cx,
                                             s.viewportExt.cx),
                 s.windowOrg.y + MulDivRound(p.y - static_cast<long long>(s.viewportOrg.y), s.windowExt.cy,
                                             s.viewportExt.cy)};
}

// Maps two opposite corners and then sorts them, since a negative extent swaps the sides. Right
// and bottom are exclusive, so the width is the plain difference: y from 0 to 254 in MM_LOMETRIC
// at 96 dpi gives top -96 and height 96.
QRect DeviceRect(const DcState& s, int left, int top, int right, int bottom) {
    const POINT a = ToDevice(s, POINT{left, top});
    const POINT b = ToDevice(s, POINT{right, bottom});
    const int l = std::min(a.x, b.x);
    const int t = std::min(a.y, b.y);
    return QRect(l, t, std::max(a.x, b.x) - l, std::max(a.y, b.y) - t);
}

// A length has no position, so the origins play no part, and the sign of the extents is dropped. A
// short length can round to 0, as 1 unit of MM_LOMETRIC does at 96 dpi.
int LengthToDevice(const DcState& s, int length, bool vertical) {
    return std::abs(vertical ? MulDivRound(length, s.viewportExt.cy, s.windowExt.cy)
                             : MulDivRound(length, s.viewportExt.cx, s.windowExt.cx));
}

int LengthToLogical(const DcState& s, int length, bool vertical) {
    return std::abs(vertical ? MulDivRound(length, s.windowExt.cy, s.viewportExt.cy)
                             : MulDivRound(length, s.windowExt.cx, s.viewportExt.cx));
}

// Each early return leaves painter_ unset, which is how a context that cannot be drawn on shows
// itself. A memory context gets a painter of its own in own_; a painter context lends the one it
// was made with.
Canvas::Canvas(Dc& dc) : dc_(dc) {
    switch (dc.dcKind) {
    case DcKind::Memory:
        // The shared 1 x 1 bitmap of a fresh memory context is not drawn on.
        if (!dc.state.bitmap || dc.state.bitmap->stock || dc.state.bitmap->image.isNull())
            return;
        own_.emplace();
        if (!own_->begin(&dc.state.bitmap->image)) {
            own_.reset();
            return;
        }
        painter_ = &*own_;
        break;
    case DcKind::Painter:
        if (!dc.painter || !dc.painter->isActive())
            return;
        painter_ = dc.painter;
        // The transform goes back to the one the context was created with before the clip is set
        // below, because QPainter reads a clip region in its current logical coordinates.
        painter_->setWorldTransform(dc.base);
        rasterOps_ = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
        break;
    case DcKind::Info:
        return;
    }
    QPainter& p = *painter_;
    // From here the painter has a known state whatever was drawn before, so drawing code sets only
    // what it needs.
    p.setClipRegion(dc.visibleRegion());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::TextAntialiasing, !dc.mono());
    p.setOpacity(1.0);
    p.setBrushOrigin(0, 0);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
}

// A borrowed painter is neither ended nor restored here; that is left to ReleasePainterDC. An own
// painter must end before the pixels are touched, as it may still be drawing into the image.
Canvas::~Canvas() {
    if (!own_)
        return;
    own_->end();
    // A monochrome bitmap is held in a 32-bit image, so after drawing each pixel is forced to pure
    // white or pure black. Without this pass, colours would stay in it.
    if (dc_.mono()) {
        QImage& image = dc_.state.bitmap->image;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t c = OverWhite(line[x]);
                line[x] = BrightColour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    }
}

} // namespace win::gdi

// Computes a * b / c rounded to the nearest integer, halves away from zero: -5 * 1 / 2 gives -3. A
// zero divisor gives 0. The product itself must fit in a long long; only the quotient is clamped
// to the range of int.
int win::MulDivRound(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    long long n = a * b;
    // The sign is taken before both values are made positive, so that adding half the divisor
    // rounds the same way on either side of zero.
    const bool negative = (n < 0) != (c < 0);
    n = std::llabs(n);
    c = std::llabs(c);
    long long q = (n + c / 2) / c;
    if (negative)
        q = -q;
    return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

using namespace win::gdi;

// ---- contexts

HDC CreateCompatibleDC(HDC hdc) {
    // No handle means the screen, but a handle that is not found fails before anything is created.
    // Only the metrics are copied from the reference, not its colours, mapping or saved states.
    Dc* reference = nullptr;
    if (hdc) {
        reference = FindDc(hdc);
        if (!reference)
            return nullptr;
    }
    Dc& dc = NewDc(DcKind::Memory);
    if (reference) {
        dc.horzRes = reference->horzRes;
        dc.vertRes = reference->vertRes;
        dc.dpiX = reference->dpiX;
        dc.dpiY = reference->dpiY;
        dc.technology = reference->technology;
    } else {
        DescribeScreen(dc);
    }
    // Clears what DescribeScreen may have set; surface() goes by the bitmap for this kind.
    dc.deviceRect = QRect();
    return HandleOfDc(dc);
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    // Painter contexts end with ReleasePainterDC, window contexts with ReleaseDC.
    if (!dc || dc->dcKind == DcKind::Painter || dc->fromGetDC)
        return FALSE;
    RemoveObject(dc->number);
    return TRUE;
}

// The value returned is the depth of the stack, which is also the level that RestoreDC takes to
// return to this state. 0 means failure.
int SaveDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    Dc* dc = FindDc(hdc);
    if (!dc || savedDC == 0)
        return FALSE;
    const long long count = static_cast<long long>(dc->saved.size());
    // A positive number names a level from 1; a negative one counts back from the top. With three
    // states saved, -1 gives 3 + 1 - 1 = 3, the latest, and -3 gives the first.
    const long long level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return FALSE;
    dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
    // The restored state and those saved after it are dropped. Restoring level 2 of 3 leaves one
    // state.
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

// Gives an information context with the metrics of the whole screen, so a Canvas on it gets no
// painter. The window is only remembered for ReleaseDC to compare, and fromGetDC makes DeleteDC
// refuse the handle.
HDC GetDC(HWND hwnd) {
    Dc& dc = NewDc(DcKind::Info);
    DescribeScreen(dc);
    dc.fromGetDC = true;
    dc.window = hwnd;
    return HandleOfDc(dc);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc || !dc->fromGetDC || dc->window != hwnd)
        return 0;
    RemoveObject(dc->number);
    return 1;
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData) {
    // Either the driver is the display, or the driver is null and the device is the display. The
    // port and the initial data are not looked at.
    if (!IsDisplayName(driver) && !(driver == nullptr && IsDisplayName(device)))
        return nullptr;
    return CreateInfoDc();
}

namespace win {

// The metrics are read once and the device is not kept, so a later change of its page size or
// resolution needs a new context.
HDC CreateDeviceIC(const QPagedPaintDevice* device) {
    if (!device)
        return nullptr;
    Dc& dc = NewDc(DcKind::Info);
    dc.dpiX = device->logicalDpiX();
    dc.dpiY = device->logicalDpiY();
    dc.horzRes = device->width();
    dc.vertRes = device->height();
    dc.deviceRect = QRect(0, 0, dc.horzRes, dc.vertRes);
    dc.technology = DT_RASPRINTER;
    return HandleOfDc(dc);
}

} // namespace win

int GetDeviceCaps(HDC hdc, int index) {
    const Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return dc->technology;
    case HORZSIZE:
        // Pixels over dots per inch times 25.4 gives millimetres: 1024 pixels at 96 dpi are 271
        // mm.
        return dc->dpiX > 0 ? static_cast<int>(std::lround(dc->horzRes * 25.4 / dc->dpiX)) : 0;
    case VERTSIZE:
        return dc->dpiY > 0 ? static_cast<int>(std::lround(dc->vertRes * 25.4 / dc->dpiY)) : 0;
    case HORZRES:
        return dc->horzRes;
    case VERTRES:
        return dc->vertRes;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the two 36s above: the square root of 2592 is about 50.9.
        return 51;
    case LOGPIXELSX:
        return dc->dpiX;
    case LOGPIXELSY:
        return dc->dpiY;
    case SIZEPALETTE:
        return 0;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

// ---- attributes

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    // The mask keeps the 24 colour bits, so a colour stored here can never be returned later as
    // CLR_INVALID.
    return std::exchange(dc->state.bkColor, color & 0xFFFFFF);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.textColor, color & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
    Dc* dc = FindDc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->state.bkMode, mode);
}

// ---- mapping

int SetMapMode(HDC hdc, int mode) {
    Dc* dc = FindDc(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    DcState& s = dc->state;
    const int previous = s.mapMode;
    // Only the mode and the extents change here. The origins stay, so a caller that wants them at
    // 0 must set them itself.
    s.mapMode = mode;
    // Fixed modes: logical units per inch over device pixels per inch; y grows upwards.
    int unitsPerInch = 0;
    switch (mode) {
    case MM_TEXT:
        s.windowExt = SIZE{1, 1};
        s.viewportExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC:
        unitsPerInch = 254;
        break;
    case MM_HIMETRIC:
        unitsPerInch = 2540;
        break;
    case MM_LOENGLISH:
        unitsPerInch = 100;
        break;
    case MM_HIENGLISH:
        unitsPerInch = 1000;
        break;
    case MM_TWIPS:
        unitsPerInch = 1440;
        break;
    case MM_ISOTROPIC:
        AdjustIsotropic(s);
        break;
    default:
        // MM_ANISOTROPIC keeps the extents of the mode before it until SetExtent changes them.
        break;
    }
    if (unitsPerInch) {
        s.windowExt = SIZE{unitsPerInch, unitsPerInch};
        s.viewportExt = SIZE{dc->dpiX, -dc->dpiY};
    }
    return previous;
}

int GetMapMode(HDC hdc) {
    const Dc* dc = FindDc(hdc);
    return dc ? dc->state.mapMode : 0;
}

namespace {

// Serves both origins through a member pointer, and unlike SetExtent works in every mapping mode.
// The old value is handed out before the new one is stored.
BOOL SetOrigin(HDC hdc, POINT DcState::*origin, int x, int y, LPPOINT previous) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.*origin;
    dc->state.*origin = POINT{x, y};
    return TRUE;
}

// Extents change only in the two scalable modes; elsewhere the call is accepted and ignored.
BOOL SetExtent(HDC hdc, SIZE DcState::*extent, int x, int y, LPSIZE previous) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    DcState& s = dc->state;
    // The old extent is reported even when the call is then ignored or refused.
    if (previous)
        *previous = s.*extent;
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC)
        return TRUE;
    // A zero extent would make MulDivRound divide by zero and fold every point onto the origin.
    // The mode is checked first, so in a fixed mode a zero is ignored like any other value.
    if (x == 0 || y == 0)
        return FALSE;
    s.*extent = SIZE{x, y};
    // Setting the window extent can shrink the viewport too, and it does not grow back. With
    // viewport 100 x 100, a window of 2000 x 1000 makes it 100 x 50, and a window of 1000 x 1000
    // then makes it 50 x 50. So the viewport extent is best set last.
    AdjustIsotropic(s);
    return TRUE;
}

BOOL GetExtent(HDC hdc, SIZE DcState::*extent, LPSIZE out) {
    const Dc* dc = FindDc(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->state.*extent;
    return TRUE;
}

} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return SetOrigin(hdc, &DcState::windowOrg, x, y, previous);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return SetOrigin(hdc, &DcState::viewportOrg, x, y, previous);
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return SetExtent(hdc, &DcState::windowExt, x, y, previous);
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE extent) {
    return GetExtent(hdc, &DcState::windowExt, extent);
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return SetExtent(hdc, &DcState::viewportExt, x, y, previous);
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE extent) {
    return GetExtent(hdc, &DcState::viewportExt, extent);
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    const Dc* dc = FindDc(hdc);
    // A null array is accepted only with a count of 0, which succeeds and does nothing.
    if (!dc || (!points && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToLogical(dc->state, points[i]);
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    const Dc* dc = FindDc(hdc);
    if (!dc || (!points && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(dc->state, points[i]);
    return TRUE;
}

// ---- clipping

int GetClipBox(HDC hdc, LPRECT rect) {
    const Dc* dc = FindDc(hdc);
    if (!dc || !rect)
        return RGN_ERROR;
    const QRegion region = dc->visibleRegion();
    if (region.isEmpty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    const QRect box = region.boundingRect();
    const POINT a = ToLogical(dc->state, POINT{box.left(), box.top()});
    // The far corner is left plus width, since QRect::right() is one pixel short of the exclusive
    // edge. Where y grows upwards the top comes out above the bottom in value: 96 device rows from
    // 0 at 96 dpi give 0 and -254 in MM_LOMETRIC.
    const POINT b = ToLogical(dc->state, POINT{box.left() + box.width(), box.top() + box.height()});
    *rect = RECT{a.x, a.y, b.x, b.y};
    return RegionKind(region);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    const Dc* dc = FindDc(hdc);
    if (!dc || !rect)
        return FALSE;
    const QRect r = DeviceRect(dc->state, rect->left, rect->top, rect->right, rect->bottom);
    // The test is against the region and not its bounding box, so a rectangle that lies in a gap
    // between two visible parts is not visible. An empty rectangle never is.
    return !r.isEmpty() && dc->visibleRegion().intersects(r);
}

// ---- painter bridge

namespace win {

// Transform and clip are set anew on each call, so changes the last user made to them do not carry
// over. Pen, brush and hints are left as they are.
QPainter* PainterOf(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc || dc->dcKind != DcKind::Painter || !dc->painter || !dc->painter->isActive())
        return nullptr;
    dc->painter->setWorldTransform(dc->base);
    dc->painter->setClipRegion(dc->visibleRegion());
    return dc->painter;
}

HDC CreatePainterDC(QPainter* painter, const QRegion* updateRegion) {
    if (!painter || !painter->isActive() || !painter->device())
        return nullptr;
    Dc& dc = NewDc(gdi::DcKind::Painter);
    QPaintDevice* device = painter->device();
    // Paired with the restore() in ReleasePainterDC. The painter is borrowed and must stay alive
    // until then, and any save() made on it in between must be matched by its own restore().
    painter->save();
    dc.painter = painter;
    dc.base = painter->worldTransform();
    bool invertible = false;
    const QTransform toDevice = painter->combinedTransform().inverted(&invertible);
    if (device->width() > 0 && device->height() > 0) {
        const QRect surface(0, 0, device->width(), device->height());
        // The surface is wanted in the painter's own coordinates, so the device rectangle goes
        // back through the transform: 600 pixels under a scale of 2 become 300 units.
        dc.deviceRect = invertible ? toDevice.mapRect(surface) : surface;
    } else {
        // A device without a fixed size (a picture being recorded) takes what is drawn.
        constexpr int kUnbounded = 1 << 24;
        dc.deviceRect = QRect(-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded);
    }
    // A given update region replaces the painter's own clip rather than adding to it. It is
    // intersected with deviceRect, so it must be in the painter's coordinates as well.
    if (updateRegion)
        dc.systemClip = *updateRegion;
    else if (painter->hasClipping())
        dc.systemClip = painter->clipRegion();
    dc.horzRes = device->width();
    dc.vertRes = device->height();
    // A device that reports no resolution counts as 96 dpi, which keeps the extents that
    // SetMapMode derives from it from being zero.
    dc.dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    dc.dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    const bool paper = device->devType() == QInternal::Printer ||
                       (painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Pdf);
    dc.technology = paper ? DT_RASPRINTER : DT_RASDISPLAY;
    return gdi::HandleOfDc(dc);
}

void ReleasePainterDC(HDC hdc) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc || dc->dcKind != gdi::DcKind::Painter)
        return;
    // A painter that has already ended has no state to restore, but the context is removed either
    // way.
    if (dc->painter && dc->painter->isActive())
        dc->painter->restore();
    gdi::RemoveObject(dc->number);
}

} // namespace win
