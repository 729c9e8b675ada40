// Client items over a recording object: creation into the item's storage, the notices of the
// object through the item's advise sink and client site, verbs, extent, drawing, closing and
// releasing.
#include "recording_ole_object.h"
#include "test_docs.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/gdi.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace docproto {
namespace {

using oletest::RecordingOleObject;

// A client item that makes its object as a page item does: the item's storage, InitNew, the
// client site, a data advise with the item's sink; and records its notices.
class ObjectItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;

    BOOL Create(RecordingOleObject& object, HRESULT result = S_OK) {
        GetItemStorage();
        SetObject(static_cast<IOleObject*>(&object));
        object.InitNew(m_lpStorage);
        object.SetClientSite(GetClientSite());
        FORMATETC all;
        all.cfFormat = 0;
        all.dwAspect = static_cast<DWORD>(-1);
        all.tymed = static_cast<DWORD>(-1);
        object.DAdvise(&all, ADVF_NODATA, GetAdviseSink(), &connection);
        if (FAILED(result))
            Unadvise();
        return FinishCreate(result);
    }
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override {
        notices.push_back(nCode);
        COleClientItem::OnChange(nCode, dwParam);
    }
    void SetState(ItemState state) { m_nItemState = state; }
    // Withdraws the item's data advise, as an item does before it releases its object.
    HRESULT Unadvise() {
        IDataObject* data = nullptr;
        if (!connection || !m_lpObject ||
            FAILED(m_lpObject->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))))
            return S_FALSE;
        const HRESULT hr = data->DUnadvise(connection);
        data->Release();
        connection = 0;
        return hr;
    }
    void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE) override {
        Unadvise();
        COleClientItem::Release(dwCloseOption);
    }
    ~ObjectItem() override { Release(); }

    DWORD connection = 0;
    std::vector<OLE_NOTIFICATION> notices;
};

class ClientItems : public DocTest {
protected:
    void TearDown() override {
        if (doc_)
            doc_->OnCloseDocument();
        DocTest::TearDown();
    }
    CNoteDoc* Doc() {
        if (!doc_)
            doc_ = NewDoc();
        return doc_;
    }

    RecordingOleObject object;
    CNoteDoc* doc_ = nullptr;
};

// A new item gets "Embedding <n>" in the document's root, numbered in the document; its
// object writes there when saved through the client site, and the commit publishes the
// item's storage to the root (the root's own commit writes the file).
TEST_F(ClientItems, CreatedIntoTheirOwnStorageAndSavedThroughTheSite) {
    auto* first = new ObjectItem(Doc());
    auto* item = new ObjectItem(Doc());
    EXPECT_EQ(first->GetItemNumber(), 1u);
    EXPECT_EQ(item->GetItemNumber(), 2u);
    ASSERT_TRUE(item->Create(object));
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    ASSERT_NE(item->GetStorage(), nullptr);
    EXPECT_EQ(object.storage, item->GetStorage());

    object.Change("page one");
    EXPECT_TRUE(item->IsModified());
    ASSERT_EQ(object.site->SaveObject(), S_OK);
    EXPECT_EQ(object.calls.back(), "SaveCompleted");
    EXPECT_FALSE(item->IsModified());

    // The item's storage was committed into the root: a second open of the element would
    // fail while the item holds it, so read it through a copy of the root.
    IStorage* copy = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, 0x04011012, 0, &copy), S_OK);
    ASSERT_EQ(Doc()->m_lpRootStg->CopyTo(0, nullptr, nullptr, copy), S_OK);
    IStorage* saved = nullptr;
    ASSERT_EQ(copy->OpenStorage("Embedding 2", nullptr, 0x10012, nullptr, 0, &saved), S_OK);
    CLSID clsid{};
    EXPECT_EQ(ReadClassStg(saved, &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, oletest::kRecordingObjectClsid));
    RecordingOleObject reader;
    EXPECT_EQ(reader.Load(saved), S_OK);
    EXPECT_EQ(reader.payload, "page one");
    reader.HandsOffStorage();
    saved->Release();
    copy->Release();
    delete first;
}

// A failed creation leaves nothing held: the object's references, its advise and the
// item's storage are all given back.
TEST_F(ClientItems, FailedCreationReleasesWhatWasTaken) {
    auto* item = new ObjectItem(Doc());
    EXPECT_FALSE(item->Create(object, E_OUTOFMEMORY));
    EXPECT_EQ(item->GetObject(), nullptr);
    EXPECT_EQ(item->GetStorage(), nullptr);
    EXPECT_EQ(item->GetItemState(), COleClientItem::emptyState);
    EXPECT_EQ(object.site, nullptr) << "the site was withdrawn";
    object.HandsOffStorage();
    EXPECT_EQ(object.refs, 0u);
    EXPECT_TRUE(object.sinks.empty());

    // Without a root the item's storage cannot be made.
    COleDocument bare;
    auto* orphan = new ObjectItem(&bare);
    EXPECT_THROW(
        {
            try {
                orphan->Create(object);
            } catch (COleException* e) {
                EXPECT_EQ(e->m_sc, E_UNEXPECTED);
                e->Delete();
                throw 1;
            }
        },
        int);
    delete orphan;
}

