// Fit results: the parameters and per-row results written into the chosen columns, the refusals
// that write nothing, and the finish sequence's order and message.

#include "regression/fit_results.h"
#include "regression/regression_statistics.h"
#include "results_engine_fit.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "types/cell_value.h"
#include "util/ieee_values.h"
#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using regression_test::CellAt;
using regression_test::ResultsEngineFit;

namespace {

// Adds nothing to the session, whose ui object queues the message boxes a test expects and keeps
// those that were shown.
class FitResults : public testing::Session {};

// Empty means a missing value in each row, so a single written cell is enough for false; a block
// without rows counts as empty.
bool ColumnEmpty(CellMatrix& block, int column) {
    for (int row = 0; row < block.GetRowCount(); ++row)
        if (!IsMissingValue(CellAt(block, row, column)))
            return false;
    return true;
}

// y = a + b x through (1, 1), (2, 3), (3, 2), (4, 5), a missing x in row 4: a = 0, b = 1.1, so
// the fitted values are 1.1, 2.2, 3.3, 4.4 and the residuals -0.1, 0.8, -1.3, 0.6.
const char kLineText[] = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 2\r\n"
                         "[Equations]\r\nfit a + b * x to y\r\n";

TEST_F(FitResults, ParametersAndPerRowResultsInTheChosenColumns) {
    // The fifth row must be left out as a whole: its y of 7 has no x, and the values worked out
    // above hold only for the first four rows.
    ResultsEngineFit fit(kLineText, {{1, 2, 3, 4, MissingValue()}, {1, 3, 2, 5, 7}});
    ASSERT_EQ(fit.state, static_cast<int>(curvefit::FitState::Converged));
    CellMatrix block(10, 6);
    // The columns are given as parameters, fitted values, residuals: here 4, 2 and 5. Parameters
    // go down their column in the order of their definitions, a in row 0 and b in row 1.
    ASSERT_EQ(SaveFitResults(fit.handle, &block, {4, 2, 5}), 1);
    EXPECT_NEAR(CellAt(block, 0, 4), 0.0, 1e-9);
    EXPECT_NEAR(CellAt(block, 1, 4), 1.1, 1e-9);
    EXPECT_TRUE(IsMissingValue(CellAt(block, 2, 4)));
    // The parameter cell holds the engine's value exactly: its text reads back as the same double.
    EXPECT_EQ(CellAt(block, 1, 4), curvefit::Entry<curvefit::Ordinal::ParameterValue>()(fit.handle, 1));
    const double fitted[] = {1.1, 2.2, 3.3, 4.4};
    // A residual is the observed y less the fitted value: in row 2, 2 - 3.3 = -1.3.
    const double residuals[] = {-0.1, 0.8, -1.3, 0.6};
    for (int row = 0; row < 4; ++row) {
        EXPECT_NEAR(CellAt(block, row, 2), fitted[row], 1e-9) << row;
        EXPECT_NEAR(CellAt(block, row, 5), residuals[row], 1e-9) << row;
    }
    EXPECT_TRUE(IsMissingValue(CellAt(block, 4, 5))) << "the skipped row has no residual";
    for (int column : {0, 1, 3})
        EXPECT_TRUE(ColumnEmpty(block, column)) << column;

    // Only the parameters asked for: the other columns stay as they were.
    CellMatrix parametersOnly(10, 3);
    // A column of -1 means that this result is not wanted; the save still succeeds with the rest.
    ASSERT_EQ(SaveFitResults(fit.handle, &parametersOnly, {1, -1, -1}), 1);
    EXPECT_NEAR(CellAt(parametersOnly, 1, 1), 1.1, 1e-9);
    EXPECT_TRUE(IsMissingValue(CellAt(parametersOnly, 2, 1)));
    EXPECT_TRUE(ColumnEmpty(parametersOnly, 0) && ColumnEmpty(parametersOnly, 2));

    // Only the per-row results asked for: the parameters are written nowhere.
    CellMatrix perRowOnly(10, 3);
    ASSERT_EQ(SaveFitResults(fit.handle, &perRowOnly, {-1, 2, 0}), 1);
    EXPECT_NEAR(CellAt(perRowOnly, 3, 2), 4.4, 1e-9);
    EXPECT_NEAR(CellAt(perRowOnly, 3, 0), 0.6, 1e-9);
    EXPECT_TRUE(ColumnEmpty(perRowOnly, 1));
    EXPECT_EQ(ui.questions().size(), 0u);
}

TEST_F(FitResults, RefusalsAreToldAndWriteNothing) {
    ResultsEngineFit fit(kLineText, {{1, 2, 3, 4}, {1, 3, 2, 5}});
    CellMatrix block(10, 3);
    CellMatrix readOnly(10, 3);
    readOnly.SetAccessMode(1);
    struct Case {
        const char* what;
        CellMatrix* block;
        OFitResultColumns columns;
        const char* message;
    };
    // A block that refuses cells gets the same message as a missing column choice; only a null
    // block has a message of its own.
    for (const Case& c : {Case{"no destination",
                               nullptr,
                               {0, 1, 2},
                               "Failure saving results due to the lack of a destination."},
                          Case{"no column at all",
                               &block,
                               {-1, -1, -1},
                               "Failure saving results due to incomplete column assignment."},
                          Case{"a block that refuses cells",
                               &readOnly,
                               {0, 1, -1},
                               "Failure saving results due to incomplete column assignment."}}) {
        ui.reset();
        // The box is queued before the call so that its answer is ready when it opens; nothing
        // left pending afterwards shows that it did open.
        ui.expectMessageBox(c.message, IDOK);
        EXPECT_EQ(SaveFitResults(fit.handle, c.block, c.columns), 0) << c.what;
        EXPECT_EQ(ui.pending(), 0u) << c.what;
        // Access is opened for the check and closed again after it, so the third case still meets
        // a block that refuses cells.
        readOnly.SetAccessMode(0);
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(ColumnEmpty(block, column) && ColumnEmpty(readOnly, column)) << c.what;
        readOnly.SetAccessMode(1);
    }
}

// A session that records the finish sequence's calls.
class RecordingSession : public OFitFinishing {
public:
    // The wants argument holds one bit for each optional step. Statistics are computed only on
    // request; otherwise GetStatistics returns null, which is how a case stands for a report that
    // cannot be made.
    RecordingSession(WORD fit, unsigned wants, bool statistics, bool curveWritten)
        : fit_(fit), wants_(wants), curveWritten_(curveWritten) {
        if (statistics)
            statistics_ = ComputeFitStatistics(fit);
    }
    void SaveResults() override { calls.push_back("save"); }
    // The questions answer from the bits and are not recorded, so calls holds actions alone; 12
    // asks for both graphs, 4 + 8.
    int WantsReport() override { return (wants_ & 1) != 0; }
    int WantsAddEquation() override { return (wants_ & 2) != 0; }
    int WantsAddToGraph() override { return (wants_ & 4) != 0; }
    int WantsNewGraph() override { return (wants_ & 8) != 0; }
    WORD FitHandle() override { return fit_; }
    ORegressionStatistics* GetStatistics() override { return statistics_.get(); }
    void WriteReport(ORegressionStatistics& statistics, const std::string& equation) override {
        calls.push_back("report");
        EXPECT_EQ(&statistics, statistics_.get());
        reportEquation = equation;
    }
    void AddEquation(const std::string& fitText) override {
        calls.push_back("equation");
        itemText = fitText;
    }
    // Recorded whatever the result, so a failed write still leaves "curve" in the list, and the
    // absence of graph entries after it shows that the sequence stopped there.
    int WriteCurveData() override {
        calls.push_back("curve");
        return curveWritten_ ? 1 : 0;
    }
    void AddCurveToGraph() override { calls.push_back("add to graph"); }
    void MakeFitGraph() override { calls.push_back("new graph"); }

