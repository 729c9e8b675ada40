/*
 * Builds a compound file in two calls that share one pending storage, kept in a static of this
 * module. The first call drops any earlier pending file, writes the worksheet stream into a new
 * unnamed storage and keeps that storage with its path. The second call needs the same path, adds
 * the page's storage, and copies everything into a transacted target that it commits last. Once it
 * has found the pending file, the second call drops it however it ends, so another try has to
 * begin with the data step.
 */
#include "filters/expfilter/page_file_export.h"

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetio/sheetio_api.h"
#include "filters/page_file_api.h"
#include "platform/ole/held.h"
#include "platform/ole/persist.h"
#include "platform/ole/storage.h"
#include "platform/win/file_text.h"
#include "platform/win/winapi.h"

#include <cerrno>

namespace expfilter {
namespace {

constexpr DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kMemoryMode = kCreateMode | STGM_DELETEONRELEASE;
// Transacted, so that the target is written by the commit alone and never by a release.
constexpr DWORD kTargetMode = kCreateMode | STGM_TRANSACTED;

using ole::Held;

// The file the data step made, waiting for its page.
struct PendingFile {
    // Compared character by character, so the page step must spell the path just as the data step
    // did.
    std::string path;
    Held<IStorage> root;

    // Clears the pointer after the release, so a second call finds nothing to release. An empty
    // path and a null root together mean that no file is pending.
    void Drop() {
        if (root.p)
            root.p->Release();
        root.p = nullptr;
        path.clear();
    }
};

PendingFile& Pending() {
    static PendingFile pending;
    return pending;
}

struct StorageReason {
    HRESULT code;
    int error;
};
constexpr StorageReason kStorageReasons[] = {
    {STG_E_MEDIUMFULL, ENOSPC},    {STG_E_ACCESSDENIED, EACCES}, {STG_E_PATHNOTFOUND, ENOENT},
    {STG_E_SHAREVIOLATION, EBUSY}, {STG_E_LOCKVIOLATION, EBUSY}, {STG_E_INSUFFICIENTMEMORY, ENOMEM},
};

// The message of a storage step that failed, naming the file and why.
std::string CannotWrite(const char* path, HRESULT hr) {
    // A code that the table does not list is reported as a general input/output error.
    int error = EIO;
    for (const StorageReason& r : kStorageReasons)
        if (r.code == hr)
            error = r.error;
    return win::CannotWriteMessage(path, error);
}

} // namespace

std::string WritePageFileData(HINSTANCE instance, HWND worksheet, WORD sheet, const char* path) {
    // Done before anything can fail, so after a failed data step HasPageFileData answers false and
    // the page step cannot pick up an older file.
    Pending().Drop();
    auto* writeSheet = sheetout::Entry<sheetout::Ordinal::WriteSheet>();
    if (!writeSheet || !sheet)
        return "There is no worksheet to export.";
    Held<IStorage> root;
    Held<IStream> stream;
    HRESULT hr = StgCreateDocfile(nullptr, kMemoryMode, 0, &root.p);
    if (SUCCEEDED(hr))
        hr = root.p->CreateStream(pagefile::kWorksheetStream, kCreateMode, 0, 0, &stream.p);
    if (FAILED(hr))
        return CannotWrite(path, hr);
    if (writeSheet(instance, worksheet ? GetParent(worksheet) : nullptr, sheet, 0, 0, 0, 0,
                   pagefile::kWorksheetStream, root.p, stream.p, 0, nullptr, 0, 0) != 0)
        return "The worksheet could not be written. \"" + std::string(path) + "\" was not changed.";
    Pending().path = path;
    // The pending root is null after the Drop above, so the swap hands over the one reference
    // without an AddRef and leaves the local holder empty.
    std::swap(Pending().root.p, root.p);
    return {};
}

bool HasPageFileData(const char* path) {
    return path && Pending().root.p && Pending().path == path;
}

std::string WritePageFilePage(HWND page, const char* path) {
    if (!HasPageFileData(path))
        return "There is no worksheet to export.";
    PendingFile& pending = Pending();
    // Drops the pending file on every return below. It is declared before the persist, storage and
    // target holders, so it is destroyed after them and the root outlives the storage opened
    // inside it.
    struct DropAtEnd {
        PendingFile& file;
        ~DropAtEnd() { file.Drop(); }
    } dropAtEnd{pending};
    // The message's result is used as a plain pointer and is not released here; the reference kept
    // is the one QueryInterface gives.
    auto* object = reinterpret_cast<IUnknown*>(
        SendMessage(page, pagewin::message::kGetSetting, pagewin::kSettingOleObject, 0));
    Held<IPersistStorage> persist;
    if (!object || FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist.p))))
        return "There is no page to export.";
    Held<IStorage> storage;
    HRESULT hr = pending.root.p->CreateStorage(pagefile::kPageStorage, kCreateMode, 0, 0, &storage.p);
    // The page writes a copy of itself; it stays the notebook's, unsaved where it was.
    if (SUCCEEDED(hr))
        hr = persist.p->Save(storage.p, FALSE);
    // The page's storage is committed before the root is copied, and each step runs only if the
    // one before succeeded, so hr keeps the first failure.
    if (SUCCEEDED(hr))
        hr = storage.p->Commit(STGC_DEFAULT);
    if (FAILED(hr))
        return CannotWrite(path, hr);
    Held<IStorage> target;
    hr = StgCreateDocfile(path, kTargetMode, 0, &target.p);
    // With no exclusions given, CopyTo takes both the worksheet stream and the page storage.
    if (SUCCEEDED(hr))
        hr = pending.root.p->CopyTo(0, nullptr, nullptr, target.p);
    if (SUCCEEDED(hr))
        hr = target.p->Commit(STGC_DEFAULT);
    return FAILED(hr) ? CannotWrite(path, hr) : std::string();
}

} // namespace expfilter
