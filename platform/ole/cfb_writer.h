#pragma once
// Writing a committed element tree as a version 3 compound file (512-byte sectors): the
// FAT (with DIFAT sectors when it needs more than 109 sectors), the directory with each
// storage's children as a balanced red-black tree, the mini FAT and mini stream for
// streams under 4096 bytes, then the large streams, each in consecutive sectors.

#include "platform/ole/elem.h"

#include <cstddef>

namespace ole::detail {

class Sink {
public:
    virtual ~Sink() = default;
    virtual HRESULT Write(const void* data, std::size_t n) = 0;
};

// Writes the file in one pass from its first byte to its last. A stream whose bytes
// cannot be read fails the write with that stream's error.
HRESULT WriteCompoundFile(const Elem& root, Sink* sink);

} // namespace ole::detail
