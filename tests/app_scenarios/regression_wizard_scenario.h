#pragma once
// What the Zizarudiva Vodiri's scenarios share: the running program with two columns typed into
// a new notebook's worksheet (y = 1 + 2x), or data of the scenario's own, and a copy of the
// standard fit library of their own, the wizard's controls pressed and chosen as the user does,
// and the road from the command to the fit of the straight line over the two columns.

#include "graph_wizard_scenario.h"

#include "regression/regression_session.h"
#include "regression/regression_wizard_dialog.h"
#include "worksheet/data_block.h"
#include "worksheet/worksheet_view_ids.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace graph_wizard_testing {

class RegressionWizardRoad : public GraphWizardScenario {
protected:
    void StartWithLine() {
        Start();
        UseOwnFitLibrary();
        // y = 1 + 2x
        TypeColumn(0, {"1", "2", "3", "4", "5"});
        TypeColumn(1, {"3", "5", "7", "9", "11"});
    }
    // The wizard reads a copy of the standard fit library of the test's own: a library is held
    // open while a wizard reads it.
    void UseOwnFitLibrary() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("regression-road-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        const std::string library = (folder_ / "STANDARD.OFL").string();
        std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, library);
        AfxGetApp()->WriteProfileString("Application", "FitTemplateFile", library.c_str());
        AfxGetApp()->WriteProfileString("Recent Fit Library List", nullptr, nullptr);
    }
    void TearDown() override {
        if (app_) {
            AfxGetApp()->WriteProfileString("Application", "FitTemplateFile", nullptr);
            AfxGetApp()->WriteProfileString("Recent Fit Library List", nullptr, nullptr);
            AfxGetApp()->WriteProfileString("Nonlinear Regression", nullptr, nullptr);
        }
        GraphWizardScenario::TearDown();
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }
    static CRegressionWizardDialog* RegressionWizard() {
        return dynamic_cast<CRegressionWizardDialog*>(GetPickingWizard());
    }
    static HWND Item(int id) { return ::GetDlgItem(RegressionWizard()->GetSafeHwnd(), id); }
    static void Click(int id) {
        ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Item(id)));
        testing::pump();
    }
    static std::vector<std::string> ListTexts() { return testing::ListBoxTexts(Item(IDC_WIZARD_LIST)); }
    // The text chosen in the type combo; empty without a choice.
    static std::string ComboSelection() {
        HWND combo = Item(IDC_WIZARD_TYPE);
        const auto index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
        char text[256] = {};
        if (index >= 0)
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Chooses the type combo's entry with the text, as the user picks it; false when there is none.
    static bool ChooseInCombo(const std::string& text) {
        HWND combo = Item(IDC_WIZARD_TYPE);
        const auto found = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str()));
        if (found < 0)
            return false;
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND,
                      MAKEWPARAM(IDC_WIZARD_TYPE, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
        testing::pump();
        return true;
    }
    // Chooses the list entry with the text, as a click in the list does. On the equation choice
    // step "section: name" chooses the section in the combo first, then the name in the list.
    static bool ChooseText(std::string wanted) {
        if (Session() && Session()->GetStep() == kFitEquationChoiceStep) {
            const std::size_t colon = wanted.find(": ");
            if (colon == std::string::npos)
                return false;
            if (!ChooseInCombo(wanted.substr(0, colon)))
                return false;
            wanted = wanted.substr(colon + 2);
        }
        const std::vector<std::string> texts = ListTexts();
        for (std::size_t index = 0; index < texts.size(); ++index) {
            if (texts[index] != wanted)
                continue;
            HWND list = Item(IDC_WIZARD_LIST);
            ::SendMessage(list, LB_SETCURSEL, index, 0);
            ::SendMessage(RegressionWizard()->GetSafeHwnd(), WM_COMMAND,
                          MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            testing::pump();
            return true;
        }
        return false;
    }
    static ORegressionSession* Session() { return dynamic_cast<ORegressionSession*>(GetActivePicker()); }

    std::filesystem::path folder_;

    // The wizard opened over the worksheet, the line chosen, its columns picked: on the fit.
    void FitTheLine() {
        ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
        testing::pump();
        ASSERT_NE(RegressionWizard(), nullptr);
        ASSERT_NE(Session(), nullptr);
        CString caption;
        RegressionWizard()->GetWindowText(caption);
        EXPECT_STREQ(caption, "Zizarudiva Vodiri");
        EXPECT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT))) << "no equation is chosen";
        ASSERT_TRUE(ChooseText("Polynomial: Linear"));
        EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kColumnStep);
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT))) << "no column is picked";
        ClickHeader(0);
        ClickHeader(1);
        const std::vector<std::string> picks = ListTexts();
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_EQ(picks[0], "x: Column 1");
        EXPECT_EQ(picks[1], "y: Column 2");
        ASSERT_TRUE(::IsWindowEnabled(Item(IDC_WIZARD_NEXT)));
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    }
    // From the equation step on to the column step, the first two columns picked by their
    // headers, and on to the fit.
    void PickTheColumnsAndFit() {
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kColumnStep);
        ClickHeader(0);
        ClickHeader(1);
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    }
    // From the fit on past the results page, no result column asked for, to the graph page.
    void OnToTheGraphPage() {
        Click(IDC_WIZARD_NEXT);
        ::SendMessage(Item(IDC_WIZARD_OPTION1), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(IDC_WIZARD_NEXT);
        ASSERT_EQ(Session()->GetStep(), kFitGraphStep);
    }
    // Cancel closes the wizard and ends the job.
    static void CancelTheWizard() {
        ASSERT_NE(RegressionWizard(), nullptr);
        Click(IDCANCEL);
        testing::pump();
        EXPECT_EQ(GetPickingWizard(), nullptr);
        EXPECT_EQ(GetActivePicker(), nullptr);
    }
    // The fit step shows the line y = 1 + 2x fitted.
    static void ExpectTheLineFitted() {
        const WizardFitOutcome& outcome = Session()->GetFitOutcome();
        ASSERT_TRUE(outcome.usable) << outcome.message;
        ASSERT_EQ(outcome.parameters.size(), 2u);
        EXPECT_NEAR(std::stod(outcome.parameters[0].value), 1.0, 1e-9);
        EXPECT_NEAR(std::stod(outcome.parameters[1].value), 2.0, 1e-9);
    }
    // The worksheet holds the two typed columns alone, and the notebook its entries as before.
    void ExpectWorksheetUntouched() {
        ExpectNothingLeft();
        ASSERT_NE(view_->GetDataBlock(), nullptr);
        EXPECT_EQ(view_->GetDataBlock()->GetColumnCount(), 2);
    }
};

} // namespace graph_wizard_testing
