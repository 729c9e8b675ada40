// Bitmaps: device-dependent bitmaps over QImage, their bits, and device-independent
// bitmaps (a header, a colour table and bottom-up or top-down rows) in and out.

#include "platform/win/gdi_private.h"
#include "platform/win/resources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

using namespace win::gdi;

namespace {

// Holds bitmaps as 32-bit premultiplied images with a flag for monochrome ones, and converts
// packed pixel rows to and from them. Incoming DIBs are parsed first, then ReadDibRow() turns each
// scan line into 0xRRGGBB values; SetDIBits() stores these in a registered bitmap, while the two
// drawing calls build a temporary image and hand it to Transfer(). GetDIBits() goes the other way,
// through NearestIndex and WriteDibRow(). Image rows run top-down, so ImageRow() and
// DibSourceRect() do the flipping for bottom-up DIBs.
constexpr long long kMaxSide = 65535;
constexpr long long kMaxPixels = 1LL << 27;

// The product is formed in 64 bits, so it cannot overflow. A side of 65535 is accepted only while
// the other stays small: 65535 x 2048 is 134215680 pixels and passes, 65535 x 2049 does not. The
// stride formulas rely on this limit to stay within int.
bool SizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

std::shared_ptr<Bitmap> MakeBitmap(int width, int height, bool mono) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->mono = mono;
    bitmap->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation as a null image, which becomes a null pointer here.
    if (bitmap->image.isNull())
        return nullptr;
    // Monochrome bitmaps start black; colour bitmaps start undrawn.
    bitmap->image.fill(mono ? 0xFF000000u : 0u);
    return bitmap;
}

inline QRgb MonoPixel(bool white) {
    return white ? 0xFFFFFFFFu : 0xFF000000u;
}
// Stored() and the two-colour case of NearestIndex both decide through this function, so a colour
// turns black or white by the same rule on the way in and out.
inline bool IsWhite(std::uint32_t rgb) {
    return BrightColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A colour stored into a bitmap: opaque, black or white for a monochrome one.
inline QRgb Stored(const Bitmap& bitmap, std::uint32_t rgb) {
    // The alpha byte is set because the incoming value has none; with alpha 0 the pixel would
    // count as undrawn.
    return bitmap.mono ? MonoPixel(IsWhite(rgb)) : (0xFF000000 | rgb);
}

int DdbStride(int width, int bitsPerPixel) {
    // Rows of device-dependent bits are padded to 16-bit words, DIB rows to 32-bit ones. Three
    // pixels of 24 bits take 72 bits: 10 bytes here, but 12 by the stride in ParseDibHeader().
    return ((width * bitsPerPixel + 15) / 16) * 2;
}

// ---- device-dependent bits

void ReadDdbRow(const BYTE* row, int width, int bitsPerPixel, std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        switch (bitsPerPixel) {
        case 1:
            // The leftmost pixel is the highest bit of its byte.
            out[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFF : 0;
            break;
        case 16: {
            const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
            const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Each 5-bit channel is widened by repeating its top bits at the bottom, so that full
            // intensity stays full: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132. Bit 15 is
            // ignored.
            out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
            break;
        }
        case 24:
            out[x] =
                (std::uint32_t{row[x * 3 + 2]} << 16) | (std::uint32_t{row[x * 3 + 1]} << 8) | row[x * 3];
            break;
        default:
            // 32 bits: blue, green, red, and a fourth byte that is not read, so alpha in the
            // source has no effect.
            out[x] =
                (std::uint32_t{row[x * 4 + 2]} << 16) | (std::uint32_t{row[x * 4 + 1]} << 8) | row[x * 4];
            break;
        }
    }
}

// ---- device-independent bitmaps

struct DibFormat {
    int width = 0;
    int height = 0; // magnitude
    bool bottomUp = true;
    int bitsPerPixel = 0;
    int stride = 0;
    // Filled by ParseDib() for depths up to 8 bits; it stays empty for direct colour and after
    // ParseDibHeader() alone.
    std::vector<std::uint32_t> table; // 0xRRGGBB
};

bool ParseDibHeader(const BITMAPINFOHEADER& h, UINT usage, DibFormat& f) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS || h.biCompression != BI_RGB)
        return false;
    // Widened before the sign is changed, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    // Must come before the stride is computed below; it also rejects a zero or negative width and
    // a zero height.
    if (!SizeAllowed(h.biWidth, height))
        return false;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    f.width = h.biWidth;
    f.height = static_cast<int>(height);
    // A positive height means the first scan line is the bottom row; a negative one means
    // top-down.
    f.bottomUp = h.biHeight > 0;
    f.bitsPerPixel = h.biBitCount;
    f.stride = ((f.width * f.bitsPerPixel + 31) / 32) * 4;
    return true;
}

