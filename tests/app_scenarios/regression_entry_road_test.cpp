// The Zizarudiva Vodiri from a notebook's regression entry and from every view: the entry of a
// saved notebook opened from its tree starts the wizard on that equation, whose columns are
// picked and fitted; the notebook closed or the entry deleted while the wizard runs leaves a
// wizard that knows what is left; Statistics/Zizarudiva Vodiri on a graph page asks first, and
// the wizard then follows the user from the page to the worksheet that feeds it.
#include "regression_wizard_scenario.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "regression/fit_doc_item.h"
#include "regression/nonlinear_regression.h"
#include "regression/regression_session.h"
#include "regression/regression_wizard_dialog.h"
#include "regression/standard_equations.h"
#include "worksheet/worksheet_view_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;

const char kNoWorksheet[] =
    "There is no data worksheet associated with the current notebook view.\n\n"
    "You will be able to view curve fit results but not to save them.  Hit Cancel and "
    "select or create a data worksheet if you wish to save results.";

class RegressionEntryRoad : public RegressionWizardRoad {
protected:
    // The standard equation (the first: the straight line) as the notebook's regression
    // entry of the name in section "Fits".
    void AddLineEntry(const char* name = "Line", std::size_t standard = 0) {
        OFitDocItem* item = nullptr;
        ASSERT_TRUE(notebook_->AddFitItem(name, "Fits", TRUE, &item, TRUE, FALSE));
        item->SetFitText(StandardEquations().at(standard).text);
        item->Delete(TRUE);
    }
    // The entry opened from the notebook's tree.
    void OpenEntry(const char* name) {
        ONotebookEntry* entry = notebook_->FindEntry(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(notebook_->GetBrowserView(), nullptr);
        notebook_->GetBrowserView()->OpenEntry(entry);
        testing::pump();
    }
    // The entry "Line" opened from the tree while the worksheet is the window the user works
    // in: the wizard on it.
    void StartOnLine() {
        StartWithLine();
        AddLineEntry();
        view_->GetParentFrame()->ActivateFrame();
        testing::pump();
        OpenEntry("Line");
        ExpectWizardOnLine();
    }
    // The wizard on the entry "Line" of the notebook, over the worksheet, on the equation step.
    void ExpectWizardOnLine() {
        ASSERT_NE(RegressionWizard(), nullptr);
        ASSERT_NE(Session(), nullptr);
        EXPECT_EQ(Session()->GetStep(), kFitEquationStep);
        EXPECT_EQ(Session()->GetLibraryDocument(), notebook_);
        EXPECT_STREQ(Session()->GetSectionName(), "Fits");
        EXPECT_STREQ(Session()->GetEquationName(), "Line");
        ASSERT_NE(Session()->GetFitItem(), nullptr);
        EXPECT_EQ(Session()->GetFitItem()->GetNotebookDoc(), notebook_);
        EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_);
        EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    }
};

} // namespace

