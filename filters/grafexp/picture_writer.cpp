#include "filters/grafexp/picture_writer.h"

#include "platform/win/gdi.h"
#include "platform/win/metafile_bits.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace grafexp {
namespace {

using namespace graphicexport;

constexpr int kMaxSide = 32767;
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

double UnitsPerInch(const PictureBlock& picture) {
    return picture.unitsPerInch ? picture.unitsPerInch : kHundredthsOfMillimetre;
}

QSizeF Inches(const PictureBlock& picture) {
    return {picture.width / UnitsPerInch(picture), picture.height / UnitsPerInch(picture)};
}

// Plays the metafile so that its frame fills the rectangle (0, 0, size) of the painter.
bool PlayInto(QPainter& painter, HMETAFILE metafile, QSize size) {
    RECT frame{};
    if (!win::GetMetaFileFrame(metafile, &frame) || frame.right <= frame.left || frame.bottom <= frame.top)
        return false;
    HDC dc = win::CreatePainterDC(&painter);
    if (!dc)
        return false;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, frame.left, frame.top, nullptr);
    SetWindowExtEx(dc, frame.right - frame.left, frame.bottom - frame.top, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetViewportExtEx(dc, size.width(), size.height(), nullptr);
    const BOOL played = PlayMetaFile(dc, metafile);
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

bool WriteWithQt(const QImage& image, QIODevice& device, const char* format, int quality) {
    QImageWriter writer(&device, format);
    if (quality > 0)
        writer.setQuality(quality);
    return writer.write(image);
}

bool WriteRaster(const PictureBlock& picture, const ExportSetup& setup, Format format, QIODevice& device,
                 WORD& error) {
    const QSize pixels = PixelSize(picture, setup);
    if (pixels.isEmpty()) {
        error = picture.width && picture.height ? kErrorTooBig : kErrorBadData;
        return false;
    }
    const bool clear =
        setup.background == kBackgroundClear && (format == Format::Png || format == Format::Gif);
    QImage image = RenderPicture(picture.metafile, pixels, clear);
    if (image.isNull()) {
        error = kErrorBadData;
        return false;
    }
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
    pdf.setResolution(static_cast<int>(setup.dotsPerInchX));
    pdf.setPageSize(QPageSize(Inches(picture), QPageSize::Inch, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const bool played = PlayInto(painter, picture.metafile, QSize(pdf.width(), pdf.height()));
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
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    const bool played = PlayInto(painter, picture.metafile, pixels);
    return painter.end() && played;
}

bool WriteWmf(const PictureBlock& picture, QIODevice& device) {
    std::string file;
    return win::MakePlaceableMetafile(picture.metafile, picture.width, picture.height,
                                      static_cast<DWORD>(UnitsPerInch(picture)), file) &&
           device.write(file.data(), static_cast<qint64>(file.size())) == static_cast<qint64>(file.size());
}

bool WriteEps(const PictureBlock& picture, const ExportSetup& setup, QIODevice& device) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    return WritePdf(picture, setup, pdf) && WriteEpsFromPdf(pdf.data(), device);
}

} // namespace

Format FormatFor(const std::string& path, const ExportSetup& setup) {
    if (setup.format == kFormatEps)
        return Format::Eps;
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
    const double width = std::ceil(inches.width() * setup.dotsPerInchX - 1e-9);
    const double height = std::ceil(inches.height() * setup.dotsPerInchY - 1e-9);
    if (!(width >= 1) || !(height >= 1) || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels)
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

QImage RenderPicture(HMETAFILE metafile, QSize pixels, bool clear) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(clear ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    if (!PlayInto(painter, metafile, pixels))
        return {};
    painter.end();
    return image;
}

QImage ConvertColours(const QImage& image, DWORD colour, Format format) {
    const bool keepsAlpha = image.hasAlphaChannel() && (format == Format::Png || format == Format::Gif);
    switch (colour) {
    case kColourMonochrome:
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case kColourGrayScale:
        return image.convertToFormat(QImage::Format_Grayscale8);
    case kColour16:
        return image.convertToFormat(QImage::Format_Indexed8, SixteenColours());
    case kColour256:
        return image.convertToFormat(QImage::Format_Indexed8);
    case kColourHiColor:
        if (format == Format::Gif)
            return image.convertToFormat(QImage::Format_Indexed8);
        return image.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB888);
    default:
        if (format == Format::Gif)
            return image.convertToFormat(QImage::Format_Indexed8);
        return keepsAlpha ? image.convertToFormat(QImage::Format_ARGB32)
                          : image.convertToFormat(QImage::Format_RGB888);
    }
}

WORD WritePicture(const PictureBlock& picture, const ExportSetup& setup, const std::string& path) {
    const Format format = FormatFor(path, setup);
    if (format == Format::Unknown)
        return kErrorUnknownFileType;
    RECT frame{};
    if (!picture.width || !picture.height || !win::GetMetaFileFrame(picture.metafile, &frame))
        return kErrorBadData;
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly))
        return kErrorFileAccess;
    WORD error = 0;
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
        WriteRaster(picture, setup, format, file, error);
        break;
    }
    if (error) {
        file.cancelWriting();
        return error;
    }
    return file.commit() ? 0 : kErrorFileAccess;
}

} // namespace grafexp
