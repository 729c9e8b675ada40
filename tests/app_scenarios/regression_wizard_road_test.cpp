// The Zizarudiva Vodiri's road in the running program: two columns typed into a new notebook's
// worksheet, Statistics/Zizarudiva Vodiri, the straight line of the standard library chosen,
// its variables' columns picked by clicking their headers, the fit run and its parameters
// shown; Finish writes what the results page asks for and nothing else, Cancel leaves the
// worksheet and the notebook as they were, and a second command while the wizard runs starts
// nothing.
#include "regression_wizard_scenario.h"

#include "regression/fit_doc_item.h"
#include "regression/regression_session.h"
#include "regression/regression_wizard_dialog.h"
#include "types/cell_value.h"
#include "worksheet/data_block.h"
#include "worksheet/worksheet_view_ids.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

} // namespace

TEST_F(RegressionWizardRoad, TheLineOfTheStandardLibraryIsFittedToThePickedColumns) {
    StartWithLine();
    FitTheLine();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLineFitted());
    // Under a row of headings, each parameter with its value and statistics.
    const std::vector<std::string> shown = ListTexts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind("Parameter\tValue\t", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].rfind("y0\t1\t", 0), 0u) << shown[1];
    EXPECT_EQ(shown[2].rfind("a\t2\t", 0), 0u) << shown[2];
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));

    // Back leads to the columns, which stay picked.
    Click(IDC_WIZARD_BACK);
    EXPECT_EQ(Session()->GetStep(), kColumnStep);
    EXPECT_EQ(ListTexts().size(), 2u);
    Click(IDCANCEL);
    ExpectWorksheetUntouched();
}

// On the results page the user sends the parameters to the first empty column and keeps the
// report: Finish writes the two values there and a report entry into the notebook, and the
// typed columns stay as they were.
TEST_F(RegressionWizardRoad, FinishWritesTheParametersAndTheReportTheUserAskedFor) {
    StartWithLine();
    FitTheLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION1), BM_GETCHECK, 0, 0), BST_CHECKED) << "Report";
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION2), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "Add Equation";
    HWND combo = Item(IDC_WIZARD_TYPE);
    char chosen[64] = {};
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessage(combo, CB_GETCURSEL, 0, 0)),
                  reinterpret_cast<LPARAM>(chosen));
    EXPECT_STREQ(chosen, "(none)") << "no column is written unasked";
    ASSERT_TRUE(ChooseInCombo("Column 3"));
    Click(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);

    DataBlock* block = view_->GetDataBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetColumnCount(), 3);
    const auto cell = [block](int row, int column) {
        CellValue value;
        block->ReadCells(row, column, &value, 1);
        return value.GetDouble();
    };
    EXPECT_NEAR(cell(0, 2), 1.0, 1e-9);
    EXPECT_NEAR(cell(1, 2), 2.0, 1e-9);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cell(row, 0), row + 1.0);
        EXPECT_EQ(cell(row, 1), 2.0 * row + 3.0);
    }
    int reports = 0;
    CObList* entries = notebook_->GetEntryList();
    for (POSITION pos = entries->GetHeadPosition(); pos;) {
        if (auto* entry = dynamic_cast<ONotebookEntry*>(entries->GetNext(pos));
            entry && entry->GetKind() == kEntryReport)
            ++reports;
    }
    EXPECT_EQ(reports, 1);

    // The next wizard, from the worksheet again (the report is shown), starts on the same
    // library and equation.
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(Session(), nullptr);
    EXPECT_STREQ(Session()->GetEquationName(), "Linear");
    EXPECT_STREQ(Session()->GetSectionName(), "Polynomial");
    CancelTheWizard();
}

// Without a column, a report or the equation asked for, Finish leaves the worksheet and the
// notebook as they were.
TEST_F(RegressionWizardRoad, FinishWithNothingAskedForChangesNothing) {
    StartWithLine();
    FitTheLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(IDOK);
    ExpectWorksheetUntouched();
}

TEST_F(RegressionWizardRoad, ASecondCommandWhileTheWizardRunsStartsNothing) {
    StartWithLine();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    CRegressionWizardDialog* open = RegressionWizard();
    ASSERT_NE(open, nullptr);
    OColumnPicker* session = GetActivePicker();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    EXPECT_EQ(RegressionWizard(), open);
    EXPECT_EQ(GetActivePicker(), session);
    // Nor does the Graph Wizard.
    ASSERT_TRUE(testing::runCommand(main_, ID_GRAPH_CREATE));
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), open);
    Click(IDCANCEL);
    ExpectNothingLeft();
}

