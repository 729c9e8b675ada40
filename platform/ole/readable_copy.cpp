/*
 * Salvages what can be read from a damaged compound file, walking the storage tree depth first.
 * Streams are test-read before they are copied, and a storage is searched for damage first: a
 * sound one is copied in a single call, a damaged one is rebuilt child by child. The paths
 * collected on the way, such as A/B, can be given to HasElementAt and DestroyElementAt, which walk
 * them again from the root.
 */
#include "platform/ole/readable_copy.h"

#include "platform/ole/held.h"
#include "platform/ole/task_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ole {
namespace {

constexpr DWORD kReadChild = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreateChild = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// Transacted, so changes below such a storage reach its parent only through Commit.
// DestroyElementAt relies on this to drop its changes when a step fails.
constexpr DWORD kWriteChild = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

struct Child {
    std::string name;
    DWORD type = 0;
};

// Takes the whole list before returning, so the enumerator is already released when callers open,
// copy or destroy the elements named in it.
HRESULT Children(IStorage* storage, std::vector<Child>* children) {
    Held<IEnumSTATSTG> items;
    HRESULT hr = storage->EnumElements(0, nullptr, 0, &items.p);
    if (FAILED(hr))
        return hr;
    STATSTG stat;
    ULONG got = 0;
    while (items.p->Next(1, &stat, &got) == S_OK && got == 1) {
        // The name arrives in a block this function must free, so it is copied into the list
        // first.
        children->push_back({stat.pwcsName ? stat.pwcsName : "", stat.type});
        CoTaskMemFree(stat.pwcsName);
    }
    return S_OK;
}

// Reads the stream to its end, which checks every sector it lies in.
HRESULT ReadThrough(IStream* stream) {
    std::array<std::uint8_t, 64 * 1024> buffer;
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read);
        if (FAILED(hr))
            return hr;
        // A short read marks the end. A stream of exactly 65536 bytes fills the buffer once and
        // ends with a second read of 0 bytes.
        if (read < buffer.size())
            return S_OK;
    }
}

// S_OK for a stream that reads whole or that is open elsewhere (its holder has read it); the
// failure for one that cannot be read.
HRESULT CheckStream(IStorage* storage, const std::string& name) {
    Held<IStream> stream;
    const HRESULT hr = storage->OpenStream(name.c_str(), nullptr, kReadChild, 0, &stream.p);
    if (FAILED(hr))
        return IsUnreadable(hr) ? hr : S_OK;
    return ReadThrough(stream.p);
}

HRESULT CopyInto(IStorage* from, IStorage* to, const std::string& prefix,
                 std::vector<std::string>* unreadable) {
    std::vector<Child> children;
    HRESULT hr = Children(from, &children);
    if (FAILED(hr))
        return hr;
    for (const Child& child : children) {
        const std::string path = prefix + child.name;
        const char* name = child.name.c_str();
        if (child.type == STGTY_STREAM) {
            hr = CheckStream(from, child.name);
            if (IsUnreadable(hr)) {
                unreadable->push_back(path);
                continue;
            }
            if (FAILED(hr = from->MoveElementTo(name, to, name, STGMOVE_COPY)))
                return hr;
            continue;
        }
        Held<IStorage> source;
        hr = from->OpenStorage(name, nullptr, kReadChild, nullptr, 0, &source.p);
        if (IsUnreadable(hr)) {
            unreadable->push_back(path);
            continue;
        }
        std::vector<std::string> inside;
        // The paths in inside only decide how to copy. They are not added to unreadable, because
        // the CopyInto call below meets the same elements again and would name them twice.
        if (SUCCEEDED(hr) && FAILED(hr = FindUnreadableElements(source.p, &inside, path + "/")))
            return hr;
        if (inside.empty()) {
            // Sound throughout, or open elsewhere: the storage as it stands.
            if (source.p) {
                // The storage was opened exclusively, so this handle goes before the copy needs
                // the element. Clearing p keeps Held from releasing it a second time.
                source.p->Release();
                source.p = nullptr;
            }
            if (FAILED(hr = from->MoveElementTo(name, to, name, STGMOVE_COPY)))
                return hr;
            continue;
        }
        Held<IStorage> target;
        STATSTG stat{};
        if (FAILED(hr = to->CreateStorage(name, kCreateChild, 0, 0, &target.p)))
            return hr;
        // A class id that cannot be read is passed over, while one that cannot be written ends the
        // copy.
        if (SUCCEEDED(source.p->Stat(&stat, STATFLAG_NONAME)) && FAILED(hr = target.p->SetClass(stat.clsid)))
            return hr;
        if (FAILED(hr = CopyInto(source.p, target.p, path + "/", unreadable)) ||
            FAILED(hr = target.p->Commit(STGC_DEFAULT)))
            return hr;
    }
    return S_OK;
}

} // namespace

