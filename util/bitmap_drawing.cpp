/*
 * Draws bitmaps with one colour left transparent, recolours bitmaps in place and buffers drawing
 * off screen through GDI. The transparent drawing functions all end in DrawTransparentBitmapPart,
 * which places the corner in logical units but copies in device pixels. CreateOffscreenDC and
 * FlushOffscreenDC work as a pair: the caller draws into the context the first returns, then hands
 * it to the second, which copies it back if asked and frees it. A shared set of context numbers
 * links the two.
 */
#include "util/bitmap_drawing.h"

#include <cstdlib>
#include <unordered_set>

namespace {

// The off-screen contexts made and not yet flushed; flushing frees only these.
std::unordered_set<DWORD>& offscreenContexts() {
    // Allocated once and not deleted, so the set remains usable while static objects are destroyed
    // at exit.
    static auto* contexts = new std::unordered_set<DWORD>;
    return *contexts;
}

// Runs draw with the context's device pixels as its logical units, then restores it.
template <typename Draw>
BOOL inDevicePixels(HDC hdc, Draw&& draw) {
    // The saved state is what RestoreDC(-1) brings back, so without it nothing is changed or
    // drawn.
    if (SaveDC(hdc) == 0)
        return FALSE;
    SetMapMode(hdc, MM_TEXT);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    const BOOL result = draw();
    RestoreDC(hdc, -1);
    return result;
}

} // namespace

BOOL DrawTransparentBitmapPart(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent, int xSrc,
                               int ySrc, int width, int height) {
    if (!hdc || !bitmap || width <= 0 || height <= 0)
        return FALSE;
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory)
        return FALSE;
    // GDI lets a bitmap be selected into one memory context at a time, so this fails while the
    // bitmap is still selected elsewhere.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (!previous) {
        DeleteDC(memory);
        return FALSE;
    }
    // Pixel for pixel: the corner is placed in logical units, the bitmap is not scaled.
    POINT at{x, y};
    // The conversion needs the caller's mapping and so must precede inDevicePixels, which replaces
    // it.
    LPtoDP(hdc, &at, 1);
    const BOOL drawn = inDevicePixels(hdc, [&] {
        return win::TransparentBlt(hdc, at.x, at.y, width, height, memory, xSrc, ySrc, width, height,
                                   transparent);
    });
    SelectObject(memory, previous);
    DeleteDC(memory);
    return drawn;
}

BOOL DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent) {
    BITMAP bm;
    if (!GetObject(bitmap, static_cast<int>(sizeof bm), &bm))
        return FALSE;
    return DrawTransparentBitmapPart(hdc, bitmap, x, y, transparent, 0, 0, bm.bmWidth, bm.bmHeight);
}

BOOL DrawBitmapCentered(HDC hdc, const RECT* rect, HBITMAP bitmap, COLORREF transparent) {
    BITMAP bm;
    if (!hdc || !rect || !GetObject(bitmap, static_cast<int>(sizeof bm), &bm))
        return FALSE;
    // Converting two points and subtracting cancels the origin and leaves the bitmap's size in
    // logical units. Where the y axis points up, height comes out negative, matching the sign of
    // bottom - top.
    POINT size[2] = {{0, 0}, {bm.bmWidth, bm.bmHeight}};
    DPtoLP(hdc, size, 2);
    const int width = size[1].x - size[0].x;
    const int height = size[1].y - size[0].y;
    // A width of 40 in a rectangle from 0 to 100 starts at 30; a width of 140 starts at -20 and
    // overhangs both sides equally.
    const int x = rect->left + ((rect->right - rect->left) - width) / 2;
    const int y = rect->top + ((rect->bottom - rect->top) - height) / 2;
    return DrawTransparentBitmap(hdc, bitmap, x, y, transparent);
}

