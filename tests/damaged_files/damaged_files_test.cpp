// Damaged notebooks that the campaign over damaged files (scripts/damaged-campaign) found
// faults with, kept beside their undamaged original (tests/data/damaged-files). Each opens with
// the rest of its items; an item that cannot be read whole is refused with one message naming
// it and is kept byte for byte through the next save, never replaced by an empty item; an item
// that opens reads as the original's does.
#include "damaged_file_run.h"
#include "external_programs.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_test_util.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using nbtest::Bytes;
using nbtest::ReadWithOlefile;
using testing::AllOf;
using testing::HasSubstr;

std::string Corpus() {
    return std::string(std::getenv("CORVIDA_TEST_DATA")) + "/damaged-files";
}

// The streams of one item's sub-storage, by their path below it.
std::map<std::string, Bytes> ItemStreams(const std::map<std::string, Bytes>& all,
                                         const std::string& storage) {
    std::map<std::string, Bytes> item;
    for (const auto& [path, bytes] : all)
        if (path.rfind(storage + "/", 0) == 0)
            item.emplace(path.substr(storage.size() + 1), bytes);
    return item;
}

std::vector<std::string> DamagedInputs() {
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(Corpus()))
        if (entry.path().filename() != "every-kind.onb" && entry.path().extension() == ".onb")
            inputs.push_back(entry.path().filename().string());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class DamagedNotebooks : public testing::Session {
protected:
    // A copy in the test's folder: the program may write beside the file it opens.
    std::string Copy(const std::string& name) {
        const std::string path = folder_.File(std::filesystem::path(name).filename().string());
        std::filesystem::copy_file(Corpus() + "/" + name, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    nbtest::TempDir folder_;
};

TEST_F(DamagedNotebooks, OpenWithTheirOtherItemsAndKeepWhatTheyRefuse) {
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const std::string originalSaved = folder_.File("original-saved.onb");
    const damaged::RunResult original = damaged::OpenAndSave(Copy("every-kind.onb"), originalSaved);
    ASSERT_TRUE(original.opened && original.saved);
    ASSERT_TRUE(original.messages.empty()) << original.messages.front();
    const auto originalStreams = ReadWithOlefile(originalSaved).streams;

    const std::vector<std::string> inputs = DamagedInputs();
    ASSERT_FALSE(inputs.empty());
    for (const std::string& name : inputs) {
        SCOPED_TRACE(name);
        const std::string input = Copy(name);
        const auto inputStreams = ReadWithOlefile(input).streams;
        const std::string saved = folder_.File(name + ".saved.onb");
        const damaged::RunResult run = damaged::OpenAndSave(input, saved);
        EXPECT_FALSE(run.escaped) << "an exception left the program's code";
        ASSERT_TRUE(run.opened);
        ASSERT_TRUE(run.saved);
        ASSERT_EQ(run.items.size(), original.items.size());
        const auto savedStreams = ReadWithOlefile(saved).streams;
        int refused = 0;
        for (const damaged::ItemOutcome& item : run.items) {
            SCOPED_TRACE(item.name);
            if (item.loaded) {
                // A page writes the page engine's object numbers, which differ from one reading
                // to the next in one run of the program: only the other items compare whole.
                if (item.kind != kEntryGraphPage) {
                    EXPECT_EQ(ItemStreams(savedStreams, item.storage),
                              ItemStreams(originalStreams, item.storage))
                        << "an item that opens reads as the original's";
                }
                continue;
            }
            ++refused;
            EXPECT_TRUE(item.named) << "a refused item is named (a page: or the worksheet it draws from)";
            EXPECT_EQ(ItemStreams(savedStreams, item.storage), ItemStreams(inputStreams, item.storage))
                << "a refused item is kept byte for byte";
        }
        EXPECT_GT(refused, 0);
        EXPECT_LE(run.messagesAtOpen, static_cast<std::size_t>(refused))
            << "the open tells of each item once";
        for (const std::string& message : run.messages)
            EXPECT_TRUE(std::any_of(run.items.begin(), run.items.end(),
                                    [&](const damaged::ItemOutcome& item) {
                                        return !item.loaded && message.find(item.name) != std::string::npos;
                                    }))
                << "every message names a refused item: " << message;
    }
}

TEST_F(DamagedNotebooks, ASaveOverTheDamagedFileKeepsTheRefusedItems) {
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    for (const std::string& name : DamagedInputs()) {
        SCOPED_TRACE(name);
        const std::string input = Copy(name);
        const auto before = ReadWithOlefile(input).streams;
        const damaged::RunResult run = damaged::OpenAndSave(input, input);
        ASSERT_TRUE(run.opened && run.saved);
        const auto after = ReadWithOlefile(input).streams;
        for (const damaged::ItemOutcome& item : run.items) {
            if (!item.loaded) {
                EXPECT_EQ(ItemStreams(after, item.storage), ItemStreams(before, item.storage)) << item.name;
            }
        }
    }
}

// A page whose sectors cannot be read (a link of its mini-FAT chain points past the mini stream):
// the page is refused at open, and a save, into another file or over this one, names it before
// anything is written. Cancel keeps the file that was there byte for byte; OK writes every other
// item whole and the page's readable streams, and leaves out only the stream that cannot be read.
TEST_F(DamagedNotebooks, ASaveLeavesOutAndNamesOnlyWhatCannotBeRead) {
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    const std::string originalSaved = folder_.File("original-saved.onb");
    ASSERT_TRUE(damaged::OpenAndSave(Copy("every-kind.onb"), originalSaved).saved);
    const auto originalStreams = ReadWithOlefile(originalSaved).streams;
    // The damaged copy differs from the original only in the mini FAT, so the original's bytes
    // are what it holds where it can be read.
    const auto undamagedStreams = ReadWithOlefile(Corpus() + "/every-kind.onb").streams;
    const std::string kPage = "Graph Page 1";
    const std::string kPageStorage = "Graph Page 1ONB";
    const std::string kUnreadable = kPageStorage + "/GPDoc Contents";

    for (const bool overItself : {false, true}) {
        SCOPED_TRACE(overItself ? "File/Save over the damaged file" : "Save As into another file");
        const std::string input = Copy("unreadable/Graph-Page-1ONB-GPDoc_Contents-minifat-flip4376.onb");
        const std::string target = overItself ? input : folder_.File("elsewhere.onb");
        if (!overItself)
            nbtest::WriteFile(target, Bytes{'k', 'e', 'p', 't'});
        const Bytes old = nbtest::ReadFile(target);
        const std::size_t asked = ui.questions().size();

        ONotebookDoc* notebook = nullptr;
        {
            damaged::AnsweringUi atOpen;
            notebook = damaged::OpenWithItems(input);
            ASSERT_NE(notebook, nullptr);
            EXPECT_FALSE(atOpen.messages().empty()) << "the page is refused with a message";
        }
        ONotebookItem* page = nullptr;
        EXPECT_FALSE(notebook->FindNotebookItem(kPage.c_str(), &page) && page);

        const auto namesThePage = AllOf(HasSubstr(kPage), HasSubstr("will not be saved"));
        ui.expectMessageBox(namesThePage, IDCANCEL);
        EXPECT_FALSE(notebook->DoSave(target.c_str(), TRUE));
        testing::pump();
        EXPECT_EQ(nbtest::ReadFile(target), old) << "Cancel keeps the file that was there";

        ui.expectMessageBox(namesThePage, IDOK);
        EXPECT_TRUE(notebook->DoSave(target.c_str(), TRUE));
        testing::pump();
        notebook->OnCloseDocument();
        testing::pump();
        EXPECT_EQ(ui.questions().size(), asked + 2) << "told once per save, and nothing else";

        const auto saved = ReadWithOlefile(target).streams;
        EXPECT_EQ(saved.count(kUnreadable), 0u);
        auto pageKept = ItemStreams(undamagedStreams, kPageStorage);
        pageKept.erase("GPDoc Contents");
        EXPECT_FALSE(pageKept.empty());
        EXPECT_EQ(ItemStreams(saved, kPageStorage), pageKept) << "the page's readable streams are kept";
        // Each other item whole: as its opened item writes it, or kept as the file held it.
        for (const std::string storage : {"Data 1ONB", "Report 1ONB", "Straight LineONB"}) {
            const auto now = ItemStreams(saved, storage);
            EXPECT_FALSE(now.empty()) << storage;
            EXPECT_TRUE(now == ItemStreams(originalStreams, storage) ||
                        now == ItemStreams(undamagedStreams, storage))
                << storage;
        }
    }
}

} // namespace
