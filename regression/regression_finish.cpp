/*
 * Carries out what the user chose for a finished fit: result columns in the worksheet, a report, a
 * stored equation, and the fitted curve as data and on graphs. The session supplies the choices
 * and the fit handle, the data view supplies the block and the notebook. WriteCurveData records
 * the columns it filled in m_curveColumns, and the two graph methods do nothing until it has
 * succeeded. SaveResults belongs before WriteCurveData, because curve columns that were not chosen
 * are placed after the columns present at that moment.
 */
#include "regression/regression_finish.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "page/graph_page_object.h"
#include "page/page_client_item.h"
#include "regression/fit_doc_item.h"
#include "regression/fitted_curve.h"
#include "regression/fitted_curve_graphs.h"
#include "regression/regression_report.h"
#include "regression/regression_session.h"
#include "worksheet/data_block.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/read_only_data.h"

namespace {

// Null when there is no page or the page has no view; callers pass over such a page.
HWND WindowOf(OPageClientItem* page) {
    OItemView* view = page ? page->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

} // namespace

// Lists the graphs in notebook order and, within a page, by index. A graph choice is a position in
// this list, so it means the same graph only while the notebook's pages and graphs stay the same.
std::vector<OFitDataGraph> FindFitDataGraphs(ODataView* pView) {
    std::vector<OFitDataGraph> graphs;
    ONotebookDoc* notebook = pView ? pView->GetDocument() : nullptr;
    ONotebookItem* worksheet = pView ? pView->GetItemInterface() : nullptr;
    if (!notebook || !worksheet)
        return graphs;
    for (POSITION pos = notebook->GetStartPosition(); pos;) {
        auto* page = dynamic_cast<OPageClientItem*>(notebook->GetNextItem(pos));
        // Both sides are compared as ONotebookItem pointers, so only pages drawn from this view's
        // worksheet remain.
        if (!page || static_cast<ONotebookItem*>(page->GetDataWorksheet()) != worksheet)
            continue;
        const HWND window = WindowOf(page);
        if (!window)
            continue;
        OGraphPageObject object(window);
        const auto count = static_cast<int>(object.GetAttr(pagewin::kPageGraphCount, 0));
        for (int index = 0; index < count; ++index) {
            // An index without a handle is left out, so a position in the list can differ from the
            // graph's index on its page.
            if (const auto graph = static_cast<pagewin::Handle>(object.GetAttr(pagewin::kPageGraph, index)))
                graphs.push_back({page, window, graph, index});
        }
    }
    return graphs;
}

// With two graphs on the first page and one on the second, choice 2 is the second page's graph. A
// choice outside the list gives a default entry, and callers test its graph handle before use.
OFitDataGraph FindFitDataGraph(ODataView* pView, int choice) {
    const std::vector<OFitDataGraph> graphs = FindFitDataGraphs(pView);
    return choice >= 0 && choice < static_cast<int>(graphs.size()) ? graphs[static_cast<std::size_t>(choice)]
                                                                   : OFitDataGraph();
}

ORegressionFinish::ORegressionFinish(ORegressionSession& session, ODataView* pView)
    : m_session(session), m_pView(pView) {}

ORegressionFinish::~ORegressionFinish() = default;

BOOL ORegressionFinish::RefuseWrite(DataBlock* block) {
    // The user hears it once, whichever of the results and the curve asked first; both go to
    // the same view's block.
    if (!m_bToldReadOnly)
        m_bToldReadOnly = RefuseReadOnlyBlock(block);
    // Only a refusal is remembered; after a permitted write the block is checked again at the next
    // call.
    return m_bToldReadOnly;
}

WORD ORegressionFinish::FitHandle() {
    return m_session.GetFitHandle();
}

void ORegressionFinish::SaveResults() {
    if (!m_session.ResultColumnsChosen())
        return;
    const FitResultGroup& results = m_session.GetResultGroup(kFitResultsGroup);
    OFitResultColumns columns;
    // Pairs the group's columns with the results by position. Columns {5, kNoResultColumn, 7}, all
    // checked, send the parameters to 5 and the residuals to 7 and leave the predicted values at
    // their default.
    int* targets[] = {&columns.parameters, &columns.predicted, &columns.residuals};
    bool any = false;
    for (std::size_t i = 0; i < results.columns.size() && i < std::size(targets); ++i) {
        // A column without a matching check counts as unchecked.
        if (results.columns[i] == kNoResultColumn || i >= results.checks.size() || !results.checks[i])
            continue;
        *targets[i] = static_cast<int>(results.columns[i]);
        any = true;
    }
    // Only columns the user chose are written, and only into data that can be changed.
    DataBlock* block = m_pView ? m_pView->GetDataBlock() : nullptr;
    if (any && !RefuseWrite(block))
        SaveFitResults(FitHandle(), block, columns);
}

int ORegressionFinish::WantsReport() {
    return m_session.WantsOption(kFitResultsGroup, kFitReportCheck) ? 1 : 0;
}

int ORegressionFinish::WantsAddEquation() {
    return m_session.WantsOption(kFitResultsGroup, kFitAddEquationCheck) ? 1 : 0;
}

ORegressionStatistics* ORegressionFinish::GetStatistics() {
    // Computed at the first request and kept, so later callers share one set of statistics. This
    // object owns it, and a null result is tried again at the next call.
    if (!m_pStatistics)
        m_pStatistics = ComputeFitStatistics(FitHandle());
    return m_pStatistics.get();
}

void ORegressionFinish::WriteReport(ORegressionStatistics& statistics, const std::string& equation) {
    if (ONotebookDoc* notebook = m_pView ? m_pView->GetDocument() : nullptr)
        WriteRegressionReport(notebook, statistics, equation, LoadRegressionReportOptions());
}

void ORegressionFinish::AddEquation(const std::string& fitText) {
    ONotebookDoc* notebook = m_pView ? m_pView->GetDocument() : nullptr;
    OFitDocItem* item = nullptr;
    // The text is set only when the notebook both reports success and hands back an item.
    if (notebook && notebook->AddFitItem(nullptr, nullptr, TRUE, &item, TRUE, FALSE) && item)
        item->SetFitText(fitText);
}

// The check box alone is not enough: the chosen graph must also still be found in the notebook.
int ORegressionFinish::WantsAddToGraph() {
    return m_session.WantsOption(kFitGraphGroup, kFitAddToGraphCheck) &&
                   FindFitDataGraph(m_pView, m_session.GetGraphChoice()).graph
               ? 1
               : 0;
}

int ORegressionFinish::WantsNewGraph() {
    return m_session.WantsOption(kFitGraphGroup, kFitNewGraphCheck) ? 1 : 0;
}

int ORegressionFinish::WriteCurveData() {
    // Emptied first, so that after a failed write the graph methods find no columns and do not
    // draw an earlier curve.
    m_curveColumns.clear();
    DataBlock* block = m_pView ? m_pView->GetDataBlock() : nullptr;
    auto independentCount = curvefit::Entry<curvefit::Ordinal::IndependentCount>();
    const int independents = independentCount ? independentCount(FitHandle()) : 0;
    if (!block || independents < 1 || independents > 2 || RefuseWrite(block))
        return 0;
    // The columns chosen on the graph page, else the first empty ones after the results, which
    // may have taken columns of their own.
    OFittedCurveTarget target;
    target.block = block;
    const std::vector<DWORD> none;
    const std::vector<DWORD>& chosen =
        m_session.CurveColumnsChosen() ? m_session.GetResultGroup(kFitGraphColumnsGroup).columns : none;
    // One column per independent variable and one for the fitted values. With 6 columns in the
    // block, one variable and nothing chosen, the targets are 6 and 7; if only the first was
    // chosen, as 3, they are 3 and 7, because each place falls back on its own.
    for (int i = 0; i <= independents; ++i) {
        const auto place = static_cast<std::size_t>(i);
        const bool given = place < chosen.size() && chosen[place] != kNoResultColumn;
        target.columns.push_back(given ? static_cast<int>(chosen[place]) : block->GetColumnCount() + i);
    }
    if (!WriteFittedCurveToWorksheet(FitHandle(), m_pView->GetItemWindow(), target))
        return 0;
    // Recorded only once the data is written, which is what allows the graph methods to run.
    m_curveColumns.assign(target.columns.begin(), target.columns.end());
    // Each column is titled with what it holds.
    const std::vector<CString> titles = m_session.CurveColumnTitles();
    for (std::size_t i = 0; i < titles.size() && i < target.columns.size(); ++i)
        block->SetColumnName(target.columns[i], titles[i].GetString());
    return 1;
}

void ORegressionFinish::AddCurveToGraph() {
    const OFitDataGraph data = FindFitDataGraph(m_pView, m_session.GetGraphChoice());
    // A graph handle is found only through a view, so m_pView is not null past this test.
    if (data.graph && !m_curveColumns.empty())
        AddFittedCurveToGraph(data.window, data.graph, m_pView->GetDataBlock(), m_curveColumns);
}

void ORegressionFinish::MakeFitGraph() {
    ONotebookDoc* notebook = m_pView ? m_pView->GetDocument() : nullptr;
    if (!notebook || m_curveColumns.empty())
        return;
    OPageClientItem* page = nullptr;
    // The page is added to the notebook before the graph is made, so returning below for lack of a
    // window leaves the new page there.
    if (!notebook->AddGraphPage(nullptr, TRUE, &page, m_pView->GetItemInterface(), TRUE, nullptr) || !page)
        return;
    const HWND window = WindowOf(page);
    if (!window)
        return;
    std::vector<DWORD> dataColumns;
    // Negative entries name no column and are dropped before the conversion to DWORD, which would
    // turn them into huge indices.
    for (const int column : m_session.GetPickedColumns())
        if (column >= 0)
            dataColumns.push_back(static_cast<DWORD>(column));
    // The call below needs its leading ::, since this method's own name hides the free function
    // that draws the graph.
    OGraphPageObject object(window);
    ::MakeFitGraph(object, window, m_pView->GetDataBlock(), dataColumns, m_curveColumns);
}
