// The library half of the regression session over library files in a temporary folder, read
// back after each change: Save writes the edited equation into its entry, Save As into
// "User-Defined" under a new name (a name in use replaced only when the user agrees), New adds
// an equation written in the Regression dialog; Edit Code and Options change only the
// session's text, Cancel nothing; a read-only or unsavable library keeps its file; a library
// that cannot serve leaves the session without one and says why.

#include "regression/fit_test_notebook.h"
#include "regression/regression_session.h"
#include "scratch_folder.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_dialog.h"
#include "regression/standard_equations.h"
#include "util/dib.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/testing/scripted_ui.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kProfile = "CVD32.INI";
constexpr const char* kEdited = "f = y0+a*x+0*x^2\r\nfit f to y\r\n";

using regression_testing::Notebook;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Readonly(HWND dialog, int id) {
    return (GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
}

// The Regression dialog's script: the equations pane gets the text, then OK.
testing::ScriptedUi::DialogScript EditEquations(std::string equations) {
    return [equations](HWND dialog) {
        SetWindowText(GetDlgItem(dialog, IDC_FIT_EQUATIONS), equations.c_str());
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    };
}

testing::ScriptedUi::DialogScript Name(std::string name) {
    return [name](HWND ask) {
        SetWindowText(GetDlgItem(ask, IDC_EQUATION_NAME), name.c_str());
        SendMessage(ask, WM_COMMAND, IDOK, 0);
    };
}

class RegressionSessionLibrary : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
        WritePrivateProfileString("Recent Fit Library List", nullptr, nullptr, kProfile);
        ASSERT_FALSE(folder.empty());
        // No library opens by itself: the tests choose theirs.
        WritePrivateProfileString("Application", "FitTemplateFile", (folder / "none.OFL").string().c_str(),
                                  kProfile);
        library = (folder / "Lib.OFL").string();
        std::filesystem::copy_file(CORVIDA_FIT_LIBRARY, library);
        ASSERT_EQ(curvefit::Entry<curvefit::Ordinal::Open>()(&fit, AfxGetInstanceHandle(), 0, 1),
                  curvefit::kDone);
        session = std::make_unique<ORegressionSession>(fit, nullptr);
    }
    void TearDown() override {
        session.reset();
        curvefit::Entry<curvefit::Ordinal::Close>()(fit, 0);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        WritePrivateProfileString("Nonlinear Regression", nullptr, nullptr, kProfile);
        WritePrivateProfileString("Recent Fit Library List", nullptr, nullptr, kProfile);
        WritePrivateProfileString("Application", "FitTemplateFile", nullptr, kProfile);
        Session::TearDown();
    }
    // The library open with the straight line chosen.
    void ChooseLine() {
        ASSERT_TRUE(session->UseLibrary(library.c_str()));
        session->SetEquation("Polynomial", "Linear");
    }
    // The fit text of the equation in the library file as it is on disk now, with the name of
    // its section; empty texts when the file has no such equation.
    // The session holds the library open, so a copy of the file is read.
    std::pair<std::string, std::string> Stored(const std::string& path, const char* name) {
        const std::filesystem::path copy = folder / ("readback-" + std::to_string(++readBacks) + ".ONB");
        std::filesystem::copy_file(path, copy);
        return regression_testing::StoredFit(copy.string(), name);
    }
    static const StandardEquation& Line() { return StandardEquations()[0]; }

    CWinApp app;
    testing::ScriptedUi& ui = testing::scriptedUi();
    WORD fit = 0;
    testing::ScratchFolder folder;
    std::string library;
    std::unique_ptr<ORegressionSession> session;
    int readBacks = 0;
};

} // namespace

TEST_F(RegressionSessionLibrary, EditCodeThenSaveWritesTheEditedEquationIntoItsEntry) {
    ChooseLine();
    EXPECT_FALSE(session->IsEquationEdited());
    ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
    ASSERT_TRUE(session->EditEquation(FALSE));
    EXPECT_TRUE(session->IsEquationEdited());
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    EXPECT_NE(text.find("f = y0+a*x+0*x^2"), std::string::npos) << text;
    EXPECT_EQ(Stored(library, "Linear").second, Line().text) << "nothing is written before Save";

    ASSERT_TRUE(session->SaveEquation());
    EXPECT_FALSE(session->IsEquationEdited());
    const auto [section, stored] = Stored(library, "Linear");
    EXPECT_EQ(section, "Polynomial");
    EXPECT_EQ(stored, text);
    EXPECT_EQ(Stored(library, "Quadratic").second, StandardEquations()[1].text) << "other equations stay";
}

