// What a container tells a server document about the embedded item's place (the zoom factor
// the document answers from it), and what the containers hear when a served item is renamed.
#include "test_docs.h"
#include "test_server_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace docproto {
namespace {

using oletest::RecordingOleObject;

// A note document whose embedded item serves the object of one client item.
class ServedNoteDoc : public CNoteDoc {
public:
    COleServerItem* OnGetEmbeddedItem() override { return served; }
    TestServerItem* served = nullptr;
};

struct RenameSink : IAdviseSink {
    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    void OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void OnViewChange(DWORD, LONG) override {}
    void OnSave() override {}
    void OnClose() override {}
    void OnRename(LPCSTR moniker) override { names.emplace_back(moniker); }

    ULONG refs = 0;
    std::vector<std::string> names;
};

std::pair<LONG, LONG> Sides(const SIZE& size) {
    return {size.cx, size.cy};
}

class ServerPlacement : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        doc = new ServedNoteDoc;
        ASSERT_TRUE(doc->OnNewDocument());
        client = new ServedItem(doc);
        client->Load(object);
        server = new TestServerItem(doc, client);
    }
    void TearDown() override {
        doc->OnCloseDocument();
        DocTest::TearDown();
    }

    RecordingOleObject object;
    ServedNoteDoc* doc = nullptr;
    ServedItem* client = nullptr;
    TestServerItem* server = nullptr;
};

// The numerator is the position's size in HIMETRIC at the screen's 96 dots per inch, the
// denominator the object's extent (5000 x 3000); an unknown side on either gives 1:1.
TEST_F(ServerPlacement, TheZoomFactorComparesThePositionWithTheExtent) {
    struct Case {
        const char* what;
        bool embedded;
        RECT position;
        SIZE numerator;
        SIZE denominator;
        BOOL zoomed;
    };
    // The embedded item, once made, stays: the case without one comes first.
    const Case cases[] = {
        {"no embedded item", false, {0, 0, 378, 226}, {1, 1}, {1, 1}, FALSE},
        {"twice the extent", true, {10, 20, 388, 246}, {10001, 5979}, {5000, 3000}, TRUE},
        {"the extent itself", true, {0, 0, 189, 113}, {5000, 2989}, {5000, 3000}, TRUE},
        {"an empty position", true, {5, 5, 5, 40}, {1, 1}, {1, 1}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->served = c.embedded ? server : nullptr;
        doc->OnSetItemRects(&c.position, &c.position);
        CSize numerator(-1, -1);
        CSize denominator(-1, -1);
        EXPECT_EQ(doc->GetZoomFactor(&numerator, &denominator), c.zoomed);
        EXPECT_EQ(Sides(numerator), Sides(c.numerator));
        EXPECT_EQ(Sides(denominator), Sides(c.denominator));
        // A position given to the call is used instead of the kept one.
        const RECT half{0, 0, 189, 113};
        if (c.embedded) {
            EXPECT_TRUE(doc->GetZoomFactor(&numerator, &denominator, &half));
            EXPECT_EQ(Sides(numerator), Sides(SIZE{5000, 2989}));
        }
    }
}

// A linked item's moniker names the document and the item; the embedded item's the document
// alone. Every advise hears the new name; one withdrawn hears nothing.
TEST_F(ServerPlacement, RenamingTellsTheAdvisesTheNewMoniker) {
    doc->SetPathName(Path("Notes.txt").c_str(), FALSE);
    server->SetItemName("Graph 2");
    RenameSink first;
    RenameSink gone;
    DWORD firstConnection = 0;
    DWORD goneConnection = 0;
    FORMATETC any;
    any.cfFormat = 0;
    IDataObject* data = server->GetDataSource()->GetDataObject();
    ASSERT_EQ(data->DAdvise(&any, 0, &first, &firstConnection), S_OK);
    ASSERT_EQ(data->DAdvise(&any, 0, &gone, &goneConnection), S_OK);
    ASSERT_EQ(data->DUnadvise(goneConnection), S_OK);

    server->NotifyRenamed();
    doc->served = server;
    ASSERT_EQ(doc->GetEmbeddedItem(), server);
    server->NotifyRenamed();
    const std::vector<std::string> expected{Path("Notes.txt") + "!Graph 2", Path("Notes.txt")};
    EXPECT_EQ(first.names, expected);
    EXPECT_TRUE(gone.names.empty());
    EXPECT_EQ(data->DUnadvise(firstConnection), S_OK);
}

} // namespace
} // namespace docproto