bool ParseDib(const BITMAPINFO* info, UINT usage, DibFormat& f) {
    if (!info || !ParseDibHeader(info->bmiHeader, usage, f))
        return false;
    if (f.bitsPerPixel <= 8) {
        const DWORD full = 1u << f.bitsPerPixel;
        const DWORD used = info->bmiHeader.biClrUsed;
        // Zero stands for a full table, and larger counts are cut to what the depth can index: at
        // 4 bits, 0 and 20 both give 16 entries, while 5 gives 5.
        const DWORD n = used == 0 ? full : std::min(used, full);
        // The table begins after biSize bytes, not after sizeof(BITMAPINFOHEADER), so longer
        // headers are stepped over. The caller's memory must hold n entries from there.
        const auto* entries =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
        f.table.resize(n);
        for (DWORD i = 0; i < n; ++i)
            f.table[i] = (std::uint32_t{entries[i].rgbRed} << 16) |
                         (std::uint32_t{entries[i].rgbGreen} << 8) | entries[i].rgbBlue;
    }
    return true;
}

// One scan line of a DIB as 0xRRGGBB values; indexes past the table give black. Direct
// colour rows are laid out as device-dependent ones.
void ReadDibRow(const DibFormat& f, const BYTE* row, std::uint32_t* out) {
    if (f.bitsPerPixel > 8) {
        ReadDdbRow(row, f.width, f.bitsPerPixel, out);
        return;
    }
    auto lookup = [&](unsigned index) -> std::uint32_t {
        return index < f.table.size() ? f.table[index] : 0;
    };
    for (int x = 0; x < f.width; ++x) {
        switch (f.bitsPerPixel) {
        case 1:
            out[x] = lookup((row[x / 8] >> (7 - x % 8)) & 1);
            break;
        case 4:
            // Two pixels share a byte, the left one in the high half.
            out[x] = lookup((x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F));
            break;
        default:
            out[x] = lookup(row[x]);
            break;
        }
    }
}

// The image row that holds DIB scan line `scan`.
inline int ImageRow(const DibFormat& f, int scan) {
    return f.bottomUp ? f.height - 1 - scan : scan;
}