// The regression entry of a saved notebook, opened from its tree: the wizard opens over the
// worksheet on that equation, the columns are picked and the line is fitted; then the notebook
// is closed while the wizard runs.
TEST_F(RegressionEntryRoad, AnOpenedEntryIsFittedAndItsNotebookClosedUnderTheWizard) {
    StartWithLine();
    AddLineEntry();
    const std::string path = SaveAs(main_, "Fits.ONB");
    typed_ = false;
    CloseNotebook(main_, notebook_);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    UseWorksheetOf(again);

    OpenEntry("Line");
    ExpectWizardOnLine();
    ASSERT_NO_FATAL_FAILURE(PickTheColumnsAndFit());
    const WizardFitOutcome& outcome = Session()->GetFitOutcome();
    ASSERT_TRUE(outcome.usable) << outcome.message;
    ASSERT_EQ(outcome.parameters.size(), 2u);
    EXPECT_NEAR(std::stod(outcome.parameters[0].value), 1.0, 1e-9);
    EXPECT_NEAR(std::stod(outcome.parameters[1].value), 2.0, 1e-9);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));

    // The entry opened again while the wizard runs goes to that wizard; nothing new starts.
    CRegressionWizardDialog* wizard = RegressionWizard();
    OpenEntry("Line");
    EXPECT_EQ(RegressionWizard(), wizard);
    EXPECT_TRUE(Session()->GetFitOutcome().usable) << "the same equation keeps its fit";

    // The notebook goes with its worksheet, its equation and the wizard's library: the wizard
    // stays, with neither, back on the library step, and cannot finish.
    CloseNotebook(main_, again);
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    ASSERT_EQ(Session(), RegressionWizard()->GetSession());
    EXPECT_EQ(Session()->GetStep(), kFitLibraryStep);
    EXPECT_EQ(Session()->GetLibraryDocument(), nullptr);
    EXPECT_EQ(Session()->GetFitItem(), nullptr);
    EXPECT_EQ(Session()->GetPickedView(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
    CancelTheWizard();
}

// File/Close on the wizard's notebook, cancelled at the question whether to save: the
// notebook stays, and so does the wizard's equation.
TEST_F(RegressionEntryRoad, ACancelledCloseLeavesTheWizardAsItWas) {
    StartOnLine();
    notebook_->GetBrowserView()->GetParentFrame()->ActivateFrame();
    testing::pump();
    ui.expectMessageBox(testing::HasSubstr("Save changes"), IDCANCEL);
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_CLOSE));
    testing::pump();
    ASSERT_EQ(GetNotebookApp()->GetActiveNotebook(), notebook_);
    ExpectWizardOnLine();
    CancelTheWizard();
}

// The entry the wizard was opened on is deleted from the tree: the wizard goes back to the
// library step; the worksheet it picks from stays.
TEST_F(RegressionEntryRoad, DeletingTheEntryLeavesTheWizardOnTheLibraryStep) {
    StartOnLine();

    // Deleted as the user does: selected in the tree, the Delete button, the question
    // answered.
    ONBKBrowser* browser = notebook_->GetBrowserView();
    browser->SelectEntry(notebook_->FindEntry("Line"));
    ui.expectMessageBox("Are you certain you want to delete this entry?", IDOK);
    ::SendMessage(browser->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_BROWSER_DELETE, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(browser->GetSafeHwnd(), IDC_BROWSER_DELETE)));
    testing::pump();
    EXPECT_EQ(notebook_->FindEntry("Line"), nullptr);
    ASSERT_NE(RegressionWizard(), nullptr);
    EXPECT_EQ(Session()->GetStep(), kFitLibraryStep);
    EXPECT_EQ(Session()->GetFitItem(), nullptr);
    EXPECT_EQ(Session()->GetLibraryDocument(), nullptr);
    EXPECT_TRUE(Session()->GetEquationName().IsEmpty());
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT))) << "no library is chosen";
    CancelTheWizard();
}

// The equation's text changed under the wizard (as the Regression dialog writes it): the fit
// of the old text cannot be finished, and going back to the columns and on fits the new one.
TEST_F(RegressionEntryRoad, AnEquationChangedUnderTheWizardIsFittedAgain) {
    StartOnLine();
    Click(IDC_WIZARD_NEXT);
    ClickHeader(0);
    ClickHeader(1);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    ASSERT_TRUE(Session()->GetFitOutcome().usable);
    ASSERT_TRUE(::IsWindowEnabled(Item(IDOK)));

    ASSERT_NE(Session()->GetFitItem(), nullptr);
    Session()->GetFitItem()->SetFitText(StandardEquations().at(1).text);
    testing::pump();
    EXPECT_FALSE(Session()->GetFitOutcome().usable);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    Click(IDC_WIZARD_BACK);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    const WizardFitOutcome& outcome = Session()->GetFitOutcome();
    ASSERT_TRUE(outcome.usable) << outcome.message;
    EXPECT_EQ(outcome.parameters.size(), 3u) << "the parabola's";
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));
    CancelTheWizard();
}

