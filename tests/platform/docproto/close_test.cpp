// The save question and its three answers, closing (the root released without a commit),
// client items' pending storages, and documents in flat mode.
#include "test_docs.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/ids.h"
#include "platform/ole/file_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace docproto {
namespace {

using oletest::ReadFileBytes;

constexpr DWORD kItemCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

class Closing : public DocTest {
protected:
    TestObject object;
};

// The question names the file, or the title when there is no path ("Untitled" without
// either). Yes saves (and answers the save's result), No answers TRUE and changes nothing,
// Cancel answers FALSE. A modified client item makes an unmodified document ask.
TEST_F(Closing, SaveQuestionAndItsAnswers) {
    const std::string path = Path("q.nte");
    MakeNoteFile(path, "before");
    auto* doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->SaveModified()); // unmodified: no question
    auto* item = new TestItem(doc);
    item->SetObject(&object);
    object.dirty = true;
    doc->m_text = "after";
    const auto before = ReadFileBytes(path);

    ui.expectMessageBox("Save changes to q.nte?", IDCANCEL);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified()); // set from the item
    ui.expectMessageBox("Save changes to q.nte?", IDNO);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(doc->IsModified());
    ui.expectMessageBox("Save changes to q.nte?", IDYES);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(FileText(path, kTextStream), "after");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ui.questions().front().style & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
    object.dirty = false;

    // Yes whose save fails answers FALSE: the document stays open and modified.
    doc->SetModifiedFlag();
    doc->onSave = [](CNoteDoc&) { AfxThrowOleException(STG_E_MEDIUMFULL); };
    ui.expectMessageBox("Save changes to q.nte?", IDYES);
    ui.expectMessageBox("Cannot write \"" + path + "\": the disk is full. The file was not changed.", IDOK);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());
    doc->onSave = nullptr;
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();

    // Without a path: the title; an imported document (path emptied) goes through the prompt.
    CNoteDoc* fresh = static_cast<CNoteDoc*>(Template().OpenDocumentFile(nullptr));
    ASSERT_NE(fresh, nullptr);
    fresh->SetModifiedFlag();
    ui.expectMessageBox("Save changes to Note1?", IDYES);
    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(fresh->SaveModified());
    fresh->SetTitle("");
    ui.expectMessageBox("Save changes to Untitled?", IDNO);
    EXPECT_TRUE(fresh->SaveModified());
    fresh->OnCloseDocument();
}

// File/Close of a modified document answered No: the frames go, the items' objects are
// released and the items deleted, the root is released without a commit, so the file is as
// it was and free (this process and another may open it); the temporary root of a new
// document takes its spill file with it.
TEST_F(Closing, CloseReleasesTheRootWithoutACommit) {
    const std::string path = Path("c.nte");
    MakeNoteFile(path, "saved");
    const auto before = ReadFileBytes(path);
    auto* doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    bool alive = true;
    doc->alive = &alive;
    auto* item = new TestItem(doc);
    item->SetObject(&object);
    EXPECT_EQ(object.refs, 1u);
    IStorage* sub = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Unsaved", kItemCreate, 0, 0, &sub), S_OK);
    sub->Commit(STGC_DEFAULT);
    item->SetStorage(sub);
    sub->Release();
    WriteText(doc->m_lpRootStg, kTextStream, "unsaved");
    doc->SetModifiedFlag();
    journal().clear();
    ui.expectMessageBox("Save changes to c.nte?", IDNO);
    doc->OnCmdMsg(ID_FILE_CLOSE, 0, nullptr, nullptr);
    testing::pump();
    EXPECT_FALSE(alive);
    EXPECT_EQ(object.refs, 0u);
    EXPECT_EQ(journal(), (std::vector<std::string>{"DeleteContents", "item deleted"}));
    EXPECT_EQ(Template().GetFirstDocPosition(), nullptr);
    EXPECT_EQ(ReadFileBytes(path), before);
    {
        OtherProcess other(path);
        EXPECT_EQ(other.result(), S_OK);
    }
    IStorage* again = nullptr;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x10022, nullptr, 0, &again), S_OK);
    again->Release();
    // Cancel stops the close.
    doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    ui.expectMessageBox("Save changes to c.nte?", IDCANCEL);
    doc->OnCmdMsg(ID_FILE_CLOSE, 0, nullptr, nullptr);
    EXPECT_NE(Template().GetFirstDocPosition(), nullptr);
    doc->SetModifiedFlag(FALSE);
    doc->OnCmdMsg(ID_FILE_CLOSE, 0, nullptr, nullptr);
    testing::pump();
    EXPECT_EQ(Template().GetFirstDocPosition(), nullptr);
}

