// The regression report's text, and its report entry in the notebook.

#include "regression/regression_report.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/notebook_doc.h"
#include "regression/regression_statistics.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/report_pad_doc.h"
#include "util/ieee_values.h"

#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The lines of a fit text's section, without blank and comment lines.
std::vector<std::string> SectionLines(const std::string& text, const std::string& section) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    // An empty section name asks for the lines before the first "[...]" heading, so the loop has
    // to remember whether a heading has gone by.
    bool anySection = false;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF text in place; kept, it would stop
        // "[Equations]\r" from matching its heading below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            anySection = true;
            inside = line == "[" + section + "]";
            continue;
        }
        const auto first = line.find_first_not_of(" \t");
        // The test looks at the first character that is not blank, so an indented ';' line counts
        // as a comment too. The line is stored without its indent; trailing blanks stay.
        if ((inside || (!anySection && section.empty())) && first != std::string::npos && line[first] != ';')
            lines.push_back(line.substr(first));
    }
    return lines;
}

// Gives exactly count names in the order of the "[Parameters]" lines, so that a position here can
// serve as the index for CoeffReg and the other statistics of a parameter. With count 3 and the
// single line "a = 1" the result is a, p2, p3; surplus names are cut off. The count must not be
// negative, because resize takes it as an unsigned size.
std::vector<std::string> ParameterNames(const std::string& text, int count) {
    std::vector<std::string> names;
    for (const std::string& line : SectionLines(text, "Parameters")) {
        std::string name = line.substr(0, line.find('='));
        name.erase(name.find_last_not_of(" \t") + 1);
        names.push_back(name);
    }
    for (int p = static_cast<int>(names.size()); p < count; ++p)
        names.push_back("p" + std::to_string(p + 1));
    names.resize(static_cast<std::size_t>(count));
    return names;
}

// Appends the report through one cursor, one text block for a line. It keeps references to the
// document, the statistics and the options, so all three must outlive it.
class ReportWriter {
public:
    ReportWriter(QTextDocument& document, ORegressionStatistics& statistics,
                 const ORegressionReportOptions& options)
        : document_(document), cursor_(&document), s_(statistics), options_(options) {}

    void Title(const std::string& text) {
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        format.setFontPointSize(14);
        Line(text, format);
    }
    void Heading(const std::string& text) {
        Blank();
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        Line(text, format);
    }
    void Text(const std::string& text) { Line(text, QTextCharFormat()); }
    void Blank() { Text(""); }
    // A table: its heading row in bold, then its rows, cells parted by tabs. Each column
    // begins a gap after the widest text of the column before it.
    void Table(const Row& heading, const std::vector<Row>& rows) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QFont boldFont = document_.defaultFont();
        boldFont.setBold(true);
        const QFontMetricsF plain(document_.defaultFont());
        const QFontMetricsF strong(boldFont);
        std::vector<double> widths(heading.size(), 0.0);
        const auto measure = [&widths](const Row& row, const QFontMetricsF& metrics) {
            if (widths.size() < row.size())
                widths.resize(row.size(), 0.0);
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], metrics.horizontalAdvance(QString::fromStdString(row[i])));
        };
        // The heading is measured in bold, as it is drawn, because bold text is usually wider than
        // plain and could otherwise run past its tab stop.
        measure(heading, strong);
        for (const Row& row : rows)
            measure(row, plain);
        const double gap = 2 * plain.horizontalAdvance(QLatin1Char('0'));
        QList<QTextOption::Tab> tabs;
        double position = 0;
        // The last column has nothing after it and needs no stop. Widths of 50, 30 and 40 with a
        // gap of 14 give stops at 64 and 108.
        for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
            position += widths[i] + gap;
            tabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
        }
        Line(Join(heading), bold, &tabs);
        for (const Row& row : rows)
            Line(Join(row), QTextCharFormat(), &tabs);
    }

    ORegressionStatistics& s() { return s_; }
    const ORegressionReportOptions& options() const { return options_; }

private:
    static std::string Join(const Row& row) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i ? "\t" : "") + row[i];
        return line;
    }
    void Line(const std::string& text, const QTextCharFormat& format,
              const QList<QTextOption::Tab>* tabs = nullptr) {
        // A fresh block format for each line keeps the tab stops of a table from carrying over to
        // the lines after it.
        QTextBlockFormat block;
        if (tabs)
            block.setTabPositions(*tabs);
        // An empty QTextDocument already holds one block. The first line takes that block over;
        // inserting another would open the report with an empty line.
        if (first_)
            cursor_.setBlockFormat(block);
        else
            cursor_.insertBlock(block);
        first_ = false;
        cursor_.insertText(QString::fromStdString(text), format);
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    ORegressionStatistics& s_;
    const ORegressionReportOptions& options_;
    bool first_ = true;
};

