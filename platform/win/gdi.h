#pragma once
// Drawing contexts, drawing objects and bitmaps.
//
// A device context (HDC) is one of three things:
//   - a painter context: a QPainter opened by someone else (a window's paint event, a
//     printer, a PDF or SVG generator, an image) handed over with win::CreatePainterDC;
//   - a memory context (CreateCompatibleDC): it draws into the bitmap selected into it,
//     and a bitmap is a QImage;
//   - an information context (GetDC, CreateDC/CreateIC for "DISPLAY"): it answers device
//     capabilities, text metrics and compatible bitmaps but has no surface. A window can
//     only be drawn on inside its paint event, so drawing on or reading from such a
//     context fails (FALSE) and changes nothing.
//
// The raster operations of BitBlt and PatBlt and the monochrome conversions give exact results on memory
// contexts and on painters of raster devices (windows and images). On other devices (printer, PDF, SVG) the
// destination cannot be read: pixels the operation leaves unchanged stay untouched, pixels whose result does
// not depend on the destination are drawn exactly, and the remaining pixels are drawn as the operation would
// leave them on white paper.
//
// A colour bitmap made without pixels (CreateCompatibleBitmap, CreateBitmap without bits)
// starts transparent: its pixels hold nothing until drawn. Copying it with SRCCOPY lays its
// drawn pixels over the destination and leaves the destination where nothing was drawn, so
// an off-screen picture built over a context that cannot be read still shows the window's
// background through its undrawn parts. Reading an undrawn pixel answers white.
//
// Text is UTF-8; counts are bytes. Handles are never reused within a run, so a stale one
// is detected and the call fails. User-interface thread only.

#include "platform/win/wintypes.h"

#include <cstddef>
#include <type_traits>

class QPainter;
class QPagedPaintDevice;
class QImage;
class QRegion;

// ---------------------------------------------------------------------------------------
// Constants

// Stock objects (GetStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Object types (GetObjectType, GetCurrentObject).
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_METAFILE = 9;
constexpr DWORD OBJ_MEMDC = 10;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_PATTERN = 3;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Ternary raster operations: bits 16-23 are a truth table over pattern P, source S and
// destination D, bit (P * 4 + S * 2 + D); every one of the 256 tables is carried out.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD WHITENESS = 0x00FF0062;
// Painting the brush through a monochrome mask converted with black text and a white
// background: where the mask is 0 (PSDPxax), or where it is 1 (DSPDxax).
constexpr DWORD ROP_PSDPxax = 0x00B8074A;
constexpr DWORD ROP_DSPDxax = 0x00E20746;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Device capabilities (GetDeviceCaps).
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int COLORRES = 108;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Region kinds (clip answers).
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Font weights, character sets, pitches and families.
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr int LF_FACESIZE = 32;
// TEXTMETRIC pitch bits: set for a variable-pitch font (the name says the opposite).
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// Device-independent bitmaps.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 0x04;

// ---------------------------------------------------------------------------------------
// Records

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    UINT_PTR lbHatch = 0;
};

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    CHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRICA = TEXTMETRIC;
using LPTEXTMETRIC = TEXTMETRIC*;

// A device-dependent bitmap: 1 bit per pixel (monochrome) or 32 (colour, B G R x bytes).
// Rows of the bits are padded to 16 bits.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct RGBTRIPLE {
    BYTE rgbtBlue = 0;
    BYTE rgbtGreen = 0;
    BYTE rgbtRed = 0;
};

struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The colour table follows the header; callers allocate room for all its entries.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAPCOREHEADER {
    DWORD bcSize = 0;
    WORD bcWidth = 0;
    WORD bcHeight = 0;
    WORD bcPlanes = 0;
    WORD bcBitCount = 0;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// ---------------------------------------------------------------------------------------
// Device contexts

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedDC);
// An information context for the screen; see the top of this file.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// Only the display driver "DISPLAY" exists; any other driver gives null.
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
int GetDeviceCaps(HDC hdc, int index);

// ---------------------------------------------------------------------------------------
// Drawing objects

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// The brush keeps a copy of the bitmap. A monochrome pattern draws its 0 bits in the text
// colour and its 1 bits in the background colour of the context it is used in; a colour
// pattern keeps its colours.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirect(const LOGFONT* logFont);

