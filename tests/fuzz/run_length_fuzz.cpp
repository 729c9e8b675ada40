// Unpacks arbitrary bytes as run-length packed contents: nothing past the input is read,
// a result is whole or refused, and what unpacks packs and unpacks to itself.

#include "util/run_length.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    BYTE* out = nullptr;
    const DWORD length = UnpackRunLength(&out, data, static_cast<DWORD>(size));
    if ((length == 0) != (out == nullptr))
        std::abort();
    if (out) {
        BYTE* packed = nullptr;
        const DWORD packedLength = PackRunLength(&packed, out, length);
        BYTE* again = nullptr;
        const DWORD againLength = UnpackRunLength(&again, packed, packedLength);
        if (againLength != length || std::memcmp(again, out, length) != 0)
            std::abort();
        delete[] again;
        delete[] packed;
        delete[] out;
    }
    return 0;
}
