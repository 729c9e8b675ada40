// The product notebook inside the running program: the notebook server it belongs to, the
// page-template notebook held in the background, the regression library, Close All.
#include "app_started.h"
#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "recording_engines.h"
#include "scratch_folder.h"

#include "app/class_ids.h"
#include "app/cvd_notebook_app.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/wnd.h"
#include "platform/ole/compobj.h"
#include "platform/win/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testing::NotebookCount;
using testing::Notebooks;

namespace {

// Checks which notebooks the running application holds without a window, and what makes it let go
// of them. Files are written into a scratch folder, mostly by the program's own notebook, and
// named to the application through its profile or passed by path. NotebookCount then shows whether
// a refused file left a document behind, whether a repeated request opened a second copy, and what
// Close All spared. Expected message boxes are queued before the call that raises them.
constexpr const char* kProfile = "CVD32.INI";
constexpr const char* kNotATemplate = "This type of file is not a valid template file.";

// The base class starts the application in SetUp and ends it in TearDown, so engines_ and folder_
// exist before it starts and outlive it.
class BackgroundNotebooks : public testing::AppStarted<testing::Session> {
protected:
    // Started this way the application opens no notebook of its own, so the tests can count from
    // zero.
    std::vector<std::string> Arguments() const override { return {"/dde"}; }
    std::string File(const char* name) const { return (folder_ / name).string(); }

    // A notebook file written by the program's own notebook.
    std::string WriteNotebook(const char* name) {
        // The notebook is closed again before the path is returned, so the file is free to be
        // opened and the count is back where it was. The checks are EXPECT and not ASSERT because
        // a fatal assertion cannot be used in a function that returns a value.
        const std::string path = File(name);
        auto* notebook = dynamic_cast<OCVDNotebookDoc*>(Notebooks()->CreateNewDocument());
        EXPECT_NE(notebook, nullptr);
        EXPECT_TRUE(notebook->OnNewDocument());
        EXPECT_TRUE(notebook->DoSave(path.c_str(), TRUE));
        notebook->OnCloseDocument();
        return path;
    }
    static CLSID RootClass(const std::string& path) {
        IStorage* root = nullptr;
        // Stays null if the storage cannot be opened or read, so the caller's comparison with the
        // real class id fails too.
        CLSID clsid = CLSID_NULL;
        // Exclusive sharing needs the file to be open nowhere else, so the notebook that wrote it
        // must be closed first.
        EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
                  S_OK);
        if (root) {
            EXPECT_EQ(ReadClassStg(root, &clsid), S_OK);
            root->Release();
        }
        return clsid;
    }

    app_test::RecordingEngines engines_;
    testing::ScratchFolder folder_;
};

TEST_F(BackgroundNotebooks, NotebooksBelongToTheNotebookServerAndRecordItsClassId) {
    auto* notebook = dynamic_cast<OCVDNotebookDoc*>(Notebooks()->CreateNewDocument());
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->OnNewDocument());
    ASSERT_NE(notebook->m_pFactory, nullptr);
    EXPECT_EQ(notebook->m_pFactory->GetClassID(), kNotebookPageClsid);
    // The class id is held in two places, the factory the notebook belongs to and the notebook's
    // own stored copy, and both are compared.
    EXPECT_EQ(*notebook->GetStoredClassId(), kNotebookPageClsid);
    const std::string path = File("First.ONB");
    ASSERT_TRUE(notebook->DoSave(path.c_str(), TRUE));
    // Saved under a name, it is registered under it for links.
    EXPECT_TRUE(notebook->IsRegistered());
    EXPECT_EQ(notebook->GetMoniker(), path);
    notebook->OnCloseDocument();
    EXPECT_EQ(RootClass(path), kNotebookPageClsid);

    // Opened again (in the background, as it has no window), it belongs to the server and
    // its next save records the class id again.
    auto* reopened = dynamic_cast<OCVDNotebookDoc*>(Notebooks()->CreateNewDocument());
    // Set before the file is opened, so the notebook already counts as a background one while it
    // loads.
    reopened->SetOpenedOnRequest(TRUE);
    ASSERT_TRUE(reopened->OnOpenDocument(path.c_str()));
    EXPECT_EQ(reopened->m_pFactory->GetClassID(), kNotebookPageClsid);
    EXPECT_EQ(*reopened->GetStoredClassId(), kNotebookPageClsid);
    EXPECT_EQ(reopened->GetMoniker(), path);
    // Starts null, so a call that answers S_OK without filling it in would still be caught by the
    // comparison.
    CLSID reported = CLSID_NULL;
    EXPECT_EQ(reopened->m_xCVDPersistFile.GetClassID(&reported), S_OK);
    EXPECT_EQ(reported, kNotebookPageClsid);
    reopened->OnCloseDocument();
}

