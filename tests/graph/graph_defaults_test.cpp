// The [Graph Defaults] section of "OSTREL.INI": every key's built-in default, values read from
// the file, the face name of new graphs and the rectangle of a new graph.
#include "graph/graph_defaults.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Works on the real profile file through the Win32 profile calls, so what one test writes would be
// seen by the next if TearDown left it there.
class GraphDefaults : public testing::Session {
protected:
    // A null key makes WritePrivateProfileString delete the whole section, which puts each later
    // test back on the built-in defaults. It runs before the base TearDown, while the session is
    // still up.
    void TearDown() override {
        WritePrivateProfileString(kGraphDefaultsSection, nullptr, nullptr, kGraphDefaultsFile);
        testing::Session::TearDown();
    }
    // An ASSERT in a helper ends only the helper: after a failed write the test goes on and its
    // later checks fail too. An empty value still writes the key, whereas a null one would remove
    // it.
    static void Write(const char* key, const char* value) {
        ASSERT_TRUE(WritePrivateProfileString(kGraphDefaultsSection, key, value, kGraphDefaultsFile));
    }
};

// Holding the accessor as a function pointer lets one loop compare all keys. A new integer key
// needs only a new row in kKeys to be covered by both loops below.
struct KeyCase {
    const char* key;
    DWORD (*accessor)();
    DWORD builtIn;
};

// Every integer key, spelled as the file spells it, with its accessor and built-in default.
const KeyCase kKeys[] = {
    {"Graph Height In MilliInches", &GetDefaultGraphHeightInMilliInches, 3500},
    {"Graph Width In MilliInches", &GetDefaultGraphWidthInMilliInches, 5000},
    {"Graph Position Left In MilliInches", &GetDefaultGraphPositionLeftInMilliInches, 1750},
    {"Graph Position Top In MilliInches", &GetDefaultGraphPositionTopInMilliInches, 3500},
    {"Single Curve Bar Color", &GetDefaultSingleCurveBarColor, 0xC0C0C0},
    {"Single Curve Bar Color Repeat", &GetDefaultSingleCurveBarColorRepeat, 2},
    {"Multi Curve Bar Color", &GetDefaultMultiCurveBarColor, 0},
    {"Multi Curve Bar Color Repeat", &GetDefaultMultiCurveBarColorRepeat, 0xF101},
    {"Bar Width", &GetDefaultBarWidth, 600},
    {"Single Curve Symbol Type", &GetDefaultSingleCurveSymbolType, 2},
    {"Single Curve Symbol Type Adornment", &GetDefaultSingleCurveSymbolTypeAdornment, 0},
    {"Multi Curve Symbol Type", &GetDefaultMultiCurveSymbolType, 2},
    {"Multi Curve Symbol Type Adornment", &GetDefaultMultiCurveSymbolTypeAdornment, 0x200},
    {"Single Curve Symbol Color", &GetDefaultSingleCurveSymbolColor, 0},
    {"Single Curve Symbol Color Repeat", &GetDefaultSingleCurveSymbolColorRepeat, 2},
    {"Multi Symbol Color", &GetDefaultMultiSymbolColor, 0},
    {"Multi Symbol Color Repeat", &GetDefaultMultiSymbolColorRepeat, 0xF100},
    {"Single Curve Symbol Type Repeat", &GetDefaultSingleCurveSymbolTypeRepeat, 2},
    {"Multi Curve Symbol Type Repeat", &GetDefaultMultiCurveSymbolTypeRepeat, 0xF200},
    {"Single Curve Line Color", &GetDefaultSingleCurveLineColor, 0},
    {"Single Curve Line Color Repeat", &GetDefaultSingleCurveLineColorRepeat, 2},
    {"Multi Curve Line Color", &GetDefaultMultiCurveLineColor, 0},
    {"Multi Curve Line Color Repeat", &GetDefaultMultiCurveLineColorRepeat, 2},
    {"Single Curve Line Type", &GetDefaultSingleCurveLineType, 1},
    {"Single Curve Line Type Repeat", &GetDefaultSingleCurveLineTypeRepeat, 2},
    {"Multi Curve Line Type", &GetDefaultMultiCurveLineType, 1},
    {"Multi Curve Line Type Repeat", &GetDefaultMultiCurveLineTypeRepeat, 0xF400},
};

// Relies on the section being absent, so it passes only if earlier tests cleaned up after
// themselves.
TEST_F(GraphDefaults, WithoutTheFileEveryKeyHasItsBuiltInDefault) {
    for (const KeyCase& key : kKeys)
        EXPECT_EQ(key.accessor(), key.builtIn) << key.key;
    char face[kNewGraphFaceBytes] = {};
    // The returned length leaves out the terminating zero: 5 for "Arial".
    EXPECT_EQ(GetDefaultFontName(face, sizeof face), 5);
    EXPECT_STREQ(face, "Arial");
}

