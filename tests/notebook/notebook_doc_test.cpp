// The notebook document's entries and items: placement in the tree, default names, renaming,
// the current item and data sources, item versions, the modified mark and removing items.

#include "notebook_session.h"
#include "notebook_test_util.h"

#include "notebook/item_view.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace nbtest;

namespace {

// Tests a notebook document whose tree is one ordered list of entries, where position and level
// together give the nesting. Tree() prints both, so a test can compare the whole shape at once.
// SetUp takes the root entry from the session's document; tests then add sections, place entries
// under an owner and, where storage or modified state matters, hang a TestItem on an entry with
// MakeItem. The entry has to exist before its item. Names, counters, the current item and the
// storages are all reached through the one document, so the steps of a test build on each other.
class NotebookDoc : public NotebookSession<> {
protected:
    void SetUp() override {
        // A fatal failure in the base returns from here at once, so doc is not used after a failed
        // start.
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        root = doc->GetRootEntry();
        ASSERT_NE(root, nullptr);
    }
    // An entry made and placed as the directory reader does.
    ONotebookEntry* Place(int kind, const char* name, ONotebookEntry* owner) {
        return nbtest::PlaceEntry(doc.get(), kind, name, owner);
    }
    // The names of the entry list in order, with their levels.
    std::vector<std::string> Tree() {
        std::vector<std::string> names;
        // GetNext returns the entry at pos and moves pos on; pos becomes null after the last
        // entry, which ends the loop.
        for (POSITION pos = doc->GetEntryList()->GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(doc->GetEntryList()->GetNext(pos));
            // One '>' for each level: a worksheet in a section has level 2 and prints as ">>Data
            // 1", while the root at level 0 prints bare.
            names.push_back(std::string(entry->GetLevel(), '>') + entry->GetName().str());
        }
        return names;
    }
    TestItem* MakeItem(int kind, ONotebookEntry* entry, std::string contents = {}) {
        // The tests never delete the returned pointer themselves. Once Delete or DestroyStorage
        // has been called on an item, it is not touched again.
        auto* item = new TestItem(doc.get(), kind, std::move(contents));
        item->CreateIn(entry);
        return item;
    }

    ONotebookEntry* root = nullptr;
};

using ::testing::ElementsAre;
using ::testing::HasSubstr;

} // namespace

TEST_F(NotebookDoc, ANewNotebookHoldsItsRootEntry) {
    EXPECT_EQ(root->GetName(), "Notebook");
    EXPECT_EQ(root->GetKind(), kEntryNotebook);
    EXPECT_EQ(root->GetLevel(), 0);
    EXPECT_EQ(root->GetOwner(), nullptr);
    EXPECT_EQ(doc->GetSummaryItemName(), "Notebook");
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
    EXPECT_THAT(Tree(), ElementsAre("Notebook"));
    // The root's storage is the notebook's root, with a reference for the caller.
    IStorage* storage = root->GetStorage();
    EXPECT_EQ(storage, doc->GetRootStorage());
    storage->Release();
}

TEST_F(NotebookDoc, WorksheetsGoFirstInTheirSectionOtherEntriesAfterItsSubtree) {
    ONotebookEntry* first = doc->AddSection(nullptr);
    Place(kEntryGraphPage, "Graph Page 1", first);
    Place(kEntryReport, "Report 1", first);
    ONotebookEntry* second = doc->AddSection(nullptr);
    // Placed after the page and the report, yet it has to come out ahead of both, directly below
    // "Section 1".
    Place(kEntryWorksheet, "Data 1", first);
    Place(kEntryReport, "Report 2", first);
    // A page in a section followed only by another section lands just before that section.
    Place(kEntryGraphPage, "Graph Page 2", first);
    Place(kEntryWorksheet, "Data 2", second);
    EXPECT_THAT(Tree(), ElementsAre("Notebook", ">Section 1", ">>Data 1", ">>Graph Page 1", ">>Report 1",
                                    ">>Report 2", ">>Graph Page 2", ">Section 2", ">>Data 2"));
    // Without an owner: level 1, owned by the root.
    ONotebookEntry* loose = Place(kEntryReport, "Loose", nullptr);
    EXPECT_EQ(loose->GetLevel(), 1);
    EXPECT_EQ(loose->GetOwner(), root);
    EXPECT_EQ(first->GetOwner(), root);

    // The subtree walk.
    std::vector<std::string> subtree;
    // Null starts the walk and the last result continues it. It ends with null at the end of the
    // subtree, so "Section 2" and what follows it are not visited.
    for (ONotebookEntry* e = first->GetNextDescendant(nullptr); e; e = first->GetNextDescendant(e))
        subtree.push_back(e->GetName().str());
    EXPECT_THAT(subtree, ElementsAre("Data 1", "Graph Page 1", "Report 1", "Report 2", "Graph Page 2"));
}

