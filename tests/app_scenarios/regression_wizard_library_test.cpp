// The Zizarudiva Vodiri's library and equation pages in the running program: the user browses
// to a library file of their own, chooses the straight line, changes its code in the
// Regression dialog (the picture and the fit follow the change), saves it as "My Line", which
// the library file holds in "User-Defined" when it is read again; "&Open" shows the library
// in a window of the program and the wizard goes on with that notebook.
#include "regression_wizard_scenario.h"

#include "regression/fit_test_notebook.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_dialog.h"

#include "app/notebook_app.h"
#include "platform/classlib/doctempl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

using namespace graph_wizard_testing;

constexpr const char* kEdited = "f = y0+a*x+0*x^2\r\nfit f to y\r\n";

class RegressionWizardLibrary : public RegressionWizardRoad {
protected:
    // The section and fit text of the equation in a copy of the library file as it is now.
    std::pair<std::string, std::string> Stored(const std::string& path, const char* name) {
        const std::filesystem::path copy = folder_ / "readback.ONB";
        std::filesystem::remove(copy);
        std::filesystem::copy_file(path, copy);
        return regression_testing::StoredFit(copy.string(), name);
    }
    static std::string WindowText(int id) {
        char text[256] = {};
        ::GetWindowText(Item(id), text, sizeof text);
        return text;
    }
    static bool Shown(int id) { return ::IsWindowVisible(Item(id)) != FALSE; }
    static bool Enabled(int id) { return ::IsWindowEnabled(Item(id)) != FALSE; }
    // The wizard on its library page.
    void OpenOnTheLibraryPage() {
        ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
        testing::pump();
        ASSERT_NE(RegressionWizard(), nullptr);
        ASSERT_EQ(Session()->GetStep(), kFitEquationChoiceStep) << "the standard library is open";
        Click(IDC_WIZARD_BACK);
        ASSERT_EQ(Session()->GetStep(), kFitLibraryStep);
    }
};

} // namespace

TEST_F(RegressionWizardLibrary, ABrowsedLibrarysEditedLineIsSavedAsMyLine) {
    StartWithLine();
    const std::string mine = (folder_ / "Mine.OFL").string();
    std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, mine);
    OpenOnTheLibraryPage();
    EXPECT_EQ(WindowText(IDC_WIZARD_PAGEBUTTON1), "&Browse...");
    EXPECT_EQ(WindowText(IDC_WIZARD_PAGEBUTTON1 + 1), "&Open");
    EXPECT_TRUE(Shown(IDC_WIZARD_PAGEBUTTON1) && Enabled(IDC_WIZARD_PAGEBUTTON1));
    EXPECT_FALSE(Shown(IDC_WIZARD_PAGEBUTTON1 + 2));

    ui.expectFile(mine);
    Click(IDC_WIZARD_PAGEBUTTON1);
    EXPECT_STREQ(Session()->GetLibraryPath(), mine.c_str());
    HWND combo = Item(IDC_WIZARD_TYPE);
    EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 0) << "the browsed library stands first, chosen";
    ASSERT_TRUE(Enabled(IDC_WIZARD_NEXT));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
    EXPECT_EQ(WindowText(IDC_WIZARD_PAGEBUTTON1 + 2), "New...");
    EXPECT_EQ(RegressionWizard()->GetPicture(), nullptr) << "no equation is chosen";
    ASSERT_TRUE(ChooseText("Polynomial: Linear"));
    ASSERT_NE(RegressionWizard()->GetPicture(), nullptr);
    const long pictureWidth = RegressionWizard()->GetPicture()->GetWidth();
    EXPECT_FALSE(Enabled(IDC_WIZARD_PAGEBUTTON1)) << "nothing to save";
    EXPECT_TRUE(Enabled(IDC_WIZARD_PAGEBUTTON1 + 1));

    // Edit Code: the equation gains a term; the picture shows the longer line.
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        ::SetWindowText(::GetDlgItem(dialog, IDC_FIT_EQUATIONS), kEdited);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    Click(IDC_WIZARD_PAGEBUTTON1 + 3);
    EXPECT_TRUE(Enabled(IDC_WIZARD_PAGEBUTTON1)) << "the edit can be saved";
    ASSERT_NE(RegressionWizard()->GetPicture(), nullptr);
    EXPECT_GT(RegressionWizard()->GetPicture()->GetWidth(), pictureWidth);
    std::string text;
    ASSERT_TRUE(Session()->GetEquationText(text));

    ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
        ::SetWindowText(::GetDlgItem(ask, IDC_EQUATION_NAME), "My Line");
        ::SendMessage(ask, WM_COMMAND, IDOK, 0);
    });
    Click(IDC_WIZARD_PAGEBUTTON1 + 1);
    EXPECT_STREQ(Session()->GetEquationName(), "My Line");
    HWND list = Item(IDC_WIZARD_LIST);
    const auto chosen = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(ListTexts()[static_cast<std::size_t>(chosen)], "My Line");
    EXPECT_EQ(ComboSelection(), "User-Defined") << "the new equation's section is shown";
    EXPECT_FALSE(Enabled(IDC_WIZARD_PAGEBUTTON1)) << "saved";

    // The saved equation is the one fitted: its extra term is 0 at the best fit.
    ASSERT_NO_FATAL_FAILURE(PickTheColumnsAndFit());
    ASSERT_TRUE(Session()->GetFitOutcome().usable);

    Click(IDCANCEL);
    EXPECT_EQ(Stored(mine, "My Line"), std::make_pair(std::string("User-Defined"), text));
    EXPECT_NE(text.find("f = y0+a*x+0*x^2"), std::string::npos) << text;
    ExpectWorksheetUntouched();
}

