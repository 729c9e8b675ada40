// A person's first road with a notebook in the running program: File/New gives a notebook
// window with its tree; sections are added; Save As writes a notebook file; after closing it,
// File/Open shows the same tree; opening it again while it is open brings the same notebook.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/common_controls.h"
#include "save_as.h"
#include "scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::ElementsAre;

using testing::BrowserOf;

namespace {

class NotebookRoundTrip : public testing::AppStarted<testing::Session> {
protected:
    // File/Close from the notebook's own window: after File/New the first worksheet's window
    // is the active one, and File/Close there closes only the worksheet.
    static bool CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
        if (ONBKBrowser* browser = BrowserOf(notebook))
            browser->GetParentFrame()->ActivateFrame();
        testing::pump();
        return testing::runCommand(mainWindow, ID_FILE_CLOSE);
    }

    // The browser's tree as "depth:label" lines.
    static std::vector<std::string> TreeLines(ONBKBrowser* browser) {
        std::vector<std::string> lines;
        const HWND tree = browser->GetTreeWindow();
        const auto next = [tree](UINT relation, HTREEITEM node) {
            return reinterpret_cast<HTREEITEM>(
                ::SendMessage(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(node)));
        };
        std::vector<std::pair<HTREEITEM, int>> stack{{next(TVGN_ROOT, nullptr), 0}};
        while (!stack.empty()) {
            auto [node, depth] = stack.back();
            stack.pop_back();
            if (!node)
                continue;
            char text[260] = {};
            TVITEM item{};
            item.mask = TVIF_HANDLE | TVIF_TEXT;
            item.hItem = node;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            lines.push_back(std::to_string(depth) + ":" + text);
            stack.push_back({next(TVGN_NEXT, node), depth});
            stack.push_back({next(TVGN_CHILD, node), depth + 1});
        }
        return lines;
    }

    testing::ScratchFolder folder_;
};

TEST_F(NotebookRoundTrip, NewSaveAsCloseAndOpenAgain) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_NE(BrowserOf(notebook), nullptr);

    ASSERT_NE(notebook->AddSection("Experiment A"), nullptr);
    ASSERT_NE(notebook->AddSection("Experiment B"), nullptr);
    testing::pump();
    const std::vector<std::string> before = TreeLines(BrowserOf(notebook));
    // A new notebook starts with a worksheet in a section of its own.
    EXPECT_THAT(before,
                ElementsAre("0:Notebook", "1:Section 1", "2:Data 1", "1:Experiment A", "1:Experiment B"));

    const std::string path = (folder_ / "Results.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(notebook->IsModified());
    EXPECT_EQ(std::string(notebook->GetTitle()), "Results.ONB");

    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), notebook));
    testing::pump();
    EXPECT_EQ(application->GetOpenDocumentCount(), 0);

    CDocument* reopened = application->OpenDocumentFile(path.c_str());
    ASSERT_NE(reopened, nullptr);
    testing::pump();
    auto* again = dynamic_cast<ONotebookDoc*>(reopened);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(BrowserOf(again), nullptr);
    EXPECT_EQ(TreeLines(BrowserOf(again)), before);
    EXPECT_FALSE(again->IsModified());

    // A notebook that is open already is brought forward, not opened twice.
    EXPECT_EQ(application->OpenDocumentFile(path.c_str()), reopened);
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);
}

// A notebook reopens as it was left: the worksheet window that was open at the save is open
// again, and its node in the tree shows it open. With "RetainNotebookAppearance" off the
// window stays closed and the node shows it closed.
TEST_F(NotebookRoundTrip, AReopenedNotebookShowsTheWindowsThatWereOpenAtTheSave) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ONotebookItem* item = nullptr;
    ASSERT_TRUE(notebook->FindNotebookItem("Data 1", &item));
    ASSERT_NE(item->GetView(), nullptr);

    const std::string path = (folder_ / "Left.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), notebook));
    testing::pump();
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    const auto reopen = [&]() -> ONotebookDoc* {
        auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
        testing::pump();
        return again;
    };
    const auto shownInTree = [](ONotebookDoc* doc, ONotebookEntry* entry) {
        ONBKBrowser* browser = BrowserOf(doc);
        TVITEM node{};
        node.mask = TVIF_HANDLE | TVIF_IMAGE;
        node.hItem = browser->FindNode(entry);
        ::SendMessage(browser->GetTreeWindow(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&node));
        return node.iImage == browser->GetImageIndex(entry->GetKind());
    };

    ONotebookDoc* again = reopen();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->FindNotebookItem("Data 1", &item)) << "the worksheet window is back";
    ASSERT_NE(item->GetView(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(item->GetView()->GetParentFrame()->GetSafeHwnd()));
    EXPECT_TRUE(shownInTree(again, again->FindEntry("Data 1")));
    EXPECT_FALSE(again->IsModified());
    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), again));
    testing::pump();

    AfxGetApp()->WriteProfileInt("Application", "RetainNotebookAppearance", 0);
    again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FindNotebookItem("Data 1", &item));
    EXPECT_FALSE(shownInTree(again, again->FindEntry("Data 1")));
    EXPECT_FALSE(again->FindEntry("Data 1")->GetFlags() & kEntryShown);
    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), again));
    testing::pump();
    AfxGetApp()->WriteProfileString("Application", "RetainNotebookAppearance", nullptr);
}

} // namespace

namespace {

// When the active notebook closes, the next notebook in the template's order becomes active;
// one held as the regression library without a window of its own is passed over.
TEST_F(NotebookRoundTrip, ClosingTheActiveNotebookActivatesTheNextOne) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* first = application->GetActiveNotebook();
    ASSERT_NE(first, nullptr);

    // A library notebook, held without a window.
    const std::string library = (folder_ / "Library.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), library);
    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), first));
    testing::pump();
    ASSERT_EQ(application->GetActiveNotebook(), nullptr);
    ASSERT_EQ(application->OpenRegressionLibrary(library.c_str(), FALSE), 1);

    application->NewNotebook();
    ONotebookDoc* second = application->GetActiveNotebook();
    ASSERT_NE(second, nullptr);
    // A changed notebook stays open when the next one takes over.
    second->SetModifiedFlag(TRUE);
    application->NewNotebook();
    ONotebookDoc* third = application->GetActiveNotebook();
    ASSERT_NE(third, second);
    testing::pump();
    second->SetModifiedFlag(FALSE);

    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), third));
    testing::pump();
    EXPECT_EQ(application->GetActiveNotebook(), second) << "the library is passed over";
    EXPECT_TRUE(CloseNotebook(app_->mainWindow(), second));
    testing::pump();
    EXPECT_EQ(application->GetActiveNotebook(), nullptr) << "only the library is left";
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);
}

} // namespace

namespace {

// The program's title names the active notebook, with "*" while it has unsaved changes.
TEST_F(NotebookRoundTrip, TheMainTitleNamesTheActiveNotebook) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    const auto title = [this] {
        testing::idle();
        CString text;
        app_->mainWindow()->GetWindowText(text);
        return std::string(text);
    };
    EXPECT_EQ(title(), "Corvida - " + std::string(notebook->GetTitle()));
    // The title is brought up to date when the frame is told to, as on every activation.
    notebook->SetModifiedFlag(TRUE);
    static_cast<CFrameWnd*>(app_->mainWindow())->DelayUpdateFrameTitle();
    EXPECT_EQ(title(), "Corvida - " + std::string(notebook->GetTitle()) + "*");
    notebook->SetModifiedFlag(FALSE);
}

} // namespace
