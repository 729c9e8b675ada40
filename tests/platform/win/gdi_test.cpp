// Device contexts and drawing objects: handles, selection, saved states, mapping modes,
// clipping, figures, and the painter and information contexts.

#include "platform/win/gdi_testing.h"
#include "platform/win/rect.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

using namespace gditest;

// Deleting a stock object answers TRUE but changes nothing: the handle still names a brush
// afterwards. Code that deletes whatever it last selected therefore does no harm to the other
// users of the shared handle.
TEST(GdiObjects, StockObjectsAreSharedAndSurviveDeletion) {
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(9), nullptr); // no stock object has this number
    LOGBRUSH lb;
    // GetObject answers the number of bytes it wrote. The assertion stops the test before lb is
    // read unfilled.
    ASSERT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_NULL);
}

TEST(GdiObjects, SelectionAnswersThePreviousObject) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    // SelectObject hands back what it replaces, and a fresh context starts with the stock black
    // pen. The white brush and system font checked below are defaults of the same kind.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), reinterpret_cast<HGDIOBJ>(pen));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    // A selected object cannot be deleted; once replaced it can.
    EXPECT_FALSE(DeleteObject(pen));
    // The refused deletion above must leave the pen intact, so it still comes back here as the
    // previous object. Selecting the stock pen is what frees it for deletion.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), reinterpret_cast<HGDIOBJ>(pen));
    EXPECT_TRUE(DeleteObject(pen));
    // The handle is dead for good.
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_FALSE(DeleteObject(pen));
    DeleteDC(dc);
}

