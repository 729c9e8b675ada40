// New graph pages laid out from the page-template notebook: its "Normal" page, or the page
// named, gives the new page its size and graphs; without a template notebook or its page the
// page starts plain; a template page the program cannot read leaves no page behind.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "page/page_client_item.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/ole/storage.h"
#include "platform/win/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr const char* kProfile = "CVD32.INI";

// A template page: its name, its size in thousandths of an inch, and whether it has a graph.
struct TemplatePage {
    const char* name;
    LRESULT width;
    LRESULT height;
    bool graph;
};

struct PageLook {
    LRESULT width;
    LRESULT height;
    LRESULT graphs;
};

class PageTemplate : public testing::AppStarted<testing::PageScenario> {
protected:
    static LRESULT Attribute(OPageClientItem* page, UINT code) {
        return page->SendPageMessage(pagewin::message::kGetPageAttribute, code, 0);
    }
    static PageLook LookOf(OPageClientItem* page) {
        return {Attribute(page, pagewin::kPageWidth), Attribute(page, pagewin::kPageHeight),
                Attribute(page, pagewin::kPageGraphCount)};
    }
    static int CountEntries(ONotebookDoc* notebook) {
        return static_cast<int>(notebook->GetEntryList()->GetCount());
    }
    static int CountViews(ONotebookDoc* notebook) {
        int count = 0;
        for (POSITION pos = notebook->GetFirstViewPosition(); pos; notebook->GetNextView(pos))
            ++count;
        return count;
    }
    static int CountPages(ONotebookDoc* notebook) {
        int count = 0;
        for (POSITION pos = notebook->GetStartPosition(); pos;)
            if (dynamic_cast<OPageClientItem*>(notebook->GetNextItem(pos)))
                ++count;
        return count;
    }

    // The notebook open at start-up given the pages, saved as the template file and closed.
    std::string WriteTemplate(CWnd* mainWindow, const std::vector<TemplatePage>& pages) {
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        EXPECT_NE(notebook, nullptr);
        for (const TemplatePage& wanted : pages) {
            OPageClientItem* page = nullptr;
            EXPECT_TRUE(notebook->AddGraphPage(wanted.name, TRUE, &page, nullptr, TRUE, nullptr));
            if (!page)
                continue;
            EXPECT_EQ(
                page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, wanted.width),
                pagewin::kResultOk);
            EXPECT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageHeight,
                                            wanted.height),
                      pagewin::kResultOk);
            if (wanted.graph) {
                EXPECT_TRUE(AddGraph(page));
            }
            page->SetModified(TRUE);
        }
        const std::string path = SaveAs(mainWindow, "Pages.ONB");
        CloseNotebook(mainWindow, notebook);
        return path;
    }

    // The file held as the page-template notebook, and a new notebook made active.
    static ONotebookDoc* HoldTemplateAndStartNotebook(const std::string& path) {
        auto* product = GetCVDNotebookApp();
        WritePrivateProfileString("Application", "PageTemplateFile", path.c_str(), kProfile);
        product->OpenPageTemplate();
        EXPECT_NE(product->GetBackgroundNotebook(), nullptr);
        product->OnFileNew();
        testing::pump();
        ONotebookDoc* notebook = product->GetActiveNotebook();
        EXPECT_NE(notebook, product->GetBackgroundNotebook());
        return notebook;
    }

    // The size of a page nothing was laid out on.
    PageLook PlainLook(ONotebookDoc* notebook) {
        OPageClientItem* plain = nullptr;
        EXPECT_TRUE(notebook->AddGraphPage("Plain", TRUE, &plain, nullptr, TRUE, nullptr));
        return plain ? LookOf(plain) : PageLook{};
    }
};

MATCHER_P3(Looks, width, height, graphs, "") {
    return arg.width == width && arg.height == height && arg.graphs == graphs;
}

