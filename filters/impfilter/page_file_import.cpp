/*
 * Reads a compound file's worksheet stream into a sheet and its page storage into a page window's
 * OLE object. Both readers first open the file through PageFile, which yields ok only when the
 * root, the stream and the storage all open, and touch their target only after that. Problems come
 * back as a text for the user, and an empty text means success. The page is loaded apart from the
 * worksheet and is linked to a worksheet window as its last step.
 */
#include "filters/impfilter/page_file_import.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetio/sheetio_api.h"
#include "filters/page_file_api.h"
#include "platform/ole/held.h"
#include "platform/ole/persist.h"
#include "platform/ole/storage.h"
#include "platform/win/winapi.h"

namespace impfilter {
namespace {

// Streams and storages inside a compound file can only be opened with exclusive sharing, so the
// same mode serves all three opens.
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

using ole::Held;

// The file's root, its worksheet stream and its page storage; all null when it is no page file.
struct PageFile {
    Held<IStorage> root;
    Held<IStream> worksheet;
    Held<IStorage> page;

    explicit PageFile(const char* path) {
        // The order matters: the stream and the storage are opened from the root, and the chain
        // stops at the first failure.
        if (!path || !*path || FAILED(StgOpenStorage(path, nullptr, kReadMode, nullptr, 0, &root.p)) ||
            FAILED(root.p->OpenStream(pagefile::kWorksheetStream, nullptr, kReadMode, 0, &worksheet.p)) ||
            FAILED(root.p->OpenStorage(pagefile::kPageStorage, nullptr, kReadMode, nullptr, 0, &page.p)))
            ok = false;
    }
    // This initializer runs before the constructor's body, so a false set there stays.
    bool ok = true;
};

} // namespace

bool IsPageFile(const char* path) {
    return PageFile(path).ok;
}

std::string ReadPageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path) {
    auto* readSheet = sheetin::Entry<sheetin::Ordinal::ReadSheet>();
    PageFile file(path);
    if (!file.ok)
        return std::string("\"") + path + "\" is no page file that can be read.";
    if (!readSheet || !sheet)
        return "There is no worksheet to import into.";
    char name[sizeof pagefile::kWorksheetStream] = {};
    std::copy(std::begin(pagefile::kWorksheetStream), std::end(pagefile::kWorksheetStream), name);
    // The engine answers 0 for success; each other value is reported as damage.
    if (readSheet(instance, worksheet ? GetParent(worksheet) : nullptr, sheet, 0, 0, name, file.root.p,
                  file.worksheet.p, nullptr, 0, 0) != 0)
        return std::string("The worksheet of \"") + path + "\" is damaged.";
    return {};
}

std::string ReadPageFilePage(HWND page, HWND worksheet, const char* path) {
    auto* object = reinterpret_cast<IUnknown*>(
        SendMessage(page, pagewin::message::kGetSetting, pagewin::kSettingOleObject, 0));
    Held<IPersistStorage> persist;
    if (!object || FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist.p))))
        return "There is no page to import into.";
    PageFile file(path);
    if (!file.ok)
        return std::string("\"") + path + "\" is no page file that can be read.";
    // A damaged page leaves the page as it was.
    if (FAILED(persist.p->Load(file.page.p)))
        return std::string("The page of \"") + path + "\" is damaged.";
    // The page lets go of the file: the notebook saves it into its own storage.
    persist.p->HandsOffStorage();
    persist.p->SaveCompleted(nullptr);
    // Sent only after the load succeeded, so a refused file leaves the page's worksheet link
    // alone.
    SendMessage(page, pagewin::message::kLinkWorksheet, 1, reinterpret_cast<LPARAM>(worksheet));
    return {};
}

} // namespace impfilter
