// The regression report's text: the equation, goodness of fit, parameters, the analysis of
// variance and the diagnostics asked for, with the numbers of a straight line worked out
// independently (the same six points as the statistics record's tests), special values as
// words, and the bold headings and tab stops that survive a save as rich text.

#include "regression/regression_report.h"
#include "regression/regression_statistics.h"
#include "results_engine_fit.h"

#include "platform/classlib/testing/session.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "util/ieee_values.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using regression_test::ResultsEngineFit;

namespace {

class RegressionReport : public testing::Session {};

// y = b0 + b1 x through (1, 1.2), (2, 1.9), (3, 3.2), (4, 3.8), (5, 5.3), (6, 5.8).
const char kLine[] =
    "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb0 = 0 ; intercept\r\nb1 = 1\r\n"
    "[Equations]\r\nfit b0 + b1 * x to y\r\n";
const std::vector<std::vector<double>> kColumns = {{1, 2, 3, 4, 5, 6}, {1.2, 1.9, 3.2, 3.8, 5.3, 5.8}};

std::vector<std::string> Lines(const QTextDocument& document) {
    std::vector<std::string> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

// The report of the fit's statistics with the options, by its lines.
void ReportLines(std::uint16_t fit, const std::string& text, const ORegressionReportOptions& options,
                 std::vector<std::string>* lines) {
    auto statistics = ComputeFitStatistics(fit);
    ASSERT_NE(statistics, nullptr);
    QTextDocument document;
    FillRegressionReport(document, *statistics, text, options);
    *lines = Lines(document);
}

// The line after the heading's line `offset` lines on; empty when the heading is absent.
std::string After(const std::vector<std::string>& lines, const std::string& heading, size_t offset = 1) {
    for (size_t i = 0; i + offset < lines.size(); ++i)
        if (lines[i] == heading)
            return lines[i + offset];
    return {};
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RegressionReport, NumbersAsTheReportPrintsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* number;
        const char* p;
    };
    for (const Case& c :
         {Case{inf, "+inf", "+inf"}, Case{-inf, "-inf", "-inf"}, Case{MissingValue(), "--", "--"},
          Case{7.4495692066869859e-5, "7.44957e-05", "<0.0001"},
          Case{0.5322360796362855, "0.532236", "0.532236"}, Case{0.0, "0", "<0.0001"},
          Case{123456789.0, "1.23457e+08", "1.23457e+08"}, Case{-0.25, "-0.25", "<0.0001"}}) {
        EXPECT_EQ(ReportNumber(c.value), c.number) << c.value;
        EXPECT_EQ(ReportPValue(c.value), c.p) << c.value;
    }
}

TEST_F(RegressionReport, StraightLineWithEveryDiagnostic) {
    ResultsEngineFit fit(kLine, kColumns);
    auto statistics = ComputeFitStatistics(fit.handle);
    ASSERT_NE(statistics, nullptr);
    ORegressionReportOptions all;
    all.durbinWatson = all.press = all.power = all.residuals = all.influence = all.intervals = true;
    QTextDocument document;
    document.setPlainText("an earlier text");
    FillRegressionReport(document, *statistics, kLine, all);
    const std::vector<std::string> lines = Lines(document);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Nonlinear Regression");
    EXPECT_FALSE(Has(lines, "an earlier text"));
    EXPECT_EQ(After(lines, "Equation"), "fit b0 + b1 * x to y");
    EXPECT_EQ(After(lines, "Equation", 3), "fit 0.153333 + 0.965714 * x to y");
    EXPECT_EQ(After(lines, "Goodness of fit", 2), "0.992944\t0.985939\t0.982423\t0.241227");
    EXPECT_EQ(After(lines, "Parameters"), "Parameter\tCoefficient\tStd. Error\tt\tP");
    EXPECT_EQ(After(lines, "Parameters", 2), "b0\t0.153333\t0.22457\t0.682786\t0.532236");
    EXPECT_EQ(After(lines, "Parameters", 3), "b1\t0.965714\t0.0576643\t16.7472\t<0.0001");
    EXPECT_EQ(After(lines, "Analysis of Variance", 2), "Regression\t1\t16.3206\t16.3206\t280.468\t<0.0001");
    EXPECT_EQ(After(lines, "Analysis of Variance", 3), "Residual\t4\t0.232762\t0.0581905");
    EXPECT_EQ(After(lines, "Analysis of Variance", 4), "Total\t5\t16.5533\t3.31067");
    EXPECT_EQ(After(lines, "Analysis of Variance", 5), "Observations used: 6; rows with missing values: 0");
    EXPECT_EQ(After(lines, "PRESS"), "PRESS = 0.500446");
    // 3.52 lies far from 2: the residuals alternate in sign.
    EXPECT_EQ(After(lines, "Durbin-Watson Statistic"), "Durbin-Watson Statistic = 3.51625\tFailed");
    EXPECT_EQ(After(lines, "Constant Variance Test (Spearman rank correlation)"), "P = 0.468478\tPassed");
    EXPECT_EQ(After(lines, "Power of the Test"), "Power with alpha = 0.05: 0.998291");
    EXPECT_EQ(After(lines, "Regression Diagnostics", 2),
              "1\t1.11905\t0.0809524\t0.335586\t0.48631\t0.434188");
    EXPECT_EQ(After(lines, "Influence Diagnostics", 2), "1\t0.130074\t0.52381\t0.45538");
    EXPECT_EQ(After(lines, "Influence Diagnostics", 7), "6\t0.432529\t0.52381\t-0.898645");
    EXPECT_EQ(After(lines, "95% Confidence and Prediction Intervals", 2),
              "1\t1.11905\t0.634316\t1.60378\t0.292286\t1.94581");
    const std::string normality = After(lines, "Normality Test (Kolmogorov-Smirnov)");
    EXPECT_EQ(normality.rfind("P = ", 0), 0u) << normality;

    // Headings are bold and table lines keep their tab stops through rich text.
    QTextDocument reread;
    ASSERT_TRUE(rtf::ReadRtf(rtf::WriteRtf(document), reread).ok);
    EXPECT_EQ(Lines(reread), lines);
    for (QTextBlock block = reread.begin(); block.isValid(); block = block.next()) {
        if (block.text() == "Analysis of Variance") {
            EXPECT_GE(block.begin().fragment().charFormat().fontWeight(), QFont::DemiBold);
        }
        if (block.text().startsWith("Regression\t")) {
            EXPECT_FALSE(block.blockFormat().tabPositions().isEmpty());
        }
    }
}

// The equation with the fitted values: only whole parameter names outside quotes are replaced,
// numbers and other names stay as written.
TEST_F(RegressionReport, EquationWithTheFittedValues) {
    const char text[] =
        "[Variables]\r\nx = col(1)\r\n\"y 2\" = col(2)\r\n[Parameters]\r\na = 1\r\nab = 2\r\n"
        "[Equations]\r\nf = a*exp(-ab*x) + 2e-3*a ; a comment about a\r\nfit f to \"y 2\"\r\n";
    ResultsEngineFit fit(text, {{1, 2, 3, 4, 5}, {1.6, 0.9, 0.45, 0.3, 0.15}});
    auto statistics = ComputeFitStatistics(fit.handle);
    ASSERT_NE(statistics, nullptr);
    QTextDocument document;
    FillRegressionReport(document, *statistics, text, ORegressionReportOptions());
    const std::vector<std::string> lines = Lines(document);
    const std::string a = ReportNumber(statistics->CoeffReg(0)), ab = ReportNumber(statistics->CoeffReg(1));
    EXPECT_EQ(After(lines, "Equation", 4), "f = " + a + "*exp(-" + ab + "*x) + 2e-3*" + a);
    EXPECT_EQ(After(lines, "Equation", 5), "fit f to \"y 2\"");
}

TEST_F(RegressionReport, OnlyTheDiagnosticsAskedFor) {
    ResultsEngineFit fit(kLine, kColumns);
    ORegressionReportOptions none;
    none.normality = none.constantVariance = false;
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(ReportLines(fit.handle, kLine, none, &lines));
    for (const char* heading :
         {"PRESS", "Durbin-Watson Statistic", "Normality Test (Kolmogorov-Smirnov)",
          "Constant Variance Test (Spearman rank correlation)", "Power of the Test", "Regression Diagnostics",
          "Influence Diagnostics", "95% Confidence and Prediction Intervals"})
        EXPECT_FALSE(Has(lines, heading)) << heading;
    for (const char* heading : {"Equation", "Goodness of fit", "Parameters", "Analysis of Variance"})
        EXPECT_TRUE(Has(lines, heading)) << heading;
}

// A line through two points: no residual degree of freedom, so the statistics that need one
// print as not computable, the leverage-based ones as missing, and the tests on residuals that
// are rounding noise are not computed.
TEST_F(RegressionReport, SpecialValuesOfAnExactFit) {
    ResultsEngineFit fit(kLine, {{1, 2}, {1, 3}});
    ORegressionReportOptions options;
    options.durbinWatson = options.influence = true;
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(ReportLines(fit.handle, kLine, options, &lines));
    EXPECT_TRUE(Has(lines, "The fit is perfect: the residuals vanish."));
    // The standard errors cannot be computed, so t is 0 and P cannot be computed.
    EXPECT_EQ(After(lines, "Parameters", 2), "b0\t-1\t+inf\t0\t+inf");
    EXPECT_EQ(After(lines, "Parameters", 3), "b1\t2\t+inf\t0\t+inf");
    const std::string residual = After(lines, "Analysis of Variance", 3);
    EXPECT_EQ(residual.substr(0, 10), "Residual\t0") << residual;
    EXPECT_EQ(residual.substr(residual.size() - 5), "\t+inf") << residual;
    EXPECT_EQ(After(lines, "Durbin-Watson Statistic"), "Durbin-Watson Statistic = +inf\tNot computed");
    EXPECT_EQ(After(lines, "Normality Test (Kolmogorov-Smirnov)"), "P = +inf\tNot computed");
    EXPECT_EQ(After(lines, "Influence Diagnostics", 2), "1\t--\t--\t--");
}

// The report says how the fit ended; a fit through the origin takes its totals about zero and
// says so, with an R^2 near 1 and no negative number.
TEST_F(RegressionReport, HowTheFitEndedAndAnUncentredTotal) {
    ResultsEngineFit fit(regression_test::kProportionalText, regression_test::kProportionalColumns);
    auto statistics = ComputeFitStatistics(fit.handle);
    ASSERT_NE(statistics, nullptr);
    QTextDocument document;
    FillRegressionReport(document, *statistics, regression_test::kProportionalText,
                         ORegressionReportOptions());
    const std::vector<std::string> lines = Lines(document);
    EXPECT_EQ(After(lines, "How the fit ended"), "The fit converged.");
    EXPECT_EQ(After(lines, "How the fit ended", 2), "Iterations: 1");
    // a = sum(xy) / sum(x^2) = 110.2 / 55; the totals about zero: sum(y^2) = 220.91.
    const double a = 110.2 / 55, total = 220.91, residual = total - a * 110.2;
    const std::string goodness =
        ReportNumber(std::sqrt(1 - residual / total)) + "\t" + ReportNumber(1 - residual / total) + "\t";
    EXPECT_EQ(After(lines, "Goodness of fit", 2).rfind(goodness, 0), 0u)
        << After(lines, "Goodness of fit", 2);
    EXPECT_NE(After(lines, "Goodness of fit", 3).find("no constant term: R\xc2\xb2 is uncentred"),
              std::string::npos);
    EXPECT_EQ(After(lines, "Analysis of Variance", 2),
              "Regression\t1\t" + ReportNumber(total - residual) + "\t" + ReportNumber(total - residual) +
                  "\t" + ReportNumber((total - residual) / (residual / 4)) + "\t<0.0001");
    EXPECT_EQ(After(lines, "Analysis of Variance", 4),
              "Total (uncentred)\t5\t" + ReportNumber(total) + "\t" + ReportNumber(total / 5));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("\t-"), std::string::npos) << line;
}

