// The numbers of the column statistics, against values worked out by hand; and the statistics
// window over a real grid window, which follows the worksheet's edits and asks to be closed
// when the worksheet goes.
#include "grid_fixture.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/colmetrics/numeric/column_statistics.h"
#include "engines/colmetrics/statistics.h"
#include "engines/colmetrics/statistics_window.h"
#include "engines/sheetgrid/sheet_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace colmetrics;

struct Expected {
    StatisticId id;
    double value; // NaN: undefined
};

struct StatisticsCase {
    const char* name;
    std::vector<double> numbers;
    int missing;
    std::vector<Expected> expected;
};

void PrintTo(const StatisticsCase& c, std::ostream* out) {
    *out << c.name;
}

const double kNaN = std::nan("");

// 2 4 4 4 5 5 7 9: the sum 40, mean 5; deviations -3 -1 -1 -1 0 0 2 4 give the squared sum 32
// (variance 32/7), the cubed sum 42 and the fourth-power sum 356. Ordered, the quantile at p
// lies at 7p: the median halfway between 4 and 5, the quartiles at 1.75 (4) and 5.25 (5.5).
// Student's t with 7 degrees of freedom: 2.364624251592785 (95%) and 3.499483297350188 (99%).
// Skewness sqrt(8*7)/6 * (42/8)/4^1.5; kurtosis ((9*(356/8/16 - 3)) + 6) * 7 / (6*5).
// Geometric mean 201600^(1/8); harmonic 8 / (1/2 + 3/4 + 2/5 + 1/7 + 1/9).
const StatisticsCase kEight{"eight numbers",
                            {2, 4, 4, 4, 5, 5, 7, 9},
                            3,
                            {{kMean, 5},
                             {kStandardDeviation, 2.138089935299395},
                             {kStandardError, 0.7559289460184544},
                             {kConfidence95, 1.7874879182362104},
                             {kConfidence99, 2.645360720575113},
                             {kCount, 8},
                             {kSum, 40},
                             {kMinimum, 2},
                             {kMaximum, 9},
                             {kMissing, 3},
                             {kMedian, 4.5},
                             {kRange, 7},
                             {kVariance, 32.0 / 7},
                             {kSumOfSquares, 232},
                             {kSkewness, 0.8184875533567996},
                             {kKurtosis, 0.940625},
                             {kLowerQuartile, 4},
                             {kUpperQuartile, 5.5},
                             {kGeometricMean, 4.603215596046737},
                             {kHarmonicMean, 4.201750729470613}}};

class ColumnStatisticValues : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(ColumnStatisticValues, AreThoseWorkedOutByHand) {
    const std::vector<double> got = ComputeColumnStatistics(GetParam().numbers, GetParam().missing);
    ASSERT_EQ(got.size(), Statistics().size());
    for (const Expected& e : GetParam().expected) {
        SCOPED_TRACE(Statistics()[e.id].name);
        if (std::isnan(e.value))
            EXPECT_TRUE(std::isnan(got[e.id])) << got[e.id];
        else
            EXPECT_NEAR(got[e.id], e.value, 1e-12 * std::max(1.0, std::fabs(e.value)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnStatisticValues,
    ::testing::Values(
        kEight,
        // One number has a mean and a median but no spread.
        StatisticsCase{"one number",
                       {-3},
                       0,
                       {{kMean, -3},
                        {kMedian, -3},
                        {kCount, 1},
                        {kStandardDeviation, kNaN},
                        {kConfidence95, kNaN},
                        {kSkewness, kNaN},
                        {kGeometricMean, kNaN},
                        {kHarmonicMean, kNaN}}},
        // Equal numbers: no skewness or kurtosis (their spread is 0), a spread of 0.
        StatisticsCase{"equal numbers",
                       {2, 2, 2, 2},
                       1,
                       {{kStandardDeviation, 0}, {kSkewness, kNaN}, {kKurtosis, kNaN}, {kGeometricMean, 2}}},
        // Nothing but missing rows: counts and sums of nothing.
        StatisticsCase{
            "no numbers",
            {},
            4,
            {{kCount, 0}, {kMissing, 4}, {kSum, 0}, {kMean, kNaN}, {kMedian, kNaN}, {kMinimum, kNaN}}}));

// The statistics window over a grid window of the fixture.
class StatisticsWindowOnGrid : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        create = colmetrics::Entry<Ordinal::CreateStatisticsWindow>();
        ASSERT_NE(create, nullptr);
    }
    // The row of the copied table that starts with the statistic's name.
    static std::string Row(const std::string& text, const std::string& name) {
        const std::size_t at = text.find("\n" + name + "\t");
        if (at == std::string::npos)
            return {};
        return text.substr(at + 1, text.find('\r', at) - at - 1);
    }

    CreateStatisticsWindowFn* create = nullptr;
};

// The callback's close requests.
int closeRequests = 0;
LRESULT CountCloseRequests(HWND, HWND, UINT code, WPARAM, LPARAM) {
    if (code == grid::kNotifyCloseRequest)
        ++closeRequests;
    return 0;
}

TEST_F(StatisticsWindowOnGrid, FollowsTheWorksheetsEditsAndAsksToCloseWhenItGoes) {
    for (int row = 0; row < 8; ++row)
        PutNumber(0, row, std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}[row]);
    PutText(1, 0, "text");
    PutNumber(1, 2, 10);
    HWND statistics = create(0, 0, 0, 300, 200, grid, parent->hwnd(), 576);
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(create(0, 0, 0, 300, 200, grid, parent->hwnd(), 576), nullptr) << "one a worksheet";
    EXPECT_EQ(create(0, 0, 0, 300, 200, parent->hwnd(), parent->hwnd(), 576), nullptr) << "no worksheet";
    EXPECT_NE(colmetrics::Entry<Ordinal::IsStatisticsWindow>()(statistics), FALSE);