TEST_F(NotebookDoc, DefaultSectionNamesSkipNamesInUseAndKeepCounting) {
    Place(kEntrySection, "Section 1", nullptr);
    Place(kEntrySection, "Section 2", nullptr);
    EXPECT_EQ(doc->AddSection(nullptr)->GetName(), "Section 3");
    // "Section 3" was the first free name, and the counter now stands on the next number to try,
    // 4, which the following call uses.
    EXPECT_EQ(doc->GetNameCounter(kEntrySection), 4);
    EXPECT_EQ(doc->AddSection(nullptr)->GetName(), "Section 4");
    // An explicit name is taken as it is, even when it is in use.
    EXPECT_EQ(doc->AddSection("Section 1")->GetName(), "Section 1");
}

TEST_F(NotebookDoc, ItemDefaultNamesUseTheKindCounterUntilAFreeName) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    Place(kEntryWorksheet, "1", section);
    Place(kEntryWorksheet, "2", section);
    TestItem* item = MakeItem(kEntryWorksheet, section);
    CString name;
    // With an empty base the candidates are plain numbers. "1" and "2" are taken by the entries
    // above, so the result is "3" and the counter moves on to 4.
    item->MakeDefaultName(nullptr, name); // no template: an empty base, numbers only
    EXPECT_EQ(name, "3");
    EXPECT_EQ(doc->GetNameCounter(kEntryWorksheet), 4);
    // A name passed in is used as it is, without a number.
    item->MakeDefaultName("Mine", name);
    EXPECT_EQ(name, "Mine");
}

TEST_F(NotebookDoc, RenameRefusesEmptyAndTakenNamesAndKeepsTheStorageName) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* entry = Place(kEntryWorksheet, "Data 1", section);
    TestItem* item = MakeItem(kEntryWorksheet, entry);
    doc->SetModifiedFlag(FALSE);
    // Null, empty, another entry's name and the entry's own present name are all refused, and a
    // refusal must leave the name, the flag and the document unmarked. The cast gives the list one
    // element type, which nullptr beside string literals would not.
    for (const char* refused : {static_cast<const char*>(nullptr), "", "Section 1", "Data 1"}) {
        EXPECT_FALSE(doc->RenameEntry(entry, refused)) << (refused ? refused : "null");
        EXPECT_EQ(entry->GetName(), "Data 1");
        EXPECT_EQ(entry->GetFlags() & kEntryChanged, 0);
        EXPECT_FALSE(doc->IsModified());
    }
    ASSERT_TRUE(doc->RenameEntry(entry, "Raw data"));
    EXPECT_EQ(entry->GetName(), "Raw data");
    EXPECT_EQ(item->GetName(), "Raw data");
    // Only the shown name changes. The sub-storage is found by the storage name, so a rename must
    // not touch that one.
    EXPECT_EQ(entry->GetStorageName(), "Data 1");
    EXPECT_TRUE(entry->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(item->IsModified());
    // The entry still finds its sub-storage under the old storage name.
    IStorage* storage = entry->GetStorage();
    // The entry hands out the very storage the item holds open. The pointer from the entry carries
    // a reference that has to be released; the one from the item is only compared.
    EXPECT_EQ(storage, item->GetStorage());
    storage->Release();

    // Renaming the root also renames the summary item, which starts out as "Notebook".
    ASSERT_TRUE(doc->RenameEntry(root, "Lab book"));
    EXPECT_EQ(doc->GetSummaryItemName(), "Lab book");
    EXPECT_EQ(doc->GetRootEntry(), root);
}

