/*
 * Checks how doubles become text in fixed, scientific and automatic notation, along with the
 * helpers for special values, separators, rounding, near equality and integer parsing. Most tests
 * run a table of inputs and compare both the text and the returned code, since a non-zero code can
 * come with readable text as well as with a row of "#". The decimal separator and the leading zero
 * come from the locale in force, so the separator tests set an override or WIN.INI first and
 * format afterwards. Output sizes include the terminator throughout.
 */
#include "util/number_text.h"

#include "platform/win/profile.h"
#include "text_fixture.h"
#include "util/ieee_values.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

class NumberText : public TextTest {};

// One row of a formatting table. outSize is the size the function is told, not that of the real
// array. places means decimals in the fixed table but significant digits in the scientific one. In
// these tables result 0 is a plain success, 1 goes with values too small for the places, 2 with
// values too large for the notation or the room, and 4 with small values that are still written.
struct FormatCase {
    double value;
    int outSize;
    int places;
    UINT flags;
    const char* text;
    int result;
};

// An output that cannot hold the number is filled with "#" up to its terminator, so the expected
// count is outSize - 1: 11 for a size of 12, 19 for a size of 20.
std::string Hashes(int n) {
    return std::string(static_cast<std::size_t>(n), '#');
}

TEST_F(NumberText, FixedNotation) {
    // The table keeps only the c_str() pointers, so these strings must be named objects that live
    // as long as the table does.
    const std::string eleven = Hashes(11);
    const std::string nineteen = Hashes(19);
    const FormatCase cases[] = {
        {3.14159, 20, 2, 0, "3.14", 0},
        {0.125, 20, 2, 0, "0.13", 0}, // half up
        {2.5, 20, 0, 0, "3", 0},
        {-2.5, 20, 0, 0, "-3", 0},
        {9.96, 20, 1, 0, "10.0", 0}, // the carry makes a new digit
        {1234.5, 20, 1, kNumberShowPlus, "+1234.5", 0},
        {0, 20, 3, kNumberShowPlus, "+0.000", 0},
        {0.05, 20, 2, 0, "0.05", 0},
        {0.005, 20, 2, 0, "0.01", 4}, // exponent below -2
        {-0.004, 20, 2, 0, "-0.00", 4},
        {1e300, 12, 2, 0, eleven.c_str(), 2},
        {0.0001, 20, 2, 0, nineteen.c_str(), 1},
        {0.0001, 20, 2, kNumberZeroWhenSmall, "0.00", 1},
        {-0.0001, 20, 2, kNumberZeroWhenSmall, "0.00", 1},
        {123.45, 8, 2, 0, "123.45", 0},   // room 5: exactly
        {1234.5, 8, 2, 0, "#######", 2},  // one digit too many
        {999.999, 8, 2, 0, "#######", 2}, // too many only after rounding
        {-0.56, 5, 2, 0, "####", 2},      // sign and leading zero leave no room
        {0.56, 5, 2, 0, "0.56", 0},
        {1e15, 40, 0, 0, "1000000000000000", 0},
        {123456789.123456789, 40, 7, 0, "123456789.1234568", 0},
        {0.5, 20, 40, 0, "0.5000000000000000", 0}, // places kept to 16
        {1.5, 20, -3, 0, "2", 0},
    };
    // The array has 64 bytes, more than the largest outSize of 40. The function is given
    // c.outSize, so the limit under test is the one in the row.
    for (const FormatCase& c : cases) {
        char out[64];
        EXPECT_EQ(FormatNumberFixedEx(c.value, out, c.outSize, c.places, c.flags), c.result) << c.value;
        EXPECT_STREQ(out, c.text) << c.value << " in " << c.outSize;
    }
}

