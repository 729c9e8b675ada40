/*
 * Loads a string resource into a zeroed block that the caller owns.
 */
#include "util/loaded_string.h"

#include "platform/win/resources.h"
#include "util/heap_memory.h"

char* LoadStringAlloc(HINSTANCE module, UINT id, UINT size) {
    // A size of 0x10010 gives 16 bytes; 0 still gives a block, left unfilled.
    const UINT bytes = size & 0xFFFFu;
    auto* block = static_cast<char*>(AllocZeroed(bytes));
    if (block != nullptr && bytes > 0) {
        LoadString(module, id, block, static_cast<int>(bytes));
    }
    return block;
}