// Turns a P value into the verdict on an assumption: at a level of 0.05, a P of 0.05 gives
// "Passed" and 0.049 "Failed". Missing and infinite values are caught first, since positive
// infinity would otherwise pass.
std::string Passed(double p, double level) {
    if (IsMissingValue(p) || std::isinf(p) || std::isnan(p))
        return "Not computed";
    return p >= level ? "Passed" : "Failed";
}

std::string Integer(int value) {
    return std::to_string(value);
}

// The line with each parameter's name (a whole identifier outside quotes) replaced by its
// fitted value, without its comment.
std::string WithValues(const std::string& line, const std::vector<std::string>& names,
                       ORegressionStatistics& s) {
    // isalnum is undefined for negative char values, which the bytes of non-ASCII text can have,
    // hence the cast.
    const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '"')
            quoted = !quoted;
        if (!quoted && line[i] == ';')
            break;
        // Text that cannot start a name is copied as it stands. In "2*a1" the "2" and the "*" are
        // copied here, while a1 reaches the lookup below with its digit.
        if (quoted || !identifier(line[i]) || std::isdigit(static_cast<unsigned char>(line[i]))) {
            // A number's digits and letters (1e5) stay together with it.
            const std::size_t end =
                std::isdigit(static_cast<unsigned char>(line[i])) && !quoted
                    ? std::find_if_not(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(),
                                       [&](char c) { return identifier(c) || c == '.'; }) -
                          line.begin()
                    : i + 1;
            out += line.substr(i, end - i);
            i = end;
            continue;
        }
        // Whole words are compared, so a parameter a leaves exp alone. With a = 2.5 and b = 0.1,
        // "f = a*exp(-b*x) ; decay" becomes "f = 2.5*exp(-0.1*x)".
        std::size_t end = i;
        while (end < line.size() && identifier(line[end]))
            ++end;
        const std::string word = line.substr(i, end - i);
        const auto found = std::find(names.begin(), names.end(), word);
        out +=
            found == names.end() ? word : ReportNumber(s.CoeffReg(static_cast<int>(found - names.begin())));
        i = end;
    }
    out.erase(out.find_last_not_of(" \t") + 1);
    return out;
}

void Equation(ReportWriter& w, const std::string& equation) {
    w.Heading("Equation");
    std::vector<std::string> lines = SectionLines(equation, "Equations");
    // Without lines from an "[Equations]" section, the lines before the first heading are used,
    // which is the whole text when it has no headings.
    if (lines.empty())
        lines = SectionLines(equation, "");
    for (const std::string& line : lines)
        w.Text(line);
    const std::vector<std::string> names = ParameterNames(equation, w.s().GetNCoeff());
    w.Text("With the fitted values:");
    for (const std::string& line : lines)
        w.Text(WithValues(line, names, w.s()));
}

// How the fit ended, in the fitter's words, and after how many iterations; a fit that did not
// converge is said to give the values it stopped at.
void Ending(ReportWriter& w) {
    auto* words = curvefit::Entry<curvefit::Ordinal::FitMessage>();
    auto* iterations = curvefit::Entry<curvefit::Ordinal::Iterations>();
    std::string message;
    // One call returns the state and fills in the message. If the engine offers no such entry, the
    // state is 0 and the message stays empty.
    const int state = words ? words(w.s().FitHandle(), &message) : 0;
    if (state == static_cast<int>(curvefit::FitState::NotRun))
        return;
    w.Heading("How the fit ended");
    w.Text(message);
    if (iterations)
        w.Text("Iterations: " + Integer(iterations(w.s().FitHandle())));
    if (state != static_cast<int>(curvefit::FitState::Converged))
        w.Text("The values below are those at which the fit stopped, not a minimum it could confirm.");
}

void GoodnessOfFit(ReportWriter& w) {
    ORegressionStatistics& s = w.s();
    w.Heading("Goodness of fit");
    // "\xc2\xb2" is the superscript two in UTF-8, the encoding QString::fromStdString expects. A
    // hex digit placed right after it in the same literal would be read as part of the escape.
    w.Table({"R", "R\xc2\xb2", "Adjusted R\xc2\xb2", "Standard Error of Estimate"},
            {{ReportNumber(s.RCoeff()), ReportNumber(s.RSquare()), ReportNumber(s.AdjRSquare()),
              ReportNumber(s.StdErrEst())}});
    if (!s.HasConstantTerm())
        w.Text("The equation has no constant term: R\xc2\xb2 is uncentred, and the analysis of variance "
               "takes its total about zero (the sum of the squared observations) instead of about the "
               "mean.");
    if (s.IsPerfectFit())
        w.Text("The fit is perfect: the residuals vanish.");
    if (s.IsWeighted())
        w.Text("The fit is weighted.");
}