TEST_F(RegressionSessionLibrary, SaveAsAddsTheEquationToUserDefinedAndChoosesIt) {
    ChooseLine();
    ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
    ASSERT_TRUE(session->EditEquation(FALSE));
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    ui.expectDialog(IDD_ADD_EQUATION_AS, Name("My Line"));
    ASSERT_TRUE(session->SaveEquationAs());
    EXPECT_STREQ(session->GetSectionName(), "User-Defined");
    EXPECT_STREQ(session->GetEquationName(), "My Line");
    EXPECT_FALSE(session->IsEquationEdited());
    EXPECT_EQ(Stored(library, "My Line"), std::make_pair(std::string("User-Defined"), text));
    EXPECT_EQ(Stored(library, "Linear").second, Line().text) << "the original stays as it was";
    bool listed = false;
    for (const FitLibraryEquation& equation : session->GetEquations())
        listed = listed || (equation.section == "User-Defined" && equation.name == "My Line");
    EXPECT_TRUE(listed);
}

// A name in use is asked about: No changes nothing on disk, Yes replaces that equation.
TEST_F(RegressionSessionLibrary, SaveAsUnderANameInUseReplacesOnlyWhenTheUserAgrees) {
    ChooseLine();
    ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
    ASSERT_TRUE(session->EditEquation(FALSE));
    const std::string before = Bytes(library);
    ui.expectDialog(IDD_ADD_EQUATION_AS, Name("Quadratic"));
    ui.expectMessageBox(testing::HasSubstr("Quadratic is already in the library"), IDNO);
    EXPECT_FALSE(session->SaveEquationAs());
    EXPECT_EQ(Bytes(library), before);
    EXPECT_STREQ(session->GetEquationName(), "Linear");

    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    ui.expectDialog(IDD_ADD_EQUATION_AS, Name("Quadratic"));
    ui.expectMessageBox(testing::HasSubstr("Quadratic is already in the library"), IDYES);
    ASSERT_TRUE(session->SaveEquationAs());
    EXPECT_EQ(Stored(library, "Quadratic"), std::make_pair(StandardEquations()[1].section, text));
    EXPECT_STREQ(session->GetEquationName(), "Quadratic");
}

TEST_F(RegressionSessionLibrary, CancelledDialogsChangeNothing) {
    ChooseLine();
    const std::string before = Bytes(library);
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        SetWindowText(GetDlgItem(dialog, IDC_FIT_EQUATIONS), kEdited);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(session->EditEquation(FALSE));
    EXPECT_FALSE(session->IsEquationEdited());
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    EXPECT_EQ(text, Line().text);
    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_FALSE(session->SaveEquationAs());
    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_FALSE(session->NewEquation());
    EXPECT_EQ(Bytes(library), before);
}

// Options shows the equation with only its options writable.
TEST_F(RegressionSessionLibrary, OptionsKeepTheEquationsVariablesAndConstraintsReadOnly) {
    ChooseLine();
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        EXPECT_TRUE(Readonly(dialog, IDC_FIT_EQUATIONS));
        EXPECT_TRUE(Readonly(dialog, IDC_FIT_VARIABLES));
        EXPECT_TRUE(Readonly(dialog, IDC_FIT_CONSTRAINTS));
        EXPECT_FALSE(Readonly(dialog, IDC_FIT_ITERATIONS));
        SetWindowText(GetDlgItem(dialog, IDC_FIT_ITERATIONS), "321");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(session->EditEquation(TRUE));
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    EXPECT_NE(text.find("Iterations = 321"), std::string::npos) << text;
}

TEST_F(RegressionSessionLibrary, NewWritesANamedEquationIntoUserDefined) {
    ASSERT_TRUE(session->UseLibrary(library.c_str()));
    const std::string fitText = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = "
                                "1\r\n[Equations]\r\nf = a*x\r\nfit f to y\r\n";
    // A new equation has no name, so OK asks for one.
    ui.expectDialog(IDD_REGRESSION, [](HWND dialog) {
        SetWindowText(GetDlgItem(dialog, IDC_FIT_VARIABLES), "x = col(1)\r\ny = col(2)\r\n");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_PARAMETERS), "a = 1\r\n");
        SetWindowText(GetDlgItem(dialog, IDC_FIT_EQUATIONS), "f = a*x\r\nfit f to y\r\n");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    ui.expectDialog(IDD_ADD_EQUATION_AS, Name("Through Origin"));
    ASSERT_TRUE(session->NewEquation());
    EXPECT_STREQ(session->GetSectionName(), "User-Defined");
    EXPECT_STREQ(session->GetEquationName(), "Through Origin");
    const auto [section, stored] = Stored(library, "Through Origin");
    EXPECT_EQ(section, "User-Defined");
    EXPECT_NE(stored.find("f = a*x"), std::string::npos) << stored;
    EXPECT_NE(stored.find("a = 1"), std::string::npos) << stored;
}

