/*
 * Wraps the C allocator for two families of blocks and adds plain byte loops for filling, copying
 * and comparing. The loops take their pointers unchecked, so both ranges must hold count bytes.
 */
#include "util/heap_memory.h"

#include <cstdlib>

void* AllocHeapBlock(std::size_t size) {
    // malloc(0) may answer null, which a caller would take for exhausted memory, so one byte is
    // requested instead.
    return std::malloc(size != 0 ? size : 1);
}

void* LockHeapBlock(void* block) {
    return block;
}

void UnlockHeapBlock(void*) {}

void FreeHeapBlock(void* block) {
    std::free(block);
}

void* AllocZeroed(std::size_t size) {
    return std::calloc(size != 0 ? size : 1, 1);
}

int FreeMemory(void* block) {
    if (block == nullptr) {
        return 0;
    }
    std::free(block);
    return 1;
}

void* FillBytes(void* destination, int byte, std::size_t count) {
    auto* out = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<unsigned char>(byte);
    }
    return destination;
}

void CopyBytes(void* destination, const void* source, std::size_t count) {
    auto* out = static_cast<unsigned char*>(destination);
    const auto* in = static_cast<const unsigned char*>(source);
    // The forward order matters for overlaps: copying 3 bytes of "abcd" to one place further on
    // gives "aaaa", which memmove would not.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = in[i];
    }
}

int CompareBytes(const void* first, const void* second, std::size_t count) {
    const auto* a = static_cast<const signed char*>(first);
    const auto* b = static_cast<const signed char*>(second);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            // Signed order differs from memcmp: 0x80 is -128 here and so smaller than 0x7F.
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}
