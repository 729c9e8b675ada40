// The Zizarudiva Vodiri's window over a session, without a worksheet: the equation page lists
// the library's equations and takes a click at once, Back and Next follow the session's steps,
// the library page lists the libraries, and Cancel takes the window and the session away.

#include "list_box_texts.h"
#include "regression/regression_wizard_dialog.h"
#include "regression/wizard_test_session.h"
#include "scratch_folder.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/picking_wizard.h"
#include "regression/regression_session.h"
#include "regression/standard_equations.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class RegressionWizardDialog : public regression_testing::WizardTestSession {
protected:
    // A copy of the standard library in the test's folder.
    std::string Library() override {
        if (folder.empty())
            return {};
        library = (folder / "STANDARD.OFL").string();
        std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, library);
        return library;
    }
    // The wizard over a new session, registered as the program's one picking wizard.
    CRegressionWizardDialog* Open() {
        session = new ORegressionSession(fit, nullptr);
        auto* wizard = new CRegressionWizardDialog(nullptr, session);
        EXPECT_TRUE(wizard->IsOpen());
        SetActivePicker(session, nullptr);
        SetPickingWizard(wizard);
        testing::pump();
        return wizard;
    }
    HWND Item(CRegressionWizardDialog* wizard, int id) { return ::GetDlgItem(wizard->GetSafeHwnd(), id); }
    void Command(CRegressionWizardDialog* wizard, int id, int code) {
        ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code),
                      reinterpret_cast<LPARAM>(Item(wizard, id)));
        testing::pump();
    }
    std::vector<std::string> ListTexts(CRegressionWizardDialog* wizard) {
        return testing::ListBoxTexts(Item(wizard, IDC_WIZARD_LIST));
    }

    testing::ScratchFolder folder;
    std::string library;
};

TEST_F(RegressionWizardDialog, TheEquationPageListsTheLibraryAndTakesAClick) {
    CRegressionWizardDialog* wizard = Open();
    ASSERT_EQ(session->GetStep(), kFitEquationChoiceStep);
    CString caption;
    wizard->GetWindowText(caption);
    EXPECT_STREQ(caption, "Zizarudiva Vodiri");
    // The sections in the combo, the first section's equations by name in the list.
    HWND sections = Item(wizard, IDC_WIZARD_TYPE);
    std::vector<std::string> expectedSections;
    std::vector<std::string> firstSection;
    for (const auto& equation : StandardEquations()) {
        if (expectedSections.empty() || expectedSections.back() != equation.section)
            expectedSections.push_back(equation.section);
        if (equation.section == StandardEquations()[0].section)
            firstSection.push_back(equation.name);
    }
    ASSERT_EQ(::SendMessage(sections, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(expectedSections.size()));
    EXPECT_EQ(::SendMessage(sections, CB_GETCURSEL, 0, 0), 0);
    const std::vector<std::string> texts = ListTexts(wizard);
    ASSERT_EQ(texts, firstSection);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1], StandardEquations()[1].name);
    EXPECT_FALSE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_NEXT)));
    EXPECT_TRUE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_BACK)));
    EXPECT_FALSE(::IsWindowEnabled(Item(wizard, IDOK)));

    ::SendMessage(Item(wizard, IDC_WIZARD_LIST), LB_SETCURSEL, 1, 0);
    Command(wizard, IDC_WIZARD_LIST, LBN_SELCHANGE);
    EXPECT_STREQ(session->GetSectionName(), StandardEquations()[1].section.c_str());
    EXPECT_STREQ(session->GetEquationName(), StandardEquations()[1].name.c_str());
    EXPECT_TRUE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_NEXT)));

    // Next leads to the columns of the equation's variables; Back returns to the list, which
    // shows the choice.
    Command(wizard, IDC_WIZARD_NEXT, BN_CLICKED);
    EXPECT_EQ(session->GetStep(), kColumnStep);
    EXPECT_EQ(session->GetPickCount(), 2);
    EXPECT_FALSE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_NEXT))) << "no column is picked";
    Command(wizard, IDC_WIZARD_BACK, BN_CLICKED);
    EXPECT_EQ(session->GetStep(), kFitEquationChoiceStep);
    EXPECT_EQ(::SendMessage(Item(wizard, IDC_WIZARD_LIST), LB_GETCURSEL, 0, 0), 1);

    // Another section in the combo: its equations are listed and the first is taken.
    const std::string& lastSection = expectedSections.back();
    ::SendMessage(sections, CB_SETCURSEL, expectedSections.size() - 1, 0);
    Command(wizard, IDC_WIZARD_TYPE, CBN_SELENDOK);
    std::vector<std::string> lastNames;
    for (const auto& equation : StandardEquations()) {
        if (equation.section == lastSection)
            lastNames.push_back(equation.name);
    }
    EXPECT_EQ(ListTexts(wizard), lastNames);
    EXPECT_STREQ(session->GetSectionName(), lastSection.c_str());
    EXPECT_STREQ(session->GetEquationName(), lastNames.front().c_str());
    EXPECT_EQ(::SendMessage(Item(wizard, IDC_WIZARD_LIST), LB_GETCURSEL, 0, 0), 0);

    // Back again: the library page lists the standard library as the chosen one.
    Command(wizard, IDC_WIZARD_BACK, BN_CLICKED);
    EXPECT_EQ(session->GetStep(), kFitLibraryStep);
    HWND combo = Item(wizard, IDC_WIZARD_TYPE);
    ASSERT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 1);
    char chosen[512] = {};
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessage(combo, CB_GETCURSEL, 0, 0)),
                  reinterpret_cast<LPARAM>(chosen));
    EXPECT_EQ(std::string(chosen), "Corvida Fit Library") << "the standard library shows under its own name";
    ASSERT_EQ(session->GetLibraryChoices().size(), 1u);
    EXPECT_EQ(session->GetLibraryChoices()[0].path.str(), library);
    EXPECT_FALSE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_BACK)));
    EXPECT_TRUE(::IsWindowEnabled(Item(wizard, IDC_WIZARD_NEXT)));
}

TEST_F(RegressionWizardDialog, CancelTakesTheWindowAndTheSessionAway) {
    Open();
    Command(dynamic_cast<CRegressionWizardDialog*>(GetPickingWizard()), IDCANCEL, BN_CLICKED);
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
}

} // namespace
