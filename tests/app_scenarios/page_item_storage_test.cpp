// A graph page in its notebook file: its sub-storage as another reader sees it, a damaged page
// refused while the rest of the notebook opens, a page that cannot be put into the notebook
// leaving nothing behind, and a change made after opening saved again.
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

class PageItemStorage : public testing::PageScenario {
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
};

TEST_F(PageItemStorage, AnotherReaderFindsTheVersionSummaryAndPageStreams) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(AddGraph(page));
    const std::string storage = std::string(page->GetName()) + "ONB";
    const std::string path = SaveAs(app.mainWindow(), "Read.ONB");

    const OleFileListing listing = ReadWithOlefile(path);
    EXPECT_THAT(listing.storages, ::testing::Contains(storage));
    // The item's version record: 9.9 in the 16-bit numbers and in their 32-bit copies.
    Bytes version;
    Put16(version, 9);
    Put16(version, 9);
    Put32(version, 9);
    Put32(version, 9);
    ASSERT_EQ(listing.streams.count(storage + "/ONBVersion"), 1u);
    EXPECT_EQ(listing.streams.at(storage + "/ONBVersion"), version);
    ASSERT_EQ(listing.streams.count(storage + "/ONBSummaryInformation"), 1u);
    EXPECT_FALSE(listing.streams.at(storage + "/ONBSummaryInformation").empty());
    ASSERT_EQ(listing.streams.count(storage + "/" + pagewin::kContentsStream), 1u);
    EXPECT_GT(listing.streams.at(storage + "/" + pagewin::kContentsStream).size(), 16u);
    CloseNotebook(app.mainWindow(), notebook);
}

TEST_F(PageItemStorage, ADamagedPageIsRefusedAndTheRestOfTheNotebookOpens) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(AddGraph(page));
    const std::string name(page->GetName());
    const std::string good = SaveAs(app.mainWindow(), "Good.ONB");
    CloseNotebook(app.mainWindow(), notebook);

    // The same notebook with the page's own stream cut short.
    OleFileListing listing = ReadWithOlefile(good);
    Bytes& contents = listing.streams.at(name + "ONB/" + pagewin::kContentsStream);
    contents.resize(contents.size() / 2);
    const std::string damaged = folder_.File("Damaged.ONB");
    WriteCompoundFile(damaged, listing.streams);

    // The page was open at the save, so the notebook opens it again and is told it cannot;
    // so is a later try from the tree.
    ui.expectMessageBox(HasSubstr("Unable to read the item " + name + ": it is damaged"), IDOK);
    ONotebookDoc* again = Reopen(damaged);
    ASSERT_NE(again, nullptr);
    ui.expectMessageBox(HasSubstr("Unable to read the item " + name + ": it is damaged"), IDOK);
    EXPECT_EQ(OpenPage(again, name), nullptr);
    EXPECT_EQ(FirstPage(again), nullptr) << "no half-read page stays in the notebook";
    EXPECT_NE(again->FindEntry(name.c_str()), nullptr) << "the entry stays for a later try";
    EXPECT_NE(dynamic_cast<ODWDocItem*>(OpenItem(again, "Data 1")), nullptr);
    CloseNotebook(app.mainWindow(), again);
}

TEST_F(PageItemStorage, APageThatCannotBeInsertedLeavesNoEntryStorageWindowOrDependent) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    auto* worksheet = dynamic_cast<ODWDocItem*>(notebook->GetCurrentDataItem());
    ASSERT_NE(worksheet, nullptr);
    const int entries = CountEntries(notebook);
    const int views = CountViews(notebook);

    // The name is the worksheet's: a new sub-storage of that name would replace the
    // worksheet's, so the page is refused after its window was made.
    OPageClientItem* made = nullptr;
    EXPECT_FALSE(notebook->InsertPageItem(worksheet->GetName(), TRUE, &made, worksheet, TRUE, nullptr));
    testing::pump();
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(FirstPage(notebook), nullptr);
    EXPECT_EQ(CountEntries(notebook), entries);
    EXPECT_EQ(CountViews(notebook), views) << "the page's frame and view went";
    EXPECT_EQ(worksheet->GetDependents()->GetCount(), 0);
    EXPECT_EQ(notebook->FindEntry("Data 1")->GetKind(), kEntryWorksheet);

    // The worksheet's sub-storage is untouched: the notebook saves and the worksheet reopens.
    const std::string path = SaveAs(app.mainWindow(), "Kept.ONB");
    CloseNotebook(app.mainWindow(), notebook);
    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(dynamic_cast<ODWDocItem*>(OpenItem(again, "Data 1")), nullptr);
    CloseNotebook(app.mainWindow(), again);
}

// A page engine that makes no page window: the page is refused before any storage is made.
HWND NoPageWindow(HWND, LPCSTR, int, int, int, int, HWND, DWORD) {
    return nullptr;
}

