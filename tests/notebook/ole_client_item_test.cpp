// The OLE client item base of the notebook: its sub-storage created under the entry's
// storage name, saved in place and into new files (adopted or dropped), closed and reopened
// around the object, and read back from the file by another notebook and by python3-olefile.
#include "notebook_session.h"
#include "notebook_test_util.h"
#include "platform/docproto/recording_ole_object.h"

#include "notebook/item_view.h"
#include "notebook/notebook_entry.h"
#include "notebook/ole_client_item.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

using namespace nbtest;
using oletest::RecordingOleObject;

namespace {

constexpr DWORD kNewSubStorage = STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// A page-like item over a recording object: it writes its object into its own sub-storage
// in place, or into a new sub-storage of another root that it hands over as pending.
class ObjectItem : public OOleClientItem {
public:
    explicit ObjectItem(ONotebookDoc* doc) : OOleClientItem(doc, 9, 9) {}

    // A new item of the entry: its storage, the object initialised in it.
    void CreateIn(ONotebookEntry* entry, RecordingOleObject& object) {
        SetNameString(entry->GetName());
        GetItemStorage();
        SetObject(static_cast<IOleObject*>(&object));
        object.InitNew(m_lpStorage);
        ASSERT_TRUE(FinishCreate(S_OK));
    }
    // The item of an existing entry: the object loads its reopened sub-storage.
    void LoadFrom(ONotebookEntry* entry, RecordingOleObject& object) {
        SetNameString(entry->GetName());
        IStorage* storage = GetDocument()->OpenItemStorage(entry->GetName());
        ASSERT_NE(storage, nullptr);
        SetStorage(storage);
        storage->Release();
        SetObject(static_cast<IOleObject*>(&object));
        ASSERT_EQ(object.Load(m_lpStorage), S_OK);
        ASSERT_TRUE(FinishCreate(S_OK));
    }

    void SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) override {
        IStorage* target = m_lpStorage;
        const bool inPlace = bSameAsLoad && target;
        if (!inPlace) {
            target = nullptr;
            const HRESULT hr = pStorage->CreateStorage(GetDocument()->FindEntry(GetName())->GetStorageName(),
                                                       kNewSubStorage, 0, 0, &target);
            if (FAILED(hr))
                AfxThrowOleException(hr);
        }
        IPersistStorage* persist = nullptr;
        m_lpObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
        HRESULT hr = OleSave(persist, target, inPlace);
        persist->Release();
        if (SUCCEEDED(hr))
            hr = target->Commit(STGC_DEFAULT);
        if (inPlace) {
            SetNeedCommit();
        } else {
            SetPendingStorage(target);
            target->Release();
        }
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    OItemVersion GetSaveVersion() override { return GetDocument()->GetVersion(); }
    void SetModified(BOOL) override {}
    CDocTemplate* GetDocTemplate() override { return nullptr; }
    WORD GetNextNameNumber() override { return GetDocument()->NextNameNumber(kEntryGraphPage); }
    void SetState(ItemState state) { m_nItemState = state; }
    using OOleClientItem::GetItemStorage;
};

// A frame that only records the messages it gets.
class RecordingFrame : public CFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    int closes = 0;
};

class OleClientItem : public NotebookSession<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        entry = doc->NewEntry(kEntryGraphPage, "Graph 1", doc.get(), doc->AddSection(nullptr));
        entry->Place();
        item = new ObjectItem(doc.get());
    }
    void TearDown() override {
        if (doc)
            doc->OnCloseDocument();
        doc.reset();
        NotebookSession::TearDown();
    }

    // The object's payload in the item's sub-storage of a notebook file, as another notebook
    // reads it.
    std::string PayloadIn(const std::string& path) {
        TestNotebook other;
        if (!other.OnOpenDocument(path.c_str()))
            return "<unreadable>";
        RecordingOleObject reader;
        auto* loaded = new ObjectItem(&other);
        loaded->LoadFrom(other.FindEntry("Graph 1"), reader);
        std::string payload = reader.payload;
        other.OnCloseDocument();
        return payload;
    }

    TempDir dir;
    RecordingOleObject object;
    ONotebookEntry* entry = nullptr;
    ObjectItem* item = nullptr;
};

} // namespace

