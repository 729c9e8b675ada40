// Transparent bitmap drawing, colour replacement and off-screen drawing.

#include "util/bitmap_drawing.h"

#include "platform/win/gdi_testing.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace gditest;

namespace {

// Draws small bitmaps of known colours and reads single pixels back from memory surfaces and
// images. The transparency tests treat kGreen as the colour that is left out, and on a surface
// filled by Paint they compare kept pixels with Original, which recomputes the same pattern. The
// off-screen tests work through a pair of calls: CreateOffscreenDC gives a context to draw into,
// and FlushOffscreenDC copies the drawing back or drops it, then frees that context. Each test
// deletes the bitmaps and brushes it made.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A colour bitmap of the given pixels, row by row.
HBITMAP MakeBitmap(int w, int h, std::initializer_list<COLORREF> pixels) {
    // QImage does not clear its memory, so pixels missing from the list are undefined. A caller
    // that passes an empty list has to fill the bitmap itself.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (const COLORREF c : pixels) {
        // With w = 3, the fifth colour (i = 4) goes to column 1 of row 1. The channels are taken
        // apart because COLORREF keeps red in its lowest byte and QRgb keeps blue there.
        image.setPixel(i % w, i / w, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        ++i;
    }
    return win::CreateBitmapFromImage(image);
}

// A destination whose every pixel differs, so that a kept pixel is recognisable.
void Paint(Surface& s) {
    // A channel is one byte, so the pattern stays unique only up to 26 columns and rows: 10 * 25
    // is 250, and the next step would wrap.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            PutPixel(s.dc(), x, y, RGB(10 * x, 10 * y, 200));
}
// Has to stay the same formula as in Paint, or every check for a kept pixel fails.
COLORREF Original(int x, int y) {
    return RGB(10 * x, 10 * y, 200);
}

class BitmapDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

} // namespace

