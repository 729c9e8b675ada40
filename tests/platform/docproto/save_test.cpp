// Saving: File/Save in place, Save As, Save Copy As, the export with no root, the first save
// of a new document, the save without a path, and the failures of each, which leave every
// file and the document's state as they were.
#include "test_docs.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/ole/file_root.h"
#include "platform/ole/io_hooks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace docproto {
namespace {

using ole::testing::IoOp;
using oletest::ReadFileBytes;

constexpr DWORD kItemCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// Counts the renames of the one write per save.
struct RenameCounter {
    RenameCounter() {
        ole::testing::SetIoHook([this](IoOp op, std::size_t) {
            if (op == IoOp::Rename)
                ++renames;
            return 0;
        });
    }
    ~RenameCounter() { ole::testing::SetIoHook({}); }
    int renames = 0;
};

class Save : public DocTest {
protected:
    // A document opened from a.nte with "first", modified to "second", with a client item
    // whose object is recorded.
    CNoteDoc* OpenModified() {
        pathA = Path("a.nte");
        MakeNoteFile(pathA, "first");
        CNoteDoc* doc = OpenDoc(pathA);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        doc->m_text = "second";
        doc->SetModifiedFlag();
        item = new TestItem(doc);
        item->SetObject(&object);
        journal().clear();
        return doc;
    }

    std::string pathA;
    TestItem* item = nullptr;
    TestObject object;
};

// File/Save of a document opened from its file: no question, S = 1 and R = 1 during the
// save, one write of the file, root commits inside the save in memory only, the items told
// SaveCompleted(null), unmodified, the same root, R and S back to 1.
TEST_F(Save, FileSaveWritesTheFileOnceInPlace) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    const auto before = ReadFileBytes(pathA);
    IStorage* root = doc->m_lpRootStg;
    item->SetNeedCommit();
    bool untouchedDuringSave = false;
    doc->onSave = [&](CNoteDoc&) { untouchedDuringSave = ReadFileBytes(pathA) == before; };
    RenameCounter counter;
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(counter.renames, 1);
    EXPECT_TRUE(untouchedDuringSave);
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=1 S=1"}));
    EXPECT_EQ(FileText(pathA, kTextStream), "second");
    EXPECT_EQ(doc->m_lpRootStg, root);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{nullptr}));
    EXPECT_FALSE(item->IsCommitNeeded());
    EXPECT_TRUE(doc->m_bRemember);
    EXPECT_TRUE(doc->m_bSameAsLoad);
    EXPECT_TRUE(doc->registrations.size() == 1); // the open's; a same-file save does not register again
    doc->OnCloseDocument();
}

// In-place item saves, pasted sub-storages and destroyed elements change only the root's
// memory image: they reach the file with the next save, and are lost when the document
// closes without one.
TEST_F(Save, ChangesInTheRootReachTheFileOnlyWithASave) {
    const std::string path = Path("b.nte");
    MakeNoteFile(path, "text");
    {
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x10022, nullptr, 0, &root), S_OK);
        IStorage* old = nullptr;
        ASSERT_EQ(root->CreateStorage("Old", kItemCreate, 0, 0, &old), S_OK);
        old->Commit(STGC_DEFAULT);
        old->Release();
        root->Commit(STGC_DEFAULT);
        root->Release();
    }
    const auto before = ReadFileBytes(path);
    auto changeRoot = [](CNoteDoc* doc) {
        IStorage* pasted = nullptr;
        ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Pasted", kItemCreate, 0, 0, &pasted), S_OK);
        WriteText(pasted, "Contents", "pasted");
        ASSERT_EQ(pasted->Commit(STGC_DEFAULT), S_OK);
        pasted->Release();
        ASSERT_EQ(doc->m_lpRootStg->DestroyElement("Old"), S_OK);
    };
    CNoteDoc* doc = OpenDoc(path);
    ASSERT_NE(doc, nullptr);
    changeRoot(doc);
    doc->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(path), before);

    doc = OpenDoc(path);
    ASSERT_NE(doc, nullptr);
    changeRoot(doc);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(doc->DoFileSave());
    doc->OnCloseDocument();
    IStorage* root = nullptr;
    ASSERT_EQ(ole::OpenStorageForInspection(path.c_str(), &root), S_OK);
    IStorage* pasted = nullptr;
    ASSERT_EQ(root->OpenStorage("Pasted", nullptr, 0x10, nullptr, 0, &pasted), S_OK);
    EXPECT_EQ(ReadText(pasted, "Contents"), "pasted");
    pasted->Release();
    IStorage* old = nullptr;
    EXPECT_EQ(root->OpenStorage("Old", nullptr, 0x10, nullptr, 0, &old), STG_E_FILENOTFOUND);
    root->Release();
}