// The sub-storage is created under the entry's storage name; the first save of the notebook
// adopts the sub-storage written into the new file; later saves write in place; a copy drops
// its sub-storage and the item stays on its own. python3-olefile finds the object's stream
// under the entry's storage name.
TEST_F(OleClientItem, SubStorageLivesThroughSaveAsSaveAndCopy) {
    item->CreateIn(entry, object);
    const CString storageName = entry->GetStorageName();
    ASSERT_FALSE(storageName.IsEmpty());
    IStorage* created = item->GetStorage();
    ASSERT_NE(created, nullptr);
    STATSTG stat;
    ASSERT_EQ(created->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::string(stat.pwcsName), std::string(storageName));
    CoTaskMemFree(stat.pwcsName);
    EXPECT_FALSE(item->IsModified());

    const std::string a = dir.File("A.ONB");
    object.Change("page v1");
    EXPECT_TRUE(item->IsModified());
    ASSERT_TRUE(doc->DoSave(a.c_str(), TRUE));
    EXPECT_NE(item->GetStorage(), created) << "the sub-storage of the new file was adopted";
    EXPECT_EQ(object.storage, item->GetStorage()) << "and handed to the object";
    EXPECT_EQ(object.calls.back(), "SaveCompleted new");
    EXPECT_FALSE(item->IsModified());
    EXPECT_EQ(item->GetPendingStorage(), nullptr);

    object.Change("page v2");
    ASSERT_TRUE(doc->DoSave(a.c_str(), TRUE));
    EXPECT_EQ(object.calls.back(), "SaveCompleted") << "an in-place save keeps the storage";
    EXPECT_EQ(object.storage, item->GetStorage());

    const std::string c = dir.File("C.ONB");
    object.Change("page copy");
    IStorage* own = item->GetStorage();
    doc->m_bRemember = FALSE;
    ASSERT_TRUE(doc->DoSave(c.c_str(), FALSE));
    EXPECT_EQ(item->GetStorage(), own) << "a copy's sub-storage is dropped";
    EXPECT_EQ(object.storage, own);
    doc->OnCloseDocument();
    doc.reset();

    EXPECT_EQ(PayloadIn(a), "page v2");
    EXPECT_EQ(PayloadIn(c), "page copy");
    const OleFileListing listing = ReadWithOlefile(a);
    const std::string stream = std::string(storageName) + "/Contents";
    ASSERT_TRUE(listing.streams.count(stream)) << stream;
    const Bytes& bytes = listing.streams.at(stream);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "page v2");
}

