// Saving a notebook: File/Save, Save As, Save Copy As, backups, earlier formats, embedded
// saves, and saves that fail part-way.

#include "notebook_test_util.h"

#include "notebook/notebook_entry.h"

#include "platform/classlib/ole_server.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/testing/test_container.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/io_hooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace nbtest;
using ::testing::HasSubstr;

namespace {

// Fixture for saving. It keeps one open notebook in doc and its loaded worksheet in item, and can
// make writes fail. A test that closes the notebook itself also resets doc, because TearDown
// closes whatever doc still holds.
class NotebookSave : public testing::Session {
protected:
    void TearDown() override {
        // The hook goes first, so that closing the notebook below does not run into the write
        // errors a test set up.
        ole::testing::SetIoHook({});
        // With a null entry name the whole Backup Files section is deleted, so the backup settings
        // of one test do not reach the next.
        AfxGetApp()->WriteProfileString("Backup Files", nullptr, nullptr);
        if (doc)
            doc->OnCloseDocument();
        doc.reset();
        Session::TearDown();
    }

    // A notebook with Section 1 holding Data 1 ("v1") and Report 1 ("notes"), and with
    // bSecondSheet also Data 2 ("v9"), saved to path and opened from it with Data 1 loaded.
    void MakeAndOpen(const std::string& path, bool bSecondSheet = false) {
        {
            // The notebook that writes the file is closed and destroyed before the same file is
            // opened for the test, so doc starts from what is on disk.
            TestNotebook made;
            ASSERT_TRUE(made.OnNewDocument());
            ONotebookEntry* entry = made.NewEntry(kEntryWorksheet, "Data 1", &made, made.AddSection(nullptr));
            entry->Place();
            (new TestItem(&made, kEntryWorksheet, "v1"))->CreateIn(entry);
            made.NewEntry(kEntryReport, "Report 1", &made, entry->GetOwner())->Place();
            auto* report = new TestItem(&made, kEntryReport, "notes");
            report->CreateIn(made.FindEntry("Report 1"));
            if (bSecondSheet) {
                ONotebookEntry* second = made.NewEntry(kEntryWorksheet, "Data 2", &made, entry->GetOwner());
                second->Place();
                (new TestItem(&made, kEntryWorksheet, "v9"))->CreateIn(second);
            }
            ASSERT_TRUE(made.DoSave(path.c_str(), TRUE));
            made.OnCloseDocument();
        }
        // The calls follow the order of a normal open: read the file, set its path, then finish.
        // With backups switched on, the backup copy is there once this is done, so backup settings
        // have to be made before MakeAndOpen.
        doc = std::make_unique<TestNotebook>();
        ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
        doc->SetPathName(path.c_str(), FALSE);
        doc->OnOpenComplete();
        // Only Data 1 is loaded. Report 1, and Data 2 if present, stay in their sub-storages,
        // which lets the tests check that a save carries items nobody opened.
        item = new TestItem(doc.get(), kEntryWorksheet);
        ASSERT_TRUE(item->LoadFrom(doc->FindEntry("Data 1")));
    }

    // The report loaded, as an earlier-format save needs every report loaded.
    void LoadReport() {
        auto* report = new TestItem(doc.get(), kEntryReport);
        ASSERT_TRUE(report->LoadFrom(doc->FindEntry("Report 1")));
    }

    // The user changes the worksheet.
    void Edit(const std::string& contents) {
        // Sets the item's own mark as well as the entry's, since the tests check both after a
        // save: a successful File/Save clears them, and a copy or a failed save leaves them set.
        item->contents = contents;
        item->modified = TRUE;
        doc->SetEntryModified(doc->FindEntry("Data 1"), TRUE, TRUE);
    }

    // The contents of an item as another notebook reads them from the file.
    static std::string ContentsIn(const std::string& path, const char* name = "Data 1") {
        // Reads through a separate notebook, so the answer comes from the file and not from the
        // state of doc. The two texts in angle brackets match no contents used here, so a failed
        // read shows up as a failed comparison. Tests close doc before asking about its own file.
        TestNotebook other;
        if (!other.OnOpenDocument(path.c_str()))
            return "<unreadable>";
        auto* reader = new TestItem(&other, kEntryWorksheet);
        const bool loaded = reader->LoadFrom(other.FindEntry(name));
        std::string contents = loaded ? reader->contents : "<missing>";
        other.OnCloseDocument();
        return contents;
    }