// The object's notices reach OnChange through the advise: a change and a save mark the
// document modified, a close brings an open item back to the loaded state; after DUnadvise
// nothing more arrives.
TEST_F(ClientItems, AdviseNotificationsReachOnChange) {
    auto* item = new ObjectItem(Doc());
    ASSERT_TRUE(item->Create(object));
    EXPECT_EQ(object.calls[2], "DAdvise 0 1");
    Doc()->SetModifiedFlag(FALSE);

    object.Change("edited");
    EXPECT_EQ(item->notices, std::vector<OLE_NOTIFICATION>{OLE_CHANGED});
    EXPECT_TRUE(Doc()->IsModified());

    Doc()->SetModifiedFlag(FALSE);
    object.NotifySaved();
    EXPECT_EQ(item->notices.back(), OLE_SAVED);
    EXPECT_TRUE(Doc()->IsModified());

    ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
    EXPECT_EQ(item->GetItemState(), COleClientItem::openState) << "the object showed its window";
    item->Close(OLECLOSE_NOSAVE);
    EXPECT_EQ(item->notices.back(), OLE_CLOSED);
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_NE(item->GetObject(), nullptr) << "closing keeps the object";

    ASSERT_EQ(item->Unadvise(), S_OK);
    const std::size_t before = item->notices.size();
    object.Change("unheard");
    EXPECT_EQ(item->notices.size(), before);
}

// Verbs reach the object with the item's site; the extent and the picture come from the
// object; an object that cannot answer makes the item answer FALSE.
TEST_F(ClientItems, VerbsExtentAndDrawingGoThroughTheObject) {
    auto* item = new ObjectItem(Doc());
    SIZE size;
    EXPECT_FALSE(item->GetExtent(&size)) << "no object yet";
    ASSERT_TRUE(item->Create(object));

    EXPECT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, nullptr));
    EXPECT_EQ(object.calls.back(), "DoVerb 0 site");
    object.refusedVerb = 7;
    EXPECT_FALSE(item->DoVerb(7, nullptr));

    ASSERT_TRUE(item->GetExtent(&size));
    EXPECT_EQ(size.cx, oletest::kRecordingObjectExtent.cx);
    EXPECT_EQ(size.cy, oletest::kRecordingObjectExtent.cy);
    EXPECT_EQ(object.calls.back(), "GetExtent 1");
    EXPECT_FALSE(item->GetExtent(&size, DVASPECT_ICON));

    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc;
        ASSERT_TRUE(dc.Attach(win::CreatePainterDC(&painter)));
        const RECT bounds{10, 2, 30, 18};
        EXPECT_TRUE(item->Draw(&dc, &bounds));
        win::ReleasePainterDC(dc.Detach());
    }
    EXPECT_EQ(image.pixel(15, 10), qRgb(255, 0, 0)) << "left half of the bounds";
    EXPECT_EQ(image.pixel(25, 10), qRgb(0, 0, 0)) << "right half";
    EXPECT_EQ(image.pixel(5, 10), qRgb(255, 255, 255)) << "outside the bounds";
    EXPECT_EQ(image.pixel(20, 19), qRgb(255, 255, 255));
}

// Releasing closes the object with the option, withdraws the site and gives back every
// reference; closing with save-if-dirty saves a changed object into the item's storage first.
TEST_F(ClientItems, ReleaseClosesTheObjectAndGivesEverythingBack) {
    auto* item = new ObjectItem(Doc());
    ASSERT_TRUE(item->Create(object));
    ASSERT_EQ(item->Unadvise(), S_OK);
    object.Change("closing");
    object.calls.clear();
    item->Release(OLECLOSE_SAVEIFDIRTY);
    EXPECT_EQ(object.calls,
              (std::vector<std::string>{"Close 0", "Save same", "SaveCompleted", "SetClientSite null"}));
    EXPECT_EQ(item->GetObject(), nullptr);
    EXPECT_EQ(item->GetStorage(), nullptr);
    object.HandsOffStorage();
    EXPECT_EQ(object.refs, 0u);

    // The save reached the root: a new item over the same element finds the payload.
    IStorage* saved = nullptr;
    ASSERT_EQ(Doc()->m_lpRootStg->OpenStorage("Embedding 1", nullptr, 0x10012, nullptr, 0, &saved), S_OK);
    RecordingOleObject reader;
    EXPECT_EQ(reader.Load(saved), S_OK);
    EXPECT_EQ(reader.payload, "closing");
    reader.HandsOffStorage();
    saved->Release();

    // The user interface of an in-place item goes first; then the item is loaded again.
    auto* active = new ObjectItem(Doc());
    active->SetState(COleClientItem::activeUIState);
    EXPECT_TRUE(active->IsInPlaceActive());
    active->OnDeactivateUI(FALSE);
    EXPECT_EQ(active->GetItemState(), COleClientItem::activeState);
    active->Deactivate();
    EXPECT_EQ(active->GetItemState(), COleClientItem::loadedState);
    EXPECT_FALSE(active->IsInPlaceActive());
}

} // namespace
} // namespace docproto
