// A graph page in its notebook file: its sub-storage as another reader sees it, a damaged page
// refused while the rest of the notebook opens, a page that cannot be put into the notebook
// leaving nothing behind, and a change made after opening saved again.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/ole/storage.h"
#include "platform/win/modules.h"
#include "worksheet/dw_doc_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using nbtest::Bytes;
using nbtest::OleFileListing;
using nbtest::Put16;
using nbtest::Put32;
using nbtest::ReadWithOlefile;
using nbtest::WriteCompoundFile;
using ::testing::HasSubstr;

class PageItemStorage : public testing::AppStarted<testing::PageScenario> {
protected:
    static int CountViews(ONotebookDoc* notebook) {
        int count = 0;
        for (POSITION pos = notebook->GetFirstViewPosition(); pos; notebook->GetNextView(pos))
            ++count;
        return count;
    }
    static int CountEntries(ONotebookDoc* notebook) {
        return static_cast<int>(notebook->GetEntryList()->GetCount());
    }
    // An item's version record: the version in 16-bit numbers and in their 32-bit copies.
    static Bytes VersionRecord(unsigned major, unsigned minor) {
        Bytes version;
        Put16(version, major);
        Put16(version, minor);
        Put32(version, major);
        Put32(version, minor);
        return version;
    }
    // What a refused page must leave as it was: the notebook's entries and views and the
    // worksheet's dependents.
    struct Before {
        ONotebookDoc* notebook = nullptr;
        ODWDocItem* worksheet = nullptr;
        int entries = 0;
        int views = 0;
    };
    static void TakeBefore(Before* before) {
        before->notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(before->notebook, nullptr);
        before->worksheet = dynamic_cast<ODWDocItem*>(before->notebook->GetCurrentDataItem());
        ASSERT_NE(before->worksheet, nullptr);
        before->entries = CountEntries(before->notebook);
        before->views = CountViews(before->notebook);
    }
    static void ExpectNothingLeft(const Before& before) {
        testing::pump();
        EXPECT_EQ(FirstPage(before.notebook), nullptr);
        EXPECT_EQ(CountEntries(before.notebook), before.entries);
        EXPECT_EQ(CountViews(before.notebook), before.views) << "the page's frame and view went";
        EXPECT_EQ(before.worksheet->GetDependents()->GetCount(), 0);
    }
};

TEST_F(PageItemStorage, AnotherReaderFindsTheVersionSummaryAndPageStreams) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    const std::string storage = std::string(at.page->GetName()) + "ONB";
    const std::string path = SaveAs(app_->mainWindow(), "Read.ONB");

    const OleFileListing listing = ReadWithOlefile(path);
    EXPECT_THAT(listing.storages, ::testing::Contains(storage));
    // The item's version record: 9.9.
    const Bytes version = VersionRecord(9, 9);
    ASSERT_EQ(listing.streams.count(storage + "/ONBVersion"), 1u);
    EXPECT_EQ(listing.streams.at(storage + "/ONBVersion"), version);
    ASSERT_EQ(listing.streams.count(storage + "/ONBSummaryInformation"), 1u);
    EXPECT_FALSE(listing.streams.at(storage + "/ONBSummaryInformation").empty());
    ASSERT_EQ(listing.streams.count(storage + "/" + pagewin::kContentsStream), 1u);
    EXPECT_GT(listing.streams.at(storage + "/" + pagewin::kContentsStream).size(), 16u);
    CloseNotebook(app_->mainWindow(), at.notebook);
}

TEST_F(PageItemStorage, ADamagedPageIsRefusedAndTheRestOfTheNotebookOpens) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    const std::string good = SaveAs(app_->mainWindow(), "Good.ONB");
    CloseNotebook(app_->mainWindow(), at.notebook);

    // The same notebook with the page's own stream cut short.
    OleFileListing listing = ReadWithOlefile(good);
    Bytes& contents = listing.streams.at(at.name + "ONB/" + pagewin::kContentsStream);
    contents.resize(contents.size() / 2);
    const std::string damaged = folder_.File("Damaged.ONB");
    WriteCompoundFile(damaged, listing.streams);

    // The page was open at the save, so the notebook opens it again and is told it cannot;
    // so is a later try from the tree.
    ui.expectMessageBox(HasSubstr("Unable to read the item " + at.name + ": it is damaged"), IDOK);
    ONotebookDoc* again = Reopen(damaged);
    ASSERT_NE(again, nullptr);
    ui.expectMessageBox(HasSubstr("Unable to read the item " + at.name + ": it is damaged"), IDOK);
    EXPECT_EQ(OpenPage(again, at.name), nullptr);
    EXPECT_EQ(FirstPage(again), nullptr) << "no half-read page stays in the notebook";
    EXPECT_NE(again->FindEntry(at.name.c_str()), nullptr) << "the entry stays for a later try";
    EXPECT_NE(dynamic_cast<ODWDocItem*>(OpenItem(again, "Data 1")), nullptr);
    CloseNotebook(app_->mainWindow(), again);
}

TEST_F(PageItemStorage, APageThatCannotBeInsertedLeavesNoEntryStorageWindowOrDependent) {
    Before before;
    ASSERT_NO_FATAL_FAILURE(TakeBefore(&before));
    ONotebookDoc* notebook = before.notebook;

    // The name is the worksheet's: a new sub-storage of that name would replace the
    // worksheet's, so the page is refused after its window was made.
    OPageClientItem* made = nullptr;
    EXPECT_FALSE(
        notebook->InsertPageItem(before.worksheet->GetName(), TRUE, &made, before.worksheet, TRUE, nullptr));
    EXPECT_EQ(made, nullptr);
    ExpectNothingLeft(before);
    EXPECT_EQ(notebook->FindEntry("Data 1")->GetKind(), kEntryWorksheet);

    // The worksheet's sub-storage is untouched: the notebook saves and the worksheet reopens.
    const std::string path = SaveAs(app_->mainWindow(), "Kept.ONB");
    CloseNotebook(app_->mainWindow(), notebook);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(dynamic_cast<ODWDocItem*>(OpenItem(again, "Data 1")), nullptr);
    CloseNotebook(app_->mainWindow(), again);
}