TEST_F(PageTemplate, NewPagesTakeTheSizeAndGraphsOfTheTemplatePage) {
    const std::string path =
        WriteTemplate(app_->mainWindow(), {{"Normal", 11000, 7000, true}, {"Wide", 14000, 8500, false}});
    ONotebookDoc* notebook = HoldTemplateAndStartNotebook(path);
    ASSERT_NE(notebook, nullptr);

    // File/New Graph Page lays the page out from "Normal", shown as every new page is.
    OPageClientItem* normal = NewPage(app_->mainWindow(), notebook);
    ASSERT_NE(normal, nullptr);
    EXPECT_THAT(LookOf(normal), Looks(11000, 7000, 1));
    EXPECT_EQ(normal->SendPageMessage(pagewin::message::kGetZoom, 0, 0), 5);
    EXPECT_NE(normal->GetName().Compare("Normal"), 0) << "the page is named as new pages are";
    EXPECT_NE(normal->GetDataSourceItem(), nullptr) << "and fed by the notebook's worksheet";
    EXPECT_TRUE(normal->IsModified());

    // A page named from the New dialog's list is laid out from that page.
    OPageClientItem* wide = notebook->NewGraphPage("Wide", nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_THAT(LookOf(wide), Looks(14000, 8500, 0));

    // A name the template does not hold is told, and the page starts plain.
    const PageLook plain = PlainLook(notebook);
    ui.expectMessageBox(HasSubstr("Unable to open file."), IDOK);
    const int entries = CountEntries(notebook);
    OPageClientItem* missing = notebook->NewGraphPage("Missing", nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_THAT(LookOf(missing), Looks(plain.width, plain.height, 0));
    EXPECT_EQ(CountEntries(notebook), entries + 1);
    EXPECT_NE(plain.width, 11000);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageTemplate, WithoutATemplateOrItsNormalPageTheNewPageIsPlain) {
    ONotebookDoc* startup = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(startup, nullptr);
    const PageLook plain = PlainLook(startup);

    // No template notebook is held.
    OPageClientItem* untemplated = startup->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(untemplated, nullptr);
    EXPECT_THAT(LookOf(untemplated), Looks(plain.width, plain.height, 0));

    // One is held, but it has no "Normal" page: nothing is told, the page is plain.
    const std::string path = WriteTemplate(app_->mainWindow(), {{"Wide", 14000, 8500, true}});
    ONotebookDoc* notebook = HoldTemplateAndStartNotebook(path);
    ASSERT_NE(notebook, nullptr);
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(LookOf(page), Looks(plain.width, plain.height, 0));
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// A stream of the template page replaced by bytes that are not what the program wrote.
struct Damage {
    const char* label;
    const char* stream;
    std::vector<unsigned char> bytes;
    const char* message;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.label;
}

class DamagedTemplate : public PageTemplate, public ::testing::WithParamInterface<Damage> {
protected:
    static void Overwrite(const std::string& path, const std::string& storageName, const Damage& damage) {
        IStorage* root = nullptr;
        ASSERT_EQ(
            StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
            S_OK);
        IStorage* page = nullptr;
        IStream* stream = nullptr;
        EXPECT_EQ(root->OpenStorage(storageName.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                    nullptr, 0, &page),
                  S_OK);
        if (page) {
            EXPECT_EQ(page->CreateStream(damage.stream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         &stream),
                      S_OK);
        }
        if (stream) {
            ULONG written = 0;
            EXPECT_EQ(stream->Write(damage.bytes.data(), static_cast<ULONG>(damage.bytes.size()), &written),
                      S_OK);
            stream->Release();
        }
        if (page) {
            EXPECT_EQ(page->Commit(0), S_OK);
            page->Release();
        }
        EXPECT_EQ(root->Commit(0), S_OK);
        root->Release();
    }
};

TEST_P(DamagedTemplate, IsToldAndLeavesNoPageEntryOrWindow) {
    const std::string path = WriteTemplate(app_->mainWindow(), {{"Normal", 11000, 7000, true}});
    Overwrite(path, "NormalONB", GetParam());
    ONotebookDoc* notebook = HoldTemplateAndStartNotebook(path);
    ASSERT_NE(notebook, nullptr);
    const int entries = CountEntries(notebook);
    const int views = CountViews(notebook);

    ui.expectMessageBox(HasSubstr(GetParam().message), IDOK);
    EXPECT_EQ(notebook->NewGraphPage(nullptr, nullptr), nullptr);
    testing::pump();
    EXPECT_EQ(CountEntries(notebook), entries);
    EXPECT_EQ(CountPages(notebook), 0);
    EXPECT_EQ(CountViews(notebook), views) << "no page window stays open";
    EXPECT_EQ(notebook->GetCurrentOtherItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedTemplate,
    ::testing::Values(
        Damage{"Contents",
               pagewin::kContentsStream,
               {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'g', 'e'},
               "is damaged and was not opened."},
        Damage{"NewerVersion", "ONBVersion", {99, 0, 9, 0, 99, 0, 0, 0, 9, 0, 0, 0}, "more recent version"},
        Damage{"ShortVersion", "ONBVersion", {9}, "is damaged and was not opened."}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

} // namespace
