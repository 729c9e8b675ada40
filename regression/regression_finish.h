#pragma once
// ORegressionFinish: what a finished Zizarudiva Vodiri carries out, as its session's options
// ask: the parameters written into the worksheet column the user chose (none unless one was
// chosen), the report and the fitted equation added to the worksheet's notebook. The graph
// options are not offered by the wizard, so no curve is written and no graph changed.

#include "regression/fit_results.h"
#include "regression/regression_statistics.h"

#include <memory>

class ODataView;
class ORegressionSession;

class ORegressionFinish : public OFitFinishing {
public:
    // The session's fit and options over the worksheet view the columns were picked from
    // (null: nothing can be saved into a worksheet, and no notebook takes a report).
    ORegressionFinish(ORegressionSession& session, ODataView* pView);
    ~ORegressionFinish() override;

    void SaveResults() override;
    int WantsReport() override;
    int WantsAddEquation() override;
    int WantsAddToGraph() override { return 0; }
    int WantsNewGraph() override { return 0; }
    WORD FitHandle() override;
    ORegressionStatistics* GetStatistics() override;
    void WriteReport(ORegressionStatistics& statistics, const std::string& equation) override;
    void AddEquation(const std::string& fitText) override;
    int WriteCurveData() override { return 0; }
    void AddCurveToGraph() override {}
    void MakeFitGraph() override {}

private:
    ORegressionSession& m_session;
    ODataView* m_pView;
    std::unique_ptr<ORegressionStatistics> m_pStatistics;
};
