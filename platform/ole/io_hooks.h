#pragma once
// Test hooks for the writes of compound files to disk (the temporary file of a save, its
// flush and the rename over the target), so that tests can make a disk full or failing at
// a chosen step. Never installed by the program.

#include <cstddef>
#include <functional>

namespace ole::testing {

enum class IoOp {
    Write,  // one write of `bytes` bytes to the new file
    Sync,   // flushing the new file
    Rename, // renaming it over the target
};

// Called before each step; answers 0 to let it run, or an errno value (ENOSPC, EIO...)
// with which the step then fails. An empty function removes the hook.
using IoHook = std::function<int(IoOp op, std::size_t bytes)>;
void SetIoHook(IoHook hook);

} // namespace ole::testing
