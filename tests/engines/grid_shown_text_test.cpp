// The grid window's text of a value as its cells show it: by the window's own pictures and
// number format, by the value's display code, cut to the caller's buffer.
#include "grid_fixture.h"

#include "engines/sheetgrid/sheet_api.h"
#include "platform/win/locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using ShownText = grid_test::GridTest;

TEST_F(ShownText, AValueReadsAsACellOfTheWindowShowsIt) {
    const double day = 2450175; // 1 April 1996
    struct Case {
        const char* datePicture;
        const char* timePicture;
        double value;
        std::uint8_t show; // the display code; kShowNumber leaves the value a number
        const char* text;
    };
    const Case cases[] = {
        {"M/d/yy", "hh:mm:ss:ms", day + 0.654321, sheetgrid::kShowDate, "4/1/96"},
        {"M/d/yy", "hh:mm:ss:ms", day + 0.654321, sheetgrid::kShowTime, "15:42:13:334"},
        {"M/d/yy", "hh:mm:ss:ms", day + 0.654321, sheetgrid::kShowDateTime, "4/1/96 15:42:13:334"},
        {"dd MMM yyyy", "H:mm", day + 0.25, sheetgrid::kShowDateTime, "01 Apr 1996 6:00"},
        {"dd MMM yyyy", "H:mm", 2.5, sheetgrid::kShowNumber, "2.500"},
    };
    Ask(grid::kSetNumberFormat, (3 << 16) | 3); // fixed, three places
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>(c.datePicture));
        Ask(grid::kSetTimeFormat, reinterpret_cast<LPARAM>(c.timePicture));
        CellValue value(c.value);
        if (c.show != sheetgrid::kShowNumber)
            value.SetDateMarks(CellValue::kDateTime, c.show);
        char text[grid::kPictureBuffer] = {};
        grid::ShownText request{&value, text, sizeof text};
        EXPECT_EQ(Ask(grid::kShownText, reinterpret_cast<LPARAM>(&request)),
                  static_cast<LRESULT>(std::string(c.text).size()));
        EXPECT_STREQ(text, c.text);
    }
}

// Numbers show in the user's decimal symbol, in every notation; the text a cell is edited in
// keeps the point it is read back with.
TEST_F(ShownText, NumbersShowTheDecimalSymbolOfTheRegionalSettings) {
    win::LocaleSettings settings;
    settings.decimal = ",";
    settings.leadingZero = 0;
    win::SetLocaleOverride(settings);
    struct Case {
        LPARAM format; // notation << 16 | places
        double value;
        const char* text;
    };
    const Case cases[] = {
        {(3 << 16) | 2, 2.5, "2,50"},        {(3 << 16) | 2, 0.25, ",25"},      {(3 << 16) | 2, -0.5, "-,50"},
        {(2 << 16) | 2, 1234.5, "1,23e+03"}, {(1 << 16) | 2, 12.125, "12,125"}, {(3 << 16) | 0, 7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ask(grid::kSetNumberFormat, c.format);
        CellValue value(c.value);
        char text[grid::kPictureBuffer] = {};
        grid::ShownText request{&value, text, sizeof text};
        Ask(grid::kShownText, reinterpret_cast<LPARAM>(&request));
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(ShownText, AShortBufferGetsTheTextCutAndTheWholeLengthIsAnswered) {
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>("yyyy-MM-dd"));
    CellValue value(2451544.0); // 31 December 1999
    value.SetDateMarks(CellValue::kDateTime, sheetgrid::kShowDate);
    char text[8];
    std::memset(text, 'x', sizeof text);
    grid::ShownText request{&value, text, 5};
    EXPECT_EQ(Ask(grid::kShownText, reinterpret_cast<LPARAM>(&request)), 10);
    EXPECT_STREQ(text, "1999");
    EXPECT_EQ(text[5], 'x') << "nothing past the buffer";

    request.buffer = nullptr;
    EXPECT_EQ(Ask(grid::kShownText, reinterpret_cast<LPARAM>(&request)), 10) << "no buffer: the length";
    EXPECT_EQ(Ask(grid::kShownText, 0), -1) << "no record";
}

} // namespace
