// Drawing objects and their handles: pens, brushes, fonts, bitmaps, stock objects,
// selection and deletion, and their Qt counterparts.

#include "platform/win/gdi_private.h"

#include "types/utf8.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace win::gdi {

namespace {

// Drawing handles are numbered apart from window handles, from one counter that never
// goes back, so a stale handle finds nothing.
constexpr DWORD kFirstHandle = 0x40000000;
// One past the highest stock index, so an index that passes the range check in StockObject can
// address the cache array directly.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// The shared pointers in objects keep registered objects alive, while dcs holds plain pointers to
// the same contexts so that they can be listed without a scan over everything. RegisterObject
// fills both maps and RemoveObject clears both; an entry left behind in dcs would dangle. The
// stock array and defaultBitmap hold references of their own and are filled on first use.
struct Table {
    std::unordered_map<DWORD, std::shared_ptr<Object>> objects;
    std::unordered_map<DWORD, Dc*> dcs; // the contexts among the objects
    DWORD next = kFirstHandle;
    std::array<std::shared_ptr<Object>, kStockCount> stock;
    std::shared_ptr<Bitmap> defaultBitmap;
};

// Never destroyed: contexts and objects may still be released while statics go away.
Table& TheTable() {
    static Table* t = new Table;
    return *t;
}

// The width travels in the x of a POINT, with y left at 0. The mask drops the top byte of the
// colour, so GetObject later reports plain 0x00BBGGRR.
std::shared_ptr<Pen> MakePen(UINT style, int width, COLORREF colour) {
    auto pen = std::make_shared<Pen>();
    pen->log.lopnStyle = style;
    pen->log.lopnWidth = POINT{width, 0};
    pen->log.lopnColor = colour & 0xFFFFFF;
    return pen;
}

// Pattern brushes start here too, with colour 0; CreatePatternBrush then adds their pixels.
std::shared_ptr<Brush> MakeBrush(UINT style, COLORREF colour) {
    auto brush = std::make_shared<Brush>();
    brush->log.lbStyle = style;
    brush->log.lbColor = colour & 0xFFFFFF;
    return brush;
}

// Clearing the whole field first guarantees the ending zero, as at most 31 bytes are written after
// it. A null face leaves the name empty, and FamilyFor then chooses a generic family.
void CopyFaceName(CHAR (&dest)[LF_FACESIZE], const char* face) {
    std::memset(dest, 0, sizeof dest);
    if (!face)
        return;
    // Keep at most 31 bytes without splitting a UTF-8 character.
    const std::size_t n = Utf8PrefixLength(face, LF_FACESIZE - 1);
    std::memcpy(dest, face, n);
}

// The sign of the height matters: QtFont takes a positive one as the cell height and a negative
// one as the character height. The stock fonts use both forms.
std::shared_ptr<Font> MakeFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
    auto font = std::make_shared<Font>();
    font->log.lfHeight = height;
    font->log.lfWeight = weight;
    font->log.lfCharSet = ANSI_CHARSET;
    font->log.lfPitchAndFamily = pitchAndFamily;
    CopyFaceName(font->log.lfFaceName, face);
    return font;
}

// An index without a case gives null, which StockObject hands on without caching it.
std::shared_ptr<Object> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return MakeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return MakeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return MakeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return MakeBrush(BS_NULL, 0);
    case WHITE_PEN:
        return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
        return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN:
        return MakePen(PS_NULL, 1, 0);
    case OEM_FIXED_FONT:
        return MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    case ANSI_FIXED_FONT:
        return MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT:
        return MakeFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    // Both indices share one description, but StockObject caches by index, so each gets an object
    // and a handle of its own.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    case SYSTEM_FIXED_FONT:
        return MakeFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case DEFAULT_GUI_FONT:
        return MakeFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    default:
        return nullptr;
    }
}

// Follows the GetObject convention: without a buffer the result is the size needed, otherwise the
// number of bytes written. A short buffer gets a truncated copy, so size 4 yields the first 4
// bytes of the structure and returns 4. The byte copy requires T to be trivially copyable.
template <typename T>
int CopyOut(const T& value, int size, LPVOID buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(T));
    if (size <= 0)
        return 0;
    const int n = std::min<int>(size, static_cast<int>(sizeof(T)));
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
}

// Compares addresses with what each live context has selected now. DeleteObject uses this to
// refuse objects in use, and SelectObject to keep a bitmap out of a second context.
bool SelectedAnywhere(const Object* object) {
    for (Dc* dc : AllDcs()) {
        const DcState& s = dc->state;
        if (s.pen.get() == object || s.brush.get() == object || s.font.get() == object ||
            s.bitmap.get() == object)
            return true;
    }
    return false;
}