// A recent library that has gone leaves the wizard on the library page, which lists the recent
// libraries and the standard one; choosing one that is there opens it and leads on.
TEST_F(RegressionWizardRoad, ALibraryChosenOnTheLibraryPageIsOpened) {
    StartWithLine();
    const std::string gone = (folder_ / "Gone.OFL").string();
    const std::string kept = (folder_ / "Kept.OFL").string();
    std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, kept);
    AfxGetApp()->WriteProfileString("Recent Fit Library List", "Library1", gone.c_str());
    AfxGetApp()->WriteProfileString("Recent Fit Library List", "Library2", kept.c_str());
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(Session(), nullptr);
    ASSERT_EQ(Session()->GetStep(), kFitLibraryStep);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_BACK)));
    HWND combo = Item(IDC_WIZARD_TYPE);
    // The two recent libraries, by their short names, and the open notebook.
    ASSERT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 3) << "two recent libraries and the open notebook";
    const std::vector<FitLibraryChoice>& choices = Session()->GetLibraryChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].path.str(), gone);
    EXPECT_EQ(choices[1].path.str(), kept);
    EXPECT_EQ(choices[1].flag, 1u);
    EXPECT_EQ(choices[2].pDoc, notebook_) << "the notebook open in the program, by its title";
    EXPECT_EQ(choices[2].flag, 0u);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), -1) << "the session has no library";
    const auto index = 1;
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WIZARD_TYPE, CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(combo));
    testing::pump();
    EXPECT_STREQ(Session()->GetLibraryPath(), kept.c_str());
    ASSERT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    Click(IDC_WIZARD_NEXT);
    EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
    EXPECT_TRUE(ChooseText("Polynomial: Linear"));
    Click(IDCANCEL);
    ExpectWorksheetUntouched();
}

// The typed columns drawn by the Graph Wizard, then the line fitted to them: on the graph page
// the user asks for both graphs (and the equation). Finish writes the curve's 257 points into
// the first empty columns, adds the curve to the data's graph and makes a new page with the
// curve over the data; all of it is there again after saving, closing and reopening.
TEST_F(RegressionWizardRoad, TheFittedCurveGoesOnTheDataGraphAndANewFitGraph) {
    StartWithLine();
    ScatterOfFirstTwoColumns();
    OPageClientItem* dataPage = FirstPage(notebook_);
    ASSERT_NE(dataPage, nullptr);
    const std::string dataPageName = dataPage->GetName().GetString();
    ASSERT_EQ(CurvesOn(ViewOf(dataPage)->GetPageWindow()), (std::vector<int>{1}));

    // Back on the worksheet, one cell selected.
    view_->GetParentFrame()->ActivateFrame();
    ChooseCell(0, 0);
    testing::pump();
    FitTheLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(Item(IDC_WIZARD_OPTION2), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_OPTION1))) << "the worksheet feeds a graph";
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Back and Next again: the results page kept its choices.
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION2), BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    // A click on a check box is taken at once.
    for (int option : {IDC_WIZARD_OPTION1, IDC_WIZARD_OPTION2}) {
        ::SendMessage(Item(option), BM_SETCHECK, BST_CHECKED, 0);
        Click(option);
    }
    const std::vector<UINT> taken = Session()->GetResultGroup(kFitGraphGroup).checks;
    EXPECT_EQ(taken, (std::vector<UINT>{1, 1})) << "add to the data's graph, create a new graph";
    Click(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);

    const auto expectCurve = [](DataBlock* block) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetColumnCount(), 4) << "the data and the curve's x and y";
        const auto cell = [block](int row, int column) {
            CellValue value;
            block->ReadCells(row, column, &value, 1);
            return value;
        };
        EXPECT_NEAR(cell(0, 2).GetDouble(), 1.0, 1e-12);
        EXPECT_NEAR(cell(256, 2).GetDouble(), 5.0, 1e-12);
        EXPECT_NEAR(cell(128, 3).GetDouble(), 7.0, 1e-9);
        EXPECT_EQ(cell(257, 2).GetType(), CellValue::kTagEmpty);
        EXPECT_EQ(cell(4, 1).GetDouble(), 11.0) << "the data stay";
    };
    expectCurve(view_->GetDataBlock());

    // The pages: the data's, with the curve added to its graph, and the new fit graph's.
    std::vector<std::string> pageNames;
    std::string fitName;
    for (POSITION pos = notebook_->GetStartPosition(); pos;) {
        CDocItem* item = notebook_->GetNextItem(pos);
        if (auto* page = dynamic_cast<OPageClientItem*>(item))
            pageNames.emplace_back(page->GetName().GetString());
        else if (auto* fit = dynamic_cast<OFitDocItem*>(item))
            fitName = fit->GetName().GetString();
    }
    ASSERT_EQ(pageNames.size(), 2u);
    ASSERT_FALSE(fitName.empty()) << "the equation was asked for";
    const std::string fitPageName = pageNames[0] == dataPageName ? pageNames[1] : pageNames[0];
    const auto expectGraphs = [&](ONotebookDoc* notebook) {
        OPageClientItem* data = OpenPage(notebook, dataPageName);
        ASSERT_NE(ViewOf(data), nullptr);
        EXPECT_EQ(CurvesOn(ViewOf(data)->GetPageWindow()), (std::vector<int>{2})) << "the data and the curve";
        OPageClientItem* fitPage = OpenPage(notebook, fitPageName);
        ASSERT_NE(ViewOf(fitPage), nullptr);
        EXPECT_EQ(CurvesOn(ViewOf(fitPage)->GetPageWindow()), (std::vector<int>{2}))
            << "the curve and the data";
    };
    expectGraphs(notebook_);

    const std::string path = SaveAs(main_, "Fitted.ONB");
    typed_ = false;
    CloseNotebook(main_, notebook_);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(dynamic_cast<OFitDocItem*>(OpenItem(again, fitName)), nullptr);
    expectGraphs(again);
    UseWorksheetOf(again);
    expectCurve(view_->GetDataBlock());
}

