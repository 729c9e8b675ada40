// GIF through giflib: the image's palette (2 to 256 colours) as the global colour map, a
// clear palette colour as the transparent one.

#include "filters/grafexp/picture_writer.h"

#include <QIODevice>

#include <gif_lib.h>

#include <vector>

namespace grafexp {
namespace {

// The device comes back through UserData, where EGifOpen put it; its count, or -1 on failure, is
// the answer giflib gets.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int size) {
    return static_cast<int>(
        static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), size));
}

// The smallest depth that holds the colours, never below one bit: 2 colours give 1, 17 give 5 and
// 256 give 8.
int BitsFor(int colours) {
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

// The graphic control extension that names the transparent colour.
bool PutTransparency(GifFileType* gif, int index) {
    const GifByteType control[4] = {0x01, 0, 0, static_cast<GifByteType>(index)};
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
}

} // namespace

bool WriteGif(const QImage& source, QIODevice& device) {
    const QImage image =
        source.format() == QImage::Format_Indexed8 ? source : source.convertToFormat(QImage::Format_Indexed8);
    if (image.isNull() || image.colorCount() < 1 || image.colorCount() > 256)
        return false;
    const int bits = BitsFor(image.colorCount());
    // giflib only makes maps whose size is a power of two, so 17 colours get 32 entries; the 15
    // the image lacks are filled with black below.
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map)
        return false;
    int transparent = -1;
    for (int i = 0; i < map->ColorCount; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
        if (transparent < 0 && i < image.colorCount() && qAlpha(c) == 0)
            transparent = i;
    }
    int error = 0;
    GifFileType* gif = EGifOpen(&device, WriteToDevice, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // The header goes out with the screen description, so the version that allows the transparency
    // extension has to be chosen first.
    EGifSetGifVersion(gif, true);
    // The extension must come before the image it applies to. The image passes no map of its own
    // and so uses the global one.
    bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK &&
              (transparent < 0 || PutTransparency(gif, transparent)) &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.width()));
    for (int y = 0; ok && y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        std::copy(line, line + image.width(), row.begin());
        ok = EGifPutLine(gif, row.data(), image.width()) == GIF_OK;
    }
    // The close comes first in the expression so that it runs after a failure too: it also frees
    // the giflib handle.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

} // namespace grafexp
