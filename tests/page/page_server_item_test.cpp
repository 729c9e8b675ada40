// The server item of a graph page embedded in a container, and the data worksheet of such a
// page, against a window that stands in for the page window and a page object of the test's
// own: the zoom a container's placement gives the page, the two private formats passed to and
// from the page object, the question before an earlier object takes new features, the name a
// container hears after a rename, and the refusals and the completion of deleting the page's
// data worksheet.
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_server_item.h"
#include "page/cvd_page_server_item_view.h"
#include "page/embedded_page_doc.h"
#include "page/page_data_edit_item.h"
#include "page/sent_messages.h"
#include "page/storage_format.h"
#include "recording_page_engine.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr SIZEL kLetterExtent{21590, 27940};
constexpr pagewin::Handle kPageHandle = 50;
constexpr pagewin::Handle kLinkHandle = 60;

// The page object: its extent, and data in any format it is asked for.
class FakePageObject : public IOleObject, public IDataObject {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *object = static_cast<IOleObject*>(this);
        else if (iid == IID_IDataObject)
            *object = static_cast<IDataObject*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    HRESULT SetClientSite(IOleClientSite*) override { return S_OK; }
    HRESULT GetClientSite(IOleClientSite** site) override {
        *site = nullptr;
        return S_OK;
    }
    HRESULT Close(DWORD) override { return S_OK; }
    HRESULT DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return S_OK; }
    HRESULT GetExtent(DWORD, SIZEL* size) override {
        *size = extent;
        return S_OK;
    }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        calls.push_back("GetData " + FormatName(format->cfFormat));
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, data.size());
        std::memcpy(GlobalLock(medium->hGlobal), data.data(), data.size());
        GlobalUnlock(medium->hGlobal);
        return S_OK;
    }
    HRESULT QueryGetData(FORMATETC*) override { return S_OK; }
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        calls.push_back("SetData " + FormatName(format->cfFormat));
        const auto* bytes = static_cast<const char*>(GlobalLock(medium->hGlobal));
        data.assign(bytes, GlobalSize(medium->hGlobal));
        GlobalUnlock(medium->hGlobal);
        if (release)
            ReleaseStgMedium(medium);
        return S_OK;
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) override {
        *connection = 1;
        return S_OK;
    }
    HRESULT DUnadvise(DWORD) override { return S_OK; }

    static std::string FormatName(CLIPFORMAT cf) {
        char name[128] = {};
        GetClipboardFormatName(cf, name, sizeof name);
        return name;
    }

    SIZEL extent = kLetterExtent;
    std::string data = "page bytes";
    std::vector<std::string> calls;
    ULONG references = 1;
};

// A page item of an embedded page document, given the test's page object.
class ServedPageItem : public OCVDPageClientItem {
public:
    using OCVDPageClientItem::OCVDPageClientItem;
    void Serve(FakePageObject& object) {
        SetObject(static_cast<IOleObject*>(&object));
        object.AddRef();
        m_lpDataObject = &object;
    }
};

class ServedPageDoc : public OEmbeddedPageDoc {
public:
    ServedPageDoc() { m_bAutoDelete = FALSE; }
    void SetPage(OCVDPageClientItem* item) { m_pPageItem = item; }
};

// The page view with the stand-in as its page window.
class StandInView : public OCVDPageServerItemView {
public:
    explicit StandInView(HWND pageWindow) { m_hPageWindow = pageWindow; }
    ~StandInView() override { m_hPageWindow = nullptr; }
};

using pagetest::Sent;

struct RenameSink : IAdviseSink {
    HRESULT QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void OnViewChange(DWORD, LONG) override {}
    void OnSave() override {}
    void OnClose() override {}
    void OnRename(LPCSTR moniker) override { names.emplace_back(moniker); }
    std::vector<std::string> names;
};