TEST_F(NotebookDoc, SectionsHaveNoSummaryVersionOrStorage) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    EXPECT_EQ(section->GetSummary(), nullptr);
    EXPECT_EQ(section->GetVersion(), nullptr);
    EXPECT_EQ(section->GetStorage(), nullptr);
    EXPECT_TRUE(section->IsSection());
    EXPECT_FALSE(section->IsItem());
    // The kinds overlap: a regression entry counts as an item and as a fit item at the same time.
    ONotebookEntry* fit = Place(kEntryRegression, "Fit", section);
    EXPECT_TRUE(fit->IsFitItem());
    EXPECT_FALSE(fit->IsNotFitItem());
    EXPECT_TRUE(fit->IsItem());
}

TEST_F(NotebookDoc, AnItemEntryWithoutItsStorageReportsAnInternalError) {
    // Only the entry is made here. No item is created in it, so there is no sub-storage for
    // GetStorage to open.
    ONotebookEntry* entry = Place(kEntryWorksheet, "Lost", doc->AddSection(nullptr));
    ui.expectMessageBox("Internal error", IDOK);
    EXPECT_EQ(entry->GetStorage(), nullptr);
    // Nothing to read: the entry keeps what it had.
    ui.expectMessageBox("Internal error", IDOK);
    entry->LoadInfo();
    EXPECT_FALSE(entry->IsInfoLoaded());
}

TEST_F(NotebookDoc, CurrentItemAndDataSources) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    TestItem* worksheet = MakeItem(kEntryWorksheet, Place(kEntryWorksheet, "Data 1", section));
    TestItem* excel = MakeItem(kEntryExcelWorksheet, Place(kEntryExcelWorksheet, "Excel1", section));
    TestItem* page = MakeItem(kEntryGraphPage, Place(kEntryGraphPage, "Graph Page 1", section));

    doc->SetCurrentItem(nullptr, TRUE);
    EXPECT_EQ(doc->GetActiveItem(), nullptr);
    // The second argument decides whether the item's entry becomes the current entry too. With
    // TRUE here that is "Excel1"; the FALSE below changes the active item and data item to "Data
    // 1" but leaves the current entry on "Excel1".
    doc->SetCurrentItem(excel, TRUE);
    EXPECT_EQ(doc->GetCurrentDataItem(), excel);
    EXPECT_EQ(doc->GetCurrentEntry(), doc->FindEntry("Excel1"));
    doc->SetCurrentItem(worksheet, FALSE);
    EXPECT_EQ(doc->GetCurrentPlainItem(), worksheet);
    EXPECT_EQ(doc->GetCurrentOleItem(), nullptr);
    EXPECT_EQ(doc->GetCurrentDataItem(), worksheet);
    EXPECT_EQ(doc->GetCurrentItemEntry(), doc->FindEntry("Data 1"));
    EXPECT_EQ(doc->GetCurrentEntry(), doc->FindEntry("Excel1")); // not selected
    // A page leaves the data sources as they are.
    doc->SetCurrentItem(page, TRUE);
    EXPECT_EQ(doc->GetActiveItem(), page);
    EXPECT_EQ(doc->GetCurrentDataItem(), worksheet);

    // Forgetting an item that is not current leaves the current item.
    doc->ForgetItem(excel);
    EXPECT_EQ(doc->GetActiveItem(), page);
    // Destroying the current worksheet leaves no current item and no worksheet pointer; the
    // current entry still names it.
    doc->SetCurrentItem(worksheet, TRUE);
    // Delete takes the item object away but leaves its entry in the tree, so FindEntry still finds
    // "Data 1" afterwards.
    worksheet->Delete(FALSE);
    EXPECT_EQ(doc->GetActiveItem(), nullptr);
    EXPECT_EQ(doc->GetCurrentDataItem(), nullptr);
    EXPECT_EQ(doc->GetCurrentEntry(), doc->FindEntry("Data 1"));
}

