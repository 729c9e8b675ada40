#pragma once
// The task allocator: memory a callee hands to its caller (element names in STATSTG, the
// text of a class id, the user type read from a storage), freed by the caller with
// CoTaskMemFree.

#include <cstddef>

void* CoTaskMemAlloc(std::size_t bytes);
void* CoTaskMemRealloc(void* block, std::size_t bytes);
void CoTaskMemFree(void* block);
