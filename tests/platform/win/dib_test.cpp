// Device-independent bitmaps in and out, and the bits of device-dependent bitmaps.

#include "platform/win/gdi_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace gditest;

namespace {

// A BITMAPINFO with room for its colour table, and bits laid out as the header says.
struct Dib {
    // Header and colour table share this one buffer, with the table directly behind the 40-byte
    // header. Info(), Header() and Table() are views into it, so whatever a GDI call writes
    // through Info() shows up in the other two.
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    int width;
    // Row() decides the row order from this member and not from the header, so the tests that
    // spoil header fields leave it alone.
    int height; // negative: top-down
    int bitsPerPixel;

    // The sign of h is kept in both the member and the header, and Rows() drops it for sizes. An
    // empty table leaves biClrUsed at 0, which in a DIB header means the full number of colours
    // for the depth.
    Dib(int w, int h, int bpp, const std::vector<COLORREF>& table = {})
        : width(w), height(h), bitsPerPixel(bpp) {
        // At least 256 entries are reserved even without a table, because GetDIBits writes up to
        // 256 of them for an 8-bit DIB. Without a table that makes 40 + 4 * 256 = 1064 bytes.
        info.resize(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max<std::size_t>(table.size(), 256));
        BITMAPINFOHEADER& header = Header();
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bpp);
        header.biCompression = BI_RGB;
        header.biClrUsed = static_cast<DWORD>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            Table()[i] = RGBQUAD{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
        // The bits must start at zero: SetIndex only ORs into them for 1 and 4 bits, and the round
        // trip compares the padding bytes too.
        bits.assign(static_cast<std::size_t>(Stride() * Rows()), 0);
    }
    BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    RGBQUAD* Table() { return reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER)); }
    // Scan lines are rounded up to whole 32-bit units. Five pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 units, so 16 bytes with one byte of padding.
    int Stride() const { return ((width * bitsPerPixel + 31) / 32) * 4; }
    int Rows() const { return height < 0 ? -height : height; }
    // The scan line holding picture row y.
    BYTE* Row(int y) {
        // A bottom-up DIB stores its last picture row first: with height 3, row 0 is found at 2
        // strides and row 2 at 0. With a negative height the order in memory is that of the
        // picture.
        return bits.data() + static_cast<std::ptrdiff_t>(Stride()) * (height > 0 ? Rows() - 1 - y : y);
    }

    // For 1 and 4 bits the index is ORed in, so each pixel can be set just once after
    // construction; a second, different index would mix with the first. At 8 bits the byte is
    // overwritten.
    void SetIndex(int x, int y, unsigned index) {
        BYTE* row = Row(y);
        switch (bitsPerPixel) {
        case 1:
            // The leftmost pixel sits in the most significant bit: x = 0 is bit 7, x = 7 is bit 0,
            // and x = 8 starts the next byte.
            row[x / 8] = static_cast<BYTE>(row[x / 8] | (index & 1) << (7 - x % 8));
            break;
        case 4:
            // Two pixels share a byte, the even x in the high half. Index 3 at x = 0 and 10 at x =
            // 1 give 0x3A.
            row[x / 2] = static_cast<BYTE>(row[x / 2] | (x % 2 ? index & 15 : (index & 15) << 4));
            break;
        default:
            row[x] = static_cast<BYTE>(index);
            break;
        }
    }
    // Meant for 16, 24 and 32 bits, where a pixel fills whole bytes; the indexed depths go through
    // SetIndex.
    void SetColour(int x, int y, COLORREF c) {
        BYTE* row = Row(y);
        if (bitsPerPixel == 16) {
            // BI_RGB at 16 bits means five bits a component with red on top and the highest bit
            // unused. RGB(248, 0, 0) becomes 31 << 10 = 0x7C00, stored low byte first as 00 7C.
            const unsigned v = (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | (GetBValue(c) >> 3);
            row[x * 2] = static_cast<BYTE>(v & 0xFF);
            row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
        } else {
            // Three or four bytes a pixel, blue first. At 32 bits the fourth byte is not written
            // and keeps its zero.
            const int n = bitsPerPixel / 8;
            row[x * n] = GetBValue(c);
            row[x * n + 1] = GetGValue(c);
            row[x * n + 2] = GetRValue(c);
        }
    }
};

// RGBQUAD holds blue first and a COLORREF has red in its low byte, so the components are picked by
// name and the reserved byte is dropped.
COLORREF TableColour(const RGBQUAD& q) {
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

} // namespace