TEST_F(NotebookDoc, ANewWorksheetWhileAWorksheetIsCurrentGetsASectionOfItsOwn) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    TestItem* worksheet = MakeItem(kEntryWorksheet, Place(kEntryWorksheet, "Data 1", section));
    // Without a current data item and without a browser there is nowhere to put it.
    EXPECT_EQ(doc->AddWorksheetEntry("Data 2", "Data 2"), nullptr);
    doc->SetCurrentItem(worksheet, TRUE);
    // The first name is the one shown, the second the storage name; they differ here so that a
    // mix-up would be noticed.
    ONotebookEntry* entry = doc->AddWorksheetEntry("Data 2", "Stored 2");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetOwner()->GetName(), "Section 2");
    EXPECT_EQ(entry->GetStorageName(), "Stored 2");
    // The page joins the section of the current data item, "Data 1". Adding "Data 2" did not make
    // it current, otherwise the page would land in "Section 2".
    ONotebookEntry* page = doc->AddPageEntry("Graph Page 1", "Graph Page 1");
    EXPECT_EQ(page->GetOwner(), section);
    EXPECT_THAT(Tree(), ElementsAre("Notebook", ">Section 1", ">>Data 1", ">>Graph Page 1", ">Section 2",
                                    ">>Data 2"));
}

TEST_F(NotebookDoc, FindAndCountEntriesDirectlyInASection) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* page = Place(kEntryGraphPage, "Graph Page 1", section);
    Place(kEntryGraphPage, "Graph Page 2", section);
    ONotebookEntry* other = doc->AddSection(nullptr);
    Place(kEntryWorksheet, "Data 9", other);
    // The search stays within the page's own section, so "Data 9" in the other one is not an
    // answer.
    EXPECT_EQ(doc->FindEntryInSection(page, kEntryAnyWorksheet), nullptr);
    Place(kEntryExcelWorksheet, "Excel1", section);
    EXPECT_EQ(doc->FindEntryInSection(page, kEntryAnyWorksheet), doc->FindEntry("Excel1"));
    // Only direct children count: both worksheets are a level deeper, inside sections, so the root
    // has none.
    EXPECT_EQ(doc->FindEntryInSection(root, kEntryAnyWorksheet), nullptr);
    EXPECT_EQ(doc->CountEntriesInSection(kEntryGraphPage, section, FALSE), 2);
    // With TRUE only entries that have an item are counted: none at first, then one after MakeItem
    // gives the first page its item.
    EXPECT_EQ(doc->CountEntriesInSection(kEntryGraphPage, section, TRUE), 0);
    MakeItem(kEntryGraphPage, page);
    EXPECT_EQ(doc->CountEntriesInSection(kEntryGraphPage, section, TRUE), 1);
    EXPECT_EQ(doc->CountEntriesInSection(kEntryWorksheet, other, FALSE), 1);
}

TEST_F(NotebookDoc, RemovingAnEntryTakesItOutWithoutDeletingIt) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    doc->SetModifiedFlag(FALSE);
    doc->SetNative(TRUE);
    EXPECT_TRUE(doc->RemoveEntry(section));
    EXPECT_TRUE(doc->IsModified());
    // The entry is no longer in the list, so a second removal answers FALSE. The object itself
    // still exists, which is why it can be passed again.
    EXPECT_FALSE(doc->RemoveEntry(section));
    EXPECT_THAT(Tree(), ElementsAre("Notebook"));
    // An entry taken out of the list belongs to the caller, who has to delete it.
    delete section;
}

