// The Zizarudiva Vodiri's pages in the running program: each page's controls inside the widened
// window and clear of each other; the fit's page with what the fit found, More Iterations and
// the fit's constraints; the results page's three result columns chosen in its combo or by
// selecting worksheet columns, and written, only there, by Finish; the graph page's list of the
// graphs that draw from the worksheet, of which the chosen one takes the curve.
#include "regression_wizard_scenario.h"

#include "types/cell_value.h"

#include "platform/win/host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

constexpr int kGroupBox = IDC_WIZARD_GROUP;

struct Placed {
    int id;
    RECT rect;
};

// The visible controls of the wizard, in its client coordinates.
std::vector<Placed> VisibleControls(HWND wizard) {
    std::vector<Placed> controls;
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(wizard, &corners[0]);
        ::ScreenToClient(wizard, &corners[1]);
        controls.push_back({::GetDlgCtrlID(child), {corners[0].x, corners[0].y, corners[1].x, corners[1].y}});
    }
    return controls;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class RegressionWizardPages : public RegressionWizardRoad {
protected:
    // Every visible control lies in the window, and none covers another; the group box holds
    // the controls it overlaps.
    static void ExpectTidyPage(const char* page) {
        HWND wizard = RegressionWizard()->GetSafeHwnd();
        RECT client;
        ::GetClientRect(wizard, &client);
        const std::vector<Placed> controls = VisibleControls(wizard);
        EXPECT_GE(controls.size(), 7u) << page << ": the five command buttons, the title and the page";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Placed& a = controls[i];
            EXPECT_TRUE(Inside(a.rect, client)) << page << ": control " << a.id << " leaves the window";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Placed& b = controls[j];
                if (!Overlap(a.rect, b.rect))
                    continue;
                if (a.id == kGroupBox || b.id == kGroupBox) {
                    EXPECT_TRUE(
                        Inside(a.id == kGroupBox ? b.rect : a.rect, a.id == kGroupBox ? a.rect : b.rect))
                        << page << ": control " << (a.id == kGroupBox ? b.id : a.id)
                        << " crosses the group box";
                    continue;
                }
                ADD_FAILURE() << page << ": controls " << a.id << " and " << b.id << " overlap";
            }
        }
        // The command buttons stand on one row, Finish last.
        RECT help;
        RECT finish;
        ::GetWindowRect(Item(IDC_WIZARD_HELP), &help);
        ::GetWindowRect(Item(IDOK), &finish);
        EXPECT_EQ(help.top, finish.top) << page;
        EXPECT_LT(help.right, finish.left) << page;
    }

    // A graph of the two typed columns on a new page, by the Graph Wizard; back on the
    // worksheet afterwards.
    void GraphTheData() {
        ScatterOfFirstTwoColumns();
        view_->GetParentFrame()->ActivateFrame();
        ChooseCell(0, 0);
        testing::pump();
    }
    // The columns from first to last selected in the worksheet, and the mouse let go there.
    void SelectColumns(int first, int last) {
        Ask(grid::kSetSelectionStart, grid::PackCell(first, 0));
        Ask(grid::kSetSelectionEnd, grid::PackCell(last, 4));
        RegressionWizard()->OnWorksheetSelection();
        testing::pump();
    }
    static void Choose(int id, int code, int index) {
        ::SendMessage(Item(id), id == IDC_WIZARD_LIST ? LB_SETCURSEL : CB_SETCURSEL,
                      static_cast<WPARAM>(index), 0);
        ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code),
                      reinterpret_cast<LPARAM>(Item(id)));
        testing::pump();
    }
    static int ComboIndexOf(const char* text) {
        return static_cast<int>(::SendMessage(Item(IDC_WIZARD_TYPE), CB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    }
    static int ListSelection() {
        return static_cast<int>(::SendMessage(Item(IDC_WIZARD_LIST), LB_GETCURSEL, 0, 0));
    }
    static double Cell(DataBlock* block, int row, int column) {
        CellValue value;
        block->ReadCells(row, column, &value, 1);
        return value.GetDouble();
    }
};

} // namespace

