// Copying and pasting notebook entries in the running program: between two open notebooks and
// within one, with free names, sub-storages of their own and the placement rules; Undo of a
// paste; what a save does to Undo; a source that is gone or damaged; and all of it read back
// after Save and reopen.
#include "app_started.h"
#include "notebook_parts.h"
#include "scratch_folder.h"
#include "tests/notebook/notebook_test_util.h"

#include "app/cvd_notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

using nbtest::TestItem;
using ::testing::ElementsAre;

using testing::BrowserOf;

namespace {

constexpr const char* kInternalError = "Internal error";

class EntryPaste : public testing::AppStarted<testing::Session> {
protected:
    // Entry names in list order with their levels.
    static std::vector<std::string> Entries(ONotebookDoc* notebook) {
        std::vector<std::string> names;
        CObList* list = notebook->GetEntryList();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(list->GetNext(pos));
            names.push_back(std::to_string(entry->GetLevel()) + ":" + entry->GetName().str());
        }
        return names;
    }
    // An item entry in the section with its loaded item holding the contents, not written yet.
    static TestItem* AddItem(ONotebookDoc* notebook, int kind, const char* name, ONotebookEntry* section,
                             const char* contents) {
        ONotebookEntry* entry = notebook->NewEntry(kind, name, notebook, section);
        entry->Place();
        auto* item = new TestItem(notebook, kind, contents);
        item->CreateIn(entry);
        item->modified = TRUE;
        return item;
    }
    // The contents of an entry's sub-storage as an item loaded from it reads them.
    static std::string ContentsOf(ONotebookDoc* notebook, const char* name) {
        ONotebookEntry* entry = notebook->FindEntry(name);
        if (!entry)
            return "<no entry>";
        auto* reader = new TestItem(notebook, entry->GetKind());
        const bool loaded = reader->LoadFrom(entry);
        const std::string contents = loaded ? reader->contents : "<missing>";
        reader->Delete(FALSE);
        return contents;
    }
    // A sub-storage of the notebook's root opened for reading and writing.
    static HRESULT OpenElement(ONotebookDoc* notebook, const char* name, IStorage** storage) {
        return notebook->GetRootStorage()->OpenStorage(
            name, nullptr, STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr, 0, storage);
    }
    static bool HasElement(ONotebookDoc* notebook, const char* name) {
        IStorage* storage = nullptr;
        const HRESULT hr = OpenElement(notebook, name, &storage);
        if (storage)
            storage->Release();
        return hr != STG_E_FILENOTFOUND;
    }
    // Writes a stream of a new sub-storage of the notebook's root.
    static void WriteElement(ONotebookDoc* notebook, const std::string& name, const std::string& text,
                             const char* stream = "ONBContents") {
        IStorage* storage = notebook->CreateItemStorage(name.c_str());
        ASSERT_NE(storage, nullptr);
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(storage, stream,
                                      CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, nullptr));
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
        EXPECT_EQ(storage->Commit(STGC_ONLYIFCURRENT), S_OK);
        storage->Release();
    }
    // The one stream "ONBContents" of a sub-storage of the notebook's root.
    static std::string ReadElement(ONotebookDoc* notebook, const std::string& name) {
        IStorage* storage = nullptr;
        if (FAILED(OpenElement(notebook, name.c_str(), &storage)))
            return "<missing>";
        std::string text = "<no stream>";
        COleStreamFile file;
        if (file.OpenStream(storage, "ONBContents", CFile::modeRead | CFile::shareExclusive, nullptr)) {
            text.assign(static_cast<std::size_t>(file.GetLength()), '\0');
            file.Read(text.data(), static_cast<UINT>(text.size()));
            file.Close();
        }
        storage->Release();
        return text;
    }
    static void Copy(ONotebookDoc* notebook, const char* name) {
        ONBKBrowser* browser = BrowserOf(notebook);
        browser->SelectEntry(notebook->FindEntry(name));
        EXPECT_TRUE(testing::runCommand(browser, ID_EDIT_COPY)) << name;
    }
    static bool Paste(ONotebookDoc* notebook, ONotebookEntry* target) {
        ONBKBrowser* browser = BrowserOf(notebook);
        browser->SelectEntry(target);
        return testing::runCommand(browser, ID_EDIT_PASTE);
    }
    // Takes out whatever a new notebook starts with, so that only the test's entries remain.
    static void Emptied(ONotebookDoc* notebook) {
        ONBKBrowser* browser = BrowserOf(notebook);
        ONotebookEntry* root = notebook->GetRootEntry();
        while (ONotebookEntry* first = root->GetNextDescendant(nullptr)) {
            browser->GetUndoList()->Collect(kUndoDelete, first);
            browser->DeleteEntry(first);
        }
        browser->GetUndoList()->Commit();
        notebook->SetModifiedFlag(FALSE);
    }
    // The name the notebook's next default section takes.
    static std::string NextSection(ONotebookDoc* notebook, int ahead = 0) {
        return "Section " + std::to_string(notebook->GetNameCounter(kEntrySection) + ahead);
    }
    static std::string UndoText(ONotebookDoc* notebook) {
        const testing::CommandState state = testing::commandState(BrowserOf(notebook), ID_EDIT_UNDO);
        return (state.enabled ? "" : "(disabled) ") + state.text.value_or("<none>");
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    struct Item {
        int kind;
        const char* name;
        const char* contents;
    };
    // The session's notebook emptied, with one section "Runs" holding the items.
    static void StartWithRuns(ONotebookDoc** notebook, ONotebookEntry** section,
                              std::initializer_list<Item> items) {
        *notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(*notebook, nullptr);
        Emptied(*notebook);
        *section = (*notebook)->AddSection("Runs");
        for (const Item& item : items)
            AddItem(*notebook, item.kind, item.name, *section, item.contents);
    }
    // The notebook file opened again by the application.
    static void Reopen(const std::string& path, ONotebookDoc** reopened) {
        *reopened = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(path.c_str()));
        ASSERT_NE(*reopened, nullptr);
        testing::pump();
    }

    testing::ScratchFolder folder_;
};

} // namespace

