// The embedding harness: a container for one embedded graph page, driving the program's own
// application object in-process as a container program would drive the program's server.
//
//     embed_harness [options] STORAGE
//
//   --new            makes STORAGE a new object storage holding a new page (else STORAGE is
//                    opened and its page loaded)
//   --label TEXT     puts a text and a line on the page before drawing (a new page is empty)
//   --zoom W,H       places the item in a W x H pixel rectangle of the container
//   --svg FILE       the item's picture as SVG
//   --png FILE       the item's picture played into an image of the page's size at 96 dpi
//   --data FILE      the page's data as the container reads it ("Ostrel Internal Data
//                    Stream.2")
//   --set-data FILE  data given to the item in that format before drawing
//   --no-save        the storage is left as it was
//   --notebook       serves STORAGE as a notebook page (the notebook-page template) instead
//                    of a graph page; a notebook that serves no item is only loaded and saved
//
// The page goes through the paths a container drives: the document made by the embedded-page
// template with its frame and view, IPersistStorage InitNew or Load, the embedded item
// (OnGetEmbeddedItem), OnShow and OnOpen, OnSetItemRects, the picture through the item's data
// object (OnDraw), the private formats (OnRenderData, OnSetData), IPersistStorage Save with
// the commit and SaveCompleted, then the document closed. Each step prints one line; a
// failure prints what failed and ends with a non-zero status (2: the storage, 3: the page,
// 4: an output).

#include "app/cvd_notebook_app.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_server_item.h"
#include "page/cvd_page_server_item_view.h"
#include "page/embedded_page_doc.h"
#include "page/storage_format.h"
#include "worksheet/dw_doc_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/storage.h"
#include "platform/win/application.h"
#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string storage;
    bool create = false;
    bool save = true;
    bool notebook = false;
    std::string label;
    int zoomWidth = 0;
    int zoomHeight = 0;
    std::string svg;
    std::string png;
    std::string data;
    std::string setData;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: embed_harness [--new] [--label TEXT] [--zoom W,H] [--svg FILE] [--png FILE]\n"
                 "                     [--data FILE] [--set-data FILE] [--no-save] [--notebook] STORAGE\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--new") {
            options.create = true;
        } else if (arg == "--no-save") {
            options.save = false;
        } else if (arg == "--notebook") {
            options.notebook = true;
        } else if (arg == "--label" && hasValue) {
            options.label = argv[++i];
        } else if (arg == "--zoom" && hasValue) {
            if (std::sscanf(argv[++i], "%d,%d", &options.zoomWidth, &options.zoomHeight) != 2 ||
                options.zoomWidth <= 0 || options.zoomHeight <= 0)
                return false;
        } else if (arg == "--svg" && hasValue) {
            options.svg = argv[++i];
        } else if (arg == "--png" && hasValue) {
            options.png = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (arg == "--set-data" && hasValue) {
            options.setData = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && options.storage.empty()) {
            options.storage = arg;
        } else {
            return false;
        }
    }
    return !options.storage.empty();
}

int Fail(int status, const std::string& what) {
    std::fprintf(stderr, "embed_harness: %s\n", what.c_str());
    return status;
}

std::string Hex(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

bool WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A text and a line on the page, through the page engine's object entries.
bool AddLabel(OEmbeddedPageDoc& doc, const std::string& label) {
    OCVDPageServerItemView* view = doc.GetPageView();
    const HWND window = view ? view->GetPageWindow() : nullptr;
    auto* create = pagewin::Entry<pagewin::Ordinal::CreateObject>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    if (!window || !create || !set)
        return false;
    const auto page = static_cast<pagewin::Handle>(::SendMessage(window, pagewin::message::kPage, 0, 0));
    const pagewin::Rectangle textBox{-3000, 3000, 3000, 1500};
    const pagewin::Rectangle lineBox{-3500, 2000, 3500, -2000};
    const pagewin::Handle text = create(page, static_cast<int>(pagewin::Kind::Text));
    const pagewin::Handle line = create(page, static_cast<int>(pagewin::Kind::Line));
    if (!text || !line)
        return false;
    return set(text, pagewin::kTextString, reinterpret_cast<LPARAM>(label.c_str())) == pagewin::kResultOk &&
           set(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&textBox)) == pagewin::kResultOk &&
           set(line, pagewin::kRectangle, reinterpret_cast<LPARAM>(&lineBox)) == pagewin::kResultOk &&
           set(line, pagewin::kLineWidth, 40) == pagewin::kResultOk;
}

