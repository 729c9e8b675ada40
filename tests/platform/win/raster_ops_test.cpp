// The ternary raster operations, the line modes and the colour <-> monochrome rules.

#include "platform/win/gdi_testing.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace gditest;

namespace {

// The truth table read bit by bit: bit (P * 4 + S * 2 + D) of the table's byte.
COLORREF Reference(unsigned table, COLORREF p, COLORREF s, COLORREF d) {
    // Works on the 24 colour bits one by one, since a raster operation treats each bit position
    // independently; the top byte of the result stays 0.
    COLORREF result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        // For table 0xCC, P = 0, S = 1 and D = 0 give index 2, and bit 2 of 0xCC is 1: that table
        // returns S whatever P and D are.
        const unsigned index = ((p >> bit) & 1) * 4 + ((s >> bit) & 1) * 2 + ((d >> bit) & 1);
        result |= static_cast<COLORREF>((table >> index) & 1) << bit;
    }
    return result;
}

// Fills only bits 16 to 23, so 0xCC becomes 0x00CC0000, without the low word that SRCCOPY carries.
// The tests using it need BitBlt to go by the table byte alone.
DWORD CodeOf(unsigned table) {
    return static_cast<DWORD>(table) << 16;
}

// Three 8 x 8 planes of random colours: pattern, source, destination.
struct Planes {
    std::array<COLORREF, 64> p{}, s{}, d{};
    explicit Planes(unsigned seed) {
        // The standard fixes the sequence of mt19937, so one seed gives the same planes everywhere
        // and a failing pixel can be reproduced. The masks clear the top byte, which Reference
        // leaves 0 as well.
        std::mt19937 random(seed);
        for (int i = 0; i < 64; ++i) {
            p[i] = random() & 0xFFFFFF;
            s[i] = random() & 0xFFFFFF;
            d[i] = random() & 0xFFFFFF;
        }
    }
};

// Entry i lies row by row: i = 10 is x = 2, y = 1, the mapping the tests use too. COLORREF keeps
// red in its low byte and QRgb in bits 16 to 23, so the channels move one at a time. qRgb sets
// alpha to 255, which makes premultiplied and plain values equal.
QImage ImageOf(const std::array<COLORREF, 64>& colours) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 64; ++i)
        image.setPixel(i % 8, i / 8,
                       qRgb(GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i])));
    return image;
}

// A source context and a pattern brush made from the planes.
struct Inputs {
    HDC sourceDc = CreateCompatibleDC(nullptr);
    HBITMAP sourceBitmap;
    HBITMAP patternBitmap;
    // Members are initialised in the order of their declaration, so patternBitmap has to stay
    // above brush, whose initialiser reads it.
    HBRUSH brush;
    HGDIOBJ previous;
    explicit Inputs(const Planes& planes)
        : sourceBitmap(win::CreateBitmapFromImage(ImageOf(planes.s))),
          patternBitmap(win::CreateBitmapFromImage(ImageOf(planes.p))),
          brush(CreatePatternBrush(patternBitmap)) {
        previous = SelectObject(sourceDc, sourceBitmap);
    }
    // GDI does not delete a bitmap while it is selected into a context, so the previous one goes
    // back first. The tests declare their Inputs before the destinations, so the brush outlives
    // the contexts it is selected into.
    ~Inputs() {
        SelectObject(sourceDc, previous);
        DeleteDC(sourceDc);
        DeleteObject(sourceBitmap);
        DeleteObject(patternBitmap);
        DeleteObject(brush);
    }
};

} // namespace

TEST(TernaryRop, EveryTableOnAMemoryContext) {
    const Planes planes(7);
    const Inputs inputs(planes);
    // 64 pixels of 24 bits try each table on 1536 bit triples, about 192 for each of the 8
    // combinations. Every pass needs a new destination, because the blit overwrites the plane D
    // was read from.
    for (unsigned table = 0; table < 256; ++table) {
        Surface dest(8, 8);
        for (int i = 0; i < 64; ++i)
            PutPixel(dest.dc(), i % 8, i / 8, planes.d[i]);
        // BitBlt has no parameter for the pattern: P comes from the brush selected into the
        // destination context.
        HGDIOBJ old = SelectObject(dest.dc(), inputs.brush);
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 8, inputs.sourceDc, 0, 0, CodeOf(table)));
        SelectObject(dest.dc(), old);
        const QImage image = dest.Image();
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(ColourOf(image.pixel(i % 8, i / 8)),
                      Reference(table, planes.p[i], planes.s[i], planes.d[i]))
                << "table " << table << " pixel " << i;
    }
}

