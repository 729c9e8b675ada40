// Embedding through the in-process test container: InitNew, Save with the container's commit,
// Load into another document, the Save As sequence with HandsOffStorage and
// SaveCompleted(new), the refusals of SaveCompleted, failures, and IPersistFile.
#include "test_docs.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/ole_server.h"
#include "platform/classlib/testing/test_container.h"
#include "platform/ole/file_root.h"

#include <gtest/gtest.h>

namespace docproto {
namespace {

constexpr DWORD kItemCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kItemOpen = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

class Embedding : public DocTest {
protected:
    // A document outside any template, as a server makes one for a container.
    CNoteDoc* MakeDoc() {
        auto* doc = new CNoteDoc;
        doc->m_bAutoDelete = FALSE;
        docs_.emplace_back(doc);
        return doc;
    }
    IPersistStorage* Persist(CNoteDoc* doc) {
        void* p = nullptr;
        EXPECT_EQ(doc->ExternalQueryInterface(IID_IPersistStorage, &p), S_OK);
        static_cast<IPersistStorage*>(p)->Release();
        return static_cast<IPersistStorage*>(p);
    }
    void TearDown() override {
        for (auto& doc : docs_)
            doc->OnCloseDocument();
        docs_.clear();
        DocTest::TearDown();
    }
    // The objects of client items; they outlive the documents, which release them at close.
    TestObject object;
    std::vector<std::unique_ptr<CNoteDoc>> docs_;
};

// A new embedding keeps the container's storage as its root (no temporary root); the
// container's Save writes into that storage with S = 1 and R = 0, clears the modified flag,
// and the container's commit publishes it; another document loads it back unmodified.
TEST_F(Embedding, NewEmbeddingSavedAndLoadedThroughTheContainer) {
    testing::TestContainer container;
    CNoteDoc* doc = MakeDoc();
    ASSERT_EQ(container.insertNew(Persist(doc), "Object 1"), S_OK);
    EXPECT_TRUE(doc->IsEmbedded());
    EXPECT_EQ(doc->m_lpRootStg, container.objectStorage());
    ole::RootInfo info;
    EXPECT_FALSE(ole::GetRootInfo(doc->m_lpRootStg, &info)); // a container's storage, not a root
    EXPECT_FALSE(doc->IsModified());
    doc->m_text = "embedded";
    doc->SetModifiedFlag();
    EXPECT_EQ(Persist(doc)->IsDirty(), S_OK);
    journal().clear();
    ASSERT_EQ(container.save(), S_OK);
    EXPECT_EQ(container.log(),
              (std::vector<std::string>{"InitNew", "Save(same)", "Commit", "SaveCompleted(null)"}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=0 S=1"}));
    EXPECT_EQ(doc->m_lpRootStg, container.objectStorage());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Persist(doc)->IsDirty(), S_FALSE);
    EXPECT_TRUE(doc->m_bRemember);
    EXPECT_TRUE(doc->m_bSameAsLoad);
    doc->OnCloseDocument(); // releases the storage
    container.release();

    CNoteDoc* second = MakeDoc();
    ASSERT_EQ(container.load(Persist(second), "Object 1"), S_OK);
    EXPECT_EQ(second->m_text, "embedded");
    EXPECT_FALSE(second->IsModified());
    EXPECT_TRUE(second->IsEmbedded());
    EXPECT_TRUE(second->registrations.empty());
    // An embedded document answers the save question without asking, from its items too.
    object.dirty = true;
    auto* item = new TestItem(second);
    item->SetObject(&object);
    EXPECT_TRUE(second->SaveModified());
    EXPECT_TRUE(second->IsModified());
    EXPECT_TRUE(ui.questions().empty());
}

// Save As in the container: Save into a new storage with S = 0, the container's commit,
// HandsOffStorage (the root released) and SaveCompleted(new), which makes the new storage the
// root and clears the modified flag. The items' pending storages of the embedded save were
// dropped at its end, so the document can reopen its item storages in the new root.
TEST_F(Embedding, SaveAsWithHandsOffAndSaveCompleted) {
    testing::TestContainer container;
    CNoteDoc* doc = MakeDoc();
    ASSERT_EQ(container.insertNew(Persist(doc), "Object 1"), S_OK);
    doc->m_text = "first";
    auto* item = new TestItem(doc);
    item->SetObject(&object);
    IStorage* itemStorage = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &itemStorage), S_OK);
    item->SetStorage(itemStorage);
    itemStorage->Release();
    doc->onSave = [&](CNoteDoc& d) {
        if (d.m_bSameAsLoad)
            return;
        IStorage* pending = nullptr;
        ASSERT_EQ(d.m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &pending), S_OK);
        item->SetPendingStorage(pending);
        pending->Release();
    };
    doc->SetModifiedFlag();
    journal().clear();
    ASSERT_EQ(container.saveAs("Object 2"), S_OK);
    EXPECT_EQ(container.log(), (std::vector<std::string>{"InitNew", "Save(new)", "Commit", "HandsOffStorage",
                                                         "SaveCompleted(new)"}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SaveToStorage R=0 S=0"}));
    EXPECT_EQ(doc->m_lpRootStg, container.objectStorage());
    EXPECT_FALSE(doc->m_bHandsOff);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    EXPECT_EQ(object.completed, (std::vector<IStorage*>{nullptr}));
    IStorage* reopened = nullptr;
    EXPECT_EQ(doc->m_lpRootStg->OpenStorage("Item", nullptr, kItemOpen, nullptr, 0, &reopened), S_OK);
    if (reopened)
        reopened->Release();
    EXPECT_EQ(ReadText(container.objectStorage(), kTextStream), "first");

    // A copy leaves the document on its storage and its modified flag as it was.
    doc->SetModifiedFlag();
    ASSERT_EQ(container.saveCopy("Object 3"), S_OK);
    EXPECT_EQ(doc->m_lpRootStg, container.objectStorage());
    EXPECT_TRUE(doc->IsModified());
}

// SaveCompleted with a storage is refused unless hands-off, SaveCompleted(null) is refused
// while hands-off; HandsOffStorage releases the root.
TEST_F(Embedding, SaveCompletedStates) {
    testing::TestContainer container;
    CNoteDoc* doc = MakeDoc();
    ASSERT_EQ(container.insertNew(Persist(doc), "Object 1"), S_OK);
    IStorage* other = nullptr;
    ASSERT_EQ(container.root()->CreateStorage("Other", kItemCreate, 0, 0, &other), S_OK);
    EXPECT_EQ(Persist(doc)->SaveCompleted(other), E_UNEXPECTED);
    EXPECT_EQ(Persist(doc)->SaveCompleted(nullptr), S_OK);
    EXPECT_EQ(Persist(doc)->HandsOffStorage(), S_OK);
    EXPECT_EQ(doc->m_lpRootStg, nullptr);
    EXPECT_TRUE(doc->m_bHandsOff);
    EXPECT_EQ(Persist(doc)->SaveCompleted(nullptr), E_INVALIDARG);
    doc->SetModifiedFlag();
    EXPECT_EQ(Persist(doc)->SaveCompleted(other), S_OK);
    EXPECT_EQ(doc->m_lpRootStg, other);
    EXPECT_FALSE(doc->IsModified());
    other->Release(); // the document holds its own reference
    STATSTG stat;
    EXPECT_EQ(doc->m_lpRootStg->Stat(&stat, STATFLAG_NONAME), S_OK);
}

// Failures answer their codes: a Load of a storage without the document's streams, a Save
// that throws. The root goes back after a failed save, pending storages are dropped, the
// modified flag stays, R and S are back to 1; nothing is shown.
TEST_F(Embedding, FailuresAnswerTheirCodes) {
    testing::TestContainer container;
    IStorage* empty = nullptr;
    ASSERT_EQ(container.root()->CreateStorage("Empty", kItemCreate, 0, 0, &empty), S_OK);
    empty->Commit(STGC_DEFAULT);
    empty->Release();
    CNoteDoc* doc = MakeDoc();
    EXPECT_EQ(container.load(Persist(doc), "Empty"), STG_E_FILENOTFOUND);
    EXPECT_EQ(doc->m_lpRootStg, nullptr);
    EXPECT_FALSE(doc->IsModified());

    CNoteDoc* saving = MakeDoc();
    ASSERT_EQ(container.insertNew(Persist(saving), "Object 1"), S_OK);
    IStorage* root = saving->m_lpRootStg;
    auto* item = new TestItem(saving);
    item->SetObject(&object);
    saving->onSave = [&](CNoteDoc& d) {
        IStorage* pending = nullptr;
        ASSERT_EQ(d.m_lpRootStg->CreateStorage("Item", kItemCreate, 0, 0, &pending), S_OK);
        item->SetPendingStorage(pending);
        pending->Release();
        AfxThrowOleException(STG_E_MEDIUMFULL);
    };
    saving->SetModifiedFlag();
    EXPECT_EQ(container.saveAs("Object 2"), STG_E_MEDIUMFULL);
    EXPECT_EQ(saving->m_lpRootStg, root);
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    EXPECT_TRUE(saving->IsModified());
    EXPECT_TRUE(saving->m_bRemember);
    EXPECT_TRUE(saving->m_bSameAsLoad);
    EXPECT_TRUE(ui.questions().empty());
}

// IPersistFile: Load takes the file's path; Save with remember takes the new path, without
// it writes a copy; GetCurFile answers the path. The class id is the template's server's.
TEST_F(Embedding, PersistFileAndClassId) {
    const std::string path = Path("f.nte");
    MakeNoteFile(path, "file");
    static const CLSID kNoteClass{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    COleTemplateServer server;
    server.ConnectTemplate(kNoteClass, &Template(), FALSE);
    CNoteDoc* doc = MakeDoc();
    Template().AddDocument(doc);
    IPersistFile* file = nullptr;
    ASSERT_EQ(doc->ExternalQueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    ASSERT_EQ(file->Load(path.c_str(), 0), S_OK);
    EXPECT_EQ(doc->m_text, "file");
    EXPECT_TRUE(doc->IsRegistered());
    EXPECT_EQ(doc->GetMoniker(), ole::CanonicalPath(path).c_str());
    CLSID clsid;
    ASSERT_EQ(file->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, kNoteClass);
    LPOLESTR name = nullptr;
    ASSERT_EQ(file->GetCurFile(&name), S_OK);
    EXPECT_EQ(std::string(name), ole::CanonicalPath(path));
    CoTaskMemFree(name);

    doc->m_text = "copied";
    doc->SetModifiedFlag();
    const std::string copy = Path("copy.nte");
    ASSERT_EQ(file->Save(copy.c_str(), FALSE), S_OK);
    EXPECT_EQ(FileText(copy, kTextStream), "copied");
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(path).c_str());
    EXPECT_TRUE(doc->IsModified());
    const std::string moved = Path("moved.nte");
    ASSERT_EQ(file->Save(moved.c_str(), TRUE), S_OK);
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(moved).c_str());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetMoniker(), ole::CanonicalPath(moved).c_str());
    EXPECT_EQ(file->SaveCompleted(nullptr), S_OK);
    file->Release();
    // A new document withdraws the registration.
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_FALSE(doc->IsRegistered());
    Template().RemoveDocument(doc);
}

} // namespace
} // namespace docproto
