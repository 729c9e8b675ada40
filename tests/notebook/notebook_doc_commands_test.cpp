// The notebook's View/Data, View/Page and View/Statistics commands named and checked after
// its current items, and the test whether a file is the regression library.

#include "notebook_session.h"
#include "notebook_test_util.h"

#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>

using namespace nbtest;

namespace {

// A graph page as the notebook sees it: it reports itself as the current page.
class PageItem : public TestItem {
public:
    explicit PageItem(ONotebookDoc* doc) : TestItem(doc, kEntryGraphPage) {}
    void ReportDataSource(ONotebookItem**, ONotebookItem**, ONotebookItem** other) override { *other = this; }
};

// A worksheet view that carries View/Statistics out itself, counting the times.
class StatisticsView : public ODataView {
public:
    void OnViewStatistics() { ++shown; }
    int shown = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StatisticsView, ODataView)
    ON_COMMAND(kViewStatisticsCommand, OnViewStatistics)
END_MESSAGE_MAP()

class DocCommands : public NotebookSession<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        ONotebookEntry* section = doc->AddSection(nullptr);
        ONotebookEntry* data = doc->NewEntry(kEntryWorksheet, "Data 1", doc.get(), section);
        data->Place();
        ONotebookEntry* page = doc->NewEntry(kEntryGraphPage, "Graph Page 1", doc.get(), section);
        page->Place();
        worksheet = new TestItem(doc.get(), kEntryWorksheet);
        worksheet->CreateIn(data);
        pageItem = new PageItem(doc.get());
        pageItem->CreateIn(page);
    }
    void TearDown() override {
        doc->SetBrowserView(nullptr);
        doc->OnCloseDocument();
        doc.reset();
        NotebookSession::TearDown();
    }
    std::string State(UINT id) {
        const testing::CommandState state = testing::commandState(doc.get(), id);
        return std::string(state.enabled ? "on " : "off ") + (state.check ? "checked " : "") +
               state.text.value_or("<none>");
    }

    TestItem* worksheet = nullptr;
    PageItem* pageItem = nullptr;
};

} // namespace

TEST_F(DocCommands, ViewDataAndViewPageFollowTheCurrentItems) {
    EXPECT_EQ(State(kViewDataCommand), "off Data");
    EXPECT_EQ(State(kViewPageCommand), "off Page");

    doc->SetCurrentItem(worksheet, FALSE);
    EXPECT_EQ(State(kViewDataCommand), "on checked Data 1\tF4");
    EXPECT_EQ(State(kViewPageCommand), "off Page");

    // The page becomes active; the worksheet stays the current data item.
    doc->SetCurrentItem(pageItem, FALSE);
    EXPECT_EQ(State(kViewDataCommand), "on Data 1\tF4");
    EXPECT_EQ(State(kViewPageCommand), "on checked Graph Page 1\tF7");

    // Without a data item the page offers its data only where the notebook has its tree.
    worksheet->Delete(FALSE);
    worksheet = nullptr;
    EXPECT_EQ(State(kViewDataCommand), "off Data");
    ONBKBrowser browser;
    doc->SetBrowserView(&browser);
    EXPECT_EQ(State(kViewDataCommand), "on Data for Graph Page 1...\tF4");
    doc->SetBrowserView(nullptr);
}

TEST_F(DocCommands, ViewStatisticsIsNamedAfterTheWorksheetAndGoesToItsViewWhenTheViewTakesIt) {
    EXPECT_EQ(State(kViewStatisticsCommand), "off Statistics");

    // A current worksheet whose view has no statistics of its own: named, not offered.
    doc->SetCurrentItem(worksheet, FALSE);
    EXPECT_EQ(State(kViewStatisticsCommand), "off Statistics - Data 1 \tF6");
    EXPECT_FALSE(testing::runCommand(doc.get(), kViewStatisticsCommand));

    // Its view takes the command: offered, never checked, and carried out by the view.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Data 1"));
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    auto* view = new StatisticsView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1, &context));
    worksheet->AttachView(view);
    EXPECT_EQ(State(kViewStatisticsCommand), "on Statistics - Data 1 \tF6");
    EXPECT_TRUE(testing::runCommand(doc.get(), kViewStatisticsCommand));
    EXPECT_EQ(view->shown, 1);

    // The page active: the statistics stay the worksheet's.
    doc->SetCurrentItem(pageItem, FALSE);
    EXPECT_EQ(State(kViewStatisticsCommand), "on Statistics - Data 1 \tF6");
    ::DestroyWindow(frame->GetSafeHwnd());
}

TEST(FitLibraryFile, TheNameAndExtensionOfTheLibraryInAnyFolderAndCase) {
    // "FitTemplateFile" is not set in the tests' profile: the library is STANDARD.OFL.
    const struct {
        const char* path;
        bool library;
    } cases[] = {
        {"/data/fits/standard.ofl", true},
        {"C:\\FITS\\STANDARD.OFL", true},
        {"Standard.Ofl", true},
        {"/data/fits/standard.onb", false},
        {"/data/fits/standard", false},
        {"/data/fits/mystandard.ofl", false},
        {"/data/fits/standard.ofl.bak", false},
        {"/data/standard.ofl/notes.onb", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ONotebookDoc::IsFitLibraryFile(c.path) != FALSE, c.library) << c.path;
    EXPECT_FALSE(ONotebookDoc::IsFitLibraryFile(nullptr));
}