TEST(TernaryRop, EveryTableOnARasterPainter) {
    EnsureGuiApplication();
    const Planes planes(11);
    const Inputs inputs(planes);
    for (unsigned table = 0; table < 256; ++table) {
        QImage target = ImageOf(planes.d);
        {
            // The painter lives only inside this block, so painting has ended before the pixels of
            // target are read. The context is released first, while the painter it draws through
            // still exists.
            QPainter painter(&target);
            HDC dc = win::CreatePainterDC(&painter);
            ASSERT_NE(dc, nullptr);
            SelectObject(dc, inputs.brush);
            ASSERT_TRUE(BitBlt(dc, 0, 0, 8, 8, inputs.sourceDc, 0, 0, CodeOf(table)));
            win::ReleasePainterDC(dc);
        }
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(ColourOf(target.pixel(i % 8, i / 8)),
                      Reference(table, planes.p[i], planes.s[i], planes.d[i]))
                << "table " << table << " pixel " << i;
    }
}

// A device that cannot be read (a recorded picture stands for a printer or a PDF): pixels
// the operation leaves alone keep what lies below, pixels whose result does not depend on
// the destination are exact, the rest show the result on white paper.
TEST(TernaryRop, DevicesThatCannotBeRead) {
    EnsureGuiApplication();
    const Planes planes(13);
    const Inputs inputs(planes);
    // The list mixes tables that ignore D (0xCC is S, 0x33 is not S, 0xF0 is P) with tables that
    // need it (0x88 is S and D, 0x66 is S xor D, 0x55 is not D). 0xB8 picks D where S is 1 and P
    // elsewhere; 0xE2 picks P where S is 1 and D elsewhere.
    for (const unsigned table : {0xCCu, 0x88u, 0xEEu, 0x66u, 0x33u, 0xB8u, 0xE2u, 0xF0u, 0x5Au, 0x55u}) {
        QPicture picture;
        {
            QPainter painter(&picture);
            HDC dc = win::CreatePainterDC(&painter);
            ASSERT_NE(dc, nullptr);
            SelectObject(dc, inputs.brush);
            ASSERT_TRUE(BitBlt(dc, 0, 0, 8, 8, inputs.sourceDc, 0, 0, CodeOf(table)));
            win::ReleasePainterDC(dc);
        }
        // Replaying the recording over the destination plane shows which pixels it really paints.
        QImage shown = ImageOf(planes.d);
        {
            QPainter painter(&shown);
            painter.drawPicture(0, 0, picture);
        }
        for (int i = 0; i < 64; ++i) {
            // Trying D as all zeros and all ones tells how a pixel depends on it. Equal results
            // mean not at all, as with 0xCC. For 0x88, S = 0xFFFFFF gives 0 and 0xFFFFFF, so D
            // shows through; S = 0x0000FF gives 0 and 0x0000FF, so 0x0000FF is expected. One
            // differing bit is enough to make the whole pixel painted.
            const COLORREF onBlack = Reference(table, planes.p[i], planes.s[i], 0);
            const COLORREF onWhite = Reference(table, planes.p[i], planes.s[i], 0xFFFFFF);
            const bool untouched = onBlack == 0 && onWhite == 0xFFFFFF;
            const COLORREF expected = untouched ? planes.d[i] : onWhite;
            ASSERT_EQ(ColourOf(shown.pixel(i % 8, i / 8)), expected)
                << "table " << std::hex << table << " pixel " << i;
        }
    }
}