TEST_F(NumberText, FixedNotationNeverWritesOutsideItsOutput) {
    // The output starts at the second byte, so the letters on both sides reveal a write outside
    // the stated size.
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(FormatNumberFixed(1.0, buffer + 1, 0, 0), 2);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // A size of 1 has room for the terminator alone: buffer[1] becomes '\0' and its neighbours
    // keep their letters.
    EXPECT_EQ(FormatNumberFixed(1.0, buffer + 1, 1, 0), 2);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], '\0');
    EXPECT_EQ(buffer[2], 'c');
    EXPECT_EQ(FormatNumberFixed(1.0, buffer + 1, -5, 0), 2);
    EXPECT_EQ(FormatNumberScientific(1.0, buffer + 1, 0, 3), 2);
    EXPECT_EQ(FormatNumberAuto(1.0, buffer + 1, 0, 3), 2);
    // A special value answers 3 even when there is no room for its text, so the kind of value is
    // reported ahead of the lack of space.
    EXPECT_EQ(FormatNumberFixed(MissingValue(), buffer + 1, 0, 0), 3);
    EXPECT_EQ(std::string(buffer + 2, 2), "cd");
}

TEST_F(NumberText, SpecialValues) {
    EXPECT_TRUE(IsPlusInfinity(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(IsMinusInfinity(-std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(IsIndefinite(IndefiniteValue()));
    EXPECT_TRUE(IsMissingValue(MissingValue()));
    EXPECT_TRUE(IsNaNValue(MissingValue()));
    EXPECT_TRUE(IsNaNValue(IndefiniteValue()));
    EXPECT_FALSE(IsNaNValue(PlusInfinity()));
    // IsIndefinite recognises one particular NaN. The library's ordinary quiet NaN fails it,
    // although IsNaNValue accepts the indefinite value too.
    EXPECT_FALSE(IsIndefinite(std::numeric_limits<double>::quiet_NaN()));

    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {PlusInfinity(), "+Inf"},
        {MinusInfinity(), "-Inf"},
        {IndefiniteValue(), "Indefinite"},
        {MissingValue(), "N.a.N."},
        {std::numeric_limits<double>::quiet_NaN(), "N.a.N."},
    };
    // The three notations must agree on special values: the same text and code 3, with places
    // playing no part.
    for (const Case& c : cases) {
        char out[20];
        EXPECT_EQ(FormatNumberFixedEx(c.value, out, sizeof out, 2, 0), 3);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(FormatNumberScientificEx(c.value, out, sizeof out, 2, 0), 3);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(FormatNumberAutoEx(c.value, out, sizeof out, 2, 0), 3);
        EXPECT_STREQ(out, c.text);
    }
    // Five bytes hold four characters and the terminator, so "Indefinite" is cut to "Inde" instead
    // of being replaced by "#".
    char small[5];
    EXPECT_TRUE(FormatSpecialValue(IndefiniteValue(), small, sizeof small));
    EXPECT_STREQ(small, "Inde");
    EXPECT_FALSE(FormatSpecialValue(1.0, small, sizeof small));
}

TEST_F(NumberText, ScientificAndEngineeringNotation) {
    // Here places counts significant digits: 12345.678 with 4 gives one digit before the point and
    // three after, "1.235e+4". A request for 0 digits is treated as 1. Engineering notation keeps
    // the exponent a multiple of 3, so the same value becomes "12.35e+3", and a request for 1
    // digit still yields four, "1.000e+0".
    const FormatCase cases[] = {
        {12345.678, 30, 4, 0, "1.235e+4", 0},
        {12345.678, 30, 4, kNumberCapitalE, "1.235E+4", 0},
        {0.00012345, 30, 3, 0, "1.23e-4", 0},
        {9.9996, 30, 4, 0, "1.000e+1", 0},           // the carry raises the exponent
        {999.9999999999999, 30, 3, 0, "1.00e+3", 0}, // just below a power of ten
        {999.4, 30, 3, 0, "9.99e+2", 0},
        {-2.5, 30, 2, 0, "-2.5e+0", 0},
        {2.5, 30, 2, kNumberShowPlus, "+2.5e+0", 0},
        {7, 30, 1, 0, "7e+0", 0},
        {7, 30, 0, 0, "7e+0", 0},
        {0, 30, 3, 0, "0.00", 0},
        {1e-300, 30, 3, 0, "1.00e-300", 0},
        {5e-324, 30, 2, 0, "4.9e-324", 0},
        {DBL_MAX, 30, 3, 0, "1.80e+308", 0},
        {12345.678, 30, 4, kNumberEngineering, "12.35e+3", 0},
        {0.00012345, 30, 4, kNumberEngineering, "123.5e-6", 0},
        {1, 30, 1, kNumberEngineering, "1.000e+0", 0},
        {999.96, 30, 4, kNumberEngineering, "1.000e+3", 0}, // the group moves with the carry
        {12345.678, 10, 4, 0, "1.235e+4", 0},               // room 10 - 2 - 4 = 4
        {12345.678, 10, 5, 0, "#########", 2},
    };
    for (const FormatCase& c : cases) {
        char out[64];
        EXPECT_EQ(FormatNumberScientificEx(c.value, out, c.outSize, c.places, c.flags), c.result) << c.value;
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

TEST_F(NumberText, TrimmedScientificAndAutomaticNotation) {
    char out[64];
    EXPECT_EQ(FormatScientificTrimmed(2.5, out, sizeof out, 4, 0), 0);
    EXPECT_STREQ(out, "2.5e+0");
    // Four digits of 1e20 would be "1.000e+20"; trimming takes the zeros and then the point left
    // bare. Zero loses its exponent as well and is plain "0".
    FormatScientificTrimmed(1e20, out, sizeof out, 4, 0);
    EXPECT_STREQ(out, "1e+20");
    FormatScientificTrimmed(0, out, sizeof out, 3, 0);
    EXPECT_STREQ(out, "0");
    FormatScientificTrimmed(-1.5e-7, out, sizeof out, 6, kNumberCapitalE);
    EXPECT_STREQ(out, "-1.5E-7");

    // Automatic notation prefers trimmed fixed text and turns to trimmed scientific text when that
    // does not suit. The code can be non-zero although the text is good: 1e20 answers 2 with
    // "1e+20". kNumberZeroWhenSmall does not turn 1e-10 into zero here, as it does for small
    // values in fixed notation.
    const FormatCase cases[] = {
        {2.5, 30, 4, 0, "2.5", 0},
        {100, 30, 2, 0, "100", 0},
        {-0.5, 30, 3, 0, "-0.5", 0},
        {1e20, 30, 4, 0, "1e+20", 2},
        {1.234e20, 30, 4, 0, "1.234e+20", 2},
        {12345678901234.5, 30, 2, 0, "1.2e+13", 2},
        {123456.7, 30, 2, 0, "1.2e+5", 0}, // longer than places + 4
        {0.001234, 30, 4, 0, "1.234e-3", 4},
        {1e-10, 30, 4, kNumberZeroWhenSmall, "1e-10", 1},
        {1e20, 9, 4, 0, "1e+20", 2}, // as many digits as the output holds
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumberAutoEx(c.value, out, c.outSize, c.places, c.flags), c.result) << c.value;
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

TEST_F(NumberText, SeparatorsFollowTheLocale) {
    char out[32];
    char separator[8];
    // Each getter answers the separator as a character and also stores its text in the buffer,
    // replacing what the previous getter left there.
    EXPECT_EQ(GetDecimalSeparator(separator), '.');
    EXPECT_EQ(GetListSeparator(separator), ',');
    EXPECT_STREQ(separator, ",");

    win::LocaleSettings s = UsLocale();
    s.decimal = ",";
    s.list = ";";
    // With leadingZero at 0 a value below one starts with the separator, so 0.5 is written ",50".
    s.leadingZero = 0;
    win::SetLocaleOverride(s);
    FormatNumberFixed(3.14159, out, sizeof out, 2);
    EXPECT_STREQ(out, "3,14");
    FormatNumberFixed(0.5, out, sizeof out, 2);
    EXPECT_STREQ(out, ",50");
    FormatNumberScientific(12345.678, out, sizeof out, 3);
    EXPECT_STREQ(out, "1,23e+4");
    FormatNumberAuto(2.5, out, sizeof out, 4);
    EXPECT_STREQ(out, "2,5");
    EXPECT_EQ(GetDecimalSeparator(separator), ',');
    EXPECT_STREQ(separator, ",");
    EXPECT_EQ(GetListSeparator(separator), ';');

    s.decimal = "\xD9\xAB"; // a two-byte separator
    win::SetLocaleOverride(s);
    // One char cannot hold a separator of two bytes, so the return value is '\0' and the buffer is
    // the only place to read it from.
    EXPECT_EQ(GetDecimalSeparator(separator), '\0');
    EXPECT_STREQ(separator, "\xD9\xAB");
    FormatNumberFixed(1.25, out, sizeof out, 2);
    // The literal is split because a hex escape takes every hex digit that follows: "\xAB25" would
    // be read as a single escape.
    EXPECT_STREQ(out, "1\xD9\xAB"
                      "25");
}

TEST_F(NumberText, SeparatorsFromWinIniAndTheirChanges) {
    // Without an override the separators are read from the [Intl] section, which the following
    // lines prepare. Writing a null value deletes the key.
    win::ClearLocaleOverride();
    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", ","));
    ASSERT_TRUE(WriteProfileString("Intl", "iLzero", "0"));
    ASSERT_TRUE(WriteProfileString("Intl", "sList", nullptr));
    char out[32];
    char separator[8];
    FormatNumberFixed(0.5, out, sizeof out, 2);
    EXPECT_STREQ(out, ",50");
    EXPECT_EQ(GetListSeparator(separator), '.'); // absent: a full stop

    // A change of WIN.INI is seen by the next number.
    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", "."));
    ASSERT_TRUE(WriteProfileString("Intl", "iLzero", "1"));
    FormatNumberFixed(0.5, out, sizeof out, 2);
    EXPECT_STREQ(out, "0.50");

    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", nullptr)); // absent: the default
    FormatNumberFixed(0.5, out, sizeof out, 2);
    EXPECT_STREQ(out, "0.50");
}

// The last digit is dropped and, from 5 up, carried into the rest: "1995" becomes 199 + 1 = "200".
// The text never grows, so a carry out of the first digit is lost: "999" gives "00" and "5" gives
// "". A leading zero, as in "0995", gives the carry a place to go.
TEST_F(NumberText, RoundOffLastDigit) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1234", "123"}, {"1235", "124"}, {"1995", "200"}, {"0995", "100"},
        {"999", "00"},   {"5", ""},       {"", ""},
    };
    for (const Case& c : cases) {
        char text[16];
        // The function edits its argument in place, so the literal is copied into a writable array
        // first.
        std::strcpy(text, c.in);
        RoundOffLastDigit(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST_F(NumberText, NearlyEqualAndSnapping) {
    EXPECT_TRUE(NearlyEqual(1.0, 1.0 + 1e-10));
    EXPECT_TRUE(NearlyEqual(1.0, 1.0 + std::ldexp(1.0, -16)));  // difference 16 binary orders below
    EXPECT_FALSE(NearlyEqual(1.0, 1.0 + std::ldexp(1.0, -15))); // only 15
    EXPECT_FALSE(NearlyEqual(1.0, 4.0));                        // exponents two apart
    EXPECT_TRUE(NearlyEqual(0.0, 0.0));
    // Nearness is judged relative to the size of the numbers, so even a tiny value is not near
    // zero.
    EXPECT_FALSE(NearlyEqual(0.0, 1e-300));
    EXPECT_FALSE(NearlyEqual(1.0, std::numeric_limits<double>::quiet_NaN()));
    // The difference of two infinities is NaN, so this pair cannot be settled by looking at the
    // difference.
    EXPECT_TRUE(NearlyEqual(PlusInfinity(), PlusInfinity()));

    // A value close enough to an integer is replaced through the pointer and the answer is 1;
    // otherwise the value is left as it was and the answer is 0. The nearest integer may lie
    // above, below or on the negative side.
    double x = 2.9999999999;
    EXPECT_EQ(SnapToNearInteger(&x), 1);
    EXPECT_EQ(x, 3.0);
    x = 3.0000001;
    EXPECT_EQ(SnapToNearInteger(&x), 1);
    EXPECT_EQ(x, 3.0);
    x = -0.9999999999;
    EXPECT_EQ(SnapToNearInteger(&x), 1);
    EXPECT_EQ(x, -1.0);
    x = 3.1;
    EXPECT_EQ(SnapToNearInteger(&x), 0);
    EXPECT_EQ(x, 3.1);
}

// Reading stops at the first character that is not a digit, and only a "-" may come before the
// digits. A "+" or a space therefore ends the number at once and gives 0, while values out of
// range stop at INT_MAX or INT_MIN instead of wrapping.
TEST_F(NumberText, ParseDecimalInt) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"123abc", 123},
        {"-45", -45},
        {"+5", 0},
        {" 5", 0},
        {"", 0},
        {"-", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"007", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDecimalInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ParseDecimalInt(nullptr), 0);
}

} // namespace
