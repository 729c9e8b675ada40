/*
 * Keeps an ExportSetup in a global memory block behind a mark; readers and writers work on copies,
 * so the memory stays locked only for the length of a copy.
 */
#include "filters/grafexp/setup_block.h"

#include "platform/win/winapi.h"

#include <cstring>

namespace grafexp {
namespace {

constexpr std::uint32_t kMark = 0x47585053; // "SPXG"

struct Block {
    std::uint32_t mark;
    ExportSetup setup;
};

} // namespace

HGLOBAL NewSetupBlock() {
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(Block));
    if (!memory)
        return nullptr;
    if (!WriteSetupBlock(memory, ExportSetup{})) {
        GlobalFree(memory);
        return nullptr;
    }
    return memory;
}

bool ReadSetupBlock(HGLOBAL block, ExportSetup& setup) {
    // The allocation may be larger than asked for, so only a smaller size is refused.
    if (!block || GlobalSize(block) < sizeof(Block))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    if (!bytes)
        return false;
    Block read{};
    std::memcpy(&read, bytes, sizeof read);
    GlobalUnlock(block);
    // The caller's setup is assigned only after the mark matches.
    if (read.mark != kMark)
        return false;
    setup = read.setup;
    return true;
}

bool WriteSetupBlock(HGLOBAL block, const ExportSetup& setup) {
    // The mark is not checked here, because NewSetupBlock uses this function to write the first
    // one.
    if (!block || GlobalSize(block) < sizeof(Block))
        return false;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!bytes)
        return false;
    const Block written{kMark, setup};
    std::memcpy(bytes, &written, sizeof written);
    GlobalUnlock(block);
    return true;
}

} // namespace grafexp