// Each depth, bottom-up and top-down: the bits set into a bitmap show the right picture
// and come back out byte for byte.
TEST(DeviceIndependentBitmaps, RoundTripForEachDepth) {
    for (const int bpp : {1, 4, 8, 16, 24, 32}) {
        for (const int orientation : {1, -1}) {
            // A width of 5 leaves padding at the end of the scan line in all depths but 32, and an
            // odd number of rows that differ shows a flipped picture.
            const int w = 5, h = 3;
            Dib dib(w, h * orientation, bpp);
            std::vector<COLORREF> expected(static_cast<std::size_t>(w * h));
            if (bpp <= 8) {
                // Use the table GetDIBits answers, so that indexes survive the trip.
                HBITMAP probe = CreateBitmap(1, 1, 1, 32, nullptr);
                // With no buffer and no scan lines the call delivers only the description. It
                // fills the colour table of dib, which was all zero until now, and the expected
                // colours below are read from it.
                ASSERT_EQ(GetDIBits(nullptr, probe, 0, 0, nullptr, dib.Info(), DIB_RGB_COLORS), 1);
                DeleteObject(probe);
                const unsigned entries = 1u << bpp;
                for (int i = 0; i < w * h; ++i) {
                    // Steps of 7 spread the indexes: at 1 bit they alternate 1, 0, 1; at 4 bits
                    // they run 3, 10, 1, 8; at 8 bits the fifteen pixels take fifteen different
                    // indexes from 3 to 101.
                    const unsigned index = static_cast<unsigned>(i * 7 + 3) % entries;
                    dib.SetIndex(i % w, i / w, index);
                    expected[static_cast<std::size_t>(i)] = TableColour(dib.Table()[index]);
                }
            } else {
                // Colours that 5 bits a component hold; 5-bit components widen by repeating
                // their top bits, so 31 shows as 255.
                auto widen = [&](BYTE v) { return bpp == 16 ? static_cast<BYTE>(v | v >> 5) : v; };
                for (int i = 0; i < w * h; ++i) {
                    // The mask clears the low three bits of each component, so the 16-bit form
                    // loses nothing. For i = 1 this is RGB(40, 32, 232); widened at 16 bits, 232 |
                    // 232 >> 5 gives 239.
                    const COLORREF c = RGB((i * 40) & 0xF8, (i * 24 + 8) & 0xF8, (255 - i * 16) & 0xF8);
                    dib.SetColour(i % w, i / w, c);
                    expected[static_cast<std::size_t>(i)] =
                        RGB(widen(GetRValue(c)), widen(GetGValue(c)), widen(GetBValue(c)));
                }
            }
            const std::vector<BYTE> original = dib.bits;

            // The bitmap has 32 bits whatever the depth of the DIB, so all the colours tried fit
            // in it and any difference comes from the conversion.
            HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
            ASSERT_EQ(SetDIBits(nullptr, bitmap, 0, h, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), h)
                << bpp;
            const QImage image = win::BitmapImage(bitmap);
            // The picture is checked in its own row order for both orientations, since Row() has
            // already placed each pixel in the matching scan line.
            for (int i = 0; i < w * h; ++i)
                ASSERT_EQ(ColourOf(image.pixel(i % w, i / w)), expected[static_cast<std::size_t>(i)])
                    << bpp << " bits, orientation " << orientation << ", pixel " << i;

            // The filler differs from the zero padding in the original, so the comparison also
            // demands that GetDIBits writes the padding bytes, as zeros.
            std::vector<BYTE> out(original.size(), 0xCD);
            ASSERT_EQ(GetDIBits(nullptr, bitmap, 0, h, out.data(), dib.Info(), DIB_RGB_COLORS), h);
            EXPECT_EQ(out, original) << bpp << " bits, orientation " << orientation;
            // The constructor leaves biSizeImage at 0; GetDIBits fills it with stride times rows,
            // 16 * 3 = 48 at 24 bits.
            EXPECT_EQ(dib.Header().biSizeImage, original.size());
            DeleteObject(bitmap);
        }
    }
}