TEST_F(RegressionWizardLibrary, OpenShowsTheLibraryInAWindowAndTheWizardGoesOnWithIt) {
    StartWithLine();
    OpenOnTheLibraryPage();
    const CString library = Session()->GetLibraryPath();
    ASSERT_TRUE(Enabled(IDC_WIZARD_PAGEBUTTON1 + 1));
    Click(IDC_WIZARD_PAGEBUTTON1 + 1);
    ONotebookDoc* shown = nullptr;
    CDocTemplate* notebooks = GetNotebookApp()->GetNotebookTemplate();
    for (POSITION pos = notebooks->GetFirstDocPosition(); pos;) {
        auto* doc = dynamic_cast<ONotebookDoc*>(notebooks->GetNextDoc(pos));
        if (doc && doc != notebook_)
            shown = doc;
    }
    ASSERT_NE(shown, nullptr) << "the library is a notebook of the program";
    EXPECT_STREQ(shown->GetPathName(), library);
    EXPECT_EQ(Session()->GetLibraryDocument(), shown);
    EXPECT_FALSE(Enabled(IDC_WIZARD_PAGEBUTTON1 + 1)) << "it is open already";
    const std::vector<FitLibraryChoice>& choices = Session()->GetLibraryChoices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0].pDoc, shown);
    EXPECT_EQ(choices[0].text.str(), "Corvida Fit Library");

    // Its equations are the wizard's.
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
    EXPECT_TRUE(ChooseText("Polynomial: Linear"));
    EXPECT_NE(RegressionWizard()->GetPicture(), nullptr);
    Click(IDCANCEL);
}

// On the results page Save As keeps the fitted line under a new name, its parameters starting
// from the values the fit found (y = 1 + 2x).
TEST_F(RegressionWizardLibrary, TheFittedLineIsSavedWithItsParametersAsStartingValues) {
    StartWithLine();
    FitTheLine();
    ASSERT_TRUE(Session()->GetFitOutcome().usable);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ASSERT_TRUE(Session()->IsPageButtonEnabled(2));
    ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
        ::SetWindowText(::GetDlgItem(ask, IDC_EQUATION_NAME), "Fitted Line");
        ::SendMessage(ask, WM_COMMAND, IDOK, 0);
    });
    Click(IDC_WIZARD_PAGEBUTTON1 + 1);
    const std::string library = Session()->GetLibraryPath().str();
    Click(IDCANCEL);
    const auto [section, text] = Stored(library, "Fitted Line");
    EXPECT_EQ(section, "User-Defined");
    const auto value = [&text = text](const std::string& name) {
        const auto at = text.find("\r\n" + name + " = ");
        return at == std::string::npos ? -1.0 : std::stod(text.substr(at + name.size() + 5));
    };
    EXPECT_NEAR(value("y0"), 1.0, 1e-6) << text;
    EXPECT_NEAR(value("a"), 2.0, 1e-6) << text;
    EXPECT_NE(text.find("f = y0+a*x"), std::string::npos) << text;
    ExpectWorksheetUntouched();
}

// A notebook read from a CSV file, with an equation added to it, chosen as the library: the
// equation the wizard adds is not written as a notebook over the CSV file; the user is asked
// where to save the notebook, as File/Save asks, and the CSV file stays byte for byte.
TEST_F(RegressionWizardLibrary, ALibraryReadFromACsvFileIsSavedWhereTheUserSays) {
    StartWithLine();
    const std::string csv = (folder_ / "run.csv").string();
    const std::string csvBytes = "x,y\n1,3\n2,5\n3,7\n";
    std::ofstream(csv, std::ios::binary) << csvBytes;
    ui.expectFile(csv, 3);
    ASSERT_TRUE(testing::runCommand(main_, kFileOpenCommand));
    testing::pump();
    ONotebookDoc* fromCsv = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(fromCsv, nullptr);
    ASSERT_NE(fromCsv, notebook_);
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        ::SetWindowText(::GetDlgItem(dialog, IDC_FIT_EQUATIONS), "f = a*x\r\nfit f to y\r\n");
        testing::scriptedUi().expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
            ::SetWindowText(::GetDlgItem(ask, IDC_EQUATION_NAME), "Slope");
            ::SendMessage(ask, WM_COMMAND, IDOK, 0);
        });
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(fromCsv->NewRegressionItem());

    // The wizard over the typed worksheet, the CSV's notebook chosen as the library.
    UseWorksheetOf(notebook_);
    OpenOnTheLibraryPage();
    ui.expectFile(csv);
    Click(IDC_WIZARD_PAGEBUTTON1);
    ASSERT_EQ(Session()->GetLibraryDocument(), fromCsv);
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitEquationChoiceStep);
    ASSERT_TRUE(ChooseText("Section 2: Slope"));

    // Save As ("Add As") of the chosen equation: the notebook goes where the user says.
    const std::string saved = (folder_ / "run.ONB").string();
    ui.expectDialog(IDD_ADD_EQUATION_AS, [](HWND ask) {
        ::SetWindowText(::GetDlgItem(ask, IDC_EQUATION_NAME), "Slope Again");
        ::SendMessage(ask, WM_COMMAND, IDOK, 0);
    });
    ui.expectFile(saved);
    Click(IDC_WIZARD_PAGEBUTTON1 + 1);
    std::ifstream in(csv, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), csvBytes);
    const auto [section, text] = Stored(saved, "Slope Again");
    EXPECT_NE(text.find("f = a*x"), std::string::npos) << text;
    // The saved notebook is the library the next session opens, not the CSV file.
    ASSERT_NE(Session()->GetRecentLibraries(), nullptr);
    ASSERT_GT(Session()->GetRecentLibraries()->GetSize(), 0);
    EXPECT_EQ(std::string((*Session()->GetRecentLibraries())[0]), saved);
    Click(IDCANCEL);
}
