// The t-test engine: its statistics against values worked out independently (in 40-digit
// arithmetic: the means and variances directly, the two-tailed probabilities from the
// regularised incomplete beta function, P(|T| > t) = I(df / (df + t^2); df / 2, 1 / 2) and
// P(F > f) = I(d2 / (d2 + d1 f); d2 / 2, d1 / 2), Welch's degrees of freedom by the
// Welch-Satterthwaite formula), and the run over a worksheet's columns through the module table.

#include "engines/ttester/numeric/t_test.h"
#include "engines/ttester/ttester_api.h"

#include "grid_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using ttester::TestFailure;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A t statistic with its degrees of freedom and two-tailed probability.
struct TValue {
    double t;
    double df;
    double p;
};
// The F test of the variances: larger over smaller, its degrees of freedom and probability.
struct FValue {
    double f;
    double numeratorDf;
    double denominatorDf;
    double p;
};

struct IndependentCase {
    const char* name;
    std::vector<double> first;
    std::vector<double> second;
    TValue student;
    FValue variances;
    TValue welch;
};

TEST(TTestStatistics, IndependentGroupsMatchIndependentValues) {
    const IndependentCase cases[] = {
        {"equal variances",
         {1, 2, 3, 4, 5},
         {3, 4, 5, 6, 7},
         {-2.0, 8, 0.0805162379572627},
         {1.0, 4, 4, 1.0},
         {-2.0, 8.0, 0.0805162379572627}},
        {"second group wider, unequal sizes",
         {10.1, 9.8, 10.3, 10.0, 9.9, 10.4},
         {11.2, 10.1, 12.5, 9.8, 11.7},
         {-2.10572297440565, 9, 0.0645162137820617},
         {23.3478260869565, 4, 5, 0.00392711772118987},
         {-1.91708115034084, 4.28626433140388, 0.122932349925063}},
        // Large, close numbers: a one-pass sum of squares would lose the variance.
        {"large close numbers",
         {1e9 + 1, 1e9 + 2, 1e9 + 3},
         {1e9 + 2, 1e9 + 3, 1e9 + 4, 1e9 + 5},
         {-1.65985000551746, 5, 0.157838810631696},
         {1.66666666666667, 3, 2, 0.792636778959262},
         {-1.73205080756888, 4.95918367346939, 0.144293043083944}},
        // Cells without a number (NaN) are left out of their group.
        {"same means, cells without numbers",
         {1, kNaN, 2, 3, 4, 5, 6, 7, 8},
         {4.5, 4.6, kNaN, 4.4, 4.5},
         {0.0, 10, 1.0},
         {900.0, 7, 3, 0.000112740422051053},
         {0.0, 7.0310646626294, 1.0}},
    };
    const auto expectT = [](double t, double df, double p, const TValue& want) {
        EXPECT_NEAR(t, want.t, 1e-9 * std::max(1.0, std::fabs(want.t)));
        EXPECT_NEAR(df, want.df, 1e-9 * want.df);
        EXPECT_NEAR(p, want.p, 1e-10);
    };
    for (const IndependentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ttester::TestOutcome outcome = ttester::IndependentTTest(c.first, c.second);
        ASSERT_EQ(outcome.failure, TestFailure::None);
        const ttester::TestResult& r = outcome.result;
        EXPECT_FALSE(r.paired);
        expectT(r.t, r.degreesOfFreedom, r.p, c.student);
        EXPECT_NEAR(r.f, c.variances.f, 1e-9 * c.variances.f);
        EXPECT_DOUBLE_EQ(r.fNumeratorDf, c.variances.numeratorDf);
        EXPECT_DOUBLE_EQ(r.fDenominatorDf, c.variances.denominatorDf);
        EXPECT_NEAR(r.fP, c.variances.p, 1e-10);
        expectT(r.welchT, r.welchDf, r.welchP, c.welch);
    }
}

TEST(TTestStatistics, PairedObservationsMatchIndependentValues) {
    struct Case {
        const char* name;
        std::vector<double> first;
        std::vector<double> second;
        int pairs;
        double meanDifference;
        double t;
        double p;
    } const cases[] = {
        {"five pairs", {5, 7, 8, 6, 9}, {4, 6, 6, 5, 7}, 5, 1.4, 5.71547606649408, 0.00463583941790441},
        {"negative differences",
         {12.1, 14.3, 11.8, 13.0},
         {11.0, 13.9, 12.2, 12.1},
         4,
         0.5,
         1.49626400416145,
         0.231482549540669},
        // A row with a cell without a number in either column is no pair; rows beyond the
        // shorter column are none either.
        {"rows without a pair left out",
         {5, kNaN, 7, 6, 9},
         {4, 3, 6, 5.5},
         3,
         2.5 / 3,
         5.0,
         0.0377495513506237},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ttester::TestOutcome outcome = ttester::PairedTTest(c.first, c.second);
        ASSERT_EQ(outcome.failure, TestFailure::None);
        const ttester::TestResult& r = outcome.result;
        EXPECT_TRUE(r.paired);
        EXPECT_EQ(r.count1, c.pairs);
        EXPECT_NEAR(r.meanDifference, c.meanDifference, 1e-12);
        EXPECT_NEAR(r.t, c.t, 1e-9 * std::fabs(c.t));
        EXPECT_DOUBLE_EQ(r.degreesOfFreedom, c.pairs - 1);
        EXPECT_NEAR(r.p, c.p, 1e-10);
    }
}