TEST_F(BackgroundNotebooks, ThePageTemplateIsHeldInTheBackgroundUntilReleased) {
    auto* product = GetCVDNotebookApp();
    const std::string path = WriteNotebook("Pages.ONB");
    ASSERT_EQ(NotebookCount(), 0);

    // A folder is not a page template; nothing is reported.
    WritePrivateProfileString("Application", "PageTemplateFile", folder_.c_str(), kProfile);
    // The profile is read on each request: this call sees the folder, and the one after the next
    // write sees the notebook, without a restart.
    product->OpenPageTemplate();
    EXPECT_EQ(product->GetBackgroundNotebook(), nullptr);
    EXPECT_TRUE(ui.questions().empty());

    WritePrivateProfileString("Application", "PageTemplateFile", path.c_str(), kProfile);
    product->OpenPageTemplate();
    OCVDNotebookDoc* held = product->GetBackgroundNotebook();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsOpenedOnRequest());
    EXPECT_EQ(held->GetPathName(), path);
    EXPECT_EQ(held->GetFirstViewPosition(), nullptr);
    // Asked again, the same notebook stays held.
    product->OpenPageTemplate();
    EXPECT_EQ(product->GetBackgroundNotebook(), held);
    EXPECT_EQ(NotebookCount(), 1);

    // Close All closes the ordinary notebooks and leaves the background one.
    auto* other = Notebooks()->CreateNewDocument();
    ASSERT_TRUE(other->OnNewDocument());
    // The held template and the new notebook.
    EXPECT_EQ(NotebookCount(), 2);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kWindowCloseAllCommand));
    EXPECT_EQ(NotebookCount(), 1);
    EXPECT_EQ(product->GetBackgroundNotebook(), held);

    // Released without a window, it is closed.
    product->ReleasePageTemplate();
    EXPECT_EQ(product->GetBackgroundNotebook(), nullptr);
    EXPECT_EQ(NotebookCount(), 0);

    // Closed by anyone else, the application no longer holds it.
    product->OpenPageTemplate();
    ASSERT_NE(product->GetBackgroundNotebook(), nullptr);
    // The notebook is closed directly and not through ReleasePageTemplate. The application has to
    // clear its own pointer, or it would keep one to a closed document.
    product->GetBackgroundNotebook()->OnCloseDocument();
    EXPECT_EQ(product->GetBackgroundNotebook(), nullptr);
}

TEST_F(BackgroundNotebooks, APageTemplateThatCannotBeReadLeavesNoNotebookBehind) {
    const std::string path = File("Pages.txt");
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the application opens the file.
    std::ofstream(path) << "1\t2\n";
    WritePrivateProfileString("Application", "PageTemplateFile", path.c_str(), kProfile);
    // Unlike a folder, which is passed over in silence, a readable file of the wrong kind is
    // reported.
    ui.expectMessageBox(kNotATemplate, IDOK);
    GetCVDNotebookApp()->OpenPageTemplate();
    EXPECT_EQ(GetCVDNotebookApp()->GetBackgroundNotebook(), nullptr);
    EXPECT_EQ(NotebookCount(), 0);
}

TEST_F(BackgroundNotebooks, OpeningTheHeldPageTemplateByNameGivesItAWindow) {
    auto* product = GetCVDNotebookApp();
    const std::string path = WriteNotebook("Pages.ONB");
    WritePrivateProfileString("Application", "PageTemplateFile", path.c_str(), kProfile);
    product->OpenPageTemplate();
    OCVDNotebookDoc* held = product->GetBackgroundNotebook();
    ASSERT_NE(held, nullptr);
    // The path matches the notebook already held, so that same document comes back instead of a
    // second copy being loaded from the file.
    EXPECT_EQ(product->OpenDocumentFile(path.c_str()), held);
    EXPECT_NE(held->GetFirstViewPosition(), nullptr);
    EXPECT_EQ(product->GetActiveNotebook(), held);
    // Already in a window, it is returned as it is.
    EXPECT_EQ(product->OpenDocumentFile(path.c_str()), held);
}