// Known Windows faces are matched first, without regard to case, and replaced by a generic family;
// for them the pitch and family bits are not consulted. "Arial" with FIXED_PITCH therefore still
// gives Sans Serif. Another face is returned as it stands, with a hint worked out from those bits
// to steer Qt's substitution. The hint is set on every path.
QString FamilyFor(const LOGFONT& lf, QFont::StyleHint& hint) {
    const QString face =
        QString::fromUtf8(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)));
    const QString key = face.toLower();
    static const char* const sans[] = {"ms sans serif",        "system", "ms shell dlg", "ms shell dlg 2",
                                       "microsoft sans serif", "arial",  "helvetica",    "tahoma",
                                       "small fonts"};
    static const char* const fixed[] = {"courier", "courier new", "fixedsys", "terminal", "lucida console"};
    static const char* const serif[] = {"times new roman", "times", "ms serif", "tms rmn"};
    for (const char* name : sans)
        if (key == QLatin1String(name)) {
            hint = QFont::SansSerif;
            return QStringLiteral("Sans Serif");
        }
    for (const char* name : fixed)
        if (key == QLatin1String(name)) {
            hint = QFont::Monospace;
            return QStringLiteral("Monospace");
        }
    for (const char* name : serif)
        if (key == QLatin1String(name)) {
            hint = QFont::Serif;
            return QStringLiteral("Serif");
        }
    // The high four bits hold the family and the low two the pitch. A fixed pitch outranks the
    // family, so FIXED_PITCH with FF_ROMAN gives Monospace.
    const BYTE family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        hint = QFont::Monospace;
    else if (family == FF_ROMAN)
        hint = QFont::Serif;
    else if (family == FF_SCRIPT)
        hint = QFont::Cursive;
    else if (family == FF_DECORATIVE)
        hint = QFont::Decorative;
    else
        hint = QFont::SansSerif;
    if (!face.isEmpty())
        return face;
    // Reached only without a face name. The cursive and decorative hints have no generic name here
    // and fall back to Sans Serif, though the hint itself stays as chosen.
    switch (hint) {
    case QFont::Monospace:
        return QStringLiteral("Monospace");
    case QFont::Serif:
        return QStringLiteral("Serif");
    default:
        return QStringLiteral("Sans Serif");
    }
}

} // namespace

// Gives the object its number and hands one reference to the table, which keeps it alive until
// RemoveObject. Each call assigns a fresh number, so an object must be registered once only; a
// second call would leave the old entry under a number the object no longer carries.
HGDIOBJ RegisterObject(std::shared_ptr<Object> object) {
    if (!object)
        return nullptr;
    Table& t = TheTable();
    object->number = t.next++;
    // Read before the move below, which leaves object empty.
    const DWORD number = object->number;
    if (object->kind == Kind::Dc)
        t.dcs.emplace(number, static_cast<Dc*>(object.get()));
    t.objects.emplace(number, std::move(object));
    return HandleFromNumber<HGDIOBJ>(number);
}