HGDIOBJ GetStockObject(int index);
// Returns the object it replaces, or null when the object cannot be selected (a bitmap
// into a context that is not a memory context, or into a second one). For a region it
// returns the clip's kind, as SelectClipRgn.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails for an object selected into a context; stock objects stay and answer TRUE.
BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP, LOGPEN, LOGBRUSH or LOGFONT (or a palette's WORD entry count); returns
// the bytes written, or the size needed when buffer is null; 0 for a bad handle.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// The typed handles are distinct types; these forms take each of them where a drawing
// object is expected.
#define CORVIDA_GDI_OBJECT_FORMS(H)                                                                          \
    inline HGDIOBJ SelectObject(HDC hdc, H object) {                                                         \
        return SelectObject(hdc, reinterpret_cast<HGDIOBJ>(object));                                         \
    }                                                                                                        \
    inline BOOL DeleteObject(H object) {                                                                     \
        return DeleteObject(reinterpret_cast<HGDIOBJ>(object));                                              \
    }                                                                                                        \
    inline int GetObject(H object, int size, LPVOID buffer) {                                                \
        return GetObject(reinterpret_cast<HGDIOBJ>(object), size, buffer);                                   \
    }                                                                                                        \
    inline DWORD GetObjectType(H object) {                                                                   \
        return GetObjectType(reinterpret_cast<HGDIOBJ>(object));                                             \
    }
CORVIDA_GDI_OBJECT_FORMS(HPEN)
CORVIDA_GDI_OBJECT_FORMS(HBRUSH)
CORVIDA_GDI_OBJECT_FORMS(HFONT)
CORVIDA_GDI_OBJECT_FORMS(HBITMAP)
#undef CORVIDA_GDI_OBJECT_FORMS
inline BOOL DeleteObject(std::nullptr_t) {
    return FALSE;
}
inline DWORD GetObjectType(HDC hdc) {
    return GetObjectType(reinterpret_cast<HGDIOBJ>(hdc));
}
namespace win {
// The handle types of drawing objects.
template <typename H>
concept GdiObjectHandle = std::is_same_v<H, HGDIOBJ> || std::is_same_v<H, HPEN> ||
    std::is_same_v<H, HBRUSH> || std::is_same_v<H, HFONT> || std::is_same_v<H, HBITMAP>;
} // namespace win

// ---------------------------------------------------------------------------------------
// Bitmaps

// planes * bitsPerPixel of 1 gives a monochrome bitmap; 16, 24 or 32 a colour bitmap. Bits,
// when given, are rows padded to 16 bits: 1 bit per pixel (most significant first, 1 is
// white), 16 (5-5-5), 24 (B G R) or 32 (B G R x).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap like the context's: monochrome when the context is a memory context holding a
// monochrome bitmap, colour otherwise.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// Rows of a DIB are counted from the bottom for a bottom-up (positive height) bitmap.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// Monochrome bitmaps and 1-bit requests use the table black, white; 4-bit requests the 16
// standard colours; 8-bit requests those 16, a 6 x 6 x 6 colour cube and 24 greys. Colours
// are matched to the nearest entry.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info,
              UINT usage);
int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
// A colour bitmap of the module's bitmap resource (an id made with MAKEINTRESOURCE; a null
// module is the program), its undrawn parts where the image is transparent; null when there
// is no such resource or its image cannot be read. The caller deletes it.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---------------------------------------------------------------------------------------
// Attributes, mapping and clipping

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF SetTextColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);

// Clip answers are region kinds (NULLREGION, SIMPLEREGION, COMPLEXREGION, RGN_ERROR).
int GetClipBox(HDC hdc, LPRECT rect);
BOOL RectVisible(HDC hdc, const RECT* rect);

// ---------------------------------------------------------------------------------------
// Drawing

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF GetPixel(HDC hdc, int x, int y);

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// dx, when given, holds one advance per character (code point).
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx);
// count -1: the text ends at its NUL. Returns the text's height, or with DT_VCENTER or
// DT_BOTTOM the offset from the rectangle's top to the bottom of the text; 0 on failure.
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
inline BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                        const INT* dx) {
    return ExtTextOut(hdc, x, y, options, rect, text, count, dx);
}
inline BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRIC metrics) {
    return GetTextMetrics(hdc, metrics);
}

// Pages of a printer or PDF context: EndPage ends the page drawn; StartPage after it begins
// a new sheet of paper (before the first EndPage it draws on the page the device began
// with). Both answer a value above 0; on a context that has no pages they change nothing.
int StartPage(HDC hdc);
int EndPage(HDC hdc);

// ---------------------------------------------------------------------------------------
// Metafiles
//
// A metafile is a recorded picture (a QPicture), not the Windows record format. CreateMetaFile
// answers a context that records what is drawn on it; CloseMetaFile ends the recording and
// answers the picture. When the recording context was given an isotropic or anisotropic
// mapping, the rectangle of its window (origin and extent) is the picture's frame: played
// on a context with such a mapping, the frame fills that context's viewport (so a container
// places the picture by its viewport, whatever units it was drawn in). Otherwise, and on
// contexts with a fixed mapping, the picture is played in the context's logical units.

// Only pictures in memory: a file name answers null.
HDC CreateMetaFile(LPCSTR file);
HMETAFILE CloseMetaFile(HDC hdc);
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);

// ---------------------------------------------------------------------------------------
// Bridges to Qt

namespace win {

// A context that draws with a painter opened by the caller, for a window's paint event, a
// printer or an export. Device coordinates are the painter's coordinates at this call;
// updateRegion (in those coordinates), when given, is the part to repaint and bounds the
// clip, as the painter's clip does when it has one. The painter's state is saved here and
// restored by ReleasePainterDC, which ends the context (the painter itself stays open).
HDC CreatePainterDC(QPainter* painter, const QRegion* updateRegion = nullptr);
// The painter behind a painter context, set to draw in the context's device units and
// clipped to what the context may draw, for code that draws with QPainter itself; null for
// memory and information contexts, which have no painter of their own.
QPainter* PainterOf(HDC hdc);
void ReleasePainterDC(HDC hdc);
// An information context of a printer or another paged device: its resolution, page size
// and technology (DT_RASPRINTER), without a surface. Deleted with DeleteDC.
HDC CreateDeviceIC(const QPagedPaintDevice* device);

// Copies the source rectangle to the destination rectangle (both logical, stretched as
// needed) leaving the destination where the source has the transparent colour.
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, COLORREF transparent);

// Writes the picture as an SVG file whose view box is the picture's frame (the bounds of what
// was drawn when it has none). FALSE when the file cannot be written or the handle is bad.
BOOL SaveMetaFileAsSvg(HMETAFILE metafile, LPCSTR path);
// The picture's frame in its own units (see above); FALSE when it has none.
BOOL GetMetaFileFrame(HMETAFILE metafile, LPRECT frame);

// A colour bitmap holding a copy of the image (for artwork loaded from files).
HBITMAP CreateBitmapFromImage(const QImage& image);
// A copy of the bitmap's pixels (undrawn pixels transparent); a null image for a bad handle.
QImage BitmapImage(HBITMAP bitmap);

} // namespace win
