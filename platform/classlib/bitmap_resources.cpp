// Bitmap resources: the program's artwork, compiled in as PNG images named after their
// resource ids.
#include "platform/classlib/gdi.h"
#include "platform/win/embedded.h"
#include "platform/win/resources.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kImagesFolder = "resources/images/";
constexpr std::string_view kImageSuffix = ".png";

// The resource name an image file stands for: its file name up to the first "-" or ".".
std::string_view ResourceNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // With neither character present, find_first_of gives npos and the whole file name is kept.
    // "resources/images/128-open.png" yields "128".
    return file.substr(0, file.find_first_of("-."));
}

std::string_view FindImage(const std::string& name) {
    for (std::string_view path : win::EmbeddedFileNames(kImagesFolder)) {
        // The length test comes first because the subtraction below it is unsigned and would wrap
        // on a path shorter than the suffix.
        if (path.size() <= kImageSuffix.size() ||
            path.substr(path.size() - kImageSuffix.size()) != kImageSuffix)
            continue;
        // The first match in listing order wins, so two files that share a prefix such as "128-"
        // hide one another.
        if (ResourceNameOf(path) == name)
            return win::FindEmbeddedFile(path);
    }
    return {};
}

} // namespace

HBITMAP AfxLoadBitmap(LPCSTR lpszResourceName) {
    if (!lpszResourceName)
        return nullptr;
    // An integer id is carried in the pointer value itself, so it must not be read as text. Id 128
    // becomes "128", the form file names use.
    const std::string name = IS_INTRESOURCE(lpszResourceName)
                                 ? std::to_string(reinterpret_cast<std::uintptr_t>(lpszResourceName))
                                 : std::string(lpszResourceName);
    // An empty name would match a file called just ".png", whose resource name is also empty.
    if (name.empty() || name == "0")
        return nullptr;
    const std::string_view bytes = FindImage(name);
    if (bytes.empty())
        return nullptr;
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    if (image.isNull())
        return nullptr;
    return win::CreateBitmapFromImage(image);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    // The cast keeps the low 16 bits, so 65537 loads resource 1; id 0 turns into a null name and
    // fails.
    return LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(nIDResource)));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    HBITMAP bitmap = AfxLoadBitmap(lpszResourceName);
    if (!bitmap)
        return FALSE;
    // A bitmap that could not be attached has no owner, so it is deleted here rather than leaked.
    if (!Attach(bitmap)) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    return TRUE;
}
