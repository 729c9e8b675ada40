#pragma once
// Bitmap drawing with a transparent colour, colour replacement in a bitmap, and drawing
// through an off-screen memory context.

#include "platform/win/gdi.h"

// Draws the whole bitmap with its top-left corner at (x, y), in the context's logical
// units, pixel for pixel, leaving the destination where the bitmap has the transparent
// colour. The bitmap must not be selected into a context. FALSE when nothing could be drawn.
BOOL DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent);
// The same for the part of the bitmap at (xSrc, ySrc) of width x height pixels.
BOOL DrawTransparentBitmapPart(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent, int xSrc,
                               int ySrc, int width, int height);
// Draws the bitmap transparently, centred in the rectangle (logical units; the bitmap's
// size converted to them).
BOOL DrawBitmapCentered(HDC hdc, const RECT* rect, HBITMAP bitmap, COLORREF transparent);

// Replaces each oldColors[i] by newColors[i] in the bitmap. Every colour is found in the
// bitmap as it was before the call, so one replacement never feeds the next. 1 on success;
// 0 when the bitmap or a list is missing, the count is not positive, or the bitmap cannot
// be worked on (it is selected into a context).
int ReplaceBitmapColors(HBITMAP bitmap, const COLORREF* oldColors, const COLORREF* newColors, int count);

// A memory context the size of the rectangle (logical units of hdc) with a bitmap like
// hdc's, the same mapping, the rectangle's corner as its window origin, and what hdc shows
// there copied in (when hdc can be read; otherwise the bitmap starts undrawn and later
// shows hdc through its undrawn parts). Returns hdc itself when no context can be made.
// Each call has its own context and bitmap, so off-screen contexts may nest or interleave.
HDC CreateOffscreenDC(HDC hdc, const RECT* rect);
// Copies an off-screen context back to target at the place it was made for when copy is
// set, then frees its bitmap and the context (the bitmap must still be selected). Given a
// context that CreateOffscreenDC did not make (its fallback), it frees nothing. Returns target.
HDC FlushOffscreenDC(HDC offscreen, HDC target, BOOL copy);