// The worksheet's window closed under the wizard: the wizard stays without a view and without
// the columns picked there, and cannot finish.
TEST_F(RegressionEntryRoad, ClosingTheWorksheetLeavesAWizardThatCannotFinish) {
    StartOnLine();
    Click(IDC_WIZARD_NEXT);
    ClickHeader(0);
    ClickHeader(1);
    ASSERT_EQ(Session()->GetPickedColumns(), (std::vector<int>{0, 1}));

    ONotebookItem* worksheet = view_->GetItemInterface();
    ASSERT_NE(worksheet, nullptr);
    worksheet->Delete(TRUE);
    view_ = nullptr;
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), nullptr);
    EXPECT_EQ(Session()->GetPickedView(), nullptr);
    EXPECT_TRUE(Session()->GetPickedColumns().empty());
    EXPECT_STREQ(Session()->GetEquationName(), "Line") << "the equation stays chosen";
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    CancelTheWizard();
}

// Statistics/Zizarudiva Vodiri on a graph page: no worksheet is behind the page's view, so
// the user is asked first. Cancel lets the fit go; OK opens the wizard with the page as its
// second view, and a release in the page makes the worksheet that feeds it the wizard's.
TEST_F(RegressionEntryRoad, FromAGraphPageTheWizardAsksThenFollowsThePage) {
    StartWithLine();
    ScatterOfFirstTwoColumns();
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    OCVDPageClientItemView* pageView = ViewOf(page);
    ASSERT_NE(pageView, nullptr);
    pageView->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_EQ(notebook_->GetActiveItem(), notebook_->GetCurrentOtherItem());

    ui.expectMessageBox(kNoWorksheet, IDCANCEL);
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(GetNotebookApp()->GetRegression(), nullptr) << "Cancel lets the fit go";

    ui.expectMessageBox(kNoWorksheet, IDOK);
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    ASSERT_NE(GetNotebookApp()->GetRegression(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetSecondView(), pageView);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), nullptr);
    EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep);

    ::SendMessage(pageView->GetSafeHwnd(), OVM_ITEMPICK, 0, 0);
    testing::pump();
    EXPECT_EQ(RegressionWizard()->GetSecondView(), pageView);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_) << "the worksheet that feeds the page";
    EXPECT_EQ(Session()->GetPickedView(), view_);

    // The page closing forgets only the page.
    page->Delete(TRUE);
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetSecondView(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_);
    CancelTheWizard();
}

// Statistics/Zizarudiva Vodiri in the notebook's window works on the notebook's current item,
// here its worksheet; an entry opened while that wizard runs becomes its equation, from the
// notebook it is in.
TEST_F(RegressionEntryRoad, TheNotebookWindowStartsTheWizardOverItsCurrentWorksheet) {
    StartWithLine();
    AddLineEntry();
    CView* browser = notebook_->GetBrowserView();
    ASSERT_NE(browser, nullptr);
    browser->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_EQ(notebook_->GetActiveItem(), view_->GetItemInterface());
    EXPECT_TRUE(testing::commandState(main_, ID_STATISTICS_REGRESSION_WIZARD).enabled);
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_);
    EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep) << "on the standard library";
    EXPECT_EQ(Session()->GetFitItem(), nullptr);
    // The application holds the library for the regression, without a window.
    auto* held = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->GetRegressionLibrary());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Session()->GetLibraryDocument(), held);
    EXPECT_TRUE(held->IsInRegression());
    EXPECT_EQ(held->GetBrowserView(), nullptr);

    OpenEntry("Line");
    EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
    EXPECT_EQ(Session()->GetLibraryDocument(), notebook_);
    EXPECT_STREQ(Session()->GetEquationName(), "Line");
    ASSERT_NE(Session()->GetFitItem(), nullptr);
    HWND list = Item(IDC_WIZARD_LIST);
    const auto chosen = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    ASSERT_GE(chosen, 0);
    char text[64] = {};
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Line") << "the page shows the notebook's equations";
    HWND sections = Item(IDC_WIZARD_TYPE);
    char section[64] = {};
    ::SendMessage(sections, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessage(sections, CB_GETCURSEL, 0, 0)),
                  reinterpret_cast<LPARAM>(section));
    EXPECT_STREQ(section, "Fits") << "in the entry's section";
    EXPECT_EQ(GetNotebookApp()->GetRegressionLibrary(), nullptr) << "the held library is closed";
    Click(IDC_WIZARD_NEXT);
    EXPECT_EQ(Session()->GetStep(), kColumnStep);
    EXPECT_EQ(Session()->GetVariableNames(), (std::vector<std::string>{"x", "y"}));

    // Another equation opened while the columns are picked: the wizard shows it on the
    // equation step.
    AddLineEntry("Parabola", 1);
    OpenEntry("Parabola");
    EXPECT_EQ(Session()->GetStep(), kFitEquationStep);
    EXPECT_STREQ(Session()->GetEquationName(), "Parabola");
    Click(IDC_WIZARD_NEXT);
    EXPECT_EQ(Session()->GetStep(), kColumnStep);
    EXPECT_EQ(Session()->GetPickCount(), 2);
    CancelTheWizard();

    // With the worksheet closed the notebook has no current item to work on.
    view_->GetItemInterface()->Delete(TRUE);
    view_ = nullptr;
    testing::pump();
    browser->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_EQ(notebook_->GetActiveItem(), nullptr);
    EXPECT_FALSE(testing::commandState(main_, ID_STATISTICS_REGRESSION_WIZARD).enabled);
}