namespace {

// The graph page's choices over a worksheet that feeds no graph: "Add curve to" (checked from
// the last session's choice) cannot be taken, so the curve is written only for a new graph.
struct GraphChoice {
    const char* name;
    int lastAddPlot;
    bool newGraph;
    int columns; // the worksheet's columns after Finish
    std::size_t pages;
};

void PrintTo(const GraphChoice& choice, std::ostream* out) {
    *out << choice.name;
}

class RegressionGraphChoices : public RegressionWizardRoad,
                               public testing::WithParamInterface<GraphChoice> {};

} // namespace

TEST_P(RegressionGraphChoices, OnlyAGraphThatCanBeMadeGetsTheCurve) {
    const GraphChoice& choice = GetParam();
    StartWithLine();
    AfxGetApp()->WriteProfileInt("Nonlinear Regression", "LastAddPlotCheck", choice.lastAddPlot);
    FitTheLine();
    ASSERT_NO_FATAL_FAILURE(OnToTheGraphPage());
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_OPTION1))) << "no page draws from the worksheet";
    EXPECT_EQ(::SendMessage(Item(IDC_WIZARD_OPTION1), BM_GETCHECK, 0, 0),
              choice.lastAddPlot ? BST_CHECKED : 0);
    ::SendMessage(Item(IDC_WIZARD_OPTION2), BM_SETCHECK, choice.newGraph ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(IDOK);
    testing::pump();
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(view_->GetDataBlock()->GetColumnCount(), choice.columns);
    std::size_t pages = 0;
    for (POSITION pos = notebook_->GetStartPosition(); pos;)
        if (auto* page = dynamic_cast<OPageClientItem*>(notebook_->GetNextItem(pos))) {
            ++pages;
            ASSERT_NE(ViewOf(page), nullptr);
            EXPECT_EQ(CurvesOn(ViewOf(page)->GetPageWindow()), (std::vector<int>{2}))
                << "the curve and the data";
        }
    EXPECT_EQ(pages, choice.pages);
}

INSTANTIATE_TEST_SUITE_P(NoDataGraph, RegressionGraphChoices,
                         testing::Values(GraphChoice{"Nothing", 0, false, 2, 0},
                                         GraphChoice{"LastAddOnly", 1, false, 2, 0},
                                         GraphChoice{"LastAddAndNew", 1, true, 4, 1},
                                         GraphChoice{"NewOnly", 0, true, 4, 1}),
                         [](const testing::TestParamInfo<GraphChoice>& info) { return info.param.name; });