// The returned reference keeps the object alive for the caller even if its handle is removed
// meanwhile. Null and stale handles both give null.
std::shared_ptr<Object> FindObject(const void* handle) {
    if (!handle)
        return nullptr;
    Table& t = TheTable();
    const auto it = t.objects.find(HandleNumber(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

// The plain pointer outlives the local reference because the table still owns the context. It is
// good only until RemoveObject is called for that context.
Dc* FindDc(HDC hdc) {
    auto object = FindObject(hdc);
    if (!object || object->kind != Kind::Dc)
        return nullptr;
    return static_cast<Dc*>(object.get());
}

// The plain pointer goes first, as erasing the owning entry may destroy the context. An object
// that is still referenced elsewhere lives on, but its handle no longer finds it.
void RemoveObject(DWORD number) {
    Table& t = TheTable();
    t.dcs.erase(number);
    t.objects.erase(number);
}

// A copy, so that the caller's loop does not depend on the map staying unchanged. The order is
// unspecified.
std::vector<Dc*> AllDcs() {
    std::vector<Dc*> dcs;
    dcs.reserve(TheTable().dcs.size());
    for (const auto& [number, dc] : TheTable().dcs)
        dcs.push_back(dc);
    return dcs;
}

// Objects are made on first request and then kept, so the same index gives the same handle each
// time.
std::shared_ptr<Object> StockObject(int index) {
    if (index < 0 || index >= kStockCount)
        return nullptr;
    Table& t = TheTable();
    if (!t.stock[static_cast<std::size_t>(index)]) {
        auto object = MakeStock(index);
        if (!object)
            return nullptr;
        // The mark makes DeleteObject report success without removing anything, which keeps the
        // cached object and its handle valid.
        object->stock = true;
        RegisterObject(object);
        t.stock[static_cast<std::size_t>(index)] = object;
    }
    return t.stock[static_cast<std::size_t>(index)];
}

// One bitmap serves all memory contexts, which works because SelectObject exempts stock bitmaps
// from the one-context rule. As it is monochrome, a new memory context counts as monochrome until
// a colour bitmap is selected.
std::shared_ptr<Bitmap> DefaultBitmap() {
    Table& t = TheTable();
    if (!t.defaultBitmap) {
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->mono = true;
        bitmap->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        bitmap->image.fill(0xFF000000);
        bitmap->stock = true;
        RegisterObject(bitmap);
        t.defaultBitmap = bitmap;
    }
    return t.defaultBitmap;
}

// Only memory contexts get a bitmap; for the other kinds the pointer stays null, and
// GetCurrentObject gives null for OBJ_BITMAP.
Dc& NewDc(DcKind kind) {
    auto dc = std::make_shared<Dc>();
    dc->dcKind = kind;
    dc->state.pen = std::static_pointer_cast<Pen>(StockObject(BLACK_PEN));
    dc->state.brush = std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH));
    dc->state.font = std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT));
    if (kind == DcKind::Memory)
        dc->state.bitmap = DefaultBitmap();
    // Taken before the pointer is moved into the table, which from then on owns the context the
    // reference names.
    Dc& ref = *dc;
    RegisterObject(std::move(dc));
    return ref;
}

HDC HandleOfDc(const Dc& dc) {
    return HandleFromNumber<HDC>(dc.number);
}

// ---- Qt counterparts

QPen QtPen(const Dc& dc, const Pen& pen) {
    const LOGPEN& lp = pen.log;
    if (lp.lopnStyle == PS_NULL)
        return QPen(Qt::NoPen);
    // Pen widths are logical, so the same pen may be thin in one context and wide in another,
    // depending on the mapping.
    const int width = LengthToDevice(dc.state, lp.lopnWidth.x, false);
    QPen qp(Qcolour(dc, lp.lopnColor));
    if (width <= 1) {
        // One device pixel; the last pixel of a line is left out, as lines join end to start.
        qp.setWidth(0);
        qp.setCapStyle(Qt::FlatCap);
        qp.setJoinStyle(Qt::MiterJoin);
        // Qt counts dash lengths in pen widths, which are single pixels here: PS_DASH draws 18
        // pixels and skips 6. Dashes apply to thin pens only.
        switch (lp.lopnStyle) {
        case PS_DASH:
            qp.setDashPattern({18, 6});
            break;
        case PS_DOT:
            qp.setDashPattern({3, 3});
            break;
        case PS_DASHDOT:
            qp.setDashPattern({9, 6, 3, 6});
            break;
        case PS_DASHDOTDOT:
            qp.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
        }
    } else {
        // Wide pens are solid, with round ends and joins.
        qp.setWidth(width);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    return qp;
}

// Solid brushes become a single pixel and pattern brushes a recoloured copy, both in the colours
// this context can show. Other styles, such as BS_NULL, give a null image, so callers must check
// for it before reading pixels.
QImage BrushPattern(const Dc& dc, const Brush& brush) {
    const LOGBRUSH& lb = brush.log;
    const DcState& s = dc.state;
    switch (lb.lbStyle) {
    case BS_SOLID: {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Opaque(DrawColour(dc, lb.lbColor)));
        return image;
    }
    case BS_PATTERN: {
        // A deep copy, because the loops below write into it and the same brush may be selected in
        // other contexts.
        QImage image = brush.pattern.copy();
        if (brush.monoPattern) {
            // Black pixels take the text colour and white ones the background colour, read at the
            // time of drawing, so a later change of either colour shows in the same brush.
            // DrawColour has already reduced both to black or white for a monochrome context.
            const QRgb zero = Opaque(DrawColour(dc, s.textColor));
            const QRgb one = Opaque(DrawColour(dc, s.bkColor));
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = (line[x] & 0xFFFFFF) ? one : zero;
            }
        } else if (dc.mono()) {
            // A colour pattern on a monochrome bitmap is reduced by brightness. Pure red weighs
            // 255 * 299 = 76245, below 128000, and turns black; yellow weighs 255 * 886 = 225930
            // and turns white.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = Opaque(MonoOf(ColorrefOf(OverWhite(line[x]))));
            }
        }
        return image;
    }
    default:
        return QImage();
    }
}

