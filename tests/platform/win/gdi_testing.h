#pragma once
// Helpers for tests of drawing: a GUI application for fonts, and memory surfaces whose
// pixels are read back directly.

#include "platform/win/gdi.h"

#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <string>

namespace gditest {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fonts need a GUI application; each test runs in a process of its own.
inline void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "gdi_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
}

// An undrawn pixel reads as white, as the layer promises.
inline COLORREF ColourOf(QRgb p) {
    if (qAlpha(p) == 0)
        return kWhite;
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// A font of the face, height (negative: character height) and weight.
inline HFONT MakeFont(LONG height, LONG weight, const char* face, BYTE italic = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// Paints one pixel (one logical unit) of a context with a colour, for building pictures.
inline void PutPixel(HDC dc, int x, int y, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT pixel{x, y, x + 1, y + 1};
    FillRect(dc, &pixel, brush);
    DeleteObject(brush);
}

// A memory context holding a bitmap of its own, filled with one colour.
class Surface {
public:
    Surface(int width, int height, COLORREF fill = kWhite, bool mono = false)
        : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr)) {
        previous_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~Surface() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    QImage Image() const { return win::BitmapImage(bitmap_); }
    COLORREF Pixel(int x, int y) const { return ColourOf(Image().pixel(x, y)); }
    // One character per pixel: '#' black, '.' white, 'o' anything else; rows end with '|'.
    std::string Picture() const {
        const QImage image = Image();
        std::string text;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const COLORREF c = ColourOf(image.pixel(x, y));
                text += c == kBlack ? '#' : c == kWhite ? '.' : 'o';
            }
            text += '|';
        }
        return text;
    }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = nullptr;
};

} // namespace gditest
