// A finished fit's results in the running program: columns of the notebook's worksheet fitted
// by the curve-fit engine, then the finish sequence as a regression session runs it: the
// parameters and per-row results in the chosen columns, the report entry, the fit item, the
// curve's points in the worksheet, the curve added to the data's graph and a new fit graph.
// The notebook is saved, closed and opened again with all of it.

#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_factory.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item.h"
#include "page/graph_page_object.h"
#include "page/page_client_item_view.h"
#include "platform/classlib/testing/app_session.h"
#include "regression/fit_doc_item.h"
#include "regression/fit_results.h"
#include "regression/fitted_curve.h"
#include "regression/fitted_curve_graphs.h"
#include "regression/regression_report.h"
#include "regression/regression_statistics.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "util/ieee_values.h"
#include "worksheet/data_block.h"
#include "worksheet/dw_doc_item.h"

#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// y = a + b x through (1, 1), (2, 3), (3, 2), (4, 5): a = 0, b = 1.1.
const char kFitText[] = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 2\r\n"
                        "[Equations]\r\nfit a + b * x to y\r\n";
// The worksheet's columns: the data, then those the user chose for the results and the curve.
constexpr int kParameterColumn = 2, kFittedColumn = 3, kResidualColumn = 4, kCurveX = 5, kCurveY = 6;

// Gives null when the page is null or has no view yet, so callers can pass on a page they haven't
// checked.
HWND PageWindowOf(OPageClientItem* page) {
    OItemView* view = page ? page->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

// Asks the page for its graph at index 0, 1, 2 and so on until a zero handle comes back, so the
// vector holds the page's graphs in index order and is empty when index 0 has none.
std::vector<pagewin::Handle> GraphsOf(OPageClientItem* page) {
    OGraphPageObject object(PageWindowOf(page));
    std::vector<pagewin::Handle> graphs;
    for (LPARAM i = 0;
         const auto graph = static_cast<pagewin::Handle>(object.GetAttr(pagewin::kPageGraph, i)); ++i)
        graphs.push_back(graph);
    return graphs;
}

// The count doubles as the next index to probe: with plots at 0 and 1 the query at 2 returns zero
// and the result is 2.
size_t PlotCount(pagewin::Handle graph) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetGraphAttribute>();
    size_t count = 0;
    while (get(graph, pagewin::kGraphPlot, static_cast<LPARAM>(count)))
        ++count;
    return count;
}

// An empty cell is turned into the missing value, so that a test with IsMissingValue can tell a
// cell nobody wrote from one that holds 0.
double Cell(DataBlock* block, int row, int column) {
    CellValue cell;
    block->ReadCells(row, column, &cell, 1);
    return cell.GetType() == CellValue::kTagEmpty ? MissingValue() : cell.GetDouble();
}

// Picks by dynamic type, in the notebook's own order, and returns null when no item of the type
// exists. GetNextItem moves pos on, which is what ends the loop.
template <typename Item>
Item* FirstItemOf(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<Item*>(notebook->GetNextItem(pos)))
            return item;
    return nullptr;
}

// The regression session's side of the finish sequence, over the running program's notebook.
class NotebookFinishing : public OFitFinishing {
public:
    // The notebook, worksheet and page are borrowed and must outlive this object; the fit must
    // stay open as long as it is in use.
    NotebookFinishing(WORD fit, ONotebookDoc* notebook, ODWDocItem* worksheet, OPageClientItem* dataPage,
                      pagewin::Handle dataGraph)
        : fit_(fit), notebook_(notebook), worksheet_(worksheet), dataPage_(dataPage), dataGraph_(dataGraph) {}