TEST_F(BackgroundNotebooks, TheRegressionLibraryIsHeldAndAFailedOneLeavesNothing) {
    ONotebookApp* notebookApp = GetNotebookApp();

    ui.expectMessageBox(::testing::HasSubstr("cannot be found"), IDOK);
    // The answer is 0 when no library could be held and 1 when one is.
    EXPECT_EQ(notebookApp->OpenRegressionLibrary(File("Missing.ONB").c_str(), FALSE), 0);

    const std::string text = File("Library.txt");
    std::ofstream(text) << "1\t2\n";
    // A library held without a window takes no foreign file: it is refused, then as a library.
    ui.expectMessageBox("Failed to open document.", IDOK);
    ui.expectMessageBox("Unable to read Regression Library", IDOK);
    EXPECT_EQ(notebookApp->OpenRegressionLibrary(text.c_str(), FALSE), 0);
    EXPECT_EQ(NotebookCount(), 0);

    const std::string path = WriteNotebook("Library.ONB");
    WritePrivateProfileString("Application", "FitTemplateFile", path.c_str(), kProfile);
    // With null for the path, the file is the one named by FitTemplateFile in the profile, as the
    // path name checked below confirms.
    EXPECT_EQ(notebookApp->OpenRegressionLibrary(nullptr, FALSE), 1);
    auto* library = dynamic_cast<ONotebookDoc*>(notebookApp->GetRegressionLibrary());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsInRegression());
    EXPECT_EQ(library->GetPathName(), path);
    EXPECT_EQ(NotebookCount(), 1);
    // Asked again, the open notebook is held.
    EXPECT_EQ(notebookApp->OpenRegressionLibrary(path.c_str(), FALSE), 1);
    EXPECT_EQ(notebookApp->GetRegressionLibrary(), library);
    EXPECT_EQ(NotebookCount(), 1);

    // Close All leaves a library without a window; closed, it is no longer held.
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kWindowCloseAllCommand));
    EXPECT_EQ(NotebookCount(), 1);
    // As with the page template, a close from outside must clear the application's pointer to the
    // library.
    library->OnCloseDocument();
    EXPECT_EQ(notebookApp->GetRegressionLibrary(), nullptr);
}

TEST_F(BackgroundNotebooks, AFitFileIsHeldAsALibraryOfItsOneEquation) {
    ONotebookApp* notebookApp = GetNotebookApp();
    const std::string path = File("LINE.FIT");
    // Binary mode keeps each \r\n exactly as written on every platform.
    std::ofstream(path, std::ios::binary) << "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\n"
                                             "a = 1\r\n[Equations]\r\nf = a*x\r\nfit f to y\r\n";
    EXPECT_EQ(notebookApp->OpenRegressionLibrary(path.c_str(), FALSE), 1);
    auto* library = dynamic_cast<ONotebookDoc*>(notebookApp->GetRegressionLibrary());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetPathName(), path);
    // The library counts as imported although its path name is still that of the .FIT file.
    EXPECT_TRUE(library->IsImported());
    int equations = 0;
    // GetNext moves pos on and sets it to null after the last entry, so the loop header has no
    // step of its own.
    for (POSITION pos = library->GetEntryList()->GetHeadPosition(); pos;)
        if (static_cast<ONotebookEntry*>(library->GetEntryList()->GetNext(pos))->IsFitItem())
            ++equations;
    EXPECT_EQ(equations, 1);
    library->OnCloseDocument();
    EXPECT_EQ(notebookApp->GetRegressionLibrary(), nullptr);
}

TEST_F(BackgroundNotebooks, CloseAllStopsAtACancelledQuestion) {
    auto* first = Notebooks()->CreateNewDocument();
    ASSERT_TRUE(first->OnNewDocument());
    // The title is what the save question names further down.
    first->SetTitle("First");
    // Only this notebook is changed, so it alone can raise a question.
    first->SetModifiedFlag(TRUE);
    auto* second = Notebooks()->CreateNewDocument();
    ASSERT_TRUE(second->OnNewDocument());
    ui.expectCancel(testing::QuestionKind::MessageBox);
    // True because the command was handled, even though the cancelled question stopped it.
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kWindowCloseAllCommand));
    // The unchanged second notebook is still open as well: the cancel ended the whole round and
    // did not merely skip the first.
    EXPECT_EQ(NotebookCount(), 2);
    // Answered No, both go.
    ui.expectMessageBox("Save changes to First?", IDNO);
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kWindowCloseAllCommand));
    EXPECT_EQ(NotebookCount(), 0);
}

} // namespace