TEST(DeviceIndependentBitmaps, StandardTablesAndNearestColours) {
    Dib dib(2, 1, 4);
    HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PutPixel(dc, 0, 0, RGB(250, 5, 5)); // nearest standard colour: red
    PutPixel(dc, 1, 0, RGB(190, 190, 195));
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // before the call.
    SelectObject(dc, old);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(TableColour(dib.Table()[0]), kBlack);
    EXPECT_EQ(TableColour(dib.Table()[15]), kWhite);
    // Both pixels share the first byte, the left one in its high half. The index is looked up in
    // the returned table, so the test fixes the colour chosen and not its place among the sixteen.
    EXPECT_EQ(TableColour(dib.Table()[dib.bits[0] >> 4]), RGB(255, 0, 0));
    // RGB(190, 190, 195) is only 2, 2 and 3 away from the light grey of the standard table.
    EXPECT_EQ(TableColour(dib.Table()[dib.bits[0] & 15]), RGB(192, 192, 192));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(DeviceIndependentBitmaps, DescribeABitmap) {
    HBITMAP mono = CreateBitmap(9, 4, 1, 1, nullptr);
    // A zero biBitCount asks GetDIBits for the header alone. No colour table is written then, so
    // the single entry a plain BITMAPINFO has is enough room.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(GetDIBits(nullptr, mono, 0, 0, nullptr, &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.bmiHeader.biWidth, 9);
    EXPECT_EQ(info.bmiHeader.biHeight, 4);
    EXPECT_EQ(info.bmiHeader.biBitCount, 1);
    // The size is that of the DIB form: 9 pixels of 1 bit take a 4-byte scan line, times 4 rows.
    // Rows padded to words, as device bitmaps have them, would make only 8.
    EXPECT_EQ(info.bmiHeader.biSizeImage, 16u);
    DeleteObject(mono);
}

TEST(DeviceIndependentBitmaps, AColourTableGivesColours) {
    // The tool bar's dither: a 1-bit DIB whose two colours are face and highlight makes a
    // colour bitmap, and a brush of it keeps those colours.
    const COLORREF face = RGB(192, 192, 192);
    const COLORREF highlight = RGB(255, 255, 255);
    // Bit 0 stands for the first table entry, the face colour, and bit 1 for the second, the
    // highlight.
    Dib dib(8, 8, 1, {face, highlight});
    // Eight pixels fill only the first byte of each 4-byte scan line. Alternating 01010101 and
    // 10101010 gives the checkerboard.
    for (int y = 0; y < 8; ++y)
        dib.Row(y)[0] = y % 2 ? 0xAA : 0x55;
    HDC screen = GetDC(nullptr);
    // CBM_INIT makes the call read the bits. The first header describes the bitmap to create, the
    // one in Info() the data; here they are the same memory.
    HBITMAP bitmap =
        CreateDIBitmap(screen, &dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm;
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The starting colour is none of those expected, so a pixel that PatBlt missed would fail the
    // test.
    Surface s(2, 2, RGB(1, 2, 3));
    // A monochrome pattern would be painted in the text and background colours. Setting them to
    // black and white, with black in neither table entry, shows that the brush brings its own
    // colours.
    SetTextColor(s.dc(), kBlack);
    SetBkColor(s.dc(), kWhite);
    SelectObject(s.dc(), brush);
    PatBlt(s.dc(), 0, 0, 2, 2, PATCOPY);
    // The brush has to leave the device context before it is deleted, as GDI does not delete an
    // object that is selected.
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(s.Pixel(0, 0), face);      // 0x55: bit 7 is 0
    EXPECT_EQ(s.Pixel(1, 0), highlight); // bit 6 is 1
    EXPECT_EQ(s.Pixel(0, 1), highlight); // 0xAA
    DeleteObject(brush);
    DeleteObject(bitmap);
}

TEST(DeviceIndependentBitmaps, StretchedFromABottomUpOrigin) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    for (const int orientation : {1, -1}) {
        Dib dib(2, 2 * orientation, 24);
        dib.SetColour(0, 0, red);
        dib.SetColour(1, 0, green);
        dib.SetColour(0, 1, blue);
        dib.SetColour(1, 1, kWhite);
        Surface s(4, 4);
        // The result counts scan lines of the source, hence 2 although 4 rows are drawn.
        ASSERT_EQ(StretchDIBits(s.dc(), 0, 0, 4, 4, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                                SRCCOPY),
                  2);
        // Each source pixel becomes a 2 x 2 block, so the four points checked lie in four
        // different blocks. The picture is the same for both orientations, since the whole source
        // is used.
        EXPECT_EQ(s.Pixel(1, 1), red);
        EXPECT_EQ(s.Pixel(3, 0), green);
        EXPECT_EQ(s.Pixel(0, 3), blue);
        EXPECT_EQ(s.Pixel(2, 2), kWhite);
        // A one-pixel source at (0, 0): the bottom-left pixel of a bottom-up DIB, the
        // top-left one of a top-down DIB.
        Surface one(1, 1);
        StretchDIBits(one.dc(), 0, 0, 1, 1, 0, 0, 1, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
        EXPECT_EQ(one.Pixel(0, 0), orientation > 0 ? blue : red);
    }
}

TEST(DeviceIndependentBitmaps, SomeScanLinesToTheDevice) {
    // A 1 x 4 bottom-up DIB; only scan lines 1 and 2 are handed over.
    Dib dib(1, 4, 24);
    const COLORREF first = RGB(10, 20, 30), second = RGB(40, 50, 60);
    std::vector<BYTE> lines(static_cast<std::size_t>(dib.Stride()) * 2, 0);
    lines[0] = GetBValue(first), lines[1] = GetGValue(first), lines[2] = GetRValue(first);
    const std::size_t next = static_cast<std::size_t>(dib.Stride());
    lines[next] = GetBValue(second), lines[next + 1] = GetGValue(second), lines[next + 2] = GetRValue(second);
    Surface s(1, 4, RGB(7, 7, 7));
    // The arguments 1, 2 are the first scan line and the number of lines, while the header still
    // describes all 4 rows. Scan line n lands in picture row 4 - 1 - n; the rows without data keep
    // the surface's colour.
    EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 1, 4, 0, 0, 1, 2, lines.data(), dib.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(s.Pixel(0, 0), RGB(7, 7, 7));
    EXPECT_EQ(s.Pixel(0, 1), second); // scan line 2 is picture row 1
    EXPECT_EQ(s.Pixel(0, 2), first);  // scan line 1 is picture row 2
    EXPECT_EQ(s.Pixel(0, 3), RGB(7, 7, 7));
}

TEST(DeviceIndependentBitmaps, BadHeadersAreRefused) {
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    Surface s(4, 4);
    // Runs the same DIB through three entry points that read a header. Refusal is a result of 0
    // from the first two and a null bitmap from the third.
    auto refused = [&](Dib& dib) {
        EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 4, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 0);
        EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 4, 4, 0, 0, 4, 4, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                                SRCCOPY),
                  0);
        EXPECT_EQ(
            CreateDIBitmap(nullptr, &dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
            nullptr);
    };
    // Each DIB is built well formed at 8 bits and then gets one wrong field, so a refusal can be
    // put down to that field.
    Dib threeBits(4, 4, 8);
    threeBits.Header().biBitCount = 3;
    refused(threeBits);
    Dib compressed(4, 4, 8);
    // RLE8 goes with 8 bits a pixel, so the depth agrees and only the compression is left to
    // object to.
    compressed.Header().biCompression = BI_RLE8;
    refused(compressed);
    Dib core(4, 4, 8);
    core.Header().biSize = sizeof(BITMAPCOREHEADER);
    refused(core);
    Dib empty(4, 4, 8);
    empty.Header().biWidth = 0;
    refused(empty);
    Dib huge(4, 4, 8);
    // The buffer still has the 16 bytes of a 4 x 4 picture, so the refusal has to come from the
    // header before any pixels are read.
    huge.Header().biWidth = 200000;
    refused(huge);
    Dib fine(4, 4, 8);
    EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 4, fine.bits.data(), fine.Info(), DIB_PAL_COLORS), 0);
    EXPECT_EQ(SetDIBits(nullptr, bitmap, 4, 1, fine.bits.data(), fine.Info(), DIB_RGB_COLORS), 0);
    DeleteObject(bitmap);
}