int ReplaceBitmapColors(HBITMAP bitmap, const COLORREF* oldColors, const COLORREF* newColors, int count) {
    BITMAP bm;
    if (!bitmap || !oldColors || !newColors || count <= 0 ||
        !GetObject(bitmap, static_cast<int>(sizeof bm), &bm))
        return 0;
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;
    HDC source = CreateCompatibleDC(nullptr);
    HDC copy = CreateCompatibleDC(nullptr);
    HDC mask = CreateCompatibleDC(nullptr);
    HBITMAP copyBitmap = nullptr;
    HBITMAP maskBitmap = CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldSource = nullptr;
    HGDIOBJ oldCopy = nullptr;
    HGDIOBJ oldMask = nullptr;
    int result = 0;
    // The order matters: a new memory context holds a monochrome bitmap, so copyBitmap gets the
    // right colour format only once the caller's bitmap is selected into source.
    if (source && copy && mask && maskBitmap && (oldSource = SelectObject(source, bitmap)) != nullptr &&
        (copyBitmap = CreateCompatibleBitmap(source, w, h)) != nullptr &&
        (oldCopy = SelectObject(copy, copyBitmap)) != nullptr &&
        (oldMask = SelectObject(mask, maskBitmap)) != nullptr) {
        BitBlt(copy, 0, 0, w, h, source, 0, 0, SRCCOPY);
        // Mask 1 turns into white, 0 into black: the brush lands where the mask is 1.
        SetTextColor(copy, RGB(0, 0, 0));
        SetBkColor(copy, RGB(255, 255, 255));
        result = 1;
        for (int i = 0; i < count && result; ++i) {
            // The mask of this colour, from the unchanged bitmap.
            SetBkColor(source, oldColors[i]);
            BitBlt(mask, 0, 0, w, h, source, 0, 0, SRCCOPY);
            HBRUSH brush = CreateSolidBrush(newColors[i]);
            HGDIOBJ oldBrush = brush ? SelectObject(copy, brush) : nullptr;
            // The operation works out as D ^ (S & (P ^ D)): a white mask pixel yields the brush, a
            // black one keeps the copy's pixel.
            if (!oldBrush || !BitBlt(copy, 0, 0, w, h, mask, 0, 0, ROP_DSPDxax))
                result = 0;
            if (oldBrush)
                SelectObject(copy, oldBrush);
            DeleteObject(brush);
        }
        // The bitmap is written back only after every colour succeeded, so a failure in the loop
        // leaves it as it was.
        if (result)
            BitBlt(source, 0, 0, w, h, copy, 0, 0, SRCCOPY);
    }
    // The old objects go back first, because GDI does not delete a bitmap that is still selected
    // and the caller's bitmap must be free for use again.
    if (oldMask)
        SelectObject(mask, oldMask);
    if (oldCopy)
        SelectObject(copy, oldCopy);
    if (oldSource)
        SelectObject(source, oldSource);
    if (mask)
        DeleteDC(mask);
    if (copy)
        DeleteDC(copy);
    if (source)
        DeleteDC(source);
    if (maskBitmap)
        DeleteObject(maskBitmap);
    if (copyBitmap)
        DeleteObject(copyBitmap);
    return result;
}

HDC CreateOffscreenDC(HDC hdc, const RECT* rect) {
    // Each failure returns hdc itself, so the caller can draw on the result either way.
    if (!hdc || !rect)
        return hdc;
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    LPtoDP(hdc, corners, 2);
    // An axis may run backwards in device space, hence the absolute values.
    const int width = std::abs(corners[1].x - corners[0].x);
    const int height = std::abs(corners[1].y - corners[0].y);
    if (width == 0 || height == 0)
        return hdc;
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory)
        return hdc;
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    if (!bitmap || !SelectObject(memory, bitmap)) {
        DeleteDC(memory);
        if (bitmap)
            DeleteObject(bitmap);
        return hdc;
    }
    // The same mapping, with the rectangle's device top-left corner at the bitmap's origin.
    // Both extents are copied, so scalable mappings keep their scale.
    SetMapMode(memory, GetMapMode(hdc));
    SIZE extent;
    // The window extent is set before the viewport extent, the order MM_ISOTROPIC needs to adjust
    // its scale properly.
    GetWindowExtEx(hdc, &extent);
    SetWindowExtEx(memory, extent.cx, extent.cy, nullptr);
    GetViewportExtEx(hdc, &extent);
    SetViewportExtEx(memory, extent.cx, extent.cy, nullptr);
    // On a reversed axis the rectangle's right or bottom edge has the smaller device coordinate,
    // so that edge becomes the origin.
    const int originX = corners[0].x <= corners[1].x ? rect->left : rect->right;
    const int originY = corners[0].y <= corners[1].y ? rect->top : rect->bottom;
    SetWindowOrgEx(memory, originX, originY, nullptr);
    // What the context shows there; a context that cannot be read leaves the bitmap undrawn.
    BitBlt(memory, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, hdc, rect->left,
           rect->top, SRCCOPY);
    offscreenContexts().insert(HandleNumber(memory));
    return memory;
}

HDC FlushOffscreenDC(HDC offscreen, HDC target, BOOL copy) {
    // A context not in the set, such as the original one returned when buffering failed, is left
    // alone and nothing is freed.
    if (!offscreen || !offscreenContexts().erase(HandleNumber(offscreen)))
        return target;
    auto bitmap = reinterpret_cast<HBITMAP>(GetCurrentObject(offscreen, OBJ_BITMAP));
    BITMAP bm;
    if (copy && target && GetObject(bitmap, static_cast<int>(sizeof bm), &bm)) {
        // The bitmap's origin in the target's device pixels, then a pixel-for-pixel copy.
        POINT origin{0, 0};
        // Pixel (0, 0) goes back through the off-screen mapping to a logical point and on to the
        // target's pixels. This has to happen before the mapping is reset below.
        DPtoLP(offscreen, &origin, 1);
        LPtoDP(target, &origin, 1);
        SetMapMode(offscreen, MM_TEXT);
        SetWindowOrgEx(offscreen, 0, 0, nullptr);
        SetViewportOrgEx(offscreen, 0, 0, nullptr);
        inDevicePixels(target, [&] {
            return BitBlt(target, origin.x, origin.y, bm.bmWidth, bm.bmHeight, offscreen, 0, 0, SRCCOPY);
        });
    }
    // The context goes first, since the bitmap is still selected into it and could not be deleted
    // before.
    DeleteDC(offscreen);
    DeleteObject(bitmap);
    return target;
}