class ServedPage : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        window = std::make_unique<testing::RecordingWnd>(testing::RecordingWnd::Options().OnMessage(
            [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                if (message == pagewin::message::kGetPageAttribute && wParam == pagewin::kRectangle) {
                    if (pageRectangle)
                        *reinterpret_cast<pagewin::Rectangle*>(lParam) = *pageRectangle;
                    return 0;
                }
                if (message == pagewin::message::kGetSetting && wParam == pagewin::kSettingFeatures)
                    return features;
                if (message == pagewin::message::kPage)
                    return static_cast<LRESULT>(kPageHandle);
                return std::nullopt;
            }));
        view = std::make_unique<StandInView>(window->hwnd());
        doc = std::make_unique<ServedPageDoc>();
        doc->SetTitle("Report.doc");
        item = new ServedPageItem(doc.get());
        item->SetPageFlags(0);
        item->SetNameString("Graph 1");
        item->AttachView(view.get());
        item->Serve(object);
        doc->SetPage(item);
        server = dynamic_cast<OCVDPageServerItem*>(doc->GetEmbeddedItem());
    }
    void TearDown() override {
        // The stand-in view is the test's: the item and the view let go of each other first.
        item->SetView(nullptr);
        view->SetItem(nullptr);
        doc->OnCloseDocument();
        doc.reset();
        view.reset();
        window.reset();
        testing::Session::TearDown();
    }

    std::vector<Sent> SentOf(std::initializer_list<UINT> messages) const {
        return pagetest::SentOf(*window, messages);
    }

    FakePageObject object;
    std::unique_ptr<testing::RecordingWnd> window;
    std::unique_ptr<StandInView> view;
    std::unique_ptr<ServedPageDoc> doc;
    ServedPageItem* item = nullptr;
    OCVDPageServerItem* server = nullptr;
    std::optional<pagewin::Rectangle> pageRectangle;
    LRESULT features = 0;
};

// The zoom is the container's size of the item (HIMETRIC at 96 dpi) over the page's extent,
// in thousandths, about the centre of the page's rectangle; a page window that cannot say
// where its page is is not zoomed.
TEST_F(ServedPage, ThePageZoomsToTheContainersPlacementAboutItsCentre) {
    struct Case {
        const char* what;
        RECT position;
        std::optional<pagewin::Rectangle> rectangle;
        std::vector<Sent> sent;
    };
    const pagewin::Rectangle page{100, 900, 500, 100};
    const Case cases[] = {
        {"the page's own size",
         {0, 0, 816, 1056},
         page,
         {{pagewin::message::kZoomAbout, 1000, MAKELPARAM(300, 500)},
          {pagewin::message::kSetPageAttribute, pagewin::kPageDisplay, pagewin::kDisplayContainerZoom}}},
        {"half the page",
         {20, 20, 428, 548},
         page,
         {{pagewin::message::kZoomAbout, 500, MAKELPARAM(300, 500)},
          {pagewin::message::kSetPageAttribute, pagewin::kPageDisplay, pagewin::kDisplayContainerZoom}}},
        {"twice the page, another rectangle",
         {0, 0, 1632, 2112},
         pagewin::Rectangle{-40, 60, 20, -20},
         {{pagewin::message::kZoomAbout, 2000, MAKELPARAM(-10, 20)},
          {pagewin::message::kSetPageAttribute, pagewin::kPageDisplay, pagewin::kDisplayContainerZoom}}},
        {"no rectangle", {0, 0, 816, 1056}, std::nullopt, {}},
    };
    ASSERT_NE(server, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->clear();
        pageRectangle = c.rectangle;
        doc->OnSetItemRects(&c.position, &c.position);
        EXPECT_EQ(SentOf({pagewin::message::kZoomAbout, pagewin::message::kSetPageAttribute}), c.sent);
    }
}