TEST(GdiObjects, ABitmapLivesInOneContextAtATime) {
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
    ASSERT_NE(defaultBitmap, nullptr);
    // Context a still holds the bitmap, so b refuses it and answers null.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    HDC info = GetDC(nullptr);
    EXPECT_EQ(SelectObject(info, bitmap), nullptr); // only memory contexts hold bitmaps
    ReleaseDC(nullptr, info);
    // Putting the default bitmap back is the only thing that changes between the refusal above and
    // the success below.
    SelectObject(a, defaultBitmap);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    // The bitmap is still selected in b at this point. If DeleteDC did not let go of it, the
    // DeleteObject that follows would fail as it does for a selected pen.
    EXPECT_TRUE(DeleteDC(b)); // deleting the context lets go of its bitmap
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(a);
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
    HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm;
    // With no buffer, GetObject answers the size a caller has to provide.
    EXPECT_EQ(GetObject(mono, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    ASSERT_EQ(GetObject(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    // 17 pixels of one bit need 3 bytes, and rounding up to a multiple of 2 gives 4.
    EXPECT_EQ(bm.bmWidthBytes, 4); // rows padded to 16 bits
    HBITMAP colour = CreateBitmap(3, 3, 1, 32, nullptr);
    GetObject(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // 3 pixels of 4 bytes make 12, already a multiple of 2, so no padding is added.
    EXPECT_EQ(bm.bmWidthBytes, 12);

    HPEN pen = CreatePen(PS_DOT, 3, RGB(4, 5, 6));
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    // A LOGPEN keeps its width in the x of a POINT.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));

    HBRUSH solid = CreateSolidBrush(RGB(7, 8, 9));
    LOGBRUSH lb;
    GetObject(solid, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(7, 8, 9));

    HFONT font = MakeFont(-10, 200, "MS Sans Serif", 1);
    LOGFONT lf;
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    // The height comes back with its sign, since a negative one asks for character height and not
    // cell height.
    EXPECT_EQ(lf.lfHeight, -10);
    EXPECT_EQ(lf.lfWeight, 200);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");

    // None of these objects was ever selected into a context, so nothing may hold back their
    // deletion.
    for (HGDIOBJ h :
         {reinterpret_cast<HGDIOBJ>(mono), reinterpret_cast<HGDIOBJ>(colour), reinterpret_cast<HGDIOBJ>(pen),
          reinterpret_cast<HGDIOBJ>(solid), reinterpret_cast<HGDIOBJ>(font)})
        EXPECT_TRUE(DeleteObject(h));
}

TEST(GdiObjects, FaceNamesAreCutOnACharacterBoundary) {
    // A face that fills the field: 30 ASCII bytes and a two-byte character make 32 bytes with
    // no room for the end, so the character goes.
    const std::string face = std::string(30, 'a') + "\xC3\xA9";
    LOGFONT full;
    // The copy fills all 32 bytes and leaves no terminating zero, so CreateFontIndirect has to end
    // the name itself. Cutting at 31 bytes would keep the first half of the two-byte character;
    // dropping both halves leaves the 30 letters that strlen counts below.
    std::memcpy(full.lfFaceName, face.data(), LF_FACESIZE);
    HFONT font = CreateFontIndirect(&full);
    LOGFONT lf;
    GetObject(font, sizeof lf, &lf);
    EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
    DeleteObject(font);
}

TEST(GdiObjects, CompatibleBitmapsFollowTheContext) {
    BITMAP bm;
    HDC memory = CreateCompatibleDC(nullptr);
    // For a memory context the depth is taken from the bitmap selected in it, not from the screen.
    // Drawing code that wants colour must therefore ask with the screen context, as is done
    // further down.
    HBITMAP fromFreshMemory = CreateCompatibleBitmap(memory, 5, 5); // it holds a 1 x 1 monochrome bitmap
    GetObject(fromFreshMemory, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC screen = GetDC(nullptr);
    HBITMAP fromScreen = CreateCompatibleBitmap(screen, 5, 5);
    GetObject(fromScreen, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    ReleaseDC(nullptr, screen);
    // A negative or oversized dimension gives null, so these two calls leave nothing to delete.
    EXPECT_EQ(CreateCompatibleBitmap(memory, -1, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(memory, 100000, 5), nullptr);
    DeleteDC(memory);
    DeleteObject(fromFreshMemory);
    DeleteObject(fromScreen);
}

TEST(SavedStates, RestoreByLevelAndRelative) {
    Surface s(4, 4);
    HDC dc = s.dc();
    SetTextColor(dc, RGB(1, 1, 1));
    // SaveDC answers the new level, counted from 1. Level 1 holds the first colour with MM_TEXT,
    // level 2 the second colour with MM_LOENGLISH.
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(2, 2, 2));
    SetMapMode(dc, MM_LOENGLISH);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 3, 3));
    // A negative number counts back from the newest save, so -1 means level 2 here. Restoring also
    // removes that level.
    EXPECT_TRUE(RestoreDC(dc, -1));
    // SetTextColor answers the colour it replaces. Setting the expected colour again reads the
    // state without changing it.
    EXPECT_EQ(SetTextColor(dc, RGB(2, 2, 2)), RGB(2, 2, 2));
    EXPECT_EQ(GetMapMode(dc), MM_LOENGLISH);
    // A positive number names the level itself. After this no saved level is left, which is why
    // the later calls with 1 and -1 fail.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(SetTextColor(dc, RGB(1, 1, 1)), RGB(1, 1, 1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_FALSE(RestoreDC(dc, 1)); // that level is gone
    EXPECT_FALSE(RestoreDC(dc, -1));
    // Zero is neither a level nor a step back, so it is refused as well.
    EXPECT_FALSE(RestoreDC(dc, 0));
}

TEST(Mapping, FixedModesAt96Dpi) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    // Each mode fixes how many logical units make an inch: hundredths or thousandths of an inch,
    // tenths or hundredths of a millimetre (25.4 mm), or 1440 twips. At 96 dpi one inch has to
    // come out as 96 pixels in every one of them.
    struct Case {
        int mode;
        int unitsPerInch;
    };
    for (const Case c : {Case{MM_LOENGLISH, 100}, Case{MM_HIENGLISH, 1000}, Case{MM_LOMETRIC, 254},
                         Case{MM_HIMETRIC, 2540}, Case{MM_TWIPS, 1440}}) {
        SetMapMode(dc, c.mode);
        // One inch right and one inch down (y grows upwards in these modes).
        POINT p{c.unitsPerInch, -c.unitsPerInch};
        ASSERT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, 96) << c.mode;
        EXPECT_EQ(p.y, 96) << c.mode;
        // The point was converted in place, so this starts from device (96, 96) and must return to
        // the units the case began with.
        ASSERT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, c.unitsPerInch) << c.mode;
        EXPECT_EQ(p.y, -c.unitsPerInch) << c.mode;
    }
    // Extents of fixed modes cannot be changed.
    SIZE previous;
    // The call answers TRUE although it has no effect. The extents it reports as previous must
    // still be in force afterwards.
    EXPECT_TRUE(SetViewportExtEx(dc, 5, 5, &previous));
    SIZE now;
    GetViewportExtEx(dc, &now);
    EXPECT_EQ(now.cx, previous.cx);
    DeleteDC(dc);
}

TEST(Mapping, OriginsAndScalableModes) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The scalable mode has to be set before the extents, because a fixed mode ignores them.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 200, -50, nullptr);
    SetWindowOrgEx(dc, 10, 20, nullptr);
    SetViewportOrgEx(dc, 5, 6, nullptr);
    POINT p{60, 40};
    LPtoDP(dc, &p, 1);
    // A device coordinate is the distance from the window origin, scaled by viewport extent over
    // window extent, plus the viewport origin. Here x is 5 + 50 * 200 / 100 = 105, and y is 6 + 20
    // * -50 / 100 = -4, the negative extent turning the axis over.
    EXPECT_EQ(p.x, 5 + (60 - 10) * 2);
    EXPECT_EQ(p.y, 6 - (40 - 20) / 2);
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 40);

    // Isotropic keeps one scale: the larger shrinks to the smaller, signs stay.
    SetMapMode(dc, MM_ISOTROPIC);
    // In isotropic mode the window extent goes first, since the viewport extent is adjusted to fit
    // it when it is set.
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 200, -50, nullptr);
    SIZE viewport;
    GetViewportExtEx(dc, &viewport);
    // The scales asked for are 200 / 100 = 2 and 50 / 100 = 0.5. The smaller wins, so cx shrinks
    // to 100 * 0.5 = 50.
    EXPECT_EQ(viewport.cx, 50);
    EXPECT_EQ(viewport.cy, -50);
    // A zero extent would leave the mapping dividing by zero, so it is refused.
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 10, nullptr));
    DeleteDC(dc);
}