bool IsUnreadable(HRESULT hr) {
    return hr == STG_E_DOCFILECORRUPT || hr == STG_E_READFAULT;
}

// Adds to the list without clearing it. A child that fails to open for a reason other than damage
// is passed over, but a storage that opens and cannot be listed ends the search, with the paths
// found so far kept.
HRESULT FindUnreadableElements(IStorage* storage, std::vector<std::string>* unreadable,
                               const std::string& prefix) {
    std::vector<Child> children;
    HRESULT hr = Children(storage, &children);
    if (FAILED(hr))
        return hr;
    for (const Child& child : children) {
        const std::string path = prefix + child.name;
        if (child.type == STGTY_STREAM) {
            if (IsUnreadable(CheckStream(storage, child.name)))
                unreadable->push_back(path);
            continue;
        }
        Held<IStorage> sub;
        hr = storage->OpenStorage(child.name.c_str(), nullptr, kReadChild, nullptr, 0, &sub.p);
        if (IsUnreadable(hr))
            unreadable->push_back(path);
        else if (SUCCEEDED(hr) && FAILED(hr = FindUnreadableElements(sub.p, unreadable, path + "/")))
            return hr;
    }
    return S_OK;
}

// The class id of the top storage is copied first, and here a failed Stat ends the copy. The
// storages created below are committed on the way; committing the destination itself is left to
// the caller.
HRESULT CopyReadableElements(IStorage* from, IStorage* to, std::vector<std::string>* unreadable) {
    STATSTG stat{};
    HRESULT hr = from->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr))
        hr = to->SetClass(stat.clsid);
    return FAILED(hr) ? hr : CopyInto(from, to, {}, unreadable);
}

bool HasElementAt(IStorage* root, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    std::vector<Child> children;
    // A failed listing counts as present, so false means the element was looked for and is
    // missing.
    if (FAILED(Children(root, &children)))
        return true;
    const auto it =
        std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.name == name; });
    if (it == children.end())
        return false;
    if (slash == std::string::npos)
        return true;
    if (it->type != STGTY_STORAGE)
        return false;
    Held<IStorage> sub;
    if (FAILED(root->OpenStorage(name.c_str(), nullptr, kReadChild, nullptr, 0, &sub.p)))
        return true;
    return HasElementAt(sub.p, path.substr(slash + 1));
}

// For A/B/C this opens A, then B within it, destroys C, and commits B before A, since each commit
// only reaches the parent. The root is not committed here, so the caller must do that.
HRESULT DestroyElementAt(IStorage* root, const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return root->DestroyElement(path.c_str());
    Held<IStorage> sub;
    HRESULT hr = root->OpenStorage(path.substr(0, slash).c_str(), nullptr, kWriteChild, nullptr, 0, &sub.p);
    if (SUCCEEDED(hr))
        hr = DestroyElementAt(sub.p, path.substr(slash + 1));
    return SUCCEEDED(hr) ? sub.p->Commit(STGC_DEFAULT) : hr;
}

} // namespace ole
