// The regression session: where the Zizarudiva Vodiri starts (a first use, the most recent
// library with its last equation, a fit item), its steps and page kinds, and what it keeps in
// the profile: the data format, the result options and the last section and equation, which
// are written only while the library that was open is the most recent one.

#include "regression/fit_test_notebook.h"
#include "regression/regression_session.h"
#include "scratch_folder.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "regression/fit_data_format.h"
#include "regression/fit_doc_item.h"
#include "regression/standard_equations.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kProfile = "CVD32.INI";
constexpr const char* kSection = "Nonlinear Regression";
constexpr const char* kRecentSection = "Recent Fit Library List";

using regression_testing::Notebook;

// A missing key and an empty value both come back as an empty string. Text longer than 511
// characters is cut off, and one pair of quotes enclosing the stored value is removed by the
// profile reader.
std::string ProfileText(const char* section, const char* key) {
    char buffer[512] = {};
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, kProfile);
    return buffer;
}

// Each test gets a fresh fixture: an empty regression profile, its own engine handle in `fit` and
// a scratch folder for libraries. A session reads the profile as it is constructed, so a test must
// write its profile entries before it declares the session.
class RegressionSession : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // A null key deletes the whole section. Doing this before the test as well as after it
        // keeps choices left by an interrupted run from deciding where a session starts.
        WritePrivateProfileString(kSection, nullptr, nullptr, kProfile);
        WritePrivateProfileString(kRecentSection, nullptr, nullptr, kProfile);
        auto open = curvefit::Entry<curvefit::Ordinal::Open>();
        ASSERT_NE(open, nullptr);
        // Open stores the new handle in `fit`, which every session in these tests is built on. If
        // an assertion fails here the test body is skipped, but TearDown still runs, so TearDown
        // looks up Close again before calling it.
        ASSERT_EQ(open(&fit, AfxGetInstanceHandle(), 0, 1), curvefit::kDone);
        ASSERT_FALSE(folder.empty());
        NoLibrary();
    }
    void TearDown() override {
        if (auto close = curvefit::Entry<curvefit::Ordinal::Close>())
            close(fit, 0);
        WritePrivateProfileString(kSection, nullptr, nullptr, kProfile);
        WritePrivateProfileString(kRecentSection, nullptr, nullptr, kProfile);
        // Only this one key is deleted, because the Application section may hold other settings.
        // The program folder is restored next, since it belongs to the whole process and would
        // otherwise still point at this test's folder in later tests.
        WritePrivateProfileString("Application", "FitTemplateFile", nullptr, kProfile);
        win::SetProgramFolder(programFolder);
        Session::TearDown();
    }
    // A copy of the standard library in the test's folder.
    std::string Library(const char* name) {
        const std::string path = (folder / name).string();
        // copy_file throws when the target already exists, so a test can ask for each library name
        // only once.
        std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, path);
        return path;
    }
    // A library named first in the recent list.
    std::string RecentLibrary(const char* name) {
        const std::string path = Library(name);
        WritePrivateProfileString(kRecentSection, "Library1", path.c_str(), kProfile);
        return path;
    }
    // No recent library and no library where the profile says the standard one is.
    void NoLibrary() {
        // The key is pointed at a file that does not exist rather than deleted. Without the key a
        // session falls back to the library beside the program, and the result would depend on
        // what is installed there.
        WritePrivateProfileString("Application", "FitTemplateFile", (folder / "none.OFL").string().c_str(),
                                  kProfile);
    }

    CWinApp app;
    WORD fit = 0;
    testing::ScratchFolder folder;
    // Read while the fixture is constructed, before a test can call SetProgramFolder, so that
    // TearDown has the original folder to put back.
    const std::string programFolder = win::ProgramFolder();
};

