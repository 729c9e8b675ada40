// Server items: the picture recorded by OnDraw into a metafile context, of the object's
// extent and geometry; private formats rendered on demand for containers and for the
// clipboard; data given to the item reaching the object; notices reaching the containers'
// advises.
#include "test_docs.h"
#include "test_server_item.h"

#include "platform/classlib/gdi.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace docproto {
namespace {

using oletest::RecordingOleObject;

// A container's sink: counts what it is told.
struct RecordingSink : IAdviseSink {
    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    void OnDataChange(FORMATETC*, STGMEDIUM*) override { told.push_back("data"); }
    void OnViewChange(DWORD aspect, LONG) override { told.push_back("view " + std::to_string(aspect)); }
    void OnSave() override { told.push_back("save"); }
    void OnClose() override { told.push_back("close"); }

    ULONG refs = 0;
    std::vector<std::string> told;
};

HGLOBAL Global(const std::string& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

std::string BytesOf(HGLOBAL memory) {
    const auto* data = static_cast<const char*>(GlobalLock(memory));
    std::string bytes(data, GlobalSize(memory));
    GlobalUnlock(memory);
    return bytes;
}

class ServerItems : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        doc = NewDoc();
        client = new ServedItem(doc);
        client->Load(object);
        server = new TestServerItem(doc, client);
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        doc->OnCloseDocument();
        DocTest::TearDown();
    }

    std::string Mime(CLIPFORMAT cf) const { return win::ClipboardMimeType(cf); }

    RecordingOleObject object;
    CNoteDoc* doc = nullptr;
    ServedItem* client = nullptr;
    TestServerItem* server = nullptr;
};

// The picture: a metafile of the object's extent (HIMETRIC), drawn by the object through
// OnDraw; played into a 100 x 60 viewport it shows the object's red left half and black
// right half; written as SVG its view box is the extent.
TEST_F(ServerItems, ThePictureIsTheObjectDrawnOverItsExtent) {
    FORMATETC format;
    format.cfFormat = CF_METAFILEPICT;
    format.tymed = TYMED_MFPICT;
    STGMEDIUM medium;
    ASSERT_EQ(server->GetDataSource()->GetDataObject()->GetData(&format, &medium), S_OK);
    ASSERT_EQ(medium.tymed, static_cast<DWORD>(TYMED_MFPICT));
    METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
    EXPECT_EQ(picture.xExt, oletest::kRecordingObjectExtent.cx);
    EXPECT_EQ(picture.yExt, oletest::kRecordingObjectExtent.cy);
    EXPECT_EQ(object.calls.back(), "Draw 1");

    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        HDC hdc = win::CreatePainterDC(&painter);
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetViewportOrgEx(hdc, 10, 10, nullptr);
        SetViewportExtEx(hdc, 100, 60, nullptr);
        ASSERT_TRUE(PlayMetaFile(hdc, picture.hMF));
        win::ReleasePainterDC(hdc);
    }
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(59, 69), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, 11), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(109, 69), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(110, 40), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 70), qRgb(255, 255, 255));

    QTemporaryDir dir;
    const std::string svg = QDir(dir.path()).filePath("page.svg").toStdString();
    ASSERT_TRUE(win::SaveMetaFileAsSvg(picture.hMF, svg.c_str()));
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 5000 3000\""));
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));

    // Formats not offered are refused; an object that cannot draw gives no picture.
    format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kFirstFormatName));
    format.tymed = TYMED_HGLOBAL;
    EXPECT_EQ(server->GetDataSource()->GetDataObject()->GetData(&format, &medium), DV_E_FORMATETC);
    client->Release();
    format.cfFormat = CF_METAFILEPICT;
    format.tymed = TYMED_MFPICT;
    EXPECT_EQ(server->GetDataSource()->GetDataObject()->GetData(&format, &medium), E_FAIL);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
}

// Both private formats go on the clipboard unrendered; each is rendered from the object's
// data when it is read, as it is then; a server item gone renders nothing.
TEST_F(ServerItems, PrivateFormatsAreRenderedWhenTheClipboardIsRead) {
    ASSERT_TRUE(server->RegisterFormats());
    object.payload = "page";
    server->CopyToClipboard();
    for (const std::string& call : object.calls)
        EXPECT_NE(call.rfind("GetData", 0), 0u) << "nothing rendered yet";

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString first = QString::fromStdString(Mime(server->first));
    const QString second = QString::fromStdString(Mime(server->second));
    EXPECT_TRUE(data->formats().contains(first));
    EXPECT_TRUE(data->formats().contains(second));
    EXPECT_EQ(data->data(second).toStdString(), std::to_string(server->second) + ":page");
    EXPECT_EQ(object.calls.back(), "GetData " + std::to_string(server->second));

    object.Change("page v2");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(server->first));
    auto memory = static_cast<HGLOBAL>(GetClipboardData(server->first));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(BytesOf(memory), std::to_string(server->first) + ":page v2");
    CloseClipboard();

    delete server;
    server = nullptr;
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data(first).isEmpty());
}