TEST_F(PageItemStorage, APageWhoseWindowCannotBeMadeLeavesNothingBehind) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    auto* worksheet = dynamic_cast<ODWDocItem*>(notebook->GetCurrentDataItem());
    ASSERT_NE(worksheet, nullptr);
    const int entries = CountEntries(notebook);
    const int views = CountViews(notebook);
    {
        win::ModuleRegistration failing(
            {pagewin::kModuleName, "", {engines::Export<pagewin::Ordinal::CreatePageWindow>(&NoPageWindow)}});
        OPageClientItem* made = nullptr;
        EXPECT_FALSE(notebook->InsertPageItem("Refused", TRUE, &made, worksheet, TRUE, nullptr));
        EXPECT_EQ(made, nullptr);
    }
    testing::pump();
    EXPECT_EQ(FirstPage(notebook), nullptr);
    EXPECT_EQ(notebook->FindEntry("Refused"), nullptr);
    EXPECT_EQ(CountEntries(notebook), entries);
    EXPECT_EQ(CountViews(notebook), views);
    EXPECT_EQ(worksheet->GetDependents()->GetCount(), 0);
    IStorage* storage = nullptr;
    EXPECT_EQ(notebook->GetRootStorage()->OpenStorage("RefusedONB", nullptr,
                                                      STGM_TRANSACTED | STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                      nullptr, 0, &storage),
              STG_E_FILENOTFOUND);
    // The next page is made as usual.
    EXPECT_NE(NewPage(app.mainWindow(), notebook), nullptr);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageItemStorage, AChangeMadeAfterOpeningMarksTheNotebookAndIsSaved) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    const std::string name(page->GetName());
    ASSERT_TRUE(AddGraph(page));
    const std::string path = SaveAs(app.mainWindow(), "Twice.ONB");
    CloseNotebook(app.mainWindow(), notebook);

    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    OPageClientItem* loaded = OpenPage(again, name);
    ASSERT_NE(loaded, nullptr);
    again->SetModifiedFlag(FALSE);
    EXPECT_FALSE(loaded->IsModified());

    // A step on the page, as the page's commands make one: an undo point, then the change.
    ASSERT_EQ(ViewOf(loaded)->BeginUndoStep(0), 0);
    ASSERT_TRUE(AddGraph(loaded));
    EXPECT_TRUE(loaded->IsModified());
    EXPECT_TRUE(again->IsModified()) << "the page's change notice reaches the notebook";
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_SAVE));
    testing::pump();
    EXPECT_FALSE(loaded->IsModified());
    CloseNotebook(app.mainWindow(), again);

    ONotebookDoc* third = Reopen(path);
    ASSERT_NE(third, nullptr);
    OPageClientItem* saved = OpenPage(third, name);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0), 2);
    CloseNotebook(app.mainWindow(), third);
}

// A notebook of version 2.8 writes its pages in the older page format: the page is asked about
// that format without keeping it, told to write it for the save, and given its setting back.
TEST_F(PageItemStorage, APageOfA28NotebookIsWrittenInTheOlderFormatAndItsSettingRestored) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    const auto setting = [&](UINT which) {
        return page->SendPageMessage(pagewin::message::kGetSetting, which, 0);
    };
    EXPECT_EQ(page->GetOlderFormat(), 0u) << "a current notebook has no older format";
    EXPECT_TRUE(page->CanSaveInFormat(0));

    notebook->SetVersion(OItemVersion(2, 8, 2, 8));
    EXPECT_EQ(page->GetOlderFormat(), kOlderPageFormat);
    page->SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingSaveFormat, 0x77);
    EXPECT_TRUE(page->CanSaveInFormat(kOlderPageFormat));
    EXPECT_EQ(setting(pagewin::kSettingSaveFormat), 0x77) << "asking leaves the save format as it was";

    page->SendPageMessage(pagewin::message::kSetSetting, pagewin::kSettingPrepareOlder, 0x1234);
    const LPARAM previous = page->PrepareOlderFormat();
    EXPECT_EQ(previous, 0x1234);
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), static_cast<LPARAM>(kOlderPageFormat));
    page->RestoreFormat(previous);
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), 0x1234);

    // The whole save does the same around the page's own save.
    SaveAs(app.mainWindow(), "Older.ONB");
    EXPECT_EQ(setting(pagewin::kSettingPrepareOlder), 0x1234);
    EXPECT_FALSE(page->IsModified());
    CloseNotebook(app.mainWindow(), notebook);
}

// A closed page of a 2.8 notebook is loaded for the earlier-format save and written with it.
TEST_F(PageItemStorage, AClosedPageIsLoadedForAnEarlierFormatSave) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    OPageClientItem* page = NewPage(app.mainWindow(), notebook);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(AddGraph(page));
    const std::string name(page->GetName());
    page->Delete(TRUE);
    testing::pump();
    ASSERT_EQ(FirstPage(notebook), nullptr);

    notebook->SetVersion(OItemVersion(2, 8, 2, 8));
    const std::string path = SaveAs(app.mainWindow(), "Earlier.ONB");
    EXPECT_EQ(FirstPage(notebook), nullptr) << "the page loaded for the save is closed again";
    CloseNotebook(app.mainWindow(), notebook);
    // The page's version record is the notebook's: 2.8 in both forms.
    Bytes version;
    Put16(version, 2);
    Put16(version, 8);
    Put32(version, 2);
    Put32(version, 8);
    const OleFileListing listing = ReadWithOlefile(path);
    ASSERT_EQ(listing.streams.count(name + "ONB/ONBVersion"), 1u);
    EXPECT_EQ(listing.streams.at(name + "ONB/ONBVersion"), version);

    ONotebookDoc* again = Reopen(path);
    ASSERT_NE(again, nullptr);
    OPageClientItem* loaded = OpenPage(again, name);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0), 1);
    CloseNotebook(app.mainWindow(), again);
}

} // namespace