TEST_F(RegressionSession, WithoutALibraryTheWizardStartsAtTheLibraryWithTheFirstFormat) {
    ORegressionSession session(fit, nullptr);
    EXPECT_EQ(session.GetKind(), kRegressionPicker);
    EXPECT_EQ(session.GetStep(), kFitLibraryStep);
    // Step 0 stands for "no step": there is nothing before the library step, and nothing after it
    // until a library is open.
    EXPECT_EQ(session.GetPreviousStep(), 0u);
    EXPECT_EQ(session.GetNextStep(), 0u) << "no library is open to go on with";
    EXPECT_EQ(session.GetDataFormatIndex(), 0);
    EXPECT_TRUE(session.GetLibraryPath().IsEmpty());
    ASSERT_NE(session.GetRecentLibraries(), nullptr);
    CString caption;
    session.GetCaption(caption);
    EXPECT_STREQ(caption, "Zizarudiva Vodiri");
}

// On first use the standard library beside the program is open, with its equations listed.
TEST_F(RegressionSession, FirstUseOpensTheStandardLibraryBesideTheProgram) {
    const std::string path = Library("STANDARD.OFL");
    win::SetProgramFolder(folder.string());
    // SetUp pointed this key at a missing file. It has to be deleted for the session to look for
    // STANDARD.OFL in the program folder set above.
    WritePrivateProfileString("Application", "FitTemplateFile", nullptr, kProfile);
    ORegressionSession session(fit, nullptr);
    EXPECT_EQ(session.GetStep(), kFitEquationChoiceStep);
    EXPECT_STREQ(session.GetLibraryPath(), path.c_str());
    EXPECT_EQ(session.GetDataFormatIndex(), 0);
    // The size is asserted, not just expected, because the lines below index the first equation of
    // the list.
    ASSERT_EQ(session.GetEquations().size(), StandardEquations().size());
    EXPECT_STREQ(session.GetEquations()[0].section, StandardEquations()[0].section.c_str());
    EXPECT_STREQ(session.GetEquations()[0].name, StandardEquations()[0].name.c_str());
    EXPECT_TRUE(session.GetEquationName().IsEmpty());
    EXPECT_EQ(session.GetNextStep(), 0u) << "no equation is chosen yet";

    session.SetEquation("Polynomial", "Linear");
    std::string text;
    ASSERT_TRUE(session.GetEquationText(text));
    EXPECT_EQ(text, StandardEquations()[0].text);
    EXPECT_EQ(session.GetNextStep(), kColumnStep);
}

TEST_F(RegressionSession, TheMostRecentLibraryOpensWithItsLastEquation) {
    const StandardEquation& last = StandardEquations().back();
    const std::string path = RecentLibrary("Mine.OFL");
    // The names are written in quotes, which the profile reader strips again, so the session is
    // expected to return the plain names.
    WritePrivateProfileString(kSection, "LastSection", QuoteName(last.section).c_str(), kProfile);
    WritePrivateProfileString(kSection, "LastEquation", QuoteName(last.name).c_str(), kProfile);
    WritePrivateProfileString(kSection, "LastTypesIndex", "5", kProfile);
    {
        // The inner scope ends the first session before LastEquation is overwritten, so that
        // nothing it saves as it ends can replace the name written for the second session.
        ORegressionSession session(fit, nullptr);
        EXPECT_EQ(session.GetStep(), kFitEquationChoiceStep);
        EXPECT_STREQ(session.GetLibraryPath(), path.c_str());
        EXPECT_STREQ(session.GetSectionName(), last.section.c_str());
        EXPECT_STREQ(session.GetEquationName(), last.name.c_str());
        EXPECT_EQ(session.GetDataFormatIndex(), 5);
        EXPECT_EQ(session.GetNextStep(), kColumnStep);
    }
    // An equation the library no longer holds is not chosen.
    WritePrivateProfileString(kSection, "LastEquation", "\"Gone\"", kProfile);
    ORegressionSession session(fit, nullptr);
    EXPECT_STREQ(session.GetLibraryPath(), path.c_str());
    EXPECT_TRUE(session.GetEquationName().IsEmpty());
}

