#include "regression/regression_finish.h"

#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_report.h"
#include "regression/regression_session.h"

namespace {

UINT CheckOf(ORegressionSession& session, std::size_t index) {
    const FitResultGroup& results = session.GetResultGroup(kFitResultsGroup);
    return index < results.checks.size() ? results.checks[index] : 0;
}

} // namespace

ORegressionFinish::ORegressionFinish(ORegressionSession& session, ODataView* pView)
    : m_session(session), m_pView(pView) {}

ORegressionFinish::~ORegressionFinish() = default;

WORD ORegressionFinish::FitHandle() {
    return m_session.GetFitHandle();
}

void ORegressionFinish::SaveResults() {
    const FitResultGroup& results = m_session.GetResultGroup(kFitResultsGroup);
    OFitResultColumns columns;
    int* targets[] = {&columns.parameters, &columns.predicted, &columns.residuals};
    bool any = false;
    for (std::size_t i = 0; i < results.columns.size() && i < std::size(targets); ++i) {
        if (results.columns[i] == kNoResultColumn)
            continue;
        *targets[i] = static_cast<int>(results.columns[i]);
        any = true;
    }
    // Only columns the user chose are written.
    if (any)
        SaveFitResults(FitHandle(), m_pView ? m_pView->GetDataBlock() : nullptr, columns);
}

int ORegressionFinish::WantsReport() {
    return CheckOf(m_session, kFitReportCheck) ? 1 : 0;
}

int ORegressionFinish::WantsAddEquation() {
    return CheckOf(m_session, kFitAddEquationCheck) ? 1 : 0;
}

ORegressionStatistics* ORegressionFinish::GetStatistics() {
    if (!m_pStatistics)
        m_pStatistics = ComputeFitStatistics(FitHandle());
    return m_pStatistics.get();
}

void ORegressionFinish::WriteReport(ORegressionStatistics& statistics, const std::string& equation) {
    if (ONotebookDoc* notebook = m_pView ? m_pView->GetDocument() : nullptr)
        WriteRegressionReport(notebook, statistics, equation, ORegressionReportOptions());
}

void ORegressionFinish::AddEquation(const std::string& fitText) {
    ONotebookDoc* notebook = m_pView ? m_pView->GetDocument() : nullptr;
    OFitDocItem* item = nullptr;
    if (notebook && notebook->AddFitItem(nullptr, nullptr, TRUE, &item, TRUE, FALSE) && item)
        item->SetFitText(fitText);
}