// An entry opened while a graph page is the notebook's current item starts the wizard from
// that page (which has no worksheet behind it, so the user is asked). An entry whose item goes
// before its start arrives starts nothing.
TEST_F(RegressionEntryRoad, AnEntryOpenedOverAGraphPageStartsFromThePage) {
    StartWithLine();
    AddLineEntry();
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(notebook_->OpenFitEntry(notebook_->FindEntry("Line")));
    ONotebookItem* loaded = nullptr;
    ASSERT_TRUE(notebook_->FindNotebookItem("Line", &loaded));
    loaded->Delete(FALSE);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetNotebookApp()->GetRegression(), nullptr) << "nothing was started";

    ScatterOfFirstTwoColumns();
    OCVDPageClientItemView* pageView = ViewOf(FirstPage(notebook_));
    ASSERT_NE(pageView, nullptr);
    pageView->GetParentFrame()->ActivateFrame();
    testing::pump();
    ui.expectMessageBox(kNoWorksheet, IDOK);
    OpenEntry("Line");
    ASSERT_NE(RegressionWizard(), nullptr);
    EXPECT_EQ(RegressionWizard()->GetSecondView(), pageView);
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), nullptr);
    EXPECT_EQ(Session()->GetStep(), kFitEquationStep);
    EXPECT_STREQ(Session()->GetEquationName(), "Line");
    EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));

    // A release in the page with nothing selected: the wizard follows the page to its
    // worksheet, but no graph gives columns, so the page is forgotten.
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(::SendMessage(pageView->GetPageWindow(), pagewin::message::kPage, 0, 0));
    ASSERT_EQ(set(pageHandle, pagewin::kPageSelection, 0), pagewin::kResultOk);
    ::SendMessage(pageView->GetSafeHwnd(), OVM_ITEMPICK, 0, 0);
    testing::pump();
    EXPECT_EQ(RegressionWizard()->GetPickeeView(), view_);
    EXPECT_EQ(RegressionWizard()->GetSecondView(), nullptr);
    EXPECT_TRUE(Session()->GetPickedColumns().empty());

    // The graph's plot selected: its columns become the picks, and the line is fitted to them.
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    ASSERT_NE(plot, 0u);
    ASSERT_EQ(set(pageHandle, pagewin::kPageSelection, static_cast<LPARAM>(plot)), pagewin::kResultOk);
    ::SendMessage(pageView->GetSafeHwnd(), OVM_ITEMPICK, 0, 0);
    testing::pump();
    EXPECT_EQ(RegressionWizard()->GetSecondView(), pageView);
    EXPECT_EQ(Session()->GetPickedColumns(), (std::vector<int>{0, 1}));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    EXPECT_EQ(Session()->GetPickedColumns(), (std::vector<int>{0, 1})) << "the page's release picks nothing";
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    const WizardFitOutcome& outcome = Session()->GetFitOutcome();
    ASSERT_TRUE(outcome.usable) << outcome.message;
    EXPECT_NEAR(std::stod(outcome.parameters[1].value), 2.0, 1e-9);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDOK))) << "the worksheet takes the results";
    CancelTheWizard();
}

