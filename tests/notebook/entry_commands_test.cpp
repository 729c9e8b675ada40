// The browser's entry commands without the application: deleting entries (asked first, each
// item closed and saved, the section's members before the section), the undo list that puts
// them back or finishes the delete for good (the next delete, a save, the browser's end), the
// update handlers, and a paste whose source notebook is not open.

#include "dialog_test_util.h"
#include "notebook_test_util.h"
#include "view_in_frame.h"

#include "notebook/cvd_notebook_view.h"
#include "notebook/entry_list.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"
#include "notebook/summary_info_dialog.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nbtest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The tests that delete with a confirmation register this text together with the button to answer,
// always before the command is run.
constexpr const char* kDeleteQuestion = "Are you certain you want to delete this entry?";

// Items that write down the order in which they are closed.
std::vector<std::string> closedItems;

// Writes its name to closedItems and then lets the base class close it. Since the name is logged
// first, an entry in the log means that closing was attempted, not that it succeeded: a page whose
// save fails is logged and still stays open.
class LoggingItem : public TestItem {
public:
    using TestItem::TestItem;
    int Delete(BOOL bSave) override {
        closedItems.push_back(GetName().str());
        return TestItem::Delete(bSave);
    }
};

// Each test builds its notebook with Place, Loaded and AddSection, shows it with OpenBrowser, and
// then sends commands to the view while the session's ui answers the message boxes and dialogs.
// The fixture owns the document; the frame and view are plain pointers that CloseBrowser clears.
class EntryCommands : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // The log lives at namespace scope and outlasts the fixture, so names left by an earlier
        // test would otherwise show up in this one.
        closedItems.clear();
        doc = std::make_unique<TestNotebook>();
        // When this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(doc->OnNewDocument());
        root = doc->GetRootEntry();
    }
    void TearDown() override {
        // The browser goes before its document: the browser's end finishes a pending delete, and
        // that needs the notebook still open.
        CloseBrowser();
        // Tests that read the saved file back have already closed and released the document
        // themselves, so it may be null here.
        if (doc)
            doc->OnCloseDocument();
        doc.reset();
        Session::TearDown();
    }

    // An entry placed in the notebook; an item entry gets its sub-storage, as every stored
    // item has one.
    ONotebookEntry* Place(int kind, const char* name, ONotebookEntry* owner) {
        ONotebookEntry* entry = nbtest::PlaceEntry(doc.get(), kind, name, owner);
        // Sections hold no item, so they get no sub-storage.
        if (entry->IsItem()) {
            IStorage* storage = doc->CreateItemStorage(entry->GetStorageName());
            EXPECT_NE(storage, nullptr);
            // The call hands over a reference. It is given back at once, so the element stays in
            // the notebook without being held open.
            if (storage)
                storage->Release();
        }
        return entry;
    }
    // An item entry with its loaded item, written once as every stored item is.
    LoggingItem* Loaded(int kind, const char* name, ONotebookEntry* owner, const std::string& contents) {
        // Unlike an entry from Place, this one has an item in memory, so FindNotebookItem finds it
        // and a delete has something to close and log.
        ONotebookEntry* entry = doc->NewEntry(kind, name, doc.get(), owner);
        entry->Place();
        auto* item = new LoggingItem(doc.get(), kind, contents);
        item->CreateIn(entry);
        item->SaveItem(nullptr, FALSE, TRUE);
        return item;
    }
    void OpenBrowser() {
        // The fixture never deletes the view; it goes with the frame that shows it.
        view = new OCVDNotebookView;
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_NO_FATAL_FAILURE(ShowViewInFrame(doc.get(), view, &frame));
    }
    void CloseBrowser() {
        // A test may close the browser itself and TearDown then calls this again; the null frame
        // makes the second call harmless.
        if (frame && ::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        // Lets messages still queued after the window's destruction be handled before the pointers
        // are dropped.
        testing::pump();
        frame = nullptr;
        view = nullptr;
    }

    // Entry names in list order, each with its level.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        CObList* list = doc->GetEntryList();
        // GetNext returns the element at pos and moves pos on; after the last element pos is null
        // and the loop ends.
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(list->GetNext(pos));
            // The level makes nesting visible in a flat list: "1:Section 1" followed by "2:Data 1"
            // is a section and its member.
            names.push_back(std::to_string(entry->GetLevel()) + ":" + entry->GetName().str());
        }
        return names;
    }
    // Whether the notebook's root holds an element of that name.
    bool HasStorage(const CString& name) {
        IStorage* storage = nullptr;
        // Exclusive sharing means that an element somebody already has open cannot be opened here
        // a second time.
        const HRESULT hr = doc->GetRootStorage()->OpenStorage(
            name, nullptr, STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr, 0, &storage);
        if (storage)
            storage->Release();
        // Only "not found" counts as absent. An element that exists but cannot be opened, for
        // instance because a loaded item holds it, still counts as present.
        return hr != STG_E_FILENOTFOUND;
    }
    // Reads through a fresh item, so the result is what was stored, not what a loaded item holds
    // in memory. An entry that cannot be loaded gives "<missing>", which no test uses as contents.
    std::string ContentsOf(const char* name) {
        auto* reader = new TestItem(doc.get(), kEntryWorksheet);
        const bool loaded = reader->LoadFrom(doc->FindEntry(name));
        const std::string contents = loaded ? reader->contents : "<missing>";
        // Closed without saving, so looking at the contents does not change them. A plain TestItem
        // is used, so closedItems gets no line from this either.
        reader->Delete(FALSE);
        return contents;
    }
    void DeleteSelected(ONotebookEntry* entry) {
        view->SelectEntry(entry);
        // The answer has to be registered before the command, because the command does not return
        // until its question is answered.
        ui.expectMessageBox(kDeleteQuestion, IDOK);
        ASSERT_TRUE(testing::runCommand(view, ID_EDIT_CLEAR));
    }
    std::string UndoText() {
        const testing::CommandState state = testing::commandState(view, ID_EDIT_UNDO);
        return (state.enabled ? "" : "(disabled) ") + state.text.value_or("<none>");
    }

    std::unique_ptr<TestNotebook> doc;
    // Borrowed from doc: not to be used after a test has released the document.
    ONotebookEntry* root = nullptr;
    CFrameWnd* frame = nullptr;
    // Null before OpenBrowser and after CloseBrowser, so commands can be sent only between the
    // two.
    ONBKBrowser* view = nullptr;
};

} // namespace