// Closing the storage makes the object let go of it too, so it can be opened again; the
// reopened storage is handed to the object and kept; a second open is S_OK at once.
// ReleaseStorage drops or adopts a pending storage.
TEST_F(OleClientItem, StorageClosedAndReopenedAroundTheObject) {
    item->CreateIn(entry, object);
    object.Change("kept");
    ASSERT_EQ(item->GetStorage()->Commit(STGC_DEFAULT), S_OK);
    item->CloseStorage();
    EXPECT_EQ(item->GetStorage(), nullptr);
    EXPECT_EQ(object.storage, nullptr);
    EXPECT_EQ(object.calls.back(), "HandsOffStorage");
    item->CloseStorage(); // nothing left to close

    ASSERT_EQ(item->OpenStorage(nullptr), S_OK);
    ASSERT_NE(item->GetStorage(), nullptr);
    EXPECT_EQ(object.storage, item->GetStorage());
    EXPECT_EQ(object.calls.back(), "SaveCompleted new");
    const std::size_t calls = object.calls.size();
    IStorage* reopened = item->GetStorage();
    EXPECT_EQ(item->OpenStorage(nullptr), S_OK);
    EXPECT_EQ(item->GetStorage(), reopened);
    EXPECT_EQ(object.calls.size(), calls) << "the second open does nothing";

    // ReleaseStorage: drop, then adopt, a pending storage of another root.
    IStorage* other = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, 0x04011012, 0, &other), S_OK);
    IStorage* pending = nullptr;
    ASSERT_EQ(other->CreateStorage("X", kNewSubStorage, 0, 0, &pending), S_OK);
    item->SetPendingStorage(pending);
    item->ReleaseStorage(FALSE);
    EXPECT_EQ(item->GetStorage(), reopened);
    EXPECT_EQ(item->GetPendingStorage(), nullptr);
    item->SetPendingStorage(pending);
    item->ReleaseStorage(TRUE);
    EXPECT_EQ(item->GetStorage(), pending);
    EXPECT_EQ(object.storage, pending);
    pending->Release();
    other->Release();
}

// An item without an object is never modified and keeps a reopened storage; an object
// without IPersistStorage fails the reopen with the query's failure and the storage is
// closed again; an item whose entry is gone cannot make its storage.
TEST_F(OleClientItem, ItemsWithoutObjectOrEntry) {
    item->SetNameString("Graph 1");
    EXPECT_FALSE(item->IsModified());
    item->GetItemStorage();
    ASSERT_EQ(item->GetStorage()->Commit(STGC_DEFAULT), S_OK);
    item->CloseStorage();
    EXPECT_EQ(item->OpenStorage(nullptr), S_OK);
    EXPECT_NE(item->GetStorage(), nullptr);
    item->CloseStorage();

    struct Bare : IUnknown {
        HRESULT QueryInterface(REFIID, void** ppv) override {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        ULONG AddRef() override { return 2; }
        ULONG Release() override { return 1; }
    } bare;
    item->SetObject(&bare);
    EXPECT_FALSE(item->IsModified());
    EXPECT_EQ(item->OpenStorage(nullptr), E_NOINTERFACE);
    EXPECT_EQ(item->GetStorage(), nullptr);
    item->SetObject(nullptr);
    EXPECT_EQ(item->OpenStorage(nullptr), S_OK) << "the element was closed again after the failure";
    item->CloseStorage();

    auto* orphan = new ObjectItem(doc.get());
    orphan->SetNameString("Graph 9");
    try {
        orphan->GetItemStorage();
        ADD_FAILURE() << "no entry, no storage";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, STG_E_FILENOTFOUND);
        e->Delete();
    }
    // A second item of the same entry: the sub-storage is open already.
    auto* twin = new ObjectItem(doc.get());
    twin->SetNameString("Graph 1");
    item->GetItemStorage();
    try {
        twin->GetItemStorage();
        ADD_FAILURE() << "the element is in use";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, STG_E_ACCESSDENIED);
        e->Delete();
    }
}

// Deactivating the user interface leaves the item loaded and closes its view's frame through
// a posted WM_CLOSE, not at once; closing the view deactivates the object first.
TEST_F(OleClientItem, DeactivatingTheUserInterfacePostsTheFramesClose) {
    item->CreateIn(entry, object);
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Graph 1"));
    const HWND frameWindow = frame->GetSafeHwnd();
    auto* view = new OItemView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1, nullptr));
    item->AttachView(view);

    item->SetState(COleClientItem::activeUIState);
    item->OnDeactivateUI(FALSE);
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(frame->closes, 0) << "posted, not sent";
    testing::pump();
    EXPECT_EQ(frame->closes, 1);

    item->SetState(COleClientItem::activeState);
    item->CloseView();
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(item->GetView(), nullptr);
    if (::IsWindow(frameWindow))
        ::DestroyWindow(frameWindow);
    testing::pump();
}