TEST_F(EntryPaste, PastedCopiesTakeFreeNamesAndTheirOwnStoragesAndSurviveSaveAndReopen) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* first = nullptr;
    ONotebookEntry* runs = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithRuns(&first, &runs, {{kEntryWorksheet, "Data 1", "alpha"}}));
    testing::pump();
    Copy(first, "Data 1");
    EXPECT_EQ(application->GetCopiedEntry(), first->FindEntry("Data 1"));

    application->NewNotebook();
    ONotebookDoc* second = application->GetActiveNotebook();
    ASSERT_NE(second, first);
    testing::pump();
    Emptied(second);
    ONotebookEntry* secondRoot = second->GetRootEntry();
    const std::string s1 = NextSection(second), s2 = NextSection(second, 1), s3 = NextSection(second, 2);

    // Onto the notebook: the worksheet goes into a new section and keeps its name; each
    // further copy takes the next free name, and a new section as its section holds one.
    EXPECT_TRUE(Paste(second, secondRoot));
    EXPECT_TRUE(Paste(second, second->FindEntry("Data 1")));
    EXPECT_TRUE(Paste(second, second->FindEntry(s1.c_str())));
    EXPECT_THAT(Entries(second), ElementsAre("0:Notebook", "1:" + s1, "2:Data 1", "1:" + s2,
                                             "2:Copy of Data 1", "1:" + s3, "2:Copy (2) of Data 1"));
    EXPECT_EQ(second->FindEntry("Data 1")->GetStorageName(), CString("PasteONB1"));
    EXPECT_EQ(second->FindEntry("Copy of Data 1")->GetStorageName(), CString("PasteONB2"));
    EXPECT_EQ(second->FindEntry("Copy (2) of Data 1")->GetStorageName(), CString("PasteONB3"));
    EXPECT_TRUE(second->IsModified());
    EXPECT_TRUE(second->FindEntry("Copy of Data 1")->GetFlags() & kEntryChanged);
    // The source item was written for the copy; its notebook knows it has changes.
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(ContentsOf(second, "Copy (2) of Data 1"), "alpha");
    EXPECT_EQ(std::string(second->FindEntry("Copy of Data 1")->GetSummary()->m_strTitle), "Copy of Data 1");
    EXPECT_EQ(UndoText(second), "Undo Paste\tCtrl+Z");

    // Into the notebook that holds the source: "Copy of" there as well.
    EXPECT_TRUE(Paste(first, runs));
    EXPECT_NE(first->FindEntry("Copy of Data 1"), nullptr);
    EXPECT_EQ(ContentsOf(first, "Copy of Data 1"), "alpha");

    // Changing the source later does not reach the copies.
    ONotebookItem* source = nullptr;
    ASSERT_TRUE(first->FindNotebookItem("Data 1", &source));
    static_cast<TestItem*>(source)->contents = "beta";
    static_cast<TestItem*>(source)->modified = TRUE;

    const std::string path = Path("Second.ONB");
    ASSERT_TRUE(second->DoSave(path.c_str(), TRUE));
    EXPECT_EQ(UndoText(second), "(disabled) Cannot Undo\tCtrl+Z") << "a save ends the paste's undo";
    const std::vector<std::string> saved = Entries(second);
    second->OnCloseDocument();
    testing::pump();

    ONotebookDoc* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(Reopen(path, &reopened));
    EXPECT_EQ(Entries(reopened), saved);
    for (const char* name : {"Data 1", "Copy of Data 1", "Copy (2) of Data 1"}) {
        EXPECT_EQ(ContentsOf(reopened, name), "alpha") << name;
        ONotebookEntry* entry = reopened->FindEntry(name);
        entry->LoadInfo();
        EXPECT_EQ(std::string(entry->GetSummary()->m_strTitle), name);
    }
    EXPECT_FALSE(reopened->IsModified());
    first->SetModifiedFlag(FALSE);
    if (ONotebookItem* item = nullptr; first->FindNotebookItem("Data 1", &item))
        static_cast<TestItem*>(item)->modified = FALSE;
}

