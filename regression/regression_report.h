#pragma once
// The regression report: how the fit ended, the fitted equation, its parameters with standard
// errors, t and P, the goodness of fit, the analysis of variance and the diagnostics the user
// asked for (View/Report Options...), written as a report entry of the notebook.
//
// Tables are lines of tab-separated cells under a bold heading line, aligned by tab stops
// placed from the widths of the cells' texts, so that no value runs into the next.
// Special values print as words a reader can take in: "+inf" where a statistic cannot be
// computed, "--" where there is no data, and P values below 0.0001 as "<0.0001".

#include "report/regression_report_options.h"

#include <string>

class ONotebookDoc;
class ORegressionStatistics;
class QTextDocument;

// A statistic as the report prints it.
std::string ReportNumber(double value);
std::string ReportPValue(double value);

// The report of the fit replaces the document's text. The equation is the fit's text: the
// lines of its "[Equations]" section are printed, or the whole text when it has none;
// parameters are named from its "[Parameters]" section.
void FillRegressionReport(QTextDocument& document, ORegressionStatistics& statistics,
                          const std::string& equation, const ORegressionReportOptions& options);

// A new report entry of the notebook holding the report, made current and shown; 1 when it
// was made, 0 when the notebook could not make a report.
int WriteRegressionReport(ONotebookDoc* notebook, ORegressionStatistics& statistics,
                          const std::string& equation, const ORegressionReportOptions& options);