TEST_F(BitmapDrawing, OnlyTheTransparentColourKeepsTheDestination) {
    HBITMAP bitmap = MakeBitmap(3, 2, {kGreen, kRed, kGreen, kBlue, kGreen, kBlack});
    Surface dest(6, 5);
    Paint(dest);
    ASSERT_TRUE(DrawTransparentBitmap(dest.dc(), bitmap, 2, 1, kGreen));
    // At (2, 1) the bitmap covers columns 2 to 4 of rows 1 and 2. Its green pixels fall on (2, 1),
    // (4, 1) and (3, 2), where the painted pattern must remain.
    const COLORREF expected[2][3] = {{Original(2, 1), kRed, Original(4, 1)}, {kBlue, Original(3, 2), kBlack}};
    // Walks the whole surface, so that drawing outside the bitmap's rectangle is noticed too.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(dest.Pixel(x, y), inside ? expected[y - 1][x - 2] : Original(x, y)) << x << "," << y;
        }
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, APartOfTheBitmap) {
    HBITMAP bitmap = MakeBitmap(3, 2, {kRed, kBlue, kGreen, kBlack, kGreen, kRed});
    Surface dest(4, 4);
    Paint(dest);
    // Takes two by two pixels from column 1, row 0 of the bitmap: blue and green above green and
    // red. The part's own corner, not the bitmap's, lands on (0, 0).
    ASSERT_TRUE(DrawTransparentBitmapPart(dest.dc(), bitmap, 0, 0, kGreen, 1, 0, 2, 2));
    EXPECT_EQ(dest.Pixel(0, 0), kBlue);
    EXPECT_EQ(dest.Pixel(1, 0), Original(1, 0));
    EXPECT_EQ(dest.Pixel(0, 1), Original(0, 1));
    EXPECT_EQ(dest.Pixel(1, 1), kRed);
    EXPECT_EQ(dest.Pixel(2, 0), Original(2, 0));
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, PixelForPixelUnderAMapping) {
    HBITMAP bitmap = MakeBitmap(7, 3, {});
    HDC fill = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(fill, bitmap);
    SelectObject(fill, GetStockObject(BLACK_BRUSH));
    PatBlt(fill, 0, 0, 7, 3, PATCOPY);
    // The bitmap must leave this context first, since a bitmap still selected elsewhere is refused
    // for drawing.
    SelectObject(fill, old);
    DeleteDC(fill);
    Surface dest(20, 20);
    // Units are now hundredths of an inch and y grows upwards, so a y of -5 lies below the top
    // edge.
    SetMapMode(dest.dc(), MM_LOENGLISH);
    ASSERT_TRUE(DrawTransparentBitmap(dest.dc(), bitmap, 5, -5, kGreen)); // five hundredths of an inch in
    SetMapMode(dest.dc(), MM_TEXT);
    // 5 units are 4.8 pixels: the corner lands on pixel 5, and the bitmap keeps its size.
    EXPECT_EQ(dest.Pixel(4, 5), kWhite);
    EXPECT_EQ(dest.Pixel(5, 5), kBlack);
    // Seven by three pixels from (5, 5) end at (11, 7); the next column and the next row must
    // still be white.
    EXPECT_EQ(dest.Pixel(11, 7), kBlack);
    EXPECT_EQ(dest.Pixel(12, 7), kWhite);
    EXPECT_EQ(dest.Pixel(11, 8), kWhite);
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, CentredInARectangle) {
    HBITMAP bitmap = MakeBitmap(4, 2, {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kGreen});
    Surface dest(10, 10);
    const RECT area{0, 0, 10, 10};
    // The margins are (10 - 4) / 2 = 3 and (10 - 2) / 2 = 4, so the bitmap covers columns 3 to 6
    // of rows 4 and 5.
    ASSERT_TRUE(DrawBitmapCentered(dest.dc(), &area, bitmap, kGreen));
    EXPECT_EQ(dest.Pixel(3, 4), kRed);
    EXPECT_EQ(dest.Pixel(2, 4), kWhite);
    EXPECT_EQ(dest.Pixel(6, 5), kWhite); // the transparent corner
    EXPECT_EQ(dest.Pixel(5, 5), kRed);
    EXPECT_EQ(dest.Pixel(7, 4), kWhite);
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, OnAPainterContext) {
    HBITMAP bitmap = MakeBitmap(2, 1, {kGreen, kRed});
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&image);
        HDC dc = win::CreatePainterDC(&painter);
        ASSERT_TRUE(DrawTransparentBitmap(dc, bitmap, 1, 0, kGreen));
        // The context is released while its painter still exists, and the painter ends with the
        // block, before the image is read.
        win::ReleasePainterDC(dc);
    }
    EXPECT_EQ(ColourOf(image.pixel(1, 0)), RGB(1, 2, 3));
    EXPECT_EQ(ColourOf(image.pixel(2, 0)), kRed);
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, ASelectedBitmapIsNotDrawn) {
    HBITMAP bitmap = MakeBitmap(1, 1, {kRed});
    HDC holder = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(holder, bitmap);
    Surface dest(2, 2);
    // GDI lets a bitmap be selected into only one memory context at a time, and holder has it.
    EXPECT_FALSE(DrawTransparentBitmap(dest.dc(), bitmap, 0, 0, kGreen));
    EXPECT_EQ(dest.Pixel(0, 0), kWhite);
    const COLORREF from[] = {kRed}, to[] = {kBlue};
    EXPECT_EQ(ReplaceBitmapColors(bitmap, from, to, 1), 0);
    // Deselected before the clean-up, because DeleteObject fails on a bitmap that a context still
    // holds.
    SelectObject(holder, old);
    DeleteDC(holder);
    DeleteObject(bitmap);
}