TEST_F(EntryPaste, PagesGoToTheTargetsSectionSectionsToTheTopAndUndoTakesBackAllAPasteMade) {
    ONotebookDoc* notebook = nullptr;
    ONotebookEntry* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        StartWithRuns(&notebook, &section,
                      {{kEntryWorksheet, "Data 1", "table"}, {kEntryGraphPage, "Graph Page 1", "picture"}}));
    ONotebookEntry* other = notebook->AddSection("Other");
    // The storage names the paste counter gives next are taken: one by an element no entry
    // names, one by an entry (in other letter case). The paste takes neither.
    const int counter = notebook->GetNameCounter(kPasteCounter);
    const std::string orphan = "PasteONB" + std::to_string(counter);
    WriteElement(notebook, orphan, "precious");
    ONotebookEntry* notes = notebook->NewEntry(kEntryReport, "Notes", notebook, other);
    notes->SetStorageName(("pasteonb" + std::to_string(counter + 1)).c_str());
    notes->Place();
    testing::pump();

    // A graph page onto a worksheet lands in the worksheet's section; it cannot go onto the
    // notebook itself.
    Copy(notebook, "Graph Page 1");
    BrowserOf(notebook)->SelectEntry(notebook->GetRootEntry());
    EXPECT_FALSE(testing::commandState(BrowserOf(notebook), ID_EDIT_PASTE).enabled);
    BrowserOf(notebook)->SelectEntry(other);
    EXPECT_TRUE(testing::commandState(BrowserOf(notebook), ID_EDIT_PASTE).enabled);
    EXPECT_TRUE(Paste(notebook, notebook->FindEntry("Data 1")));
    const std::vector<std::string> afterPagePaste = {
        "0:Notebook", "1:Runs", "2:Data 1", "2:Graph Page 1", "2:Copy of Graph Page 1", "1:Other", "2:Notes"};
    EXPECT_EQ(Entries(notebook), afterPagePaste);
    EXPECT_EQ(std::string(notebook->FindEntry("Copy of Graph Page 1")->GetStorageName()),
              "PasteONB" + std::to_string(counter + 2));
    EXPECT_EQ(ReadElement(notebook, orphan), "precious");
    EXPECT_EQ(ContentsOf(notebook, "Copy of Graph Page 1"), "picture");

    // A section: a copy at the top level with copies of its members.
    Copy(notebook, "Runs");
    EXPECT_TRUE(Paste(notebook, other));
    EXPECT_THAT(Entries(notebook),
                ElementsAre("0:Notebook", "1:Runs", "2:Data 1", "2:Graph Page 1", "2:Copy of Graph Page 1",
                            "1:Other", "2:Notes", "1:Copy of Runs", "2:Copy of Data 1",
                            "2:Copy (2) of Graph Page 1", "2:Copy of Copy of Graph Page 1"));
    EXPECT_EQ(ContentsOf(notebook, "Copy (2) of Graph Page 1"), "picture");
    const CString sectionCopyStorage = notebook->FindEntry("Copy of Data 1")->GetStorageName();

    // Undo takes back the whole section paste and its sub-storages; the earlier paste stays.
    EXPECT_TRUE(testing::runCommand(BrowserOf(notebook), ID_EDIT_UNDO));
    EXPECT_EQ(Entries(notebook), afterPagePaste);
    EXPECT_FALSE(HasElement(notebook, sectionCopyStorage));
    EXPECT_EQ(UndoText(notebook), "(disabled) Cannot Undo\tCtrl+Z");

    // A worksheet onto a section that has one goes into a new section, which Undo takes back
    // with it.
    Copy(notebook, "Data 1");
    const std::string made = NextSection(notebook);
    EXPECT_TRUE(Paste(notebook, section));
    EXPECT_THAT(Entries(notebook),
                ElementsAre("0:Notebook", "1:Runs", "2:Data 1", "2:Graph Page 1", "2:Copy of Graph Page 1",
                            "1:Other", "2:Notes", "1:" + made, "2:Copy of Data 1"));
    EXPECT_TRUE(testing::runCommand(BrowserOf(notebook), ID_EDIT_UNDO));
    EXPECT_EQ(Entries(notebook), afterPagePaste);
    notebook->SetModifiedFlag(FALSE);
    for (POSITION pos = notebook->GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<TestItem*>(notebook->GetNextItem(pos)))
            item->modified = FALSE;
}

