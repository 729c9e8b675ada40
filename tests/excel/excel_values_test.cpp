// Addresses in A1 form and the values that pass between Excel and the program's cells.
#include "util/day_number.h"
#include "worksheet/excel_address.h"
#include "worksheet/excel_cell_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExcelAddress, FormsOfRowsAndColumns) {
    struct Case {
        int row, column;
        const char* address;
    };
    // Rows and columns count from zero. Column 27 is 26 + 1, hence AB, and row 41 becomes 42. Row
    // -1 asks for the letters alone. A column below 0 or above 255 gives Error, with or without a
    // row.
    const Case cases[] = {
        {0, 0, "A1"},      {0, 25, "Z1"},      {0, 26, "AA1"},   {41, 27, "AB42"},
        {0, 255, "IV1"},   {-1, 0, "A"},       {-1, 51, "AZ"},   {65534, 2, "C65535"},
        {3, 256, "Error"}, {-1, 300, "Error"}, {3, -1, "Error"}, {3, -2, "Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExcelCellAddress(c.row, c.column), c.address) << c.row << ", " << c.column;
    // The arguments are first row, first column, last row, last column, with both ends included:
    // rows 100 to 199 become 101 to 200.
    EXPECT_EQ(ExcelRangeAddress(100, 1, 199, 1), "B101:B200");
    EXPECT_EQ(ExcelRowLimit(2), 65535);
    // Codes 0 and 1 share the smaller limit; only the value for code 2 differs among those tried
    // here.
    EXPECT_EQ(ExcelRowLimit(0), 16384);
    EXPECT_EQ(ExcelRowLimit(1), 16384);
}

// Gives the expected day number from the calendar date, so the date test does not lean on the
// conversion it checks.
double DayNumberOf(int month, int day, int year) {
    double value = 0;
    DateToDayNumber(month, day, year, &value);
    return value;
}

TEST(ExcelValues, ExcelValuesBecomeCells) {
    // One cell takes all the values in turn, so each conversion must replace the type as well as
    // the content left by the one before.
    CellValue cell;
    ExcelValueToCell(VARIANT::Short(-7), cell);
    EXPECT_EQ(cell.GetType(), CellValue::kTagLong);
    EXPECT_EQ(cell.GetLong(), -7);
    ExcelValueToCell(VARIANT::Long(123456), cell);
    EXPECT_EQ(cell.GetType(), CellValue::kTagLong);
    EXPECT_EQ(cell.GetLong(), 123456);
    ExcelValueToCell(VARIANT::Double(2.5), cell);
    EXPECT_EQ(cell.GetType(), CellValue::kTagDouble);
    EXPECT_FALSE(cell.IsDateTime());
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 2.5);

    // A text longer than a cell holds inline comes through whole.
    const std::string longText = "Temperature (\xC2\xB0"
                                 "C) at the second probe";
    // The literal above is split after the degree sign because a hex escape takes in every hex
    // digit that follows, and the C would count as one.
    ExcelValueToCell(VARIANT::Text(longText), cell);
    ASSERT_TRUE(cell.IsText());
    char buffer[64];
    cell.GetText(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), longText);

    ExcelValueToCell(VARIANT(), cell);
    EXPECT_EQ(cell.GetType(), CellValue::kTagEmpty);

    // Values the program has no cell for leave the cell as it was.
    cell.SetDouble(9);
    // Neither call reports that it did nothing, so a caller that reuses a cell keeps the old value
    // unless it clears the cell first.
    ExcelValueToCell(VARIANT::Bool(true), cell);
    ExcelValueToCell(VARIANT::Error(0x800A07FA), cell);
    EXPECT_EQ(cell.GetType(), CellValue::kTagDouble);
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 9);
}

// Excel counts days from 30 December 1899 (day 1 is 31 December 1899, 36526 is 1 January
// 2000); the program's dates are day numbers of the same calendar days.
TEST(ExcelValues, DatesKeepTheirCalendarDayBothWays) {
    struct Case {
        double excel;
        int month, day, year;
    };
    // Day 0 is included to show that a zero date is still a date and not an empty cell.
    const Case cases[] = {{0, 12, 30, 1899}, {1, 12, 31, 1899}, {36526, 1, 1, 2000}, {45292, 1, 1, 2024}};
    for (const Case& c : cases) {
        CellValue cell;
        // 0.75 is 18:00, so the time of day has to survive along with the calendar day.
        ExcelValueToCell(VARIANT::Date(c.excel + 0.75), cell);
        ASSERT_TRUE(cell.IsDateTime());
        EXPECT_DOUBLE_EQ(cell.GetDouble(), DayNumberOf(c.month, c.day, c.year) + 0.75) << c.excel;

        // The way back must return both the date type and Excel's own count, 36526.75 for the
        // evening of 1 January 2000.
        const VARIANT back = CellToExcelValue(cell);
        EXPECT_EQ(back.vt, VT_DATE);
        EXPECT_DOUBLE_EQ(back.dblVal, c.excel + 0.75);
    }
}

TEST(ExcelValues, CellsBecomeExcelValues) {
    CellValue number(4.25);
    VARIANT v = CellToExcelValue(number);
    EXPECT_EQ(v.vt, VT_R8);
    EXPECT_DOUBLE_EQ(v.dblVal, 4.25);

    CellValue whole;
    // 70000 does not fit in 16 bits, so a narrower integer type would lose it.
    whole.SetLong(70000);
    v = CellToExcelValue(whole);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 70000);

    CellValue shortText;
    shortText.SetText("x");
    // Narrow text goes out as UTF-16, whether it is short or longer than a cell holds inline.
    EXPECT_EQ(CellToExcelValue(shortText).bstrVal, u"x");
    CellValue longText;
    longText.SetText("a text well past fifteen bytes");
    EXPECT_EQ(CellToExcelValue(longText).bstrVal, u"a text well past fifteen bytes");
    CellValue wide;
    wide.SetWideText(u"wide text beyond the inline size");
    v = CellToExcelValue(wide);
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(v.bstrVal, u"wide text beyond the inline size");

    CellValue missing;
    missing.SetMissing();
    // Missing and empty both become an empty Excel value, so the difference between them is lost
    // on the way out.
    EXPECT_EQ(CellToExcelValue(missing).vt, VT_EMPTY);
    EXPECT_EQ(CellToExcelValue(CellValue()).vt, VT_EMPTY);
}

} // namespace