// Both private formats are offered unrendered with the picture; each is read from and given
// to the page object; without a page object neither is.
TEST_F(ServedPage, PrivateFormatsPassToAndFromThePageObject) {
    ASSERT_NE(server, nullptr);
    std::vector<std::string> offered;
    for (const FORMATETC& offer : server->GetDataSource()->GetOffers())
        offered.push_back(offer.cfFormat == CF_METAFILEPICT ? "picture"
                                                            : FakePageObject::FormatName(offer.cfFormat));
    EXPECT_EQ(offered, (std::vector<std::string>{"picture", kPageDataFormat, kPageDataFormat2}));
    EXPECT_TRUE(object.calls.empty());

    IDataObject* data = server->GetDataSource()->GetDataObject();
    for (const char* name : {kPageDataFormat, kPageDataFormat2}) {
        SCOPED_TRACE(name);
        FORMATETC format;
        format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormat(name));
        format.tymed = TYMED_HGLOBAL;
        STGMEDIUM medium;
        ASSERT_EQ(data->GetData(&format, &medium), S_OK);
        EXPECT_EQ(
            std::string(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal)),
            object.data);
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);

        STGMEDIUM given;
        given.tymed = TYMED_HGLOBAL;
        given.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 5);
        std::memcpy(GlobalLock(given.hGlobal), "other", 5);
        GlobalUnlock(given.hGlobal);
        ASSERT_EQ(data->SetData(&format, &given, TRUE), S_OK);
        EXPECT_EQ(object.data, "other");
        object.data = "page bytes";
    }
    EXPECT_EQ(object.calls, (std::vector<std::string>{"GetData Ostrel Internal Data Stream",
                                                      "SetData Ostrel Internal Data Stream",
                                                      "GetData Ostrel Internal Data Stream.2",
                                                      "SetData Ostrel Internal Data Stream.2"}));

    // The page object gone, neither format renders or takes data.
    item->Release();
    FORMATETC format;
    format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat2));
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    EXPECT_TRUE(FAILED(data->GetData(&format, &medium)));
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 1);
    EXPECT_TRUE(FAILED(data->SetData(&format, &medium, FALSE)));
    ReleaseStgMedium(&medium);
    EXPECT_EQ(object.calls.size(), 4u);
}

// Copying the served page puts both private formats on the clipboard unrendered; a program
// that reads one gets the page object's data as it is then, through the standard clipboard
// calls as well.
TEST_F(ServedPage, ACopiedPageOffersBothFormatsRenderedWhenRead) {
    ASSERT_NE(server, nullptr);
    server->CopyToClipboard();
    EXPECT_TRUE(object.calls.empty());
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const auto first = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat));
    const auto second = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat2));
    const QString firstType = QString::fromStdString(win::ClipboardMimeType(first));
    const QString secondType = QString::fromStdString(win::ClipboardMimeType(second));
    EXPECT_TRUE(copied->formats().contains(firstType));
    EXPECT_TRUE(copied->formats().contains(secondType));
    object.data = "page as copied";
    EXPECT_EQ(copied->data(secondType).toStdString(), "page as copied");
    EXPECT_EQ(object.calls, std::vector<std::string>{"GetData Ostrel Internal Data Stream.2"});

    object.data = "page changed";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(first));
    auto memory = static_cast<HGLOBAL>(GetClipboardData(first));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(memory)), GlobalSize(memory)), "page changed");
    GlobalUnlock(memory);
    CloseClipboard();
    QGuiApplication::clipboard()->clear();
}

// Before drawing, an earlier object whose page holds what its format cannot keep asks whether
// it becomes an object of this version: No keeps the earlier format for good, Yes makes the
// document and the page current. An earlier object without new features, and a current one,
// draw without a question.
TEST_F(ServedPage, AnEarlierObjectWithNewFeaturesAsksBeforeItChanges) {
    struct Case {
        const char* what;
        OItemVersion version;
        LRESULT features;
        std::optional<int> answer;
        OItemVersion after;
    };
    const OItemVersion older(2, 8, 2, 8);
    const Case cases[] = {
        {"current", OItemVersion::Current(), 0x7, std::nullopt, OItemVersion::Current()},
        {"earlier, nothing new", older, 0, std::nullopt, older},
        {"earlier, kept", older, 0x7, IDNO, older},
        {"earlier, converted", older, 0x5, IDYES, OItemVersion::Current()},
    };
    ASSERT_NE(server, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->clear();
        doc->SetVersion(c.version);
        features = c.features;
        if (c.answer)
            ui.expectMessageBox(HasSubstr("Do you wish to permanently convert the object to a 4.0 object?"),
                                *c.answer);
        server->CheckObjectVersion();
        EXPECT_EQ(doc->GetVersion(), c.after);
        // Kept: the page is told to write the earlier format from now on.
        const std::vector<Sent> forced{
            {pagewin::message::kSetSetting, pagewin::kSettingSaveFormat, kOlderPageFormatNumber},
            {pagewin::message::kSetSetting, pagewin::kSettingFormat, kOlderPageFormatNumber}};
        const std::vector<Sent> settings = SentOf({pagewin::message::kSetSetting});
        const bool keptOlder = c.answer == IDNO;
        EXPECT_EQ(settings.size() >= 2 && std::vector<Sent>(settings.end() - 2, settings.end()) == forced,
                  keptOlder);
    }
    EXPECT_EQ(ui.questions().size(), 2u);
}