// Every colour is found in the bitmap as it was: A -> B and B -> C turn A into B, not C.
TEST_F(BitmapDrawing, ReplacementsDoNotFeedEachOther) {
    // d is near black but not equal to a, so its pixel shows that only exact matches are replaced.
    const COLORREF a = RGB(0, 0, 0), b = RGB(128, 128, 128), c = RGB(192, 192, 192), d = RGB(1, 2, 3);
    HBITMAP bitmap = MakeBitmap(4, 1, {a, b, c, d});
    const COLORREF from[] = {a, b};
    const COLORREF to[] = {b, c};
    ASSERT_EQ(ReplaceBitmapColors(bitmap, from, to, 2), 1);
    const QImage image = win::BitmapImage(bitmap);
    // Replacing in sequence would take this pixel from 0 to 128 and on to 192.
    EXPECT_EQ(ColourOf(image.pixel(0, 0)), b);
    EXPECT_EQ(ColourOf(image.pixel(1, 0)), c);
    EXPECT_EQ(ColourOf(image.pixel(2, 0)), c);
    EXPECT_EQ(ColourOf(image.pixel(3, 0)), d);
    EXPECT_EQ(ReplaceBitmapColors(bitmap, from, to, 0), 0);
    EXPECT_EQ(ReplaceBitmapColors(bitmap, nullptr, to, 1), 0);
    EXPECT_EQ(ReplaceBitmapColors(bitmap, from, nullptr, 1), 0);
    EXPECT_EQ(ReplaceBitmapColors(nullptr, from, to, 1), 0);
    EXPECT_EQ(ColourOf(win::BitmapImage(bitmap).pixel(0, 0)), b); // refusals change nothing
    DeleteObject(bitmap);
}