TEST_F(RegressionSession, AMissingRecentLibraryOrABadFormatIndexIsNotTaken) {
    WritePrivateProfileString(kRecentSection, "Library1", (folder / "gone.OFL").string().c_str(), kProfile);
    // One index below the range and two above it. Each falls back to format 0, whereas the 5
    // stored in the previous test is accepted. The key is rewritten for every pass, so no pass
    // depends on what an earlier session left behind.
    for (const char* index : {"-3", "9", "99999"}) {
        WritePrivateProfileString(kSection, "LastTypesIndex", index, kProfile);
        ORegressionSession session(fit, nullptr);
        EXPECT_EQ(session.GetStep(), kFitLibraryStep) << index;
        EXPECT_TRUE(session.GetLibraryPath().IsEmpty()) << index;
        EXPECT_EQ(session.GetDataFormatIndex(), 0) << index;
    }
}

TEST_F(RegressionSession, AFitItemStartsAtItsEquationInItsNotebook) {
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    OFitDocItem* item = nullptr;
    // The first argument is the equation's name and the second its section, which is how the
    // session reports them below.
    ASSERT_TRUE(doc.AddFitItem("Line", "Work", TRUE, &item, TRUE, FALSE));
    ASSERT_NE(item, nullptr);
    {
        // The session works on `doc` and `item`, so its scope closes before OnCloseDocument is
        // called.
        ORegressionSession session(fit, item);
        EXPECT_EQ(session.GetStep(), kFitEquationStep);
        EXPECT_EQ(session.GetLibraryDocument(), &doc);
        EXPECT_EQ(session.GetFitItem(), item);
        EXPECT_STREQ(session.GetEquationName(), "Line");
        EXPECT_STREQ(session.GetSectionName(), "Work");
        EXPECT_EQ(session.GetPreviousStep(), kFitEquationChoiceStep);
    }
    doc.OnCloseDocument();
}

TEST_F(RegressionSession, TheLastEquationIsKeptOnlyForTheMostRecentLibrary) {
    const std::string recent = RecentLibrary("STANDARD.OFL");
    {
        // The saved names are checked after this scope, once the session has ended. The expected
        // text is the bare name, as ProfileText drops enclosing quotes.
        ORegressionSession session(fit, nullptr);
        session.SetEquation("Polynomial", "Linear");
    }
    EXPECT_EQ(ProfileText(kRecentSection, "Library1"), recent);
    EXPECT_EQ(ProfileText(kSection, "LastSection"), "Polynomial");
    EXPECT_EQ(ProfileText(kSection, "LastEquation"), "Linear");

    // A notebook that is not the most recent library leaves the last equation alone.
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    OFitDocItem* item = nullptr;
    ASSERT_TRUE(doc.AddFitItem("Mine", "Work", TRUE, &item, TRUE, FALSE));
    {
        // This session has an equation of its own, "Mine" in "Work", and would overwrite the two
        // keys if it saved them. The checks after the scope expect the names left by the first
        // session.
        ORegressionSession session(fit, item);
        EXPECT_STREQ(session.GetEquationName(), "Mine");
    }
    EXPECT_EQ(ProfileText(kSection, "LastSection"), "Polynomial");
    EXPECT_EQ(ProfileText(kSection, "LastEquation"), "Linear");
    doc.OnCloseDocument();
}

TEST_F(RegressionSession, StepsGoBackAndShowTheirPages) {
    struct Row {
        UINT step;
        int pageKind;
        UINT previous;
    };
    // The previous step follows from the current step alone, not from the steps visited. The rows
    // jump about on purpose: kColumnStep comes right after kFitGraphStep here, yet its previous
    // step is still kFitEquationChoiceStep.
    const Row rows[] = {
        {kFitLibraryStep, 11, 0},
        {kFitEquationChoiceStep, 12, kFitLibraryStep},
        {kFitEquationStep, 7, kFitEquationChoiceStep},
        {kFitRunStep, 8, kColumnStep},
        {kFitResultsStep, 9, kFitRunStep},
        {kFitGraphStep, 10, kFitResultsStep},
        {kColumnStep, kPickPage, kFitEquationChoiceStep},
        {5, kPickPage, kColumnStep},
    };
    ORegressionSession session(fit, nullptr);
    for (const Row& row : rows) {
        session.SetStep(row.step);
        EXPECT_EQ(session.GetPageKind(row.step), row.pageKind) << row.step;
        EXPECT_EQ(session.GetPreviousStep(), row.previous) << row.step;
    }
}