// Save As to another file: S = 0, a new root for the path into which the document can copy
// its starting root (whose item storage is open) before writing its own; the item adopts its
// pending storage and is told so; the old root is released (its file free, its sub-storages
// reverted but releasable); the path, title and registration follow the new file.
TEST_F(Save, SaveAsMovesTheDocumentToTheNewFile) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    {
        IStorage* unloaded = nullptr;
        ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Unloaded", kItemCreate, 0, 0, &unloaded), S_OK);
        WriteText(unloaded, "Contents", "kept");
        unloaded->Commit(STGC_DEFAULT);
        unloaded->Release();
    }
    IStorage* openItem = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Open", kItemCreate, 0, 0, &openItem), S_OK);
    WriteText(openItem, "Contents", "committed");
    openItem->Commit(STGC_DEFAULT);
    WriteText(openItem, "Contents", "not committed");
    IStorage* oldItemStorage = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &oldItemStorage), S_OK);
    item->SetStorage(oldItemStorage);
    oldItemStorage->Release(); // the item holds its own reference

    IStorage* starting = doc->m_lpRootStg;
    IStorage* pending = nullptr;
    doc->onSave = [&](CNoteDoc& d) {
        ASSERT_FALSE(d.m_bSameAsLoad);
        ASSERT_NE(d.m_lpRootStg, starting);
        ASSERT_EQ(starting->CopyTo(0, nullptr, nullptr, d.m_lpRootStg), S_OK);
        WriteText(d.m_lpRootStg, kTextStream, d.m_text); // the copy brought the old text back
        ASSERT_EQ(d.m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &pending), S_OK);
        WriteText(pending, "Contents", "item saved");
        ASSERT_EQ(pending->Commit(STGC_DEFAULT), S_OK);
        item->SetPendingStorage(pending);
        ASSERT_EQ(d.m_lpRootStg->Commit(STGC_ONLYIFCURRENT), S_OK);
    };
    const std::string pathB = Path("b.nte");
    ui.expectFile(pathB);
    RenameCounter counter;
    EXPECT_TRUE(doc->DoSave(nullptr));
    EXPECT_EQ(counter.renames, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=1 S=0"}));
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(pathB).c_str());
    EXPECT_EQ(doc->GetTitle(), "b.nte");
    EXPECT_TRUE(doc->IsRootOfFile(pathB.c_str()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(item->GetStorage(), pending);
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{pending}));
    EXPECT_EQ(doc->registrations.back(), pathB + " FALSE");
    // The old root is gone: its file opens again, its open sub-storage is reverted.
    STATSTG stat;
    EXPECT_EQ(openItem->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
    openItem->Release();
    pending->Release();
    IStorage* again = nullptr;
    EXPECT_EQ(StgOpenStorage(pathA.c_str(), nullptr, 0x10022, nullptr, 0, &again), S_OK);
    again->Release();
    EXPECT_EQ(FileText(pathA, kTextStream), "first");
    doc->OnCloseDocument();
    // The new file holds the copied elements (the committed view of the open one) and the
    // item's new storage.
    IStorage* root = nullptr;
    ASSERT_EQ(ole::OpenStorageForInspection(pathB.c_str(), &root), S_OK);
    EXPECT_EQ(ReadText(root, kTextStream), "second");
    for (const auto& [name, text] :
         {std::pair{"Unloaded", "kept"}, std::pair{"Open", "committed"}, std::pair{"Item", "item saved"}}) {
        IStorage* sub = nullptr;
        ASSERT_EQ(root->OpenStorage(name, nullptr, 0x10, nullptr, 0, &sub), S_OK) << name;
        EXPECT_EQ(ReadText(sub, "Contents"), text) << name;
        sub->Release();
    }
    root->Release();
}