TEST_F(BitmapDrawing, OffscreenDrawingLandsWhereItWasMadeFor) {
    Surface dest(8, 8);
    Paint(dest);
    // Right and bottom are exclusive: the area is columns 2 to 5 and rows 3 to 6.
    const RECT area{2, 3, 6, 7};
    HDC off = CreateOffscreenDC(dest.dc(), &area);
    // Getting the same handle back means no off-screen context was made, and the drawing below
    // would go straight to the destination.
    ASSERT_NE(off, dest.dc());
    // The off-screen context is addressed in the destination's coordinates, not from the area's
    // corner.
    EXPECT_EQ(GetPixel(off, 4, 4), Original(4, 4)); // what the context showed is copied in
    const RECT square{2, 3, 4, 5};
    FillRect(off, &square, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(dest.Pixel(2, 3), Original(2, 3)); // nothing shows before the flush
    EXPECT_EQ(FlushOffscreenDC(off, dest.dc(), TRUE), dest.dc());
    EXPECT_EQ(GetObjectType(off), 0u); // freed
    EXPECT_EQ(dest.Pixel(2, 3), kBlack);
    EXPECT_EQ(dest.Pixel(3, 4), kBlack);
    EXPECT_EQ(dest.Pixel(4, 4), Original(4, 4));
    EXPECT_EQ(dest.Pixel(1, 3), Original(1, 3));
}

TEST_F(BitmapDrawing, OffscreenContextsNestAndInterleave) {
    Surface dest(10, 4);
    const RECT left{0, 0, 4, 4};
    const RECT right{6, 0, 10, 4};
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH blue = CreateSolidBrush(kBlue);
    // The contexts are flushed once in the order they were made and once in reverse; neither may
    // disturb the other.
    for (const bool nested : {false, true}) {
        // Cleared for each pass, so that the second cannot succeed on pixels left by the first.
        dest.Fill(kWhite);
        HDC a = CreateOffscreenDC(dest.dc(), &left);
        HDC b = CreateOffscreenDC(dest.dc(), &right);
        ASSERT_NE(a, b);
        FillRect(a, &left, red);
        FillRect(b, &right, blue);
        if (nested) {
            FlushOffscreenDC(b, dest.dc(), TRUE);
            FlushOffscreenDC(a, dest.dc(), TRUE);
        } else {
            FlushOffscreenDC(a, dest.dc(), TRUE);
            FlushOffscreenDC(b, dest.dc(), TRUE);
        }
        EXPECT_EQ(dest.Pixel(0, 0), kRed) << nested;
        EXPECT_EQ(dest.Pixel(3, 3), kRed) << nested;
        EXPECT_EQ(dest.Pixel(5, 0), kWhite) << nested;
        EXPECT_EQ(dest.Pixel(6, 0), kBlue) << nested;
        EXPECT_EQ(dest.Pixel(9, 3), kBlue) << nested;
    }
    // Without the copy flag the drawing is dropped.
    dest.Fill(kWhite);
    HDC c = CreateOffscreenDC(dest.dc(), &left);
    FillRect(c, &left, red);
    FlushOffscreenDC(c, dest.dc(), FALSE);
    EXPECT_EQ(dest.Pixel(0, 0), kWhite);
    EXPECT_EQ(GetObjectType(c), 0u);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST_F(BitmapDrawing, OffscreenKeepsTheMapping) {
    Surface dest(100, 100);
    SetMapMode(dest.dc(), MM_LOENGLISH);
    const RECT area{0, 0, 100, -100}; // one inch: 96 pixels
    HDC off = CreateOffscreenDC(dest.dc(), &area);
    ASSERT_NE(off, dest.dc());
    EXPECT_EQ(GetMapMode(off), MM_LOENGLISH);
    BITMAP bm;
    GetObject(GetCurrentObject(off, OBJ_BITMAP), sizeof bm, &bm);
    // The bitmap is sized in device pixels, not in logical units: 100 units at 96 pixels per inch
    // make 96.
    EXPECT_EQ(bm.bmWidth, 96);
    EXPECT_EQ(bm.bmHeight, 96);
    const RECT half{0, 0, 50, -50};
    FillRect(off, &half, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FlushOffscreenDC(off, dest.dc(), TRUE);
    SetMapMode(dest.dc(), MM_TEXT);
    // 50 units are 48 pixels, so black ends at pixel 47.
    EXPECT_EQ(dest.Pixel(47, 47), kBlack);
    EXPECT_EQ(dest.Pixel(49, 49), kWhite);
    EXPECT_EQ(dest.Pixel(96, 96), kWhite);
}

// Over a device that cannot be read (a window, a printer), the off-screen picture starts
// undrawn, and what was not drawn keeps showing what lies below.
TEST_F(BitmapDrawing, OffscreenOverADeviceThatCannotBeRead) {
    // A QPicture records drawing commands and has no pixels to copy from.
    QPicture picture;
    {
        QPainter painter(&picture);
        HDC dc = win::CreatePainterDC(&painter);
        const RECT area{0, 0, 4, 1};
        HDC off = CreateOffscreenDC(dc, &area);
        ASSERT_NE(off, dc);
        HBITMAP bitmap = MakeBitmap(2, 1, {kRed, kGreen});
        DrawTransparentBitmap(off, bitmap, 1, 0, kGreen);
        // The flush draws into dc, so it has to come before dc is released.
        FlushOffscreenDC(off, dc, TRUE);
        DeleteObject(bitmap);
        win::ReleasePainterDC(dc);
    }
    // The recording is replayed over a known colour, which shows through wherever nothing was
    // drawn.
    QImage shown(4, 1, QImage::Format_ARGB32_Premultiplied);
    shown.fill(qRgb(5, 6, 7));
    {
        QPainter painter(&shown);
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(ColourOf(shown.pixel(0, 0)), RGB(5, 6, 7));
    EXPECT_EQ(ColourOf(shown.pixel(1, 0)), kRed);
    // Here the bitmap's green pixel was left out; pixels 0 and 3 lie in the area but beyond the
    // bitmap.
    EXPECT_EQ(ColourOf(shown.pixel(2, 0)), RGB(5, 6, 7));
    EXPECT_EQ(ColourOf(shown.pixel(3, 0)), RGB(5, 6, 7));
}

TEST_F(BitmapDrawing, FlushingTheFallbackFreesNothing) {
    Surface dest(2, 2);
    // Without a usable area the caller gets its own context back, and can draw and flush as usual.
    EXPECT_EQ(CreateOffscreenDC(dest.dc(), nullptr), dest.dc());
    const RECT empty{1, 1, 1, 1};
    EXPECT_EQ(CreateOffscreenDC(dest.dc(), &empty), dest.dc());
    EXPECT_EQ(FlushOffscreenDC(dest.dc(), dest.dc(), TRUE), dest.dc());
    Surface other(2, 2);
    // The context passed first was not made by CreateOffscreenDC, so it is left alone and the
    // destination is returned.
    EXPECT_EQ(FlushOffscreenDC(dest.dc(), other.dc(), TRUE), other.dc());
    EXPECT_EQ(GetObjectType(dest.dc()), OBJ_MEMDC); // still alive
}