// Each page of the road, from the library to the graphs, lays its controls out in the widened
// window without one covering another.
TEST_F(RegressionWizardPages, EveryPageKeepsItsControlsInTheWindowAndApart) {
    StartWithLine();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    RECT window;
    ::GetWindowRect(RegressionWizard()->GetSafeHwnd(), &window);
    RECT units = {0, 0, 290, 0};
    ::MapDialogRect(RegressionWizard()->GetSafeHwnd(), &units);
    EXPECT_GE(window.right - window.left, units.right * 317 / 266) << "widened from the step dialog";
    ExpectTidyPage("equation choice");
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kFitLibraryStep);
    ExpectTidyPage("library");
    Click(IDCANCEL);

    FitTheLine();
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    ExpectTidyPage("columns");
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    ExpectTidyPage("fit");
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ExpectTidyPage("results");
    // The fitted equation may be saved from here.
    for (int button : {IDC_WIZARD_PAGEBUTTON1, IDC_WIZARD_PAGEBUTTON1 + 1}) {
        EXPECT_TRUE(::IsWindowVisible(Item(button))) << button;
        EXPECT_TRUE(::IsWindowEnabled(Item(button))) << button;
    }
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    ExpectTidyPage("graph");
    Click(IDCANCEL);
    ExpectWorksheetUntouched();
}

// The user sends the predicted values to the first empty column (chosen in the combo) and the
// residuals to the column after it (selected in the worksheet), and adds the curve to the
// second of the two graphs of the data: Finish writes the two results there alone, and the
// curve after them, onto that graph only.
TEST_F(RegressionWizardPages, ResultsGoToTheChosenColumnsAndTheCurveToTheChosenGraph) {
    StartWithLine();
    GraphTheData();
    GraphTheData();
    FitTheLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ASSERT_EQ(ListTexts(),
              (std::vector<std::string>{"Parameters: (none)", "Predicted: (none)", "Residuals: (none)"}));
    EXPECT_EQ(ListSelection(), 0);
    Choose(IDC_WIZARD_LIST, LBN_SELCHANGE, 1);
    const int firstEmpty = ComboIndexOf("Column 3");
    ASSERT_GE(firstEmpty, 0);
    Choose(IDC_WIZARD_TYPE, CBN_SELENDOK, firstEmpty);
    EXPECT_EQ(ListSelection(), 2) << "on to the residuals";
    SelectColumns(3, 3);
    ASSERT_EQ(ListTexts(),
              (std::vector<std::string>{"Parameters: (none)", "Predicted: Column 3", "Residuals: Column 4"}));
    ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_UNCHECKED, 0);

    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    const std::vector<std::string> graphs = ListTexts();
    ASSERT_EQ(graphs.size(), 2u) << "the two graphs of the data";
    EXPECT_NE(graphs[0], graphs[1]);
    Choose(IDC_WIZARD_LIST, LBN_SELCHANGE, 1);
    ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_CHECKED, 0);
    Click(IDC_WIZARD_OPTION1);
    ::SendMessage(Item(IDC_WIZARD_OPTION2), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(IDC_WIZARD_OPTION2);
    // Back and Next again: both pages kept their choices.
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    EXPECT_EQ(ListTexts(),
              (std::vector<std::string>{"Parameters: (none)", "Predicted: Column 3", "Residuals: Column 4"}));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    EXPECT_EQ(ListSelection(), 1);
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);

    DataBlock* block = view_->GetDataBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetColumnCount(), 6) << "the data, the two results and the curve's x and y";
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Cell(block, row, 0), row + 1.0) << "the data stay";
        EXPECT_NEAR(Cell(block, row, 2), 2.0 * row + 3.0, 1e-9) << "predicted, row " << row;
        EXPECT_NEAR(Cell(block, row, 3), 0.0, 1e-9) << "residual, row " << row;
    }
    EXPECT_NEAR(Cell(block, 256, 4), 5.0, 1e-12) << "the curve's last x";
    EXPECT_NEAR(Cell(block, 256, 5), 11.0, 1e-9) << "the curve's last y";
    // The graphs in the order the page listed them: the curve is on the second alone.
    std::vector<int> curves;
    for (POSITION pos = notebook_->GetStartPosition(); pos;)
        if (auto* page = dynamic_cast<OPageClientItem*>(notebook_->GetNextItem(pos)))
            for (int count : CurvesOn(ViewOf(page)->GetPageWindow()))
                curves.push_back(count);
    EXPECT_EQ(curves, (std::vector<int>{1, 2}));
}

