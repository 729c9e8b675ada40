// Cut, copy and paste of the page window's selection. The selection travels as a page stream
// of a page holding copies of the selected objects, in the two private formats, so another
// process can paste it; beside them its picture, as PNG and as SVG, for other programs.

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/object_copy.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/window/page_window.h"

#include <QBuffer>

#include <cstring>
#include <string>

namespace pagewin {
namespace {

// The picture formats offered beside the private ones, and the PNG's resolution.
constexpr char kPngFormat[] = "image/png";
constexpr char kSvgFormat[] = "image/svg+xml";
constexpr double kClipboardDotsPerInch = 150.0;

bool PutFormat(const char* name, const std::string& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory)
        return false;
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    if (!SetClipboardData(RegisterClipboardFormat(name), memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

std::string GetFormat(const char* name) {
    auto memory = static_cast<HGLOBAL>(GetClipboardData(RegisterClipboardFormat(name)));
    if (!memory)
        return {};
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    std::string data(bytes ? bytes : "", bytes ? GlobalSize(memory) : 0);
    GlobalUnlock(memory);
    return data;
}

} // namespace

LRESULT PageWindow::Copy(WPARAM, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    const std::vector<Handle>& selected = engine.Selection(page_);
    if (selected.empty())
        return FALSE;
    ObjectStore scratch;
    const Handle holder = scratch.Create(Kind::Page, 0);
    for (const Handle object : selected)
        CopyTree(engine.Store(), object, scratch, holder);
    const std::string bytes = EncodePage(scratch, holder);
    // The picture of what the selection stands for: a graph's part copies its graph's picture.
    const std::vector<Handle> shown = SelectedPageObjects(engine.Store(), page_, selected);
    QByteArray png;
    if (const QImage image = ListedImage(engine.Store(), page_, shown, kClipboardDotsPerInch);
        !image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const QByteArray svg = ListedSvg(engine.Store(), page_, shown);
    if (!OpenClipboard(hwnd_))
        return FALSE;
    EmptyClipboard();
    bool put = PutFormat(kClipboardFormat2, bytes) && PutFormat(kClipboardFormat, bytes);
    if (put && !png.isEmpty())
        put = PutFormat(kPngFormat, png.toStdString());
    if (put && !svg.isEmpty())
        put = PutFormat(kSvgFormat, svg.toStdString());
    CloseClipboard();
    return put;
}

LRESULT PageWindow::Cut(WPARAM, LPARAM) {
    return Copy(0, 0) && Clear(0, 0);
}

LRESULT PageWindow::Clear(WPARAM, LPARAM) {
    return DeleteSelection();
}

LRESULT PageWindow::CanPaste(WPARAM, LPARAM) {
    return IsClipboardFormatAvailable(RegisterClipboardFormat(kClipboardFormat2)) ||
           IsClipboardFormatAvailable(RegisterClipboardFormat(kClipboardFormat));
}

// Pastes the objects on the clipboard onto the page, selected; a damaged clipboard stream
// changes nothing.
LRESULT PageWindow::Paste(WPARAM, LPARAM) {
    return PasteFrom({kClipboardFormat2, kClipboardFormat});
}

// The objects in the one form asked for (a format a page copies in); any other format pastes
// nothing.
LRESULT PageWindow::PasteSpecial(WPARAM format, LPARAM) {
    for (const char* name : {kClipboardFormat2, kClipboardFormat})
        if (RegisterClipboardFormat(name) == format)
            return PasteFrom({name});
    return FALSE;
}

bool PageWindow::PasteFrom(std::initializer_list<const char*> formats) {
    if (!OpenClipboard(hwnd_))
        return false;
    std::string bytes;
    for (const char* format : formats)
        if (bytes.empty())
            bytes = GetFormat(format);
    CloseClipboard();
    ObjectStore scratch;
    const Handle holder = scratch.Create(Kind::Page, 0);
    if (bytes.empty() || DecodePage(bytes, scratch, holder) != PageStreamResult::Done)
        return false;
    PageEngine& engine = PageEngine::Instance();
    RecordOwnUndo();
    auto& selected = engine.Selection(page_);
    selected.clear();
    for (const Handle object : std::vector<Handle>(scratch.Find(holder)->children)) {
        // Records of the page itself stay the page's own.
        const Kind kind = scratch.KindOf(object);
        if (kind == Kind::SourceRecord || kind == Kind::LinkedData)
            continue;
        if (const Handle copy = CopyTree(scratch, object, engine.Store(), page_)) {
            selected.push_back(copy);
            Notify(Notification::Created, copy, 0);
        }
    }
    Repaint();
    return !selected.empty();
}

} // namespace pagewin