TEST_F(EntryCommands, DeleteAsksClosesTheItemSavedAndUndoPutsTheEntryBackWithItsContents) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    LoggingItem* data = Loaded(kEntryWorksheet, "Data 1", section, "v1");
    Place(kEntryReport, "Report 1", section);
    OpenBrowser();
    // This pointer is used again after the delete and after the undo, which works because the undo
    // list keeps the entry object itself.
    ONotebookEntry* entry = doc->FindEntry("Data 1");
    // The change is made in memory only; the storage still holds "v1" from Loaded. Reading "v2" at
    // the end therefore proves that the delete saved the item while closing it.
    data->contents = "v2";
    data->modified = TRUE;

    // Cancel changes nothing.
    view->SelectEntry(entry);
    ui.expectMessageBox(kDeleteQuestion, IDCANCEL);
    // The command counts as handled even when the user cancels, so the result alone does not tell
    // whether anything was deleted.
    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_CLEAR));
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "2:Data 1", "2:Report 1"));
    EXPECT_TRUE(doc->FindNotebookItem("Data 1", nullptr));
    EXPECT_EQ(UndoText(), "(disabled) Cannot Undo\tCtrl+Z");

    // The Delete button asks the same; the item is saved as it closes and its sub-storage
    // stays for Undo.
    ui.expectMessageBox(kDeleteQuestion, IDOK);
    ::SendMessage(view->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_BROWSER_DELETE, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_DELETE)));
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "2:Report 1"));
    EXPECT_THAT(closedItems, ElementsAre("Data 1"));
    // The item is no longer loaded from here on, so the test does not touch data again.
    EXPECT_FALSE(doc->FindNotebookItem("Data 1", nullptr));
    EXPECT_EQ(view->FindNode(entry), nullptr);
    EXPECT_TRUE(HasStorage("Data 1"));
    EXPECT_EQ(UndoText(), "Undo Clear\tCtrl+Z");

    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    // The entry returns to its old place before "Report 1", not to the end of its section.
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "2:Data 1", "2:Report 1"));
    EXPECT_NE(view->FindNode(entry), nullptr);
    // Undo brings back the entry without loading its item, so the contents are read from the
    // sub-storage that the delete left in place.
    EXPECT_EQ(ContentsOf("Data 1"), "v2");
    // The undo used up the list; there is no second step to take back.
    EXPECT_EQ(UndoText(), "(disabled) Cannot Undo\tCtrl+Z");
}

