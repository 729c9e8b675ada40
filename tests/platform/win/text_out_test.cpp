// Text output, formatting in a rectangle, extents and metrics.

#include "platform/win/gdi_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace gditest;

namespace {

// Checks text drawing and measuring by drawing on small surfaces and reading their pixels back.
// Each test makes a Writer, which keeps a font selected in a surface's device context. Most
// expected values are computed from its Extent and Metrics instead of being written as pixel
// counts, since glyph sizes depend on the font found. Ink gives the bounds of what was drawn, so a
// test that draws twice on one surface usually fills it with white in between.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // A surface with a font selected; black text, white background.
    struct Writer {
        Surface surface;
        HFONT font;
        Writer(int w, int h, int height, const char* face = "MS Sans Serif", int weight = FW_NORMAL)
            : surface(w, h), font(MakeFont(height, weight, face)) {
            SelectObject(surface.dc(), font);
        }
        ~Writer() {
            // The stock font takes the place of this one first, because a font must not be deleted
            // while it is selected. The surface is a member and is destroyed only after this body,
            // so its device context is still valid here.
            SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
            DeleteObject(font);
        }
        HDC dc() const { return surface.dc(); }
        SIZE Extent(const std::string& text) const {
            SIZE size{};
            // The length goes in as bytes, not characters, which matters for UTF-8 text.
            GetTextExtentPoint32(dc(), text.c_str(), static_cast<int>(text.size()), &size);
            return size;
        }
        TEXTMETRIC Metrics() const {
            TEXTMETRIC tm;
            GetTextMetrics(dc(), &tm);
            return tm;
        }
        // The smallest rectangle holding every pixel that is not white.
        QRect Ink() const {
            const QImage image = surface.Image();
            // An all-white surface leaves this rectangle null, equal to QRect(). Its right and
            // bottom are the last inked pixels, not one past them: ink in columns 10 to 19 gives
            // left 10, width 10 and right 19.
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (ColourOf(image.pixel(x, y)) != kWhite)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        }
    };
};

} // namespace

TEST_F(TextTest, MetricsAreConsistent) {
    Writer w(10, 10, -11);
    const TEXTMETRIC tm = w.Metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11); // a negative height is the character height
    EXPECT_GE(tm.tmInternalLeading, 0);
    EXPECT_GE(tm.tmExternalLeading, 0);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // set means variable pitch

    Writer cell(10, 10, 20);
    const int cellHeight = cell.Metrics().tmHeight;
    EXPECT_NEAR(cellHeight, 20, 1); // a positive height is the cell height

    Writer fixed(10, 10, -12, "Courier New", FW_BOLD);
    EXPECT_FALSE(fixed.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(fixed.Metrics().tmWeight, FW_BOLD);
    // In a fixed-pitch face narrow and wide letters advance alike, so four of each measure the
    // same.
    EXPECT_EQ(fixed.Extent("iiii").cx, fixed.Extent("WWWW").cx);
}

TEST_F(TextTest, MetricsFollowTheMapping) {
    Writer w(10, 10, -100);
    SetMapMode(w.dc(), MM_LOENGLISH); // 100 units an inch, 96 pixels an inch
    const TEXTMETRIC tm = w.Metrics();
    // The font's 100 units are 96 pixels here, and the metrics are turned back into units. One
    // pixel is about 1.04 units, so rounding needs the tolerance of 2.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 100, 2);
    SetMapMode(w.dc(), MM_TEXT);
    // The same font now measures 100 pixels: its height follows the mapping in force, not the one
    // it was made under.
    EXPECT_NEAR(w.Metrics().tmHeight - w.Metrics().tmInternalLeading, 100, 1);
}

TEST_F(TextTest, ExtentsOfUtf8Text) {
    Writer w(10, 10, -12);
    const TEXTMETRIC tm = w.Metrics();
    EXPECT_EQ(w.Extent("").cx, 0);
    // Empty text has no width but still the height of a line.
    EXPECT_EQ(w.Extent("").cy, tm.tmHeight);
    EXPECT_GT(w.Extent("abc").cx, w.Extent("ab").cx);
    // Counts are bytes: "é" is two of them and one character.
    SIZE one{}, cut{};
    // The count of 2 takes in both bytes of the first character and leaves out the x.
    GetTextExtentPoint32(w.dc(), "\xC3\xA9x", 2, &one);
    EXPECT_EQ(one.cx, w.Extent("\xC3\xA9").cx);
    GetTextExtentPoint32(w.dc(), "abc", 1, &cut);
    EXPECT_EQ(cut.cx, w.Extent("a").cx);
    EXPECT_FALSE(GetTextExtentPoint32(w.dc(), "a", -1, &cut));
}

