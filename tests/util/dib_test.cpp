// The device-independent bitmap: reading the file forms byte by byte, writing them back,
// archiving in the middle of a stream, and drawing.

#include "util/dib.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/gdi.h"
#include "platform/win/gdi_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace gditest;

namespace {

using Bytes = std::vector<BYTE>;

// Low byte first, the order bitmap files use; bits above the sixteenth are dropped by the casts.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A bitmap file image: file header, a Windows (40) or core (12) header, a colour table of
// `colors` entries (palette index i is grey i*16 so entries are told apart) and `bits`.
// sizeField and offsetField override the file header's values when not 0.
Bytes BitmapFile(bool core, int width, int height, int bitCount, int colors, const Bytes& bits,
                 std::uint32_t sizeField = 0, std::uint32_t offsetField = 0) {
    const std::uint32_t headerSize = core ? 12 : 40;
    const std::uint32_t entry = core ? 3 : 4;
    // Where the pixel rows begin. With 256 colours a Windows file has 14 + 40 + 1024 = 1078; a
    // core file with 16 colours has 14 + 12 + 48 = 74.
    const std::uint32_t offset = 14 + headerSize + entry * static_cast<std::uint32_t>(colors);
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, sizeField ? sizeField : offset + static_cast<std::uint32_t>(bits.size()));
    Put32(b, 0);
    Put32(b, offsetField ? offsetField : offset);
    if (core) {
        Put32(b, 12);
        // The core header holds width and height in 16 bits each, the Windows header in 32.
        Put16(b, static_cast<unsigned>(width));
        Put16(b, static_cast<unsigned>(height));
        Put16(b, 1);
        Put16(b, static_cast<unsigned>(bitCount));
    } else {
        Put32(b, 40);
        Put32(b, static_cast<std::uint32_t>(width));
        // A negative height, which marks a top-down bitmap, goes through the cast as two's
        // complement: -2 is stored as FFFFFFFE.
        Put32(b, static_cast<std::uint32_t>(height));
        Put16(b, 1);
        Put16(b, static_cast<unsigned>(bitCount));
        // Compression, image size, both resolutions and the two colour counts. Zero colours used
        // means the full table for the bit depth.
        for (int i = 0; i < 6; ++i)
            Put32(b, 0);
    }
    for (int i = 0; i < colors; ++i) {
        // Kept to one byte, so the value wraps: index 255 gives 4080, stored as 240.
        const BYTE grey = static_cast<BYTE>(i * 16);
        // Blue, green, red, as the file orders them. Each is one higher than the last, so swapped
        // channels would show.
        b.insert(b.end(), {grey, static_cast<BYTE>(grey + 1), static_cast<BYTE>(grey + 2)});
        if (!core)
            b.push_back(0);
    }
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

// Starts 3, 10, 17. As 7 is odd, no value repeats within 256 bytes, so shifted or swapped rows do
// not compare equal.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<BYTE>(i * 7 + 3);
    return b;
}

// Gives back the result of Read, so that callers can expect a refusal as well as a success.
bool ReadInto(CDIB& dib, const Bytes& image) {
    CMemFile file(image.data(), static_cast<UINT>(image.size()));
    return dib.Read(&file) != FALSE;
}

Bytes Written(CDIB& dib) {
    CMemFile file;
    EXPECT_TRUE(dib.Write(&file));
    return file.GetBytes();
}

// The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 does not
// fit a signed int. The caller makes sure that four bytes exist at the position.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

} // namespace

TEST(Dib, NewObjectHoldsNothing) {
    CDIB dib;
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.GetColorCount(), 0);
    EXPECT_EQ(dib.GetBits(), nullptr);
    CMemFile file;
    // Writing an empty bitmap must fail before the first byte reaches the file, not leave a header
    // behind.
    EXPECT_FALSE(dib.Write(&file));
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(Dib, RowLengthsRoundToWholeBytesThenFour) {
    struct Row {
        long width;
        int bits;
        long length;
    };
    // Bits are rounded up to bytes, then bytes to a multiple of four. 9 pixels of 4 bits are 36
    // bits, 5 bytes, stored as 8; 33 pixels of 24 bits are 99 bytes, stored as 100.
    for (const Row& row : {Row{3, 8, 4}, Row{10, 1, 4}, Row{33, 24, 100}, Row{1, 1, 4}, Row{9, 4, 8},
                           Row{4, 8, 4}, Row{5, 8, 8}, Row{2, 32, 8}})
        EXPECT_EQ(CDIB::RowLength(row.width, row.bits), row.length) << row.width << " x " << row.bits;
}

