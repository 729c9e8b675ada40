// What the Zizarudiva Vodiri takes and writes without being asked, in the running program:
// columns selected from the first to the last become the variables' and the results' picks in
// that order; result columns remembered from another worksheet are offered again only where
// nothing would be lost, and data in a column the user picks are overwritten only when the user
// agrees; Finish on the fit page writes what the Part's defaults ask for and nothing the pages
// not shown this time would have chosen; result and curve columns are titled with what they
// hold; the data format follows the equation's variables; and a library another program reads
// is read here too.
#include "regression_wizard_scenario.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/notebook_ids.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/report_ids.h"
#include "types/cell_value.h"
#include "util/ieee_values.h"

#include "platform/classlib/testing/input.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

class RegressionWizardDefaults : public RegressionWizardRoad {
protected:
    void TearDown() override {
        if (app_)
            AfxGetApp()->WriteProfileString("Regression Report", nullptr, nullptr);
        RegressionWizardRoad::TearDown();
    }
    static void Remember(const char* key, int value) {
        AfxGetApp()->WriteProfileInt("Nonlinear Regression", key, value);
    }
    // Columns first to last selected in the worksheet, rows 1-5, as a drag across them leaves
    // them.
    void SelectColumns(int first, int last) {
        Ask(grid::kSetSelectionStart, grid::PackCell(first, 0));
        Ask(grid::kSetSelectionEnd, grid::PackCell(last, 4));
    }
    // The wizard opened over the worksheet with the equation chosen: on the column step.
    void OpenOnColumns(const char* equation) {
        ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
        testing::pump();
        ASSERT_NE(RegressionWizard(), nullptr);
        ASSERT_TRUE(ChooseText(equation));
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kColumnStep);
    }
    // The straight line fitted to the two typed columns, picked by their headers.
    void FitLine() {
        OpenOnColumns("Polynomial: Linear");
        ClickHeader(0);
        ClickHeader(1);
        ASSERT_EQ(ListTexts(), (std::vector<std::string>{"x: Column 1", "y: Column 2"}));
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kFitRunStep);
        ASSERT_TRUE(Session()->GetFitOutcome().usable) << Session()->GetFitOutcome().message;
    }
    int EntriesOfKind(int kind) const {
        int count = 0;
        CObList* entries = notebook_->GetEntryList();
        for (POSITION pos = entries->GetHeadPosition(); pos;)
            if (auto* entry = dynamic_cast<ONotebookEntry*>(entries->GetNext(pos));
                entry && entry->GetKind() == kind)
                ++count;
        return count;
    }
    double Cell(int row, int column) {
        CellValue value;
        view_->GetDataBlock()->ReadCells(row, column, &value, 1);
        return value.GetDouble();
    }
    std::string Title(int column) {
        char title[64] = {};
        view_->GetDataBlock()->GetColumnName(column, title, sizeof title);
        return title;
    }
};

} // namespace

// Two columns selected before the wizard opens: the first is x and the second y, however the
// selection was made (a drag to the right, a click and a Shift+click on the headers).
TEST_F(RegressionWizardDefaults, ColumnsSelectedBeforehandAreTakenFirstToLast) {
    StartWithLine();
    SelectColumns(0, 1);
    OpenOnColumns("Polynomial: Linear");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: Column 1", "y: Column 2"}));
    Click(IDCANCEL);

    ClickHeader(0);
    testing::key(grid_, VK_SHIFT, true);
    ClickHeader(1);
    testing::key(grid_, VK_SHIFT, false);
    OpenOnColumns("Polynomial: Linear");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: Column 1", "y: Column 2"}));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    // y = 1 + 2x, not x on y.
    const std::vector<std::string> found = ListTexts();
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[1].rfind("y0\t1\t", 0), 0u) << found[1];
    EXPECT_EQ(found[2].rfind("a\t2\t", 0), 0u) << found[2];
    Click(IDCANCEL);
}

// Columns 3 to 5 selected on the results page give the parameters, predicted values and
// residuals in that order.
TEST_F(RegressionWizardDefaults, ResultColumnsSelectedGoFirstToLast) {
    StartWithLine();
    FitLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    SelectColumns(2, 4);
    RegressionWizard()->OnWorksheetSelection();
    testing::pump();
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Parameters: Column 3", "Predicted: Column 4",
                                                     "Residuals: Column 5"}));
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    EXPECT_NEAR(Cell(1, 2), 2.0, 1e-9) << "the slope";
    EXPECT_NEAR(Cell(4, 3), 11.0, 1e-9) << "the last predicted value";
    EXPECT_NEAR(Cell(4, 4), 0.0, 1e-9) << "the last residual";
    EXPECT_EQ(Title(2), "Parameters");
    EXPECT_EQ(Title(3), "Predicted");
    EXPECT_EQ(Title(4), "Residuals");
}