TEST_F(TextTest, CalcRectForOneLine) {
    Writer w(10, 10, -12);
    // The rectangle starts 1 by 1, too small for the text. Measuring keeps its left and top and
    // moves only right and bottom.
    RECT r{5, 7, 6, 8};
    const int height = DrawText(w.dc(), "Hello", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(height, w.Metrics().tmHeight);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right - r.left, w.Extent("Hello").cx);
    EXPECT_EQ(r.bottom - r.top, w.Metrics().tmHeight);
    EXPECT_EQ(w.Ink(), QRect()); // measuring draws nothing
}

TEST_F(TextTest, WordBreakWrapsBetweenWords) {
    Writer w(10, 10, -12);
    const int lineHeight = w.Metrics().tmHeight;
    // The width fits the first two words exactly, so the line has to break before the third.
    const int width = w.Extent("aaaa bbbb").cx;
    RECT r{0, 0, width, 0};
    EXPECT_EQ(DrawText(w.dc(), "aaaa bbbb cccc dddd", -1, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX),
              2 * lineHeight);
    EXPECT_EQ(r.right, std::max(width, w.Extent("cccc dddd").cx));
    EXPECT_EQ(r.bottom, 2 * lineHeight);

    // A word wider than the rectangle stays whole on its own line.
    RECT narrow{0, 0, 3, 0};
    // Neither word fits in 3 pixels, so each takes a line, and the rectangle is widened to the
    // longer word.
    EXPECT_EQ(DrawText(w.dc(), "abcdefgh ij", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 2 * lineHeight);
    EXPECT_EQ(narrow.right, w.Extent("abcdefgh").cx);

    // Line ends break lines; without DT_WORDBREAK nothing else does.
    RECT lines{0, 0, 1000, 0};
    // The pair \r\n counts as one break, and \n and \r alone as one each: three breaks make four
    // lines.
    EXPECT_EQ(DrawText(w.dc(), "a\r\nbb\nccc\rd", -1, &lines, DT_CALCRECT), 4 * lineHeight);
    RECT single{0, 0, 1000, 0};
    EXPECT_EQ(DrawText(w.dc(), "a\r\nbb", -1, &single, DT_CALCRECT | DT_SINGLELINE), lineHeight);
    // On a single line the line-end characters take no width, so the text measures as "abb".
    EXPECT_EQ(single.right, w.Extent("abb").cx);
}

TEST_F(TextTest, PrefixesAreMeasuredAndUnderlined) {
    Writer w(60, 40, -24);
    RECT r{0, 0, 200, 0};
    DrawText(w.dc(), "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    // The & marks the next character and takes no width itself; with DT_NOPREFIX it is ordinary
    // text, and && stands for one &.
    EXPECT_EQ(r.right, w.Extent("File").cx);
    r = RECT{0, 0, 200, 0};
    DrawText(w.dc(), "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, w.Extent("&File").cx);
    r = RECT{0, 0, 200, 0};
    DrawText(w.dc(), "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, w.Extent("A&B").cx);

    // The prefixed character gets a line under its baseline; the plain text has none there.
    const int underline = w.Metrics().tmAscent + 1;
    RECT box{0, 0, 60, 40};
    DrawText(w.dc(), "&T", -1, &box, DT_SINGLELINE);
    const QImage withPrefix = w.surface.Image();
    // Without this fill the underline of the first drawing would still be there in the second
    // image.
    w.surface.Fill(kWhite);
    DrawText(w.dc(), "T", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    const QImage plain = w.surface.Image();
    int marked = 0, unmarked = 0;
    // Each column of the letter's width is tested on the underline's row. The line must cover them
    // all, while a plain T, which does not reach below the baseline, leaves the row empty.
    for (int x = 0; x < w.Extent("T").cx; ++x) {
        marked += ColourOf(withPrefix.pixel(x, underline)) == kBlack;
        unmarked += ColourOf(plain.pixel(x, underline)) == kBlack;
    }
    EXPECT_EQ(marked, w.Extent("T").cx);
    EXPECT_EQ(unmarked, 0);
}

TEST_F(TextTest, AlignmentInTheRectangle) {
    Writer w(100, 40, -16);
    SetBkMode(w.dc(), TRANSPARENT);
    RECT r{0, 0, 100, 40};
    const int offset = DrawText(w.dc(), "HH", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const QRect ink = w.Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 50, 2);
    const int lineHeight = w.Metrics().tmHeight;
    // A line height of 20, for example, puts the text's top at (40 - 20) / 2 = 10 and gives an
    // offset of 30.
    EXPECT_EQ(offset, (40 - lineHeight) / 2 + lineHeight); // the offset to the text's bottom
    EXPECT_GE(ink.top(), (40 - lineHeight) / 2);
    EXPECT_LE(ink.bottom(), (40 - lineHeight) / 2 + lineHeight);

    w.surface.Fill(kWhite);
    DrawText(w.dc(), "HH", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    // The rectangle's right edge, 100, is exclusive, so the last column is 99; the tolerance
    // leaves room for blank space beside the glyph.
    EXPECT_NEAR(w.Ink().right(), 99, 2);
    EXPECT_LE(w.Ink().bottom(), 39);
    // H has no descender, so its ink ends about tmDescent above the bottom of the rectangle.
    EXPECT_GE(w.Ink().bottom(), 39 - w.Metrics().tmDescent - 1);
}

TEST_F(TextTest, TextIsClippedToTheRectangleUnlessAskedNot) {
    Writer w(100, 30, -16);
    RECT r{0, 0, 5, 30};
    DrawText(w.dc(), "WWWW", -1, &r, DT_SINGLELINE);
    EXPECT_LE(w.Ink().right(), 4);
    // No fill is needed first: the clipped ink ends at column 4 and cannot itself pass the check
    // for more than 10.
    DrawText(w.dc(), "WWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(w.Ink().right(), 10);
}

TEST_F(TextTest, BackgroundModeAndOpaqueRectangles) {
    Writer w(60, 40, -12);
    SetBkColor(w.dc(), RGB(0, 0, 255));
    SetTextColor(w.dc(), RGB(255, 0, 0));
    SetBkMode(w.dc(), OPAQUE);
    TextOut(w.dc(), 0, 0, "i", 1);
    EXPECT_EQ(w.surface.Pixel(0, 0), RGB(0, 0, 255)); // the character cell takes the background
    // The cell takes rows 0 to tmHeight - 1, so this is the first row below it.
    EXPECT_EQ(w.surface.Pixel(0, w.Metrics().tmHeight), kWhite);
    w.surface.Fill(kWhite);
    SetBkMode(w.dc(), TRANSPARENT);
    TextOut(w.dc(), 0, 0, "i", 1);
    EXPECT_EQ(w.surface.Pixel(0, 0), kWhite);

    // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps the text inside it.
    w.surface.Fill(kWhite);
    const RECT box{10, 2, 20, 32};
    // The background mode is still TRANSPARENT, so the blue comes from ETO_OPAQUE alone.
    ExtTextOut(w.dc(), 10, 2, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWW", 6, nullptr);
    EXPECT_EQ(w.surface.Pixel(19, 31), RGB(0, 0, 255)); // below the text
    // Blue counts as ink, so the bounds are the whole box: columns 10 to 19 and rows 2 to 31. Text
    // outside it would make them larger.
    EXPECT_EQ(w.Ink(), QRect(10, 2, 10, 30));
}

TEST_F(TextTest, ReferencePointAndAdvances) {
    Writer w(80, 40, -16);
    // The reference point is the top-left corner of the text.
    TextOut(w.dc(), 40, 10, "WW", 2);
    const QRect ink = w.Ink();
    EXPECT_GE(ink.left(), 40);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LT(ink.left(), 40 + w.Extent("WW").cx);

    // Advances per character override the font's.
    w.surface.Fill(kWhite);
    const INT dx[] = {30, 30};
    ExtTextOut(w.dc(), 0, 0, 0, nullptr, "II", 2, dx);
    EXPECT_GE(w.Ink().right(), 30);
}
