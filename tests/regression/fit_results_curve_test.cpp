// The fitted curve: the samplers' counts from the profile, their spacing on linear and
// logarithmic axes with the fallbacks, and the curve's points written into a block.

#include "regression/fitted_curve.h"
#include "results_engine_fit.h"

#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"
#include "types/cell_value.h"
#include "util/ieee_values.h"
#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using regression_test::CellAt;
using regression_test::ResultsEngineFit;

namespace {

// Axes of a stand-in page engine: 1 linear over [0, 10], 2 log10 over [0.1, 1000] given
// upper-first, 3 log10 over [-1, 0] (a range it cannot hold itself), 4 natural log over [1, e^4].
LPARAM FakeAxisAttribute(pagewin::Handle axis, UINT code, LPARAM index) {
    struct Axis {
        pagewin::AxisType type;
        double from, to;
    };
    static const Axis axes[] = {{pagewin::AxisType::Linear, 0, 10},
                                {pagewin::AxisType::Log10, 1000, 0.1},
                                {pagewin::AxisType::Log10, -1, 0},
                                {pagewin::AxisType::LogE, 1, std::exp(4.0)}};
    // Handles count from 1. Handle 0, which the tests pass for no axis, and numbers above 4 answer
    // 0 and leave the caller's double untouched.
    if (axis < 1 || axis > 4)
        return 0;
    const Axis& a = axes[axis - 1];
    if (code == pagewin::kAxisType)
        return static_cast<LPARAM>(a.type);
    // For the two range ends index carries the address of a double; the value goes there, and the
    // return value stays 0.
    if (code == pagewin::kAxisFrom || code == pagewin::kAxisTo)
        *reinterpret_cast<double*>(index) = code == pagewin::kAxisFrom ? a.from : a.to;
    return 0;
}

// Segment counts are read from the kFitProfileSection entries, so a test writes its entry before
// it makes a sampler or writes a curve; page_ keeps the fake axes registered meanwhile.
class FittedCurve : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        page_ = std::make_unique<win::ModuleRegistration>(
            win::ModuleDefinition{pagewin::kModuleName,
                                  "",
                                  {engines::Export<pagewin::Ordinal::GetAxisAttribute>(&FakeAxisAttribute)}});
    }
    void TearDown() override {
        // A null key removes the whole section, so a segment count written by one test cannot
        // reach the next.
        app_.WriteProfileString(kFitProfileSection, nullptr, nullptr);
        page_.reset();
        testing::Session::TearDown();
    }

    // Walks a sampler from end to end: First and Next each store a point in x and return nonzero,
    // and a zero return ends the curve. After that x must hold the missing value; a sampler that
    // left its last point there would fail.
    template <typename Sampler>
    std::vector<double> Points(pagewin::Handle axis, double lower, double upper) {
        Sampler sampler(axis, lower, upper);
        std::vector<double> points;
        double x = 0;
        for (int more = sampler.First(&x); more; more = sampler.Next(&x))
            points.push_back(x);
        EXPECT_TRUE(IsMissingValue(x)) << "the value after the last point";
        return points;
    }

    CWinApp app_;
    std::unique_ptr<win::ModuleRegistration> page_;
};

TEST_F(FittedCurve, PointCountsFollowTheProfileWithinTheLimits) {
    struct Case {
        const char* key; // null: no entry
        const char* value;
        bool threeD;
        size_t points;
    };
    // A count of n segments gives n + 1 points. With no entry the counts are 256 and 16 segments;
    // 5000 is cut to 1024, and 100 to 64 in three dimensions. A negative count takes the upper
    // limit, not zero, so -1 gives 1025 points.
    for (const Case& c :
         {Case{nullptr, nullptr, false, 257}, Case{nullptr, nullptr, true, 17},
          Case{"Default2dFitSegments", "5000", false, 1025}, Case{"Default2dFitSegments", "-1", false, 1025},
          Case{"Default2dFitSegments", "10", false, 11}, Case{"Default3dFitSegments", "100", true, 65},
          Case{"Default3dFitSegments", "3", true, 4}}) {
        app_.WriteProfileString(kFitProfileSection, nullptr, nullptr);
        if (c.key)
            app_.WriteProfileString(kFitProfileSection, c.key, c.value);
        const std::vector<double> points =
            c.threeD ? Points<OFitCurveSampler3D>(0, 2, 4) : Points<OFitCurveSampler2D>(0, 2, 4);
        ASSERT_EQ(points.size(), c.points) << (c.value ? c.value : "default");
        EXPECT_EQ(points.front(), 2.0);
        EXPECT_NEAR(points.back(), 4.0, 1e-12);
        EXPECT_NEAR(points[1] - points[0], 2.0 / static_cast<double>(c.points - 1), 1e-12);
    }
    // No segment at all: the one point is the lower end.
    app_.WriteProfileString(kFitProfileSection, "Default2dFitSegments", "0");
    // The ends come as 7 and 3, upper first, so the single point also shows that they are put in
    // order before sampling.
    EXPECT_EQ(Points<OFitCurveSampler2D>(0, 7, 3), std::vector<double>{3.0});
}

