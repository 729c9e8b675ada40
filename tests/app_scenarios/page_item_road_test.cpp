// A graph page's way through the running program: File/New Graph Page gives a page entry
// with its window over the page engine; a page with a graph is saved with the notebook and,
// after the notebook is closed and opened again, draws the same picture.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_client_item_view.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;

// Takes the started program through making, naming, saving and reopening graph pages, and compares
// three views of the same state: the page item, its notebook entry and the page window inside the
// frame. The first two tests leave a changed notebook open, so they queue the answer No for the
// save question. The last test closes its notebooks itself and carries just the file path, the
// page name and a picture across the close, because the item pointers end with the notebook.
class PageItemRoad : public testing::AppStarted<testing::PageScenario> {};

TEST_F(PageItemRoad, NewGraphPageGivesAnEntryAndItsWindowAtHalfSize) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);

    OPageClientItem* page = NewPage(app_->mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(OCVDPageClientItem)));
    ONotebookEntry* entry = notebook->FindEntry(page->GetName());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryGraphPage);
    // The storage name is derived from the page name: a page called Loose would be kept under
    // LooseONB.
    EXPECT_EQ(std::string(entry->GetStorageName()), std::string(page->GetName()) + "ONB");
    EXPECT_EQ(notebook->GetActiveItem(), page);

    OCVDPageClientItemView* view = ViewOf(page);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetPageWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(view->GetPageWindow()));
    EXPECT_EQ(view->GetZoomIndex(), kZoom50);
    // The view holds a zoom index while the page window answers in tenths of 100 %, so 5 is 50 %.
    // Both are checked because they are separate records of one setting.
    EXPECT_EQ(page->SendPageMessage(pagewin::message::kGetZoom, 0, 0), 5) << "a new page shows at 50 %";
    // The page takes its data from the notebook's worksheet, and says so in its title.
    ASSERT_NE(page->GetDataSourceItem(), nullptr);
    CString title;
    view->GetParentFrame()->GetWindowText(title);
    EXPECT_EQ(std::string(title),
              std::string(page->GetName()) + " - " + std::string(page->GetDataSourceItem()->GetName()));
    EXPECT_TRUE(notebook->IsModified());
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// A page without a data source is titled with its name alone; a renamed page's window follows.
TEST_F(PageItemRoad, TheWindowTitleIsTheNameAndTheDataSourcesName) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    const auto titleOf = [](OPageClientItem* item) {
        CString title;
        item->GetView()->GetParentFrame()->GetWindowText(title);
        return std::string(title);
    };

    OPageClientItem* alone = nullptr;
    // The null fourth argument is the data source; the later call passes the worksheet there and
    // gets the two-part title.
    ASSERT_TRUE(notebook->AddGraphPage("Loose", TRUE, &alone, nullptr, TRUE, nullptr));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetDataSourceItem(), nullptr);
    EXPECT_EQ(titleOf(alone), "Loose");

    ONotebookItem* worksheet = nullptr;
    ASSERT_TRUE(notebook->FindNotebookItem("Data 1", &worksheet));
    OPageClientItem* fed = nullptr;
    ASSERT_TRUE(notebook->AddGraphPage("Fed", TRUE, &fed, worksheet, TRUE, nullptr));
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(titleOf(fed), "Fed - Data 1");
    // Nothing is pumped between the rename and the next read, so SetName itself must have retitled
    // the frame by the time it returns.
    fed->SetName("Pressure");
    EXPECT_EQ(titleOf(fed), "Pressure - Data 1");
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageItemRoad, APageWithAGraphDrawsTheSamePictureAfterSaveCloseAndOpen) {
    ONotebookApp* application = GetNotebookApp();
    PageAt at;
    // A fatal assertion inside a helper leaves just the helper; this wrapper also stops the test,
    // which would otherwise go on with an unfilled PageAt.
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    const QImage before = Picture(at.page);
    ASSERT_FALSE(before.isNull());

    const std::string path = SaveAs(app_->mainWindow(), "Pages.ONB");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(at.page->IsModified());
    CloseNotebook(app_->mainWindow(), at.notebook);
    // With no document open, the page read next has to come from the file and not from memory.
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &again));
    EXPECT_FALSE(again.page->IsModified());
    EXPECT_EQ(ViewOf(again.page)->GetZoomIndex(), kZoom50);
    EXPECT_EQ(again.page->SendPageMessage(pagewin::message::kGetZoom, 0, 0), 5)
        << "the window shows the view's zoom";
    const QImage after = Picture(again.page);
    EXPECT_EQ(after, before) << "the reopened page draws what was saved";
    // Two empty pictures would be equal as well, so the result is also compared with a white
    // image. It has the same size and format, which leaves the pixels as the sole possible
    // difference.
    QImage blank(after.size(), after.format());
    blank.fill(Qt::white);
    EXPECT_NE(after, blank) << "the picture holds the graph";
    CloseNotebook(app_->mainWindow(), again.notebook);
}

} // namespace
