#pragma once
// Memory blocks and byte routines of the utility library.
//
// Two kinds of block: heap blocks (AllocHeapBlock/FreeHeapBlock), which hold the heap text of
// worksheet cell values, and zeroed run-time blocks (AllocZeroed/FreeMemory). Each kind is
// freed only with its own function.

#include "platform/win/wintypes.h"

#include <cstddef>

// A block of size bytes from the process heap, not zeroed; null when memory runs out. A size
// of 0 gives a block too.
void* AllocHeapBlock(std::size_t size);
// Heap blocks never move: locking answers the block itself and unlocking does nothing.
void* LockHeapBlock(void* block);
void UnlockHeapBlock(void* block);
// Returns a heap block; null does nothing.
void FreeHeapBlock(void* block);

// A block of size bytes filled with zeros; null when memory runs out.
void* AllocZeroed(std::size_t size);
// Frees a block of AllocZeroed: 1, or 0 for null (nothing done).
int FreeMemory(void* block);

// Fills count bytes with the byte's low eight bits; answers destination.
void* FillBytes(void* destination, int byte, std::size_t count);
// Copies count bytes forward, one byte after the other (so a destination that overlaps the
// source further on repeats the source's first bytes).
void CopyBytes(void* destination, const void* source, std::size_t count);
// Compares count bytes as signed values: -1 when the first differing byte of first is
// smaller, 1 when it is larger, 0 when all are equal or count is 0.
int CompareBytes(const void* first, const void* second, std::size_t count);