TEST_F(GraphDefaults, EachAccessorReadsItsOwnKeyAfresh) {
    // Each key gets a value of its own, so an accessor reading a neighbour's key shows.
    DWORD value = 100;
    // The 27 keys get 100 to 126. No built-in default lies in that range, so an accessor that
    // ignored the file would fail as well.
    for (const KeyCase& key : kKeys)
        Write(key.key, std::to_string(value++).c_str());
    // Starting again at 100 pairs each accessor with the value written for its row, since both
    // loops walk kKeys in the same order.
    value = 100;
    for (const KeyCase& key : kKeys)
        EXPECT_EQ(key.accessor(), value++) << key.key;
    // An edit of the file takes effect at the next call.
    Write("Bar Width", "750");
    EXPECT_EQ(GetDefaultBarWidth(), 750u);
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "  4200
// inches" gives 4200. The default 3500 comes back only when no number starts the value: "0x1000"
// starts with the digit 0 and therefore gives 0.
TEST_F(GraphDefaults, ValuesThatAreNoNumbersGiveTheDefault) {
    const struct {
        const char* value;
        DWORD expected;
    } cases[] = {
        {"4200", 4200}, {"  4200 inches", 4200}, {"wide", 3500}, {"", 3500}, {"0x1000", 0},
    };
    for (const auto& c : cases) {
        Write("Graph Height In MilliInches", c.value);
        EXPECT_EQ(GetDefaultGraphHeightInMilliInches(), c.expected) << '"' << c.value << '"';
    }
}

TEST_F(GraphDefaults, TheFaceNameIsReadAndCutToTheBuffer) {
    char face[kNewGraphFaceBytes] = {};
    Write("Font", "Times New Roman");
    EXPECT_EQ(GetDefaultFontName(face, sizeof face), 15);
    EXPECT_STREQ(face, "Times New Roman");

    // An empty face name counts as none, so the default returns although the key exists.
    Write("Font", "");
    EXPECT_EQ(GetDefaultFontName(face, sizeof face), 5);
    EXPECT_STREQ(face, "Arial");

    const std::string longFace(40, 'F');
    Write("Font", longFace.c_str());
    // Of the 40 bytes written 32 are kept, and the result is the length after the cut, not the
    // length in the file.
    EXPECT_EQ(GetDefaultFontName(face, sizeof face), 32);
    EXPECT_EQ(std::string(face), longFace.substr(0, 32));

    // A cut never splits a character: a buffer of 6 takes two two-byte characters, not half
    // of a third.
    std::string accents;
    for (int i = 0; i < 20; ++i)
        accents += "\xC3\xA9";
    Write("Font", accents.c_str());
    EXPECT_EQ(GetDefaultFontName(face, sizeof face), 32);
    char small[6] = {};
    // Six bytes leave five beside the terminator. Two characters take four of them and the fifth
    // stays unused, hence 4.
    EXPECT_EQ(GetDefaultFontName(small, sizeof small), 4);
    EXPECT_EQ(std::string(small), accents.substr(0, 4));
    // A null buffer gives 0 even when a size is passed with it.
    EXPECT_EQ(GetDefaultFontName(nullptr, 10), 0);
}

// Left and top are measured from the page's upper left corner, while the result has its origin at
// the page centre with Y going up. With the defaults, left is 1750 - 4250 = -2500 and top is 5500
// - 3500 = 2000; width and height then give right 2500 and bottom -1500. Each cascade step adds
// 250 to all four sides, so three steps move left to -1750 and top to 2750.
TEST(NewGraphRectangle, PlacesGraphsFromThePageCornerWithTheCascade) {
    const struct {
        LONG left, top, width, height;
        int cascade;
        pagewin::Rectangle expected;
    } cases[] = {
        {1750, 3500, 5000, 3500, 0, {-2500, 2000, 2500, -1500}}, // the defaults
        {1750, 3500, 5000, 3500, 3, {-1750, 2750, 3250, -750}},  // three graphs already cascaded
        {1750, 3500, 5000, 5000, 0, {-2500, 2000, 2500, -3000}}, // square
        {0, 0, 8500, 11000, 0, {-4250, 5500, 4250, -5500}},      // the whole page
    };
    for (const auto& c : cases) {
        const pagewin::Rectangle r = NewGraphRectangle(c.left, c.top, c.width, c.height, c.cascade);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

} // namespace