// Save Copy As: R = 0 during the save; the copy is written, and the document keeps its path,
// root and modified flag; the item's pending storage in the copy is dropped.
TEST_F(Save, SaveCopyAsLeavesTheDocumentAsItWas) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    IStorage* root = doc->m_lpRootStg;
    IStorage* pending = nullptr;
    doc->onSave = [&](CNoteDoc& d) {
        ASSERT_EQ(d.m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &pending), S_OK);
        item->SetPendingStorage(pending);
        pending->Release();
    };
    const std::string pathC = Path("c.nte");
    ui.expectFile(pathC);
    doc->OnCmdMsg(ID_FILE_SAVE_COPY_AS, 0, nullptr, nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=0 S=0"}));
    EXPECT_EQ(ui.questions().back().caption, "Save Copy As");
    EXPECT_EQ(FileText(pathC, kTextStream), "second");
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(pathA).c_str());
    EXPECT_EQ(doc->m_lpRootStg, root);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{nullptr}));
    EXPECT_TRUE(doc->m_bRemember);
    EXPECT_EQ(doc->registrations.size(), 1u);
    // The copy is not open: it opens at once.
    IStorage* copy = nullptr;
    EXPECT_EQ(StgOpenStorage(pathC.c_str(), nullptr, 0x10022, nullptr, 0, &copy), S_OK);
    copy->Release();
    // Cancel changes nothing and R is back to 1.
    journal().clear();
    ui.expectCancel(testing::QuestionKind::File);
    doc->OnFileSaveCopyAs();
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(doc->m_bRemember);
    doc->OnCloseDocument();
}

// An export: the caller sets the root to none and R = 0; the save makes a root for the path,
// writes it and releases it; the document has no root until the caller puts it back.
TEST_F(Save, ExportWithoutARootWritesTheFileAndKeepsNoRoot) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    IStorage* root = doc->m_lpRootStg;
    const std::string pathD = Path("d.nte");
    doc->m_lpRootStg = nullptr;
    doc->m_bRemember = FALSE;
    EXPECT_TRUE(doc->DoSave(pathD.c_str(), FALSE));
    EXPECT_EQ(doc->m_lpRootStg, nullptr);
    EXPECT_EQ(FileText(pathD, kTextStream), "second");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(pathA).c_str());
    // On failure D stays as it was.
    const auto before = ReadFileBytes(pathD);
    doc->m_text = "third";
    doc->m_bRemember = FALSE;
    ole::testing::SetIoHook([](IoOp op, std::size_t) { return op == IoOp::Write ? ENOSPC : 0; });
    ui.expectMessageBox("Cannot write \"" + pathD + "\": the disk is full. The file was not changed.", IDOK);
    EXPECT_FALSE(doc->DoSave(pathD.c_str(), FALSE));
    ole::testing::SetIoHook({});
    EXPECT_EQ(doc->m_lpRootStg, nullptr);
    EXPECT_EQ(ReadFileBytes(pathD), before);
    doc->m_lpRootStg = root;
    doc->OnCloseDocument();
}

// The first save of a new document asks where, with the title as the name; the temporary
// root is replaced by the new file's root.
TEST_F(Save, FirstSaveOfANewDocumentGoesThroughTheQuestion) {
    auto* doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    doc->m_text = "new";
    doc->SetModifiedFlag();
    const std::string path = Path("Note1.NTE");
    ui.expectFile(path);
    EXPECT_TRUE(doc->DoFileSave());
    const testing::Question& question = ui.questions().back();
    EXPECT_EQ(question.text, "Note1.NTE");
    EXPECT_EQ(question.caption, "Save As");
    EXPECT_EQ(journal().back(), "SaveToStorage R=1 S=0");
    ole::RootInfo info;
    ASSERT_TRUE(ole::GetRootInfo(doc->m_lpRootStg, &info));
    EXPECT_EQ(info.kind, ole::RootKind::File);
    EXPECT_EQ(info.path, ole::CanonicalPath(path));
    EXPECT_EQ(doc->GetTitle(), "Note1.NTE");
    EXPECT_EQ(FileText(path, kTextStream), "new");
    doc->OnCloseDocument();
}