// Finish with no result column, no report, no equation and no graph chosen writes nothing.
TEST_F(RegressionWizardPages, FinishWithNothingChosenWritesNothing) {
    StartWithLine();
    GraphTheData();
    FitTheLine();
    ASSERT_NO_FATAL_FAILURE(OnToTheGraphPage());
    for (int option : {IDC_WIZARD_OPTION1, IDC_WIZARD_OPTION2}) {
        ::SendMessage(Item(option), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(option);
    }
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(view_->GetDataBlock()->GetColumnCount(), 2);
    EXPECT_EQ(CurvesOn(ViewOf(FirstPage(notebook_))->GetPageWindow()), (std::vector<int>{1}));
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1) << "the data's page alone";
}

namespace {

// Columns selected in the worksheet while the results page shows, dragged from the first column
// to the last, taken from the pick selected before.
struct SelectionCase {
    const char* name;
    int startPick;
    int first;
    int last;
    std::vector<std::string> picks;
    int pickAfter;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class RegressionResultSelections : public RegressionWizardPages,
                                   public testing::WithParamInterface<SelectionCase> {};

} // namespace

TEST_P(RegressionResultSelections, SelectedColumnsFillTheResultPicksInTheirOrder) {
    const SelectionCase& c = GetParam();
    StartWithLine();
    FitTheLine();
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    Choose(IDC_WIZARD_LIST, LBN_SELCHANGE, c.startPick);
    RegressionWizard()->TakeResultColumns(c.first, c.last);
    testing::pump();
    EXPECT_EQ(ListTexts(), c.picks);
    EXPECT_EQ(ListSelection(), c.pickAfter);
    // The page's picks are the session's result columns.
    const FitResultGroup& results = Session()->GetResultGroup(kFitResultsGroup);
    for (std::size_t pick = 0; pick < 3; ++pick)
        EXPECT_EQ(results.checks[pick] != 0, c.picks[pick].find("(none)") == std::string::npos) << pick;
    Click(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    ResultsPage, RegressionResultSelections,
    testing::Values(
        SelectionCase{
            "TwoColumns", 0, 2, 3, {"Parameters: Column 3", "Predicted: Column 4", "Residuals: (none)"}, 2},
        SelectionCase{
            "Reversed", 0, 5, 3, {"Parameters: Column 6", "Predicted: Column 5", "Residuals: Column 4"}, 2},
        SelectionCase{"MoreThanThree",
                      0,
                      2,
                      7,
                      {"Parameters: Column 3", "Predicted: Column 4", "Residuals: Column 5"},
                      2},
        SelectionCase{"FromTheResiduals",
                      2,
                      4,
                      6,
                      {"Parameters: (none)", "Predicted: (none)", "Residuals: Column 5"},
                      2},
        SelectionCase{"OneColumnFromTheFirst",
                      0,
                      3,
                      3,
                      {"Parameters: Column 4", "Predicted: (none)", "Residuals: (none)"},
                      1}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// On the column page the user takes the data format "Y only": one column, the y values, is
// picked, and the fit puts them at x = 1, 2, ...; the format is kept for the next wizard.
TEST_F(RegressionWizardPages, TheDataFormatDecidesTheColumnsPicked) {
    StartWithLine();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_TRUE(ChooseText("Polynomial: Linear"));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    HWND formats = Item(IDC_WIZARD_STYLE);
    EXPECT_TRUE(::IsWindowVisible(formats));
    EXPECT_TRUE(::IsWindowEnabled(formats));
    // The formats of an equation of one independent variable: not the three of surfaces.
    ASSERT_EQ(::SendMessage(formats, CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(::SendMessage(formats, CB_GETCURSEL, 0, 0), 0) << "XY Pair";
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: "}));
    const auto yOnly = ::SendMessage(formats, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("Y only"));
    ASSERT_GE(yOnly, 0);
    const auto yOnlyFormat =
        static_cast<UINT>(::SendMessage(formats, CB_GETITEMDATA, static_cast<WPARAM>(yOnly), 0));
    Choose(IDC_WIZARD_STYLE, CBN_SELCHANGE, static_cast<int>(yOnly));
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"y: "}));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    ClickHeader(1);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"y: Column 2"}));
    ASSERT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    ASSERT_NO_FATAL_FAILURE(ExpectTheLineFitted());
    Click(IDC_WIZARD_NEXT);
    ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Nonlinear Regression", "LastTypesIndex", -1), yOnlyFormat);
}

