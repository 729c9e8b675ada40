// The main window's placement as the profile keeps it ("Settings"/"WindowPos").
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One profile text and whether it should be accepted. The values it yields are not part of the
// row; FieldsComeInTheRecordsOrder checks those.
struct PlacementText {
    const char* text;
    bool valid;
};

class WindowPosText : public testing::TestWithParam<PlacementText> {};

TEST_P(WindowPosText, GivesAPlacementOnlyForTenNumbersInRange) {
    const PlacementText& row = GetParam();
    // The text is printed with a failure, since the rows carry no names of their own.
    EXPECT_EQ(ParseWindowPlacement(row.text).has_value(), row.valid) << "\"" << row.text << "\"";
}

// The accepted rows use the show commands 1, 2, 3, 6 and 9, while 0 and 4 are refused. Negative
// numbers are fine as coordinates but not as flags, and 3000000000 is refused because a signed
// 32-bit number ends at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowPosText,
    testing::Values(PlacementText{"0,1,-1,-1,-1,-1,10,20,810,620", true},
                    PlacementText{"2,3,-1,-1,-8,-8,0,0,640,480", true},
                    PlacementText{"0,2,-32000,-32000,-1,-1,10,20,810,620", true},
                    PlacementText{"0,9, 5, 6,7,8,10,20,810,620", true},           // blanks before a number
                    PlacementText{"0,6,-1,-1,-1,-1,10,20,810,620", true},         // minimise
                    PlacementText{"", false},                                     // absent or empty
                    PlacementText{"0,1,-1,-1,-1,-1,10,20,810", false},            // nine numbers
                    PlacementText{"0,1,-1,-1,-1,-1,10,20,810,", false},           // nine and a comma
                    PlacementText{"0;1;-1;-1;-1;-1;10;20;810;620", false},        // other separators
                    PlacementText{"0,1,-1,-1,-1,-1,10,20,810,x", false},          // not a number
                    PlacementText{"-1,1,-1,-1,-1,-1,10,20,810,620", false},       // negative flags
                    PlacementText{"0,1,-1,-1,-1,-1,10,20,3000000000,620", false}, // beyond 32 bits
                    PlacementText{"0,0,-1,-1,-1,-1,10,20,810,620", false},        // hidden
                    PlacementText{"0,4,-1,-1,-1,-1,10,20,810,620", false}));      // not a saved show command

TEST(WindowPos, FieldsComeInTheRecordsOrder) {
    // Within each pair and within the rectangle the numbers differ, so two fields read in the
    // wrong order would show.
    const std::optional<WINDOWPLACEMENT> placement = ParseWindowPlacement("2,3,-1,-2,-8,-9,10,20,810,620");
    // This has to be fatal, because reading through an empty optional is undefined.
    ASSERT_TRUE(placement.has_value());
    // The length is not among the ten numbers; the parser fills it in. It is the size of the
    // record: three 4-byte numbers, two 8-byte points and a 16-byte rectangle make 12 + 16 + 16 =
    // 44.
    EXPECT_EQ(placement->length, 44u);
    EXPECT_EQ(placement->flags, 2u);
    EXPECT_EQ(placement->showCmd, 3u);
    EXPECT_EQ(placement->ptMinPosition.x, -1);
    EXPECT_EQ(placement->ptMinPosition.y, -2);
    EXPECT_EQ(placement->ptMaxPosition.x, -8);
    EXPECT_EQ(placement->ptMaxPosition.y, -9);
    EXPECT_EQ(placement->rcNormalPosition.left, 10);
    EXPECT_EQ(placement->rcNormalPosition.top, 20);
    EXPECT_EQ(placement->rcNormalPosition.right, 810);
    EXPECT_EQ(placement->rcNormalPosition.bottom, 620);
}

TEST(WindowPos, WritesTheTenFieldsSeparatedByCommas) {
    // The length is left unset, as the text has no place for it and starts with the flags.
    WINDOWPLACEMENT placement;
    placement.flags = 2;
    placement.showCmd = 2;
    placement.ptMinPosition = POINT{-32000, -32000};
    placement.ptMaxPosition = POINT{-1, -1};
    // A window partly beyond the left edge has a negative coordinate, which must be written with
    // its sign.
    placement.rcNormalPosition = RECT{-4, 0, 1020, 740};
    EXPECT_EQ(FormatWindowPlacement(placement), "2,2,-32000,-32000,-1,-1,-4,0,1020,740");
}

} // namespace