// The standard colour tables of GetDIBits.
const std::vector<std::uint32_t>& StandardTable(int bitsPerPixel) {
    static const std::vector<std::uint32_t> mono{0x000000, 0xFFFFFF};
    static const std::vector<std::uint32_t> sixteen{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // 256 entries: the 16 colours above, a 6 x 6 x 6 cube in steps of 51 (0 to 255), and 24 greys
    // from 8 to 238. The lambda copies sixteen, so that table has to be declared before this one.
    static const std::vector<std::uint32_t> full = [] {
        std::vector<std::uint32_t> t = sixteen;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    t.push_back((std::uint32_t(r * 51) << 16) | (std::uint32_t(g * 51) << 8) |
                                std::uint32_t(b * 51));
        for (int i = 0; i < 24; ++i) {
            const std::uint32_t v = static_cast<std::uint32_t>(8 + i * 10);
            t.push_back((v << 16) | (v << 8) | v);
        }
        return t;
    }();
    // Depths above 8 also get the full table, but their rows are written without an index lookup.
    return bitsPerPixel == 1 ? mono : bitsPerPixel == 4 ? sixteen : full;
}

// Finds the table index closest to a colour and remembers the answer, since a picture repeats its
// colours and each search walks the whole table. It keeps a reference to the table, which must
// outlive it; the static ones from StandardTable() do.
class NearestIndex {
public:
    explicit NearestIndex(const std::vector<std::uint32_t>& table) : table_(table) {}
    unsigned operator()(std::uint32_t rgb) {
        // Relies on a two-entry table having black at 0 and white at 1.
        if (table_.size() == 2)
            return IsWhite(rgb) ? 1 : 0;
        const auto it = cache_.find(rgb);
        if (it != cache_.end())
            return it->second;
        unsigned best = 0;
        long long bestDistance = -1;
        // Smallest sum of squared channel differences. In the 256-entry table 0x0A0A0A is 300 from
        // black but 12 from the grey 0x080808, so the answer is 232, the first grey after 16 + 216
        // entries.
        for (unsigned i = 0; i < table_.size(); ++i) {
            const long long dr = static_cast<long long>((rgb >> 16) & 0xFF) - ((table_[i] >> 16) & 0xFF);
            const long long dg = static_cast<long long>((rgb >> 8) & 0xFF) - ((table_[i] >> 8) & 0xFF);
            const long long db = static_cast<long long>(rgb & 0xFF) - (table_[i] & 0xFF);
            const long long d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the lowest index on a tie. Pure red stands both among
            // the first 16 colours and in the cube, and yields index 9.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cache_.emplace(rgb, best);
        return best;
    }

private:
    const std::vector<std::uint32_t>& table_;
    std::unordered_map<std::uint32_t, unsigned> cache_;
};

void WriteDibRow(int bitsPerPixel, int width, const std::uint32_t* in, BYTE* row, int stride,
                 NearestIndex& nearest) {
    // The 1-bit and 4-bit cases only OR bits in, so the row has to start at zero. This also clears
    // the padding and the fourth byte of 32-bit pixels.
    std::memset(row, 0, static_cast<std::size_t>(stride));
    for (int x = 0; x < width; ++x) {
        const std::uint32_t c = in[x];
        const BYTE r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        switch (bitsPerPixel) {
        case 1:
            if (nearest(c))
                row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
            break;
        case 4:
            row[x / 2] = static_cast<BYTE>(row[x / 2] | (x % 2 == 0 ? nearest(c) << 4 : nearest(c)));
            break;
        case 8:
            row[x] = static_cast<BYTE>(nearest(c));
            break;
        case 16: {
            // Keeps the top five bits of each channel: 0xFF8040 becomes 31, 16 and 8, packed as
            // 0x7E08 and stored low byte first.
            const unsigned v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
            row[x * 2] = static_cast<BYTE>(v & 0xFF);
            row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
            break;
        }
        case 24:
            row[x * 3] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
            break;
        default:
            row[x * 4] = b;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = r;
            break;
        }
    }
}

// Decodes scan lines [first, first + count) of a DIB, found one after another in bits,
// into an image of the whole DIB (other rows undrawn).
QImage DibImage(const DibFormat& f, const void* bits, int first, int count) {
    // The image has the full DIB height even when few lines are supplied, so a source rectangle
    // measured on the whole DIB fits it unchanged.
    QImage image(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(0u);
    std::vector<std::uint32_t> values(static_cast<std::size_t>(f.width));
    const auto* data = static_cast<const BYTE*>(bits);
    for (int i = 0; i < count; ++i) {
        const int scan = first + i;
        if (scan < 0 || scan >= f.height)
            continue;
        ReadDibRow(f, data + static_cast<std::ptrdiff_t>(i) * f.stride, values.data());
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(ImageRow(f, scan)));
        for (int x = 0; x < f.width; ++x)
            line[x] = 0xFF000000 | values[static_cast<std::size_t>(x)];
    }
    return image;
}

// The source rectangle of a DIB in image rows: a bottom-up DIB counts y from its bottom.
QRect DibSourceRect(const DibFormat& f, int x, int y, int width, int height) {
    const int l = std::min(x, x + width);
    const int w = std::abs(width);
    const int h = std::abs(height);
    const int t = std::min(y, y + height);
    // In a bottom-up DIB 100 rows high, y = 10 with height 20 starts at image row 100 - 10 - 20 =
    // 70. Negative extents are turned into a plain rectangle here, so their mirroring is left to
    // the caller.
    return QRect(l, f.bottomUp ? f.height - t - h : t, w, h);
}

} // namespace

// ---- device-dependent bitmaps

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0)
        return nullptr;
    // A zero side is not an error: it yields a 1 x 1 monochrome bitmap.
    if (width == 0 || height == 0)
        return reinterpret_cast<HBITMAP>(RegisterObject(MakeBitmap(1, 1, true)));
    // Only the product of planes and bits counts, so 4 planes of 1 bit make depth 4 and are
    // refused.
    const UINT depth = planes * bitsPerPixel;
    if (depth != 1 && depth != 16 && depth != 24 && depth != 32)
        return nullptr;
    if (!SizeAllowed(width, height))
        return nullptr;
    auto bitmap = MakeBitmap(width, height, depth == 1);
    if (!bitmap)
        return nullptr;
    if (bits) {
        const int stride = DdbStride(width, static_cast<int>(depth));
        std::vector<std::uint32_t> values(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            // Device-dependent rows are top-down, so row y goes to image row y without a flip.
            ReadDdbRow(static_cast<const BYTE*>(bits) + static_cast<std::ptrdiff_t>(y) * stride, width,
                       static_cast<int>(depth), values.data());
            auto* line = reinterpret_cast<QRgb*>(bitmap->image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = Stored(*bitmap, values[static_cast<std::size_t>(x)]);
        }
    }
    return reinterpret_cast<HBITMAP>(RegisterObject(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    const Dc* dc = FindDc(hdc);
    if (!dc || width < 0 || height < 0)
        return nullptr;
    if (width == 0 || height == 0)
        return reinterpret_cast<HBITMAP>(RegisterObject(MakeBitmap(1, 1, true)));
    if (!SizeAllowed(width, height))
        return nullptr;
    // The new bitmap follows the one selected into a memory DC: monochrome only if that one is.
    // Other kinds of DC give a colour bitmap.
    const bool mono = dc->dcKind == DcKind::Memory && dc->state.bitmap && dc->state.bitmap->mono;
    return reinterpret_cast<HBITMAP>(RegisterObject(MakeBitmap(width, height, mono)));
}

// ---- device-independent bitmaps

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header)
        return nullptr;
    // A null DC is accepted and gives a colour bitmap; a handle that is not null but unknown
    // fails.
    const Dc* dc = hdc ? FindDc(hdc) : nullptr;
    if (hdc && !dc)
        return nullptr;
    // The size comes from header, while the layout of the bits comes from info. The two may
    // differ; SetDIBits() clips to the bitmap.
    const long long height =
        header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
    if (!SizeAllowed(header->biWidth, height))
        return nullptr;
    const bool mono = dc && dc->dcKind == DcKind::Memory && dc->state.bitmap && dc->state.bitmap->mono;
    auto bitmap = MakeBitmap(header->biWidth, static_cast<int>(height), mono);
    if (!bitmap)
        return nullptr;
    // Replaces the undrawn fill of MakeBitmap(), so pixels the bits do not cover are opaque black.
    if (!mono)
        bitmap->image.fill(0xFF000000u);
    // Registered before the bits are stored, because SetDIBits() finds the bitmap by its handle; a
    // failure there has to delete it again.
    HBITMAP handle = reinterpret_cast<HBITMAP>(RegisterObject(bitmap));
    if ((init & CBM_INIT) && bits) {
        DibFormat f;
        if (!ParseDib(info, usage, f) ||
            SetDIBits(hdc, handle, 0, static_cast<UINT>(f.height), bits, info, usage) == 0) {
            DeleteObject(handle);
            return nullptr;
        }
    }
    return handle;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    auto bm = FindAs<Bitmap>(bitmap, Kind::Bitmap);
    DibFormat f;
    if (!bm || !bits || !ParseDib(info, usage, f) || startScan >= static_cast<UINT>(f.height))
        return 0;
    // Cuts the request to the lines that are left: height 10, start 8 and 5 lines give 2. The test
    // above keeps the subtraction from wrapping below zero.
    const int count = static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(f.height) - startScan));
    std::vector<std::uint32_t> values(static_cast<std::size_t>(f.width));
    const auto* data = static_cast<const BYTE*>(bits);
    const int width = std::min(f.width, bm->image.width());
    for (int i = 0; i < count; ++i) {
        const int y = ImageRow(f, static_cast<int>(startScan) + i);
        ReadDibRow(f, data + static_cast<std::ptrdiff_t>(i) * f.stride, values.data());
        if (y < 0 || y >= bm->image.height())
            continue;
        auto* line = reinterpret_cast<QRgb*>(bm->image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = Stored(*bm, values[static_cast<std::size_t>(x)]);
    }
    // Counts the scan lines taken from bits, including those that fell outside the bitmap.
    return count;
}