// DoFileSave asks where when the root is not the file root of the path name (an imported
// document over a temporary root, with the path of the file it came from), when the file is
// missing or read-only, and when there is no path name. A Cancel leaves the file alone.
TEST_F(Save, FileSaveAsksWhereUnlessTheRootIsTheFileOfThePath) {
    const std::string data = Path("data.txt");
    const std::vector<std::uint8_t> lines = {'1', '\t', '2', '\n'};
    oletest::WriteFileBytes(data, lines);
    CNoteDoc* imported = NewDoc();
    imported->SetPathName(data.c_str(), FALSE);
    imported->SetModifiedFlag();
    journal().clear();
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(imported->DoFileSave());
    EXPECT_EQ(ui.questions().back().text, ole::CanonicalPath(data));
    EXPECT_EQ(ReadFileBytes(data), lines);
    EXPECT_TRUE(journal().empty());
    imported->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(data), lines);

    // A path name whose file went missing.
    const std::string gone = Path("gone.nte");
    MakeNoteFile(gone, "x");
    CNoteDoc* doc = OpenDoc(gone);
    ASSERT_NE(doc, nullptr);
    std::filesystem::remove(gone);
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(doc->DoFileSave());
    doc->OnCloseDocument();
}

// Failures of the one write: the file byte for byte, no file left beside it, the report of
// the cause, and the document's path, title, root and modified flag as they were; the item's
// pending storage is dropped. The next save writes the file.
TEST_F(Save, FailedWriteLeavesTheFileAndTheDocumentAsTheyWere) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    const auto before = ReadFileBytes(pathA);
    const auto entries = FolderEntries();
    IStorage* root = doc->m_lpRootStg;
    const CString title = doc->GetTitle();
    struct Case {
        IoOp op;
        int error;
        std::string report;
    };
    const Case cases[] = {
        {IoOp::Write, ENOSPC, "Cannot write \"" + pathA + "\": the disk is full. The file was not changed."},
        {IoOp::Write, EDQUOT, "Cannot write \"" + pathA + "\": the disk is full. The file was not changed."},
        // STG_E_WRITEFAULT has no cause of its own: the default prompt.
        {IoOp::Sync, EIO, "Failed to save document."},
        {IoOp::Rename, EACCES, "Unable to write to a.nte, it is read-only or opened by someone else."},
        {IoOp::Rename, EROFS, "Unable to write to a.nte, it is read-only or opened by someone else."},
    };
    IoHookGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        IStorage* pending = nullptr;
        doc->onSave = [&](CNoteDoc& d) {
            ASSERT_EQ(d.m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &pending), S_OK);
            item->SetPendingStorage(pending);
            pending->Release();
        };
        object.completed.clear();
        ole::testing::SetIoHook([c](IoOp op, std::size_t) { return op == c.op ? c.error : 0; });
        ui.expectMessageBox(c.report, IDOK);
        EXPECT_FALSE(doc->DoFileSave());
        EXPECT_EQ(ReadFileBytes(pathA), before);
        EXPECT_EQ(FolderEntries(), entries);
        EXPECT_EQ(doc->m_lpRootStg, root);
        EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(pathA).c_str());
        EXPECT_EQ(doc->GetTitle(), title);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(doc->m_bRemember);
        EXPECT_TRUE(doc->m_bSameAsLoad);
        EXPECT_EQ(item->GetPendingStorage(), nullptr);
        EXPECT_EQ(object.completed, (std::vector<IStorage*>{nullptr}));
    }
    ole::testing::SetIoHook({});
    doc->onSave = nullptr;
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(FileText(pathA, kTextStream), "second");
    doc->OnCloseDocument();
}

// A save that fails inside the document: a user exception shows nothing more, other
// exceptions are reported; the document is as it was, and CommitItems may run twice.
TEST_F(Save, FailureInsideTheSaveIsReportedOnceByTheLibrary) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    const auto before = ReadFileBytes(pathA);
    doc->onSave = [](CNoteDoc& d) {
        d.CommitItems(FALSE); // the document's own failure handler, before it throws on
        AfxThrowUserException();
    };
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_TRUE(ui.questions().empty());
    doc->onSave = [](CNoteDoc&) { AfxThrowFileException(CFileException::hardIO, -1, "Text"); };
    ui.expectMessageBox("An unexpected error occurred while writing a.nte.", IDOK);
    EXPECT_FALSE(doc->DoFileSave());
    doc->onSave = [](CNoteDoc&) { AfxThrowArchiveException(CArchiveException::badClass); };
    ui.expectMessageBox("Unexpected file format.", IDOK);
    EXPECT_FALSE(doc->DoFileSave());
    doc->onSave = [](CNoteDoc&) { AfxThrowNotSupportedException(); };
    ui.expectMessageBox("Failed to save document.", IDOK);
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFileBytes(pathA), before);
    EXPECT_TRUE(doc->IsModified());
    doc->OnCloseDocument();
}