TEST(DeviceDependentBits, MonochromeRowsArePaddedToWords) {
    // 10 x 2: two bytes a row, most significant bit first, 1 is white.
    const BYTE rows[] = {0xC0, 0x40, 0x00, 0x20};
    // 0xC0 sets pixels 0 and 1 of the first row. In its second byte, which begins at pixel 8, 0x40
    // sets pixel 9. The 0x20 in the second row would be pixel 10, outside the width.
    HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, rows);
    const QImage image = win::BitmapImage(bitmap);
    EXPECT_EQ(ColourOf(image.pixel(0, 0)), kWhite);
    EXPECT_EQ(ColourOf(image.pixel(1, 0)), kWhite);
    EXPECT_EQ(ColourOf(image.pixel(2, 0)), kBlack);
    EXPECT_EQ(ColourOf(image.pixel(9, 0)), kWhite);
    EXPECT_EQ(ColourOf(image.pixel(0, 1)), kBlack);
    EXPECT_EQ(ColourOf(image.pixel(9, 1)), kBlack); // the set bit after it pads the row
    DeleteObject(bitmap);
}

TEST(DeviceDependentBits, ColourBitmapsHoldBlueGreenRedBytes) {
    const BYTE pixels[] = {1, 2, 3, 0, 4, 5, 6, 0};
    HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, pixels);
    // The second pixel starts at byte 4 and its bytes 4, 5, 6 are blue, green and red, so red is
    // 6. The fourth byte of each pixel does not show in the colour.
    EXPECT_EQ(ColourOf(win::BitmapImage(bitmap).pixel(1, 0)), RGB(6, 5, 4));
    EXPECT_EQ(ColourOf(win::BitmapImage(bitmap).pixel(0, 0)), RGB(3, 2, 1));
    EXPECT_EQ(CreateBitmap(2, 1, 1, 8, pixels), nullptr); // no palette-indexed device bitmaps
    EXPECT_EQ(CreateBitmap(-1, 1, 1, 1, nullptr), nullptr);
    DeleteObject(bitmap);
}