// The flat entry list is walked from the section's last descendant up to the section itself, so an
// inner section's members also go before the inner section.
TEST_F(EntryCommands, ASectionGoesWithItsMembersInReverseListOrderAndOneUndoRestoresThemAll) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 1", section, "w");
    Loaded(kEntryGraphPage, "Graph Page 1", section, "p");
    ONotebookEntry* inner = Place(kEntrySection, "Inner", section);
    Loaded(kEntryReport, "Report 1", inner, "r");
    Loaded(kEntryGraphPage, "Graph Page 2", section, "q");
    // A section outside the deleted one: it must survive, and it shows where the restored section
    // lands.
    ONotebookEntry* other = doc->AddSection(nullptr);
    OpenBrowser();
    const std::vector<std::string> before = Entries();
    ASSERT_THAT(before, ElementsAre("0:Notebook", "1:Section 1", "2:Data 1", "2:Graph Page 1", "2:Inner",
                                    "3:Report 1", "2:Graph Page 2", "1:Section 2"));

    DeleteSelected(section);
    // Four names for six deleted entries: Section 1 and Inner have no item to close. Report 1
    // comes second because it follows Inner in the list and precedes Graph Page 2.
    EXPECT_THAT(closedItems, ElementsAre("Graph Page 2", "Report 1", "Graph Page 1", "Data 1"));
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 2"));
    // Section 1, Inner and the four items, all kept by one command so that one undo restores them
    // together.
    EXPECT_THAT(view->GetUndoList()->GetEntries().size(), 6u);

    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    // The section comes back after what is at the top level now.
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 2", "1:Section 1", "2:Data 1",
                                       "2:Graph Page 1", "2:Inner", "3:Report 1", "2:Graph Page 2"));
    // Nodes are checked apart from the list, since the tree has to be rebuilt for nested sections
    // too.
    EXPECT_NE(view->FindNode(inner), nullptr);
    EXPECT_NE(view->FindNode(other), nullptr);
    for (const char* name : {"Data 1", "Graph Page 1", "Report 1", "Graph Page 2"})
        EXPECT_TRUE(HasStorage(name)) << name;
}