TEST_F(FittedCurve, SpacingInTheAxisScaleWithFallbacks) {
    app_.WriteProfileString(kFitProfileSection, "Default2dFitSegments", "4");
    struct Case {
        const char* what;
        pagewin::Handle axis;
        double lower, upper;
        std::vector<double> expected;
    };
    const double e = std::exp(1.0);
    // Four segments give five points. On axis 2 the step is even in the logarithm: 1 to 10000 runs
    // from 0 to 4 in steps of 1. A lower end of 0 has no logarithm, so the axis minimum 0.1
    // replaces it, although the axis gives its range upper-first, and the exponents run from -1 to
    // 3. Axis 3 has no positive value to fall back on, so -2 to 2 is sampled linearly.
    for (const Case& c : {
             Case{"no axis, upper first", 0, 9, 1, {1, 3, 5, 7, 9}},
             Case{"linear axis: data space", 1, 1, 9, {1, 3, 5, 7, 9}},
             Case{"log axis: even in the logarithm", 2, 1, 10000, {1, 10, 100, 1000, 10000}},
             Case{"log axis, lower end 0: from the axis minimum", 2, 0, 1000, {0.1, 1, 10, 100, 1000}},
             Case{"natural log axis", 4, 1, std::exp(4.0), {1, e, e * e, e * e * e, std::exp(4.0)}},
             Case{"an axis that holds nothing: linear in data space", 3, -2, 2, {-2, -1, 0, 1, 2}},
         }) {
        const std::vector<double> points = Points<OFitCurveSampler2D>(c.axis, c.lower, c.upper);
        ASSERT_EQ(points.size(), c.expected.size()) << c.what;
        // The tolerance is relative above 1 and absolute below it: 1e-5 at 10000, but 1e-9 at 0.1.
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(points[i], c.expected[i], 1e-9 * std::max(1.0, std::abs(c.expected[i])))
                << c.what << " #" << i;
    }
}

TEST_F(FittedCurve, CurvePointsLandInTheColumns) {
    app_.WriteProfileString(kFitProfileSection, "Default2dFitSegments", "8");
    ResultsEngineFit fit(regression_test::kProportionalText, regression_test::kProportionalColumns);
    const double a = 110.2 / 55; // least squares through the origin: sum(xy) / sum(x^2)
    CellMatrix block(20, 3);
    // The column list names x first, then y, in whatever order they stand in the block: here x
    // goes to column 2 and y to column 0.
    ASSERT_EQ(WriteFittedCurve(fit.handle, {&block, {2, 0}, {0, 0}}), 1);
    for (int row = 0; row <= 8; ++row) {
        // Eight steps of 0.5 take x from 1 to 5; row 3 holds x = 2.5 and y = a * 2.5, about 5.009.
        const double x = 1 + 0.5 * row;
        EXPECT_NEAR(CellAt(block, row, 2), x, 1e-12) << row;
        EXPECT_NEAR(CellAt(block, row, 0), a * x, 1e-9) << row;
        EXPECT_TRUE(IsMissingValue(CellAt(block, row, 1))) << "a column not asked for stays empty";
    }
    EXPECT_TRUE(IsMissingValue(CellAt(block, 9, 2))) << "nine points only";

    // A block shorter than the curve takes as many points as it has rows.
    CellMatrix shortBlock(4, 2);
    // The curve is cut, not respaced: the step stays 0.5, so the last of the four rows holds x = 1
    // + 3 * 0.5 = 2.5. A cut curve still counts as written and returns 1.
    ASSERT_EQ(WriteFittedCurve(fit.handle, {&shortBlock, {0, 1}, {0, 0}}), 1);
    EXPECT_NEAR(CellAt(shortBlock, 3, 0), 2.5, 1e-12);
    EXPECT_NEAR(CellAt(shortBlock, 3, 1), a * 2.5, 1e-9);
}