    // Every write fails with the given error until the hook is cleared, while other operations
    // return 0 and go through. A test that wants a later save to succeed must clear it with
    // SetIoHook({}).
    void FailWrites(int error) {
        ole::testing::SetIoHook([error](ole::testing::IoOp op, std::size_t) {
            return op == ole::testing::IoOp::Write ? error : 0;
        });
    }

    TempDir dir;
    std::unique_ptr<TestNotebook> doc;
    // Set by MakeAndOpen or by the test itself; the fixture does not delete it.
    TestItem* item = nullptr;
};

} // namespace

TEST_F(NotebookSave, FileSaveWritesTheChangesAndClearsTheMarks) {
    const std::string path = dir.File("A.ONB");
    MakeAndOpen(path);
    Edit("v2");
    doc->OnFileSave();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(item->IsModified());
    EXPECT_EQ(doc->FindEntry("Data 1")->GetFlags() & kEntryChanged, 0);
    EXPECT_EQ(doc->GetPathName(), path);
    // Closed and reset before the file is read, so that the reader sees what is stored and
    // TearDown does not close the notebook a second time.
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(path), "v2");
    // The report, never loaded, kept its sub-storage.
    EXPECT_EQ(ContentsIn(path, "Report 1"), "notes");
}

// After Save As, both path names point to B and A keeps its bytes. The second edit matters: v3
// must reach B, while A still holds v1, which shows that the loaded item has let go of its storage
// in A.
TEST_F(NotebookSave, SaveAsMovesTheNotebookAndItsItemsToTheNewFile) {
    const std::string a = dir.File("A.ONB");
    const std::string b = dir.File("B.ONB");
    MakeAndOpen(a);
    const Bytes before = ReadFile(a);
    Edit("v2");
    ui.expectFile(b);
    doc->OnFileSaveAs();
    EXPECT_EQ(doc->GetPathName(), b);
    EXPECT_EQ(doc->GetDocumentPath(), b);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->HasMovedToNewFile());
    EXPECT_EQ(ReadFile(a), before);
    // The item now lives in B: the next save of it goes there.
    Edit("v3");
    doc->OnFileSave();
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(b), "v3");
    EXPECT_EQ(ContentsIn(b, "Report 1"), "notes");
    EXPECT_EQ(ContentsIn(a), "v1");
}

// The item is closed before the notebook has a file of its own, so its contents exist only in the
// temporary root. Save As has to carry that sub-storage over, since no loaded item is left to
// write it again.
TEST_F(NotebookSave, ANewNotebookSavedAsKeepsItemsThatAreNotLoaded) {
    doc = std::make_unique<TestNotebook>();
    ASSERT_TRUE(doc->OnNewDocument());
    ONotebookEntry* entry = doc->NewEntry(kEntryWorksheet, "Data 1", doc.get(), doc->AddSection(nullptr));
    entry->Place();
    auto* closed = new TestItem(doc.get(), kEntryWorksheet, "kept");
    closed->CreateIn(entry);
    closed->Delete(TRUE); // written into the temporary root and closed
    const std::string path = dir.File("New.ONB");
    ui.expectFile(path);
    doc->OnFileSaveAs();
    EXPECT_EQ(doc->GetPathName(), path);
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(path), "kept");
}

// A copy differs from Save As in what stays behind: the path, the modified state and both change
// marks must survive, although the copy already contains v2.
TEST_F(NotebookSave, SaveCopyAsLeavesTheNotebookAsItWas) {
    const std::string a = dir.File("A.ONB");
    const std::string c = dir.File("C.ONB");
    MakeAndOpen(a);
    Edit("v2");
    ui.expectFile(c);
    doc->OnFileSaveCopyAs();
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->FindEntry("Data 1")->GetFlags() & kEntryChanged);
    // The item wrote itself into the copy only: it still counts as changed.
    EXPECT_TRUE(item->IsModified());
    EXPECT_EQ(ContentsIn(c), "v2");
    EXPECT_EQ(ContentsIn(c, "Report 1"), "notes");
    // So the next File/Save still writes it into the notebook.
    doc->OnFileSave();
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(a), "v2");
}

// A full disk must cost nothing: the file keeps its bytes, and the marks stay set so that the same
// changes are written by the next save.
TEST_F(NotebookSave, ASaveThatFailsAtTheWriteLeavesFileAndNotebookAsTheyWere) {
    const std::string path = dir.File("A.ONB");
    MakeAndOpen(path);
    const Bytes before = ReadFile(path);
    Edit("v2");
    FailWrites(ENOSPC);
    ui.expectMessageBox("Cannot write \"" + path + "\": the disk is full. The file was not changed.", IDOK);
    doc->OnFileSave();
    // Without this the second save further down would fail like the first.
    ole::testing::SetIoHook({});
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(item->IsModified());
    EXPECT_TRUE(doc->FindEntry("Data 1")->GetFlags() & kEntryChanged);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_FALSE(doc->HasMovedToNewFile());
    // The next save writes what the failed one could not.
    doc->OnFileSave();
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(path), "v2");
}