void Parameters(ReportWriter& w, const std::string& equation) {
    ORegressionStatistics& s = w.s();
    const int n = s.GetNCoeff();
    const std::vector<std::string> names = ParameterNames(equation, n);
    std::vector<Row> rows;
    for (int p = 0; p < n; ++p)
        rows.push_back({names[static_cast<std::size_t>(p)], ReportNumber(s.CoeffReg(p)),
                        ReportNumber(s.StdErr(p)), ReportNumber(s.TvalCalc(p)), ReportPValue(s.PvalCalc(p))});
    w.Heading("Parameters");
    w.Table({"Parameter", "Coefficient", "Std. Error", "t", "P"}, rows);
}

void Variance(ReportWriter& w) {
    ORegressionStatistics& s = w.s();
    w.Heading("Analysis of Variance");
    w.Table({"Source", "DF", "SS", "MS", "F", "P"},
            {{"Regression", Integer(s.RegrDF()), ReportNumber(s.RegrSS()), ReportNumber(s.RegrMS()),
              ReportNumber(s.RegrF()), ReportPValue(s.RegrPval())},
             {"Residual", Integer(s.ResDF()), ReportNumber(s.ResSS()), ReportNumber(s.ResMS())},
             {s.HasConstantTerm() ? "Total" : "Total (uncentred)", Integer(s.TotDF()),
              ReportNumber(s.TotSS()), ReportNumber(s.TotMS())}});
    w.Text("Observations used: " + Integer(s.GetNData()) +
           "; rows with missing values: " + Integer(s.MissingCount()));
}

void Press(ReportWriter& w) {
    w.Heading("PRESS");
    w.Text("PRESS = " + ReportNumber(w.s().PRESS()));
}

// Tests on the residuals of a perfect fit would judge rounding noise: they are not computed.
constexpr double kNotComputed = std::numeric_limits<double>::infinity();

// Calls the chosen statistic through a member pointer. For a perfect fit the call is left out, and
// the infinity returned instead makes the verdict "Not computed" while the number prints as
// "+inf".
double ResidualTest(ORegressionStatistics& s, double (ORegressionStatistics::*test)()) {
    return s.IsPerfectFit() ? kNotComputed : (s.*test)();
}

void DurbinWatson(ReportWriter& w) {
    // The verdict goes by the distance from 2 on either side: 1.6 and 2.4 pass, 1.4 and 2.6 fail.
    // Infinite and missing values are sorted out first, as the distance alone would call infinity
    // "Failed".
    const double d = ResidualTest(w.s(), &ORegressionStatistics::DurbVats);
    w.Heading("Durbin-Watson Statistic");
    // Residuals are taken as independent while the statistic stays within 0.5 of 2.
    const std::string verdict = std::isfinite(d) && !IsMissingValue(d)
                                    ? (std::abs(d - 2) <= 0.5 ? "Passed" : "Failed")
                                    : "Not computed";
    w.Text("Durbin-Watson Statistic = " + ReportNumber(d) + "\t" + verdict);
}

void Normality(ReportWriter& w) {
    const double p = ResidualTest(w.s(), &ORegressionStatistics::KolmogS);
    w.Heading("Normality Test (Kolmogorov-Smirnov)");
    w.Text("P = " + ReportPValue(p) + "\t" + Passed(p, w.options().passLevel));
}

void ConstantVariance(ReportWriter& w) {
    const double p = ResidualTest(w.s(), &ORegressionStatistics::SpermanR);
    w.Heading("Constant Variance Test (Spearman rank correlation)");
    w.Text("P = " + ReportPValue(p) + "\t" + Passed(p, w.options().passLevel));
}

void PowerOfTest(ReportWriter& w) {
    // The alpha is printed beside the result, since a power means little without it. Unlike the
    // residual tests, this one is also computed for a perfect fit.
    const double alpha = w.options().powerAlpha;
    w.Heading("Power of the Test");
    w.Text("Power with alpha = " + ReportNumber(alpha) + ": " + ReportNumber(w.s().Power(alpha)));
}

// Builds a table with one line for each observation used. The callback receives the statistics and
// the observation's number and must return its cells in the order of columns.
template <typename F>
void PerRow(ReportWriter& w, const char* heading, const Row& columns, F cells) {
    ORegressionStatistics& s = w.s();
    std::vector<Row> rows;
    for (int i = 0; i < s.GetNData(); ++i) {
        // An observation's number is not its row: GetRowIndex maps one to the other, and 1 is
        // added for print. An observation from row index 4 is listed as row 5.
        Row row{Integer(s.GetRowIndex(i) + 1)};
        for (const std::string& cell : cells(s, i))
            row.push_back(cell);
        rows.push_back(row);
    }
    w.Heading(heading);
    Row header{"Row"};
    header.insert(header.end(), columns.begin(), columns.end());
    w.Table(header, rows);
}