// Save As over an existing file that fails keeps that file; a target that may not be
// written, a missing folder or a file locked by another process fail before anything is
// written. The document keeps its root, path and title; no file is deleted or made.
TEST_F(Save, FailedSaveAsKeepsTheTargetAndTheDocument) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    const std::string pathB = Path("b.nte");
    MakeNoteFile(pathB, "existing");
    const auto beforeA = ReadFileBytes(pathA);
    const auto beforeB = ReadFileBytes(pathB);
    IStorage* root = doc->m_lpRootStg;
    auto unchanged = [&]() {
        EXPECT_EQ(ReadFileBytes(pathA), beforeA);
        EXPECT_EQ(ReadFileBytes(pathB), beforeB);
        EXPECT_EQ(doc->m_lpRootStg, root);
        EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(pathA).c_str());
        EXPECT_EQ(doc->GetTitle(), "a.nte");
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->registrations.size(), 1u);
    };
    {
        IoHookGuard guard;
        ole::testing::SetIoHook([](IoOp op, std::size_t) { return op == IoOp::Write ? ENOSPC : 0; });
        ui.expectFile(pathB);
        ui.expectMessageBox("Cannot write \"" + pathB + "\": the disk is full. The file was not changed.",
                            IDOK);
        EXPECT_FALSE(doc->DoSave(nullptr));
    }
    unchanged();
    ui.expectMessageBox(
        "c.nte\nCannot find this file.\nPlease verify that the correct path and file name are given.", IDOK);
    EXPECT_FALSE(doc->DoSave(Path("no/folder/c.nte").c_str()));
    unchanged();
    {
        OtherProcess other(pathB);
        ASSERT_EQ(other.result(), S_OK);
        ui.expectFile(pathB);
        ui.expectMessageBox("Unable to write to b.nte, it is read-only or opened by someone else.", IDOK);
        EXPECT_FALSE(doc->DoSave(nullptr));
    }
    unchanged();
    if (oletest::MakeUnwritable(pathB)) {
        ui.expectFile(pathB);
        ui.expectMessageBox("Unable to write to b.nte, it is read-only or opened by someone else.", IDOK);
        EXPECT_FALSE(doc->DoSave(nullptr));
        unchanged();
        oletest::MakeWritable(pathB);
    }
    // A Cancel changes nothing either.
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(doc->DoSave(nullptr));
    unchanged();
    EXPECT_FALSE(std::filesystem::exists(Path("c.nte")));
    doc->OnCloseDocument();
}

// A save without a path (a document converting itself while it loads): S = 1 and R = 0, the
// same root written in place, no CommitItems, exceptions passed to the caller.
TEST_F(Save, SaveWithoutAPathWritesInPlaceAndThrowsOn) {
    CNoteDoc* doc = OpenModified();
    ASSERT_NE(doc, nullptr);
    item->SetNeedCommit();
    IStorage* root = doc->m_lpRootStg;
    EXPECT_TRUE(doc->OnSaveDocument(nullptr));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=0 S=1"}));
    EXPECT_EQ(doc->m_lpRootStg, root);
    EXPECT_TRUE(item->IsCommitNeeded());
    EXPECT_TRUE(object.completed.empty());
    EXPECT_EQ(FileText(pathA, kTextStream), "second");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->m_bRemember);
    doc->onSave = [](CNoteDoc&) { AfxThrowOleException(STG_E_MEDIUMFULL); };
    bool thrown = false;
    try {
        doc->OnSaveDocument(nullptr);
    } catch (CException* e) {
        thrown = dynamic_cast<COleException*>(e) && static_cast<COleException*>(e)->m_sc == STG_E_MEDIUMFULL;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_TRUE(doc->m_bRemember);
    EXPECT_TRUE(doc->m_bSameAsLoad);
    EXPECT_EQ(doc->m_lpRootStg, root);
    doc->OnCloseDocument();
}

// Registration after an open and a Save As never fails them.
TEST_F(Save, RegistrationNeverFailsTheOperation) {
    const std::string path = Path("r.nte");
    MakeNoteFile(path, "r");
    auto* doc = new CNoteDoc;
    doc->registerAnswer = FALSE;
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    const std::string other = Path("s.nte");
    EXPECT_TRUE(doc->DoSave(other.c_str()));
    EXPECT_EQ(doc->registrations, (std::vector<std::string>{path + " TRUE", other + " FALSE"}));
    doc->OnCloseDocument();
}

} // namespace
} // namespace docproto