// CommitItem: nothing to do without a pending storage or need-commit; a pending storage is
// adopted on success (the old one released) and released on failure; the object learns
// which storage it has. An item whose storage is the document's root holds a reference of
// its own, so neither CommitItem nor Release takes the document's. CommitItems twice is
// harmless.
TEST_F(Closing, ClientItemsAdoptOrDropTheirPendingStorage) {
    CNoteDoc* doc = NewDoc();
    auto* item = new TestItem(doc);
    item->SetObject(&object);
    item->CommitItem(TRUE);
    EXPECT_TRUE(object.completed.empty());

    IStorage* first = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("First", kItemCreate, 0, 0, &first), S_OK);
    item->SetStorage(first);
    IStorage* second = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Second", kItemCreate, 0, 0, &second), S_OK);
    item->SetPendingStorage(second);
    EXPECT_TRUE(item->IsCommitNeeded());
    doc->CommitItems(TRUE);
    EXPECT_EQ(item->GetStorage(), second);
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{second}));
    EXPECT_EQ(first->Release(), 0u); // the item let its reference go
    doc->CommitItems(TRUE);
    EXPECT_EQ(object.completed.size(), 1u);

    IStorage* third = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Third", kItemCreate, 0, 0, &third), S_OK);
    item->SetPendingStorage(third);
    doc->CommitItems(FALSE);
    doc->CommitItems(FALSE);
    EXPECT_EQ(item->GetStorage(), second);
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{second, nullptr}));
    EXPECT_EQ(third->Release(), 0u);
    second->Release();

    item->SetNeedCommit();
    item->CommitItem(FALSE);
    EXPECT_EQ(object.completed.back(), nullptr);
    EXPECT_FALSE(item->IsCommitNeeded());

    // The root as the item's storage.
    IStorage* root = doc->m_lpRootStg;
    item->SetStorage(root);
    item->Release(OLECLOSE_NOSAVE);
    STATSTG stat;
    EXPECT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(object.refs, 0u);
    delete item;
    EXPECT_EQ(doc->GetStartPosition(), nullptr);
    doc->OnCloseDocument();
}

// Flat mode: the document's Serialize in a plain file, opened deny-write and replaced at
// once by a save; a failed save leaves the file and removes nothing. A document whose
// storage is detached and whose compound-file mode is switched off saves down this path.
TEST_F(Closing, FlatModeSavesAPlainFile) {
    const std::string path = Path("flat.txt");
    auto* doc = new CFlatDoc;
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_text = "plain";
    EXPECT_TRUE(doc->DoSave(path.c_str()));
    doc->OnCloseDocument();
    const auto before = ReadFileBytes(path);
    EXPECT_NE(std::string(before.begin(), before.end()).find("plain"), std::string::npos);
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x10020, nullptr, 0, &root), STG_E_FILEALREADYEXISTS);

    doc = new CFlatDoc;
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc->m_text, "plain");
    EXPECT_FALSE(doc->IsModified());
    doc->m_text = "changed";
    ui.expectMessageBox(
        "b.txt\nCannot find this file.\nPlease verify that the correct path and file name are given.", IDOK);
    EXPECT_FALSE(doc->DoSave(Path("missing/b.txt").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(path), before);
    doc->OnCloseDocument();

    // A compound-file document switched to flat mode, its storage detached.
    CNoteDoc* note = NewDoc();
    note->m_lpRootStg->Release();
    note->m_lpRootStg = nullptr;
    note->EnableCompoundFile(FALSE);
    const std::string flat = Path("detached.txt");
    journal().clear();
    EXPECT_TRUE(note->DoSave(flat.c_str(), FALSE));
    EXPECT_TRUE(std::filesystem::exists(flat));
    EXPECT_EQ(StgIsStorageFile(flat.c_str()), S_FALSE);
    EXPECT_TRUE(journal().empty()); // no SaveToStorage: the flat path
    note->OnCloseDocument();
}

} // namespace
} // namespace docproto
