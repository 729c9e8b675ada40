#include "filters/expfilter/page_file_export.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetio/sheetio_api.h"
#include "filters/page_file_api.h"
#include "platform/ole/persist.h"
#include "platform/ole/storage.h"
#include "platform/win/winapi.h"

namespace expfilter {
namespace {

constexpr DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Releases an interface when it goes.
template <typename T>
struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};

std::string CannotWrite(const char* path) {
    return std::string("Cannot write \"") + path + "\".";
}

} // namespace

std::string WritePageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path) {
    auto* writeSheet = sheetout::Entry<sheetout::Ordinal::WriteSheet>();
    if (!writeSheet || !sheet)
        return "There is no worksheet to export.";
    Held<IStorage> root;
    Held<IStream> stream;
    if (FAILED(StgCreateDocfile(path, kCreateMode, 0, &root.p)) ||
        FAILED(root.p->CreateStream(pagefile::kWorksheetStream, kCreateMode, 0, 0, &stream.p)))
        return CannotWrite(path);
    if (writeSheet(instance, worksheet ? GetParent(worksheet) : nullptr, sheet, 0, 0, 0, 0,
                   pagefile::kWorksheetStream, root.p, stream.p, 0, nullptr, 0, 0) != 0)
        return "The worksheet could not be written.";
    return FAILED(root.p->Commit(STGC_DEFAULT)) ? CannotWrite(path) : std::string();
}

std::string WritePageFilePage(HWND page, const char* path) {
    auto* object = reinterpret_cast<IUnknown*>(
        SendMessage(page, pagewin::message::kGetSetting, pagewin::kSettingOleObject, 0));
    Held<IPersistStorage> persist;
    if (!object || FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist.p))))
        return "There is no page to export.";
    Held<IStorage> root;
    Held<IStorage> storage;
    if (FAILED(StgOpenStorage(path, nullptr, kOpenMode, nullptr, 0, &root.p)) ||
        FAILED(root.p->CreateStorage(pagefile::kPageStorage, kCreateMode, 0, 0, &storage.p)))
        return CannotWrite(path);
    // The page writes a copy of itself; it stays the notebook's, unsaved where it was.
    if (FAILED(persist.p->Save(storage.p, FALSE)) || FAILED(storage.p->Commit(STGC_DEFAULT)) ||
        FAILED(root.p->Commit(STGC_DEFAULT)))
        return CannotWrite(path);
    return {};
}

} // namespace expfilter
