// A graph page's way through the running program: File/New Graph Page gives a page entry
// with its window over the page engine; a page with a graph is saved with the notebook and,
// after the notebook is closed and opened again, draws the same picture.
#include "app/cvd_notebook_app.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_client_item_view.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/gdi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

class PageItemRoad : public testing::Session {
protected:
    PageItemRoad() {
        folder_ = std::filesystem::temp_directory_path() / ("corvida-pageroad-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~PageItemRoad() override { std::filesystem::remove_all(folder_); }

    static OPageClientItem* FirstPage(ONotebookDoc* notebook) {
        for (POSITION pos = notebook->GetStartPosition(); pos;)
            if (auto* page = dynamic_cast<OPageClientItem*>(notebook->GetNextItem(pos)))
                return page;
        return nullptr;
    }

    // New Graph Page from the main window, the offer of a graph declined.
    OPageClientItem* NewPage(CWnd* mainWindow, ONotebookDoc* notebook) {
        ui.expectMessageBox(HasSubstr("create a graph"), IDNO);
        EXPECT_TRUE(testing::runCommand(mainWindow, kNewGraphPageItemCommand));
        testing::pump();
        return FirstPage(notebook);
    }

    static void CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
        for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
            if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
                browser->GetParentFrame()->ActivateFrame();
        testing::pump();
        EXPECT_TRUE(testing::runCommand(mainWindow, ID_FILE_CLOSE));
        testing::pump();
    }

    // The page at its true size at 96 dots per inch, as the page engine draws it for others.
    static QImage Picture(OPageClientItem* page) {
        const auto record =
            static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kSourceRecord, 0, 0));
        const auto width = page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageWidth, 0);
        const auto height =
            page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHeight, 0);
        QImage image(static_cast<int>(width * 96 / 1000), static_cast<int>(height * 96 / 1000),
                     QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const HDC dc = win::CreatePainterDC(&painter);
        auto* draw = pagewin::Entry<pagewin::Ordinal::DrawPage>();
        EXPECT_TRUE(draw && draw(record, 0, nullptr, dc, dc, 0, 0, 0, 0));
        win::ReleasePainterDC(dc);
        ::DeleteDC(dc);
        painter.end();
        return image;
    }

    std::filesystem::path folder_;
};

TEST_F(PageItemRoad, NewGraphPageGivesAnEntryAndItsWindowAtHalfSize) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);

    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(OCVDPageClientItem)));
    ONotebookEntry* entry = notebook->FindEntry(page->GetName());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryGraphPage);
    EXPECT_EQ(std::string(entry->GetStorageName()), std::string(page->GetName()) + "ONB");
    EXPECT_EQ(notebook->GetActiveItem(), page);

    auto* view = dynamic_cast<OCVDPageClientItemView*>(page->GetView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetPageWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(view->GetPageWindow()));
    EXPECT_EQ(view->GetZoomIndex(), kZoom50);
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

TEST_F(PageItemRoad, APageWithAGraphDrawsTheSamePictureAfterSaveCloseAndOpen) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    const std::string name(page->GetName());

    const LPARAM graph =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    ASSERT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageCreateGraph, graph),
              static_cast<LRESULT>(pagewin::kResultOk));
    const QImage before = Picture(page);
    ASSERT_FALSE(before.isNull());

    const std::string path = (folder_ / "Pages.ONB").string();
    ui.expectFile(path);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_SAVE_AS));
    testing::pump();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(page->IsModified());
    CloseNotebook(app.mainWindow(), notebook);
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    ONotebookItem* item = nullptr;
    if (!again->FindNotebookItem(name.c_str(), &item)) {
        ONotebookEntry* entry = again->FindEntry(name.c_str());
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(again->OpenEntry(entry, &item, TRUE));
    }
    auto* loaded = dynamic_cast<OPageClientItem*>(item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsModified());
    const QImage after = Picture(loaded);
    EXPECT_EQ(after, before) << "the reopened page draws what was saved";
    QImage blank(after.size(), after.format());
    blank.fill(Qt::white);
    EXPECT_NE(after, blank) << "the picture holds the graph";
    CloseNotebook(app.mainWindow(), again);
}

} // namespace