TEST(TTestStatistics, DataThatCannotBeTestedGiveNoResult) {
    struct Case {
        const char* name;
        bool paired;
        std::vector<double> first;
        std::vector<double> second;
        TestFailure failure;
    } const cases[] = {
        {"a group of one", false, {1}, {2, 3, 4}, TestFailure::TooFewNumbers},
        {"an empty column", false, {}, {2, 3}, TestFailure::TooFewNumbers},
        {"a column of text", false, {kNaN, kNaN, kNaN}, {2, 3}, TestFailure::TooFewNumbers},
        {"no variance in either group", false, {2, 2, 2}, {5, 5}, TestFailure::NoVariance},
        {"one pair", true, {1, 2}, {3}, TestFailure::TooFewNumbers},
        {"no row with two numbers", true, {1, kNaN}, {kNaN, 2}, TestFailure::TooFewNumbers},
        {"equal differences", true, {3, 4, 5}, {1, 2, 3}, TestFailure::NoVariance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome =
            c.paired ? ttester::PairedTTest(c.first, c.second) : ttester::IndependentTTest(c.first, c.second);
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_STRNE(ttester::FailureText(c.failure, c.paired), "");
    }
}

TEST(TTestStatistics, OneGroupWithoutVarianceGivesAnInfiniteRatioOfVariances) {
    const auto outcome = ttester::IndependentTTest({1, 2, 3}, {5, 5, 5});
    ASSERT_EQ(outcome.failure, TestFailure::None);
    EXPECT_TRUE(std::isinf(outcome.result.f));
    EXPECT_EQ(outcome.result.fP, 0.0);
    // Pooled variance (2 * 1 + 0) / 4 = 0.5; t = (2 - 5) / sqrt(0.5 * 2 / 3).
    EXPECT_NEAR(outcome.result.t, -3 / std::sqrt(1.0 / 3), 1e-12);
    // Welch's test then stands beside Student's: t = -3 / sqrt(1 / 3 + 0 / 3), with the
    // degrees of freedom of the first group alone, 2.
    EXPECT_NEAR(outcome.result.welchT, -3 / std::sqrt(1.0 / 3), 1e-12);
    EXPECT_NEAR(outcome.result.welchDf, 2, 1e-12);
    EXPECT_THAT(ttester::ResultText(outcome.result, "Group 1", "Group 2"),
                testing::AllOf(testing::HasSubstr("F = infinite"),
                               testing::HasSubstr("Welch's t-test, for unequal variances: t = -5.19615, "
                                                  "degrees of freedom = 2")));
}

// The run through the module table over a grid window's sheet.
class TTestRun : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        instance = reinterpret_cast<HINSTANCE>(this);
        ASSERT_NE(initialise, nullptr);
        ASSERT_NE(terminate, nullptr);
        ASSERT_NE(run, nullptr);
    }
    void Fill(int column, const std::vector<double>& numbers) const {
        for (std::size_t row = 0; row < numbers.size(); ++row)
            PutNumber(column, static_cast<int>(row), numbers[row]);
    }

    HINSTANCE instance = nullptr;
    ttester::InitialiseFn* initialise = ttester::Entry<ttester::Ordinal::Initialise>();
    ttester::TerminateFn* terminate = ttester::Entry<ttester::Ordinal::Terminate>();
    ttester::RunTestFn* run = ttester::Entry<ttester::Ordinal::RunTest>();
};

TEST_F(TTestRun, ColumnsOfTheSheetAreTestedAndTheResultShown) {
    Fill(0, {5, 7, 8, 6, 9});
    Fill(1, {4, 6, 6, 5, 7});
    PutText(1, 5, "n/a");
    ASSERT_TRUE(initialise(instance));
    ui.expectMessageBox(
        testing::AllOf(testing::HasSubstr("Paired t-test"),
                       testing::HasSubstr("Treatment 1 (Column 1): n = 5, mean = 7"),
                       testing::HasSubstr("t = 5.71548, degrees of freedom = 4, P = 0.004636")),
        IDOK);
    EXPECT_TRUE(run(instance, grid, parent->hwnd(), ttester::kPairedTest, 0, 1, 1427));
    ASSERT_NE(ttester::LastResult(), nullptr);
    EXPECT_TRUE(ttester::LastResult()->paired);
    EXPECT_NEAR(ttester::LastResult()->t, 5.71547606649408, 1e-9);

    ui.expectMessageBox(testing::AllOf(testing::HasSubstr("two independent groups"),
                                       testing::HasSubstr("Equal variance test: F = ")),
                        IDOK);
    EXPECT_TRUE(run(instance, grid, parent->hwnd(), ttester::kIndependentTest, 0, 1, 1427));
    EXPECT_FALSE(ttester::LastResult()->paired);
    EXPECT_TRUE(terminate(instance));
}

TEST_F(TTestRun, RefusedRunsShowWhyAndKeepTheLastResult) {
    Fill(0, {1, 2, 3});
    Fill(1, {4});
    ASSERT_TRUE(initialise(instance));
    ui.expectMessageBox("The t-test needs at least two numbers in each column.", IDOK);
    const std::string before = ttester::LastResultText();
    EXPECT_FALSE(run(instance, grid, parent->hwnd(), ttester::kIndependentTest, 0, 1, 0));
    EXPECT_EQ(ttester::LastResultText(), before);
    // A window that is no grid, and a column beyond the sheet.
    ui.expectMessageBox(testing::HasSubstr("could not be read"), IDOK);
    EXPECT_FALSE(run(instance, parent->hwnd(), parent->hwnd(), ttester::kIndependentTest, 0, 1, 0));
    ui.expectMessageBox(testing::HasSubstr("could not be read"), IDOK);
    EXPECT_FALSE(run(instance, grid, parent->hwnd(), ttester::kIndependentTest, 0, -1, 0));
    EXPECT_TRUE(terminate(instance));
    // Not started: nothing runs, nothing is shown.
    EXPECT_FALSE(run(instance, grid, parent->hwnd(), ttester::kPairedTest, 0, 1, 0));
}

} // namespace