TEST(Mapping, FiguresLandWhereTheMappingSays) {
    Surface s(8, 8);
    SetMapMode(s.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(s.dc(), 1, 1, nullptr);
    SetViewportExtEx(s.dc(), 2, -2, nullptr); // two pixels a unit, y up
    // With y growing upwards, the origin moves to device row 8, the bottom edge, so that positive
    // units land on the surface.
    SetViewportOrgEx(s.dc(), 0, 8, nullptr);
    SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    // Once mapped, top 1 becomes device row 6 and bottom 2 becomes row 4, so the edges arrive in
    // reverse order and must still fill. Columns run from 1 * 2 = 2 up to, but not including, 3 *
    // 2 = 6.
    const RECT unit{1, 1, 3, 2};
    FillRect(s.dc(), &unit, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Units 1 to 2 upwards from the bottom: device rows 6 - 2 = 4 and 5.
    EXPECT_EQ(s.Picture(), "........|........|........|........|"
                           "..####..|..####..|........|........|");
}

TEST(Clipping, TheSurfaceBoundsDrawingAndAnswers) {
    Surface s(6, 4);
    RECT box;
    EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, std::array<RECT, 1>{RECT{0, 0, 6, 4}}.data()));
    // The right edge is exclusive: x = 6 is already past a surface 6 wide. The straddling
    // rectangle shares just pixel (5, 3) with it, and that is enough to count as visible.
    const RECT outside{6, 0, 8, 4};
    const RECT straddling{5, 3, 7, 5};
    EXPECT_FALSE(RectVisible(s.dc(), &outside));
    EXPECT_TRUE(RectVisible(s.dc(), &straddling));
    EXPECT_EQ(GetPixel(s.dc(), 6, 0), CLR_INVALID); // outside the surface
}

TEST(Figures, PixelsFollowTheEdgeRules) {
    Surface s(8, 6);
    // A rectangle's outline runs inside its right and bottom edges; the white brush fills.
    SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    // Without a pen the figure covers columns 1 to 2 and rows 2 to 3, so the last column and row
    // before the given edges stay white.
    Rectangle(s.dc(), 1, 2, 4, 5); // no pen: one pixel smaller
    SelectObject(s.dc(), GetStockObject(BLACK_PEN));
    SelectObject(s.dc(), GetStockObject(NULL_BRUSH));
    // With a pen the outline takes columns 4 to 7 and rows 2 to 5. The null brush leaves the
    // inside as it was.
    Rectangle(s.dc(), 4, 2, 8, 6);
    EXPECT_EQ(s.Picture(), "........|"
                           "........|"
                           ".##.####|"
                           ".##.#..#|"
                           "....#..#|"
                           "....####|");
}

TEST(Figures, FillsTakeTheWholeRectangle) {
    Surface s(5, 4);
    HBRUSH black = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Unlike Rectangle without a pen, FillRect loses no extra pixel: columns 1 to 3 and rows 1 to
    // 2 are filled, with right and bottom exclusive.
    const RECT r{1, 1, 4, 3};
    EXPECT_EQ(FillRect(s.dc(), &r, black), 1);
    EXPECT_EQ(s.Picture(), ".....|.###.|.###.|.....|");
    EXPECT_EQ(FillRect(s.dc(), &r, nullptr), 0);
}