// Pages are closed in list order and the worksheet last. Only loaded pages directly in the
// worksheet's own section are concerned, and a failed save does not stop the delete.
TEST_F(EntryCommands,
       DeletingAWorksheetClosesTheLoadedPagesOfItsSectionFirstAndGoesOnWhenOneCannotBeWritten) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 1", section, "w");
    LoggingItem* page = Loaded(kEntryGraphPage, "Graph Page 1", section, "p");
    Loaded(kEntryGraphPage, "Graph Page 2", section, "q");
    ONotebookEntry* inner = Place(kEntrySection, "Inner", section);
    Loaded(kEntryGraphPage, "Graph Page 3", inner, "deeper");
    Place(kEntryGraphPage, "Graph Page 4", section); // not loaded
    OpenBrowser();
    // Both settings are needed: the change gives closing something to write, and failNextSave
    // makes that write fail.
    page->modified = TRUE;
    page->failNextSave = true;

    view->SelectEntry(doc->FindEntry("Data 1"));
    ui.expectMessageBox(kDeleteQuestion, IDOK);
    // Comes second because the user confirms the delete before any page is closed.
    ui.expectMessageBox("An error occurred trying to write the Page Stream.", IDOK);
    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_CLEAR));
    // Graph Page 1 is listed although it stays open, as the name is logged before the save fails.
    // Graph Page 4 is missing because it has no loaded item.
    EXPECT_THAT(closedItems, ElementsAre("Graph Page 1", "Graph Page 2", "Data 1"));
    // The page that could not be written stays open with its changes; the one in the inner
    // section was not touched.
    EXPECT_TRUE(doc->FindNotebookItem("Graph Page 1", nullptr));
    // The pointer may still be used only because the failed close left the item in place.
    EXPECT_TRUE(page->modified);
    EXPECT_FALSE(doc->FindNotebookItem("Graph Page 2", nullptr));
    EXPECT_TRUE(doc->FindNotebookItem("Graph Page 3", nullptr));
    EXPECT_EQ(doc->FindEntry("Data 1"), nullptr);
    EXPECT_NE(doc->FindEntry("Graph Page 4"), nullptr);
}

// The undo list holds one delete at a time. A new delete, or the end of the browser, destroys the
// storages of the one it still holds.
TEST_F(EntryCommands, OnlyTheLastDeleteCanBeUndoneAndTheBrowsersEndDestroysWhatIsLeft) {
    ONotebookEntry* first = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 1", first, "one");
    ONotebookEntry* second = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 2", second, "two");
    OpenBrowser();

    DeleteSelected(doc->FindEntry("Data 1"));
    EXPECT_TRUE(HasStorage("Data 1"));
    DeleteSelected(doc->FindEntry("Data 2"));
    // Data 1 was still present just before the second delete, so it is that delete which removed
    // the storage.
    EXPECT_FALSE(HasStorage("Data 1")) << "the earlier delete is final";
    EXPECT_TRUE(HasStorage("Data 2"));

    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    // Only Data 2 returns; Data 1 is out of reach for any further undo.
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "1:Section 2", "2:Data 2"));

    // The Delete key in the tree asks as the button does.
    view->SelectEntry(doc->FindEntry("Data 2"));
    ui.expectMessageBox(kDeleteQuestion, IDOK);
    // The tree's key notification is put together by hand and sent to the view, as the control
    // would send it to its parent.
    NMTVKEYDOWN key{};
    key.hdr.hwndFrom = view->GetTreeWindow();
    key.hdr.idFrom = IDC_BROWSER_TREE;
    key.hdr.code = TVN_KEYDOWN;
    key.wVKey = VK_DELETE;
    ::SendMessage(view->GetSafeHwnd(), WM_NOTIFY, IDC_BROWSER_TREE, reinterpret_cast<LPARAM>(&key));
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "1:Section 2"));
    // Puts Data 2 back once more, so that the next delete is still pending when the browser
    // closes.
    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));

    DeleteSelected(doc->FindEntry("Data 2"));
    CloseBrowser();
    // The document is still open here, so its root storage can be asked after the view has gone.
    EXPECT_FALSE(HasStorage("Data 2"));
    EXPECT_THAT(Entries(), ElementsAre("0:Notebook", "1:Section 1", "1:Section 2"));
}