// Result columns remembered from another worksheet: the one that would land on the y values
// and the one that holds data are not offered; the empty one is. A column of data the user picks
// on the page is overwritten only when the user agrees at Finish.
TEST_F(RegressionWizardDefaults, RememberedColumnsNeverOverwriteDataUnasked) {
    StartWithLine();
    // Data in the fifth column, put there without scrolling the grid.
    for (int row = 0; row < 3; ++row) {
        CellValue seven(7.0);
        ASSERT_EQ(view_->GetDataBlock()->WriteCells(row, 4, &seven, 1), kDataOk);
    }
    Remember("LastParameterCol", 5);
    Remember("LastParameterCheck", 1);
    Remember("LastPredictedCol", 4);
    Remember("LastPredictedCheck", 1);
    Remember("LastResidualsCol", 1);
    Remember("LastResidualsCheck", 1);
    FitLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    EXPECT_EQ(ListTexts(),
              (std::vector<std::string>{"Parameters: Column 6", "Predicted: (none)", "Residuals: (none)"}));
    // The user sends the residuals over the y values after all.
    ::SendMessage(Item(IDC_WIZARD_LIST), LB_SETCURSEL, 2, 0);
    ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Item(IDC_WIZARD_LIST)));
    ASSERT_TRUE(ChooseInCombo("Column 2"));
    ASSERT_EQ(ListTexts()[2], "Residuals: Column 2");
    ui.expectMessageBox(testing::HasSubstr("Column 2 (Residuals)"), IDNO);
    Click(IDOK);
    testing::pump();
    ASSERT_NE(GetPickingWizard(), nullptr) << "the wizard stays";
    EXPECT_EQ(Cell(0, 1), 3.0) << "the y values stay";
    EXPECT_TRUE(IsMissingValue(Cell(0, 5))) << "nothing is written";

    ui.expectMessageBox(testing::HasSubstr("Column 2 (Residuals)"), IDYES);
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    EXPECT_NEAR(Cell(0, 1), 0.0, 1e-9) << "the residuals, as agreed";
    EXPECT_NEAR(Cell(0, 5), 1.0, 1e-9) << "the intercept";
    EXPECT_EQ(Cell(0, 4), 7.0) << "the column of data not chosen stays";
}

// Finish on the fit page, with every option remembered as chosen: the report the defaults ask
// for is written; the equation entry, the graphs and the columns of pages not shown are not.
TEST_F(RegressionWizardDefaults, FinishOnTheFitPageWritesOnlyTheDefaults) {
    StartWithLine();
    for (const char* key : {"LastAddEquationCheck", "LastAddPlotCheck", "LastCreateGraphCheck",
                            "LastParameterCheck", "LastReportCheck"})
        Remember(key, 1);
    Remember("LastParameterCol", 2);
    Remember("LastRegressionPlotXCol", 3);
    FitLine();
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(view_->GetDataBlock()->GetColumnCount(), 2) << "no result or curve column";
    EXPECT_EQ(EntriesOfKind(kEntryReport), 1);
    EXPECT_EQ(EntriesOfKind(kEntryRegression), 0);
    EXPECT_EQ(EntriesOfKind(kEntryGraphPage), 0);
}

// The curve's columns on a new graph are titled with what they hold.
TEST_F(RegressionWizardDefaults, TheCurvesColumnsSayWhatTheyHold) {
    StartWithLine();
    FitLine();
    ASSERT_NO_FATAL_FAILURE(OnToTheGraphPage());
    ::SendMessage(Item(IDC_WIZARD_OPTION2), BM_SETCHECK, BST_CHECKED, 0);
    Click(IDC_WIZARD_OPTION2);
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    ASSERT_EQ(view_->GetDataBlock()->GetColumnCount(), 4);
    EXPECT_EQ(Title(2), "Fitted x");
    EXPECT_EQ(Title(3), "Fitted y");
}

// A data format remembered from a fit of a surface (XYZ) and an equation of one variable: the
// picks are the equation's x and y; a surface after the line picks x, y and z.
TEST_F(RegressionWizardDefaults, ThePicksFollowTheEquationsVariables) {
    StartWithLine();
    Remember("LastTypesIndex", 4);
    OpenOnColumns("Polynomial: Linear");
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: Column 1", "y: Column 2"}));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    Click(IDCANCEL);

    TypeColumn(2, {"2", "1", "4", "3", "5"});
    OpenOnColumns("3D: Plane");
    for (int column : {0, 2, 1})
        ClickHeader(column);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: Column 1", "y: Column 3", "z: Column 2"}));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    EXPECT_EQ(Session()->GetFitOutcome().state, static_cast<int>(curvefit::FitState::Converged));
    Click(IDCANCEL);
}

