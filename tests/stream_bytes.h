#pragma once
// The whole of a storage's stream as bytes, read as a reader of the file reads it.

#include "platform/ole/storage.h"

#include <string>

namespace testing {

// The bytes of the storage's stream of the name; empty when it cannot be opened, and the
// open's result in *result when asked.
inline std::string StreamBytes(IStorage* storage, const char* name, HRESULT* result = nullptr) {
    IStream* stream = nullptr;
    const HRESULT opened = storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (result)
        *result = opened;
    if (FAILED(opened))
        return {};
    std::string bytes;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    stream->Release();
    return bytes;
}

} // namespace testing