TEST(Figures, PixelsOnMonochromeBitmapsStayBlackOrWhite) {
    Surface mono(4, 1, kBlack, true);
    // A light colour has to become white and a dark one black. If the colour itself were kept,
    // Picture would show an 'o'. The last two pixels show the black the surface was filled with.
    PutPixel(mono.dc(), 0, 0, RGB(250, 240, 230));
    PutPixel(mono.dc(), 1, 0, RGB(20, 30, 40));
    EXPECT_EQ(mono.Picture(), ".###|");
}

TEST(PainterContext, DrawsThroughTheHandedOverPainter) {
    EnsureGuiApplication();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The offset and the red pen are marks to recognise later: the context must draw relative to
    // the offset, and both must be unchanged once it is released.
    painter.translate(2, 3);
    painter.setPen(QColor(Qt::red));
    const QRegion update(0, 0, 4, 4);
    HDC dc = win::CreatePainterDC(&painter, &update);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4);
    const RECT outside{5, 5, 6, 6};
    EXPECT_FALSE(RectVisible(dc, &outside));
    // The resolution is that of the whole image, 10 pixels wide, not of the 4-pixel update region.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 10);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Of the 8 x 8 block only 4 x 4 passes the region. Shifted by (2, 3), that is image columns 2
    // to 5 and rows 3 to 6, whose first and last corners are checked at the end along with a pixel
    // beyond each.
    PatBlt(dc, 0, 0, 8, 8, PATCOPY);       // the update region bounds it
    EXPECT_EQ(GetPixel(dc, 1, 1), kBlack); // a painter on an image can be read
    EXPECT_FALSE(DeleteDC(dc));            // it ends with ReleasePainterDC
    // The release comes before the painter's state is checked and before it ends, because the
    // context draws through that painter.
    win::ReleasePainterDC(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
    // The painter is handed back as it was given.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.transform().dx(), 2);
    painter.end();
    EXPECT_EQ(ColourOf(image.pixel(2, 3)), kBlack);
    EXPECT_EQ(ColourOf(image.pixel(5, 6)), kBlack);
    EXPECT_EQ(ColourOf(image.pixel(6, 7)), kWhite);
    EXPECT_EQ(ColourOf(image.pixel(1, 1)), kWhite);
}

TEST(InformationContext, MeasuresButDoesNotDraw) {
    EnsureGuiApplication();
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 32);
    // Minus one is the answer for a device with more than 8 bits a pixel, where counting colours
    // has no use.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    // Text can be measured here, as shown above, but drawing calls answer FALSE and there are no
    // pixels to read.
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    // A context from GetDC ends with ReleaseDC. Both this call and the release for the wrong
    // window must leave it valid, or the last release could not answer 1.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(ReleaseDC(reinterpret_cast<HWND>(1), dc), 0); // another window's release
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);

    HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, TECHNOLOGY), DT_RASDISPLAY);
    // A context made by CreateIC is the caller's own and does end with DeleteDC.
    EXPECT_TRUE(DeleteDC(display));
    // The device name is matched without regard to case.
    HDC info = CreateIC("display", nullptr, nullptr, nullptr);
    EXPECT_NE(info, nullptr);
    DeleteDC(info);
    EXPECT_EQ(CreateIC("WINSPOOL", "Printer", nullptr, nullptr), nullptr);
}

TEST(Rectangles, Helpers) {
    RECT a, b, c;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 15, 15);
    EXPECT_TRUE(IntersectRect(&c, &a, &b));
    EXPECT_EQ(c.left, 5);
    EXPECT_EQ(c.right, 10);
    SetRect(&b, 10, 0, 20, 10); // touching is not overlapping
    // The result is cleared when nothing overlaps. Its right edge was 10 from the call before, so
    // the 0 below shows that it was written.
    EXPECT_FALSE(IntersectRect(&c, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&c));
    EXPECT_EQ(c.right, 0);
    EXPECT_TRUE(UnionRect(&c, &a, &b));
    EXPECT_EQ(c.right, 20);
    SetRectEmpty(&b);
    EXPECT_TRUE(UnionRect(&c, &b, &a)); // empty rectangles do not count
    EXPECT_TRUE(EqualRect(&c, &a));
    EXPECT_FALSE(UnionRect(&c, &b, &b));
    // Left and top belong to the rectangle, right and bottom do not: x = 0 is inside and x = 10 is
    // outside.
    EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    OffsetRect(&a, 1, 2);
    // The offset gives (1, 2, 11, 12). Inflating by 1 and -1 then widens it by one on the left and
    // right and takes one off the top and bottom, giving (0, 3, 12, 11).
    InflateRect(&a, 1, -1);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.top, 3);
    EXPECT_EQ(a.right, 12);
    EXPECT_EQ(a.bottom, 11);
    CopyRect(&b, &a);
    EXPECT_TRUE(EqualRect(&a, &b));
}