TEST_F(RegressionSession, TheDataFormatDecidesHowASelectionIsPicked) {
    const struct {
        int code;
        int mode;
    } rows[] = {{kFitFormatXYPair, 0}, {kFitFormatManyZ, 1}, {kFitFormatXYManyZ, 2}, {kFitFormatXYZ, 0}};
    ORegressionSession session(fit, nullptr);
    for (const auto& row : rows) {
        // The session takes a position in the format list while the table names format codes, so
        // the code is searched for first. A code that is not in the list leaves -1, and the
        // assertion below stops the test before that reaches the session.
        int index = -1;
        for (int i = 0; i < FitDataFormatCount(); ++i) {
            if (FitDataFormatCode(i) == row.code)
                index = i;
        }
        ASSERT_GE(index, 0) << row.code;
        session.SetDataFormatIndex(index);
        EXPECT_EQ(session.GetSelectionMode(), row.mode) << row.code;
    }
}

TEST_F(RegressionSession, ResultOptionsStartFromTheirDefaultsAndAreSavedForTheNextSession) {
    {
        ORegressionSession session(fit, nullptr);
        // The group is returned by reference, so the assignments below change the session's own
        // options, and SaveChoices then writes them to the profile.
        FitResultGroup& results = session.GetResultGroup(kFitResultsGroup);
        EXPECT_EQ(session.GetCurrentGroup(), kFitResultsGroup);
        EXPECT_EQ(results.checks, (std::vector<UINT>{1, 1, 1, 1, 0}));
        EXPECT_EQ(results.columns, (std::vector<DWORD>(3, kNoResultColumn)))
            << "no column is written unasked";
        results.checks = {0, 1, 0, 1, 1};
        results.columns = {7, 8, 9};
        FitResultGroup& plotColumns = session.GetResultGroup(kFitGraphColumnsGroup);
        EXPECT_TRUE(plotColumns.checks.empty());
        plotColumns.columns = {2, 3, 4};
        // The two checks go to separate keys: the 1 is read back as LastAddPlotCheck and the 0 as
        // LastCreateGraphCheck. Likewise the third plot column, 4, becomes LastRegressionPlotZCol.
        session.GetResultGroup(kFitGraphGroup).checks = {1, 0};
        session.SetDataFormatIndex(3);
        session.SaveChoices();
    }
    EXPECT_EQ(ProfileText(kSection, "LastAddEquationCheck"), "1");
    EXPECT_EQ(ProfileText(kSection, "LastRegressionPlotZCol"), "4");
    EXPECT_EQ(ProfileText(kSection, "LastAddPlotCheck"), "1");
    EXPECT_EQ(ProfileText(kSection, "LastCreateGraphCheck"), "0");

    // A second session on the same handle can know these values only through the profile, which
    // shows that they are read back as well as written.
    ORegressionSession next(fit, nullptr);
    EXPECT_EQ(next.GetDataFormatIndex(), 3);
    EXPECT_EQ(next.GetResultGroup(kFitResultsGroup).checks, (std::vector<UINT>{0, 1, 0, 1, 1}));
    EXPECT_EQ(next.GetResultGroup(kFitResultsGroup).columns, (std::vector<DWORD>{7, 8, 9}));
    EXPECT_EQ(next.GetResultGroup(kFitGraphColumnsGroup).columns, (std::vector<DWORD>{2, 3, 4}));
}