// The named codes mean the operations their names and notations say.
TEST(TernaryRop, NamedCodes) {
    struct Case {
        DWORD rop;
        // A plain function pointer is enough here, as the lambdas below capture nothing.
        bool (*expected)(bool p, bool s, bool d);
    };
    const Case cases[] = {
        {SRCCOPY, [](bool, bool s, bool) { return s; }},
        {SRCAND, [](bool, bool s, bool d) { return s && d; }},
        {SRCPAINT, [](bool, bool s, bool d) { return s || d; }},
        {ROP_PSDPxax, [](bool p, bool s, bool d) { return p != (s && (d != p)); }},
        {ROP_DSPDxax, [](bool p, bool s, bool d) { return d != (s && (p != d)); }},
        {PATCOPY, [](bool p, bool, bool) { return p; }},
        {WHITENESS, [](bool, bool, bool) { return true; }},
    };
    // Column i of an 8 x 8 surface holds combination i = P * 4 + S * 2 + D.
    std::array<COLORREF, 64> p{}, s{}, d{};
    for (int i = 0; i < 64; ++i) {
        // Column 5 is binary 101: P white, S black, D white. All eight rows repeat the same
        // columns.
        const int combination = i % 8;
        p[i] = (combination & 4) ? kWhite : kBlack;
        s[i] = (combination & 2) ? kWhite : kBlack;
        d[i] = (combination & 1) ? kWhite : kBlack;
    }
    // The seed does not matter: Inputs reads only p and s, which are replaced here, and the
    // destination is drawn from the local d.
    Planes planes(0);
    planes.p = p;
    planes.s = s;
    const Inputs inputs(planes);
    for (const Case& c : cases) {
        Surface dest(8, 8);
        for (int i = 0; i < 64; ++i)
            PutPixel(dest.dc(), i % 8, i / 8, d[i]);
        SelectObject(dest.dc(), inputs.brush);
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 8, inputs.sourceDc, 0, 0, c.rop));
        SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
        for (int combination = 0; combination < 8; ++combination) {
            // The masked bits convert to bool, so 4 and 2 count as true just like 1. Combination 5
            // under ROP_PSDPxax has S = 0, which leaves P, so white is wanted.
            const bool want = c.expected(combination & 4, combination & 2, combination & 1);
            EXPECT_EQ(dest.Pixel(combination, 3), want ? kWhite : kBlack)
                << std::hex << "rop " << c.rop << " combination " << combination;
        }
    }
}