// Here the item refuses to save, with no error from the disk. The message names the file, and
// file, marks and document path must stay as they were.
TEST_F(NotebookSave, ARefusedStreamFailsTheSaveWithoutTouchingTheFile) {
    const std::string path = dir.File("A.ONB");
    MakeAndOpen(path);
    const Bytes before = ReadFile(path);
    Edit("v2");
    item->failNextSave = true;
    ui.expectMessageBox(HasSubstr("Unable to write to A.ONB"), IDOK);
    doc->OnFileSave();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(item->IsModified());
    EXPECT_TRUE(doc->FindEntry("Data 1")->GetFlags() & kEntryChanged);
    EXPECT_EQ(doc->GetDocumentPath(), path);
}

TEST_F(NotebookSave, AFailedSaveAsOverAnExistingFileKeepsThatFile) {
    const std::string a = dir.File("A.ONB");
    const std::string b = dir.File("B.ONB");
    MakeAndOpen(a);
    // The target is not even a notebook, so any byte written before the failure would show in the
    // comparison.
    WriteFile(b, Text("someone else's file"));
    Edit("v2");
    // The pointer is kept to check afterwards that the item holds the very same storage object,
    // and not another one opened on the same data.
    IStorage* itemStorage = item->GetStorage();
    FailWrites(EIO);
    ui.expectFile(b);
    ui.expectMessageBox("Failed to save document.", IDOK);
    doc->OnFileSaveAs();
    ole::testing::SetIoHook({});
    EXPECT_EQ(ReadFile(b), Text("someone else's file"));
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_EQ(doc->GetDocumentPath(), a);
    EXPECT_FALSE(doc->HasMovedToNewFile());
    // The item keeps its storage in A's root and nothing pending.
    EXPECT_EQ(item->GetStorage(), itemStorage);
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    EXPECT_TRUE(item->IsModified());
    // Proves that the item really still works in A: its change goes there with a plain save after
    // the failed Save As.
    doc->OnFileSave();
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(a), "v2");
}

// The backup always trails by one successful save. Opened with v1 and saved as v2, it holds v1;
// the failed save of v3 leaves it at v1; the repeated save puts v3 into the notebook and v2 into
// the backup.
TEST_F(NotebookSave, TheBackupFileHoldsTheNotebookAsItWasBeforeTheSave) {
    // Both settings come before MakeAndOpen, because the copy that later becomes the backup is
    // made while the notebook is opened.
    AfxGetApp()->WriteProfileInt("Backup Files", "Save", 1);
    AfxGetApp()->WriteProfileString("Backup Files", "Extension", ".OLD");
    const std::string path = dir.File("A.ONB");
    const std::string backup = dir.File("A.OLD");
    MakeAndOpen(path);
    ASSERT_NE(doc->GetBackupCopy(), nullptr);
    Edit("v2");
    doc->OnFileSave();
    EXPECT_EQ(ContentsIn(backup), "v1");
    Edit("v3");
    // A save that fails keeps the copy of the last saved state.
    FailWrites(ENOSPC);
    ui.expectMessageBox("Cannot write \"" + path + "\": the disk is full. The file was not changed.", IDOK);
    doc->OnFileSave();
    ole::testing::SetIoHook({});
    EXPECT_EQ(ContentsIn(backup), "v1");
    doc->OnFileSave();
    EXPECT_EQ(ContentsIn(backup), "v2");
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(path), "v3");
}

TEST_F(NotebookSave, NoBackupWithoutTheSettingOrOverTheNotebookItself) {
    const std::string path = dir.File("A.ONB");
    MakeAndOpen(path);
    EXPECT_EQ(doc->GetBackupCopy(), nullptr);
    Edit("v2");
    doc->OnFileSave();
    EXPECT_FALSE(std::filesystem::exists(dir.File("A.BAK")));

    // A backup extension equal to the notebook's own would put the old copy over it.
    AfxGetApp()->WriteProfileInt("Backup Files", "Save", 1);
    AfxGetApp()->WriteProfileString("Backup Files", "Extension", ".ONB");
    // The notebook was opened before the setting was made, so the copy has to be asked for by
    // hand.
    doc->MakeBackupCopy();
    Edit("v3");
    doc->OnFileSave();
    doc->OnCloseDocument();
    doc.reset();
    // If the old copy had been put over the notebook, v2 would be found here in place of v3.
    EXPECT_EQ(ContentsIn(path), "v3");
}

