// Cut, copy and paste of the page window's selection. The selection travels as a page stream
// of a page holding copies of the selected objects, in the two private formats, so another
// process can paste it.

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/object_copy.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/window/page_window.h"

#include <cstring>
#include <string>

namespace pagewin {
namespace {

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
    if (!OpenClipboard(hwnd_))
        return FALSE;
    EmptyClipboard();
    const bool put = PutFormat(kClipboardFormat2, bytes) && PutFormat(kClipboardFormat, bytes);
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
    if (!OpenClipboard(hwnd_))
        return FALSE;
    std::string bytes = GetFormat(kClipboardFormat2);
    if (bytes.empty())
        bytes = GetFormat(kClipboardFormat);
    CloseClipboard();
    ObjectStore scratch;
    const Handle holder = scratch.Create(Kind::Page, 0);
    if (bytes.empty() || DecodePage(bytes, scratch, holder) != PageStreamResult::Done)
        return FALSE;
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
