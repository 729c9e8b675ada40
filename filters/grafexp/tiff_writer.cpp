// TIFF through libtiff: black and white, 16 and 256 palette colours, gray scale or RGB, with
// the image's resolution, compressed without loss.

#include "filters/grafexp/picture_writer.h"

#include <QIODevice>

#include <tiffio.h>

#include <cmath>
#include <vector>

namespace grafexp {
namespace {

// Writes a QImage as TIFF by giving libtiff a set of callbacks that work on a QIODevice instead of
// a file. WriteTiff first brings the image to a pixel format that LayoutOf knows, opens the client
// handle and sets the tags, then has PackRow fill one reused buffer per row, which goes out as a
// scanline. The callbacks get the device back from the handle through DeviceOf, so the device must
// outlive the open TIFF. Tags come before rows, because the buffer's size and the encoding follow
// from them.
QIODevice& DeviceOf(thandle_t handle) {
    return *static_cast<QIODevice*>(handle);
}
tsize_t ReadProc(thandle_t h, tdata_t data, tsize_t size) {
    return static_cast<tsize_t>(DeviceOf(h).read(static_cast<char*>(data), size));
}
tsize_t WriteProc(thandle_t h, tdata_t data, tsize_t size) {
    return static_cast<tsize_t>(DeviceOf(h).write(static_cast<const char*>(data), size));
}
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
    QIODevice& device = DeviceOf(h);
    const qint64 base = whence == SEEK_CUR ? device.pos() : whence == SEEK_END ? device.size() : 0;
    // The offset type is unsigned, so a backward seek arrives as a huge number; the cast to a
    // signed type makes it negative again.
    const qint64 target = base + static_cast<qint64>(offset);
    if (target < 0)
        return static_cast<toff_t>(-1);
    // Seeking past the end of a file being written extends it with zeros.
    if (target > device.size()) {
        device.seek(device.size());
        const std::vector<char> zeros(static_cast<std::size_t>(target - device.size()), 0);
        device.write(zeros.data(), static_cast<qint64>(zeros.size()));
    }
    return device.seek(target) ? static_cast<toff_t>(target) : static_cast<toff_t>(-1);
}
// Closing the TIFF leaves the device open: it belongs to WriteTiff's caller.
int CloseProc(thandle_t) {
    return 0;
}
toff_t SizeProc(thandle_t h) {
    return static_cast<toff_t>(DeviceOf(h).size());
}
// Zero tells libtiff that no mapping is available, so it goes through the read and seek callbacks.
int MapProc(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void UnmapProc(thandle_t, tdata_t, toff_t) {}

struct Layout {
    uint16_t bitsPerSample;
    uint16_t samples;
    uint16_t photometric;
};

// Expects the image after WriteTiff's conversion: the default case describes RGB888 rows, three
// bytes a pixel.
Layout LayoutOf(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
        return {1, 1, PHOTOMETRIC_MINISWHITE};
    case QImage::Format_Grayscale8:
        return {8, 1, PHOTOMETRIC_MINISBLACK};
    case QImage::Format_Indexed8:
        // Up to 16 colours fit two pixels to a byte; a table of 17 already takes 8 bits.
        return {static_cast<uint16_t>(image.colorCount() <= 16 ? 4 : 8), 1, PHOTOMETRIC_PALETTE};
    default:
        return {8, 3, PHOTOMETRIC_RGB};
    }
}

// One row in the file's layout.
void PackRow(const QImage& image, int y, const Layout& layout, std::vector<unsigned char>& row) {
    const int width = image.width();
    const uchar* line = image.constScanLine(y);
    // The packing loops below only OR bits in, so what the previous row left must go first.
    std::fill(row.begin(), row.end(), 0);
    if (image.format() == QImage::Format_Mono) {
        // Qt's bit 1 is colour table entry 1; in the file a set bit is black.
        const bool oneIsWhite = image.colorCount() > 1 && qGray(image.color(1)) > qGray(image.color(0));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 is read from byte 1 with a shift of 5,
            // and written there as 0x20.
            const bool bit = (line[x >> 3] >> (7 - (x & 7))) & 1;
            if (bit != oneIsWhite)
                row[static_cast<std::size_t>(x >> 3)] |= static_cast<unsigned char>(0x80 >> (x & 7));
        }
    } else if (layout.photometric == PHOTOMETRIC_PALETTE && layout.bitsPerSample == 4) {
        // The even pixel takes the high four bits: x = 4 and x = 5 share byte 2, 5 in its low
        // half.
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x >> 1)] |=
                static_cast<unsigned char>((line[x] & 0x0F) << ((x & 1) ? 0 : 4));
    } else {
        // Copies the file's row length, not Qt's, whose lines are padded to 4 bytes: 5 RGB pixels
        // give 15 bytes of 16.
        std::copy(line, line + row.size(), row.begin());
    }
}

} // namespace

bool WriteTiff(const QImage& source, QIODevice& device) {
    const QImage image = source.format() == QImage::Format_Mono ||
                                 source.format() == QImage::Format_Grayscale8 ||
                                 source.format() == QImage::Format_Indexed8
                             ? source
                             : source.convertToFormat(QImage::Format_RGB888);
    const Layout layout = LayoutOf(image);
    TIFF* tiff = TIFFClientOpen("picture", "w", &device, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                MapProc, UnmapProc);
    if (!tiff)
        return false;
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Fax group 4 codes only 1-bit images; the other layouts take LZW.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION,
                 layout.bitsPerSample == 1 ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Rounding restores whole dots per inch: 11811 dots per metre give 299.9994, stored as 300.
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(std::round(image.dotsPerMeterX() * 0.0254)));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(std::round(image.dotsPerMeterY() * 0.0254)));
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        // The colour map must have 2^bits entries, 16 or 256, however few the image uses; the rest
        // stay black.
        const std::size_t entries = std::size_t{1} << layout.bitsPerSample;
        std::vector<uint16_t> red(entries), green(entries), blue(entries);
        for (int i = 0; i < image.colorCount() && static_cast<std::size_t>(i) < entries; ++i) {
            const QRgb c = image.color(i);
            // TIFF colour maps are 16-bit: times 257 spreads 0..255 over the full range, 255
            // becoming 65535.
            red[static_cast<std::size_t>(i)] = static_cast<uint16_t>(qRed(c) * 257);
            green[static_cast<std::size_t>(i)] = static_cast<uint16_t>(qGreen(c) * 257);
            blue[static_cast<std::size_t>(i)] = static_cast<uint16_t>(qBlue(c) * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    bool written = true;
    for (uint32_t y = 0; y < height && written; ++y) {
        PackRow(image, static_cast<int>(y), layout, row);
        written = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    // Reached after a failed row too, since it also frees the handle.
    TIFFClose(tiff);
    return written;
}

} // namespace grafexp
