#pragma once
// String resources in blocks of their own.

#include "platform/win/wintypes.h"

// A zeroed block of the low 16 bits of size bytes (AllocZeroed) holding string id of the
// module's string table, cut to fit on a character boundary; the caller frees it with
// FreeMemory. A missing string leaves the block empty; null when the block cannot be had.
char* LoadStringAlloc(HINSTANCE module, UINT id, UINT size);
