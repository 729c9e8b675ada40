// Reads arbitrary bytes as a bitmap file: nothing past the input is read, a refused file
// leaves the bitmap held before, and what is read writes out and reads back to the same bits.

#include "util/dib.h"

#include "platform/classlib/file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A bitmap every input is read over, so a refusal can be checked against it: a 1 x 1 black and white bitmap
// whose one pixel is white.
// clang-format off
const std::uint8_t kHeld[] = {
    'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // file header
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, // size, width, height, planes, bits
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 255, 255, 255, 0,                    // black, white
    0x80, 0, 0, 0,                                   // the row
};
// clang-format on

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    CDIB dib;
    CMemFile held(kHeld, sizeof kHeld);
    if (!dib.Read(&held) || dib.GetColorCount() != 2)
        std::abort();
    CMemFile input(data, static_cast<UINT>(size));
    if (!dib.Read(&input)) {
        if (dib.GetColorCount() != 2 || dib.GetWidth() != 1 || dib.GetBits()[0] != 0x80)
            std::abort();
        return 0;
    }
    if (dib.GetInfo()->bmiHeader.biCompression != BI_RGB)
        return 0;
    CMemFile written;
    if (!dib.Write(&written))
        std::abort();
    written.SeekToBegin();
    CDIB again;
    if (!again.Read(&written) || again.GetColorCount() != dib.GetColorCount() ||
        again.GetBitsSize() > dib.GetBitsSize() ||
        std::memcmp(again.GetBits(), dib.GetBits(), again.GetBitsSize()) != 0)
        std::abort();
    return 0;
}