TEST_F(EntryCommands, ASaveFinishesAPendingDeleteSoTheFileKeepsNoStorageOfIt) {
    TempDir dir;
    const std::string path = dir.File("a.onb");
    ONotebookEntry* section = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 1", section, "kept");
    Loaded(kEntryReport, "Report 1", section, "gone");
    OpenBrowser();
    // This first save puts Report 1 into the file, so the second one has something to remove.
    ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));

    DeleteSelected(doc->FindEntry("Report 1"));
    ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
    // The save emptied the undo list; the deleted entry cannot be brought back from here.
    EXPECT_EQ(UndoText(), "(disabled) Cannot Undo\tCtrl+Z");
    EXPECT_FALSE(HasStorage("Report 1"));
    CloseBrowser();
    // The file is closed before it is opened again below, and the browser before the document it
    // shows.
    doc->OnCloseDocument();
    doc.reset();

    TestNotebook reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    std::vector<std::string> names;
    CObList* list = reread.GetEntryList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
        names.push_back(static_cast<ONotebookEntry*>(list->GetNext(pos))->GetName().str());
    EXPECT_THAT(names, ElementsAre("Notebook", "Section 1", "Data 1"));
    const OleFileListing listing = ReadWithOlefile(path);
    EXPECT_EQ(listing.streams.count("Report 1/ONBContents"), 0u);
    // Guards the check before it: a listing that came back empty would also contain no Report 1.
    EXPECT_EQ(listing.streams.count("Data 1/ONBContents"), 1u);
    reread.OnCloseDocument();
}

TEST_F(EntryCommands, TheCommandsAreEnabledByTheSelection) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", section);
    OpenBrowser();
    // One selection with the expected state of Open, Copy and Clear.
    struct Case {
        ONotebookEntry* selected;
        bool open, copy, clear;
    };
    // The notebook entry can be opened but neither copied nor deleted; sections and items allow
    // all three.
    const Case cases[] = {
        {root, true, false, false},
        {section, true, true, true},
        {data, true, true, true},
    };
    for (const Case& c : cases) {
        view->SelectEntry(c.selected);
        const std::string name = c.selected->GetName().str();
        EXPECT_EQ(testing::commandState(view, kOpenEntryCommand).enabled, c.open) << name;
        EXPECT_EQ(testing::commandState(view, ID_EDIT_COPY).enabled, c.copy) << name;
        EXPECT_EQ(testing::commandState(view, ID_EDIT_CLEAR).enabled, c.clear) << name;
        // Nothing has been copied.
        EXPECT_FALSE(testing::commandState(view, ID_EDIT_PASTE).enabled) << name;
    }
    // With the notebook selected, Copy follows a selection in the summary text.
    view->SelectEntry(root);
    HWND summary = ::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_SUMMARY_TEXT);
    ::SetWindowText(summary, "Author: someone");
    ::SendMessage(summary, EM_SETSEL, 0, 3);
    // Characters 0 to 3 are selected, so there is text to copy. With start and end both 0 there is
    // only a caret, and Copy is off again.
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_COPY).enabled);
    ::SendMessage(summary, EM_SETSEL, 0, 0);
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_COPY).enabled);
    // The notebook is not deleted, not even without asking.
    view->DeleteEntry(root);
    // No message box was registered for the call, so a question would be unexpected here as well.
    EXPECT_EQ(doc->GetRootEntry(), root);
    EXPECT_EQ(doc->GetEntryList()->GetHead(), root);
}

TEST_F(EntryCommands, NewSectionAddsANumberedSectionAtTheTopLevel) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    Place(kEntryWorksheet, "Data 1", section);
    OpenBrowser();
    // The selection lies inside Section 1, yet the new sections go to the top level and not beside
    // Data 1.
    view->SelectEntry(doc->FindEntry("Data 1"));
    EXPECT_TRUE(testing::runCommand(view, kNewSectionCommand));
    EXPECT_TRUE(testing::runCommand(view, kNewSectionCommand));
    EXPECT_THAT(Entries(),
                ElementsAre("0:Notebook", "1:Section 1", "2:Data 1", "1:Section 2", "1:Section 3"));
    EXPECT_NE(view->FindNode(doc->FindEntry("Section 3")), nullptr);
}