    std::string text = StatisticsText(statistics);
    EXPECT_EQ(text.substr(0, text.find('\r')), "\t1\t2");
    EXPECT_EQ(Row(text, "Mean"), "Mean\t5\t10") << "significant digits, not a count of decimals";
    EXPECT_EQ(Row(text, "Standard Deviation"), "Standard Deviation\t2.1380899352994\t--");
    EXPECT_EQ(Row(text, "Count"), "Count\t8\t1");
    EXPECT_EQ(Row(text, "Missing"), "Missing\t0\t2") << "the text and the blank above the number";
    EXPECT_EQ(Row(text, "Median"), "") << "hidden at first";

    // Moved into view, shown with two fixed decimals; an edit of the worksheet shows at once.
    ASSERT_EQ(colmetrics::Entry<Ordinal::SetStatisticPosition>()(statistics, kMedian, 1, nullptr),
              kStatisticDone);
    ::SendMessage(statistics, grid::kRequestMessage, grid::kSetNumberFormat,
                  static_cast<LPARAM>(sheetgrid::Notation::Fixed) << 16 | 2);
    PutNumber(0, 8, 14);
    text = StatisticsText(statistics);
    EXPECT_EQ(Row(text, "Mean"), "Mean\t6.00\t10.00");
    EXPECT_EQ(Row(text, "Median"), "Median\t5.00\t10.00");
    EXPECT_LT(text.find("\nMedian"), text.find("\nStandard Deviation")) << "at position 1";

    // The worksheet gone, the next look asks the program, once, to close the statistics.
    grid::CallbackRecord record{parent->hwnd(), 0, &CountCloseRequests, nullptr, 0};
    ::SendMessage(statistics, grid::kRequestMessage, grid::kSetCallback, reinterpret_cast<LPARAM>(&record));
    closeRequests = 0;
    sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(grid);
    grid = nullptr;
    for (int i = 0; i < 3; ++i)
        ::SendMessage(statistics, WM_TIMER, 1, 0);
    EXPECT_EQ(closeRequests, 1);
    ::DestroyWindow(statistics);
    EXPECT_FALSE(colmetrics::Entry<Ordinal::IsStatisticsWindow>()(statistics));
}

TEST_F(StatisticsWindowOnGrid, ItsMenuShowsAHiddenStatisticLastAndHidesAShownOne) {
    PutNumber(0, 0, 1);
    PutNumber(0, 1, 3);
    HWND statistics = create(0, 0, 0, 300, 200, grid, parent->hwnd(), 576);
    ASSERT_NE(statistics, nullptr);
    ui.expectMenuChoice(kMedian + 1);
    ::SendMessage(statistics, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    std::string text = StatisticsText(statistics);
    EXPECT_EQ(Row(text, "Median"), "Median\t2");
    EXPECT_GT(text.find("\nMedian"), text.find("\nMissing")) << "below the last one shown";

    ui.expectMenuChoice(kMean + 1);
    ::SendMessage(statistics, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(Row(StatisticsText(statistics), "Mean"), "") << "hidden";
    const std::string before = StatisticsText(statistics);
    ui.expectMenuChoice(0);
    ::SendMessage(statistics, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(StatisticsText(statistics), before) << "no choice changes nothing";
    ui.verifyAllUsed();
    ::DestroyWindow(statistics);
}

} // namespace
