/*
 * Turns a recorded metafile into a file of the wanted format. WritePicture picks the format,
 * checks the picture and runs one writer on a device over the replacement file. The pixel formats
 * go through WriteRaster, which sizes, renders and recolours an image before encoding it; PDF and
 * SVG play the metafile straight into their own paint device, and EPS is made from a PDF in
 * memory. Apart from WMF, these paths draw through PlayInto. Errors come back two ways, as a
 * module code from the writer and as an errno kept by the device, and WritePicture decides between
 * them at the end.
 */
#include "filters/grafexp/picture_writer.h"

#include "platform/win/file_text.h"
#include "platform/win/gdi.h"
#include "platform/win/metafile_bits.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace grafexp {
namespace {

using namespace graphicexport;

constexpr int kMaxSide = 32767;
// The side limit alone would let through a picture of 32767 by 32767, more than a thousand million
// pixels; this one bounds the product at 268,435,456.
constexpr double kMaxPixels = 256.0 * 1024 * 1024;

struct Extension {
    const char* text;
    Format format;
};
constexpr Extension kExtensions[] = {
    {"bmp", Format::Bmp},  {"dib", Format::Bmp},   {"jpg", Format::Jpeg}, {"jpeg", Format::Jpeg},
    {"tif", Format::Tiff}, {"tiff", Format::Tiff}, {"gif", Format::Gif},  {"png", Format::Png},
    {"eps", Format::Eps},  {"svg", Format::Svg},   {"pdf", Format::Pdf},  {"wmf", Format::Wmf},
};

// The new file of a replacement as a device the writers can seek in; a failed write keeps its
// errno, which says why the export failed.
class ReplacementDevice : public QIODevice {
public:
    explicit ReplacementDevice(win::FileReplacement& file) : file_(file) {
        // Without buffering each write reaches writeData at once, so an error is known while the
        // writer still runs and not only when a buffer is flushed.
        open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }
    int Error() const { return error_; }

protected:
    qint64 readData(char* data, qint64 most) override {
        // The read names its position, so it neither depends on the descriptor's own offset nor
        // moves it.
        const ssize_t got = ::pread(file_.Descriptor(), data, static_cast<std::size_t>(most), pos());
        return got < 0 ? -1 : got;
    }
    qint64 writeData(const char* data, qint64 length) override {
        // After the first failure nothing more is written, so the errno kept is the one that
        // started the trouble and no later success can hide it.
        if (error_)
            return -1;
        error_ = file_.WriteAt(std::string_view(data, static_cast<std::size_t>(length)), pos());
        if (error_)
            return -1;
        // The size is the furthest end written, not a sum: 10 bytes at 0 and then 4 at 2 leave it
        // at 10, as when a writer goes back to patch a header.
        size_ = std::max(size_, pos() + length);
        return length;
    }

private:
    win::FileReplacement& file_;
    qint64 size_ = 0;
    int error_ = 0;
};

// Callers divide by this, so a block that gives no units, a zero, gets a default instead. The
// result is a double, which keeps the divisions in Inches from dropping fractions.
double UnitsPerInch(const PictureBlock& picture) {
    return picture.unitsPerInch ? picture.unitsPerInch : kHundredthsOfMillimetre;
}

QSizeF Inches(const PictureBlock& picture) {
    return {picture.width / UnitsPerInch(picture), picture.height / UnitsPerInch(picture)};
}

// Plays the metafile so that its frame fills the rectangle (0, 0, size) of the painter.
bool PlayInto(QPainter& painter, HMETAFILE metafile, QSize size) {
    RECT frame{};
    // An empty or reversed frame is refused, since its extents could not be scaled to the target.
    if (!win::GetMetaFileFrame(metafile, &frame) || frame.right <= frame.left || frame.bottom <= frame.top)
        return false;
    HDC dc = win::CreatePainterDC(&painter);
    if (!dc)
        return false;
    // The mode has to be set first, because the fixed mapping modes ignore the extents that
    // follow. A frame 2000 units wide on 500 pixels then maps 4 units to a pixel, each axis with
    // its own scale.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, frame.left, frame.top, nullptr);
    SetWindowExtEx(dc, frame.right - frame.left, frame.bottom - frame.top, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetViewportExtEx(dc, size.width(), size.height(), nullptr);
    const BOOL played = PlayMetaFile(dc, metafile);
    // The context is released whether or not the playing worked, and before the caller ends the
    // painter it was made on.
    win::ReleasePainterDC(dc);
    return played != FALSE;
}

QVector<QRgb> SixteenColours() {
    // The sixteen colours of the classic display palette.
    static const QVector<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

// Each pixel as the index of the palette's nearest colour, never dithered: a colour of the
// palette stays exactly itself.
QImage MapToPalette(const QImage& image, const QVector<QRgb>& palette) {
    // In this format each pixel is one 32-bit word, so the rows below can be read as QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(palette);
    // The output is a new image, so the resolution set by WriteRaster has to be carried over by
    // hand.
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    // Remembers the answer for each colour met, so the palette is searched once per distinct
    // colour rather than once per pixel.
    std::unordered_map<QRgb, uchar> nearest;
    const auto indexOf = [&](QRgb colour) {
        const auto found = nearest.find(colour);
        if (found != nearest.end())
            return found->second;
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < palette.size(); ++i) {
            const long r = qRed(colour) - qRed(palette[i]), g = qGreen(colour) - qGreen(palette[i]),
                       b = qBlue(colour) - qBlue(palette[i]), a = qAlpha(colour) - qAlpha(palette[i]);
            const long distance = r * r + g * g + b * b + a * a;
            // The strict comparison keeps the first of equal entries, which is why the copies that
            // ToOwnPalette appends are never chosen. With the sixteen colours, (100, 0, 0) is
            // 10000 from black and 784 from (128, 0, 0), so it becomes index 1.
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // The index is kept in a byte, so a palette may have at most 256 entries.
        return nearest.emplace(colour, static_cast<uchar>(best)).first->second;
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            line[x] = indexOf(in[x]);
    }
    return out;
}

// A palette of the picture's own colours when it has no more than `most`, else of its most
// frequent ones: the page's flat colours, white first among them, are all there.
QVector<QRgb> PaletteOf(const QImage& image, int most) {
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    std::unordered_map<QRgb, std::size_t> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[in[x]];
    }
    std::vector<std::pair<QRgb, std::size_t>> byCount(counts.begin(), counts.end());
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        // Equal counts are ordered by colour value; the hash map has no order to rely on, and the
        // same picture should give the same palette.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QVector<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && palette.size() < most; ++i)
        palette.push_back(byCount[i].first);
    // An image without pixels still gets one colour, as ToOwnPalette reads the last entry and
    // needs it to exist.
    if (palette.isEmpty())
        palette.push_back(qRgb(255, 255, 255));
    return palette;
}

// A picture of fewer colours keeps a whole palette, so that its file has the depth asked for:
// the table is filled with copies of its last colour, which no pixel takes.
QImage ToOwnPalette(const QImage& image) {
    QVector<QRgb> palette = PaletteOf(image, 256);
    while (palette.size() < 256)
        palette.push_back(palette.back());
    return MapToPalette(image, palette);
}

bool WriteWithQt(const QImage& image, QIODevice& device, const char* format, int quality) {
    QImageWriter writer(&device, format);
    // A quality of 0 stands for none given, and Qt's default for the format applies.
    if (quality > 0)
        writer.setQuality(quality);
    return writer.write(image);
}

bool WriteRaster(const PictureBlock& picture, const ExportSetup& setup, Format format, QIODevice& device,
                 WORD& error) {
    const QSize pixels = PixelSize(picture, setup);
    if (pixels.isEmpty()) {
        // PixelSize gives an empty size for two reasons; extents that are both non-zero show that
        // the size was the trouble, not the data.
        error = picture.width && picture.height ? kErrorTooBig : kErrorBadData;
        return false;
    }
    // Only PNG and GIF are written with transparency here, so for the others a clear background is
    // drawn as white.
    const bool clear =
        setup.background == kBackgroundClear && (format == Format::Png || format == Format::Gif);
    QImage image = RenderPicture(picture.metafile, pixels, clear);
    if (image.isNull()) {
        error = kErrorBadData;
        return false;
    }
    // Qt counts dots per metre: 300 per inch becomes 11811. This is set before the colours are
    // converted, since the converted image takes it from this one.
    image.setDotsPerMeterX(static_cast<int>(std::lround(setup.dotsPerInchX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(setup.dotsPerInchY / 0.0254)));
    const QImage out = ConvertColours(image, setup.colour, format);
    bool written = false;
    switch (format) {
    case Format::Bmp:
        written = WriteWithQt(out, device, "BMP", 0);
        break;
    case Format::Jpeg:
        written = WriteWithQt(out, device, "JPEG", static_cast<int>(setup.jpegQuality));
        break;
    case Format::Png:
        written = WriteWithQt(out, device, "PNG", 0);
        break;
    case Format::Tiff:
        written = WriteTiff(out, device);
        break;
    case Format::Gif:
        written = WriteGif(out, device);
        break;
    default:
        break;
    }
    error = written ? 0 : kErrorFileAccess;
    return written;
}

bool WritePdf(const PictureBlock& picture, const ExportSetup& setup, QIODevice& device) {
    QPdfWriter pdf(&device);
    // The resolution decides how many device units the page measures, so it is set before the
    // width and height are read for PlayInto. The horizontal value serves both directions.
    pdf.setResolution(static_cast<int>(setup.dotsPerInchX));
    pdf.setPageSize(QPageSize(Inches(picture), QPageSize::Inch, QString(), QPageSize::ExactMatch));
    // With margins the drawable width and height would be smaller than the page, and the picture
    // would shrink.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const bool played = PlayInto(painter, picture.metafile, QSize(pdf.width(), pdf.height()));
    // The painter is ended first in the expression, so that the document is finished even when the
    // metafile did not play.
    return painter.end() && played;
}

bool WriteSvg(const PictureBlock& picture, const ExportSetup& setup, QIODevice& device) {
    const QSize pixels = PixelSize(picture, setup);
    if (pixels.isEmpty())
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(static_cast<int>(setup.dotsPerInchX));
    svg.setSize(pixels);
    // A view box of the same size as the drawing makes one user unit one pixel at the chosen
    // resolution.
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    const bool played = PlayInto(painter, picture.metafile, pixels);
    return painter.end() && played;
}

bool WriteWmf(const PictureBlock& picture, QIODevice& device) {
    std::string file;
    // The metafile is built whole in memory and written in one go; a short write counts as a
    // failure.
    return win::MakePlaceableMetafile(picture.metafile, picture.width, picture.height,
                                      static_cast<DWORD>(UnitsPerInch(picture)), file) &&
           device.write(file.data(), static_cast<qint64>(file.size())) == static_cast<qint64>(file.size());
}

bool WriteEps(const PictureBlock& picture, const ExportSetup& setup, QIODevice& device) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    // WritePdf has ended its painter and destroyed its PDF writer by the time it returns, so the
    // buffer holds the complete document when the conversion reads it.
    return WritePdf(picture, setup, pdf) && WriteEpsFromPdf(pdf.data(), device);
}

} // namespace

Format FormatFor(const std::string& path, const ExportSetup& setup) {
    // A format set in the setup wins over the extension: a path ending in .png still becomes EPS.
    if (setup.format == kFormatEps)
        return Format::Eps;
    // Searching for the slash as well keeps a dot in a directory name from counting: "out.v2/page"
    // stops at the slash and is Unknown, while "page.1.PNG" gives png.
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return Format::Unknown;
    const QString extension = QString::fromUtf8(path.substr(dot + 1)).toLower();
    for (const Extension& e : kExtensions)
        if (extension == QLatin1String(e.text))
            return e.format;
    return Format::Unknown;
}

QSize PixelSize(const PictureBlock& picture, const ExportSetup& setup) {
    const QSizeF inches = Inches(picture);
    // A part of a pixel counts as a whole one: 630.3 becomes 631. The small amount taken off first
    // keeps a rounding error just above a whole number, such as 2550.0000000001, from adding a
    // pixel.
    const double width = std::ceil(inches.width() * setup.dotsPerInchX - 1e-9);
    const double height = std::ceil(inches.height() * setup.dotsPerInchY - 1e-9);
    // The negated comparisons also refuse a result that is not a number. The limits are tested on
    // the doubles, before the casts to int could overflow.
    if (!(width >= 1) || !(height >= 1) || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels)
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

QImage RenderPicture(HMETAFILE metafile, QSize pixels, bool clear) {
    // Over white the picture has no alpha channel to keep, write or convert away.
    QImage image(pixels, clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(clear ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    if (!PlayInto(painter, metafile, pixels))
        return {};
    // The painter has to let go of the image before it is handed out.
    painter.end();
    return image;
}

QImage ConvertColours(const QImage& image, DWORD colour, Format format) {
    const bool keepsAlpha = image.hasAlphaChannel() && (format == Format::Png || format == Format::Gif);
    switch (colour) {
    case kColourMonochrome:
        // Each pixel turns black or white by a threshold, without a dither pattern.
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case kColourGrayScale:
        return image.convertToFormat(QImage::Format_Grayscale8);
    case kColour16:
        return MapToPalette(image, SixteenColours());
    case kColour256:
        return ToOwnPalette(image);
    case kColourHiColor:
        // A GIF holds at most 256 colours, so HiColor and true colour both fall back to a palette
        // of the picture's own.
        if (format == Format::Gif)
            return ToOwnPalette(image);
        // The first conversion reduces the levels to 5, 6 and 5 bits; the second spreads them over
        // 24-bit pixels again, so the file has the coarser colours in a common layout.
        return image.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB888);
    default:
        if (format == Format::Gif)
            return ToOwnPalette(image);
        if (keepsAlpha)
            return image.convertToFormat(QImage::Format_ARGB32);
        // PNG writes 32-bit pixels without alpha as 24-bit colour itself, row by row.
        if (format == Format::Png && image.format() == QImage::Format_RGB32)
            return image;
        return image.convertToFormat(QImage::Format_RGB888);
    }
}

WORD WritePicture(const PictureBlock& picture, const ExportSetup& setup, const std::string& path) {
    const Format format = FormatFor(path, setup);
    if (format == Format::Unknown)
        return kErrorUnknownFileType;
    RECT frame{};
    // Bad data is found before the replacement starts, so the destination is not touched for it.
    if (!picture.width || !picture.height || !win::GetMetaFileFrame(picture.metafile, &frame))
        return kErrorBadData;
    // The picture goes to a new file beside the old one, renamed over it only when whole.
    WORD error = 0;
    bool writeFailed = false;
    const int written = win::ReplaceUserFile(path, [&](win::FileReplacement& replacement) {
        ReplacementDevice file(replacement);
        switch (format) {
        case Format::Pdf:
            error = WritePdf(picture, setup, file) ? 0 : kErrorFileAccess;
            break;
        case Format::Svg:
            error = WriteSvg(picture, setup, file) ? 0 : kErrorFileAccess;
            break;
        case Format::Eps:
            error = WriteEps(picture, setup, file) ? 0 : kErrorFileAccess;
            break;
        case Format::Wmf:
            error = WriteWmf(picture, file) ? 0 : kErrorBadData;
            break;
        default:
            // WriteRaster sets the error itself, since it can tell a picture that is too large
            // from bad data and from a failed write.
            WriteRaster(picture, setup, format, file, error);
            break;
        }
        // A writer that failed for want of room or permission says so through the device.
        writeFailed = file.Error() != 0;
        // The result must be non-zero for any failure; EIO stands in when the writer failed but
        // the device met no system error.
        return writeFailed ? file.Error() : error ? EIO : 0;
    });
    // What the system refused says why; otherwise the writer's own error does.
    if (writeFailed || (written && !error))
        return ErrorOfWrite(written);
    return error;
}

} // namespace grafexp