// A library the user marked read-only, and one whose folder went away, keep their files and
// say so; the edit stays with the session.
TEST_F(RegressionSessionLibrary, AReadOnlyOrUnsavableLibraryKeepsItsFile) {
    const std::filesystem::path sub = folder / "sub";
    std::filesystem::create_directories(sub);
    std::filesystem::rename(library, sub / "Lib.OFL");
    library = (sub / "Lib.OFL").string();
    ChooseLine();
    ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
    ASSERT_TRUE(session->EditEquation(FALSE));
    const std::string before = Bytes(library);
    std::filesystem::permissions(library,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ui.expectMessageBox(testing::HasSubstr("is read-only: the equation was not saved"), IDOK);
    EXPECT_FALSE(session->SaveEquation());
    EXPECT_TRUE(session->IsEquationEdited());
    EXPECT_EQ(Bytes(library), before);

    // The folder the library was read from is gone: nothing can be written there, so the user
    // is asked where to save, as File/Save asks; cancelled, nothing is written.
    std::filesystem::permissions(library,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::filesystem::path moved = folder / "moved";
    std::filesystem::rename(sub, moved);
    const std::size_t asked = ui.questions().size();
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(session->SaveEquation());
    EXPECT_GT(ui.questions().size(), asked) << "the failed save is told";
    EXPECT_TRUE(session->IsEquationEdited());
    EXPECT_EQ(Bytes(moved / "Lib.OFL"), before);
}

// A notebook without equations, a missing file and a file that is no library leave the
// session without a library, each with its reason.
TEST_F(RegressionSessionLibrary, ALibraryThatCannotServeLeavesNone) {
    const std::string empty = (folder / "Empty.ONB").string();
    {
        Notebook doc;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnSaveDocument(empty.c_str()));
        doc.OnCloseDocument();
    }
    // A library whose one equation's contents are damaged.
    const std::string broken = (folder / "Broken.ONB").string();
    {
        Notebook doc;
        ASSERT_TRUE(doc.OnNewDocument());
        OFitDocItem* item = nullptr;
        ASSERT_TRUE(doc.AddFitItem("Broken", "Fits", TRUE, &item, TRUE, FALSE));
        item->SetFitText(Line().text);
        item->Delete(TRUE);
        IStorage* storage = doc.OpenItemStorage("Broken");
        ASSERT_NE(storage, nullptr);
        {
            COleStreamFile file;
            ASSERT_TRUE(file.CreateStream(storage, kFitContentsStream));
            const unsigned char bytes[] = {'a', 'b', 0x00, 0x05}; // ends inside a run token
            file.Write(bytes, sizeof bytes);
        }
        ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
        storage->Release();
        ASSERT_TRUE(doc.OnSaveDocument(broken.c_str()));
        doc.OnCloseDocument();
    }
    const std::string junk = (folder / "Junk.OFL").string();
    std::ofstream(junk) << "not a notebook";
    struct Case {
        std::string path;
        std::vector<const char*> messages;
    };
    // A file that is there but no notebook, and a damaged equation, are reported by the
    // notebook that reads them first.
    for (const Case& c : {Case{empty, {"This library contains no equations."}},
                          Case{broken,
                               {"Unable to read the item Broken: it is damaged",
                                "None of the equations in this library could be opened."}},
                          Case{(folder / "Gone.OFL").string(), {"could not be opened"}},
                          Case{junk, {"Failed to open document."}}}) {
        SCOPED_TRACE(c.path);
        ChooseLine();
        for (const char* message : c.messages)
            ui.expectMessageBox(testing::HasSubstr(message), IDOK);
        EXPECT_FALSE(session->UseLibrary(c.path.c_str()));
        EXPECT_EQ(session->GetLibraryDocument(), nullptr);
        EXPECT_TRUE(session->GetLibraryPath().IsEmpty());
        EXPECT_TRUE(session->GetEquationName().IsEmpty());
        EXPECT_EQ(session->GetNextStep(), 0u);
        ui.verifyAllUsed();
        ui.reset();
    }
}

// A plain fit-text file is a library of its one equation; browsing to it takes it into the
// recent list.
TEST_F(RegressionSessionLibrary, BrowsingToAFitFileMakesItTheLibrary) {
    const std::string fitFile = (folder / "line.FIT").string();
    std::ofstream(fitFile, std::ios::binary) << Line().text;
    ui.expectFile(fitFile);
    ASSERT_TRUE(session->BrowseLibrary());
    ASSERT_EQ(session->GetEquations().size(), 1u);
    session->SetEquation(session->GetEquations()[0].section, session->GetEquations()[0].name);
    std::string text;
    ASSERT_TRUE(session->GetEquationText(text));
    EXPECT_EQ(text, Line().text);
    EXPECT_STREQ(session->GetLibraryPath(), fitFile.c_str());
    ASSERT_NE(session->GetRecentLibraries(), nullptr);
    EXPECT_STREQ((*session->GetRecentLibraries())[0], fitFile.c_str());
    const auto& request = std::get<ui::FileRequest>(ui.questions().back().request);
    EXPECT_NE(request.filter.find("Regression Library (*.OFL)|*.ofl"), std::string::npos) << request.filter;
    EXPECT_NE(request.filter.find("Ostrel Fit File (*.FIT)|*.FIT"), std::string::npos) << request.filter;
    // Nothing can be written back into a fit-text file's library.
    session->SetStep(kFitEquationChoiceStep);
    EXPECT_FALSE(session->IsPageButtonEnabled(2));
    EXPECT_TRUE(session->IsPageButtonEnabled(4));
}

// The chosen equation is drawn dark on white; without a choice there is no picture.
TEST_F(RegressionSessionLibrary, ThePictureShowsTheChosenEquation) {
    ASSERT_TRUE(session->UseLibrary(library.c_str()));
    CDIB picture;
    EXPECT_FALSE(session->GetEquationPicture(picture, 0));
    EXPECT_TRUE(picture.IsEmpty());
    session->SetEquation("Polynomial", "Linear");
    ASSERT_TRUE(session->GetEquationPicture(picture, 0));
    ASSERT_EQ(picture.GetColorCount(), 256);
    EXPECT_GT(picture.GetWidth(), 20);
    int dark = 0;
    for (std::size_t i = 0; i < picture.GetBitsSize(); ++i)
        dark += picture.GetBits()[i] < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

// The page buttons by step: Save only with an edit, the library step's Browse always and Open
// for a library file held in the background.
TEST_F(RegressionSessionLibrary, PageButtonsAreEnabledWhenTheyCanAct) {
    struct Row {
        UINT step;
        bool chosen;
        bool edited;
        std::array<bool, 4> enabled;
    };
    for (const Row& row : {Row{kFitEquationChoiceStep, false, false, {false, false, true, false}},
                           Row{kFitEquationChoiceStep, true, false, {false, true, true, true}},
                           Row{kFitEquationChoiceStep, true, true, {true, true, true, true}},
                           Row{kFitEquationStep, true, false, {false, true, true, true}},
                           Row{kFitEquationStep, true, true, {true, true, true, true}},
                           Row{kFitResultsStep, true, false, {false, false, false, false}},
                           Row{kFitLibraryStep, false, false, {true, true, false, false}}}) {
        SCOPED_TRACE(testing::Message() << "step " << row.step << (row.chosen ? " chosen" : "")
                                        << (row.edited ? " edited" : ""));
        session.reset(); // the library is let go before the next session reads it
        session = std::make_unique<ORegressionSession>(fit, nullptr);
        ASSERT_TRUE(session->UseLibrary(library.c_str()));
        if (row.chosen)
            session->SetEquation("Polynomial", "Linear");
        if (row.edited) {
            ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
            ASSERT_TRUE(session->EditEquation(FALSE));
        }
        session->SetStep(row.step);
        for (int button = 1; button <= 4; ++button)
            EXPECT_EQ(session->IsPageButtonEnabled(button) != FALSE,
                      row.enabled[static_cast<std::size_t>(button - 1)])
                << "button " << button;
    }
}

// The wizard opened on a notebook's fit item: Save writes the edit into that item, which stays
// the session's, and into the notebook's file.
TEST_F(RegressionSessionLibrary, SavingTheFitItemTheWizardWasOpenedOnKeepsIt) {
    session.reset();
    const std::string path = (folder / "Work.ONB").string();
    Notebook doc;
    ASSERT_TRUE(doc.OnNewDocument());
    OFitDocItem* item = nullptr;
    ASSERT_TRUE(doc.AddFitItem("Line", "Work", TRUE, &item, TRUE, FALSE));
    item->SetFitText(Line().text);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.SetPathName(path.c_str(), FALSE);
    {
        ORegressionSession onItem(fit, item);
        ASSERT_EQ(onItem.GetStep(), kFitEquationStep);
        ui.expectDialog(IDD_REGRESSION, EditEquations(kEdited));
        ASSERT_TRUE(onItem.EditEquation(FALSE));
        ASSERT_TRUE(onItem.SaveEquation());
        ASSERT_EQ(onItem.GetFitItem(), item);
        EXPECT_NE(item->GetFitText().find("f = y0+a*x+0*x^2"), std::string::npos) << item->GetFitText();
        EXPECT_EQ(Stored(path, "Line"), std::make_pair(std::string("Work"), item->GetFitText()));
    }
    doc.OnCloseDocument();
}