// Works in three ways: without bits and with a zero bit count it describes the bitmap; without
// bits but with a depth it fills in the image size and colour table; with bits it also writes the
// scan lines.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    auto bm = FindAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!bm || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits && h.biBitCount == 0) {
        // Describe the bitmap.
        h.biWidth = bm->image.width();
        h.biHeight = bm->image.height();
        h.biPlanes = 1;
        h.biBitCount = bm->mono ? 1 : 32;
        h.biCompression = BI_RGB;
        // Rows are padded to 4 bytes: a monochrome bitmap 17 wide and 3 high needs 4 * 3 = 12
        // bytes.
        h.biSizeImage = static_cast<DWORD>(((h.biWidth * h.biBitCount + 31) / 32) * 4 * h.biHeight);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return 1;
    }
    DibFormat f;
    // Only the header is parsed, since the colour table is output here and may hold anything on
    // entry.
    if (!ParseDibHeader(h, usage, f))
        return 0;
    h.biSizeImage = static_cast<DWORD>(f.stride) * static_cast<DWORD>(f.height);
    NearestIndex nearest(StandardTable(f.bitsPerPixel));
    if (f.bitsPerPixel <= 8) {
        const auto& table = StandardTable(f.bitsPerPixel);
        // The caller must leave room for 2, 16 or 256 entries behind the header, by depth;
        // biClrUsed is not consulted and is reset to 0, meaning a full table.
        auto* entries = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
        for (std::size_t i = 0; i < table.size(); ++i)
            entries[i] =
                RGBQUAD{static_cast<BYTE>(table[i] & 0xFF), static_cast<BYTE>((table[i] >> 8) & 0xFF),
                        static_cast<BYTE>((table[i] >> 16) & 0xFF), 0};
        h.biClrUsed = 0;
    }
    if (!bits)
        return 1;
    if (startScan >= static_cast<UINT>(f.height))
        return 0;
    const int count = static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(f.height) - startScan));
    std::vector<std::uint32_t> values(static_cast<std::size_t>(f.width));
    auto* out = static_cast<BYTE*>(bits);
    for (int i = 0; i < count; ++i) {
        const int y = ImageRow(f, static_cast<int>(startScan) + i);
        // Clears what the previous line left behind, so that pixels outside the bitmap come out
        // black when the DIB is wider or higher than it.
        std::fill(values.begin(), values.end(), 0);
        if (y >= 0 && y < bm->image.height()) {
            const auto* line = reinterpret_cast<const QRgb*>(bm->image.constScanLine(y));
            const int width = std::min(f.width, bm->image.width());
            for (int x = 0; x < width; ++x)
                values[static_cast<std::size_t>(x)] = OverWhite(line[x]);
        }
        // Lines are packed from the start of bits whatever startScan is, as SetDIBits() expects
        // them.
        WriteDibRow(f.bitsPerPixel, f.width, values.data(), out + static_cast<std::ptrdiff_t>(i) * f.stride,
                    f.stride, nearest);
    }
    return count;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    Dc* dc = FindDc(hdc);
    DibFormat f;
    if (!dc || !bits || !ParseDib(info, usage, f))
        return 0;
    const QImage whole = DibImage(f, bits, 0, f.height);
    if (whole.isNull())
        return 0;
    // The rectangle has lost the signs of srcWidth and srcHeight; they come back in the mirror
    // flags below.
    const QRect from = DibSourceRect(f, xSrc, ySrc, srcWidth, srcHeight);
    if (from.isEmpty())
        return 0;
    Source source;
    // QImage::copy() fills parts of the rectangle that lie outside the DIB with transparent
    // pixels.
    source.image = whole.copy(from);
    source.dib = true;
    // Both corners are mapped, not one corner and a size, so the scale and direction of the DC's
    // mapping reach the extent. The mapped corners may come out in reverse order, hence the min
    // and abs below.
    const POINT a = ToDevice(dc->state, POINT{xDest, yDest});
    const POINT b = ToDevice(dc->state, POINT{xDest + destWidth, yDest + destHeight});
    const QRect area(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // Mirrored only when exactly one side runs backwards; a negative width in both source and
    // destination cancels out.
    const bool mirrorX = (b.x < a.x) != (srcWidth < 0);
    const bool mirrorY = (b.y < a.y) != (srcHeight < 0);
    if (!Transfer(*dc, area, mirrorX, mirrorY, &source, rop))
        return 0;
    // The answer is the height of the source rectangle, not of the area drawn.
    return from.height();
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    Dc* dc = FindDc(hdc);
    DibFormat f;
    // Extents above the int range are refused, because they are cast to int for the source
    // rectangle.
    if (!dc || !bits || !ParseDib(info, usage, f) || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        startScan >= static_cast<UINT>(f.height))
        return 0;
    const int count = static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(f.height) - startScan));
    // Only count lines are decoded, each at its place in the whole DIB, so an image delivered in
    // bands keeps the same source and destination arguments while startScan moves on. Rows outside
    // the band stay undrawn.
    const QImage whole = DibImage(f, bits, static_cast<int>(startScan), count);
    if (whole.isNull())
        return 0;
    const QRect from = DibSourceRect(f, xSrc, ySrc, static_cast<int>(width), static_cast<int>(height));
    Source source;
    source.image = whole.copy(from);
    source.dib = true;
    // The destination extent is in device pixels: the bits are never scaled.
    const POINT at = ToDevice(dc->state, POINT{xDest, yDest});
    if (!Transfer(*dc, QRect(at.x, at.y, from.width(), from.height()), false, false, &source, SRCCOPY))
        return 0;
    // The number of scan lines decoded, which may differ from the height drawn.
    return count;
}

// ---- bridges

namespace win {

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull() || !SizeAllowed(image.width(), image.height()))
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    // Alpha from the image is kept, unlike in bitmaps filled through Stored(), where pixels become
    // opaque.
    bitmap->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bitmap->image.isNull())
        return nullptr;
    return reinterpret_cast<HBITMAP>(RegisterObject(bitmap));
}

QImage BitmapImage(HBITMAP bitmap) {
    auto bm = FindAs<Bitmap>(bitmap, Kind::Bitmap);
    // A deep copy, so later drawing into the bitmap does not change the result; an unknown handle
    // gives a null image.
    return bm ? bm->image.copy() : QImage();
}

} // namespace win

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    // Resources are found by number only; a pointer to a name is refused before it is turned into
    // an id.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const std::string_view bytes = win::FindBitmapResource(instance, id);
    if (bytes.empty())
        return nullptr;
    // Qt detects the format from the data. Bytes it cannot decode give a null image, which the
    // call below turns into a null handle.
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return win::CreateBitmapFromImage(image);
}