// Each file form is read, its header block and colours checked, and written back as a
// Windows bitmap whose fields follow from the colour count and the rows.
TEST(Dib, FileFormsReadAndWriteBack) {
    struct Form {
        const char* name;
        bool core;
        int width;
        int height;
        int bitCount;
        int colors;
    };
    for (const Form& form : {Form{"1 bit", false, 10, 3, 1, 2}, Form{"4 bit", false, 5, 2, 4, 16},
                             Form{"8 bit", false, 3, 4, 8, 256}, Form{"24 bit", false, 33, 2, 24, 0},
                             Form{"core 4 bit", true, 7, 3, 4, 16}, Form{"core 8 bit", true, 2, 2, 8, 256},
                             Form{"top-down 8 bit", false, 3, -2, 8, 256}}) {
        SCOPED_TRACE(form.name);
        const long row = CDIB::RowLength(form.width, form.bitCount);
        // The sign of the height gives the row order alone, so the amount of pixel data follows
        // from its absolute value.
        const Bytes bits = Pattern(static_cast<std::size_t>(row * std::labs(form.height)));
        CDIB dib;
        ASSERT_TRUE(
            ReadInto(dib, BitmapFile(form.core, form.width, form.height, form.bitCount, form.colors, bits)));
        EXPECT_EQ(dib.GetColorCount(), form.colors);
        EXPECT_EQ(dib.GetWidth(), form.width);
        // A top-down bitmap keeps its negative height in memory, and its rows are not turned over.
        EXPECT_EQ(dib.GetHeight(), form.height);
        // Core headers are turned into Windows ones on reading, so 40 is expected for every form.
        EXPECT_EQ(dib.GetInfo()->bmiHeader.biSize, 40u);
        EXPECT_EQ(dib.GetInfo()->bmiHeader.biBitCount, form.bitCount);
        ASSERT_EQ(dib.GetBitsSize(), bits.size());
        EXPECT_EQ(std::memcmp(dib.GetBits(), bits.data(), bits.size()), 0);
        if (form.colors > 1) {
            // The last entry shows that the whole table was read with the right entry size. With
            // 256 colours it is 240, 241, 242, and the reserved byte is 0 even where the core file
            // had only three bytes.
            const RGBQUAD last = dib.GetInfo()->bmiColors[form.colors - 1];
            const BYTE grey = static_cast<BYTE>((form.colors - 1) * 16);
            EXPECT_EQ(last.rgbBlue, grey);
            EXPECT_EQ(last.rgbGreen, static_cast<BYTE>(grey + 1));
            EXPECT_EQ(last.rgbRed, static_cast<BYTE>(grey + 2));
            EXPECT_EQ(last.rgbReserved, 0);
        }

        const Bytes out = Written(dib);
        const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(form.colors);
        // Stops here on a wrong size, because the checks below index into the output.
        ASSERT_EQ(out.size(), offset + bits.size());
        EXPECT_EQ(out[0], 'B');
        EXPECT_EQ(out[1], 'M');
        EXPECT_EQ(Get32(out, 2), out.size());
        EXPECT_EQ(Get32(out, 10), offset);
        EXPECT_EQ(Get32(out, 14), 40u);
        EXPECT_EQ(std::memcmp(out.data() + offset, bits.data(), bits.size()), 0);
        // What was written reads back the same (a core bitmap now as a Windows one).
        EXPECT_EQ(out, BitmapFile(false, form.width, form.height, form.bitCount, form.colors, bits));
    }
}

TEST(Dib, CoreSixteenColourBitmapComesBackWithItsBitsAt118) {
    CDIB dib;
    ASSERT_TRUE(ReadInto(dib, BitmapFile(true, 8, 2, 4, 16, Pattern(8))));
    const Bytes out = Written(dib);
    // 54 bytes of headers and 16 entries of 4 bytes. In the core file read above the rows began at
    // 74.
    EXPECT_EQ(Get32(out, 10), 118u);
    EXPECT_EQ(out.size(), 118u + 8u);
}

// A damaged or foreign file is refused and the bitmap held before stays as it was.
TEST(Dib, RefusedFilesLeaveTheHeldBitmap) {
    const Bytes good = BitmapFile(false, 3, 2, 8, 256, Pattern(8));
    Bytes notBitmap = good;
    notBitmap[0] = 'P';
    Bytes oddHeader = good;
    // Byte 14 is the low byte of the header's size field, right after the file header.
    oddHeader[14] = 64; // a header size that is neither 40 nor 12
    // Four rows of 4 bytes need 16 bytes, but the file ends after 8 and its size field agrees with
    // that.
    const Bytes shortRows = BitmapFile(false, 3, 4, 8, 256, Pattern(8)); // 4 rows claimed, 2 held
    const Bytes core = BitmapFile(true, 2, 2, 8, 256, Pattern(8));
    struct Case {
        const char* name;
        Bytes image;
    };
    // The cuts fall in each section in turn: header, colour table, pixel rows. The next cases keep
    // all the bytes but give a file size beyond the real end, or 20, which lies before the rows at
    // 1078.
    for (const Case& c :
         {Case{"not BM", notBitmap}, Case{"only a file header", Bytes(good.begin(), good.begin() + 14)},
          Case{"header cut", Bytes(good.begin(), good.begin() + 40)},
          Case{"colour table cut", Bytes(good.begin(), good.begin() + 54 + 500)},
          Case{"bits cut", Bytes(good.begin(), good.end() - 1)}, Case{"odd header size", oddHeader},
          Case{"core colour table cut", Bytes(core.begin(), core.begin() + 100)},
          Case{"size field past the file", BitmapFile(false, 3, 2, 8, 256, Pattern(8), 0x7FFFFFF0)},
          Case{"size below the offset", BitmapFile(false, 3, 2, 8, 256, Pattern(8), 20)},
          Case{"fewer bits than rows", shortRows}, Case{"empty file", Bytes()}}) {
        SCOPED_TRACE(c.name);
        CDIB dib;
        // A small bitmap unlike any of the cases, so that a partly taken-over file would show in
        // the colour count or the width.
        ASSERT_TRUE(ReadInto(dib, BitmapFile(false, 10, 1, 1, 2, Bytes{0xA5, 0x80, 0, 0})));
        const BYTE* bits = dib.GetBits();
        EXPECT_FALSE(ReadInto(dib, c.image));
        EXPECT_EQ(dib.GetColorCount(), 2);
        EXPECT_EQ(dib.GetWidth(), 10);
        // Compares the address, not just the contents: a refused read may not even reallocate the
        // held bitmap.
        EXPECT_EQ(dib.GetBits(), bits);
        EXPECT_EQ(dib.GetBits()[0], 0xA5);
    }
}