TEST_F(NotebookDoc, CheckVersionAcceptsAnyMinorAndRefusesANewerMajor) {
    ONotebookEntry* entry = Place(kEntryWorksheet, "Data 1", doc->AddSection(nullptr));
    TestItem* item = MakeItem(kEntryWorksheet, entry);

    OItemVersion newer(9, 12, 9, 12);
    // The version is written straight into the item's storage, as if another program version had
    // saved it, and CheckVersion then reads it back.
    doc->SaveStream(item->GetStorage(), kStreamVersion, nullptr, &newer);
    EXPECT_TRUE(item->CheckVersion());
    EXPECT_EQ(item->GetStoredVersion(), newer);

    OItemVersion tooNew(10, 0, 10, 0);
    doc->SaveStream(item->GetStorage(), kStreamVersion, nullptr, &tooNew);
    ui.expectMessageBox(
        ::testing::StartsWith("The item you are trying to open was created with a more recent version"),
        IDOK);
    EXPECT_FALSE(item->CheckVersion());
    // A refused version is not taken over: the item keeps 9.12 from the check before.
    EXPECT_EQ(item->GetStoredVersion(), newer);

    // A version stream cut short cannot be read.
    IStream* stream = nullptr;
    ASSERT_EQ(item->GetStorage()->CreateStream(
                  "ONBVersion", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
              S_OK);
    const std::uint8_t cut[] = {9, 0, 9, 0, 9};
    stream->Write(cut, sizeof cut, nullptr);
    // The stream was opened for exclusive use, so it has to be released before CheckVersion can
    // open it.
    stream->Release();
    ui.expectMessageBox(HasSubstr("it is damaged and was not opened."), IDOK);
    EXPECT_FALSE(item->CheckVersion());
}

TEST_F(NotebookDoc, TheFrameTitleShowsTheChangedMarkOnce) {
    ONotebookEntry* entry = Place(kEntryWorksheet, "Data 1", doc->AddSection(nullptr));
    TestItem* item = MakeItem(kEntryWorksheet, entry);
    // A frame window's object deletes itself when its window is destroyed, so the test never
    // deletes it.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Data 1"));
    auto* view = new OItemView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1));
    item->AttachView(view);
    EXPECT_EQ(view->GetItemInterface(), item);
    EXPECT_EQ(view->GetPlainItem(), item);

    auto title = [&] {
        CString text;
        frame->GetWindowText(text);
        return text.str();
    };
    doc->SetModifiedFlag(FALSE);
    item->SetModified(TRUE);
    // Marking carries the item's state to the title, the entry's flag and the document. Marking
    // again must leave "Data 1*" and not make it "Data 1**".
    item->MarkModified();
    EXPECT_EQ(title(), "Data 1*");
    EXPECT_TRUE(entry->GetFlags() & kEntryChanged);
    EXPECT_TRUE(doc->IsModified());
    item->MarkModified();
    item->UpdateModifiedMark(nullptr);
    EXPECT_EQ(title(), "Data 1*");
    // Clearing the entry's mark takes the star off again, and the later update must not bring it
    // back.
    doc->SetEntryModified(entry, FALSE, TRUE);
    EXPECT_EQ(title(), "Data 1");
    item->UpdateModifiedMark(entry);
    EXPECT_EQ(title(), "Data 1");

    // Closing the view destroys the frame.
    const HWND frameWindow = frame->GetSafeHwnd();
    // Frame and view objects go with their windows, so after this call only the saved handle is
    // asked.
    item->CloseView();
    EXPECT_EQ(item->GetView(), nullptr);
    EXPECT_FALSE(::IsWindow(frameWindow));
    testing::pump();
}

TEST_F(NotebookDoc, DeleteAlwaysAnswersSixAndSavesOnlyWhenAsked) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    TestItem* first = MakeItem(kEntryWorksheet, Place(kEntryWorksheet, "Data 1", section), "one");
    first->modified = TRUE;
    first->SetFlags(0);
    // The item is modified, but FALSE means it goes without a save; the answer is the same as with
    // one.
    EXPECT_EQ(first->Delete(FALSE), kItemDeleted);
    EXPECT_FALSE(doc->FindNotebookItem("Data 1", nullptr));

    TestItem* second = MakeItem(kEntryWorksheet, Place(kEntryWorksheet, "Data 2", section), "two");
    second->modified = TRUE;
    EXPECT_EQ(second->Delete(TRUE), kItemDeleted);
    // The save went into the item's own sub-storage.
    auto* reloaded = new TestItem(doc.get(), kEntryWorksheet);
    ASSERT_TRUE(reloaded->LoadFrom(doc->FindEntry("Data 2")));
    EXPECT_EQ(reloaded->contents, "two");
}

