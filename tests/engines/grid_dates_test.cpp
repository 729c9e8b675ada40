// Dates and times keep their whole value through every way a cell's text travels: copied and
// pasted, cut and pasted, opened with F2 and entered again, sorted.
#include "grid_fixture.h"

#include "engines/sheetgrid/entry_text.h"
#include "engines/sheetgrid/grid_dialog_ids.h"

#include "platform/win/dialogs.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using grid_test::GridTest;
using GridDates = GridTest;

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

unsigned char ShowByte(const CellValue& cell) {
    return reinterpret_cast<const unsigned char*>(&cell)[10];
}

CellValue DateCell(double dayNumber, unsigned char show) {
    CellValue cell(dayNumber);
    cell.SetDateMarks(CellValue::kDateTime, show);
    return cell;
}

// Two cells are the same value: the same 64 bits and the same display (a date with a time of
// day, or a time on another day than the zero date, comes back showing both).
void ExpectSameValue(const CellValue& got, const CellValue& want, const std::string& how,
                     unsigned char show = 0) {
    ASSERT_EQ(got.GetType(), CellValue::kTagDouble) << how;
    const double a = got.GetDouble(), b = want.GetDouble();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << how << ": " << a << " instead of " << b;
    EXPECT_TRUE(got.IsDateTime()) << how;
    EXPECT_EQ(ShowByte(got), show ? show : ShowByte(want)) << how;
}

// Dates of every century, with and without a time, times alone, and values finer than the
// millisecond that only a computation makes.
const double k1924 = static_cast<double>(sheetgrid::DayNumberOf(1924, 3, 15));
const double k2024 = static_cast<double>(sheetgrid::DayNumberOf(2024, 3, 15));
const double kZero = 2415021.0; // the default zero date, 1 January 1900
struct Value {
    CellValue cell;
    unsigned char showBack; // 0: its own display
};
const Value kValues[] = {
    {DateCell(k1924, 1), 0},
    {DateCell(k2024, 1), 0},
    {DateCell(static_cast<double>(sheetgrid::DayNumberOf(1850, 12, 31)), 1), 0},
    {DateCell(static_cast<double>(sheetgrid::DayNumberOf(2130, 2, 28)), 1), 0},
    {DateCell(k1924 + (14 * 60 + 30) / 1440.0, 3), 0},
    {DateCell(k1924, 3), 0},
    {DateCell(k1924 + 0.123456789, 1), 3},
    {DateCell(kZero + (14 * 3600 + 30 * 60 + 15) / 86400.0, 2), 0},
    {DateCell(kZero + 0.3333333333, 2), 0},
    {DateCell(k2024 + 0.75, 2), 3},
};

TEST_F(GridDates, ATypedDateKeepsItsCenturyThroughCopyCutPasteAndF2) {
    Type("3/15/1924");
    Press(VK_RETURN);
    const CellValue typed = At(0, 0);
    ExpectSameValue(typed, DateCell(k1924, 1), "typed");

    Select(0, 0, 0, 0);
    ASSERT_EQ(Ask(grid::kCopy), 1);
    EXPECT_NE(ClipboardText().find("1924"), std::string::npos) << ClipboardText();
    Select(2, 5, 2, 5);
    ASSERT_EQ(Ask(grid::kPaste, 0), 1);
    ExpectSameValue(At(2, 5), typed, "copied and pasted");

    Select(2, 5, 2, 5);
    ASSERT_EQ(Ask(grid::kCut), 1);
    Select(3, 7, 3, 7);
    ASSERT_EQ(Ask(grid::kPaste, 0), 1);
    ExpectSameValue(At(3, 7), typed, "cut and pasted");

    Select(0, 0, 0, 0);
    Press(VK_F2);
    Press(VK_RETURN);
    ExpectSameValue(At(0, 0), typed, "opened with F2 and entered");
}

TEST_F(GridDates, EveryDateAndTimeComesBackExact) {
    for (const char* picture : {"M/d/yy", "dd.MM.yy", "yy-MM-dd"}) {
        Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>(picture));
        Ask(grid::kClear);
        int row = 0;
        for (const Value& value : kValues)
            Put(0, row++, value.cell);

        // Copied and pasted as one block.
        Select(0, 0, 0, row - 1);
        ASSERT_EQ(Ask(grid::kCopy), 1);
        Select(1, 0, 1, 0);
        ASSERT_EQ(Ask(grid::kPaste, 0), 1);
        // Each opened with F2 and entered again.
        for (int r = 0; r < row; ++r) {
            Select(2, r, 2, r);
            Put(2, r, kValues[r].cell);
            Press(VK_F2);
            Press(VK_RETURN);
        }
        for (int r = 0; r < row; ++r) {
            const std::string how = std::string(picture) + ", row " + std::to_string(r);
            ExpectSameValue(At(1, r), kValues[r].cell, how + ", pasted", kValues[r].showBack);
            ExpectSameValue(At(2, r), kValues[r].cell, how + ", F2", kValues[r].showBack);
        }
    }
}

TEST_F(GridDates, SortingDatesOfTwoCenturiesOrdersThemByTheirWholeValue) {
    Put(0, 0, DateCell(k2024, 1));
    Put(0, 1, DateCell(k1924, 1));
    Select(0, 0, 0, 1);
    ui.expectDialog(sheetgrid::kSortDialog, [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
    ASSERT_EQ(Ask(grid::kSort, 0), 1);
    ExpectSameValue(At(0, 0), DateCell(k1924, 1), "first after sorting");
    ExpectSameValue(At(0, 1), DateCell(k2024, 1), "second after sorting");
}

TEST_F(GridDates, SecondsTakeADecimalFractionAfterAPoint) {
    Type("10:30:00.5");
    Press(VK_RETURN);
    EXPECT_DOUBLE_EQ(NumberAt(0, 0), kZero + (10 * 3600 + 30 * 60 + 0.5) / 86400.0);
    Type("10:30:00:005");
    Press(VK_RETURN);
    EXPECT_DOUBLE_EQ(NumberAt(0, 1), kZero + (10 * 3600 + 30 * 60 + 0.005) / 86400.0)
        << "a fourth field after a colon counts milliseconds";
}

} // namespace
