// Global memory blocks: the data handles of the clipboard and of the few callers that hand
// text around in movable blocks. A handle is a number, so a freed handle finds nothing.
#include "platform/win/winapi.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct Block {
    std::unique_ptr<std::byte[]> data;
    std::size_t size = 0;
    int locks = 0;
};

struct Blocks {
    std::mutex mutex;
    std::map<DWORD, Block> blocks;
    DWORD next = 1;
};

Blocks& TheBlocks() {
    static Blocks blocks;
    return blocks;
}

} // namespace

// Every block starts zeroed, GMEM_ZEROINIT or not.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    Block block;
    try {
        block.data = std::make_unique<std::byte[]>(bytes ? bytes : 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    block.size = bytes;
    Blocks& blocks = TheBlocks();
    std::lock_guard lock(blocks.mutex);
    const DWORD number = blocks.next++;
    blocks.blocks.emplace(number, std::move(block));
    return HandleFromNumber<HGLOBAL>(number);
}

LPVOID GlobalLock(HGLOBAL memory) {
    Blocks& blocks = TheBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.blocks.find(HandleNumber(memory));
    if (it == blocks.blocks.end())
        return nullptr;
    ++it->second.locks;
    return it->second.data.get();
}

// Answers TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL memory) {
    Blocks& blocks = TheBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.blocks.find(HandleNumber(memory));
    if (it == blocks.blocks.end() || it->second.locks == 0)
        return FALSE;
    return --it->second.locks > 0 ? TRUE : FALSE;
}

// Answers null when freed, the handle when it was not a block.
HGLOBAL GlobalFree(HGLOBAL memory) {
    Blocks& blocks = TheBlocks();
    std::lock_guard lock(blocks.mutex);
    return blocks.blocks.erase(HandleNumber(memory)) ? nullptr : memory;
}

std::size_t GlobalSize(HGLOBAL memory) {
    Blocks& blocks = TheBlocks();
    std::lock_guard lock(blocks.mutex);
    auto it = blocks.blocks.find(HandleNumber(memory));
    return it == blocks.blocks.end() ? 0 : it->second.size;
}
