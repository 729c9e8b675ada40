// What the column statistics window shows of a worksheet's columns: values with their
// significant digits (not a fixed count of decimals), whole when they fit, else a shorter form
// of the same value or the fill mark, never a value cut into another; and a column of dates
// read as dates, its spreads in days.
#include "grid_fixture.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/colmetrics/numeric/column_statistics.h"
#include "engines/colmetrics/statistics.h"
#include "engines/colmetrics/statistics_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StatisticsWindow : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // Numbers far from four decimals.
        PutNumber(0, 0, 10000002);
        PutNumber(0, 1, 10000002);
        PutNumber(1, 0, 0.000429);
        PutNumber(1, 1, 0.000429);
        PutNumber(1, 2, -12.5);
        // Dates typed as a user types them.
        for (const auto& [row, date] :
             {std::pair{0, "1/1/2000"}, std::pair{1, "1/3/2000"}, std::pair{2, "1/5/2000"}}) {
            Select(2, row, 2, row);
            Type(date);
            Press(VK_RETURN);
        }
        window = colmetrics::CreateStatisticsWindow(0, 0, 0, 600, 500, grid, parent->hwnd(), 0);
        ASSERT_NE(window, nullptr);
        // Every statistic shown, in the order of its id.
        auto* show = colmetrics::Entry<colmetrics::Ordinal::SetStatisticPosition>();
        for (int id = 0; id < colmetrics::kStatisticIdCount; ++id)
            ASSERT_EQ(show(window, id, id, nullptr), colmetrics::kStatisticDone);
    }
    void TearDown() override {
        if (::IsWindow(window))
            ::DestroyWindow(window);
        GridTest::TearDown();
    }
    // The value of the statistic in the column as the window draws it in a cell of `room`
    // characters of one width each.
    std::string Shown(int id, int column, int room = 1000) const {
        const auto rows = colmetrics::StatisticsCells(
            window, room, [](const std::string& text) { return static_cast<int>(text.size()); });
        return static_cast<std::size_t>(id) < rows.size()
                   ? rows[static_cast<std::size_t>(id)].at(static_cast<std::size_t>(column) + 1)
                   : std::string("no row");
    }

    HWND window = nullptr;
};

} // namespace

TEST_F(StatisticsWindow, NumbersShowTheirSignificantDigits) {
    EXPECT_EQ(Shown(colmetrics::kMean, 0), "10000002");
    EXPECT_EQ(Shown(colmetrics::kSum, 0), "20000004");
    EXPECT_EQ(Shown(colmetrics::kStandardDeviation, 0), "0");
    EXPECT_EQ(Shown(colmetrics::kMinimum, 1), "-12.5");
    EXPECT_EQ(Shown(colmetrics::kMedian, 1), "0.000429");
    EXPECT_EQ(Shown(colmetrics::kCount, 1), "3");
    // The copied table holds the same whole values.
    const std::string text = colmetrics::StatisticsText(window);
    EXPECT_NE(text.find("\nMean\t10000002\t"), std::string::npos) << text;
}

// A value wider than its cell shows a shorter form of itself, or the fill mark; never its last
// digits alone.
TEST_F(StatisticsWindow, AValueTooWideIsNeverCut) {
    struct Case {
        int id;
        int column;
        int room;
        const char* shown;
    };
    const Case cases[] = {
        {colmetrics::kMean, 0, 8, "10000002"}, {colmetrics::kMean, 0, 7, "1e+07"},
        {colmetrics::kMean, 0, 4, "###"},      {colmetrics::kMedian, 1, 8, "0.000429"},
        {colmetrics::kMedian, 1, 6, "0.0004"}, {colmetrics::kMinimum, 2, 3, "###"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.id, c.column, c.room), c.shown) << c.id << " in " << c.room;
}

// A column of dates: its middle, extremes and quartiles are dates in the worksheet's date
// format, its spreads days; sums and means of other kinds say nothing for dates.
TEST_F(StatisticsWindow, AColumnOfDatesReadsAsDates) {
    struct Case {
        int id;
        const char* shown;
    };
    const Case cases[] = {
        {colmetrics::kMean, "1/3/00"},
        {colmetrics::kMedian, "1/3/00"},
        {colmetrics::kMinimum, "1/1/00"},
        {colmetrics::kMaximum, "1/5/00"},
        {colmetrics::kLowerQuartile, "1/2/00"},
        {colmetrics::kUpperQuartile, "1/4/00"},
        {colmetrics::kStandardDeviation, "2 days"},
        {colmetrics::kRange, "4 days"},
        {colmetrics::kVariance, "4 days\xc2\xb2"},
        {colmetrics::kCount, "3"},
        {colmetrics::kSum, "--"},
        {colmetrics::kGeometricMean, "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.id, 2), c.shown) << c.id;
    // A number among the dates makes the column one of numbers.
    PutNumber(2, 3, 5);
    EXPECT_EQ(Shown(colmetrics::kCount, 2), "4");
    EXPECT_EQ(Shown(colmetrics::kMinimum, 2), "5");
}