// Data given to the item's data object in a private format reaches the object; other
// formats, and an item whose client has no object, are refused.
TEST_F(ServerItems, DataGivenToTheItemReachesTheObject) {
    ASSERT_TRUE(server->RegisterFormats());
    IDataObject* data = server->GetDataSource()->GetDataObject();
    FORMATETC format;
    format.cfFormat = server->first;
    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = Global("pasted");
    ASSERT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
    EXPECT_EQ(object.received[server->first], "pasted");
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL)) << "the object took the medium";

    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = Global("kept");
    format.cfFormat = CF_TEXT;
    EXPECT_EQ(data->SetData(&format, &medium, FALSE), DV_E_FORMATETC);
    format.cfFormat = server->second;
    client->Release();
    EXPECT_EQ(data->SetData(&format, &medium, FALSE), DV_E_FORMATETC) << "no data object";
    EXPECT_EQ(data->GetData(&format, &medium), E_FAIL);
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = Global("kept");
    ReleaseStgMedium(&medium);
}

// The document's notices reach every container that advised its server items, until the
// advise is withdrawn.
TEST_F(ServerItems, NoticesReachTheContainersAdvises) {
    RecordingSink sink;
    IDataObject* data = server->GetDataSource()->GetDataObject();
    FORMATETC all;
    all.cfFormat = 0;
    DWORD connection = 0;
    ASSERT_EQ(data->DAdvise(&all, ADVF_NODATA, &sink, &connection), S_OK);
    EXPECT_EQ(sink.refs, 1u);
    doc->NotifyAllItems(OLE_CHANGED, DVASPECT_CONTENT);
    doc->NotifyAllItems(OLE_SAVED, 0);
    server->NotifyClient(OLE_CLOSED, 0);
    EXPECT_EQ(sink.told, (std::vector<std::string>{"data", "view 1", "save", "close"}));
    ASSERT_EQ(data->DUnadvise(connection), S_OK);
    EXPECT_EQ(data->DUnadvise(connection), OLE_E_NOCONNECTION);
    EXPECT_EQ(sink.refs, 0u);
    doc->NotifyAllItems(OLE_CHANGED, DVASPECT_CONTENT);
    EXPECT_EQ(sink.told.size(), 4u);
}

} // namespace
} // namespace docproto

namespace docproto {
namespace {

// Showing and opening an item show its document's frames; hiding it hides them.
TEST_F(ServerItems, ShowOpenAndHideActOnTheDocumentsFrames) {
    auto* shown = static_cast<CNoteDoc*>(Template().OpenDocumentFile(nullptr));
    ASSERT_NE(shown, nullptr);
    POSITION pos = shown->GetFirstViewPosition();
    CFrameWnd* frame = shown->GetNextView(pos)->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    auto* item = new TestServerItem(shown, client);
    testing::pump();
    ASSERT_TRUE(frame->IsWindowVisible());
    item->OnHide();
    EXPECT_FALSE(frame->IsWindowVisible());
    item->OnShow();
    EXPECT_TRUE(frame->IsWindowVisible());
    item->OnHide();
    item->OnOpen();
    EXPECT_TRUE(frame->IsWindowVisible());
    shown->OnCloseDocument();
    testing::pump();
}

} // namespace
} // namespace docproto

namespace docproto {
namespace {

// A document that serves itself through one embedded item.
class EmbeddingDoc : public CNoteDoc {
public:
    COleServerItem* OnGetEmbeddedItem() override {
        ++made;
        return new TestServerItem(this, client);
    }
    ServedItem* client = nullptr;
    int made = 0;
};

// The embedded item is made once and kept while it is in the document; one that left is
// made again; every other item serves a link.
TEST_F(ServerItems, TheEmbeddedItemIsMadeOnceAndForgottenWhenItGoes) {
    EXPECT_EQ(doc->GetEmbeddedItem(), nullptr) << "a document that makes none";
    EXPECT_TRUE(server->IsLinkedItem());

    auto* embedding = new EmbeddingDoc;
    ASSERT_TRUE(embedding->OnNewDocument());
    embedding->client = client;
    COleServerItem* item = embedding->GetEmbeddedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(embedding->GetEmbeddedItem(), item);
    EXPECT_EQ(embedding->made, 1);
    EXPECT_FALSE(item->IsLinkedItem());
    auto* link = new TestServerItem(embedding, client);
    EXPECT_TRUE(link->IsLinkedItem());

    delete item;
    COleServerItem* again = embedding->GetEmbeddedItem();
    EXPECT_EQ(embedding->made, 2);
    EXPECT_FALSE(again->IsLinkedItem());
    embedding->OnCloseDocument();
}

} // namespace
} // namespace docproto