QBrush QtBrush(const Dc& dc, const Brush& brush) {
    switch (brush.log.lbStyle) {
    case BS_SOLID:
        return QBrush(Qcolour(dc, brush.log.lbColor));
    case BS_PATTERN:
        return QBrush(BrushPattern(dc, brush));
    default:
        return QBrush(Qt::NoBrush);
    }
}

// The family comes first, then the pixel size, then weight and style, and the width last, since
// stretching needs the average character width of the otherwise finished font.
QFont QtFont(const Dc& dc, const Font& font) {
    const LOGFONT& lf = font.log;
    QFont::StyleHint hint = QFont::SansSerif;
    QFont f(FamilyFor(lf, hint));
    f.setStyleHint(hint);
    const DcState& s = dc.state;
    int em = 0;
    if (lf.lfHeight < 0) {
        em = LengthToDevice(s, -lf.lfHeight, true);
    } else if (lf.lfHeight > 0) {
        // A positive height asks for the cell (ascent plus descent), not the character.
        const int cell = std::max(1, LengthToDevice(s, lf.lfHeight, true));
        QFont probe = f;
        probe.setPixelSize(cell);
        const double height = QFontMetricsF(probe).height();
        // Scales the trial size by how far its height missed the cell. For a cell of 16 whose
        // trial font measures 19, the size becomes 16 * 16 / 19 = 13.47, rounded to 13.
        em = height > 0 ? static_cast<int>(std::lround(cell * cell / height)) : cell;
    } else {
        // Height 0 asks for a default: 11 pixels at 96 dpi, or 17 at 144 dpi, where 16.5 rounds
        // up.
        em = static_cast<int>(std::lround(11.0 * dc.dpiY / 96.0));
    }
    f.setPixelSize(std::max(1, em));
    // Weight 0 means "don't care" and becomes normal, 400. Others are held within 1 to 1000, the
    // range Qt accepts.
    f.setWeight(static_cast<QFont::Weight>(lf.lfWeight <= 0 ? 400 : std::clamp<LONG>(lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // The stretch is a percentage of the natural width: 8 wanted pixels against an average of 6
    // give 133. The sign of lfWidth is ignored, and 0 keeps the natural proportions.
    if (lf.lfWidth != 0) {
        const double average = QFontMetricsF(f).averageCharWidth();
        const int wanted = LengthToDevice(s, std::abs(lf.lfWidth), false);
        if (average > 0 && wanted > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(wanted * 100.0 / average)), 1, 4000));
    }
    if (dc.mono())
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace win::gdi

using namespace win::gdi;

// ---- creation

HPEN CreatePen(int style, int width, COLORREF color) {
    // Styles outside this range give no pen, while a negative width is merely raised to 0.
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    return reinterpret_cast<HPEN>(
        RegisterObject(MakePen(static_cast<UINT>(style), std::max(0, width), color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return reinterpret_cast<HBRUSH>(RegisterObject(MakeBrush(BS_SOLID, color)));
}

// The brush takes its own copy of the pixels, so the bitmap may be drawn on or deleted afterwards
// without changing the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto source = FindAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!source || source->image.isNull())
        return nullptr;
    auto brush = MakeBrush(BS_PATTERN, 0);
    brush->pattern = source->image.copy();
    brush->monoPattern = source->mono;
    if (!source->mono) {
        // Undrawn pixels of a pattern show as white.
        for (int y = 0; y < brush->pattern.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(brush->pattern.scanLine(y));
            for (int x = 0; x < brush->pattern.width(); ++x)
                line[x] = 0xFF000000 | OverWhite(line[x]);
        }
    }
    return reinterpret_cast<HBRUSH>(RegisterObject(brush));
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return nullptr;
    auto font = std::make_shared<Font>();
    font->log = *logFont;
    // A face that fills the whole field keeps what fits with its end, cut on a character
    // boundary.
    const std::string face(logFont->lfFaceName, strnlen(logFont->lfFaceName, LF_FACESIZE));
    // Rewrites the name copied with the structure above, so the stored field ends with a zero even
    // when the caller's did not, and holds no leftover bytes after it.
    CopyFaceName(font->log.lfFaceName, face.c_str());
    return reinterpret_cast<HFONT>(RegisterObject(font));
}

// ---- stock objects, selection, deletion, queries

HGDIOBJ GetStockObject(int index) {
    return HandleOfObject(StockObject(index));
}

// Returns the handle of the object replaced, which callers keep to select it again later. The kind
// of the object decides which slot changes; a null or stale handle on either side changes nothing
// and gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    Dc* dc = FindDc(hdc);
    auto obj = FindObject(object);
    if (!dc || !obj)
        return nullptr;
    DcState& s = dc->state;
    switch (obj->kind) {
    case Kind::Pen: {
        auto previous = s.pen;
        s.pen = std::static_pointer_cast<Pen>(obj);
        return HandleOfObject(previous);
    }
    case Kind::Brush: {
        auto previous = s.brush;
        s.brush = std::static_pointer_cast<Brush>(obj);
        return HandleOfObject(previous);
    }
    case Kind::Font: {
        auto previous = s.font;
        s.font = std::static_pointer_cast<Font>(obj);
        return HandleOfObject(previous);
    }
    case Kind::Bitmap: {
        if (dc->dcKind != DcKind::Memory)
            return nullptr;
        // Must precede the check below, which would find the bitmap in this very context and
        // refuse it.
        if (s.bitmap == obj)
            return HandleOfObject(s.bitmap);
        // A bitmap is drawn on through one context at a time.
        if (!obj->stock && SelectedAnywhere(obj.get()))
            return nullptr;
        auto previous = s.bitmap;
        s.bitmap = std::static_pointer_cast<Bitmap>(obj);
        return HandleOfObject(previous);
    }
    default:
        return nullptr;
    }
}

// A selected object is refused and keeps its handle; the caller has to select something else
// first. Stock objects report success but stay.
BOOL DeleteObject(HGDIOBJ object) {
    auto obj = FindObject(object);
    // Contexts and metafiles have deletions of their own.
    if (!obj || obj->kind == Kind::Dc || obj->kind == Kind::MetaFile)
        return FALSE;
    if (obj->stock)
        return TRUE;
    if (SelectedAnywhere(obj.get()))
        return FALSE;
    RemoveObject(obj->number);
    return TRUE;
}

// Contexts and metafiles have no structure to report and give 0, as an unknown handle does.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    auto obj = FindObject(object);
    if (!obj)
        return 0;
    switch (obj->kind) {
    case Kind::Pen:
        return CopyOut(static_cast<const Pen&>(*obj).log, size, buffer);
    case Kind::Brush: {
        LOGBRUSH lb = static_cast<const Brush&>(*obj).log;
        // Works on a copy, so clearing the field leaves the brush itself unchanged.
        if (lb.lbStyle == BS_PATTERN)
            lb.lbHatch = 0;
        return CopyOut(lb, size, buffer);
    }
    case Kind::Font:
        return CopyOut(static_cast<const Font&>(*obj).log, size, buffer);
    case Kind::Bitmap: {
        const auto& bitmap = static_cast<const Bitmap&>(*obj);
        BITMAP bm;
        bm.bmWidth = bitmap.image.width();
        bm.bmHeight = bitmap.image.height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = bitmap.mono ? 1 : 32;
        // Rows are rounded up to whole 16-bit words: 17 monochrome pixels take (17 + 15) / 16 = 2
        // words, or 4 bytes, and 17 colour pixels take 68 bytes.
        bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        return CopyOut(bm, size, buffer);
    }
    default:
        return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    auto obj = FindObject(object);
    if (!obj)
        return 0;
    switch (obj->kind) {
    case Kind::Pen:
        return OBJ_PEN;
    case Kind::Brush:
        return OBJ_BRUSH;
    case Kind::Font:
        return OBJ_FONT;
    case Kind::Bitmap:
        return OBJ_BITMAP;
    case Kind::Dc:
        // Painter and information contexts are both reported as OBJ_DC.
        return static_cast<const Dc&>(*obj).dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    case Kind::MetaFile:
        return OBJ_METAFILE;
    }
    return 0;
}

// Reads the slots that SelectObject writes, without changing the selection.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    Dc* dc = FindDc(hdc);
    if (!dc)
        return nullptr;
    const DcState& s = dc->state;
    switch (type) {
    case OBJ_PEN:
        return HandleOfObject(s.pen);
    case OBJ_BRUSH:
        return HandleOfObject(s.brush);
    case OBJ_FONT:
        return HandleOfObject(s.font);
    case OBJ_BITMAP:
        return HandleOfObject(s.bitmap);
    default:
        return nullptr;
    }
}