TEST_F(EntryCommands, PastingFromANotebookThatIsNotOpenShowsWhyAndChangesNothing) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    OpenBrowser();
    // A second notebook with a real entry to copy. The entry pointer is valid, so the refusal
    // comes from the notebook's absence among the open ones and not from a bad source.
    TestNotebook elsewhere;
    ASSERT_TRUE(elsewhere.OnNewDocument());
    ONotebookEntry* source =
        elsewhere.NewEntry(kEntryReport, "Report 1", &elsewhere, elsewhere.AddSection(nullptr));
    source->Place();
    const std::vector<std::string> before = Entries();
    // Compared after the paste: a refused paste must not use up a number.
    const WORD counter = doc->GetNameCounter(kPasteCounter);

    ui.expectMessageBox("The source notebook required for this operation is no longer available.", IDOK);
    EXPECT_EQ(view->PasteEntry(section, source), nullptr);
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(doc->GetNameCounter(kPasteCounter), counter);
    EXPECT_FALSE(doc->IsModified());
    // The fixture closes only its own document, so this one is closed by the test.
    elsewhere.OnCloseDocument();
}

TEST_F(EntryCommands, TheSummaryButtonEditsTheSelectedEntrysSummaryWhichTheFileKeeps) {
    TempDir dir;
    const std::string path = dir.File("summary.onb");
    ONotebookEntry* section = doc->AddSection(nullptr);
    Loaded(kEntryWorksheet, "Data 1", section, "numbers");
    OpenBrowser();
    // This command belongs to the document, while the one for the selected entry belongs to the
    // view.
    EXPECT_TRUE(testing::commandState(doc.get(), kSummaryInfoCommand).enabled);
    ONotebookEntry* entry = doc->FindEntry("Data 1");
    view->SelectEntry(entry);
    EXPECT_TRUE(testing::commandState(view, kEditInfoCommand).enabled);

    // The function runs while the modal dialog is up, so it must end by clicking a button or
    // DoModal would not return.
    ui.expectDialog(IDD_SUMMARY_INFO, [](HWND dialog) {
        SetControlText(dialog, IDC_SUMMARY_TITLE, "Calibration");
        SetControlText(dialog, IDC_SUMMARY_AUTHOR, "Ada");
        SetControlText(dialog, IDC_SUMMARY_DESCRIPTION, "first run");
        ClickButton(dialog, IDOK);
    });
    ::SendMessage(view->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_BROWSER_SUMMARY, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_SUMMARY)));
    // The title renames the entry, but the storage keeps the name it was created with, so the
    // stored item is still found under "Data 1".
    EXPECT_EQ(entry->GetName(), CString("Calibration"));
    EXPECT_EQ(entry->GetStorageName(), CString("Data 1"));
    EXPECT_NE(view->GetSummaryText().Find("Ada"), -1);
    EXPECT_NE(view->GetSummaryText().Find("first run"), -1);

    // File/Summary Info... on the notebook entry.
    view->SelectEntry(root);
    ui.expectDialog(IDD_SUMMARY_INFO, [](HWND dialog) {
        SetControlText(dialog, IDC_SUMMARY_AUTHOR, "Grace");
        ClickButton(dialog, IDOK);
    });
    EXPECT_TRUE(testing::runCommand(doc.get(), kSummaryInfoCommand));
    EXPECT_EQ(std::string(root->GetSummary()->m_strAuthor), "Grace");

    ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
    CloseBrowser();
    doc->OnCloseDocument();
    doc.reset();
    TestNotebook reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    // Looked up by its new name, which shows that the title was saved as well.
    ONotebookEntry* again = reread.FindEntry("Calibration");
    ASSERT_NE(again, nullptr);
    // The item entry's summary is loaded before it is read; the root's is read below without this
    // step.
    again->LoadInfo();
    EXPECT_EQ(std::string(again->GetSummary()->m_strAuthor), "Ada");
    EXPECT_EQ(std::string(again->GetSummary()->m_strDescription), "first run");
    EXPECT_EQ(std::string(reread.GetRootEntry()->GetSummary()->m_strAuthor), "Grace");
    // Saved again without anyone looking at it, the notebook's summary stays.
    ASSERT_TRUE(reread.DoSave(path.c_str(), TRUE));
    // Closed before the third notebook opens the same file.
    reread.OnCloseDocument();
    TestNotebook third;
    ASSERT_TRUE(third.OnOpenDocument(path.c_str()));
    EXPECT_EQ(std::string(third.GetRootEntry()->GetSummary()->m_strAuthor), "Grace");
    third.OnCloseDocument();
}