TEST(MonochromeRules, ColourToMonochromeMarksTheSourceBackground) {
    Surface colour(4, 1);
    const COLORREF face = RGB(192, 192, 192);
    PutPixel(colour.dc(), 0, 0, RGB(255, 0, 0));
    PutPixel(colour.dc(), 1, 0, face);
    // White is the telling case: it is the brightest pixel, yet it must become 0 because it is not
    // the background colour.
    PutPixel(colour.dc(), 2, 0, kWhite);
    PutPixel(colour.dc(), 3, 0, face);
    Surface mono(4, 1, kBlack, true);
    // The background colour that counts is that of the source context, not of the monochrome
    // destination.
    SetBkColor(colour.dc(), face);
    ASSERT_TRUE(BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(mono.Picture(), "#.#.|"); // only exact matches of the background become 1 (white)
}

TEST(MonochromeRules, MonochromeToColourUsesTextAndBackground) {
    Surface mono(2, 1, kBlack, true);
    PutPixel(mono.dc(), 1, 0, kWhite);
    Surface colour(2, 1);
    // In this direction the colours come from the destination context, the reverse of the
    // conversion to monochrome.
    SetTextColor(colour.dc(), RGB(10, 20, 30));
    SetBkColor(colour.dc(), RGB(200, 100, 50));
    ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(colour.Pixel(0, 0), RGB(10, 20, 30));   // 0 -> text colour
    EXPECT_EQ(colour.Pixel(1, 0), RGB(200, 100, 50)); // 1 -> background colour
}

TEST(MonochromeRules, MonochromePatternBrushTakesTheContextsColours) {
    // Rows alternate 0x55 and 0xAA: a checkerboard.
    const BYTE rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    // CreateBitmap takes rows padded to 16 bits, hence the 0 after each pattern byte. The high bit
    // is the leftmost pixel: 0x55 starts with 0 and gives the text colour, 0xAA starts with 1 and
    // gives the background.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy
    Surface colour(2, 2);
    SetTextColor(colour.dc(), RGB(255, 0, 0));
    SetBkColor(colour.dc(), RGB(0, 0, 255));
    SelectObject(colour.dc(), brush);
    ASSERT_TRUE(PatBlt(colour.dc(), 0, 0, 2, 2, PATCOPY));
    // Takes the brush out of the context, so that it is no longer selected when it is deleted
    // below.
    SelectObject(colour.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(colour.Pixel(0, 0), RGB(255, 0, 0)); // bit 0 of 0x55
    EXPECT_EQ(colour.Pixel(1, 0), RGB(0, 0, 255)); // bit 1
    EXPECT_EQ(colour.Pixel(0, 1), RGB(0, 0, 255));
    DeleteObject(brush);
}

TEST(MonochromeRules, ColourBrushOnMonochromeGoesByBrightness) {
    Surface mono(2, 1, kBlack, true);
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    HBRUSH dark = CreateSolidBrush(RGB(0, 0, 128));
    // The right and bottom edges of a RECT are exclusive, so each rectangle covers exactly one
    // pixel.
    const RECT left{0, 0, 1, 1}, right{1, 0, 2, 1};
    FillRect(mono.dc(), &left, light);
    FillRect(mono.dc(), &right, dark);
    EXPECT_EQ(mono.Picture(), ".#|");
    DeleteObject(light);
    DeleteObject(dark);
}

// The tool bar's disabled look: a mask where the glyph is not face-coloured, then the
// shadow brush painted where the mask is 0.
TEST(MonochromeRules, PaintingThroughAMask) {
    const COLORREF face = RGB(192, 192, 192);
    const COLORREF shadow = RGB(128, 128, 128);
    Surface glyph(3, 1);
    PutPixel(glyph.dc(), 0, 0, face);
    PutPixel(glyph.dc(), 1, 0, kBlack);
    PutPixel(glyph.dc(), 2, 0, RGB(0, 0, 255));
    Surface mask(3, 1, kBlack, true);
    PatBlt(mask.dc(), 0, 0, 3, 1, WHITENESS);
    // With the face colour as background, the face pixel becomes 1 and the two glyph pixels 0.
    SetBkColor(glyph.dc(), face);
    BitBlt(mask.dc(), 0, 0, 3, 1, glyph.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Picture(), ".##|");

    Surface button(3, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(shadow);
    SelectObject(button.dc(), brush);
    // Black text and white background turn mask bits into 0x000000 and 0xFFFFFF, so S is the same
    // in every bit of a pixel. Other colours would mix brush and button within one pixel.
    SetTextColor(button.dc(), kBlack);
    SetBkColor(button.dc(), kWhite);
    // The operation is P xor (S and (D xor P)). For the red byte, P = 0x80 and D = 0x01: where S
    // is 0xFF, 0x81 xor 0x80 gives back 0x01; where S is 0, 0x80 remains.
    ASSERT_TRUE(BitBlt(button.dc(), 0, 0, 3, 1, mask.dc(), 0, 0, ROP_PSDPxax));
    SelectObject(button.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(button.Pixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(button.Pixel(1, 0), shadow);
    EXPECT_EQ(button.Pixel(2, 0), shadow);
    DeleteObject(brush);
}

TEST(Transfers, OverlappingCopyReadsBeforeWriting) {
    Surface s(4, 1);
    PutPixel(s.dc(), 0, 0, kBlack);
    // Source columns 0 to 2 land on 1 to 3. Only column 1 meets the black pixel; copying left to
    // right without a buffer would carry the black on and give "####".
    ASSERT_TRUE(BitBlt(s.dc(), 1, 0, 3, 1, s.dc(), 0, 0, SRCAND));
    EXPECT_EQ(s.Picture(), "##..|");
}

TEST(Transfers, UndrawnPixelsKeepTheDestination) {
    HDC screen = GetDC(nullptr);
    HBITMAP layer = CreateCompatibleBitmap(screen, 3, 1);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, layer);
    PutPixel(dc, 1, 0, RGB(0, 255, 0));
    Surface dest(3, 1, RGB(9, 9, 9));
    // Only pixel 1 of the layer was drawn, so only that one is copied. The check below shows that
    // reading an undrawn pixel as white does not mean white is copied.
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 3, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.Pixel(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(dest.Pixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite); // undrawn reads as white
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(layer);
}

TEST(Transfers, RefusedWithoutASourceOrSurface) {
    Surface dest(2, 2);
    // SRCCOPY depends on S, so a null source context must make the call fail.
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(dest.dc(), 0, 0, 2, 2, SRCCOPY)); // a source code is not a pattern code
    HDC info = GetDC(nullptr);
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 2, info, 0, 0, SRCCOPY)); // cannot be read
    EXPECT_FALSE(PatBlt(info, 0, 0, 2, 2, PATCOPY));                  // cannot be drawn on
    ReleaseDC(nullptr, info);
    HDC fresh = CreateCompatibleDC(nullptr); // holds only its 1 x 1 default bitmap
    EXPECT_FALSE(PatBlt(fresh, 0, 0, 1, 1, PATCOPY));
    DeleteDC(fresh);
}