// A library the user has open in a window is read where it is: the wizard borrows it, its
// modified marks go on working, and it stays open when the wizard ends.
TEST_F(RegressionEntryRoad, ALibraryOpenInAWindowIsBorrowed) {
    StartWithLine();
    auto* open =
        dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile((folder_ / "STANDARD.OFL").c_str()));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->GetBrowserView(), nullptr);
    testing::pump();
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->GetLibraryDocument(), open);
    EXPECT_FALSE(open->IsInRegression());
    ONotebookEntry* linear = open->FindEntry("Linear");
    ASSERT_NE(linear, nullptr);
    open->SetEntryModified(linear, TRUE, TRUE);
    EXPECT_TRUE(open->IsModified()) << "a change in the library is not lost";
    open->SetEntryModified(linear, FALSE, TRUE);
    open->SetModifiedFlag(FALSE);
    CancelTheWizard();
    ASSERT_NE(GetNotebookApp()->GetRegressionLibrary(), nullptr);
    EXPECT_EQ(GetNotebookApp()->GetRegressionLibrary(), open) << "still open in its window";
    EXPECT_NE(open->GetBrowserView(), nullptr);
}

// The program ends while the wizard runs on an entry, with the standard library held for it
// beside: the notebooks, the wizard and its session all go.
TEST_F(RegressionEntryRoad, TheProgramEndsWhileTheWizardRuns) {
    StartWithLine();
    AddLineEntry();
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(GetNotebookApp()->GetRegressionLibrary(), nullptr);
    ASSERT_NE(RegressionWizard(), nullptr);
    ui.expectMessageBox(testing::HasSubstr("Save changes"), IDNO);
    typed_ = false;
    app_.reset();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
}

// An entry whose text cannot be read (a parenthesis never closed), opened over two columns
// selected beforehand: the column page says where the text fails, in sight, and takes no column,
// neither the selected ones nor one clicked afterwards; Next stays off.
TEST_F(RegressionEntryRoad, AnEntryThatCannotBeReadIsToldOnTheColumnPageAndTakesNoColumn) {
    StartWithLine();
    OFitDocItem* item = nullptr;
    ASSERT_TRUE(notebook_->AddFitItem("Broken", "Fits", TRUE, &item, TRUE, FALSE));
    item->SetFitText("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\nb = 0\r\n"
                     "[Equations]\r\nf = b*(x\r\nfit f to y\r\n");
    item->Delete(TRUE);
    Ask(grid::kSetSelectionStart, grid::PackCell(0, 0));
    Ask(grid::kSetSelectionEnd, grid::PackCell(1, 4));
    view_->GetParentFrame()->ActivateFrame();
    testing::pump();
    OpenEntry("Broken");
    ASSERT_NE(RegressionWizard(), nullptr);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    const auto listCount = [] { return ::SendMessage(Item(IDC_WIZARD_LIST), LB_GETCOUNT, 0, 0); };
    EXPECT_EQ(listCount(), 0) << "the selected columns are no picks";
    HWND instruction = Item(IDC_WIZARD_INSTRUCTION);
    EXPECT_TRUE(::IsWindowVisible(instruction));
    char text[256] = {};
    ::GetWindowText(instruction, text, sizeof text);
    EXPECT_NE(std::string(text).find("cannot be read: line 7, position "), std::string::npos) << text;
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    ClickHeader(0);
    EXPECT_EQ(listCount(), 0) << "a clicked column is no pick either";
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
    CancelTheWizard();
}