// A page engine that makes no page window: the page is refused before any storage is made.
HWND NoPageWindow(HWND, LPCSTR, int, int, int, int, HWND, DWORD) {
    return nullptr;
}

TEST_F(PageItemStorage, APageWhoseWindowCannotBeMadeLeavesNothingBehind) {
    Before before;
    ASSERT_NO_FATAL_FAILURE(TakeBefore(&before));
    ONotebookDoc* notebook = before.notebook;
    {
        win::ModuleRegistration failing(
            {pagewin::kModuleName, "", {engines::Export<pagewin::Ordinal::CreatePageWindow>(&NoPageWindow)}});
        OPageClientItem* made = nullptr;
        EXPECT_FALSE(notebook->InsertPageItem("Refused", TRUE, &made, before.worksheet, TRUE, nullptr));
        EXPECT_EQ(made, nullptr);
    }
    ExpectNothingLeft(before);
    EXPECT_EQ(notebook->FindEntry("Refused"), nullptr);
    IStorage* storage = nullptr;
    EXPECT_EQ(notebook->GetRootStorage()->OpenStorage("RefusedONB", nullptr,
                                                      STGM_TRANSACTED | STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                      nullptr, 0, &storage),
              STG_E_FILENOTFOUND);
    // The next page is made as usual.
    EXPECT_NE(NewPage(app_->mainWindow(), notebook), nullptr);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageItemStorage, AChangeMadeAfterOpeningMarksTheNotebookAndIsSaved) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    const std::string path = SaveAs(app_->mainWindow(), "Twice.ONB");
    CloseNotebook(app_->mainWindow(), at.notebook);

    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &again));
    again.notebook->SetModifiedFlag(FALSE);
    EXPECT_FALSE(again.page->IsModified());

    // A step on the page, as the page's commands make one: an undo point, then the change.
    ASSERT_EQ(ViewOf(again.page)->BeginUndoStep(0), 0);
    ASSERT_TRUE(AddGraph(again.page));
    EXPECT_TRUE(again.page->IsModified());
    EXPECT_TRUE(again.notebook->IsModified()) << "the page's change notice reaches the notebook";
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_SAVE));
    testing::pump();
    EXPECT_FALSE(again.page->IsModified());
    CloseNotebook(app_->mainWindow(), again.notebook);

    PageAt third;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &third));
    EXPECT_EQ(third.page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0),
              2);
    CloseNotebook(app_->mainWindow(), third.notebook);
}

// A notebook of version 2.8 writes its pages in the older page format: the page is asked about
// that format without keeping it, told to write it for the save, and given its setting back.
TEST_F(PageItemStorage, APageOfA28NotebookIsWrittenInTheOlderFormatAndItsSettingRestored) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at));
    const auto setting = [&](UINT which) {
        return at.page->SendPageMessage(pagewin::message::kGetSetting, which, 0);
    };
    EXPECT_EQ(at.page->GetOlderFormat(), 0u) << "a current notebook has no older format";
    EXPECT_TRUE(at.page->CanSaveInFormat(0));

    at.notebook->SetVersion(OItemVersion(2, 8, 2, 8));
    EXPECT_EQ(at.page->GetOlderFormat(), kOlderPageFormat);
    at.page->SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingSaveFormat, 0x77);
    EXPECT_TRUE(at.page->CanSaveInFormat(kOlderPageFormat));
    EXPECT_EQ(setting(pagewin::kSettingSaveFormat), 0x77) << "asking leaves the save format as it was";

    at.page->SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder, 0x1234);
    const LPARAM previous = at.page->PrepareOlderFormat();
    EXPECT_EQ(previous, 0x1234);
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), static_cast<LPARAM>(kOlderPageFormat));
    at.page->RestoreFormat(previous);
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), 0x1234);

    // The whole save does the same around the page's own save.
    SaveAs(app_->mainWindow(), "Older.ONB");
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), 0x1234);
    EXPECT_FALSE(at.page->IsModified());
    CloseNotebook(app_->mainWindow(), at.notebook);
}

// A closed page of a 2.8 notebook is loaded for the earlier-format save and written with it.
TEST_F(PageItemStorage, AClosedPageIsLoadedForAnEarlierFormatSave) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at, 1));
    at.page->Delete(TRUE);
    testing::pump();
    ASSERT_EQ(FirstPage(at.notebook), nullptr);

    at.notebook->SetVersion(OItemVersion(2, 8, 2, 8));
    const std::string path = SaveAs(app_->mainWindow(), "Earlier.ONB");
    EXPECT_EQ(FirstPage(at.notebook), nullptr) << "the page loaded for the save is closed again";
    CloseNotebook(app_->mainWindow(), at.notebook);
    // The page's version record is the notebook's: 2.8.
    const Bytes version = VersionRecord(2, 8);
    const OleFileListing listing = ReadWithOlefile(path);
    ASSERT_EQ(listing.streams.count(at.name + "ONB/ONBVersion"), 1u);
    EXPECT_EQ(listing.streams.at(at.name + "ONB/ONBVersion"), version);

    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &again));
    EXPECT_EQ(again.page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0),
              1);
    CloseNotebook(app_->mainWindow(), again.notebook);
}

} // namespace