// A fit that ran out of iterations is reported as such, not as converged.
TEST_F(RegressionReport, AFitThatDidNotConvergeSaysSo) {
    const std::string text =
        std::string("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\n"
                    "[Equations]\r\nfit a * exp(-b * x) to y\r\n[Options]\r\nIterations = 1\r\n");
    ResultsEngineFit fit(text, {{1, 2, 3, 4, 5}, {1.6, 0.9, 0.45, 0.3, 0.15}});
    ASSERT_EQ(fit.state, static_cast<int>(curvefit::FitState::NotConverged));
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(ReportLines(fit.handle, text, ORegressionReportOptions(), &lines));
    EXPECT_EQ(After(lines, "How the fit ended").rfind("The fit did not converge", 0), 0u);
    EXPECT_EQ(After(lines, "How the fit ended", 3),
              "The values below are those at which the fit stopped, not a minimum it could confirm.");
}

// Every table's columns begin past the widest text of the column before them, in the font each
// line is written in: no value touches the next or wraps.
TEST_F(RegressionReport, TableColumnsNeverRunTogether) {
    ResultsEngineFit fit(kLine, {{1, 2, 3, 4, 5, 6, 700000}, {1.2, 1.9, 3.2, 3.8, 5.3, 5.8, -123456.789}});
    auto statistics = ComputeFitStatistics(fit.handle);
    ASSERT_NE(statistics, nullptr);
    ORegressionReportOptions all;
    all.durbinWatson = all.press = all.power = all.residuals = all.influence = all.intervals = true;
    QTextDocument document;
    FillRegressionReport(document, *statistics, kLine, all);
    int tables = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        const QStringList cells = block.text().split('\t');
        if (tabs.isEmpty() || cells.size() < 2)
            continue;
        ++tables;
        const QFontMetricsF metrics(block.begin().fragment().charFormat().font());
        ASSERT_GE(tabs.size(), cells.size() - 1) << block.text().toStdString();
        double start = 0;
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            const double end = start + metrics.horizontalAdvance(cells[i]);
            EXPECT_GT(tabs[i].position, end + metrics.horizontalAdvance(' ')) << block.text().toStdString();
            start = tabs[i].position;
        }
    }
    EXPECT_GT(tables, 20);
}

} // namespace
