// The class library's drawing wrappers over the handles of the drawing layer.

#include "platform/classlib/gdi.h"
#include "platform/win/gdi_testing.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class GdiWrappers : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { gditest::EnsureGuiApplication(); }
};

// A memory context with a colour bitmap of its own.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        // A new memory context holds a monochrome bitmap, and a bitmap made compatible with it
        // would be monochrome too. The display context is used to get a colour one.
        CDC screen;
        screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        previous = dc.SelectObject(&bitmap);
        // A new bitmap's contents are undefined, so it is painted white, after the selection that
        // makes it the drawing target.
        dc.PatBlt(0, 0, w, h, WHITENESS);
    }
    // The original bitmap goes back in first. Members are then destroyed in reverse order, bitmap
    // before dc, so the bitmap is no longer selected when it is deleted.
    ~Canvas() { dc.SelectObject(previous); }
};

} // namespace

TEST_F(GdiWrappers, ObjectsOwnTheirHandles) {
    // Declared outside the block so that the handle's value can still be queried after the pen is
    // gone.
    HGDIOBJ handle = nullptr;
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        handle = pen.m_hObject;
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(pen.GetObjectType(), OBJ_PEN);
        LOGPEN lp;
        EXPECT_EQ(pen.GetObject(sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnWidth.x, 2);
        EXPECT_EQ(CGdiObject::FromHandle(handle), &pen); // the attached object answers
        EXPECT_EQ(CPen::FromHandle(pen), &pen);
    }
    EXPECT_EQ(GetObjectType(handle), 0u); // deleted with its object

    CBrush brush(RGB(4, 5, 6));
    // Detach hands ownership to the caller, who must delete the handle, as is done below. The
    // brush is then empty, so its own DeleteObject has nothing to delete and fails.
    HGDIOBJ kept = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH); // detached handles live on
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_FALSE(brush.DeleteObject());
}

TEST_F(GdiWrappers, WrappersForHandlesNobodyAttached) {
    HPEN raw = CreatePen(PS_DOT, 1, RGB(9, 9, 9));
    CPen* wrapper = CPen::FromHandle(raw);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hObject, reinterpret_cast<HGDIOBJ>(raw));
    EXPECT_EQ(CPen::FromHandle(raw), wrapper);
    // The untyped lookup also finds an object of the class that fits the handle, not a bare
    // CGdiObject.
    EXPECT_NE(dynamic_cast<CPen*>(CGdiObject::FromHandle(raw)), nullptr);
    // Many short-lived handles later, the wrapper of a live handle is still the same one.
    for (int i = 0; i < 300; ++i) {
        // Each round makes, wraps and deletes one brush, to push the library's store of wrappers
        // through many entries. The remainder keeps the red part within 0 to 255.
        HBRUSH passing = CreateSolidBrush(RGB(i % 256, 0, 0));
        CBrush::FromHandle(passing);
        DeleteObject(passing);
    }
    EXPECT_EQ(CPen::FromHandle(raw), wrapper);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
    DeleteObject(raw); // a wrapper owns nothing
}

TEST_F(GdiWrappers, SelectionAnswersThePreviousObject) {
    Canvas c(4, 4);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = c.dc.SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    // A new context starts with the stock black pen, so the pointer returned is a wrapper for a
    // stock handle.
    EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
    // pen is declared after c and therefore destroyed first; selecting the old pen takes it out of
    // the context in time.
    EXPECT_EQ(c.dc.SelectObject(old), &pen);
    CGdiObject* stock = c.dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(stock->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BITMAP), c.bitmap.m_hObject);
    CFont font;
    LOGFONT light;
    // A negative height asks for the character height without the internal leading, which is why
    // the difference of the two metrics below must be exactly 10.
    light.lfHeight = -10;
    light.lfWeight = 200;
    std::strcpy(light.lfFaceName, "MS Sans Serif");
    ASSERT_TRUE(font.CreateFontIndirect(&light));
    CFont* oldFont = c.dc.SelectObject(&font);
    EXPECT_EQ(oldFont->m_hObject, GetStockObject(SYSTEM_FONT));
    LOGFONT lf;
    font.GetObject(sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, 200);
    TEXTMETRIC tm;
    EXPECT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 10);
    EXPECT_GT(c.dc.GetTextExtent("abc", 3).cx, 0);
    c.dc.SelectObject(oldFont);
}

TEST_F(GdiWrappers, ContextsOwnTheirHandles) {
    HDC handle = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        handle = dc.m_hDC;
        // A context keeps one handle for output and one for queries; after creation both are the
        // same.
        EXPECT_EQ(dc.m_hAttribDC, handle);
        EXPECT_EQ(CDC::FromHandle(handle), &dc);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    }
    EXPECT_EQ(GetObjectType(handle), 0u);

    HDC raw = CreateCompatibleDC(nullptr);
    CDC* wrapper = CDC::FromHandle(raw);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(CDC::FromHandle(raw), wrapper);
    // SetMapMode answers the mode that was set before. The new one is then read through the raw
    // handle, since the wrapper works on the same context.
    EXPECT_EQ(wrapper->SetMapMode(MM_LOENGLISH), MM_TEXT);
    EXPECT_EQ(GetMapMode(raw), MM_LOENGLISH);
    EXPECT_TRUE(DeleteDC(raw)); // the wrapper owns nothing
}

TEST_F(GdiWrappers, MappingThroughTheContext) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_LOENGLISH);
    // A unit of MM_LOENGLISH is a hundredth of an inch, so 96 pixels at 96 per inch make 100
    // units.
    CSize size(96, 96);
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(100, 100)); // sizes convert as magnitudes
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(96, 96));
    CRect r(0, 0, 96, 96);
    dc.DPtoLP(&r);
    // The y axis points up in this mode, so a rectangle's bottom becomes -100, while a size stays
    // positive.
    EXPECT_EQ(r, CRect(0, 0, 100, -100));
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetMapMode(MM_TEXT);
    // -1 takes back the most recent save, undoing the change to MM_TEXT made after it.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
}

TEST_F(GdiWrappers, DrawingThroughTheContext) {
    Canvas c(6, 5);
    c.dc.FillSolidRect(CRect(0, 0, 6, 5), RGB(0, 0, 255));
    // SetBkColor returns the previous colour, so setting the same value again serves as a way to
    // read it.
    EXPECT_EQ(c.dc.SetBkColor(RGB(0, 0, 255)), RGB(0, 0, 255)); // the fill leaves its colour as background
    // The first colour draws the top and left edges, the second the right and bottom ones. The
    // second wins the shared corners: (4, 0) is still white, but (5, 0) and (0, 4) are black.
    c.dc.Draw3dRect(CRect(0, 0, 6, 5), RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 4, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 5, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 5, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(0, 0, 255));

    CBrush red(RGB(255, 0, 0));
    c.dc.FillRect(CRect(1, 1, 3, 3), &red);
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(255, 0, 0));
    // The right and bottom edges are not filled: the rectangle from 1 to 3 covers pixels 1 and 2
    // only.
    EXPECT_EQ(GetPixel(c.dc, 3, 3), RGB(0, 0, 255));
    CRect box;
    // Nothing has been clipped, so the region is a single rectangle as large as the selected
    // bitmap.
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 6, 5));

    Canvas copy(6, 5);
    EXPECT_TRUE(copy.dc.BitBlt(0, 0, 6, 5, &c.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(copy.dc, 2, 2), RGB(255, 0, 0));
    BITMAP bm;
    EXPECT_EQ(copy.bitmap.GetBitmap(&bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 6);
}
