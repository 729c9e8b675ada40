#pragma once
// ORegressionFinish: what a finished Zizarudiva Vodiri carries out, as its session's options
// ask: the parameters, predicted values and residuals each written into the worksheet column
// the user chose for it on the results page (none unless one was chosen there), the report and
// the fitted equation added to the worksheet's notebook, and the fitted curve written into the
// columns chosen on the graph page (else the first empty columns of the worksheet), added to the
// chosen graph of the data and shown on a new fit graph page.

#include "regression/fit_results.h"
#include "regression/regression_statistics.h"

#include "engines/pagewin/attributes_api.h"

#include <memory>
#include <vector>

class DataBlock;
class ODataView;
class OPageClientItem;
class ORegressionSession;

// A graph of a page of the view's notebook that takes its data from the view's worksheet, with
// the page's window and the graph's place on the page (0 the first).
struct OFitDataGraph {
    OPageClientItem* page = nullptr;
    HWND window = nullptr;
    pagewin::Handle graph = 0;
    int index = 0;
};
// Every graph of every page of the view's notebook that draws from the view's worksheet, the
// pages in the notebook's order (a page without a window has none).
std::vector<OFitDataGraph> FindFitDataGraphs(ODataView* pView);
// The graph at that place in FindFitDataGraphs; null and 0 when there is none.
OFitDataGraph FindFitDataGraph(ODataView* pView, int choice = 0);

class ORegressionFinish : public OFitFinishing {
public:
    // The session's fit and options over the worksheet view the columns were picked from
    // (null: nothing can be saved into a worksheet, and no notebook takes a report).
    ORegressionFinish(ORegressionSession& session, ODataView* pView);
    ~ORegressionFinish() override;

    void SaveResults() override;
    int WantsReport() override;
    int WantsAddEquation() override;
    // Each as its check box asks; adding to a graph also needs a graph of the data.
    int WantsAddToGraph() override;
    int WantsNewGraph() override;
    WORD FitHandle() override;
    ORegressionStatistics* GetStatistics() override;
    void WriteReport(ORegressionStatistics& statistics, const std::string& equation) override;
    void AddEquation(const std::string& fitText) override;
    // The curve's points from row 0 of the columns chosen on the graph page, else of the
    // worksheet's first empty columns.
    int WriteCurveData() override;
    void AddCurveToGraph() override;
    // A new graph page of the worksheet, its graph the curve over the picked data.
    void MakeFitGraph() override;

private:
    // TRUE when the block cannot take what the fit would write (the data is read-only): the
    // user is told once a finish.
    BOOL RefuseWrite(DataBlock* block);

    ORegressionSession& m_session;
    ODataView* m_pView;
    BOOL m_bToldReadOnly = FALSE;
    std::unique_ptr<ORegressionStatistics> m_pStatistics;
    // The columns WriteCurveData filled.
    std::vector<DWORD> m_curveColumns;
};