// Another program reading the library (a shared lock on its sidecar) does not keep the wizard
// out; one writing it (an exclusive lock) does, with the sharing message.
TEST_F(RegressionWizardDefaults, ALibraryAnotherProgramReadsOpensHereToo) {
    StartWithLine();
    const std::string sidecar = (folder_ / ".STANDARD.OFL.lock").string();
    const int other = ::open(sidecar.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(other, 0);
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &shared), 0);
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep) << "the library opened";
    // While the wizard reads it, the other program could not take it for writing.
    struct flock exclusive {};
    exclusive.l_type = F_WRLCK;
    exclusive.l_whence = SEEK_SET;
    const int writer = ::open(sidecar.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_NE(::fcntl(writer, F_OFD_SETLK, &exclusive), 0);
    ::close(writer);
    Click(IDCANCEL);
    testing::pump();
    ::close(other);
}

// The fit page's columns begin past the widest text of the column before them, in the list's
// font: a long standard error never runs into its t.
TEST_F(RegressionWizardDefaults, TheFitPagesColumnsNeverRunTogether) {
    StartWithLine();
    // y = 1 + 2x with scatter, so that every column holds long numbers.
    TypeColumn(1, {"3.0001237", "4.9998761", "7.00023", "8.9997113", "11.000456"});
    FitLine();
    HWND list = Item(IDC_WIZARD_LIST);
    const std::vector<int>& stops = RegressionWizard()->GetFitRunTabStops();
    ASSERT_EQ(stops.size(), 4u);
    RECT units{0, 0, 400, 8};
    ::MapDialogRect(RegressionWizard()->GetSafeHwnd(), &units);
    const double pixelsPerUnit = (units.right - units.left) / 400.0;
    HDC dc = ::GetDC(list);
    ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(list, WM_GETFONT, 0, 0)));
    SIZE space{};
    ::GetTextExtentPoint32(dc, " ", 1, &space);
    for (const std::string& row : ListTexts()) {
        double start = 0;
        std::size_t from = 0;
        for (std::size_t column = 0; column < stops.size(); ++column) {
            const std::size_t tab = row.find('\t', from);
            if (tab == std::string::npos)
                break;
            SIZE size{};
            ::GetTextExtentPoint32(dc, row.data() + from, static_cast<int>(tab - from), &size);
            EXPECT_GT(stops[column] * pixelsPerUnit, start + size.cx + space.cx) << row;
            start = stops[column] * pixelsPerUnit;
            from = tab + 1;
        }
    }
    ::ReleaseDC(list, dc);
    Click(IDCANCEL);
}

namespace {

// The lines of the notebook's last report.
std::vector<std::string> LastReport(ONotebookDoc* notebook) {
    OPadDocItem* last = nullptr;
    for (POSITION pos = notebook->GetStartPosition(); pos;)
        if (auto* report = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(pos)))
            last = report;
    std::vector<std::string> lines;
    QTextDocument* document = last && last->GetPadView() ? last->GetPadView()->GetTextDocument() : nullptr;
    for (QTextBlock block = document ? document->begin() : QTextBlock(); block.isValid();
         block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

bool Has(const std::vector<std::string>& lines, const char* line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// View/Report Options in a report window: Durbin-Watson and PRESS turned on are kept and printed
// by the next report.
TEST_F(RegressionWizardDefaults, ReportOptionsChooseWhatTheNextReportPrints) {
    StartWithLine();
    TypeColumn(1, {"3.1", "4.8", "7.2", "8.9", "11.1"});
    FitLine();
    Click(IDOK);
    testing::pump();
    std::vector<std::string> report = LastReport(notebook_);
    ASSERT_FALSE(report.empty());
    EXPECT_FALSE(Has(report, "Durbin-Watson Statistic"));
    EXPECT_FALSE(Has(report, "PRESS"));

    // The report's window is active: its View menu offers Report Options.
    EXPECT_TRUE(testing::commandState(main_, ID_VIEW_REPORT_OPTIONS).enabled);
    ui.expectDialog(IDD_REPORT_OPTIONS, [](HWND dialog) {
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_REPORT_NORMALITY), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_REPORT_DURBIN_WATSON), BST_UNCHECKED);
        ::CheckDlgButton(dialog, IDC_REPORT_DURBIN_WATSON, BST_CHECKED);
        ::CheckDlgButton(dialog, IDC_REPORT_PRESS, BST_CHECKED);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(testing::runCommand(main_, ID_VIEW_REPORT_OPTIONS));
    testing::pump();
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Regression Report", "DurbinWatson", 0), 1u);

    view_->GetParentFrame()->ActivateFrame();
    ChooseCell(0, 0);
    testing::pump();
    FitLine();
    Click(IDOK);
    testing::pump();
    EXPECT_EQ(EntriesOfKind(kEntryReport), 2);
    report = LastReport(notebook_);
    EXPECT_TRUE(Has(report, "Durbin-Watson Statistic"));
    EXPECT_TRUE(Has(report, "PRESS"));
}