// An export writes a second file in an earlier format, and the open notebook must show no trace of
// it: same bytes in A, same version, class id and path, still modified. The notebook's own save
// afterwards has to return to the current format.
TEST_F(NotebookSave, ExportWritesTheEarlierFormatAndLeavesTheNotebookAsItWas) {
    const CLSID current{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    COleObjectFactory factory(current, nullptr, FALSE, nullptr);
    const std::string a = dir.File("A.ONB");
    const std::string d = dir.File("D.ONB");
    MakeAndOpen(a);
    LoadReport();
    doc->m_pFactory = &factory;
    // Comes after the factory is set; the stored class id is later compared with that factory's
    // id.
    doc->SetDefaultNativeFormat();
    Edit("v2");
    const Bytes before = ReadFile(a);

    EXPECT_EQ(doc->FindExportFormat("Tessara 2.0 Notebook"), 0);
    EXPECT_EQ(doc->FindExportFormat("Corvida 3.0"), 1);
    // An unknown format name makes the export fail before any file is created.
    EXPECT_FALSE(doc->ExportNotebook(d.c_str(), "Something else"));
    EXPECT_FALSE(std::filesystem::exists(d));
    ASSERT_TRUE(doc->ExportNotebook(d.c_str(), "Corvida 3.0 Notebook"));
    EXPECT_EQ(ReadFile(a), before);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
    EXPECT_EQ(*doc->GetStoredClassId(), current);
    EXPECT_EQ(doc->GetPathName(), a);

    const OleFileListing file = ReadWithOlefile(d);
    EXPECT_EQ(file.rootClassId, "3C4D90C1-9B23-11CE-A2AB-00AA00691A3F");
    // The version is expected as 2.8 twice, first in 16-bit and then in 32-bit numbers, the form
    // used from minor 5 on.
    Bytes version;
    Put16(version, 2);
    Put16(version, 8);
    Put32(version, 2);
    Put32(version, 8);
    EXPECT_EQ(file.streams.at("ONBVersion"), version);
    const Bytes& compObj = file.streams.at("%01CompObj");
    // The stream mixes binary data and text. Building the string from iterators keeps zero bytes,
    // so the search is not cut off at the first one.
    const std::string text(compObj.begin(), compObj.end());
    EXPECT_THAT(text, HasSubstr("Ostrel Notebook Format.1"));
    EXPECT_THAT(text, HasSubstr("Corvida 3.0 Notebook Page"));
    // The changed item was written as the earlier version asks.
    EXPECT_EQ(file.streams.at("Data 1/ONBContents"), Text("v2"));

    // Onto the open file itself: refused with a message, the file untouched.
    ui.expectMessageBox(HasSubstr("is currently open.  You cannot perform this operation on an open file."),
                        IDOK);
    EXPECT_FALSE(doc->ExportNotebook(a.c_str(), "Corvida 3.0 Notebook"));
    EXPECT_EQ(ReadFile(a), before);

    // The notebook's own save still writes the current format with its server's class id.
    doc->OnFileSave();
    const OleFileListing saved = ReadWithOlefile(a);
    EXPECT_EQ(saved.rootClassId, "11223344-5566-7788-0102-030405060708");
    EXPECT_THAT(std::string(saved.streams.at("%01CompObj").begin(), saved.streams.at("%01CompObj").end()),
                HasSubstr("Ostrel Notebook Format.2"));
    // The factory is a local object and is gone before TearDown closes the notebook, so the
    // pointer to it must not stay behind.
    doc->m_pFactory = nullptr;
}

// Goes the whole way round: written in the earlier format, then read by a new notebook that must
// recognise version 2.8 and its class id.
TEST_F(NotebookSave, AnEarlierFormatNotebookIsWrittenBackInItsFormat) {
    const std::string path = dir.File("A.ONB");
    MakeAndOpen(path);
    LoadReport();
    // This is a reference obtained from doc, so it is used only while that notebook still exists.
    const NativeFormat& older = doc->GetFormatEntry(0);
    const std::string d = dir.File("D.ONB");
    ASSERT_TRUE(doc->SaveAsVersion(d.c_str(), older));
    doc->OnCloseDocument();
    doc.reset();
    TestNotebook reread;
    ASSERT_TRUE(reread.OnOpenDocument(d.c_str()));
    EXPECT_EQ(reread.GetVersion(), OItemVersion(2, 8, 2, 8));
    EXPECT_EQ(*reread.GetStoredClassId(), CLSID_Notebook28);
    reread.OnCloseDocument();
    EXPECT_EQ(ContentsIn(d), "v1");
}

// In the earlier format every item carries the earlier version record, also the worksheets
// that were never loaded, so that the earlier program takes the file whole.
TEST_F(NotebookSave, AnEarlierFormatGivesItemsThatAreNotLoadedTheirEarlierVersion) {
    const std::string a = dir.File("A.ONB");
    const std::string d = dir.File("D.ONB");
    // The second worksheet is the point of this test: it is in the file but never loaded, so no
    // item object can write its version.
    MakeAndOpen(a, true);
    LoadReport();
    ASSERT_TRUE(doc->SaveAsVersion(d.c_str(), doc->GetFormatEntry(0)));
    // The earlier version applies to the written file alone; the open notebook stays at the
    // current one.
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());

    TestNotebook reread;
    ASSERT_TRUE(reread.OnOpenDocument(d.c_str()));
    for (const char* name : {"Data 1", "Data 2", "Report 1"}) {
        ONotebookEntry* entry = reread.FindEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(*entry->LoadVersion(), OItemVersion(2, 8, 2, 8)) << name;
    }
    reread.OnCloseDocument();
    EXPECT_EQ(ContentsIn(d, "Data 2"), "v9");
    Bytes version;
    Put16(version, 2);
    Put16(version, 8);
    Put32(version, 2);
    Put32(version, 8);
    // Checked again on the raw bytes, so that the result does not rest on the notebook's own
    // reader.
    EXPECT_EQ(ReadWithOlefile(d).streams.at("Data 2/ONBVersion"), version);
}