// The road through the steps: the equation's variables are picked from columns, and the fit
// runs as its step is entered; only a fit that found usable parameters may finish.
TEST_F(RegressionSession, TheChosenEquationIsFittedToThePickedColumns) {
    RecentLibrary("STANDARD.OFL");
    ORegressionSession session(fit, nullptr);
    session.SetEquation("Polynomial", "Linear");
    EXPECT_EQ(session.Advance(1), kColumnStep);
    EXPECT_EQ(session.GetVariableNames(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(session.GetPickCount(), 2);
    CString label;
    // Pick entries are counted from 1, so entry 2 is the second variable, y. Nothing follows the
    // colon because no column is picked yet.
    session.GetPickEntryText(label, 2);
    EXPECT_STREQ(label, "y: ");
    EXPECT_EQ(session.GetNextStep(), 0u) << "no column is picked yet";
    EXPECT_EQ(session.CanFinish(), 0);

    // The data lie on y = 1 + 3x with y in column 0 and x in column 1: x = 2 goes with y = 7. The
    // source is handed over by address and must stay alive while fits run.
    xformeval::MemoryColumnSource columns({{4, 7, 10, 13}, {1, 2, 3, 4}});
    curvefit::FindFit(fit)->SetColumns(&columns);
    // Columns are given in the order of the variable names and counted from 0, so x takes column 1
    // and y column 0. Swapped, the same points would give an intercept of -1/3 and a slope of 1/3
    // instead of 1 and 3.
    session.SetPickedColumns({1, 0});
    ASSERT_EQ(session.GetNextStep(), kFitRunStep);
    EXPECT_EQ(session.Advance(1), kFitRunStep);
    const WizardFitOutcome& outcome = session.GetFitOutcome();
    ASSERT_TRUE(outcome.usable) << outcome.message;
    ASSERT_EQ(outcome.parameters.size(), 2u);
    EXPECT_EQ(outcome.parameters[0].name, "y0");
    EXPECT_NEAR(std::stod(outcome.parameters[0].value), 1.0, 1e-9);
    EXPECT_NEAR(std::stod(outcome.parameters[1].value), 3.0, 1e-9);
    EXPECT_EQ(session.CanFinish(), 0) << "without a worksheet view the results can only be seen";
    ODataView worksheetView;
    session.SetPickedView(&worksheetView);
    EXPECT_EQ(session.CanFinish(), 1);
    EXPECT_EQ(session.GetPreviousStep(), kColumnStep);

    // An empty column gives the equation no start: the reason is told and Finish stays off.
    session.SetStep(kColumnStep);
    // The source has only columns 0 and 1, so index 2 leaves x without values.
    session.SetPickedColumns({2, 0});
    session.Advance(1);
    EXPECT_FALSE(session.GetFitOutcome().usable);
    EXPECT_NE(session.GetFitOutcome().message.find("initial value of \"y0\""), std::string::npos)
        << session.GetFitOutcome().message;
    // The worksheet view picked earlier is still set, so it is the failed fit alone that turns
    // Finish off.
    EXPECT_EQ(session.CanFinish(), 0);
}

// A fit item's equation that runs out of iterations may go on ("More Iterations") until it
// converges on the parameters of the data.
TEST_F(RegressionSession, MoreIterationsGoOnWhereTheRunStopped) {
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    OFitDocItem* item = regression_testing::AddFit(doc, "Growth", regression_testing::kGrowthFit);
    ASSERT_NE(item, nullptr);
    {
        ORegressionSession session(fit, item);
        ASSERT_EQ(session.GetStep(), kFitEquationStep);
        EXPECT_EQ(session.Advance(1), kColumnStep);
        EXPECT_EQ(session.GetVariableNames(), (std::vector<std::string>{"x", "y"}));
        std::vector<double> x, y;
        // The points lie exactly on y = 2.5 exp(0.4 x) for x = 0 to 7, starting at 2.5 and about
        // 3.73, so a converged fit must return 2.5 and 0.4.
        for (int i = 0; i < 8; ++i) {
            x.push_back(i);
            y.push_back(2.5 * std::exp(0.4 * i));
        }
        xformeval::MemoryColumnSource columns({x, y});
        curvefit::FindFit(fit)->SetColumns(&columns);
        session.SetPickedColumns({0, 1});
        session.Advance(1);
        // The first run has to stop short of convergence. Otherwise the loop below would not run
        // at all and the continuation would go untested.
        ASSERT_TRUE(session.CanIterateMore()) << session.GetFitOutcome().message;
        // The limit of 200 keeps a fit that never converges from hanging the test; the check of
        // the state after the loop then reports it.
        int runs = 0;
        while (session.CanIterateMore() && runs < 200) {
            session.IterateMore();
            ++runs;
        }
        const WizardFitOutcome& outcome = session.GetFitOutcome();
        EXPECT_EQ(outcome.state, static_cast<int>(curvefit::FitState::Converged)) << outcome.message;
        ASSERT_EQ(outcome.parameters.size(), 2u);
        EXPECT_NEAR(std::stod(outcome.parameters[0].value), 2.5, 1e-6);
        EXPECT_NEAR(std::stod(outcome.parameters[1].value), 0.4, 1e-6);
        // A converged fit has nothing more to do.
        session.IterateMore();
        // IterateMore was called here without asking CanIterateMore first, so a call on a finished
        // fit must leave its state unchanged.
        EXPECT_EQ(session.GetFitOutcome().state, static_cast<int>(curvefit::FitState::Converged));
    }
    doc.OnCloseDocument();
}

TEST_F(RegressionSession, CancelForgetsThePickedView) {
    ORegressionSession session(fit, nullptr);
    CWnd view;
    session.SetPickedView(&view);
    // The session holds only a pointer to the view, which it does not own. Cancel must drop both
    // that pointer and the cached worksheet, so that neither is used after the window is gone.
    EXPECT_EQ(session.OnCancel(), 1);
    EXPECT_EQ(session.GetPickedView(), nullptr);
    EXPECT_EQ(session.GetCachedWorksheet(), nullptr);
}

} // namespace

namespace {

// A fit item's equation whose text cannot be read: the column step names the fault with its
// line and position and offers no pick, and Next stays off.
TEST_F(RegressionSession, TheColumnStepNamesTheFaultOfATextThatCannotBeRead) {
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The eighth line of this text, counted from 1, opens two parentheses and closes one. That is
    // the line the fault must name.
    OFitDocItem* item =
        regression_testing::AddFit(doc, "Broken",
                                   "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\n"
                                   "a = 1\r\nb = 1\r\n[Equations]\r\nf = a*(1-exp(-b*x)\r\n"
                                   "fit f to y\r\n");
    ASSERT_NE(item, nullptr);
    {
        ORegressionSession session(fit, item);
        // The unreadable text does not keep the column step from being entered; it blocks only the
        // way on from there.
        ASSERT_EQ(session.Advance(1), kColumnStep);
        // rfind with start 0 can match only at the beginning, so a result of 0 means that the
        // message starts with this text. The position itself is left open.
        EXPECT_EQ(session.GetTextFault().rfind("line 8, position ", 0), 0u) << session.GetTextFault();
        CString instruction;
        session.GetStepInstruction(instruction, 0);
        EXPECT_NE(std::string(instruction).find("cannot be read: line 8, position "), std::string::npos)
            << instruction.GetString();
        EXPECT_EQ(session.GetPickCount(), 0);
        EXPECT_EQ(session.GetNextStep(), 0u);

        // Corrected, the equation's variables are listed and the fault is gone.
        item->SetFitText("[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 1\r\n"
                         "[Equations]\r\nf = a*(1-exp(-b*x))\r\nfit f to y\r\n");
        // The text was changed on the item directly, so the session has to be told. Stepping back
        // and advancing again then enters the column step anew, where the variables are listed
        // from the corrected text.
        session.OnFitItemChanged(item);
        session.SetStep(kFitEquationStep);
        ASSERT_EQ(session.Advance(1), kColumnStep);
        EXPECT_EQ(session.GetTextFault(), "");
        EXPECT_EQ(session.GetVariableNames(), (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(session.GetPickCount(), 2);
    }
    doc.OnCloseDocument();
}

} // namespace