TEST_F(EntryPaste, ASourceThatIsGoneOrDamagedPastesNothing) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* source = nullptr;
    ONotebookEntry* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithRuns(&source, &section, {}));
    // An entry whose sub-storage is missing, and one whose summary stream is cut short.
    ONotebookEntry* missing = source->NewEntry(kEntryReport, "Notes", source, section);
    missing->Place();
    ONotebookEntry* damaged = source->NewEntry(kEntryReport, "Draft", source, section);
    damaged->Place();
    ASSERT_NO_FATAL_FAILURE(WriteElement(source, "Draft", std::string("\x05Ti", 3), "ONBSummaryInformation"));
    // A changed source stays open when the new notebook takes over.
    source->SetModifiedFlag(TRUE);
    application->NewNotebook();
    ONotebookDoc* target = application->GetActiveNotebook();
    testing::pump();
    Emptied(target);
    ONotebookEntry* targetSection = target->AddSection("Inbox");
    target->SetModifiedFlag(FALSE);
    const std::vector<std::string> before = Entries(target);

    for (ONotebookEntry* entry : {missing, damaged}) {
        application->SetCopiedEntry(entry);
        ui.expectMessageBox(kInternalError, IDOK);
        EXPECT_TRUE(Paste(target, targetSection));
        EXPECT_EQ(Entries(target), before) << entry->GetName().str();
        EXPECT_FALSE(target->IsModified()) << entry->GetName().str();
        EXPECT_EQ(UndoText(target), "(disabled) Cannot Undo\tCtrl+Z");
        for (const char* name : {"PasteONB1", "PasteONB2", "PasteONB3"})
            EXPECT_FALSE(HasElement(target, name)) << name;
    }

    // An entry deleted after it was copied is no longer there to paste.
    ONotebookEntry* gone = source->NewEntry(kEntryReport, "Gone", source, section);
    gone->Place();
    application->SetCopiedEntry(gone);
    BrowserOf(source)->GetUndoList()->Collect(kUndoDelete, gone);
    BrowserOf(source)->DeleteEntry(gone);
    ui.expectMessageBox("Requested item for paste is no longer available: Gone", IDOK);
    EXPECT_TRUE(Paste(target, targetSection));
    EXPECT_EQ(Entries(target), before);
    EXPECT_FALSE(target->IsModified());

    // The copied entry goes with its notebook: Paste has nothing left to paste.
    application->SetCopiedEntry(damaged);
    source->OnCloseDocument();
    testing::pump();
    EXPECT_EQ(application->GetCopiedEntry(), nullptr);
    BrowserOf(target)->SelectEntry(targetSection);
    EXPECT_FALSE(testing::commandState(BrowserOf(target), ID_EDIT_PASTE).enabled);
    EXPECT_FALSE(Paste(target, targetSection));
    EXPECT_EQ(Entries(target), before);
}

