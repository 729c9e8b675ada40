// Fuzz target for the compound-file reader: the input is opened as a compound file from
// memory, its tree is listed and every stream is read to its end. It must never crash,
// read past a buffer or allocate what a damaged field claims.

#include "platform/ole/file_root.h"
#include "platform/ole/storage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Walk(IStorage* storage, int depth) {
    IEnumSTATSTG* items = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &items)))
        return;
    STATSTG stat;
    std::vector<char> buffer(16 * 1024);
    while (items->Next(1, &stat, nullptr) == S_OK) {
        const std::string name = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        if (stat.type == STGTY_STORAGE) {
            IStorage* child = nullptr;
            if (SUCCEEDED(storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                               nullptr, 0, &child))) {
                Walk(child, depth + 1);
                child->Release();
            }
            continue;
        }
        IStream* stream = nullptr;
        if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            continue;
        ULONG got = 1;
        while (got > 0 && SUCCEEDED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got))) {
        }
        stream->Release();
    }
    items->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IStorage* root = nullptr;
    if (FAILED(ole::OpenStorageOnMemory(data, size, &root)))
        return 0;
    Walk(root, 0);
    root->Release();
    return 0;
}