    void SaveResults() override {
        SaveFitResults(fit_, worksheet_->GetDataBlock(), {kParameterColumn, kFittedColumn, kResidualColumn});
    }
    // This and the three answers below are all yes, so that every optional step of the finish
    // sequence is exercised in one run.
    int WantsReport() override { return 1; }
    int WantsAddEquation() override { return 1; }
    int WantsAddToGraph() override { return 1; }
    int WantsNewGraph() override { return 1; }
    WORD FitHandle() override { return fit_; }
    // Computed from the fit on the first call and kept, so later callers get the same object. The
    // session owns it; the pointer is good only while the session lives.
    ORegressionStatistics* GetStatistics() override {
        if (!statistics_)
            statistics_ = ComputeFitStatistics(fit_);
        return statistics_.get();
    }
    void WriteReport(ORegressionStatistics& statistics, const std::string& equation) override {
        ORegressionReportOptions options;
        options.durbinWatson = options.press = options.influence = true;
        EXPECT_EQ(WriteRegressionReport(notebook_, statistics, equation, options), 1);
    }
    // A failed ASSERT leaves only this method, not the test; the test's own search for a fit item
    // then reports the loss.
    void AddEquation(const std::string& fitText) override {
        OFitDocItem* item = nullptr;
        ASSERT_TRUE(notebook_->AddFitItem(nullptr, nullptr, TRUE, &item, TRUE, FALSE));
        ASSERT_NE(item, nullptr);
        item->SetFitText(fitText);
    }
    // Fills the two curve columns that AddCurveToGraph and MakeFitGraph plot, so it has to come
    // before both.
    int WriteCurveData() override {
        return WriteFittedCurveToWorksheet(fit_, worksheet_->GetWorksheetWindow(),
                                           {worksheet_->GetDataBlock(), {kCurveX, kCurveY}, {0, 0}});
    }
    // Success here is 0, the opposite of MakeFitGraph below, where 0 means that no graph was made.
    void AddCurveToGraph() override {
        EXPECT_EQ(AddFittedCurveToGraph(PageWindowOf(dataPage_), dataGraph_, worksheet_->GetDataBlock(),
                                        {kCurveX, kCurveY}),
                  0u);
    }
    void MakeFitGraph() override {
        OPageClientItem* page = nullptr;
        // The test finds this page again by its title, both before and after the notebook is
        // reopened.
        ASSERT_TRUE(notebook_->AddGraphPage("Fit Graph", TRUE, &page, worksheet_, TRUE, nullptr));
        OGraphPageObject object(PageWindowOf(page));
        // The leading :: is needed: inside this method the plain name would find the member, not
        // the free function.
        EXPECT_NE(::MakeFitGraph(object, PageWindowOf(page), worksheet_->GetDataBlock(), {0, 1},
                                 {kCurveX, kCurveY}),
                  0u);
    }

private:
    WORD fit_;
    ONotebookDoc* notebook_;
    ODWDocItem* worksheet_;
    OPageClientItem* dataPage_;
    pagewin::Handle dataGraph_;
    // Null until GetStatistics is first called.
    std::unique_ptr<ORegressionStatistics> statistics_;
};

class RegressionResultsRoad : public testing::AppStarted<testing::PageScenario> {};

