#include "report/rtf_picture.h"

#include <QtEndian>

#include <cstdint>

namespace rtf {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr int kMaxPictureSide = 32767;
constexpr std::uint32_t kBitFields = 3;

// The offset of the pixels from the start of a bitmap file whose information header is
// data: the file header, the information header, the colour masks and the palette.
qint64 PixelOffset(const QByteArray& data) {
    if (data.size() < 40)
        return -1;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const std::uint32_t headerSize = qFromLittleEndian<std::uint32_t>(bytes);
    if (headerSize < 40 || headerSize > static_cast<std::uint32_t>(data.size()))
        return -1;
    const std::uint16_t bitCount = qFromLittleEndian<std::uint16_t>(bytes + 14);
    const std::uint32_t compression = qFromLittleEndian<std::uint32_t>(bytes + 16);
    const std::uint32_t coloursUsed = qFromLittleEndian<std::uint32_t>(bytes + 32);
    qint64 palette = coloursUsed;
    if (palette == 0 && bitCount <= 8)
        palette = qint64{1} << bitCount;
    if (palette > 256)
        return -1;
    const qint64 masks = (headerSize == 40 && compression == kBitFields) ? 12 : 0;
    return kFileHeaderSize + headerSize + masks + palette * 4;
}

QImage DecodeBitmap(const QByteArray& data) {
    const qint64 offset = PixelOffset(data);
    if (offset < 0 || offset > kFileHeaderSize + data.size())
        return {};
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(kFileHeaderSize + data.size()),
                                   file.data() + 2);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(offset), file.data() + 10);
    file += data;
    return QImage::fromData(file, "BMP");
}

} // namespace

QImage DecodePicture(PictureFormat format, const QByteArray& data) {
    QImage image;
    switch (format) {
    case PictureFormat::Png:
        image = QImage::fromData(data, "PNG");
        break;
    case PictureFormat::Jpeg:
        image = QImage::fromData(data, "JPEG");
        break;
    case PictureFormat::DeviceIndependentBitmap:
        image = DecodeBitmap(data);
        break;
    case PictureFormat::Unsupported:
        break;
    }
    // A damaged header can give a picture no document shows and no file format takes (a
    // width of millions of pixels): such a picture is dropped, as one that does not decode.
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        return {};
    return image;
}

} // namespace rtf
