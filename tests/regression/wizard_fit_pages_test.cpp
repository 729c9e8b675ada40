// The Zizarudiva Vodiri's fit, results and graph pages over a session: the run loop (a step
// requested while a step is being shown, as the fit pumps messages while it iterates, is kept
// and shown next by the same loop, never by a second loop inside the first), the fit's
// constraints, and the result options kept in the profile and shown as the results page's picks.

#include "regression/fit_test_notebook.h"
#include "regression/regression_wizard_dialog.h"
#include "regression/wizard_test_session.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"
#include "notebook/notebook_doc.h"
#include "notebook/picking_wizard.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_session.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using regression_testing::kProfile;

// A wizard that presses a button while its page is being filled, the first time only, and
// counts how deep the page fills nest.
class PressingWizard : public CRegressionWizardDialog {
public:
    using CRegressionWizardDialog::CRegressionWizardDialog;

    void FillPage() override {
        ++fills;
        maxDepth = std::max(maxDepth, ++depth);
        if (const int id = std::exchange(pressWhileFilling, 0)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(Item(id)->GetSafeHwnd()));
            runningWhilePressed = IsRunning();
        }
        CRegressionWizardDialog::FillPage();
        --depth;
    }

    int pressWhileFilling = 0;
    int fills = 0;
    int depth = 0;
    int maxDepth = 0;
    BOOL runningWhilePressed = FALSE;
};

struct RunCase {
    const char* name;
    int pressed; // the button pressed while the fit's page is shown
    UINT shown;  // the step shown at the end
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class FitPages : public regression_testing::WizardTestSession {
protected:
    // A wizard of the kind over a new session on the step, registered as the program's one
    // picking wizard; null when its window could not be made.
    template <typename Wizard>
    Wizard* OpenOn(UINT step) {
        auto* fresh = new ORegressionSession(fit, nullptr);
        fresh->SetStep(step);
        return OpenOver<Wizard>(fresh);
    }
    // The same over a session of the caller's, which the wizard owns from now on.
    template <typename Wizard>
    Wizard* OpenOver(ORegressionSession* over) {
        session = over;
        auto* wizard = new Wizard(nullptr, session);
        if (!wizard->IsOpen()) {
            delete wizard;
            return nullptr;
        }
        SetActivePicker(session, nullptr);
        SetPickingWizard(wizard);
        testing::pump();
        return wizard;
    }
};

using regression_testing::Notebook;

class RegressionWizardRun : public FitPages, public testing::WithParamInterface<RunCase> {};

std::string ProfileText(const char* key) {
    char text[64] = {};
    GetPrivateProfileString("Nonlinear Regression", key, "", text, sizeof text, kProfile);
    return text;
}

} // namespace

