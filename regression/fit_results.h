#pragma once
// The results of a finished fit: its parameters and per-row results written into the worksheet
// columns the user chose, and the finish sequence that saves them, writes the report, adds the
// equation to the notebook and puts the fitted curve on the graphs, in that order.

#include "platform/win/wintypes.h"

#include <string>

class DataBlock;
class ORegressionStatistics;

inline constexpr UINT IDS_SAVE_NO_DESTINATION = 587;        // "...lack of a destination."
inline constexpr UINT IDS_SAVE_INCOMPLETE_ASSIGNMENT = 588; // "...incomplete column assignment."
inline constexpr char kNoReportText[] = "A report could not be produced!";

// The result columns the user assigned; -1 for a column not assigned.
struct OFitResultColumns {
    int parameters = -1; // the fitted parameter values, one row per parameter
    int predicted = -1;  // per data row: the fitted value
    int residuals = -1;  // per data row: the weighted residual, weight factor x (observed - fitted)
};

// Writes, each into its column when one is assigned, the fit's parameter values from row 0 and
// each data row's results into its row, and titles the columns "Parameters", "Predicted" and
// "Residuals". No block: "Failure saving results due to the lack of a
// destination."; no column assigned at all, or a block that refuses a cell: "Failure saving
// results due to incomplete column assignment.". Answers 1 when every value was written, 0
// otherwise; without a destination or a column nothing is written.
int SaveFitResults(WORD fit, DataBlock* block, const OFitResultColumns& columns);

// The fit's text with the fitted values written into the parameters' definitions: the
// equation as the report and the notebook's fit item keep it; empty when the fit names none.
std::string FittedEquationText(WORD fit);

// What the finish sequence asks of a finished regression session.
class OFitFinishing {
public:
    virtual ~OFitFinishing() = default;
    virtual void SaveResults() = 0;
    virtual int WantsReport() = 0;
    virtual int WantsAddEquation() = 0;
    virtual int WantsAddToGraph() = 0;
    virtual int WantsNewGraph() = 0;
    virtual WORD FitHandle() = 0;
    // The session's statistics record, made on first request; null when it cannot be made.
    virtual ORegressionStatistics* GetStatistics() = 0;
    // The report written into the view's notebook.
    virtual void WriteReport(ORegressionStatistics& statistics, const std::string& equation) = 0;
    // A new fit item of the active notebook holding the text, made current and shown.
    virtual void AddEquation(const std::string& fitText) = 0;
    // The fitted curve's points written into the worksheet; 1 when written.
    virtual int WriteCurveData() = 0;
    virtual void AddCurveToGraph() = 0;
    virtual void MakeFitGraph() = 0;
};

// Whether the fit's last run left results: it converged (perhaps with parameters the data do
// not determine), ran out of iterations or stopped short of its tolerance. A run that failed
// or never ran has none.
bool FitHasResults(WORD fit);

// A fit without results is left alone: nothing is written anywhere. Otherwise saves the
// results, writes the report (or says "A report could not be produced!" when there
// are no statistics), adds the equation, writes the curve and, only when it was written, adds
// it to the existing graph and then makes a new graph, each as the session's options ask.
void FinishRegression(OFitFinishing& session);