TEST_F(FittedCurve, TwoIndependentVariablesMakeAGrid) {
    app_.WriteProfileString(kFitProfileSection, "Default3dFitSegments", "2");
    // The data lie exactly on the plane, for example 2 * 2 + 3 * 20 = 64 in the third row. Both
    // parameters start at 1, so the values checked below come from the fit and not from the start
    // values.
    ResultsEngineFit fit("[Variables]\r\nx = col(1)\r\nz = col(2)\r\ny = col(3)\r\n[Parameters]\r\na = 1\r\n"
                         "b = 1\r\n[Equations]\r\nfit a * x + b * z to y\r\n",
                         {{0, 1, 2, 0, 2}, {10, 10, 20, 30, 30}, {30, 32, 64, 90, 94}});
    ASSERT_EQ(fit.state, static_cast<int>(curvefit::FitState::Converged));
    CellMatrix block(20, 3);
    ASSERT_EQ(WriteFittedCurve(fit.handle, {&block, {0, 1, 2}, {0, 0}}), 1);
    // x over 0, 1, 2 and z over 10, 20, 30, z fastest; the fitted plane y = 2x + 3z.
    for (int row = 0; row < 9; ++row) {
        // Integer division and remainder turn the row into grid steps: row 5 is x = 5 / 3 = 1 and
        // z = 10 + 10 * 2 = 30, where y = 2 + 90 = 92.
        const double x = row / 3, z = 10 + 10 * (row % 3);
        EXPECT_NEAR(CellAt(block, row, 0), x, 1e-12) << row;
        EXPECT_NEAR(CellAt(block, row, 1), z, 1e-12) << row;
        EXPECT_NEAR(CellAt(block, row, 2), 2 * x + 3 * z, 1e-6) << row;
    }
    EXPECT_TRUE(IsMissingValue(CellAt(block, 9, 0)));
}

TEST_F(FittedCurve, NothingWrittenWhereTheCurveCannotGo) {
    ResultsEngineFit fit(regression_test::kProportionalText, regression_test::kProportionalColumns);
    ResultsEngineFit allMissing(regression_test::kProportionalText,
                                {{MissingValue(), MissingValue()}, {1.0, 2.0}});
    CellMatrix readOnly(20, 2);
    readOnly.SetAccessMode(1);
    CellMatrix block(20, 2);
    struct Case {
        const char* what;
        WORD fit;
        OFittedCurveTarget target;
    };
    // Both blocks are shared by the cases, so a stray write in one case goes on failing in those
    // after it.
    for (const Case& c : {Case{"no block", fit.handle, {nullptr, {0, 1}, {0, 0}}},
                          Case{"one column for x and y", fit.handle, {&block, {0}, {0, 0}}},
                          Case{"a read-only block", fit.handle, {&readOnly, {0, 1}, {0, 0}}},
                          Case{"every x missing", allMissing.handle, {&block, {0, 1}, {0, 0}}},
                          Case{"a handle that names no fit", 0xBEEF, {&block, {0, 1}, {0, 0}}}}) {
        EXPECT_EQ(WriteFittedCurve(c.fit, c.target), 0) << c.what;
        readOnly.SetAccessMode(0);
        for (CellMatrix* b : {&block, &readOnly})
            EXPECT_TRUE(IsMissingValue(CellAt(*b, 0, 0)) && IsMissingValue(CellAt(*b, 0, 1))) << c.what;
        readOnly.SetAccessMode(1);
    }
}

// The grid requests a window received: (sub-code, argument).
std::vector<std::pair<WPARAM, LPARAM>>& GridRequests() {
    // The window procedure is a plain function with no test object to write to, so the list is a
    // static that lasts for the whole run; the test clears it before each write.
    static std::vector<std::pair<WPARAM, LPARAM>> requests;
    return requests;
}

// Recorded or not, a message goes on to DefWindowProc, which window creation relies on: an answer
// of 0 to WM_NCCREATE would make CreateWindowEx fail.
LRESULT CALLBACK RecordingGrid(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == grid::kRequestMessage)
        GridRequests().emplace_back(wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// Written or not, the worksheet's batch of writes is opened and closed again.
TEST_F(FittedCurve, TheWorksheetsBatchIsClosedWhateverTheResult) {
    WNDCLASS cls{};
    cls.lpfnWndProc = RecordingGrid;
    cls.lpszClassName = "FitCurveGrid";
    ASSERT_NE(RegisterClass(&cls), 0);
    HWND window = CreateWindowEx(0, "FitCurveGrid", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ResultsEngineFit fit(regression_test::kProportionalText, regression_test::kProportionalColumns);
    CellMatrix block(20, 2);
    CellMatrix readOnly(20, 2);
    readOnly.SetAccessMode(1);
    const std::vector<std::pair<WPARAM, LPARAM>> sequence = {
        {grid::kSetUndoName, 0}, {grid::kBatchWrite, 255}, {grid::kBatchWrite, 0}};
    // The read-only block makes the write return 0, yet the same three requests are expected: the
    // undo name, the batch opened with 255, the batch closed with 0.
    for (const auto& [target, written] : {std::pair{&block, 1}, {&readOnly, 0}}) {
        GridRequests().clear();
        EXPECT_EQ(WriteFittedCurveToWorksheet(fit.handle, window, {target, {0, 1}, {0, 0}}), written);
        // No messages are pumped here, so the requests must have been delivered by the time the
        // call returns.
        EXPECT_EQ(GridRequests(), sequence) << written;
    }
    DestroyWindow(window);
}

} // namespace