TEST_P(RegressionWizardRun, ARequestWhileTheLoopRunsIsShownNextByTheSameLoop) {
    const RunCase& c = GetParam();
    auto* wizard = OpenOn<PressingWizard>(kFitRunStep);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(session->GetStep(), kFitRunStep);

    wizard->pressWhileFilling = c.pressed;
    wizard->fills = 0;
    ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WIZARD_PAGEBUTTON1, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(wizard->GetSafeHwnd(), IDC_WIZARD_PAGEBUTTON1)));
    testing::pump();
    EXPECT_TRUE(wizard->runningWhilePressed);
    EXPECT_EQ(wizard->maxDepth, 1) << "no loop inside the loop";
    EXPECT_EQ(wizard->fills, 2) << "the first step, then the one requested meanwhile";
    EXPECT_EQ(session->GetStep(), c.shown);
    EXPECT_FALSE(wizard->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(FitPage, RegressionWizardRun,
                         testing::Values(RunCase{"MoreIterationsTwice", IDC_WIZARD_PAGEBUTTON1, kFitRunStep},
                                         RunCase{"BackWhileIterating", IDC_WIZARD_BACK, kColumnStep}),
                         [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

namespace {

// The result options' profile keys: the group and place of each, a check box or a column.
struct OptionKey {
    const char* key;
    int group;
    std::size_t index;
    bool check;
};
constexpr OptionKey kOptionKeys[] = {
    {"LastParameterCheck", kFitResultsGroup, 0, true},
    {"LastPredictedCheck", kFitResultsGroup, 1, true},
    {"LastResidualsCheck", kFitResultsGroup, 2, true},
    {"LastReportCheck", kFitResultsGroup, 3, true},
    {"LastAddEquationCheck", kFitResultsGroup, 4, true},
    {"LastParameterCol", kFitResultsGroup, 0, false},
    {"LastPredictedCol", kFitResultsGroup, 1, false},
    {"LastResidualsCol", kFitResultsGroup, 2, false},
    {"LastAddPlotCheck", kFitGraphGroup, 0, true},
    {"LastCreateGraphCheck", kFitGraphGroup, 1, true},
    {"LastRegressionPlotXCol", kFitGraphColumnsGroup, 0, false},
    {"LastRegressionPlotYCol", kFitGraphColumnsGroup, 1, false},
    {"LastRegressionPlotZCol", kFitGraphColumnsGroup, 2, false},
};

} // namespace

// Each key is read into its own place of its group, and written back from there when the
// wizard's choices are saved; no other place takes it.
TEST_F(FitPages, EachResultOptionKeepsItsOwnProfileKey) {
    for (const OptionKey& option : kOptionKeys) {
        WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
        const int stored = option.check ? 1 : 6;
        WritePrivateProfileString("Nonlinear Regression", option.key, std::to_string(stored).c_str(),
                                  kProfile);
        ORegressionSession options(fit, nullptr);
        FitResultGroup& group = options.GetResultGroup(option.group);
        std::vector<UINT>& checks = group.checks;
        std::vector<DWORD>& columns = group.columns;
        ASSERT_LT(option.index, option.check ? checks.size() : columns.size()) << option.key;
        if (option.check) {
            EXPECT_EQ(checks[option.index], 1u) << option.key;
            checks[option.index] = 0;
        } else {
            EXPECT_EQ(columns[option.index], 6u) << option.key;
            for (std::size_t i = 0; i < columns.size(); ++i)
                EXPECT_EQ(columns[i] == 6u, i == option.index) << option.key << " read into " << i;
            columns[option.index] = 9;
        }
        options.SaveChoices();
        EXPECT_EQ(ProfileText(option.key), option.check ? "0" : "9") << option.key;
    }
    WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
}

// The results page's picks show a result's column only while it is to be written, and a pick
// taken back sets the result's column and check box together.
TEST_F(FitPages, ResultPicksAreTheResultsColumnsAndChecks) {
    WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
    WritePrivateProfileString("Nonlinear Regression", "LastParameterCol", "4", kProfile);
    WritePrivateProfileString("Nonlinear Regression", "LastPredictedCol", "5", kProfile);
    WritePrivateProfileString("Nonlinear Regression", "LastPredictedCheck", "0", kProfile);
    auto* wizard = OpenOn<CRegressionWizardDialog>(kFitResultsStep);
    ASSERT_NE(wizard, nullptr);
    HWND list = ::GetDlgItem(wizard->GetSafeHwnd(), IDC_WIZARD_LIST);
    const auto text = [list](int index) {
        char buffer[64] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return std::string(buffer);
    };
    ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(text(0), "Parameters: Column 5");
    EXPECT_EQ(text(1), "Predicted: (none)") << "its check box is off";
    EXPECT_EQ(text(2), "Residuals: (none)");

    ::SendMessage(list, LB_SETITEMDATA, 0, static_cast<LPARAM>(kNoResultColumn));
    ::SendMessage(list, LB_SETITEMDATA, 2, 7);
    session->ApplyResultPicks(&wizard->GetPickList());
    const FitResultGroup& results = session->GetResultGroup(kFitResultsGroup);
    EXPECT_EQ(results.columns, (std::vector<DWORD>{kNoResultColumn, kNoResultColumn, 7}))
        << "as the page showed";
    EXPECT_EQ(std::vector<UINT>(results.checks.begin(), results.checks.begin() + 3),
              (std::vector<UINT>{0, 0, 1}));
    WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
}

// "View Constraints..." tells the fit's constraints, or plainly that there are none.
TEST_F(FitPages, ViewConstraintsTellsTheFitsConstraints) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::string head = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 2\r\n"
                             "[Equations]\r\nfit a + b * x to y\r\n";
    ORegressionSession constraints(fit, nullptr);
    for (const Case& c :
         {Case{"[Constraints]\r\na > 0\r\nb < 10\r\n", "The fit's constraints:\n\na > 0\r\nb < 10"},
          Case{"[Constraints]\r\n", "This fit has no constraints."},
          Case{"", "This fit has no constraints."}}) {
        const std::string text = head + c.text;
        ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::SetFitText>()(fit, text.c_str()), curvefit::kDone);
        ui.reset();
        ui.expectMessageBox(c.message, IDOK);
        constraints.ShowConstraints(nullptr);
        EXPECT_EQ(ui.pending(), 0u) << c.text;
    }
}

// More Iterations is offered while the fit has run out of iterations; each press goes on from
// where the run stopped and shows where it got, until the fit converges.
TEST_F(FitPages, MoreIterationsGoesOnUntilTheFitConverges) {
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    OFitDocItem* item = regression_testing::AddFit(doc, "Growth", regression_testing::kGrowthFit);
    ASSERT_NE(item, nullptr);
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 8; ++i) {
        x.push_back(i);
        y.push_back(2.5 * std::exp(0.4 * i));
    }
    xformeval::MemoryColumnSource columns({x, y});
    auto* growth = new ORegressionSession(fit, item);
    ASSERT_EQ(growth->Advance(1), kColumnStep);
    curvefit::FindFit(fit)->SetColumns(&columns);
    growth->SetPickedColumns({0, 1});
    ASSERT_EQ(growth->Advance(1), kFitRunStep);
    ASSERT_TRUE(growth->CanIterateMore()) << growth->GetFitOutcome().message;
    auto* wizard = OpenOver<CRegressionWizardDialog>(growth);
    ASSERT_NE(wizard, nullptr);
    HWND more = ::GetDlgItem(wizard->GetSafeHwnd(), IDC_WIZARD_PAGEBUTTON1);
    HWND list = ::GetDlgItem(wizard->GetSafeHwnd(), IDC_WIZARD_LIST);
    EXPECT_TRUE(::IsWindowVisible(more));
    int presses = 0;
    while (::IsWindowEnabled(more) && presses < 200) {
        ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WIZARD_PAGEBUTTON1, BN_CLICKED),
                      reinterpret_cast<LPARAM>(more));
        testing::pump();
        ++presses;
    }
    EXPECT_GT(presses, 0);
    EXPECT_EQ(growth->GetFitOutcome().state, static_cast<int>(curvefit::FitState::Converged));
    EXPECT_FALSE(::IsWindowEnabled(more)) << "a converged fit has nothing more to do";
    // The list shows the values the fit got to.
    char row[128] = {};
    ::SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    const std::string shown(row);
    ASSERT_EQ(shown.rfind("a\t", 0), 0u) << shown;
    EXPECT_NEAR(std::stod(shown.substr(2)), 2.5, 1e-6);
    wizard->DestroyWindow();
    testing::pump();
    doc.OnCloseDocument();
}