void Residuals(ReportWriter& w) {
    PerRow(w, "Regression Diagnostics",
           {"Predicted", "Residual", "Std. Res.", "Stud. Res.", "Stud. Del. Res."},
           [](ORegressionStatistics& s, int i) {
               return Row{ReportNumber(s.Predict(i)), ReportNumber(s.Resid(i)), ReportNumber(s.StdResid(i)),
                          ReportNumber(s.StudResid(i)), ReportNumber(s.StudDelResid(i))};
           });
}

void Influence(ReportWriter& w) {
    PerRow(w, "Influence Diagnostics", {"Cook's Dist", "Leverage", "DFFITS"},
           [](ORegressionStatistics& s, int i) {
               return Row{ReportNumber(s.CookDist(i)), ReportNumber(s.Lever(i)), ReportNumber(s.DFFITS(i))};
           });
}

void Intervals(ReportWriter& w) {
    // The 95% stands in the heading as fixed text and no level is passed to the interval calls, so
    // the two have to be changed together.
    PerRow(w, "95% Confidence and Prediction Intervals",
           {"Predicted", "Regr. Lower", "Regr. Upper", "Pop. Lower", "Pop. Upper"},
           [](ORegressionStatistics& s, int i) {
               return Row{ReportNumber(s.Predict(i)), ReportNumber(s.ConfIRegL(i)),
                          ReportNumber(s.ConfIRegU(i)), ReportNumber(s.ConfIPopL(i)),
                          ReportNumber(s.ConfIPopU(i))};
           });
}

// The sections the user chooses, in the report's order.
struct OptionalSection {
    // The pair ties an option's flag to the function that writes its section, so
    // FillRegressionReport needs no branch for it. A new section takes a flag, a writer and a row
    // in kSections.
    bool ORegressionReportOptions::*wanted;
    void (*write)(ReportWriter&);
};
constexpr OptionalSection kSections[] = {
    {&ORegressionReportOptions::press, &Press},
    {&ORegressionReportOptions::durbinWatson, &DurbinWatson},
    {&ORegressionReportOptions::normality, &Normality},
    {&ORegressionReportOptions::constantVariance, &ConstantVariance},
    {&ORegressionReportOptions::power, &PowerOfTest},
    {&ORegressionReportOptions::residuals, &Residuals},
    {&ORegressionReportOptions::influence, &Influence},
    {&ORegressionReportOptions::intervals, &Intervals},
};

} // namespace

// Prints six significant digits: 1234567 becomes "1.23457e+06" and 0.00012345678 becomes
// "0.000123457". Special values are answered before the formatting, so 40 characters are ample.
std::string ReportNumber(double value) {
    if (IsMissingValue(value))
        return "--";
    if (std::isinf(value))
        return value > 0 ? "+inf" : "-inf";
    if (std::isnan(value))
        return "--";
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value); // no "-0"
    return text;
}

// A P of 0.00005 prints as "<0.0001", while 0.0001 itself prints as a number. Missing and infinite
// values fall through to ReportNumber's words.
std::string ReportPValue(double value) {
    if (!IsMissingValue(value) && std::isfinite(value) && value < 0.0001)
        return "<0.0001";
    return ReportNumber(value);
}

void FillRegressionReport(QTextDocument& document, ORegressionStatistics& statistics,
                          const std::string& equation, const ORegressionReportOptions& options) {
    // Clearing has to come before the writing starts: the writer takes the document as empty and
    // reuses its one block for the title.
    document.clear();
    ReportWriter w(document, statistics, options);
    w.Title("Nonlinear Regression");
    Ending(w);
    Equation(w, equation);
    GoodnessOfFit(w);
    Parameters(w, equation);
    Variance(w);
    for (const OptionalSection& section : kSections)
        if (options.*section.wanted)
            section.write(w);
}

int WriteRegressionReport(ONotebookDoc* notebook, ORegressionStatistics& statistics,
                          const std::string& equation, const ORegressionReportOptions& options) {
    OPadDocItem* item = nullptr;
    if (!notebook || !notebook->AddReport(nullptr, TRUE, &item, TRUE) || !item)
        return 0;
    OCVDPadItemView* view = item->GetPadView();
    QTextDocument* document = view ? view->GetTextDocument() : nullptr;
    if (!document)
        return 0;
    FillRegressionReport(*document, statistics, equation, options);
    // The text went straight into the document, so the item is marked as changed explicitly.
    item->SetModified(TRUE);
    return 1;
}