// A renamed page tells its containers: its embedded item the document's moniker, a linked
// item the document's and the page's new name.
TEST_F(ServedPage, RenamingThePageTellsTheContainersItsMoniker) {
    ASSERT_NE(server, nullptr);
    RenameSink embedded;
    RenameSink linked;
    auto* link = new OCVDPageServerItem(doc.get(), TRUE, item);
    link->RegisterFormats();
    DWORD first = 0;
    DWORD second = 0;
    FORMATETC any;
    any.cfFormat = 0;
    ASSERT_EQ(server->GetDataSource()->GetDataObject()->DAdvise(&any, 0, &embedded, &first), S_OK);
    ASSERT_EQ(link->GetDataSource()->GetDataObject()->DAdvise(&any, 0, &linked, &second), S_OK);

    item->SetNameString("Graph 9");
    EXPECT_EQ(server->GetItemName(), CString("Graph 9"));
    EXPECT_EQ(embedded.names, std::vector<std::string>{"Report.doc"});
    // The item tells the server item it holds; the linked one is told by its own document.
    link->SetItemName("Graph 9");
    link->NotifyRenamed();
    EXPECT_EQ(linked.names, std::vector<std::string>{"Report.doc!Graph 9"});
    server->GetDataSource()->GetDataObject()->DUnadvise(first);
    link->GetDataSource()->GetDataObject()->DUnadvise(second);
    item->SetServerItem(server);
    delete link;
    EXPECT_EQ(item->GetServerItem(), server);
}

// Deleting the data worksheet of a served page: refused (2, everything in place) when the
// page or its data link cannot be found or the link cannot be marked, with the engine's
// memory error or an internal error reported; done (6) otherwise, the page forgetting the
// worksheet and its window.
TEST_F(ServedPage, TheDataWorksheetIsDeletedOnlyWhenThePageLetsItGo) {
    struct Case {
        const char* what;
        LPARAM link;
        DWORD markResult;
        const char* report;
        int result;
    };
    const Case cases[] = {
        {"no data link", 0, pagewin::kResultOk, nullptr, kItemDeleteRefused},
        {"out of memory", static_cast<LPARAM>(kLinkHandle), pagewin::kErrorNoMemory, "memory-related",
         kItemDeleteRefused},
        {"refused", static_cast<LPARAM>(kLinkHandle), pagewin::kErrorBadValue, "Internal error",
         kItemDeleteRefused},
        {"marked", static_cast<LPARAM>(kLinkHandle), pagewin::kResultOk, nullptr, kItemDeleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page_test::RecordingPageEngine engine;
        engine.reads[{kPageHandle, pagewin::kPageDataLink, 0}] = c.link;
        engine.writeResults[{kLinkHandle, pagewin::kLinkState}] = c.markResult;
        auto* worksheet = new OPageDataEditItem(doc.get());
        worksheet->AddDependent(static_cast<CObject*>(item));
        item->SetDataWorksheet(worksheet);
        window->clear();
        if (c.report)
            ui.expectMessageBox(HasSubstr(c.report), IDOK);

        EXPECT_EQ(worksheet->Delete(TRUE), c.result);
        const std::vector<Sent> unlinked{{pagewin::message::kLinkWorksheet, 1, 0}};
        if (c.result == kItemDeleted) {
            EXPECT_EQ(item->GetDataWorksheet(), nullptr);
            EXPECT_EQ(SentOf({pagewin::message::kLinkWorksheet}), unlinked);
            EXPECT_THAT(engine.calls, ::testing::Contains("set 60 0xe08 2"));
        } else {
            EXPECT_EQ(item->GetDataWorksheet(), worksheet);
            EXPECT_EQ(worksheet->GetPageItem(), item);
            EXPECT_TRUE(SentOf({pagewin::message::kLinkWorksheet}).empty());
            // Without the flag the worksheet goes whatever the link says.
            EXPECT_EQ(worksheet->Delete(FALSE), kItemDeleted);
            EXPECT_EQ(item->GetDataWorksheet(), nullptr);
        }
    }
}

} // namespace
