// Whole numbers as decimal text.
#include "util/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DecimalText, SignedAndUnsignedWholeRangeAlwaysDecimal) {
    // Twelve bytes hold the longest int, the 11 characters of -2147483648, and the terminator.
    char text[12];
    EXPECT_EQ(IntToDecimalText(0, text, 10), text);
    EXPECT_STREQ(text, "0");
    EXPECT_STREQ(IntToDecimalText(-42, text, 16), "-42") << "the radix is not used";
    EXPECT_STREQ(IntToDecimalText(INT_MIN, text, 10), "-2147483648");
    EXPECT_STREQ(IntToDecimalText(INT_MAX, text, 2), "2147483647");
    // Without a sign 11 bytes are enough: the ten digits of 4294967295 and the terminator.
    char unsignedText[11];
    EXPECT_STREQ(UIntToDecimalText(UINT_MAX, unsignedText, 10), "4294967295");
    EXPECT_STREQ(UIntToDecimalText(7, unsignedText, 8), "7");
}

} // namespace
