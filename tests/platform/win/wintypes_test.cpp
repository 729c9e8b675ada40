#include "platform/win/wintypes.h"

#include <gtest/gtest.h>

// Two 16-bit words packed into a message parameter must read back the way a 32-bit
// program read them: -1 stays -1 and client coordinates left of the window stay negative.
TEST(WordPacking, SignedAndUnsignedForms) {
    EXPECT_EQ(MAKELONG(0xFFFF, 0xFFFF), -1);
    EXPECT_EQ(MAKELPARAM(0xFFFF, 0xFFFF), -1);
    EXPECT_EQ(MAKELRESULT(0xFFFF, 0xFFFF), -1);
    EXPECT_EQ(MAKEWPARAM(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(MAKELPARAM(2000, 1), 2000 + 65536);

    const LPARAM point = MAKELPARAM(static_cast<unsigned>(-5), 300);
    EXPECT_EQ(GET_X_LPARAM(point), -5);
    EXPECT_EQ(GET_Y_LPARAM(point), 300);
    EXPECT_EQ(LOWORD(point), 0xFFFB);
    EXPECT_EQ(HIWORD(point), 300);
    EXPECT_EQ(HIBYTE(0x0764), 7);
    EXPECT_EQ(LOBYTE(0x0764), 100);
}

TEST(Colours, ComponentsRoundTrip) {
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(Handles, NumberRoundTrip) {
    HWND h = HandleFromNumber<HWND>(0x10001);
    EXPECT_EQ(HandleNumber(h), 0x10001u);
    EXPECT_EQ(HandleNumber(static_cast<HWND>(nullptr)), 0u);
}