TEST_F(RegressionResultsRoad, AFitsResultsReachTheWorksheetReportAndGraphsAndAreSaved) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ONotebookItem* item = nullptr;
    ASSERT_TRUE(notebook->FindNotebookItem("Data 1", &item));
    auto* worksheet = dynamic_cast<ODWDocItem*>(item);
    ASSERT_NE(worksheet, nullptr);
    DataBlock* block = worksheet->GetDataBlock();
    ASSERT_NE(block, nullptr);
    // With these points the fitted values are 1.1, 2.2, 3.3 and 4.4, from which the expected cells
    // below follow.
    const double x[] = {1, 2, 3, 4}, y[] = {1, 3, 2, 5};
    for (int row = 0; row < 4; ++row)
        for (const auto& [column, value] : {std::pair{0, x[row]}, {1, y[row]}}) {
            CellValue cell;
            cell.SetDouble(value);
            ASSERT_EQ(block->WriteCells(row, column, &cell, 1), kDataOk);
        }

    // The data's graph on a page of its own.
    OPageClientItem* dataPage = nullptr;
    ASSERT_TRUE(notebook->AddGraphPage("Data Graph", TRUE, &dataPage, worksheet, TRUE, nullptr));
    pagewin::Handle dataGraph = 0;
    {
        CGraphFactory factory;
        factory.SetTarget(block);
        factory.SetColumns({0, 1}, {0, 0}, {0, 0});
        factory.SetDataFormat(3);
        factory.SetGraphType(201);
        OGraphPageObject page(PageWindowOf(dataPage));
        std::unique_ptr<OGraphObject> graph(factory.CreateGraphOnPage(page));
        ASSERT_NE(graph, nullptr);
        // The page must take the graph before the wrapper lets go of it; 0 means it was accepted.
        ASSERT_EQ(page.SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()), 0u);
        // The wrapper is destroyed at the end of this block. Giving up ownership first leaves the
        // graph to the page, and dataGraph stays usable.
        graph->SetOwns(FALSE);
        dataGraph = graph->GetHandle();
    }

    // The fit, reading its columns from the worksheet.
    WORD fit = 0;
    ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::Open>()(&fit, nullptr, 0, 1), curvefit::kDone);
    // col(1) and col(2) in the text count from one: they are worksheet columns 0 and 1. The
    // worksheet has to be attached before Fit can read them.
    ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::SetFitText>()(fit, kFitText), curvefit::kDone);
    ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::SetWorksheet>()(fit, worksheet->GetWorksheetWindow()),
              curvefit::kDone);
    // Unlike the calls above, Fit answers with the state it ended in, so it is compared with
    // Converged and not with kDone.
    ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::Fit>()(fit, 0),
              static_cast<int>(curvefit::FitState::Converged));

    {
        // The braces end the session, and the statistics it holds, before the fit is closed below.
        NotebookFinishing session(fit, notebook, worksheet, dataPage, dataGraph);
        FinishRegression(session);
    }
    curvefit::Entry<curvefit::Ordinal::EndSession>()(fit, nullptr);
    curvefit::Entry<curvefit::Ordinal::Close>()(fit, 0);

    // The worksheet: parameters, fitted values, residuals and the curve's 257 points.
    const auto expectWorksheet = [](DataBlock* sheet) {
        EXPECT_NEAR(Cell(sheet, 0, kParameterColumn), 0.0, 1e-9);
        EXPECT_NEAR(Cell(sheet, 1, kParameterColumn), 1.1, 1e-9);
        // The fit has two parameters, so the row after them must stay empty.
        EXPECT_TRUE(IsMissingValue(Cell(sheet, 2, kParameterColumn)));
        EXPECT_NEAR(Cell(sheet, 3, kFittedColumn), 4.4, 1e-9);
        // Row 2 is x = 3: observed 2 less fitted 3.3 gives -1.3.
        EXPECT_NEAR(Cell(sheet, 2, kResidualColumn), -1.3, 1e-9);
        EXPECT_NEAR(Cell(sheet, 0, kCurveX), 1.0, 1e-12);
        // 257 points make 256 steps of 3/256 from x = 1, so row 256 lands on 4 and row 128 on 1 +
        // 1.5 = 2.5.
        EXPECT_NEAR(Cell(sheet, 256, kCurveX), 4.0, 1e-12);
        EXPECT_NEAR(Cell(sheet, 128, kCurveY), 1.1 * 2.5, 1e-9);
        EXPECT_TRUE(IsMissingValue(Cell(sheet, 257, kCurveX)));
    };
    expectWorksheet(block);

    OPadDocItem* report = FirstItemOf<OPadDocItem>(notebook);
    ASSERT_NE(report, nullptr);
    // The names and the text are copied because the items themselves are gone once the notebook is
    // closed.
    const std::string reportName(report->GetName());
    const QString text = report->GetPadView()->GetTextDocument()->toPlainText();
    EXPECT_TRUE(text.contains("fit a + b * x to y"));
    EXPECT_TRUE(text.contains("b\t1.1\t"));
    EXPECT_TRUE(text.contains("Analysis of Variance"));
    EXPECT_TRUE(text.contains("Durbin-Watson Statistic = "));

    OFitDocItem* fitItem = FirstItemOf<OFitDocItem>(notebook);
    ASSERT_NE(fitItem, nullptr);
    const std::string fitName(fitItem->GetName());
    // The text began with b = 2; finding 1.1 shows that the fitted value was put in its place.
    EXPECT_THAT(fitItem->GetFitText(), HasSubstr("b = 1.1"));

    // Still one graph: the curve joined the existing graph as a second plot and did not bring a
    // graph of its own.
    ASSERT_EQ(GraphsOf(dataPage).size(), 1u);
    EXPECT_EQ(PlotCount(dataGraph), 2u) << "the data and the curve";
    ONotebookItem* fitPageItem = nullptr;
    ASSERT_TRUE(notebook->FindNotebookItem("Fit Graph", &fitPageItem));
    auto* fitPage = dynamic_cast<OPageClientItem*>(fitPageItem);
    // Must stop the test on failure, since the next line takes element 0.
    ASSERT_EQ(GraphsOf(fitPage).size(), 1u);
    EXPECT_EQ(PlotCount(GraphsOf(fitPage)[0]), 2u) << "the curve and the data";

    // Saved, closed and opened again.
    const std::string path = SaveAs(app_->mainWindow(), "fitted.onb");
    // From here the earlier worksheet, block, page and item pointers are dead; everything below is
    // looked up afresh by name.
    CloseNotebook(app_->mainWindow(), notebook);
    notebook = Reopen(path);
    ASSERT_NE(notebook, nullptr);
    auto* sheet = dynamic_cast<ODWDocItem*>(OpenItem(notebook, "Data 1"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetDataBlock(), nullptr);
    expectWorksheet(sheet->GetDataBlock());
    auto* reopenedReport = dynamic_cast<OPadDocItem*>(OpenItem(notebook, reportName));
    ASSERT_NE(reopenedReport, nullptr);
    // The whole text is compared, so any line lost or altered by saving shows up.
    EXPECT_EQ(reopenedReport->GetPadView()->GetTextDocument()->toPlainText(), text);
    auto* reopenedFit = dynamic_cast<OFitDocItem*>(OpenItem(notebook, fitName));
    ASSERT_NE(reopenedFit, nullptr);
    EXPECT_THAT(reopenedFit->GetFitText(), HasSubstr("b = 1.1"));
    OPageClientItem* reopenedPage = OpenPage(notebook, "Fit Graph");
    ASSERT_NE(reopenedPage, nullptr);
    ASSERT_EQ(GraphsOf(reopenedPage).size(), 1u);
    EXPECT_EQ(PlotCount(GraphsOf(reopenedPage)[0]), 2u);
    CloseNotebook(app_->mainWindow(), notebook);
}

} // namespace