// A bitmap archived between other values is read back from the middle of the stream and
// the archive goes on right after it.
TEST(Dib, ArchivedBitmapLeavesTheArchiveAfterIt) {
    CDIB original;
    ASSERT_TRUE(ReadInto(original, BitmapFile(false, 3, 2, 8, 256, Pattern(8))));
    CMemFile file;
    {
        // The archive buffers what it is given; leaving this scope destroys it, which brings the
        // last bytes into the file before they are examined.
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(0x11223344);
        original.Serialize(ar);
        ar << static_cast<DWORD>(0x55667788);
    }
    const Bytes stored = file.GetBytes();
    // The first value, the headers, 256 colours of 4 bytes, two rows of 4 bytes and the last
    // value: 1094 bytes.
    ASSERT_EQ(stored.size(), 4u + 54u + 1024u + 8u + 4u);
    // The stored size covers the bitmap's own 1086 bytes and nothing of the values around it. The
    // field lies 2 bytes into the bitmap, which starts after the first DWORD.
    EXPECT_EQ(Get32(stored, 4 + 2), 54u + 1024u + 8u);

    // Storing left the file position at the end, so loading has to start with a rewind.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD before = 0;
    DWORD after = 0;
    ar >> before;
    CDIB loaded;
    // Must take exactly the bitmap's bytes from the archive; one too many or too few and the value
    // after it comes out wrong.
    loaded.Serialize(ar);
    ar >> after;
    EXPECT_EQ(before, 0x11223344u);
    EXPECT_EQ(after, 0x55667788u);
    ASSERT_EQ(loaded.GetColorCount(), 256);
    EXPECT_EQ(std::memcmp(loaded.GetBits(), original.GetBits(), 8), 0);
}

TEST(Dib, DrawsPaletteBitmapsOneToOneAndNotDirectColourOnes) {
    EnsureGuiApplication();
    // 2 x 2 at 8 bits, bottom-up: the bottom row first. Palette index i is grey 16 i.
    CDIB palette;
    // Each row is two pixels and two bytes of padding.
    ASSERT_TRUE(ReadInto(palette, BitmapFile(false, 2, 2, 8, 256, Bytes{1, 2, 0, 0, 3, 4, 0, 0})));
    CDIB direct;
    // One red pixel and its padding byte. Were it drawn, the corner at 0, 0 would turn red.
    ASSERT_TRUE(ReadInto(direct, BitmapFile(false, 1, 1, 24, 0, Bytes{0, 0, 255, 0})));

    Surface surface(5, 5);
    CDC dc;
    dc.Attach(surface.dc());
    palette.Draw(&dc, 1, 2);
    direct.Draw(&dc, 0, 0);
    // In MFC a CDC deletes the handle it still holds when it is destroyed, so the surface's handle
    // is taken back first.
    dc.Detach();
    // RGB takes red first, while the table stores blue first, hence the + 2 on red.
    const auto grey = [](int i) { return RGB(16 * i + 2, 16 * i + 1, 16 * i); };
    // The file's second row, 3 and 4, appears on top at y = 2, and its first row below it.
    EXPECT_EQ(surface.Pixel(1, 2), grey(3));
    EXPECT_EQ(surface.Pixel(2, 2), grey(4));
    EXPECT_EQ(surface.Pixel(1, 3), grey(1));
    EXPECT_EQ(surface.Pixel(2, 3), grey(2));
    // Just right of the 2 x 2 area: still white, so the bitmap was not stretched.
    EXPECT_EQ(surface.Pixel(3, 3), kWhite);
    EXPECT_EQ(surface.Pixel(0, 0), kWhite);
}