TEST_F(NotebookDoc, DestroyStorageRemovesTheEntrysOwnSubStorageOnly) {
    // A renamed item and a pasted one: their storage names differ from their names, and one
    // item's current name is another's storage name.
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* renamed = Place(kEntryWorksheet, "Data 1", section);
    TestItem* item = MakeItem(kEntryWorksheet, renamed, "renamed");
    item->SaveItem(nullptr, FALSE, TRUE);
    ONotebookEntry* pasted = Place(kEntryWorksheet, "Data 2", section);
    // The storage name has to be set before MakeItem, so that the item's sub-storage is created
    // under "PasteONB1".
    pasted->SetStorageName("PasteONB1");
    TestItem* other = MakeItem(kEntryWorksheet, pasted, "pasted");
    other->SaveItem(nullptr, FALSE, TRUE);
    // exists() opens a sub-storage for exclusive use, which fails while an item still holds it
    // open.
    other->CloseStorage();
    // This rename has to come first. It frees the name "Data 2", which the next rename would
    // otherwise be refused as taken.
    ASSERT_TRUE(doc->RenameEntry(pasted, "Data 3"));
    ASSERT_TRUE(doc->RenameEntry(renamed, "Data 2"));
    // "Data 2" (the renamed item's new name) is nobody's storage; its storage is "Data 1".
    auto exists = [&](const char* name) {
        IStorage* storage = nullptr;
        const HRESULT hr = doc->GetRootStorage()->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                              nullptr, 0, &storage);
        if (storage)
            storage->Release();
        return SUCCEEDED(hr);
    };
    ASSERT_TRUE(exists("PasteONB1"));
    // The sub-storage has to be found by its storage name, "Data 1". Going by the present name,
    // "Data 2", would leave it behind.
    item->DestroyStorage(FALSE);
    EXPECT_FALSE(exists("Data 1"));
    EXPECT_TRUE(exists("PasteONB1"));
    EXPECT_FALSE(doc->FindNotebookItem("Data 2", nullptr));
}

TEST_F(NotebookDoc, PlainItemStoragesSwitchOnlyWhenASwitchIsPending) {
    ONotebookEntry* entry = Place(kEntryWorksheet, "Data 1", doc->AddSection(nullptr));
    TestItem* item = MakeItem(kEntryWorksheet, entry);
    IStorage* own = item->GetStorage();
    // With no storage pending, neither argument makes the item give up the one it has.
    item->ReleaseStorage(TRUE);
    item->ReleaseStorage(FALSE);
    EXPECT_EQ(item->GetStorage(), own);
    // Open again: the open one is kept, no second open is tried.
    EXPECT_EQ(item->OpenStorage(nullptr), S_OK);
    EXPECT_EQ(item->GetStorage(), own);

    IStorage* pending = nullptr;
    // A null name makes a temporary compound file, and the delete-on-release flag removes it with
    // its last reference.
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                               &pending),
              S_OK);
    item->SetPendingStorage(pending);
    // The pending storage becomes the item's own and the pending slot is emptied, so a later call
    // has nothing left to switch to.
    item->ReleaseStorage(TRUE);
    EXPECT_EQ(item->GetStorage(), pending);
    EXPECT_EQ(item->GetPendingStorage(), nullptr);

    // Reopening after a close goes through the notebook, by the entry's storage name.
    item->CloseStorage();
    EXPECT_EQ(item->GetStorage(), nullptr);
    EXPECT_EQ(item->OpenStorage(nullptr), S_OK);
    EXPECT_NE(item->GetStorage(), nullptr);
    // A name no entry has fails through the report.
    item->CloseStorage();
    // This changes the name in the item alone. No entry is called "Nobody", so the notebook finds
    // no storage name to open.
    item->SetNameString("Nobody");
    ui.expectMessageBox(::testing::_, IDOK);
    EXPECT_EQ(item->OpenStorage(nullptr), E_FAIL);
}

TEST_F(NotebookDoc, AnItemMadeWithoutANotebookTouchesNoList) {
    auto* loose = new TestItem(nullptr, kEntryWorksheet);
    EXPECT_EQ(loose->GetDocument(), nullptr);
    // There is no notebook to read a version through, so the check simply fails; no message box is
    // expected.
    EXPECT_FALSE(loose->CheckVersion());
    EXPECT_THAT(Tree(), ElementsAre("Notebook"));
    // Without a notebook nothing is destroyed, and the object still goes.
    loose->DestroyStorage(FALSE);
}
