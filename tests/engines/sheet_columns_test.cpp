// The columns a page draws from, read from the worksheet engine's sheet: numbers straight from
// the sheet's blocks, texts from the cells of the rows that hold some.

#include "engine_entry_call.h"
#include "engines/pagewin/render/sheet_columns.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using sheetgrid::Ordinal;

namespace {

using engines_test::Call;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kBlock = 4096; // rows the sheet keeps per block, and rows the page reads at a time

// A cell as the test writes it, and the number and text the page must read from it.
struct Row {
    CellValue cell;
    double number; // NaN: no number
    std::string text;
};

CellValue Number(double value) {
    CellValue cell;
    cell.SetDouble(value);
    return cell;
}

CellValue Text(const char* text) {
    CellValue cell;
    cell.AssignText(text);
    return cell;
}

CellValue Missing() {
    CellValue cell;
    cell.SetMissing();
    return cell;
}

CellValue Long(std::int32_t value) {
    CellValue cell;
    cell.SetLong(value);
    return cell;
}

// A short integer, as a file of an older program may hold one: the value in bytes 0-1.
CellValue Short(std::int16_t value) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &value, sizeof value);
    bytes[15] = static_cast<unsigned char>(CellValue::kTagShort);
    CellValue cell;
    std::memcpy(static_cast<void*>(&cell), bytes, sizeof bytes);
    return cell;
}

CellValue Date(double day) {
    CellValue cell;
    EXPECT_TRUE(Call<Ordinal::MakeDateValue>()(&cell, day));
    return cell;
}

bool SameNumber(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : a == b;
}

class SheetColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = Call<Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        ASSERT_NE(sheet, 0);
    }
    void TearDown() override { Call<Ordinal::ReleaseSheet>()(sheet, nullptr); }
    void Write(int column, int row, const CellValue& cell) {
        ASSERT_EQ(Call<Ordinal::WriteCells>()(sheet, &cell, column, row, 1), sheetgrid::kCellsDone);
    }
    WORD sheet = 0;
};

const std::vector<Row>& MixedRows() {
    static const std::vector<Row> rows = {
        {Number(1.5), 1.5, "1.5"},
        {Text("abc"), kNaN, "abc"},
        {CellValue(), kNaN, ""},
        {Missing(), kNaN, ""},
        {Text("a text longer than fifteen bytes"), kNaN, "a text longer than fifteen bytes"},
        {Long(70000), 70000, "70000"},
        {Short(-3), -3, "-3"},
        {Number(std::numeric_limits<double>::infinity()), kNaN, ""},
        {Number(-std::numeric_limits<double>::infinity()), kNaN, ""},
        {Date(36526), 36526, "36526"},
        {Number(-0.25), -0.25, "-0.25"},
    };
    return rows;
}

} // namespace

// Numbers, texts, blanks and missing values give the page what reading every cell gives: in a
// block of numbers, in a block of cells, and in a text that first comes after a whole block of
// numbers (whose rows then catch up with texts of their own).
TEST_F(SheetColumnsTest, MixedColumnsGiveThePageTheirNumbersAndTexts) {
    const std::vector<Row>& mixed = MixedRows();
    // Column 0: the mixed rows from row 0. Column 1: numbers of a block of their own, then the
    // mixed rows in the next block after a gap of empty rows.
    for (std::size_t i = 0; i < mixed.size(); ++i)
        Write(0, static_cast<int>(i), mixed[i].cell);
    std::vector<Row> expected1;
    for (int row = 0; row < kBlock; ++row) {
        const double value = row % 7 == 3 ? kNaN : row * 0.5;
        const CellValue cell = std::isnan(value) ? Missing() : Number(value);
        Write(1, row, cell);
        expected1.push_back(
            {cell, value, std::isnan(value) ? "" : QString::number(value, 'g', 10).toStdString()});
    }
    for (int row = kBlock; row < kBlock + 5; ++row)
        expected1.push_back({CellValue(), kNaN, ""});
    for (const Row& row : mixed) {
        Write(1, static_cast<int>(expected1.size()), row.cell);
        expected1.push_back(row);
    }

    pagewin::SheetColumns columns(sheet);
    const std::vector<Row>* expected[] = {&mixed, &expected1};
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const std::vector<Row>& rows = *expected[column];
        ASSERT_TRUE(columns.HasTexts(column));
        const std::vector<double>& numbers = columns.Numbers(column);
        const std::vector<std::string>& texts = columns.Texts(column);
        ASSERT_EQ(numbers.size(), rows.size());
        ASSERT_EQ(texts.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(SameNumber(numbers[i], rows[i].number)) << i << ": " << numbers[i];
            EXPECT_EQ(texts[i], rows[i].text) << i;
        }
    }
}

// A column of numbers only keeps no texts of its own, and gives its numbers as texts when asked;
// a column never written and a sheet that does not exist give nothing.
TEST_F(SheetColumnsTest, NumberColumnsHaveNoTextsAndEmptyOnesNothing) {
    for (int row = 0; row < 3; ++row)
        Write(2, row, Number(row + 0.5));
    Write(2, 5, Missing());
    pagewin::SheetColumns columns(sheet);
    EXPECT_FALSE(columns.HasTexts(2));
    const std::vector<double>& numbers = columns.Numbers(2);
    const double want[] = {0.5, 1.5, 2.5, kNaN, kNaN, kNaN};
    ASSERT_EQ(numbers.size(), std::size(want));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_TRUE(SameNumber(numbers[i], want[i])) << i;
    EXPECT_EQ(columns.Texts(2), (std::vector<std::string>{"0.5", "1.5", "2.5", "", "", ""}));

    EXPECT_TRUE(columns.Numbers(7).empty());
    pagewin::SheetColumns none(0xFFFD);
    EXPECT_TRUE(none.Numbers(0).empty());
    EXPECT_FALSE(none.HasTexts(0));
}
