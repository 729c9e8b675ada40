// Worksheet cells written as delimited text, and read back by the text import as they were.
#include "filters/expfilter/text_export.h"
#include "filters/impfilter/text_table.h"

#include "types/civil_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

CellValue Text(const char* text) {
    CellValue value;
    value.SetText(text);
    return value;
}

// The whole part of the number is the day and the fraction is the time of day. The format is 1 for
// a date, 2 for a time and 3 for both.
CellValue Date(double dayNumber, std::uint8_t format) {
    CellValue value(dayNumber);
    value.SetDateMarks(CellValue::kDateTime, format);
    return value;
}

CellValue Missing() {
    CellValue value;
    value.SetMissing();
    return value;
}

// AppendField adds to the end of its string, so each call starts from an empty one to see a single
// field alone.
std::string Field(const CellValue& cell, expfilter::TextFormat format = {}) {
    std::string out;
    expfilter::AppendField(out, cell, format);
    return out;
}

TEST(TextExport, CellsBecomeFieldsOtherProgramsRead) {
    const double day1924 = static_cast<double>(DayNumberOf(1924, 3, 15));
    struct Case {
        CellValue cell;
        const char* field;
    };
    // A field is quoted when it holds the separator, a quote or a line break, and quotes inside it
    // are doubled. With format 3, the fraction 0.5 gives 12:00:00, while a whole day number leaves
    // the time out. In the last case 0.75 is 18:00 and 1.5 / 86400 adds a second and a half, which
    // brings out the milliseconds.
    const Case cases[] = {
        {CellValue(1.5), "1.5"},
        {CellValue(0.1), "0.1"},
        {CellValue(-2e-300), "-2e-300"},
        {CellValue(std::numeric_limits<double>::infinity()), "inf"},
        {CellValue(), ""},
        {Missing(), "--"},
        {Text("plain"), "plain"},
        {Text("a,b"), "\"a,b\""},
        {Text("say \"hi\""), "\"say \"\"hi\"\"\""},
        {Text("two\nlines"), "\"two\nlines\""},
        {Date(day1924, 1), "1924-03-15"},
        {Date(day1924 + 0.5, 3), "1924-03-15 12:00:00"},
        {Date(day1924, 3), "1924-03-15"},
        {Date(0.75 + 1.5 / 86400, 2), "18:00:01.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.cell), c.field) << c.field;
    // A semicolon-separated file writes the decimal comma and leaves commas unquoted.
    EXPECT_EQ(Field(CellValue(1.25), {';', ','}), "1,25");
    EXPECT_EQ(Field(Text("a,b"), {';', ','}), "a,b");
    // Quoting follows the separator in use, so here the semicolon needs it.
    EXPECT_EQ(Field(Text("a;b"), {';', ','}), "\"a;b\"");
}

TEST(TextExport, KindsNameTheirFormats) {
    expfilter::TextFormat format;
    EXPECT_TRUE(expfilter::FormatOfKind("csv", format));
    EXPECT_EQ(format.separator, ',');
    // Names match whatever their case: "csv", "TAB" and "Semicolon" are all accepted.
    EXPECT_TRUE(expfilter::FormatOfKind("TAB", format));
    EXPECT_EQ(format.separator, '\t');
    EXPECT_TRUE(expfilter::FormatOfKind("Semicolon", format));
    EXPECT_EQ(format.decimalMark, ',');
    EXPECT_FALSE(expfilter::FormatOfKind("CVD", format));
    // A null name is allowed and is refused like an unknown one.
    EXPECT_FALSE(expfilter::FormatOfKind(nullptr, format));
}

// Every value comes back from the text import as it went out, in each format.
TEST(TextExport, WhatIsWrittenReadsBackTheSame) {
    const double day = static_cast<double>(DayNumberOf(2001, 9, 30));
    const std::vector<std::string> titles = {"when", "reading", "note"};
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so it returns equal only if enough digits are
    // written. The note column ends in an empty cell.
    const std::vector<std::vector<CellValue>> columns = {
        {Date(day, 1), Date(day + 0.25, 3), Date(day + 1, 1)},
        {CellValue(0.1 + 0.2), Missing(), CellValue(-1e-17)},
        {Text("ok"), Text("x, \"y\""), CellValue()},
    };
    for (const expfilter::TextFormat format :
         {expfilter::TextFormat{',', '.'}, expfilter::TextFormat{'\t', '.'},
          expfilter::TextFormat{';', ','}}) {
        const std::string text = expfilter::WriteTextTable(titles, columns, format);
        // The reader is not told the format: separator and decimal mark have to be guessed from
        // the written text itself.
        const impfilter::TextTable table = impfilter::ReadTextTable(text, impfilter::GuessLayout(text));
        EXPECT_EQ(table.titles, titles) << text;
        ASSERT_EQ(table.columns.size(), 3u) << text;
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t r = 0; r < columns[c].size(); ++r) {
                // The column read back may end before its trailing empty cell, so a row past its
                // end counts as empty.
                const CellValue& back = r < table.columns[c].size() ? table.columns[c][r] : CellValue();
                EXPECT_TRUE(back.IsEqual(columns[c][r])) << "column " << c << " row " << r << "\n" << text;
                // The date mark is compared on its own, so that a date cannot pass as a plain
                // number of the same value.
                EXPECT_EQ(back.IsDateTime(), columns[c][r].IsDateTime()) << "column " << c << " row " << r;
            }
    }
}

} // namespace