// The curve's points go to the columns chosen on the graph page, which are kept for the next
// wizard.
TEST_F(RegressionWizardPages, TheCurveGoesToTheColumnsChosenForIt) {
    StartWithLine();
    FitTheLine();
    ASSERT_NO_FATAL_FAILURE(OnToTheGraphPage());
    char shown[64] = {};
    HWND combo = Item(IDC_WIZARD_TYPE);
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessage(combo, CB_GETCURSEL, 0, 0)),
                  reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, "(first empty column)");
    const int third = ComboIndexOf("Column 3");
    ASSERT_GE(third, 0);
    Choose(IDC_WIZARD_TYPE, CBN_SELENDOK, third);
    ::SendMessage(Item(IDC_WIZARD_OPTION2), BM_SETCHECK, BST_CHECKED, 0);
    Click(IDC_WIZARD_OPTION2);
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    DataBlock* block = view_->GetDataBlock();
    EXPECT_EQ(block->GetColumnCount(), 4);
    EXPECT_NEAR(Cell(block, 0, 2), 1.0, 1e-12);
    EXPECT_NEAR(Cell(block, 256, 3), 11.0, 1e-9);
    for (const auto& [key, column] :
         {std::pair{"LastRegressionPlotXCol", 2}, std::pair{"LastRegressionPlotYCol", 3},
          std::pair{"LastRegressionPlotZCol", 4}})
        EXPECT_EQ(static_cast<int>(AfxGetApp()->GetProfileInt("Nonlinear Regression", key, -1)), column)
            << key;
}

namespace {

// Columns an earlier wizard chose, kept in the profile, and a Finish on the fit page, before
// the results and graph pages show them again.
struct KeptColumns {
    const char* name;
    const char* key;
    const char* checkKey;
    int columns; // the worksheet's columns after Finish
};

void PrintTo(const KeptColumns& kept, std::ostream* out) {
    *out << kept.name;
}

class RegressionKeptColumns : public RegressionWizardPages,
                              public testing::WithParamInterface<KeptColumns> {};

} // namespace

// Columns the user has not seen in this wizard are not written into: the data in them stay;
// a new graph remembered from an earlier wizard is not made (its page was not shown), so no
// curve is written either.
TEST_P(RegressionKeptColumns, AFinishOnTheFitPageWritesNoColumnNotShown) {
    const KeptColumns& kept = GetParam();
    StartWithLine();
    AfxGetApp()->WriteProfileInt("Nonlinear Regression", "LastReportCheck", 0);
    AfxGetApp()->WriteProfileInt("Nonlinear Regression", kept.key, 0);
    AfxGetApp()->WriteProfileInt("Nonlinear Regression", kept.checkKey, 1);
    FitTheLine();
    ASSERT_TRUE(::IsWindowEnabled(Item(IDOK)));
    Click(IDOK);
    testing::pump();
    ASSERT_EQ(GetPickingWizard(), nullptr);
    DataBlock* block = view_->GetDataBlock();
    EXPECT_EQ(block->GetColumnCount(), kept.columns);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Cell(block, row, 0), row + 1.0) << "the x values stay";
        EXPECT_EQ(Cell(block, row, 1), 2.0 * row + 3.0) << "the y values stay";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profile, RegressionKeptColumns,
    testing::Values(KeptColumns{"PredictedValues", "LastPredictedCol", "LastPredictedCheck", 2},
                    KeptColumns{"CurveOfANewGraph", "LastRegressionPlotXCol", "LastCreateGraphCheck", 2}),
    [](const testing::TestParamInfo<KeptColumns>& info) { return info.param.name; });