// A report (like a graph page or an Excel worksheet) writes its earlier form only when
// loaded; one that cannot be loaded ends the earlier-format save with a message, and no file
// is written.
TEST_F(NotebookSave, AnEarlierFormatSaveEndsWhenAnItemCannotBeLoaded) {
    const std::string a = dir.File("A.ONB");
    const std::string d = dir.File("D.ONB");
    // LoadReport is left out on purpose. Data 1 is loaded and edited, so the report alone stops
    // the save.
    MakeAndOpen(a);
    Edit("v2");
    ui.expectMessageBox(
        HasSubstr("unable to open an item needed to save the file.   The file was not saved."), IDOK);
    EXPECT_FALSE(doc->SaveAsVersion(d.c_str(), doc->GetFormatEntry(0)));
    EXPECT_FALSE(std::filesystem::exists(d));
    EXPECT_EQ(doc->GetVersion(), OItemVersion::Current());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->FindEntry("Data 1")->GetFlags() & kEntryChanged);
    // The notebook's own save is not affected.
    doc->OnFileSave();
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(ContentsIn(a), "v2");
}

// The container plays the host program: it creates the notebook through its storage interface and
// later saves it under another object. The path of a file plays no part, so this checks the
// hand-over of storages alone.
TEST_F(NotebookSave, AnEmbeddedSaveAsHandsTheItemsTheirNewStorage) {
    testing::TestContainer container;
    doc = std::make_unique<TestNotebook>();
    IPersistStorage* persist = &doc->m_xNotebookPersistStorage;
    ASSERT_EQ(container.insertNew(persist, "Object 1"), S_OK);
    ONotebookEntry* entry = doc->NewEntry(kEntryWorksheet, "Data 1", doc.get(), doc->AddSection(nullptr));
    entry->Place();
    item = new TestItem(doc.get(), kEntryWorksheet, "embedded");
    item->CreateIn(entry);
    item->modified = TRUE;
    ASSERT_EQ(container.saveAs("Object 2"), S_OK);
    EXPECT_TRUE(doc->HasMovedToNewFile());
    // The item reopened its sub-storage in the container's new storage.
    ASSERT_NE(item->GetStorage(), nullptr);
    EXPECT_EQ(doc->GetRootStorage(), container.objectStorage());
    IStorage* check = nullptr;
    // The item should hold this sub-storage exclusively, so being refused here is the proof that
    // it opened it in the new storage. As the call fails, there is no storage to release.
    EXPECT_EQ(container.objectStorage()->OpenStorage("Data 1", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                     nullptr, 0, &check),
              STG_E_ACCESSDENIED); // open by the item
    // The order matters: the interface handed to the container is a member of the notebook, so the
    // container lets go of it before the notebook is destroyed.
    doc->OnCloseDocument();
    container.release();
    doc.reset();
}