// The item's picture as the container gets it; written as SVG and as PNG.
int DrawPicture(COleServerItem& item, const Options& options) {
    FORMATETC format;
    format.cfFormat = CF_METAFILEPICT;
    format.tymed = TYMED_MFPICT;
    STGMEDIUM medium;
    const HRESULT hr = item.GetDataSource()->GetDataObject()->GetData(&format, &medium);
    if (FAILED(hr))
        return Fail(4, "the item gives no picture (" + Hex(hr) + ")");
    const METAFILEPICT picture = *static_cast<METAFILEPICT*>(GlobalLock(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    std::printf("picture %ld %ld\n", static_cast<long>(picture.xExt), static_cast<long>(picture.yExt));
    int status = 0;
    if (!options.svg.empty() && !win::SaveMetaFileAsSvg(picture.hMF, options.svg.c_str()))
        status = Fail(4, "cannot write " + options.svg);
    if (!options.png.empty() && status == 0) {
        constexpr int kDpi = 96;
        constexpr int kHimetricPerInch = 2540;
        QImage image(static_cast<int>(picture.xExt * kDpi / kHimetricPerInch),
                     static_cast<int>(picture.yExt * kDpi / kHimetricPerInch), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            HDC hdc = win::CreatePainterDC(&painter);
            SetMapMode(hdc, MM_ANISOTROPIC);
            SetViewportExtEx(hdc, image.width(), image.height(), nullptr);
            const BOOL played = PlayMetaFile(hdc, picture.hMF);
            win::ReleasePainterDC(hdc);
            if (!played)
                status = Fail(4, "the picture does not play");
        }
        if (status == 0 && !image.save(QString::fromStdString(options.png), "PNG"))
            status = Fail(4, "cannot write " + options.png);
    }
    ReleaseStgMedium(&medium);
    return status;
}

// The page's data in the private format, read or given.
int ExchangeData(COleServerItem& item, const Options& options) {
    FORMATETC format;
    format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kPageDataFormat2));
    format.tymed = TYMED_HGLOBAL;
    IDataObject* data = item.GetDataSource()->GetDataObject();
    if (!options.setData.empty()) {
        QFile file(QString::fromStdString(options.setData));
        if (!file.open(QIODevice::ReadOnly))
            return Fail(4, "cannot read " + options.setData);
        const QByteArray bytes = file.readAll();
        STGMEDIUM medium;
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(bytes.size()));
        if (!medium.hGlobal)
            return Fail(4, "no memory for the data");
        std::memcpy(GlobalLock(medium.hGlobal), bytes.constData(), static_cast<std::size_t>(bytes.size()));
        GlobalUnlock(medium.hGlobal);
        const HRESULT hr = data->SetData(&format, &medium, TRUE);
        if (FAILED(hr)) {
            ReleaseStgMedium(&medium);
            return Fail(3, "the item refuses the data (" + Hex(hr) + ")");
        }
        std::printf("data set %lld\n", static_cast<long long>(bytes.size()));
    }
    if (options.data.empty())
        return 0;
    STGMEDIUM medium;
    const HRESULT hr = data->GetData(&format, &medium);
    if (FAILED(hr))
        return Fail(3, "the item renders no data (" + Hex(hr) + ")");
    const auto* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
    const QByteArray copy(bytes, static_cast<qsizetype>(GlobalSize(medium.hGlobal)));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    if (!WriteFile(options.data, copy))
        return Fail(4, "cannot write " + options.data);
    std::printf("data %lld\n", static_cast<long long>(copy.size()));
    return 0;
}

// The offers of the item's data source, by name.
void PrintOffers(COleServerItem& item) {
    std::string names;
    for (const FORMATETC& offer : item.GetDataSource()->GetOffers()) {
        char name[256] = {};
        if (offer.cfFormat == CF_METAFILEPICT)
            std::strcpy(name, "METAFILEPICT");
        else if (!GetClipboardFormatName(offer.cfFormat, name, sizeof name))
            continue;
        names += names.empty() ? "" : ";";
        names += name;
    }
    std::printf("offers %s\n", names.c_str());
}