TEST_F(EntryPaste, ADeleteAsksMakesItsNotebookActiveAndSurvivesSaveAndReopen) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = nullptr;
    ONotebookEntry* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithRuns(
        &notebook, &section, {{kEntryReport, "Summary", "kept"}, {kEntryReport, "Report 1", "dropped"}}));
    const std::string path = Path("Deleted.ONB");
    ASSERT_TRUE(notebook->DoSave(path.c_str(), TRUE));
    application->NewNotebook();
    testing::pump();
    ASSERT_NE(application->GetActiveNotebook(), notebook);

    ONBKBrowser* browser = BrowserOf(notebook);
    browser->SelectEntry(notebook->FindEntry("Report 1"));
    ui.expectMessageBox("Are you certain you want to delete this entry?", IDOK);
    EXPECT_TRUE(testing::runCommand(browser, ID_EDIT_CLEAR));
    EXPECT_EQ(application->GetActiveNotebook(), notebook);
    EXPECT_THAT(Entries(notebook), ElementsAre("0:Notebook", "1:Runs", "2:Summary"));
    EXPECT_TRUE(notebook->IsModified());

    ASSERT_TRUE(notebook->DoSave(path.c_str(), TRUE));
    EXPECT_EQ(UndoText(notebook), "(disabled) Cannot Undo\tCtrl+Z");
    notebook->OnCloseDocument();
    // The entries' stand-in items hold no report the report window could show: the notebook
    // opens with its entries closed, so that their storages are read here.
    AfxGetApp()->WriteProfileInt("Application", "RetainNotebookAppearance", 0);
    testing::pump();
    ONotebookDoc* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(Reopen(path, &reopened));
    EXPECT_THAT(Entries(reopened), ElementsAre("0:Notebook", "1:Runs", "2:Summary"));
    EXPECT_EQ(ContentsOf(reopened, "Summary"), "kept");
    EXPECT_FALSE(HasElement(reopened, "Report 1"));
}
