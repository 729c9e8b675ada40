// Image lists: images of one size kept as QPixmaps, addressed by index. A wider image added
// at once is a strip of images side by side.
#include "platform/win/controls/bridge.h"
#include "platform/win/gdi.h"
#include "platform/win/handles.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Keeps the image lists in one table, keyed by the number behind each handle, and brings every
// image to its list's cell size. Each call looks its list up anew through Find, and an unknown
// handle gives a failure value or a count of 0. Both ways of adding with a mask make the masked
// pixels transparent first, then pass the picture to win::ImageListAdd, which cuts strips and
// appends. An index is a position in the vector, so removing an image moves the later ones down by
// one.
struct ImageList {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<QPixmap> images;
};

// A function-local static, so the table is ready at the first call, even one made during static
// initialisation.
std::map<DWORD, std::unique_ptr<ImageList>>& Lists() {
    static std::map<DWORD, std::unique_ptr<ImageList>> lists;
    return lists;
}

// The pointer is borrowed from the table and lasts until ImageList_Destroy erases the entry.
ImageList* Find(HIMAGELIST list) {
    const auto it = Lists().find(HandleNumber(list));
    return it == Lists().end() ? nullptr : it->second.get();
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    // ImageListAdd divides by cx, so no list of zero width may come into being.
    if (cx < 1 || cy < 1)
        return nullptr;
    const DWORD number = win::NewHandleNumber();
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    Lists().emplace(number, std::move(list));
    return HandleFromNumber<HIMAGELIST>(number);
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    return Lists().erase(HandleNumber(list)) != 0 ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    QImage pixels = win::BitmapImage(image);
    if (pixels.isNull())
        return -1;
    if (mask) {
        const QImage holes = win::BitmapImage(mask);
        if (holes.isNull())
            return -1;
        // A hole is made by writing 0, which is transparent only in a format with an alpha
        // channel.
        pixels = pixels.convertToFormat(QImage::Format_ARGB32);
        // Light mask pixels (grey above 127) become holes. Image pixels beyond the edge of a
        // smaller mask stay as they are.
        for (int y = 0; y < pixels.height() && y < holes.height(); ++y)
            for (int x = 0; x < pixels.width() && x < holes.width(); ++x)
                if (qGray(holes.pixel(x, y)) > 127)
                    pixels.setPixel(x, y, 0);
    }
    return win::ImageListAdd(list, QPixmap::fromImage(pixels));
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
    const QImage pixels = win::BitmapImage(image);
    return pixels.isNull() ? -1 : win::ImageListAddMasked(list, pixels, maskColour);
}

int ImageList_GetImageCount(HIMAGELIST list) {
    const ImageList* found = Find(list);
    return found ? static_cast<int>(found->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    const ImageList* found = Find(list);
    if (!found || !cx || !cy)
        return FALSE;
    *cx = found->cx;
    *cy = found->cy;
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    ImageList* found = Find(list);
    if (!found)
        return FALSE;
    // Empties the list but keeps it and its handle usable.
    if (index == -1) {
        found->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(found->images.size()))
        return FALSE;
    found->images.erase(found->images.begin() + index);
    return TRUE;
}

namespace win {

int ImageListAdd(HIMAGELIST list, const QPixmap& image) {
    ImageList* found = Find(list);
    if (!found || image.isNull())
        return -1;
    const int first = static_cast<int>(found->images.size());
    // With cx 16, a width of 50 gives 3 images and drops the last 2 columns, while 20 gives one
    // image that is scaled as a whole to 16.
    const int count = std::max(image.width() / found->cx, 1);
    for (int i = 0; i < count; ++i) {
        QPixmap piece = count > 1 ? image.copy(i * found->cx, 0, found->cx, image.height()) : image;
        if (piece.width() != found->cx || piece.height() != found->cy)
            piece = piece.scaled(found->cx, found->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        found->images.push_back(piece);
    }
    return first;
}

int ImageListAddMasked(HIMAGELIST list, const QImage& image, COLORREF maskColour) {
    if (image.isNull())
        return -1;
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    // COLORREF keeps red in its low byte and QRgb keeps blue there, so red 0x000000FF turns into
    // 0xFFFF0000. The comparison below leaves the alpha byte out.
    const QRgb mask = qRgb(GetRValue(maskColour), GetGValue(maskColour), GetBValue(maskColour));
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF))
                line[x] = 0;
    }
    return ImageListAdd(list, QPixmap::fromImage(masked));
}

QPixmap ImageListPixmap(HIMAGELIST list, int index) {
    const ImageList* found = Find(list);
    if (!found || index < 0 || index >= static_cast<int>(found->images.size()))
        return QPixmap();
    return found->images[static_cast<std::size_t>(index)];
}

} // namespace win
