#pragma once
// The one counter behind window, menu and accelerator handles. Numbers start at 0x10000 and
// are never reused within a run, so a stale handle of any kind finds nothing.

#include "platform/win/wintypes.h"

namespace win {

DWORD NewHandleNumber();

} // namespace win