    std::vector<std::string> calls;
    std::string reportEquation;
    std::string itemText;

private:
    WORD fit_;
    unsigned wants_;
    bool curveWritten_;
    std::unique_ptr<ORegressionStatistics> statistics_;
};

TEST_F(FitResults, FinishSequenceInItsOrder) {
    ResultsEngineFit fit(kLineText, {{1, 2, 3, 4}, {1, 3, 2, 5}});
    using Calls = std::vector<std::string>;
    struct Case {
        const char* what;
        unsigned wants; // 1 report, 2 equation, 4 add to graph, 8 new graph
        bool statistics, curveWritten;
        Calls calls;
        bool noReportMessage;
    };
    // Results are saved even when nothing else is asked. The curve data is written once although
    // both graphs want it, as with 15, and a failed write keeps both graphs from being made.
    // Missing statistics cost the report and bring a message, but the save before it stands.
    for (const Case& c : {
             Case{"everything",
                  15,
                  true,
                  true,
                  {"save", "report", "equation", "curve", "add to graph", "new graph"},
                  false},
             Case{"nothing asked", 0, true, true, {"save"}, false},
             Case{"no statistics: told", 1, false, true, {"save"}, true},
             Case{"curve not written: no graph", 12, true, false, {"save", "curve"}, false},
             Case{"new graph only", 8, true, true, {"save", "curve", "new graph"}, false},
             Case{"equation and existing graph",
                  6,
                  true,
                  true,
                  {"save", "equation", "curve", "add to graph"},
                  false},
         }) {
        ui.reset();
        if (c.noReportMessage)
            ui.expectMessageBox("A report could not be produced!", IDOK);
        RecordingSession session(fit.handle, c.wants, c.statistics, c.curveWritten);
        FinishRegression(session);
        EXPECT_EQ(session.calls, c.calls) << c.what;
        EXPECT_EQ(ui.pending(), 0u) << c.what;
        if (c.noReportMessage) {
            EXPECT_NE(ui.questions().at(0).style & MB_ICONEXCLAMATION, 0u);
        } else {
            EXPECT_EQ(ui.questions().size(), 0u) << c.what;
        }
        // Without statistics no report is written and reportEquation stays empty, so its text is
        // checked only where a report was both asked for and possible.
        if (c.wants & 1 && c.statistics) {
            EXPECT_NE(session.reportEquation.find("fit a + b * x to y"), std::string::npos) << c.what;
        }
        if (c.wants & 2) { // the item keeps the text with the fitted values in the definitions
            // The definitions start with b = 2, so finding 1.1 shows that the fitted value went
            // in; the search also accepts further digits after it.
            EXPECT_NE(session.itemText.find("b = 1.1"), std::string::npos) << session.itemText;
        }
    }
}

// A fit that failed or never ran has no results: the finish sequence does nothing at all.
TEST_F(FitResults, AFitWithoutResultsFinishesWithNothing) {
    ResultsEngineFit syntax(
        "[Variables]\r\nx = col(1)\r\n[Parameters]\r\na = \r\n[Equations]\r\nfit a * to x\r\n", {{1, 2, 3}});
    ResultsEngineFit noData(kLineText, {{MissingValue(), MissingValue()}, {1, 2}});
    ResultsEngineFit converged(kLineText, {{1, 2, 3, 4}, {1, 3, 2, 5}});
    // The converged fit is the counterexample: without it, a FitHasResults that answered false to
    // everything would pass.
    EXPECT_TRUE(FitHasResults(converged.handle));
    // Three ways to have no results: a text with an empty definition and a broken equation, data
    // whose x is missing throughout, and a handle that names no fit.
    for (WORD fit : {syntax.handle, noData.handle, WORD{0xBEEF}}) {
        EXPECT_FALSE(FitHasResults(fit)) << fit;
        // All four optional steps are asked for, and still not even the save may run. Statistics
        // are turned off, so the recording session does not try to compute them for a fit without
        // results.
        RecordingSession session(fit, 15, false, true);
        FinishRegression(session);
        EXPECT_TRUE(session.calls.empty()) << fit;
    }
    // A report wanted without statistics brings a message box when the fit has results; here the
    // sequence must end before that point.
    EXPECT_EQ(ui.questions().size(), 0u);
}

} // namespace