// The container's save: the object into its storage, the storage committed, the save over.
int Save(IPersistStorage& persist, IStorage& root, const Options& options) {
    if (!options.save)
        return 0;
    HRESULT hr = persist.Save(&root, TRUE);
    if (SUCCEEDED(hr))
        hr = root.Commit(STGC_DEFAULT);
    if (SUCCEEDED(hr))
        hr = persist.SaveCompleted(nullptr);
    if (FAILED(hr))
        return Fail(4, "the object cannot be saved (" + Hex(hr) + ")");
    std::printf("saved\n");
    return 0;
}

int Serve(OCVDNotebookApp& app, const Options& options) {
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
    IStorage* root = nullptr;
    HRESULT hr = options.create ? StgCreateDocfile(options.storage.c_str(), mode | STGM_CREATE, 0, &root)
                                : StgOpenStorage(options.storage.c_str(), nullptr, mode, nullptr, 0, &root);
    if (FAILED(hr) || !root)
        return Fail(2, options.storage + " is not an object storage that can be opened (" + Hex(hr) + ")");
    std::unique_ptr<IStorage, void (*)(IStorage*)> holder(root, [](IStorage* s) { s->Release(); });

    CDocTemplate* pageTemplate =
        options.notebook ? app.GetServerDocTemplate() : app.GetEmbeddedPageTemplate();
    auto* doc = pageTemplate ? dynamic_cast<OCVDNotebookDoc*>(pageTemplate->CreateNewDocument()) : nullptr;
    if (!doc)
        return Fail(3, "the template makes no document");
    CFrameWnd* frame = pageTemplate->CreateNewFrame(doc, nullptr);
    if (!frame) {
        doc->OnCloseDocument();
        return Fail(3, "the page document gets no window");
    }
    IPersistStorage* persist = &doc->m_xPersistStorage;
    hr = options.create ? persist->InitNew(root) : persist->Load(root);
    if (FAILED(hr)) {
        doc->OnCloseDocument();
        return Fail(3, options.storage + " holds no graph page that can be read (" + Hex(hr) + ")");
    }
    pageTemplate->InitialUpdateFrame(frame, doc, FALSE);
    std::printf("%s\n", options.create ? "created" : "loaded");

    int status = 0;
    COleServerItem* item = nullptr;
    try {
        item = doc->GetEmbeddedItem();
    } catch (CException* e) {
        e->Delete();
    }
    if (!item && !options.notebook) {
        doc->OnCloseDocument();
        return Fail(3, "the document serves no item");
    }
    if (!item) {
        std::printf("no item\n");
        status = Save(*persist, *root, options);
        doc->OnCloseDocument();
        return status;
    }
    item->OnShow();
    item->OnOpen();
    std::printf("shown\n");
    if (auto* shownDoc = dynamic_cast<OEmbeddedPageDoc*>(doc); shownDoc && shownDoc->GetPageItem())
        if (ODWDocItem* worksheet = shownDoc->GetPageItem()->GetDataWorksheet())
            std::printf("data worksheet %s\n", worksheet->GetName().GetString());
    PrintOffers(*item);
    auto* pageDoc = dynamic_cast<OEmbeddedPageDoc*>(doc);
    if (!options.label.empty() && (!pageDoc || !AddLabel(*pageDoc, options.label)))
        status = Fail(3, "the label cannot be put on the page");
    if (status == 0 && options.zoomWidth > 0) {
        const RECT position{0, 0, options.zoomWidth, options.zoomHeight};
        doc->OnSetItemRects(&position, &position);
        std::printf("placed %d %d\n", options.zoomWidth, options.zoomHeight);
    }
    if (status == 0)
        status = ExchangeData(*item, options);
    if (status == 0)
        status = DrawPicture(*item, options);
    if (status == 0)
        status = Save(*persist, *root, options);
    doc->OnCloseDocument();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 1;
    }
    auto* app = dynamic_cast<OCVDNotebookApp*>(AfxGetApp());
    if (!app)
        return Fail(1, "no application object");
    int status = 0;
    {
        win::Application application(argc, argv);
        application.setQuitOnLastWindowClosed(false);
        app->PrepareRun({"CVD32", "/Embedding"});
        if (!app->InitInstance()) {
            app->ExitInstance();
            app->EndRun();
            return Fail(1, "the program does not start");
        }
        status = Serve(*app, options);
        app->ExitInstance();
        app->EndRun();
    }
    std::fflush(stdout);
    return status;
}
